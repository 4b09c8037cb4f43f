#include "game/characters/cat_rooms.hpp"

#include <algorithm>

#include "game/core/room_content.hpp"

namespace nyla::game {

namespace {

struct CatStart {
  Rm room;
  CatPlace at;
};

// Beside the girl's own start, on each walkable floor.
constexpr CatStart kStarts[] = {
    {Rm::traproom, {490, 360}},    {Rm::outsideship, {490, 380}}, {Rm::mooseroom, {490, 380}},
    {Rm::portroom, {490, 360}},    {Rm::itlongroom, {490, 360}},  {Rm::upshiprum, {490, 360}},
    {Rm::cockpitroom, {490, 370}}, {Rm::gardhissrom, {490, 380}}, {Rm::enginerum, {490, 380}},
    {Rm::crashsite, {490, 360}},   {Rm::hazerum, {490, 370}},     {Rm::nylahomeout, {490, 380}},
    {Rm::outsidesem, {490, 360}},  {Rm::insidesem, {490, 360}},   {Rm::toolrummet, {490, 360}},
};

constexpr CatEntryRow kEntries[] = {
    {.from = Rm::edgeroom, .room = Rm::portroom, .x = 372, .y = 330, .facing = kFacesLeft},
    {.from = Rm::portroom, .room = Rm::mooseroom, .x = 592, .y = 352, .facing = kFacesLeft},
    {.from = Rm::traproom, .room = Rm::mooseroom, .x = 236, .y = 380, .facing = kFacesRight},
    {.from = Rm::mooseroom, .room = Rm::traproom, .x = 608, .y = 336, .facing = kFacesLeft},
    {.from = Rm::traproom, .room = Rm::outsideship, .x = 572, .y = 370, .facing = kFacesLeft},
    {.from = Rm::outsideship, .room = Rm::traproom, .x = 180, .y = 330, .facing = kFacesRight},
    {.from = Rm::cockpitroom, .room = Rm::enginerum, .x = 312, .y = 376, .facing = kFacesRight},
    {.from = Rm::hazerum, .room = Rm::nylahomeout, .x = 608, .y = 408, .facing = kFacesLeft},
    {.from = Rm::nylahomeout, .room = Rm::hazerum, .x = 180, .y = 336, .facing = kFacesRight},
    {.from = Rm::crashsite, .room = Rm::hazerum, .x = 620, .y = 372, .facing = kFacesLeft},
};

constexpr CatWander kFloor{100, 750, 280, 370};
constexpr CatWander kCockpit{440, 660, 312, 370};
// The machine room's narrow strip by the door, kept on its floor.
constexpr CatWander kMachineRoom{300, 336, 368, 400};

}  // namespace

std::optional<CatPlace> cat_start(Rm room) {
  for (const CatStart& s : kStarts)
    if (s.room == room) return s.at;
  return std::nullopt;
}

std::span<const CatEntryRow> cat_entry_rows() { return kEntries; }

const CatEntryRow* find_cat_entry(Real prevroom, Real lastroom) {
  const auto* it = std::find_if(std::begin(kEntries), std::end(kEntries), [&](const CatEntryRow& r) {
    return prevroom == r.from && lastroom == r.room;
  });
  return it == std::end(kEntries) ? nullptr : it;
}

CatWander cat_wander(Real lastroom) {
  if (lastroom == Rm::cockpitroom) return kCockpit;
  if (lastroom == Rm::gardhissrom) return kMachineRoom;
  return kFloor;
}

}  // namespace nyla::game
