#pragma once
// The family base of the girl's objects: the walking girl and every pose share it, so an
// object change keeps what they have in common.
#include <string_view>

#include "engine/world/object_def.hpp"
#include "game/core/object_names.hpp"

namespace nyla::game {

struct player_parent;

struct nyla_girl : Instance {
  NYLA_OBJECT(nyla_girl, Instance)
  Real spd = 2;   // frames between two frame changes of a pose
  Real size = 1;  // depth scale
  // The last path planned for her; released when she goes (room end included).
  PathId walk_path = kNone;
  void cleanup() override;
  NYLA_FIELDS(spd, size)
};

// The interface is free: nothing hidden, no answer window, inventory closed, no close-up.
bool interface_free();
// A free press: a press while the interface is free and `movable` is 1.
bool free_press();
player_parent* tracker();
// The depth scale of the room (`value` of obj_gameplay), or `fallback` without a controller.
double depth_value(double fallback);
// Whether the girl faces right at a direction (the pictures face left): walking, by the
// direction rounded to 15 degrees (right below 97.5 and above 277.5); standing, rounded to
// 45 degrees (right below 112.5 and from 292.5 on).
bool walking_faces_right(double direction);
bool standing_faces_right(double direction);

// The HUD's pill bottle follows `haspills`: shown at 1, hidden at 0 when `hide` is allowed.
void pill_bottle_by_haspills(bool hide);

}  // namespace nyla::game
