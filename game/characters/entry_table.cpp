#include "game/characters/entry_table.hpp"

namespace nyla::game {

std::span<const EntryRow> entry_rows() {
  static const EntryRow rows[] = {
      {11, 10, 448, 336, 180}, {22, 12, 418, 265, 0},   {10, 9, 677, 342, 180},  {7, 9, 136, 376, 0},
      {9, 7, 670, 330, 180},   {7, 8, 690, 370, 180},   {8, 7, 125, 314, 0},     {19, 15, 259, 304, 0},
      {20, 15, 528, 300, 180}, {15, 20, 160, 380, 0},   {14, 12, 385, 264, 0},   {13, 14, 416, 300, 0},
      {17, 14, 158, 352, 0},   {14, 17, 224, 288, 0},   {12, 17, 700, 354, 180}, {21, 20, 505, 328, 180},
      {18, 20, 670, 330, 0},   {15, 12, 330, 262, 180}, {17, 12, 176, 324, 0},   {12, 15, 706, 362, 180},
      {12, 14, 416, 300, 180}, {16, 15, 355, 304, 0},   {23, 25, 686, 376, 180}, {25, 26, 620, 370, 180},
      {26, 25, 120, 320, 0},   {30, 28, 436, 260, 0, PlankRule::Below32},
      {30, 28, 730, 300, 180, PlankRule::From32},       {28, 27, 558, 262, 180}, {29, 28, 725, 355, 180},
      {31, 27, 220, 332, 180},
  };
  return rows;
}

const EntryRow* find_entry(double prevroom, double lastroom, double plank) {
  for (const EntryRow& r : entry_rows()) {
    if (r.from != prevroom || r.room != lastroom) continue;
    if (r.plank == PlankRule::Below32 && !(plank < 32)) continue;
    if (r.plank == PlankRule::From32 && !(plank >= 32)) continue;
    return &r;
  }
  return nullptr;
}

}  // namespace nyla::game
