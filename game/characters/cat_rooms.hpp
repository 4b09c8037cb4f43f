#pragma once
// Where the cat is in each room: where the standing cat starts, where she stands on entry
// from a neighbouring room, and the floor she wanders over on her own.
#include <optional>
#include <span>

#include "game/core/room_codes.hpp"

namespace nyla::game {

struct CatPlace {
  int x, y;
};

// The standing cat's place when a room begins; rooms without one have no cat of their own.
std::optional<CatPlace> cat_start(Rm room);

struct CatEntryRow {
  Rm from, room;
  int x, y;
  int facing;  // 0 faces right, 180 left
};
std::span<const CatEntryRow> cat_entry_rows();
const CatEntryRow* find_cat_entry(Real prevroom, Real lastroom);

// The range an idle cat's walk target is drawn from, before the push out of the blockers.
struct CatWander {
  double x1, x2, y1, y2;
};
CatWander cat_wander(Real lastroom);

}  // namespace nyla::game
