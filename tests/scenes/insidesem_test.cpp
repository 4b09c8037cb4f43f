// Inside the cemetery: the first walk-in and the graveside talk, the shovel handed over, the
// dig and its close-up, the grave's thoughts and its way down, the reminders and the parting.
#include <gtest/gtest.h>

#include <set>

#include "game/characters/player_parent.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/scenes/cemetery_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Follows Zozud inside the cemetery from the first meeting to his leaving, each test seeding the
// story at one stage and pressing through from there. The stage lies mostly in two values: plank,
// 32 before the shovel is handed over and 33 after, and st4, 29 once he has been met, 30 once the
// grave is open and 32 when he is gone for good. kMet is the common start after the meeting, and
// later stages are added to it. The grave spot answers by stage, with a thought, the dig or the
// way down.
const Story kMet{{"firstplay", 30}, {"superbeat", 15}, {"st4", 29}};
// Appends and never replaces: adding st4 30 to kMet leaves its 29 in the list too, with the new
// pair last, so the order matters. The story comes by value and kMet stays unchanged.
Story with(Story s, std::initializer_list<std::pair<const char*, double>> more) {
  for (const auto& [k, v] : more) s.emplace_back(k, v);
  return s;
}
double xv() { return read<player_parent>(&player_parent::xv); }
double yv() { return read<player_parent>(&player_parent::yv); }

TEST(InsideCemetery, TheFirstEntryWalksHerInToZozudWhoAsksAndWalksAway) {
  Scene s;
  // No st4 is seeded, which makes this the first meeting.
  s.enter(Rm::insidesem, {{"firstplay", 30}, {"superbeat", 15}}, Rm::outsidesem, 2);
  s.wait(1);
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(s.shows("obj_insem_nylawalk"));
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_insem_nylawalk"); }, 300));
  EXPECT_EQ(first_of("obj_nyla_blink")->x, 400);
  EXPECT_EQ(first_of("obj_nyla_blink")->y, 272);
  EXPECT_EQ(s.frames_until([] { return zozud_line() == 3; }, 30), 10) << "his line 10 frames after she stops";
  EXPECT_EQ(first_of("obj_zozudOS_speak")->x, 408);
  EXPECT_EQ(first_of("obj_zozudOS_speak")->y, 25);
  // Its first frame counted, the first set comes on the line's 75th.
  EXPECT_EQ(s.frames_until([] { return g.dialog == 1; }, 120), 74);
  ASSERT_TRUE(s.pick("ZozudOS", "obj_zozudOSA"));
  EXPECT_EQ(girl_line(), 2);
  EXPECT_EQ(g.dialog, 2) << "the window closes at once";

  // On through his second question to her goodbye, G8, which sends him off.
  while (zozud_line() != 5) ASSERT_TRUE(s.go_on()) << "after S" << zozud_line() << " / G" << girl_line();
  ASSERT_TRUE(s.pick("ZozudOS", "obj_zozudOSA"));
  EXPECT_EQ(girl_line(), 4);
  while (girl_line() != 8) ASSERT_TRUE(s.go_on()) << "after S" << zozud_line() << " / G" << girl_line();
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.shows("obj_insem_DWalkAway"));
  EXPECT_FALSE(s.shows("obj_insem_ZozudTalk"));
  // The save still has 0 while he walks off; 29 is written only when he is gone.
  EXPECT_EQ(ini_number(s.h, "save", "st4"), 0);
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_insem_DWalkAway"); }, 400));
  EXPECT_EQ(ini_number(s.h, "save", "st4"), 29) << "saved as he is gone";
  EXPECT_EQ(g.hideall, 0);
  EXPECT_GE(s.h.plays("snd_insectwalks"), 1);
}

TEST(InsideCemetery, ZozudHandsOverTheShovelAndTheDigOpensTheGraveForTheFamilyGrave) {
  Scene s;
  s.enter(Rm::insidesem, with(kMet, {{"plank", 32}, {"superbeat", 16}}), Rm::toolrummet, 2);
  s.wait(1);
  EXPECT_EQ(xv(), 735);
  EXPECT_EQ(yv(), 355);
  // Entering lowers the song selector from the 16 seeded here to 15.
  EXPECT_EQ(g.superbeat, 15);
  EXPECT_EQ(g.hideall, 1);
  // Three frames have already run since entry, which the margin of 2 does not include.
  const int speaks = s.frames_until([] { return zozud_line() == 14; }, 60);
  EXPECT_NEAR(speaks, 30, 2) << "his shovel line about 30 frames in";
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.shows("obj_getshovel"));
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_getshovel"); }, 200));
  // The end of the handing over sets the shovel, moves plank from 32 to 33 and gives the room back
  // together.
  EXPECT_EQ(g.shuvel, 1);
  EXPECT_EQ(g.plank, 33);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.focus, 0);
  EXPECT_TRUE(s.shows("obj_digZozud_prep"));

  // The shovel on the grave: the close-up, deaf to presses for 60 frames.
  s.hold(kShovel);
  // With the shovel in use the spot opens the close-up; without it, at this same stage, it gives
  // thought 294.
  ASSERT_TRUE(s.walk_to("obj_insem_graveclick"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.use4, 0);
  ASSERT_TRUE(s.until([&] { return s.shows("obj_insem_bigdig"); }, 30));
  EXPECT_EQ(g.focus, 1);
  // A click halfway through the 60 deaf frames must be ignored. The second wait of 30, with the
  // frames of that click, carries the next one past the limit.
  s.wait(30);
  s.h.click(600, 200);
  EXPECT_TRUE(s.shows("obj_insem_bigdig")) << "too early";
  EXPECT_FALSE(s.shows("obj_diggeHole")) << "the dug grave replaces the digging";
  EXPECT_TRUE(s.shows("obj_digZozud_talk"));
  s.wait(30);
  s.h.click(600, 200);
  EXPECT_FALSE(s.shows("obj_insem_bigdig"));
  EXPECT_EQ(zozud_line(), 15);
  // The mask goes and the dug-up picture turns opaque at the click that closes the close-up,
  // before the talk has ended.
  EXPECT_FALSE(s.shows("obj_insem_gravmask"));
  EXPECT_EQ(first_of("obj_insem_uppgravd")->image_alpha, 1);
  while (girl_line() != 10) ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(g.st_4, 30) << "in the press's own step";
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 5));
  // The same spot that took the shovel now leads down, because st_4 has reached 30.
  ASSERT_TRUE(s.walk_to("obj_insem_graveclick"));
  s.wait(1);
  EXPECT_EQ(current_room(), Rm::biggrave);
}

// Every pass of the shovel cycle leaves the one hole and the one heap of earth, however long
// he digs.
TEST(InsideCemetery, DiggingLeavesOneHoleAndOneHeapAndNoGrowingCrowd) {
  Scene s;
  // plank 33 puts him at work from the entry, with no talk before it.
  s.enter(Rm::insidesem, with(kMet, {{"plank", 33}}), Rm::toolrummet);
  ASSERT_TRUE(s.shows("obj_digZozud_shoveling"));
  EXPECT_EQ(world().count(object_named("obj_diggeHole")), 1) << "shown at once on entry";
  EXPECT_EQ(world().count(object_named("obj_diggedJord")), 1);
  const std::size_t start = world().instances().size();
  // Keeps the highest count, so a crowd that builds up and clears again before the end would still
  // show.
  std::size_t most = start;
  // Counting the dig sounds guards the test against passing merely because he stopped.
  const int digs = s.h.plays("snd_digcloseup");
  for (int f = 0; f < 20000; ++f) {
    s.wait(1);
    most = std::max(most, world().instances().size());
  }
  EXPECT_GT(s.h.plays("snd_digcloseup"), digs + 20) << "he dug all along";
  EXPECT_EQ(world().count(object_named("obj_diggeHole")), 1);
  EXPECT_EQ(world().count(object_named("obj_diggedJord")), 1);
  // More than 20 digs must have run, so even one instance left behind by each would break the
  // allowance of 10.
  EXPECT_LE(most, start + 10);
}

TEST(InsideCemetery, TheGraveSaysWhatTheStoryHasThere) {
  struct Case {
    const char* name;
    Story story;
    std::vector<int> thoughts;
    double facing;
  };
  // With him gone two thoughts take turns, so the third press gives 351 again; while he digs the
  // answer stays 294 and she faces the other way.
  const Case cases[] = {
      {"Zozud gone, no shovel yet", kMet, {351, 352, 351}, kFacesRight},
      {"Zozud digs", with(kMet, {{"plank", 33}}), {294, 294}, kFacesLeft},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::insidesem, c.story, Rm::toolrummet);
    for (const int want : c.thoughts) {
      ASSERT_TRUE(s.walk_to("obj_insem_graveclick")) << c.name;
      EXPECT_EQ(s.thought(), want) << c.name;
      EXPECT_EQ(read<player_parent>(&player_parent::direction), c.facing) << c.name;
      // The thought must run out first, so the next walk to the grave is answered anew.
      ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
      s.wait(5);
    }
    // Pressing the grave at these stages must not take her down.
    EXPECT_EQ(current_room(), Rm::insidesem) << c.name;
  }
}

// After the family grave, every entry gives one of his two reminders, each now and then.
TEST(InsideCemetery, EveryEntryAfterTheFamilyGraveBringsOneOfTwoReminders) {
  std::set<int> heard;
  // The seeds are fixed, so a run always repeats the same choices. If the two lines were equally
  // likely, twelve entries would all agree about once in 2048.
  for (int seed = 1; seed <= 12; ++seed) {
    Scene s;
    // Seeded before the entry, because the reminder is chosen during it.
    s.h.seed(static_cast<std::uint64_t>(seed));
    s.enter(Rm::insidesem, with(kMet, {{"plank", 33}, {"st1", 30}, {"st4", 30}, {"sawvorur", 30}}),
            Rm::biggrave);
    const int line = zozud_line();
    ASSERT_TRUE(line == 18 || line == 19) << seed;
    heard.insert(line);
    EXPECT_EQ(g.hideall, 1);
    ASSERT_TRUE(s.go_on());
    // The press ends the line but not yet the hold, which lasts until the 2 frames below have
    // passed.
    EXPECT_EQ(g.hideall, 1);
    s.wait(2);
    EXPECT_EQ(g.hideall, 0) << "freed 2 frames after the press";
    EXPECT_EQ(zozud_line(), 0);
  }
  EXPECT_EQ(heard.size(), 2u);
}

TEST(InsideCemetery, AfterTheCoffinsZozudPartsAndLeavesForGood) {
  Scene s;
  // sawvorur 31 sets this entry apart from the reminders, which come at 30.
  s.enter(Rm::insidesem, with(kMet, {{"plank", 34}, {"st4", 30}, {"sawvorur", 31}, {"superbeat", 17}}),
          Rm::biggrave);
  EXPECT_EQ(xv(), 730);
  EXPECT_EQ(yv(), 300);
  EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesLeft);
  EXPECT_EQ(zozud_line(), 20);
  while (zozud_line() != 24) ASSERT_TRUE(s.go_on()) << "after S" << zozud_line() << " / G" << girl_line();
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.shows("obj_digZozud_walk"));
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_digZozud_walk"); }, 400));
  // st4 goes from 30 straight to 32, read here from the save and not from the globals.
  EXPECT_EQ(ini_number(s.h, "save", "st4"), 32);
  EXPECT_EQ(g.hideall, 0);

  Scene later;
  // Starts from the saved 32 and by the other way in, so his absence must come from the progress
  // alone.
  later.enter(Rm::insidesem, with(kMet, {{"plank", 34}, {"st4", 32}, {"sawvorur", 31}}), Rm::outsidesem);
  // Twice the 30 frames his shovel line took to come, so a late talk would have had time to begin.
  later.wait(60);
  EXPECT_FALSE(later.shows("obj_insem_ZozudTalk"));
  EXPECT_FALSE(later.shows("obj_digZozud_talk"));
  EXPECT_EQ(zozud_line(), 0);
  // With him gone the grave must still lead down.
  ASSERT_TRUE(later.walk_to("obj_insem_graveclick"));
  later.wait(1);
  EXPECT_EQ(current_room(), Rm::biggrave);
}

}  // namespace
}  // namespace nyla::game
