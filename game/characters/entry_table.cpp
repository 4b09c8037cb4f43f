/*
 * Gathers the rooms' entry points into one table, built on the first call and reused, and searches
 * it from the top for a pair of rooms.
 */
#include "game/characters/entry_table.hpp"

#include <vector>

namespace nyla::game {

std::span<const EntryRow> entry_rows() {
  static const std::vector<EntryRow> rows = [] {
    std::vector<EntryRow> out;
    for (const RoomContent* room : room_contents())
      for (const EntryPoint& e : room->entries)
        out.push_back({code(e.from), code(room->code), e.x, e.y, e.facing, e.plank});
    return out;
  }();
  return rows;
}

const EntryRow* find_entry(double prevroom, double lastroom, double plank) {
  for (const EntryRow& r : entry_rows()) {
    if (r.from != prevroom || r.room != lastroom) continue;
    // One pair of rooms can have a row for each plank stage: 31 passes over From32, and 32 passes
    // over Below32.
    if (r.plank == PlankRule::Below32 && !(plank < 32)) continue;
    if (r.plank == PlankRule::From32 && !(plank >= 32)) continue;
    return &r;
  }
  return nullptr;
}

}  // namespace nyla::game
