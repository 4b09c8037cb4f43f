/*
 * Supplies the points that walks head for and fills the grid they are planned on. A press target
 * replaces the older ones, while the two short-lived kinds remove themselves by alarm or as soon
 * as they lie outside the room. The grid is built empty at creation and gets its blockers in a
 * later step, so a walk planned in between sees a free room.
 */
#include "game/characters/waypoints.hpp"

#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/blockers.hpp"
#include "game/characters/room_grid.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_nylamouse)
NYLA_DEFINE(obj_waypoint)
NYLA_DEFINE(obj_smallwaypoint, .sprite = "spr_smallwaypoint", .visible = false)
NYLA_DEFINE(obj_superwaypoint, .sprite = "spr_smallwaypoint", .visible = false)
NYLA_DEFINE(obj_nylablock)

namespace {

// How far a target may be pushed in a direction before it would leave the room.
double room_edge_distance(const Instance& i, double direction) {
  const World& w = world();
  double d = 0;
  if (direction == 90)
    d = i.y;
  else if (direction == 270)
    d = w.room_height() - 1 - i.y;
  else if (direction == 0)
    d = w.room_width() - 1 - i.x;
  else
    d = i.x;
  // In a room 480 high, a target at y 400 may go down 480 - 1 - 400 = 79 pixels; one already past
  // the edge gets 0 rather than a negative distance.
  return std::max(0.0, d);
}

}  // namespace

bool out_of_room(const Instance& i) {
  return i.x < 0 || i.y < 0 || i.x >= world().room_width() || i.y >= world().room_height();
}

void push_out_of_blockers(Instance& self) {
  World& w = world();
  for (const BlockerPush& p : blocker_pushes())
    if (w.place_meeting(self, self.x, self.y, p.kind))
      w.move_outside_solid(self, p.direction, room_edge_distance(self, p.direction));
}

void obj_nylamouse::create() {
  x = world().mouse_x();
  y = world().mouse_y();
}
void obj_nylamouse::begin_step() { create(); }

// One target is enough: a walk always goes to the target of its own press.
void obj_waypoint::create() {
  each<obj_waypoint>([this](obj_waypoint& o) {
    if (&o != this) o.instance_destroy();
  });
}

void obj_smallwaypoint::create() {
  push_out_of_blockers(*this);
  alarm_[0] = 1;
}
void obj_smallwaypoint::alarm(int) { instance_destroy(); }
void obj_smallwaypoint::step() {
  if (out_of_room(*this)) instance_destroy();
}

void obj_superwaypoint::create() { alarm_[0] = 34; }
void obj_superwaypoint::alarm(int) { instance_destroy(); }
void obj_superwaypoint::step() {
  if (out_of_room(*this)) instance_destroy();
}

void obj_nylablock::create() {
  // 0 waits for the alarm, 1 lets the next step mark the blockers, 2 means done. The wait lets
  // blockers created after this object be counted too.
  go = 0;
  grid_create(world().room_width(), world().room_height());
  alarm_[0] = 1;
}
void obj_nylablock::alarm(int) { go = 1; }
void obj_nylablock::step() {
  if (go != 1) return;
  go = 2;
  if (PathGrid* g = grid()) each<grid_blocker>([g](grid_blocker& b) { grid_add_instance(*g, b); });
  instance_destroy();
}

}  // namespace nyla::game
