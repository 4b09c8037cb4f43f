#pragma once
// Dadera walking on board: the cockpit, the engine room and the long room each make him walk
// a straight way of theirs; what the end of the way brings is the walk's `el_movo`.
#include "engine/world/object_def.hpp"

namespace nyla::game {

// The ends a walk can have.
enum class DaderaWalkEnd {
  None = -1,
  TalksInEngineRoom = 1,  // his engine-room talk begins where he stops
  LeavesEngineRoom = 2,   // the visit is over: the progress moves on and the screen comes back
  FadesOut = 3,           // past half the way he fades and goes
  OpensUpperRooms = 4,    // as FadesOut, and the way to the rooms above opens
};

struct obj_engit_walk : Instance {
  NYLA_OBJECT(obj_engit_walk, Instance)
  Real el_movo = -1;  // a DaderaWalkEnd
  PathId mypath = kNone;
  void create() override;
  void step() override;
  void cleanup() override;
  NYLA_FIELDS(el_movo)
};

// Dadera walks from (x, y) to (to_x, to_y) at `speed` pixels a frame; the caller sets his
// depth and scale on what it gets back.
obj_engit_walk& dadera_walk(double x, double y, double to_x, double to_y, double speed, DaderaWalkEnd end);

// His steps on the metal floor while a walking picture of his runs.
void dadera_metal_steps(const Instance& walker);

}  // namespace nyla::game
