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
    Rm to;
  };
  constexpr const char* L = "obj_eye_left";
  constexpr const char* R = "obj_eye_right";
  const Leg forest[] = {{L, Rm::mooseroom}, {L, Rm::traproom}, {L, Rm::outsideship}, {R, Rm::traproom},
                        {R, Rm::mooseroom}, {R, Rm::portroom}, {R, Rm::edgeroom},    {L, Rm::portroom}};
  const Leg home[] = {{L, Rm::hazerum}, {L, Rm::nylahomeout}, {R, Rm::hazerum}};
  for (const auto& [start, legs] :
       {std::pair{Rm::portroom, std::span<const Leg>(forest)}, {Rm::crashsite, std::span<const Leg>(home)}}) {
    Harness h;
    // Past the net trap, which holds the cat on its trap point, and past the way home's talks
    // on arrival, which hold her still.
    h.write_ini("save", "secondplay", "13");
    h.write_ini("save", "emc5", "32");
    enter_with_cat(h, start);
    for (const Leg& leg : legs) {
      const Rm from = current_room();
      const std::string what = std::string(room_name(from)) + " -> " + std::string(room_name(leg.to));
      h.step(10);
      Instance* arrow = h.find(leg.arrow);
      ASSERT_NE(arrow, nullptr) << what;
      arrow->image_alpha = 1;
      ASSERT_TRUE(h.press_object(leg.arrow)) << what;
      h.release(0, 0);
      ASSERT_TRUE(h.until([&] { return current_room() == leg.to; }, 60)) << what;
      h.step(3);
      const bool has_cat = cat_start(leg.to).has_value();
      EXPECT_EQ(count<midnight_click>(), has_cat ? 1 : 0) << what;
      if (!has_cat) continue;
      if (const CatEntryRow* e = find_cat_entry(code(from), code(leg.to))) {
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
