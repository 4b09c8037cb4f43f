// The family grave: the crowbar opens the three coffins' locks, whose covers go on the next
// entry; a locked coffin keeps its one thought; leaving decides Zozud's next words above.
#include <gtest/gtest.h>

#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/scenes/cemetery_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// The state before the grave is visited. Leaving it with the three coffins open turns plank 33
// into 34 and superbeat 15 into 17, while sawvorur is absent here so that the test can follow it
// from 0 to 30 to 31.
const Story kDug{{"firstplay", 30}, {"st4", 30}, {"plank", 33}, {"superbeat", 15}};
// These three arrays are read with one index, so they must keep the same order: 1 is momlock,
// coverMom and st_2. kCoffins holds addresses inside g, which means a dereference gives the value
// of that moment.
const char* const kLocks[] = {"obj_incem_dadlock", "obj_incem_momlock", "obj_incem_nylalock"};
const char* const kCovers[] = {"obj_incem_coverDad", "obj_incem_coverMom", "obj_incem_coverNyla"};
Real* const kCoffins[] = {&g.st_1, &g.st_2, &g.st_3};

// ASSERT_TRUE returns from this helper alone, so a caller runs on after a failure here. The wait
// for the room change matters, since the callers then read what leaving has written to the save.
void leave(Scene& s) {
  s.wait(30);
  ASSERT_TRUE(s.press("obj_eye_left"));
  ASSERT_TRUE(s.until([] { return current_room() == Rm::insidesem; }, 400));
}

TEST(FamilyGrave, TheCrowbarOpensEachLockWhoseCoverGoesOnTheNextEntry) {
  Scene s;
  // The last argument, 0, lets the test look at sawvorur before the frame that raises it to 30.
  s.enter(Rm::biggrave, kDug, Rm::insidesem, 0);
  EXPECT_EQ(g.sawvorur, 0) << "not yet";
  s.wait(1);
  EXPECT_EQ(g.sawvorur, 30);
  EXPECT_TRUE(playing(s.h, "m_doom"));
  EXPECT_FALSE(playing(s.h, "m_tombs"));
  for (std::size_t i = 0; i < 3; ++i) {
    // The 6 frames after a press outlast the 5-frame repeat window, so the second 269 is a new
    // answer and not the first one repeated.
    for (int again = 0; again < 2; ++again) {
      ASSERT_TRUE(s.press(kLocks[i]));
      EXPECT_EQ(s.thought(), 269) << kLocks[i] << ": locked";
      s.wait(6);
    }
    // Counted after the two locked presses, so that the one extra creak can come only from the
    // crowbar.
    const int creaks = s.h.plays("snd_opencoffin");
    s.hold(kCrowbar);
    ASSERT_TRUE(s.press(kLocks[i]));
    EXPECT_EQ(*kCoffins[i], 30) << kLocks[i];
    EXPECT_EQ(g.use4, 0);
    EXPECT_EQ(g.marked, 0);
    EXPECT_EQ(s.h.plays("snd_opencoffin"), creaks + 1);
    // The opened lock is made transparent but still exists: the next test goes on pressing
    // obj_incem_momlock with its coffin open.
    EXPECT_EQ(first_of(kLocks[i])->image_alpha, 0);
    EXPECT_TRUE(s.shows(kCovers[i])) << "the cover stays while she is here";
    EXPECT_EQ(g.sawvorur, 30) << "decided on leaving";
  }
  leave(s);
  EXPECT_EQ(ini_number(s.h, "save", "sawvorur"), 31);
  EXPECT_EQ(ini_number(s.h, "save", "plank"), 34);
  EXPECT_EQ(ini_number(s.h, "save", "superbeat"), 17);

  // A second scene starts from the values just saved, which shows the opened grave built from the
  // story alone.
  Scene back;
  back.enter(Rm::biggrave,
             {{"st4", 32}, {"plank", 34}, {"sawvorur", 31}, {"st1", 30}, {"st2", 30}, {"st3", 30}},
             Rm::insidesem);
  EXPECT_EQ(g.sawvorur, 31) << "never lowered";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(back.shows(kCovers[i])) << kCovers[i];
    EXPECT_EQ(first_of(kLocks[i])->image_alpha, 0) << kLocks[i];
  }
}

// An open coffin tells what lies inside, in turn; a second press within 5 frames repeats.
TEST(FamilyGrave, AnOpenCoffinSaysItsThoughtsInTurn) {
  Scene s;
  s.enter(Rm::biggrave, {{"st4", 30}, {"plank", 33}, {"st2", 30}}, Rm::insidesem);
  for (const int want : {300, 301, 302, 300}) {
    ASSERT_TRUE(s.press("obj_incem_momlock"));
    EXPECT_EQ(s.thought(), want);
    s.wait(6);
  }
  // The loop ended on 300, so this press gives 301. The one 2 frames later falls inside the window
  // and gives 301 again without moving on, and the one after 6 more frames gives 302.
  ASSERT_TRUE(s.press("obj_incem_momlock"));
  s.wait(2);
  ASSERT_TRUE(s.press("obj_incem_momlock"));
  EXPECT_EQ(s.thought(), 301) << "the same again";
  s.wait(6);
  ASSERT_TRUE(s.press("obj_incem_momlock"));
  EXPECT_EQ(s.thought(), 302);
  // The crowbar on it again: the creak and the end of the use, nothing more.
  const int creaks = s.h.plays("snd_opencoffin");
  s.hold(kCrowbar);
  ASSERT_TRUE(s.press("obj_incem_momlock"));
  EXPECT_EQ(s.h.plays("snd_opencoffin"), creaks + 1);
  EXPECT_EQ(g.use4, 0);
  EXPECT_EQ(g.st_2, 30);
}

TEST(FamilyGrave, AnyOtherItemIsARemarkAndLeavingDecidesOnlyWithAllThreeOpen) {
  {
    Scene s;
    s.enter(Rm::biggrave, {{"st4", 30}, {"plank", 33}, {"st1", 30}, {"st2", 30}}, Rm::insidesem);
    // nowork counts refusals, so it is compared with its value before the press.
    const double remarks = g.nowork;
    s.hold(kMatches);
    ASSERT_TRUE(s.press("obj_incem_nylalock"));
    EXPECT_EQ(g.nowork, remarks + 1);
    EXPECT_EQ(read<obj_text4>(&obj_text4::textdraw), 1);
    EXPECT_EQ(g.st_3, 0);
  }
  Scene two;
  // superbeat is not in this story, yet 17 is expected below: it is written on leaving even with
  // two coffins open, while sawvorur and plank stay at 30 and 33.
  two.enter(Rm::biggrave, {{"st4", 30}, {"plank", 33}, {"st1", 30}, {"st2", 30}}, Rm::insidesem);
  leave(two);
  EXPECT_EQ(ini_number(two.h, "save", "sawvorur"), 30) << "two of three";
  EXPECT_EQ(ini_number(two.h, "save", "plank"), 33);
  EXPECT_EQ(ini_number(two.h, "save", "superbeat"), 17) << "on every way out";
}

}  // namespace
}  // namespace nyla::game
