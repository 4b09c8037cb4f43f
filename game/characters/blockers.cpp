/*
 * Turns a room's blocker rectangles, measured in grid cells, into placements of invisible solid
 * objects. room_blockers looks the rectangles up by room code, and place_blockers appends one
 * placement per rectangle to the room. blocker_pushes supplies the direction that goes with each
 * kind.
 */
#include "game/characters/blockers.hpp"

#include "game/characters/room_grid.hpp"
#include "game/core/room_content.hpp"

namespace nyla::game {

NYLA_DEFINE(grid_blocker)
NYLA_DEFINE(obj_gridblocklow, .sprite = "spr_gridblock", .visible = false, .solid = true)
NYLA_DEFINE(obj_gridblockhigh, .sprite = "spr_gridblock", .visible = false, .solid = true)
NYLA_DEFINE(obj_gridblockleft, .sprite = "spr_gridblock", .visible = false, .solid = true)
NYLA_DEFINE(obj_gridblockright, .sprite = "spr_gridblock", .visible = false, .solid = true)

std::span<const BlockerPush> blocker_pushes() {
  static const BlockerPush pushes[] = {
      {obj_gridblocklow::object_id(), 90},
      {obj_gridblockhigh::object_id(), 270},
      {obj_gridblockleft::object_id(), 0},
      {obj_gridblockright::object_id(), 180},
  };
  return pushes;
}

namespace {

ObjectId kind_object(BlockKind k) {
  switch (k) {
    case BlockKind::Low: return obj_gridblocklow::object_id();
    case BlockKind::High: return obj_gridblockhigh::object_id();
    case BlockKind::Left: return obj_gridblockleft::object_id();
    case BlockKind::Right: return obj_gridblockright::object_id();
  }
  return kNoObject;
}

}  // namespace

std::span<const BlockerRect> room_blockers(int room_code) {
  const RoomContent* c = room_content(static_cast<double>(room_code));
  // A room code without content gives an empty span, for which place_blockers adds nothing.
  if (!c) return {};
  return c->blockers;
}

void place_blockers(RoomDef& room, std::span<const BlockerRect> blockers) {
  for (const BlockerRect& b : blockers) {
    // Cells become pixels for the position, but the scales stay cell counts: 3 cols by 2 rows
    // stretches the sprite threefold across and twofold down.
    Placement p(kind_object(b.kind), b.col * kGridCell, b.row * kGridCell);
    p.xscale = b.cols;
    p.yscale = b.rows;
    room.instances.push_back(std::move(p));
  }
}

}  // namespace nyla::game
