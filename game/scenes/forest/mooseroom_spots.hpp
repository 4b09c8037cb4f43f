#pragma once
// The moose clearing's hot spots and the fire-berry puzzle: the skeleton where Death speaks,
// the fire berries over the fire, the home sign, the tree, the strands of Ziri's hair, and
// the close-up of the berries that grants the fire berry.
#include "engine/world/object_def.hpp"
#include "game/core/room_content.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/framework/scene_closeup.hpp"

namespace nyla::game {

// The skeleton (`obj_moose_moose`), where Death speaks; from the tree, the way down.
struct moose_skeleton : scene_spot {
  NYLA_OBJECT(moose_skeleton, scene_spot)
  void answer() override;
  void user_event(int n) override;
};

// What the fire berries' rows ask and do.
bool fire_burning();
bool bucket_full_enough();
void put_fire_out(hotspot&);
void open_berries_closeup(hotspot&);

// The fire berries (`obj_moose_berries`): from the ground thoughts only; from the tree they
// answer at once, by the tree states of their row, and take the bucket and the knife.
struct fire_berries : scene_spot {
  NYLA_OBJECT(fire_berries, scene_spot)
  int state() const override;
  void step() override;
  void user_event(int n) override;

 private:
  void from_the_tree();
};

// The tree (`obj_moose_treeclick`): while the girl sits in it, it answers at once, whatever else holds the
// screen.
struct moose_tree : scene_spot {
  NYLA_OBJECT(moose_tree, scene_spot)
  void user_event(int n) override;
};

// Burns under the tree while insane until the bucket puts it out.
struct obj_moose_fire : Instance {
  NYLA_OBJECT(obj_moose_fire, Instance)
  void create() override;
  void step() override;
};

// The sign of the way to hell, in the player's language.
struct obj_moose_hell : Instance {
  NYLA_OBJECT(obj_moose_hell, Instance)
  void create() override;
};

struct obj_moose_homesign : Instance {
  NYLA_OBJECT(obj_moose_homesign, Instance)
};
struct obj_moose_blood : Instance {
  NYLA_OBJECT(obj_moose_blood, Instance)
};

// The berries close up: a press after 60 frames cuts the fire berry.
struct obj_moose_bigberries : scene_closeup {
  NYLA_OBJECT(obj_moose_bigberries, scene_closeup)
  void create() override;

 protected:
  void pressed() override;
};

}  // namespace nyla::game
