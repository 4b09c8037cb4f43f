#include "game/characters/waypoints.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_nylamouse)
NYLA_DEFINE(obj_waypoint)
NYLA_DEFINE(obj_smallwaypoint)
NYLA_DEFINE(obj_superwaypoint)
NYLA_DEFINE(obj_nylablock)

void obj_nylamouse::create() {}
void obj_nylamouse::begin_step() {}
void obj_waypoint::create() {}
void obj_smallwaypoint::create() {}
void obj_smallwaypoint::alarm(int) {}
void obj_smallwaypoint::step() {}
void obj_superwaypoint::create() {}
void obj_superwaypoint::alarm(int) {}
void obj_superwaypoint::step() {}
void obj_nylablock::create() {}
void obj_nylablock::alarm(int) {}
void obj_nylablock::step() {}

}  // namespace nyla::game
