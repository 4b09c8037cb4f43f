#include "game/characters/blockers.hpp"

#include <algorithm>

#include "game/characters/room_grid.hpp"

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

constexpr BlockKind L = BlockKind::Low, H = BlockKind::High, F = BlockKind::Left, R = BlockKind::Right;
constexpr int kCols = 854 / kGridCell, kRows = 480 / kGridCell;

struct RoomBlockers {
  int room;
  std::vector<BlockerRect> rects;
};

// The walkable floor of each room is the band that holds every place the girl and the cat
// are sent to, stood at or enter by; the wall above it, the foreground below it and the
// room's sides are blocked. The close views, where nobody walks, are blocked whole.
const std::vector<RoomBlockers>& table() {
  static const std::vector<RoomBlockers> rooms = {
      {6, {{L, 0, 0, kCols, kRows}}},   // bedroom: full-screen figures
      {7, {{H, 0, 0, kCols, 18}, {L, 0, 24, kCols, 6}, {F, 0, 18, 6, 6}, {R, 48, 18, 5, 6}}},   // y 288..383
      {8, {{H, 0, 0, kCols, 21}, {L, 0, 26, kCols, 4}, {F, 0, 21, 6, 5}, {R, 48, 21, 5, 5}}},   // y 336..415
      {9, {{H, 0, 0, kCols, 21}, {L, 0, 26, kCols, 4}, {F, 0, 21, 6, 5}, {R, 48, 21, 5, 5}}},   // y 336..415
      {10, {{H, 0, 0, kCols, 18}, {L, 0, 24, kCols, 6}, {F, 0, 18, 6, 6}, {R, 48, 18, 5, 6}}},  // y 288..383
      {11, {{L, 0, 0, kCols, kRows}}},  // river view
      {12, {{H, 0, 0, kCols, 16}, {L, 0, 24, kCols, 6}, {F, 0, 16, 6, 8}, {R, 48, 16, 5, 8}}},  // y 256..383
      {13, {{L, 0, 0, kCols, kRows}}},  // dial lock
      {14, {{H, 0, 0, kCols, 16}, {L, 0, 24, kCols, 6}, {F, 0, 16, 6, 8}, {R, 48, 16, 5, 8}}},  // y 256..383
      {15, {{H, 0, 0, kCols, 18}, {L, 0, 26, kCols, 4}, {F, 0, 18, 6, 8}, {R, 48, 18, 5, 8}}},  // y 288..415
      {16, {{L, 0, 0, kCols, kRows}}},  // arcade screen
      {17, {{H, 0, 0, kCols, 18}, {L, 0, 26, kCols, 4}, {F, 0, 18, 6, 8}, {R, 48, 18, 5, 8}}},  // y 288..415
      {18, {{L, 0, 0, kCols, kRows}}},  // boiler
      {19, {{L, 0, 0, kCols, kRows}}},  // window view
      {20, {{H, 0, 0, kCols, 20}, {L, 0, 26, kCols, 4}, {F, 0, 20, 6, 6}, {R, 48, 20, 5, 6}}},  // y 320..415
      {21, {{L, 0, 0, kCols, kRows}}},  // chemistry bench
      {22, {{L, 0, 0, kCols, kRows}}},  // puppet stage
      {23, {{H, 0, 0, kCols, 17}, {L, 0, 24, kCols, 6}, {F, 0, 17, 6, 7}, {R, 48, 17, 5, 7}}},  // y 272..383
      {24, {{L, 0, 0, kCols, kRows}}},  // car ride
      {25, {{H, 0, 0, kCols, 18}, {L, 0, 25, kCols, 5}, {F, 0, 18, 6, 7}, {R, 48, 18, 5, 7}}},  // y 288..399
      {26, {{H, 0, 0, kCols, 18}, {L, 0, 27, kCols, 3}, {F, 0, 18, 6, 9}, {R, 48, 18, 5, 9}}},  // y 288..431
      {27, {{H, 0, 0, kCols, 16}, {L, 0, 24, kCols, 6}, {F, 0, 16, 6, 8}, {R, 48, 16, 5, 8}}},  // y 256..383
      {28, {{H, 0, 0, kCols, 15}, {L, 0, 24, kCols, 6}, {F, 0, 15, 6, 9}, {R, 48, 15, 5, 9}}},  // y 240..383
      {29, {{H, 0, 0, kCols, 16}, {L, 0, 24, kCols, 6}, {F, 0, 16, 6, 8}, {R, 48, 16, 5, 8}}},  // y 256..383
      {30, {{L, 0, 0, kCols, kRows}}},  // family grave
      {31, {{L, 0, 0, kCols, kRows}}},  // car interior
  };
  return rooms;
}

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
  const auto& t = table();
  auto it = std::find_if(t.begin(), t.end(), [&](const RoomBlockers& r) { return r.room == room_code; });
  if (it == t.end()) return {};
  return it->rects;
}

void place_blockers(RoomDef& room) {
  for (const BlockerRect& b : room_blockers(room.code)) {
    Placement p(kind_object(b.kind), b.col * kGridCell, b.row * kGridCell);
    p.xscale = b.cols;
    p.yscale = b.rows;
    room.instances.push_back(std::move(p));
  }
}

}  // namespace nyla::game
