#pragma once
// Where the cat is in each room, as the rooms' rows say (RoomContent::cat): where the standing
// cat starts, where she stands on entry from a neighbouring room, and the floor she wanders.
#include <optional>
#include <span>

#include "game/core/room_content.hpp"

namespace nyla::game {

// The standing cat's place when a room begins; rooms without one have no cat of their own.
std::optional<CatPlace> cat_start(Rm room);

struct CatEntryRow {
  Rm from, room;
  int x, y;
  int facing;  // 0 faces right, 180 left
};
// Every room's entries, in room order.
std::span<const CatEntryRow> cat_entry_rows();
const CatEntryRow* find_cat_entry(Real prevroom, Real lastroom);

CatWander cat_wander(Real lastroom);

}  // namespace nyla::game
