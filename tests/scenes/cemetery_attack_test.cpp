// The attack at the cemetery gate: the girl frozen, Zozud's walk up to her, the first strike
// that seizes him, the monster's words, the second strike and the long fade to the finale.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/room_content.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/scenes/cemetery_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// sawvorur 31, plank 34 and superbeat 17 are what leaving the family grave saves once its three
// coffins are open. This is the state that starts the attack.
const Story kGone{{"firstplay", 30}, {"st4", 32}, {"plank", 34}, {"sawvorur", 31}, {"superbeat", 17}};

TEST(CemeteryAttack, ZozudWalksUpAndTheFirstStrikeSeizesHimOnItsSixthFrame) {
  Scene s;
  // Entered with no frames waited, so that the walk is caught while it has taken a single step.
  s.enter(Rm::outsidesem, kGone, Rm::insidesem, 0);
  ASSERT_TRUE(s.until([&] { return s.shows("obj_outbeast_zozudwalk"); }, 5));
  Instance* walk = first_of("obj_outbeast_zozudwalk");
  // From (588, 288), whoever made him, his first step of 4 already taken.
  EXPECT_NEAR(std::hypot(walk->x - 588, walk->y - 288), 4, 0.01);
  EXPECT_LT(walk->image_xscale, 0);
  EXPECT_TRUE(s.shows("obj_BeastNyla_scared"));
  EXPECT_FALSE(s.shows("obj_nyla_blink"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.beato, 10);
  const Instance* car = first_of("obj_outsem_car");
  // Measured from xstart, the place the room gave the car, so the check holds wherever the car
  // stands in the room.
  EXPECT_EQ(car->x, car->xstart - 132) << "the car moved aside";

  // From (588, 288) to (456, 320) is 132 across and 32 down, about 136 in all. At 4 a frame that
  // takes some 34 frames, well inside the limit of 100.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_outbeast_zozud"); }, 100));
  EXPECT_EQ(first_of("obj_outbeast_zozud")->x, 456);
  EXPECT_EQ(first_of("obj_outbeast_zozud")->y, 320);
  // The figures are swapped and not changed in place: the standing Zozud goes when the one who
  // sees the monster comes, so both halves of the exchange are checked.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_mrZoraz_attack"); }, 5));
  EXPECT_TRUE(s.shows("obj_BeastZozud_see"));
  EXPECT_FALSE(s.shows("obj_outbeast_zozud"));
  EXPECT_TRUE(s.shows("obj_twinbrate"));
  EXPECT_TRUE(s.shows("obj_outcem_iceblock"));
  EXPECT_TRUE(playing(s.h, "m_bridgehard"));
  EXPECT_FALSE(playing(s.h, "m_doom"));
  ASSERT_TRUE(s.until([&] { return s.shows("obj_BeastZozud_taken"); }, 100));
  // Looked up again for this moment and read before another frame passes: the seizing and the step
  // from picture 6 to 7 belong to the same frame.
  const Instance* strike = first_of("obj_mrZoraz_attack");
  EXPECT_EQ(strike->image_index, 7) << "as the strike steps on from frame 6";
  // The seized Zozud and the strike must show the same picture for as long as both exist. The
  // strike can end during the wait, so it is checked again before first_of is dereferenced.
  for (int f = 0; f < 6 && s.shows("obj_mrZoraz_attack"); ++f) {
    s.wait(1);
    if (!s.shows("obj_mrZoraz_attack")) break;
    EXPECT_EQ(first_of("obj_BeastZozud_taken")->image_index, first_of("obj_mrZoraz_attack")->image_index);
  }
  // He is held, fades and is gone; the hand comes down and the monster speaks.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_BeastZozud_takeloop"); }, 200));
  // The line before waited for him to appear. Without that, this wait for him to be gone would
  // succeed at once, before he was ever held.
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_BeastZozud_takeloop"); }, 300));
  ASSERT_TRUE(s.until([] { return zozud_line() == 25; }, 300));
  EXPECT_FALSE(s.shows("obj_twinbrate")) << "the shake ends";
  EXPECT_EQ(first_of("obj_zozudOS_speak")->x, 200);
  EXPECT_EQ(first_of("obj_zozudOS_speak")->y, 50);
  EXPECT_TRUE(s.shows("obj_mrZoraz_loop"));
  EXPECT_TRUE(s.shows("obj_BeastNyla_back"));
  EXPECT_EQ(g.hideall, 1);
}

TEST(CemeteryAttack, TheMonstersWordsEndInTheSecondStrikeAndTheFadeToTheFinale) {
  Scene s;
  s.enter(Rm::outsidesem, kGone, Rm::insidesem);
  // The walk, the strike and the fade of Zozud run without a press, so the long limit covers them
  // up to the monster's first line.
  ASSERT_TRUE(s.until([] { return zozud_line() == 25; }, 1000));
  ASSERT_TRUE(s.until([&] { return s.shows("obj_BeastNyla_blink"); }, 100));
  ASSERT_TRUE(s.go_on());
  // The speakers are told apart by line and by place: the girl's 16 stands at x 400, the monster's
  // 25 at 200 and his later lines at 250.
  EXPECT_EQ(girl_line(), 16);
  EXPECT_EQ(first_of("obj_zozudOS_nylaspeak")->x, 400);
  EXPECT_TRUE(s.shows("obj_BeastNyla_skriker")) << "she screams";
  // The scream is a passing figure. Waiting for the blink to return shows that she goes back to
  // waiting before the monster speaks on.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_BeastNyla_blink"); }, 200)) << "and blinks again";
  for (const int want : {26, 27, 28}) {
    ASSERT_TRUE(s.go_on());
    EXPECT_EQ(zozud_line(), want);
    EXPECT_EQ(first_of("obj_zozudOS_speak")->x, 250) << want;
  }
  // After 28 there is no further line. This press ends the talk, so the line number falls to 0 and
  // the second strike takes the place of the waiting monster.
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.shows("obj_mrZoraz_attack2"));
  EXPECT_FALSE(s.shows("obj_mrZoraz_loop"));
  EXPECT_EQ(zozud_line(), 0);
  // From here on it runs by itself.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_BeastNyla_ont"); }, 300));
  EXPECT_TRUE(s.shows("obj_mrZoraz_attackLoop"));
  // These waits follow the order of the scene: she is hurt, then taken, then the fade begins. A
  // step that came early or not at all would let one of them run out.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_BeastNyla_taken"); }, 300));
  ASSERT_TRUE(s.until([&] { return s.shows("obj_longfadein"); }, 400));
  EXPECT_EQ(s.h.plays("snd_ch1_nylafaint"), 1);
  EXPECT_TRUE(s.shows("obj_mrZoraz_attackLoop")) << "no second hand-down";
  EXPECT_EQ(g.hideall, 1);
  // The room changes only after the fade has begun, so this limit covers the length of the fade
  // and not the scene before it.
  ASSERT_TRUE(s.until([] { return current_room() == Rm::Cut_Finale; }, 400));
  EXPECT_EQ(ini_number(s.h, "save", "st4"), 32) << "a continued game plays it again";
}

}  // namespace
}  // namespace nyla::game
