// The girl's talks with her cat: the press that opens one, each line graph press by press,
// where lines stand, what the cat and the girl are asked to do, and the ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/poses.hpp"
#include "game/dialogue/talk.hpp"
#include "tests/game/cat_fixture.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::cat;
using test::cat_object;
using test::ctl;
using test::enter_with_cat;
using test::press_cat;
using test::put_girl;
using test::tracker;

// The talk families are looked up by name, so part(3) is "cat part 3"; the result is dereferenced,
// so n must be a part that exists.
const TalkKit& part(int n) { return *talk_family("cat part " + std::to_string(n)); }

// The cat's lines are read through the same object and numbering as the girl's, so this and
// line_no serve for both speakers; who speaks shows in x. With no line up, line_no gives 0.
talk_line* line_of(int p) { return static_cast<talk_line*>(world().first(part(p).ids.line[1])); }
int line_no(int p) { return line_number(part(p), Side::Girl); }

// Waits for the part's marker to take presses, then presses anywhere (the button stays down
// for one frame: let_go lifts it).
bool press_marker(Harness& h, int p) {
  const ObjectId marker = part(p).ids.marker;
  // The marker is looked up anew on each poll, since it may not exist yet; if none takes a press
  // within the limit, no press is sent.
  if (!h.until(
          [&] {
            Instance* m = world().first(marker);
            return m && static_cast<talk_marker*>(m)->click == 1;
          },
          200))
    return false;
  h.press(427, 200);
  return true;
}
// Kept apart from press_marker so a test can look at the frame between press and release.
void let_go(Harness& h) { h.release(427, 200); }

// A talk opened as the cat's press opens it, with the two standing apart.
void open(Harness& h, int p, int first, Rm room = Rm::portroom) {
  // Sets by hand the state the first test reaches by a real press: STATIST, hideall 1 and a line
  // at the girl's x - 32, y 60. The girl is placed first because the line's x is read from
  // tracker().
  enter_with_cat(h, room);
  put_girl(h, 300, 350);
  ctl().state = "STATIST";
  g.hideall = 1;
  create_line(part(p), girl(first), tracker().xv - 32, 60);
}

TEST(CatTalk, APressOnTheCatOpensTheForestTalkAndThreePressesSeatHerAgain) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  put_girl(h, 250, 350);
  g.midPart = 1;
  g.midtalky = -1;
  press_cat(h);
  EXPECT_EQ(g.clicked, -618);
  h.release(cat()->x, cat()->y - 15);
  ASSERT_TRUE(h.until([] { return exists_named("obj_mid_nylaspeak_ch4"); }, 150));
  EXPECT_EQ(line_no(1), 10);
  EXPECT_EQ(line_of(1)->x, tracker().xv - 32) << "at the girl";
  EXPECT_EQ(line_of(1)->y, 60);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(ctl().state, "STATIST");
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(press_marker(h, 1)) << press;
    // The third press ends the talk and stays held, so the checks below see the frame before the
    // interface returns.
    if (press < 2) let_go(h);
  }
  EXPECT_EQ(ctl().state, "SIT");
  EXPECT_EQ(g.hideall, 1);
  let_go(h);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.movable, 1);
  EXPECT_FALSE(exists_named("obj_mid_nylaspeak_ch4"));
}

enum class At { Girl, Cat };

struct Graph {
  int part, first;
  std::vector<int> lines;  // the lines shown, press by press
  std::vector<At> at;      // where each stands: the girl's or the cat's x - 32
  const char* end_state;   // the cat's posture at the end
};

// Each row opens with its first line and the rest follow one a press; numbers can jump, as 19 goes
// to 22. at needs an entry for each line, since the test reads at[i + 1]; at[0] is not checked.
const Graph kGraphs[] = {
    {1, 10, {10, 11, 12}, {At::Girl, At::Cat, At::Girl}, "SIT"},
    {1, 13, {13, 14}, {At::Girl, At::Cat}, "SIT"},
    {1, 15, {15, 16, 17}, {At::Girl, At::Cat, At::Cat}, "SIT"},
    {1, 18, {18}, {At::Girl}, "SIT"},
    {1, 19, {19, 22, 23, 24}, {At::Girl, At::Cat, At::Cat, At::Girl}, "SIT"},
    {1, 20, {20}, {At::Girl}, "SIT"},
    {1, 21, {21}, {At::Girl}, "SIT"},
    {2, 1, {1}, {At::Girl}, "UP"},
    {2, 5, {5}, {At::Girl}, "UP"},
    {3, 1, {1, 2}, {At::Girl, At::Cat}, "UP"},
    {3, 3, {3, 4}, {At::Girl, At::Cat}, "UP"},
    {3, 5, {5}, {At::Girl}, "UP"},
};

TEST(CatTalk, EveryTalkRunsItsLinesPressByPressAndHandsTheCatBack) {
  for (const Graph& t : kGraphs) {
    const std::string what = "part " + std::to_string(t.part) + " from " + std::to_string(t.first);
    Harness h;
    open(h, t.part, t.first);
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
      ASSERT_EQ(line_no(t.part), t.lines[i]) << what;
      ASSERT_TRUE(press_marker(h, t.part)) << what;
      EXPECT_EQ(ctl().pop, 2) << "one press, one row";
      if (i + 1 < t.lines.size()) {
        // Made in this frame's press, before its bubble moves it away from the right edge.
        const double speaker = t.at[i + 1] == At::Cat ? ctl().xv : tracker().xv;
        EXPECT_EQ(line_of(t.part)->x, speaker - 32) << what << " line " << t.lines[i + 1];
        let_go(h);
      }
    }
    // Read before let_go: both alarms are still at 1, and afterwards the state is only known not
    // to be STATIST.
    EXPECT_EQ(ctl().state, t.end_state) << what;
    EXPECT_EQ(ctl().alarm_at(kCatPerformAlarm), 1) << what;
    EXPECT_EQ(ctl().alarm_at(kCatReleaseAlarm), 1) << what;
    let_go(h);
    EXPECT_EQ(g.hideall, 0) << what;
    EXPECT_EQ(line_no(t.part), 0) << what;
    EXPECT_NE(ctl().state, "STATIST") << what;
  }
}

TEST(CatTalk, TheCatsLinesAskHerToMeowAndTheGirlsAskHerPoses) {
  Harness h;
  open(h, 1, 10);
  ASSERT_TRUE(press_marker(h, 1));
  EXPECT_EQ(ctl().sitmeow, 0) << "carried out in the same frame's step";
  EXPECT_EQ(cat_object(), "obj_midnightsit_meow");
  let_go(h);
  ASSERT_TRUE(press_marker(h, 1));
  let_go(h);
  EXPECT_TRUE(exists<obj_nyla_gugga>());

  Harness home;
  home.write_ini("save", "emc5", "30");  // awake: the crash site's intro is over
  open(home, 3, 1, Rm::crashsite);
  EXPECT_TRUE(press_marker(home, 3));
  EXPECT_EQ(cat_object(), "obj_midnight_meow");
}

TEST(CatTalk, LineSeventeenStandsAtTheCatWithItsTailAtTheGirl) {
  Harness h;
  open(h, 1, 16);
  ASSERT_TRUE(press_marker(h, 1));
  ASSERT_EQ(line_no(1), 17);
  EXPECT_EQ(line_of(1)->x, ctl().xv - 32);
  let_go(h);
  h.step();
  const Instance* tail = world().first(object_named("obj_speak"));
  ASSERT_NE(tail, nullptr);
  // The tail is expected at the tracker's own x, without the 32 taken off for lines.
  EXPECT_EQ(tail->x, tracker().xv);
}

TEST(CatTalk, OutsideTheHomeAfterTheNoteTheCatWalksToTheDoorAsAStatist) {
  Harness h;
  open(h, 3, 5, Rm::nylahomeout);
  // The same line ends in UP in kGraphs; with venty at 31 in this room the cat walks instead.
  g.venty = 31;
  ASSERT_TRUE(press_marker(h, 3));
  EXPECT_EQ(g.catstoppedmoving, -1);
  ASSERT_TRUE(exists<obj_catpoint>());
  EXPECT_EQ(ctl().state, "STATIST");
  EXPECT_EQ(ctl().alarm_at(kCatPerformAlarm), 0) << "no activity asked";
  let_go(h);
  EXPECT_EQ(g.hideall, 0) << "the interface back one frame after the press";
  ASSERT_TRUE(h.until([] { return g.catstoppedmoving == -2; }, 300));
  EXPECT_EQ(cat()->x, 545);
  EXPECT_EQ(cat()->y, 295);
}

TEST(CatTalk, TheArrivalTalkEndsWithItsSongAndSavesTheForestsFirstStep) {
  Harness h;
  open(h, 1, 3);
  // Four presses lead from 3 to 7 and the fifth ends the talk.
  const std::vector<int> lines = {3, 4, 5, 6, 7};
  for (int n : lines) {
    ASSERT_EQ(line_no(1), n);
    ASSERT_TRUE(press_marker(h, 1)) << n;
    let_go(h);
  }
  EXPECT_EQ(g.secondplay, 10);
  EXPECT_EQ(g.superbeat, 11);
  EXPECT_EQ(ctl().state, "UP");
  EXPECT_EQ(test::ini_number(h, "save", "secondplay"), 10) << "saved at once";
  EXPECT_TRUE(h.audio().is_playing(world().sound("m_lost")));
}

TEST(CatTalk, TheTrappedGirlsLinesGiveTheInterfaceBackAlone) {
  for (int first : {8, 9}) {
    Harness h;
    // open() is not used: the cat is not made a STATIST, and the line gets a fixed x of 352
    // instead of one taken from the girl.
    enter_with_cat(h, Rm::traproom);
    g.hideall = 1;
    create_line(part(1), girl(first), 352, 60);
    ASSERT_TRUE(press_marker(h, 1));
    let_go(h);
    EXPECT_EQ(g.hideall, 0);
    EXPECT_EQ(line_no(1), 0);
  }
}

}  // namespace
}  // namespace nyla::game
