#pragma once
// The port clearing, where a new game begins: its controller, the arrival through the
// portal, Ziri and the bucket on her hair.
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/ticker.hpp"

namespace nyla::game {

struct obj_portroomsave : scene_controller {
  NYLA_OBJECT(obj_portroomsave, scene_controller)
  obj_portroomsave() : scene_controller(Rm::portroom) {}
  Real ghosthum = 0;  // 1 once Ziri's moan has sounded in this insane spell

  void step() override;
  NYLA_FIELDS(ghosthum)

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void world_mode(bool insane) override;
  void arrows() override;
};

// --- the arrival ------------------------------------------------------------------------

struct obj_portrom_doorback : Instance {
  NYLA_OBJECT(obj_portrom_doorback, Instance)
  Real away = 0, once = 0;
  void create() override;
  void global_press(Button b) override;
  void step() override;
  void draw() override;
  NYLA_FIELDS(away, once)
};
struct obj_portrom_door : ticker {
  NYLA_OBJECT(obj_portrom_door, ticker)
  Real away = 0, wans = 0, spd = 3;
  const TickRow* tick_row() const override;
  void create() override;
  void step() override;
  NYLA_FIELDS(away, wans, spd)
};
// The girl stepping out of the portal; the girl's tracked x reads hers meanwhile.
struct obj_portrom_nyla : ticker {
  NYLA_OBJECT(obj_portrom_nyla, ticker)
  Real spd = 3;
  Real spoke = 0;  // 1 once she has said her first line
  const TickRow* tick_row() const override;
  void create() override;
  void end_step() override;
  NYLA_FIELDS(spd, spoke)
};
struct obj_portrom_middy : Instance {
  NYLA_OBJECT(obj_portrom_middy, Instance)
  PathId catpath = kNone;
  void create() override;
  void step() override;
  void cleanup() override;
};

// --- Ziri and the bucket ---------------------------------------------------------------

// Creates the first line of a Ziri talk at (200, 200) (the lines place themselves).
void start_ziri_talk(bool girl_first, int line);
// The pull-up: the lowered bucket comes back up 15 frames later.
void pull_up_bucket();
// The end of the bucket talk: the hair takes the bucket and lowers it 30 frames later.
void hand_hair_over();

}  // namespace nyla::game
