// Where the girl enters each room, and the blockers that leave every place she is sent to free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/path.hpp"
#include "game/characters/entry_table.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/gameplay.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {
namespace {

using test::enter;
using test::girl;
using test::put_girl;
using test::tracker;

// One expected arrival: coming from one room into another puts her at x, y with a direction of 0
// or 180.
struct Entry {
  int from, room, x, y, facing;
  // Matters only from 30 to 28, where it picks one of two entrances: 0 and 31 lead to (436, 260),
  // 32 and 40 to (730, 300), so the change lies between 31 and 32.
  double plank = 0;
};
// Every entrance of the game: the walking girl's own table, then the rows the forest,
// the ship, the long room and the homecoming repeat.
const Entry kEntries[] = {
    {11, 10, 448, 336, 180},     {22, 12, 418, 265, 0},       {10, 9, 677, 342, 180},
    {7, 9, 136, 376, 0},         {9, 7, 670, 330, 180},       {7, 8, 690, 370, 180},
    {8, 7, 125, 314, 0},         {19, 15, 259, 304, 0},       {20, 15, 528, 300, 180},
    {15, 20, 160, 380, 0},       {14, 12, 385, 264, 0},       {13, 14, 416, 300, 0},
    {17, 14, 158, 352, 0},       {14, 17, 224, 288, 0},       {12, 17, 700, 354, 180},
    {21, 20, 505, 328, 180},     {18, 20, 670, 330, 0},       {15, 12, 330, 262, 180},
    {17, 12, 176, 324, 0},       {12, 15, 706, 362, 180},     {12, 14, 416, 300, 180},
    {16, 15, 355, 304, 0},       {23, 25, 686, 376, 180},     {25, 26, 620, 370, 180},
    {26, 25, 120, 320, 0},       {30, 28, 436, 260, 0, 31},   {30, 28, 436, 260, 0, 0},
    {30, 28, 730, 300, 180, 32}, {30, 28, 730, 300, 180, 40}, {28, 27, 558, 262, 180},
    {29, 28, 725, 355, 180},     {31, 27, 220, 332, 180},
};

TEST(WalkEntry, EveryEntranceOfTheDocumentsPlacesAndTurnsHerOnce) {
  for (const Entry& e : kEntries) {
    const std::string what = std::to_string(e.from) + " -> " + std::to_string(e.room);
    Harness h;
    // The previous room and the plank reach the game through the save file, so both must be
    // written before the room is opened.
    h.write_ini("save", "prevroom", std::to_string(e.from));
    h.write_ini("save", "plank", std::to_string(static_cast<int>(e.plank)));
    test::after_arrival(h);
    h.room(std::to_string(e.room));
    ASSERT_TRUE(exists<obj_player>()) << what;
    // Checked before any further step: she must stand at the entrance from the start, not walk
    // there. The tracker's xv and yv are compared only after the steps below.
    EXPECT_EQ(girl()->x, e.x) << what;
    EXPECT_EQ(girl()->y, e.y) << what;
    EXPECT_EQ(tracker().direction, e.facing) << what;
    EXPECT_EQ(the<obj_gameplay>()->start, 1) << what;
    h.step(2);
    // Between the deck and the machine room the lift carries her: a rider takes her place
    // until she stands on the entrance.
    if ((e.from == 14 && e.room == 17) || (e.from == 17 && e.room == 14)) {
      // girl() is null while the rider stands in for her, and the checks below would dereference
      // it, so the test waits up to 60 frames for her return and ends if she stays away.
      ASSERT_TRUE(h.until([] { return girl() != nullptr; }, 60)) << what;
      h.step();
    }
    EXPECT_EQ(tracker().xv, e.x) << what;
    EXPECT_EQ(tracker().yv, e.y) << what;
    // Compares two truths, so both directions are tested: facing 0 needs a negative xscale, facing
    // 180 one that is not.
    EXPECT_EQ(girl()->image_xscale < 0, e.facing == 0) << what << ": she stands facing her way in";
  }
  // The table holds exactly these rows.
  EXPECT_EQ(entry_rows().size(), std::size(kEntries) - 2);
}

TEST(WalkEntry, AnotherPairLeavesHerWhereTheRoomPlacedHer) {
  // Both rooms of a pair have to match. Room 28 has entrances from 29 and 30 but none from 31, and
  // 10 to 11 is the reverse of a listed pair, which gives no entrance of its own. She then keeps
  // the room's own place, and start stays 0.
  for (const auto& [from, room] : {std::pair{12, 10}, {0, 15}, {31, 28}, {10, 11}}) {
    Harness h;
    h.write_ini("save", "prevroom", std::to_string(from));
    test::after_arrival(h);
    h.room(std::to_string(room));
    EXPECT_EQ(girl()->x, 427) << from << " -> " << room;
    EXPECT_EQ(girl()->y, 360);
    EXPECT_EQ(the<obj_gameplay>()->start, 0);
  }
}

TEST(WalkEntry, ComingBackFromAPoseLaterDoesNotMoveHerAgain) {
  Harness h;
  h.write_ini("save", "prevroom", "11");
  test::after_arrival(h);
  h.room("10");
  h.step(6);
  // Any spot away from the entrance at (448, 336) will do: if the entry were applied again after
  // the pose, she would jump back there and the last two checks would fail.
  put_girl(h, 300, 350);
  World::field(tracker(), "pickup").set_number(1);
  ASSERT_TRUE(h.until([] { return exists<obj_nyla_pickup>(); }, 3));
  // The pose has to run its course first, since checking while it still plays would prove nothing
  // about the return.
  ASSERT_TRUE(h.until([] { return exists<obj_nyla_blink>(); }, 60));
  EXPECT_EQ(girl()->x, 300);
  EXPECT_EQ(girl()->y, 350);
}

// The rooms listed here and those in the last test of this file together cover 6 to 31, each once.
// A room that becomes walkable has to move from that list to this table.
struct RoomPoints {
  int room;
  std::vector<std::pair<int, int>> points;
};
// The places the scenes send the girl and the cat to in each room where they walk: stand
// points, scene placements and the cat's entrances.
const RoomPoints kNamedPoints[] = {
    {7, {{418, 298}, {400, 298}, {670, 330}, {125, 314}, {608, 336}, {180, 330}}},
    {8,
     {{562, 385},
      {330, 390},
      {350, 375},
      {450, 350},
      {365, 336},
      {562, 382},
      {352, 392},
      {396, 374},
      {690, 370},
      {572, 370}}},
    {9,
     {{466, 386},
      {328, 360},
      {332, 358},
      {432, 352},
      {332, 368},
      {240, 368},
      {677, 342},
      {136, 376},
      {592, 352},
      {236, 380}}},
    {10, {{448, 336}, {244, 308}, {344, 320}, {418, 333}, {300, 308}, {540, 296}, {372, 330}}},
    {12,
     {{418, 265},
      {288, 272},
      {630, 276},
      {376, 298},
      {700, 276},
      {518, 256},
      {708, 276},
      {448, 290},
      {330, 262},
      {176, 324},
      {300, 268},
      {230, 306},
      {385, 264},
      {240, 365},
      {330, 290}}},
    {14,
     {{416, 300},
      {158, 352},
      {368, 293},
      {393, 336},
      {264, 305},
      {292, 260},
      {545, 340},
      {350, 258},
      {280, 258},
      {320, 260},
      {485, 318},
      {352, 298},
      {365, 345},
      {374, 292}}},
    {15,
     {{250, 304},
      {464, 300},
      {528, 300},
      {242, 382},
      {612, 384},
      {334, 384},
      {400, 384},
      {442, 343},
      {576, 312},
      {477, 308},
      {355, 304},
      {180, 360},
      {666, 327},
      {706, 362},
      {480, 340},
      {450, 390},
      {584, 343},
      {330, 354},
      {259, 304}}},
    {17, {{200, 336}, {502, 300}, {624, 384}, {412, 370}, {380, 360}, {212, 362}, {230, 370},
          {265, 380}, {464, 288}, {208, 336}, {704, 368}, {164, 376}, {526, 288}, {504, 288},
          {224, 288}, {350, 300}, {232, 300}, {160, 300}, {700, 354}, {720, 368}, {320, 384},
          {320, 288}, {438, 316}, {520, 384}, {508, 292}}},
    {20,
     {{600, 330},
      {420, 328},
      {505, 330},
      {620, 330},
      {360, 328},
      {575, 375},
      {320, 320},
      {304, 350},
      {402, 330},
      {454, 390},
      {538, 390},
      {575, 330},
      {624, 380},
      {342, 342},
      {505, 328},
      {160, 380},
      {670, 330},
      {312, 376}}},
    {23, {{375, 352}, {330, 276}, {420, 320}}},
    {25, {{208, 288}, {686, 376}, {120, 320}, {620, 372}, {180, 336}}},
    {26,
     {{248, 300},
      {462, 300},
      {336, 300},
      {384, 300},
      {416, 300},
      {392, 300},
      {620, 370},
      {608, 408},
      {545, 295}}},
    {27, {{220, 332}, {568, 256}, {400, 296}, {558, 262}}},
    {28,
     {{436, 280},
      {436, 260},
      {730, 300},
      {288, 256},
      {236, 330},
      {735, 355},
      {440, 255},
      {436, 246},
      {176, 288},
      {725, 355}}},
    {29, {{640, 264}, {600, 264}, {350, 270}}},
};

// Gathers every place to check in one room: the room's own placement first, then the named points,
// then the entrances from the game's table. Repeats, such as (448, 336) in room 10, are kept and
// only checked twice.
std::vector<std::pair<int, int>> places_of(int room) {
  // This place must stay first, because the reachability test starts all its searches from
  // front().
  std::vector<std::pair<int, int>> out = {{427, 360}};  // where the room places the girl
  for (const RoomPoints& r : kNamedPoints)
    if (r.room == room) out.insert(out.end(), r.points.begin(), r.points.end());
  for (const EntryRow& e : entry_rows())
    if (e.room == room) out.emplace_back(e.x, e.y);
  return out;
}

TEST(WalkEntry, EveryNamedPlaceLiesOnFreeFloorReachableFromEveryOther) {
  for (const RoomPoints& r : kNamedPoints) {
    Harness h;
    enter(h, r.room);
    PathGrid& grid_now = *grid();
    const auto places = places_of(r.room);
    for (const auto& [x, y] : places) {
      EXPECT_FALSE(grid_now.blocked_at(x, y)) << "room " << r.room << " (" << x << ", " << y << ")";
      // The grid answers by cell while a blocker's box has exact edges, so the point is tested
      // against each box too. The bindings x and y are copied in as init captures because not
      // every compiler lets a lambda capture a structured binding directly.
      each<grid_blocker>([&, x = x, y = y](grid_blocker& b) {
        EXPECT_FALSE(b.bbox().contains(x, y)) << "room " << r.room << " (" << x << ", " << y << ")";
      });
    }
    // One search from the first place to each other place is enough: if A and B can both be
    // reached from it, they are joined through it, as long as a path can be walked both ways. This
    // saves a search for every pair.
    Path p;
    for (const auto& [x, y] : places)
      EXPECT_TRUE(grid_now.find_path(places.front().first, places.front().second, x, y, true, p))
          << "room " << r.room << " to (" << x << ", " << y << ")";
  }
}

TEST(WalkEntry, RoomsWhereNobodyWalksAreBlockedWhole) {
  for (const int room : {6, 11, 13, 16, 18, 19, 21, 22, 24, 30, 31}) {
    Harness h;
    enter(h, room);
    // Puts her at a known spot 127 pixels to the right of the press, so that even the start of a
    // walk towards it would change x.
    put_girl(h, 427, 360);
    h.press(300, 300);
    h.release(300, 300);
    h.step(3);
    EXPECT_EQ(girl()->x, 427) << room;
    // Her own cell must be blocked as well, so that she stays put because of the grid and not
    // because the press went unnoticed.
    EXPECT_TRUE(grid()->blocked_at(427, 360)) << room;
  }
}

}  // namespace
}  // namespace nyla::game
