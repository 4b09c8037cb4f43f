#pragma once
// Where the girl enters each room, by the room she came from: every room's entry points
// (its file's `entries`) in one table. Used in chapter 4 only, once per room visit.
#include <span>

#include "game/core/room_content.hpp"

namespace nyla::game {

struct EntryRow {
  int from, room;
  int x, y;
  int facing;  // kFacesRight or kFacesLeft
  PlankRule plank = PlankRule::Any;
};

std::span<const EntryRow> entry_rows();
// The row of (room left, room entered) under the plank stage, or nullptr.
const EntryRow* find_entry(double prevroom, double lastroom, double plank);

}  // namespace nyla::game
