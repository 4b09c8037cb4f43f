/*
 * Flattens the rooms' cat entries into one table, built on the first call and kept from then on,
 * and answers by room where the cat starts, enters and wanders. A room code without content gives
 * no start place and the wander floor kCatFloor.
 */
#include "game/characters/cat_rooms.hpp"

#include <algorithm>
#include <vector>

namespace nyla::game {

namespace {
const std::vector<CatEntryRow>& entries() {
  static const std::vector<CatEntryRow> rows = [] {
    std::vector<CatEntryRow> out;
    for (const RoomContent* c : room_contents())
      for (const CatEntry& e : c->cat.entries)
        out.push_back({.from = e.from, .room = c->code, .x = e.x, .y = e.y, .facing = e.facing});
    return out;
  }();
  return rows;
}
}  // namespace

std::optional<CatPlace> cat_start(Rm room) {
  const RoomContent* c = room_content(room);
  return c ? c->cat.start : std::nullopt;
}

std::span<const CatEntryRow> cat_entry_rows() { return entries(); }

// The first row that fits both rooms wins. The pointer stays valid, as the table is not changed
// once built.
const CatEntryRow* find_cat_entry(Real prevroom, Real lastroom) {
  const auto& rows = entries();
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const CatEntryRow& r) {
    return prevroom == r.from && lastroom == r.room;
  });
  return it == rows.end() ? nullptr : &*it;
}

CatWander cat_wander(Real lastroom) {
  const RoomContent* c = room_content(lastroom.v);
  return c ? c->cat.wander : kCatFloor;
}

}  // namespace nyla::game
