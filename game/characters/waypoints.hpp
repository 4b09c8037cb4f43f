#pragma once
// Walk targets and the objects around the path grid.
#include "engine/world/object_def.hpp"

namespace nyla::game {

bool out_of_room(const Instance& i);
// Out of each kind of blocker in turn, each push starting where the last one left it, and
// never past the room's edge (a target buried in a blocker that reaches the edge stays
// inside it, and no walk is found to it).
void push_out_of_blockers(Instance& self);

// Follows the mouse in room coordinates; floor presses walk to it.
struct obj_nylamouse : Instance {
  NYLA_OBJECT(obj_nylamouse, Instance)
  void create() override;
  void begin_step() override;
};

// The target of a floor press.
struct obj_waypoint : Instance {
  NYLA_OBJECT(obj_waypoint, Instance)
  void create() override;
};

// Dropped by a pressed hot spot at its stand point; pushed out of the blockers; gone a frame later.
struct obj_smallwaypoint : Instance {
  NYLA_OBJECT(obj_smallwaypoint, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
};

struct obj_superwaypoint : Instance {
  NYLA_OBJECT(obj_superwaypoint, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
};

// Builds the room's grid: all free at first, blockers marked a frame later.
struct obj_nylablock : Instance {
  NYLA_OBJECT(obj_nylablock, Instance)
  Real go = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(go)
};

}  // namespace nyla::game
