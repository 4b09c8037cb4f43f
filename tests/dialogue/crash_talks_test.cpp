// The Crash family's talks after the crash site: the haze road's and the four outside the
// home, pressed through from their first lines as their starters open them, with the poses
// they ask, the cat's requests and the story values they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/cat.hpp"
#include "game/core/room_controller.hpp"
#include "tests/dialogue/talk_fixture.hpp"
#include "tests/game/cat_fixture.hpp"

namespace nyla::game::test {
namespace {

// Lines stand 64 left of their speaker, so hers are expected at 336, and those of a cat at 300 at
// 236.
constexpr double kGirlX = 400;

// The cat beside the girl; the cat controller follows her from its tenth frame.
struct CrashTalk : TalkRoom {
  explicit CrashTalk(double cat_x = 300) {
    g.kisulin = 1;
    h.spawn("obj_midnight", cat_x, 330);
    // Twelve steps pass the tenth frame; the girl's coordinates are written after them, so each
    // talk is opened with her at 400.
    h.step(12);
    write<player_parent>(&player_parent::xx, kGirlX);
    write<player_parent>(&player_parent::xv, kGirlX);
  }
  void open(TalkLine first) {
    in_frame([&] { start_talk(crash(), first, 0, 0); });
  }
  // Gives 0 when that side shows no line, which the tests use to see that one is gone.
  int at(Side s) {
    talk_line* l = line(crash(), s);
    return l ? l->line() : 0;
  }
  // Waits for the marker, presses anywhere and lets the latch go again.
  bool press() {
    const bool ready = h.until(
        [] {
          const talk_marker* m = the<talk_marker>();
          return m && m->click == 1;
        },
        300);
    if (!ready) return false;
    // The click includes the release, so a test that needs the frame between must call h.press and
    // h.release itself.
    h.click(600, 300);
    return true;
  }
  // Waits until the choices can be picked, then picks one.
  bool pick(const char* choice) {
    const bool offered = h.until(
        [&] {
          // A choice counts as ready once buttonpressed is 0 and the question's messagetime is 0;
          // one more step passes before the click.
          talk_line* l = line(crash(), Side::Other);
          return g.buttonpressed == 0 && l && l->messagetime == 0;
        },
        300);
    if (!offered) return false;
    h.step();
    return h.click_object(choice);
  }
};

struct Shown {
  Side side;
  int line;
  const char* pose;  // asked with it ("" none)
};

// Presses through lines, checking each one shown and the pose asked with it.
void press_through(CrashTalk& t, const std::vector<Shown>& lines) {
  // The talk must already be open: the line up at the start is not in the list, as each row is
  // what the next press brings.
  for (const Shown& s : lines) {
    // Cleared before each press, so only poses asked for since then are compared; the comparison
    // is exact, so a pose asked twice fails too.
    t.spy().poses.clear();
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(t.press()) << "to line " << s.line;
    ASSERT_EQ(t.at(s.side), s.line);
    t.h.step();
    const std::vector<std::string> want =
        *s.pose ? std::vector<std::string>{s.pose} : std::vector<std::string>{};
    EXPECT_EQ(t.spy().poses, want) << "line " << s.line;
  }
}

TEST(CrashTalks, TheHazeRoadTalkEndsAtRemFiveThirtyOne) {
  CrashTalk t;
  t.open(game::girl(9));
  EXPECT_EQ(t.line(crash(), Side::Girl)->x, kGirlX - 64);
  EXPECT_EQ(t.line(crash(), Side::Girl)->y, 60);
  press_through(t, {{Side::Other, 5, ""}});
  EXPECT_EQ(t.line(crash(), Side::Other)->x, 300 - 64);
  EXPECT_EQ(t.line(crash(), Side::Other)->y, 120);
  EXPECT_EQ(cat_object(), "obj_midnight_meow");
  EXPECT_EQ(g.dialog, 2) << "kept down";
  // Set by hand so that UP after the last press shows that the talk's end changed it.
  ctl().state = "STATIST";
  ASSERT_TRUE(t.press());
  EXPECT_EQ(g.rem_5, 31);
  EXPECT_EQ(ctl().state, "UP");
  EXPECT_EQ(the<room_controller>()->alarm_at(11), 1) << "armed 2 frames ahead, one gone";
}

TEST(CrashTalks, TheHomeArrivalTalkFreesTheRoomAFrameLaterOrSendsTheCatToTheRack) {
  // With venty 0 the cat is left where she is; 31 sends her to (545, 295) and keeps her a STATIST.
  for (const double venty : {0.0, 31.0}) {
    CrashTalk t;
    g.venty = venty;
    t.open(game::girl(10));
    press_through(t, {{Side::Girl, 11, "smile"}});
    ASSERT_TRUE(t.h.until([] { return the<talk_marker>() && the<talk_marker>()->click == 1; }, 300));
    // Pressed without t.press(), because hideall is still 1 in this frame and 0 after the release.
    t.h.press(600, 300);
    EXPECT_EQ(g.rem_5, 32) << venty;
    EXPECT_EQ(g.hideall, 1) << venty;
    if (venty == 31) {
      const Instance* point = the<obj_catpoint>();
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->x, 545);
      EXPECT_EQ(point->y, 295);
    }
    EXPECT_EQ(ctl().state, venty == 31 ? "STATIST" : "UP");
    t.h.release(600, 300);
    EXPECT_EQ(g.hideall, 0) << "a frame after the press, " << venty;
    EXPECT_EQ(g.catstoppedmoving, venty == 31 ? -1 : 1) << "sent to the rack, or left be";
  }
}

TEST(CrashTalks, AtTheDoorTheCatTurnsToTheGirl) {
  struct Case {
    double cat_x, facing;
  };
  // The girl is at 400: a cat at 300 faces 0, one at 500 faces 180, and one at the same x is
  // treated like one on the left.
  for (const Case c : {Case{300, 0}, Case{kGirlX, 0}, Case{500, 180}}) {
    CrashTalk t(c.cat_x);
    t.open(game::girl(12));
    ASSERT_TRUE(t.press());
    EXPECT_EQ(t.at(Side::Other), 6);
    EXPECT_EQ(ctl().direction, c.facing) << c.cat_x;
    EXPECT_EQ(cat_object(), "obj_midnight_meow") << c.cat_x;
  }
  CrashTalk t;
  t.open(game::girl(12));
  press_through(
      t, {{Side::Other, 6, ""}, {Side::Girl, 13, "wonder"}, {Side::Girl, 14, "smile"}, {Side::Other, 7, ""}});
  ASSERT_TRUE(t.press());
  EXPECT_EQ(g.rem_5, 33);
  EXPECT_EQ(ctl().state, "UP");
}

TEST(CrashTalks, TheFirstRackTalkAsksAndBothAnswersLeadToTheSameEnd) {
  struct Case {
    const char* choice;
    int answer, reply;
    const char* answer_pose;
    const char* reply_pose;
  };
  const Case cases[] = {{"obj_crashA", 17, 10, "gugga", "unsure"},
                        {"obj_crashB", 18, 11, "unsure", "wonder"}};
  for (const Case& c : cases) {
    CrashTalk t;
    t.open(game::girl(15));
    press_through(t, {{Side::Other, 8, ""}});
    EXPECT_EQ(g.dialog, 2) << "the hint keeps the window down";
    press_through(t, {{Side::Girl, 16, "wonder"}, {Side::Other, 9, ""}});
    EXPECT_FALSE(exists_named("obj_crashclose")) << "the question has no marker";
    ASSERT_TRUE(t.h.until([] { return g.dialog == 3 || g.dialog == 1; }, 100));
    // Clears what was asked before the pick, so the list holds the answer's pose alone.
    t.spy().poses.clear();
    ASSERT_TRUE(t.pick(c.choice)) << c.choice;
    t.h.step();
    EXPECT_EQ(t.at(Side::Girl), c.answer);
    EXPECT_EQ(t.spy().poses, std::vector<std::string>{c.answer_pose});
    EXPECT_EQ(t.line(crash(), Side::Girl)->x, kGirlX - 64);
    EXPECT_FALSE(exists_named("obj_crashclose")) << "the answer moves on by itself";
    ASSERT_TRUE(t.h.until([&] { return t.at(Side::Other) == c.reply; }, 100));
    EXPECT_EQ(t.at(Side::Girl), c.answer) << "the answer stays beside the reply";
    t.h.step();
    EXPECT_EQ(cat_object(), "obj_midnight_meow");
    press_through(t, {{Side::Girl, 19, c.reply_pose}});
    EXPECT_EQ(t.at(Side::Other), 0) << "the press cleared the reply too";
    press_through(t, {{Side::Other, 12, ""}, {Side::Girl, 20, "wonder"}, {Side::Other, 13, ""}});
    ASSERT_TRUE(t.press());
    EXPECT_EQ(g.venty, 30) << c.choice;
    EXPECT_EQ(ctl().state, "UP");
  }
}

TEST(CrashTalks, TheSecondRackTalkEndsInTheClimbWithTheInterfaceStillHidden) {
  CrashTalk t;
  t.open(game::girl(21));
  press_through(t, {{Side::Girl, 22, "wonder"},
                    {Side::Other, 14, ""},
                    {Side::Girl, 23, "wonder"},
                    {Side::Girl, 24, "wonder"},
                    {Side::Other, 15, ""},
                    {Side::Girl, 25, "wonder"}});
  ASSERT_TRUE(t.press());
  // Five frames are more than the one after which the home arrival talk gives hideall back, so 1
  // here shows that this end left it alone.
  t.h.step(5);
  EXPECT_EQ(g.hideall, 1) << "the climb gives control back, not the talk";
  EXPECT_EQ(t.at(Side::Girl), 0);
  EXPECT_EQ(the<room_controller>()->alarm_at(11), 0);
}

}  // namespace
}  // namespace nyla::game::test
