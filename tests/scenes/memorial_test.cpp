// The memorial inside the cemetery: the matches light its candle once and for good, its
// close-up answers on its names and things, shows its label under the pointer only, plays
// the doom while open and gives the cemetery's song back on closing.
#include <gtest/gtest.h>

#include "game/characters/player_parent.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/scenes/cemetery_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

Story met(double superbeat) { return {{"firstplay", 30}, {"superbeat", superbeat}, {"st4", 29}}; }

void open_closeup(Scene& s) {
  ASSERT_TRUE(s.walk_to("obj_insem_nameclick"));
  ASSERT_TRUE(s.shows("obj_incem_nameBig"));
  s.wait(1);
}

TEST(Memorial, TheMatchesLightTheCandleForGoodAndSetTheAchievementOnce) {
  Scene s;
  s.enter(Rm::insidesem, met(15), Rm::outsidesem);
  EXPECT_EQ(first_of("obj_insem_candlefire")->image_alpha, 0);
  const double had = g.hasmatch;
  for (int time = 0; time < 2; ++time) {
    s.hold(kMatches);
    ASSERT_TRUE(s.walk_to("obj_insem_nameclick"));
    EXPECT_EQ(g.use4, 0) << "the use ends";
    EXPECT_EQ(g.marked, 0);
    EXPECT_FALSE(s.shows("obj_incem_nameBig")) << "no close-up with the matches";
    s.wait(1);  // the pose is asked
    EXPECT_TRUE(s.shows("obj_nyla_pickup"));
    if (time == 0) {
      s.wait(9);
      EXPECT_EQ(ini_number(s.h, "save", "memu"), 0) << "not before the tenth frame";
      s.wait(1);
      EXPECT_EQ(ini_number(s.h, "save", "memu"), 1);
      s.wait(1);
      EXPECT_EQ(first_of("obj_insem_candlefire")->image_alpha, 1);
    } else {
      s.wait(20);
    }
    EXPECT_EQ(g.memu, 1);
    EXPECT_EQ(g.hasmatch, had) << "the matches stay";
    EXPECT_EQ(s.h.achievements().sets, std::vector<std::string>{"ACH_MEMORIAL"});
  }
}

// A store that is down gets the achievement once it is up, on a later visit too.
TEST(Memorial, ABurningCandleSetsTheAchievementOnceTheStoreIsUp) {
  Scene s;
  s.h.achievements().up = false;
  s.enter(Rm::insidesem, {{"firstplay", 30}, {"st4", 29}, {"memu", 1}}, Rm::outsidesem);
  s.wait(30);
  EXPECT_TRUE(s.h.achievements().sets.empty());
  s.h.achievements().up = true;
  s.wait(2);
  EXPECT_EQ(s.h.achievements().sets, std::vector<std::string>{"ACH_MEMORIAL"});
}

TEST(Memorial, TheCloseUpPlaysTheDoomAndClosingGivesTheSongOfTheStoryBack) {
  struct Case {
    double superbeat;
    const char* song;  // the room's song, back at the music volume; nullptr: the doom stays
  };
  for (const Case c : {Case{15, "m_tombs"}, Case{16, "m_forest"}, Case{17, nullptr}}) {
    Scene s;
    s.enter(Rm::insidesem, met(c.superbeat), Rm::outsidesem);
    open_closeup(s);
    EXPECT_EQ(g.focus, 10) << c.superbeat;
    EXPECT_EQ(g.hideall, 1) << c.superbeat;
    EXPECT_TRUE(s.shows("obj_darkfade2")) << c.superbeat;
    EXPECT_TRUE(playing(s.h, "m_doom")) << c.superbeat;
    EXPECT_EQ(gain_of(s.h, "m_doom"), g.musicvol) << c.superbeat;
    EXPECT_EQ(gain_of(s.h, "m_tombs"), 0) << c.superbeat;
    EXPECT_EQ(first_of("obj_eye_left")->image_alpha, 0) << c.superbeat;
    EXPECT_EQ(first_of("obj_incem_candle")->image_alpha, 0) << "no flame before the matches";

    ASSERT_TRUE(s.press("obj_gravenameclose"));
    EXPECT_FALSE(s.shows("obj_incem_nameBig")) << c.superbeat;
    EXPECT_FALSE(s.shows("obj_biggrave_rose")) << c.superbeat;
    EXPECT_FALSE(playing(s.h, "snd_fireplace")) << c.superbeat;
    EXPECT_EQ(g.hideall, 0) << c.superbeat;
    EXPECT_EQ(g.focus, 0) << c.superbeat;
    EXPECT_EQ(first_of("obj_eye_left")->image_alpha, 1) << c.superbeat;
    s.wait(70);
    if (c.song) {
      EXPECT_EQ(gain_of(s.h, c.song), g.musicvol) << c.superbeat;
      EXPECT_EQ(gain_of(s.h, "m_doom"), 0) << c.superbeat;
    } else {
      EXPECT_EQ(gain_of(s.h, "m_doom"), g.musicvol) << "the doom plays on";
    }
  }
}

TEST(Memorial, TheNamesSayTheirThoughtsInTurnAndTheThingsTheirOne) {
  Scene s;
  s.enter(Rm::insidesem, met(15), Rm::outsidesem);
  open_closeup(s);
  for (const int want : {259, 260, 261, 280, 259}) {
    ASSERT_TRUE(s.press("obj_biggrave_rurizo"));
    EXPECT_EQ(s.thought(), want);
    s.wait(6);
  }
  ASSERT_TRUE(s.press("obj_biggrave_mama"));
  EXPECT_EQ(s.thought(), 262);
  ASSERT_TRUE(s.press("obj_biggrave_mama"));
  EXPECT_EQ(s.thought(), 262) << "pressed again within 5 frames, the same";
  s.wait(6);
  ASSERT_TRUE(s.press("obj_biggrave_mama"));
  EXPECT_EQ(s.thought(), 263);
  for (const auto& [spot, want] : {std::pair{"obj_biggrave_teddy", 271},
                                   {"obj_biggrave_teddy", 271},
                                   {"obj_biggrave_rose", 268},
                                   {"obj_biggrave_candle", 274}}) {
    ASSERT_TRUE(s.press(spot));
    EXPECT_EQ(s.thought(), want) << spot;
    s.wait(6);
  }
}

// The close-up's label shows where the pointer lies on one of its spots, and only there.
TEST(Memorial, TheCloseUpsLabelFollowsThePointer) {
  Scene s;
  s.enter(Rm::insidesem, met(15), Rm::outsidesem);
  open_closeup(s);
  const Box name = first_of("obj_biggrave_nyla")->bbox();
  s.h.move((name.left + name.right) / 2, (name.top + name.bottom) / 2);
  s.wait(1);
  EXPECT_EQ(g.item4, 1);
  s.h.move(800, 450);
  s.wait(2);
  EXPECT_NE(g.item4, 1) << "no spot under the pointer";
}

}  // namespace
}  // namespace nyla::game
