/*
 * Gives the girl's objects their shared cleanup and answers the questions asked about her: whether
 * a press counts, which way she faces and how large she is drawn.
 */
#include "game/characters/girl.hpp"

#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

NYLA_DEFINE(nyla_girl)

void nyla_girl::cleanup() { release_path(walk_path); }

bool interface_free() { return g.hideall == 0 && g.dialog == 0 && g.hideinv == 1 && g.focus == 0; }
bool free_press() { return interface_free() && g.movable == 1; }
player_parent* tracker() { return the<player_parent>(); }

double depth_value(double fallback) { return read<obj_gameplay>(&obj_gameplay::value, Real(fallback)); }

namespace {
// Brings the direction into 0 to 360 and counts whole steps, halves rounding up: -30 becomes 330,
// which is 22 steps of 15. Just below 360 the count is 24, not 0, so callers must cover both ends.
long rounded_turn(double direction, double step) {
  double d = std::fmod(direction, 360.0);
  if (d < 0) d += 360;
  return std::lround(d / step);
}
}  // namespace

bool walking_faces_right(double direction) {
  const long k = rounded_turn(direction, 15);
  return k <= 6 || k >= 19;
}

// 112.5 is 2.5 steps and rounds to 3, so left; 292.5 is 6.5 and rounds to 7, so right.
bool standing_faces_right(double direction) {
  const long k = rounded_turn(direction, 45);
  return k <= 2 || k >= 7;
}

// Any other value of haspills leaves the bottle as it is.
void pill_bottle_by_haspills(bool hide) {
  static const ObjectId bottle = object_named("obj_pillbottle");
  if (bottle == kNoObject) return;
  if (g.haspills == 1)
    world().activate_object(bottle);
  else if (hide && g.haspills == 0)
    world().deactivate_object(bottle);
}

}  // namespace nyla::game
