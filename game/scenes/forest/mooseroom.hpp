#pragma once
// The moose clearing: its controller, Death's apparition over the moose skeleton, the girl's
// walk to the fire-berry tree, her climb and her way down, and what the Death talk asks of
// them.
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

struct obj_mooseroomsave : scene_controller {
  NYLA_OBJECT(obj_mooseroomsave, scene_controller)
  obj_mooseroomsave() : scene_controller(Rm::mooseroom) {}

  void alarm(int n) override;

 protected:
  const SceneRow& scene() const override;
  void world_mode(bool insane) override;
  void arrows() override;
};

// The controller's alarm the talk arms after the girl's line 8: Death enters, and his line 7
// follows on the next alarm.
inline constexpr int kDeathEntersAlarm = 6, kDeathLineAlarm = 7;

// --- Death ------------------------------------------------------------------------------

// Forward from image 0 Death enters and then idles; backward from the last image he withdraws.
struct obj_deadlee_enter : Instance {
  NYLA_OBJECT(obj_deadlee_enter, Instance)
  Real spd = 3;
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(spd)
};
// The idle loop.
struct obj_deadlee_moves : Instance {
  NYLA_OBJECT(obj_deadlee_moves, Instance)
  Real spd = 3;
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(spd)
};
// One talking gesture, up and back, then idle again.
struct obj_deadlee_talk : Instance {
  NYLA_OBJECT(obj_deadlee_talk, Instance)
  Real spd = 3;
  Real back = 0;  // 1 once it plays back toward image 0
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(spd, back)
};

// Death enters: his figure from image 0, 2 frames from now.
void death_enters();
// Death's line has come: an idle figure makes its gesture.
void death_gestures();
// Death leaves wherever he stands, idle or talking.
void death_leaves();

// --- the girl and the tree ----------------------------------------------------------------

// Her walk from where she stands to the foot of the tree, then the climb.
struct obj_deadlenyla_walk : Instance {
  NYLA_OBJECT(obj_deadlenyla_walk, Instance)
  PathId mypath = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void room_end() override;
  void cleanup() override;
};

// The girl in the tree, one picture placed at (0, 8), stepped by alarm 0 every `spd` frames.
struct tree_figure : Instance {
  NYLA_OBJECT(tree_figure, Instance)
  Real spd = 3;
  void create() override;
  NYLA_FIELDS(spd)
};
struct obj_moose_nylaclimb1 : tree_figure {
  NYLA_OBJECT(obj_moose_nylaclimb1, tree_figure)
  void create() override;
  void alarm(int n) override;
};
// She sits in the tree exactly while this exists.
struct obj_moose_nylaclimb2 : tree_figure {
  NYLA_OBJECT(obj_moose_nylaclimb2, tree_figure)
  void create() override;
  void alarm(int n) override;
};
struct obj_moose_nyladown1 : tree_figure {
  NYLA_OBJECT(obj_moose_nyladown1, tree_figure)
  void create() override;
  void alarm(int n) override;
};
struct obj_moose_nyladown2 : tree_figure {
  NYLA_OBJECT(obj_moose_nyladown2, tree_figure)
  void create() override;
  void alarm(int n) override;
};

bool girl_in_tree();
// The girl's current object gives way to her walk to the tree.
void girl_goes_to_tree();
// The press on the skeleton from the tree: she climbs down.
void girl_climbs_down();

}  // namespace nyla::game
