#include "game/characters/cat_rooms.hpp"

#include <algorithm>

namespace nyla::game {

namespace {

struct CatStart {
  int room;
  CatPlace at;
};

// Beside the girl's own start, on each walkable floor.
constexpr CatStart kStarts[] = {
    {7, {490, 360}},   // traproom
    {8, {490, 380}},   // outsideship
    {9, {490, 380}},   // mooseroom
    {10, {490, 360}},  // portroom
    {12, {490, 360}},  // itlongroom
    {14, {490, 360}},  // upshiprum
    {15, {490, 370}},  // cockpitroom
    {17, {490, 380}},  // gardhissrom
    {20, {490, 380}},  // enginerum
    {23, {490, 360}},  // crashsite
    {25, {490, 370}},  // hazerum
    {26, {490, 380}},  // nylahomeout
    {27, {490, 360}},  // outsidesem
    {28, {490, 360}},  // insidesem
    {29, {490, 360}},  // toolrummet
};

constexpr CatEntryRow kEntries[] = {
    {.from = 11, .room = 10, .x = 372, .y = 330, .facing = 180},  // edgeroom to portroom
    {.from = 10, .room = 9, .x = 592, .y = 352, .facing = 180},   // portroom to mooseroom
    {.from = 7, .room = 9, .x = 236, .y = 380, .facing = 0},      // traproom to mooseroom
    {.from = 9, .room = 7, .x = 608, .y = 336, .facing = 180},    // mooseroom to traproom
    {.from = 7, .room = 8, .x = 572, .y = 370, .facing = 180},    // traproom to outsideship
    {.from = 8, .room = 7, .x = 180, .y = 330, .facing = 0},      // outsideship to traproom
    {.from = 15, .room = 20, .x = 312, .y = 376, .facing = 0},    // cockpitroom to enginerum
    {.from = 25, .room = 26, .x = 608, .y = 408, .facing = 180},  // hazerum to nylahomeout
    {.from = 26, .room = 25, .x = 180, .y = 336, .facing = 0},    // nylahomeout to hazerum
    {.from = 23, .room = 25, .x = 620, .y = 372, .facing = 180},  // crashsite to hazerum
};

constexpr CatWander kFloor{100, 750, 280, 370};
constexpr CatWander kCockpit{440, 660, 312, 370};
// The machine room's narrow strip by the door, kept on its floor.
constexpr CatWander kMachineRoom{300, 336, 368, 400};

}  // namespace

std::optional<CatPlace> cat_start(int room_code) {
  for (const CatStart& s : kStarts)
    if (s.room == room_code) return s.at;
  return std::nullopt;
}

std::span<const CatEntryRow> cat_entry_rows() { return kEntries; }

const CatEntryRow* find_cat_entry(double prevroom, double lastroom) {
  const auto* it = std::find_if(std::begin(kEntries), std::end(kEntries),
                                [&](const CatEntryRow& r) { return r.from == prevroom && r.room == lastroom; });
  return it == std::end(kEntries) ? nullptr : it;
}

CatWander cat_wander(double lastroom) {
  if (lastroom == 15) return kCockpit;
  if (lastroom == 17) return kMachineRoom;
  return kFloor;
}

}  // namespace nyla::game
