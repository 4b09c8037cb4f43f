#pragma once
// Where the girl enters each room, by the room she came from. Used in chapter 4 only, once
// per room visit.
#include <span>

namespace nyla::game {

enum class PlankRule { Any, Below32, From32 };

struct EntryRow {
  int from, room;
  int x, y;
  int facing;  // 0 faces right, 180 left
  PlankRule plank = PlankRule::Any;
};

std::span<const EntryRow> entry_rows();
// The row of (room left, room entered) under the plank stage, or nullptr.
const EntryRow* find_entry(double prevroom, double lastroom, double plank);

}  // namespace nyla::game
