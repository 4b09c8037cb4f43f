#pragma once
// The moose clearing: its controller, Death's apparition over the moose skeleton, the girl's
// walk to the fire-berry tree, her climb and her way down, and what the Death talk asks of
// them.
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

struct obj_mooseroomsave : scene_controller {
  NYLA_OBJECT(obj_mooseroomsave, scene_controller)
  obj_mooseroomsave() : scene_controller(Rm::mooseroom) {}

 protected:
  const SceneRow& scene() const override;
  void world_mode(bool insane) override;
  void arrows() override;
};

// --- Death ------------------------------------------------------------------------------

// Forward from image 0 Death enters and then idles (his figure rows); made to go back
// (`back` 1, from the last image) he withdraws and goes.
struct obj_deadlee_enter : figure {
  NYLA_OBJECT(obj_deadlee_enter, figure)
  Real back = 0;
  void create() override;
  const FigureRow* figure_row() const override;
  int step_frames() const override;
  bool backward() const override;
  NYLA_FIELDS(back)
};

// Death enters: his figure from image 0, 2 frames from now.
void death_enters();
// Death withdraws wherever he stands, idle or talking.
void death_withdraws();

// --- the girl and the tree ----------------------------------------------------------------

bool girl_in_tree();
// The press on the skeleton from the tree: she climbs down.
void girl_climbs_down();

}  // namespace nyla::game
