#pragma once
// Shared by the machine room's tests: entering it with a story, an item in hand, and the
// room's movable parts.
#include <string>

#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/ship_upper/gardhissrom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game::test {

// Enters from the long room, or from `from`, with the cat along and the story given.
inline void enter_machine_room(Harness& h, const Story& story, Rm from = Rm::itlongroom, int frames = 6) {
  enter_forest(h, Rm::gardhissrom, story, from, frames);
}

// An item from the inventory in use.
inline void in_hand(double item) {
  g.use4 = 1;
  g.marked = item;
}

inline Instance* first_of(const char* object) { return world().first(object_named(object)); }
inline obj_hisrum_hiss& lift() { return *the<obj_hisrum_hiss>(); }
inline robot_arm& arm() { return *the<robot_arm>(); }
inline battery_arm& battery() { return *the<battery_arm>(); }
inline lift_valve& valve() { return *the<lift_valve>(); }

}  // namespace nyla::game::test
