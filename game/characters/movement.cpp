/*
 * Turns input into motion: a click becomes a planned grid walk towards a marker, while held digit
 * keys shift an instance directly, without a path. A stand-point marker that exists wins over the
 * press, and then no click target is created.
 */
#include "game/characters/movement.hpp"

#include "engine/world/api.hpp"
#include "game/characters/player.hpp"
#include "game/characters/room_grid.hpp"
#include "game/characters/waypoints.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

void scrMovement(obj_player& self) {
  if (const obj_smallwaypoint* m = the<obj_smallwaypoint>()) {
    grid_walk(self, self.walk_path, m->x, m->y, g.playerspd);
    return;
  }
  const obj_nylamouse* mouse = the<obj_nylamouse>();
  const obj_waypoint& target = mouse ? create<obj_waypoint>(mouse->x, mouse->y)
                                     : create<obj_waypoint>(world().mouse_x(), world().mouse_y());
  grid_walk(self, self.walk_path, target.x, target.y, g.playerspd);
}

void scrMoveAround(Instance& self) {
  const World& w = world();
  // Separate tests, not an else chain: opposite keys cancel out, and two neighbouring ones move it
  // diagonally.
  if (w.key_check(Key::D4)) self.x -= 1;
  if (w.key_check(Key::D6)) self.x += 1;
  if (w.key_check(Key::D8)) self.y -= 1;
  if (w.key_check(Key::D5)) self.y += 1;
}

}  // namespace nyla::game
