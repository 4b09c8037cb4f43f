// The ZozudH family at the home door: lines that move on by themselves take no press, each
// answer set takes one pick and only once its offer has run out, both answers of a set lead to
// the same reply with their own pose, Zozud's figure talks again with each of his lines, the
// window goes down from his line 3, and the cat's lines keep his choices disarmed.
#include <gtest/gtest.h>

#include "game/characters/cat.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

int zozud() { return line_no("ZozudH", Side::Other); }
int her() { return line_no("ZozudH", Side::Girl); }
double choice(Scene& s, const char* which, const char* field) { return s.field(which, field); }

// From the knock at the door to Zozud's first line, as the room plays it.
struct HouseTalk : Scene {
  HouseTalk() {
    enter(Rm::nylahomeout, {{"emc5", 34}, {"venty", 32}}, Rm::hazerum, 10);
    EXPECT_TRUE(walk_to("obj_nhomeclick_door"));
    EXPECT_TRUE(go_on());
    EXPECT_TRUE(until([] { return zozud() == 1; }, 400));
  }
};

TEST(ZozudHouseTalk, LinesThatMoveOnByThemselvesTakeNoPressAndEachSetOnePick) {
  HouseTalk s;
  // Zozud's line 1 has no marker: a press anywhere does nothing.
  s.wait(60);
  s.h.click(600, 300);
  EXPECT_EQ(zozud(), 1);
  EXPECT_FALSE(exists<talk_marker>());
  // Set 1 comes with the end of her walk aside, not before.
  EXPECT_EQ(choice(s, "obj_zozudHA", "switch1"), 0);
  ASSERT_TRUE(s.h.click_object("obj_zozudHA"));
  EXPECT_EQ(her(), 0) << "nothing to pick yet";
  ASSERT_TRUE(s.pick("ZozudH", "obj_zozudHA"));
  EXPECT_EQ(her(), 2);
  s.wait(1);
  ASSERT_TRUE(s.h.click_object("obj_zozudHB"));
  EXPECT_EQ(her(), 2) << "one pick per offer";
  // Her answer brings Zozud's line 2 beside it; his figure talks again.
  ASSERT_TRUE(s.until([] { return zozud() == 2; }, 100));
  EXPECT_EQ(her(), 2) << "her line stays beside his reply";
  EXPECT_EQ(s.field("obj_nhome_zozud_talk", "image_index"), 0);
  s.wait(4);
  EXPECT_GT(s.field("obj_nhome_zozud_talk", "image_index"), 0);
  // Set 2 into the window still up, pickable only once his line has run out.
  ASSERT_TRUE(s.until([&] { return choice(s, "obj_zozudHA", "switch1") == 2; }, 100));
  EXPECT_NE(g.dialog, 0) << "the window stays up";
  EXPECT_EQ(choice(s, "obj_zozudHA", "draw"), 0);
  ASSERT_TRUE(s.h.click_object("obj_zozudHB"));
  EXPECT_EQ(her(), 2);
  ASSERT_TRUE(s.pick("ZozudH", "obj_zozudHB"));
  EXPECT_EQ(her(), 5);
  ASSERT_TRUE(s.until([] { return zozud() == 3; }, 100));
  s.wait(1);
  EXPECT_EQ(g.dialog, 2) << "his line 3 takes the window down";
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(her(), 6);
}

TEST(ZozudHouseTalk, BothAnswersOfASetLeadToTheSameReplyWithTheirOwnPose) {
  struct Case {
    const char* first;
    int first_line;
    const char* first_pose;
    const char* second;
    int second_line;
    const char* second_pose;
  };
  const Case cases[] = {
      {"obj_zozudHA", 2, "obj_nyla_shun", "obj_zozudHB", 5, "obj_nyla_kick"},
      {"obj_zozudHB", 3, "obj_nyla_angry_stay", "obj_zozudHA", 4, "obj_nyla_angry_stay"},
  };
  for (const Case& c : cases) {
    HouseTalk s;
    ASSERT_TRUE(s.pick("ZozudH", c.first)) << c.first;
    EXPECT_EQ(her(), c.first_line);
    s.wait(2);
    EXPECT_TRUE(s.shows(c.first_pose)) << c.first;
    ASSERT_TRUE(s.until([] { return zozud() == 2; }, 100)) << c.first;
    ASSERT_TRUE(s.pick("ZozudH", c.second)) << c.second;
    EXPECT_EQ(her(), c.second_line);
    s.wait(2);
    EXPECT_TRUE(s.shows(c.second_pose)) << c.second;
    ASSERT_TRUE(s.until([] { return zozud() == 3; }, 100)) << c.second;
  }
}

// The cat's talk and his share a room: while a line of hers stands, his choices show nothing.
TEST(ZozudHouseTalk, ACatLineDisarmsHisChoices) {
  HouseTalk s;
  ASSERT_TRUE(s.until([&] { return choice(s, "obj_zozudHA", "switch1") == 1; }, 200));
  create_line(*talk_family("Crash"), other(3), 300, 30);
  s.wait(1);
  EXPECT_EQ(choice(s, "obj_zozudHA", "switch1"), 0);
  EXPECT_EQ(choice(s, "obj_zozudHB", "switch1"), 0);
  ASSERT_TRUE(s.h.click_object("obj_zozudHA"));
  EXPECT_EQ(her(), 0);
}

}  // namespace
}  // namespace nyla::game
