// The cat goes with the girl from room to room by the exit arrows.
#include <gtest/gtest.h>

#include <string>

#include "engine/motion/grid.hpp"
#include "game/characters/cat_rooms.hpp"
#include "game/characters/room_grid.hpp"
#include "tests/game/cat_fixture.hpp"

namespace nyla::game {
namespace {

using test::cat;
using test::enter_with_cat;

TEST(CatRooms, SheFollowsTheGirlThroughTheRoomsByTheArrowsNeverStuckNorTwice) {
  struct Leg {
    const char* arrow;
    int to;
  };
  const Leg forest[] = {{"obj_eye_left", 9},   {"obj_eye_left", 7},  {"obj_eye_left", 8},
                        {"obj_eye_right", 7},  {"obj_eye_right", 9}, {"obj_eye_right", 10},
                        {"obj_eye_right", 11}, {"obj_eye_left", 10}};
  const Leg home[] = {{"obj_eye_left", 25}, {"obj_eye_left", 26}, {"obj_eye_right", 25}};
  for (const auto& [start, legs] :
       {std::pair{10, std::span<const Leg>(forest)}, {23, std::span<const Leg>(home)}}) {
    Harness h;
    // Past the net trap, which holds the cat on its trap point.
    h.write_ini("save", "secondplay", "13");
    enter_with_cat(h, start);
    for (const Leg& leg : legs) {
      const int from = room();
      const std::string what = std::to_string(from) + " -> " + std::to_string(leg.to);
      h.step(10);
      Instance* arrow = h.find(leg.arrow);
      ASSERT_NE(arrow, nullptr) << what;
      arrow->image_alpha = 1;
      ASSERT_TRUE(h.press_object(leg.arrow)) << what;
      h.release(0, 0);
      ASSERT_TRUE(h.until([&] { return room() == leg.to; }, 60)) << what;
      h.step(3);
      const bool has_cat = cat_start(leg.to).has_value();
      EXPECT_EQ(count<midnight_click>(), has_cat ? 1 : 0) << what;
      if (!has_cat) continue;
      if (const CatEntryRow* e = find_cat_entry(from, leg.to)) {
        EXPECT_EQ(cat()->x, e->x) << what;
        EXPECT_EQ(cat()->y, e->y) << what;
      }
      h.step(200);
      ASSERT_EQ(count<midnight_click>(), 1) << what;
      EXPECT_FALSE(grid()->blocked_at(cat()->x, cat()->y)) << what;
    }
  }
}

}  // namespace
}  // namespace nyla::game
