#pragma once
// The path blockers: placed over the floor that may not be walked on. Their boxes block
// grid cells, and as solid instances they push walk targets out of themselves, each kind
// in its own direction.
#include <span>

#include "engine/world/object_def.hpp"
#include "engine/world/room.hpp"

namespace nyla::game {

struct grid_blocker : Instance {
  NYLA_OBJECT(grid_blocker, Instance)
};
struct obj_gridblocklow : grid_blocker {  // pushes up
  NYLA_OBJECT(obj_gridblocklow, grid_blocker)
};
struct obj_gridblockhigh : grid_blocker {  // pushes down
  NYLA_OBJECT(obj_gridblockhigh, grid_blocker)
};
struct obj_gridblockleft : grid_blocker {  // pushes right
  NYLA_OBJECT(obj_gridblockleft, grid_blocker)
};
struct obj_gridblockright : grid_blocker {  // pushes left
  NYLA_OBJECT(obj_gridblockright, grid_blocker)
};

// The kinds in the order a walk target tests them, with the direction each pushes it.
struct BlockerPush {
  ObjectId kind;
  double direction;
};
std::span<const BlockerPush> blocker_pushes();

// A room's blocker (in its file): its kind and its rectangle in whole grid cells.
enum class BlockKind { Low, High, Left, Right };
struct BlockerRect {
  BlockKind kind;
  int col, row, cols, rows;
};
std::span<const BlockerRect> room_blockers(int room_code);

// Adds the blockers to the room's placements.
void place_blockers(RoomDef& room, std::span<const BlockerRect> blockers);

}  // namespace nyla::game
