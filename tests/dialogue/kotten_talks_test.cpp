// The Kotten family's talks in the tool room, pressed through from their starters: the first
// meeting after the crowbar, the repeat meeting and the reminder from the creature's spot,
// with the answer window's ups and downs, the creature's looks, the ends and what they write.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scenes/toolrummet_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// A first meeting (the door forced) or a repeat one (the creature pressed at plank 30), up
// to the creature's first question.
struct Meeting {
  const char* name;
  // The story value the room is entered with. meet() branches on 30 to choose the press on the
  // creature, and any other value forces the door.
  double plank;
};
// The order matters: AfterTheFirstRefusal takes index 0 as the first meeting.
constexpr Meeting kMeetings[] = {{"first meeting", 0}, {"repeat meeting", 30}};

// A failed ASSERT leaves only this helper, not the test that called it, so the test then runs on
// into its own checks.
void meet(ToolRoom& s, const Meeting& m) {
  s.visit(m.plank);
  if (m.plank == 30) {
    ASSERT_TRUE(s.talk_to_creature(1)) << m.name;
  } else {
    ASSERT_TRUE(s.force_door()) << m.name;
  }
  ASSERT_TRUE(s.to_first_question()) << m.name;
}

// The press on the line that ends a talk: the interface comes back two frames later.
void press_to_end(ToolRoom& s) {
  // The press has to wait for a marker whose click is 1. The marker may not exist yet, hence the
  // null check before reading it.
  ASSERT_TRUE(s.until(
      [] {
        const talk_marker* m = the<talk_marker>();
        return m && m->click == 1;
      },
      300));
  s.h.press(600, 300);
  EXPECT_EQ(g.hideall, 1);
  s.h.release(600, 300);
  EXPECT_EQ(g.hideall, 1);
  // The press and the release must both leave hideall at 1. Only this further wait brings it to 0,
  // which pins the delay from both sides.
  s.wait(1);
  EXPECT_EQ(g.hideall, 0) << "two frames after the last press";
  EXPECT_EQ(g.movable, 1);
}

TEST(KottenTalks, TheFirstMeetingNoticesTheGirlAndStandsUpBeforeItsFirstQuestion) {
  ToolRoom s;
  s.visit(0);
  ASSERT_TRUE(s.force_door());
  EXPECT_TRUE(s.shows("obj_lou_talkfriend"));
  s.wait(120);
  EXPECT_TRUE(s.shows("obj_lou_talkfriend")) << "it holds while its line shows";
  EXPECT_EQ(s.creature(), 1);
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.girl(), 1);
  EXPECT_EQ(s.creature(), 0);
  EXPECT_TRUE(s.shows("obj_lou_seenyla"));
  EXPECT_FALSE(s.shows("obj_lou_talkfriend"));
  EXPECT_TRUE(s.shows("obj_nyla_gugga"));
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.shows("obj_lou_standup"));
  EXPECT_EQ(s.girl(), 0);
  EXPECT_EQ(s.creature(), 0) << "nothing until the creature has stood up";
  s.h.click(600, 300);
  ASSERT_TRUE(s.until([&] { return s.creature() == 2; }, 200));
  EXPECT_TRUE(s.shows("obj_lou_standblink"));
  EXPECT_FALSE(s.shows("obj_lou_standup"));
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(s.until([] { return g.dialog == 3; }, 100)) << "creature line 2 opens the window";
}

// Whether the noticing still plays or has reached its blink, her line's press stands it up.
TEST(KottenTalks, TheGirlsFirstLineStandsTheCreatureUpWhereverItsNoticingHasGot) {
  struct Case {
    const char* name;
    int wait;
    const char* look;
  };
  // The looks tie each wait to a stage of the noticing: after 0 frames it still plays, after 90 it
  // has reached its blink.
  for (const Case c :
       {Case{"pressed at once", 0, "obj_lou_seenyla"}, Case{"pressed late", 90, "obj_lou_seenylablink"}}) {
    ToolRoom s;
    s.visit(0);
    ASSERT_TRUE(s.force_door());
    ASSERT_TRUE(s.go_on());
    // The extra wait is counted from the moment the marker's click turns 1, so both cases measure
    // from the same point.
    ASSERT_TRUE(s.until([] {
      const talk_marker* m = the<talk_marker>();
      return m && m->click == 1;
    }));
    s.wait(c.wait);
    // Proves the case really is at its intended stage. Without it, a change in animation length
    // could let both cases test the same look.
    ASSERT_TRUE(s.shows(c.look)) << c.name;
    ASSERT_TRUE(s.go_on()) << c.name;
    EXPECT_TRUE(s.shows("obj_lou_standup")) << c.name;
    EXPECT_FALSE(s.shows("obj_lou_seenyla") || s.shows("obj_lou_seenylablink")) << c.name;
    EXPECT_TRUE(s.until([&] { return s.creature() == 2; }, 200)) << c.name;
  }
}

TEST(KottenTalks, AB_AnswerAtAnyQuestionEndsTheTalkAtPlankThirty) {
  struct Case {
    int set;
    int girl_line;
    const char* pose;
  };
  const Case cases[] = {{1, 3, "obj_nyla_shun"},
                        {2, 5, "obj_nyla_hello"},
                        {3, 7, "obj_nyla_talknormal"},
                        {4, 9, "obj_nyla_hello"}};
  for (const Meeting& m : kMeetings) {
    for (const Case& c : cases) {
      ToolRoom s;
      meet(s, m);
      for (int set = 1; set < c.set; ++set) {
        ASSERT_TRUE(s.answer(kA)) << m.name << " set " << set;
        if (set == 3) {
          ASSERT_TRUE(s.press_to(Side::Other, 6));
        }
      }
      ASSERT_TRUE(s.answer(kB)) << m.name << " set " << c.set;
      EXPECT_EQ(s.girl(), c.girl_line) << m.name << " set " << c.set;
      EXPECT_TRUE(s.shows(c.pose)) << m.name << " set " << c.set;
      s.wait(100);
      EXPECT_EQ(g.dialog, 2) << "her line keeps the window down";
      EXPECT_EQ(s.creature(), 0) << "no line after hers, " << m.name << " set " << c.set;
      press_to_end(s);
      EXPECT_EQ(g.plank, 30) << m.name << " set " << c.set;
      EXPECT_EQ(g.superbeat, 16) << m.name << " set " << c.set;
      EXPECT_EQ(s.girl(), 0);
      // The global plank is already 30 here, while the save file still holds the value the visit
      // began with, 0 or 30. Only leaving the room below brings the two together.
      EXPECT_EQ(ini_number(s.h, "save", "plank"), m.plank) << "the talk saves nothing";
      s.h.room("insidesem");
      EXPECT_EQ(ini_number(s.h, "save", "plank"), 30) << "the room saves it as it ends";
      EXPECT_EQ(ini_number(s.h, "save", "superbeat"), 16);
    }
  }
}

// After a B answer in a first meeting, the creature stands on every later visit.
TEST(KottenTalks, AfterTheFirstRefusalTheCreatureStandsThereOnTheNextEntry) {
  ToolRoom s;
  meet(s, kMeetings[0]);
  ASSERT_TRUE(s.answer(kB));
  press_to_end(s);
  s.h.room("insidesem");
  // The other room runs for a few frames before the return, so the creature found afterwards comes
  // from a new entry and not from the talk just ended.
  s.h.step(6);
  s.h.room("toolrummet");
  s.h.step(2);
  const Instance* standing = world().first(object_named("obj_lou_standblink"));
  ASSERT_NE(standing, nullptr);
  EXPECT_EQ(standing->x, kCreatureX);
  EXPECT_EQ(standing->y, kCreatureY);
}

// One move of the long exchange and what must hold after it. Pick answers A and waits for the
// creature's line to follow, while Press goes on from a line that has no question.
struct Step {
  enum Kind { Pick, Press } kind;
  Side side;
  int line;
  const char* look;  // the creature's look after it (as the controller follows it)
  double dialog;     // the window while the line shows: 3 up, 2 kept down, 0 down
};

TEST(KottenTalks, FourAAnswersLeadThroughTheLongExchangeToPlankThirtyOne) {
  for (const Meeting& m : kMeetings) {
    ToolRoom s;
    meet(s, m);
    // While it stands, each A answer draws a gesture; in a repeat meeting it already talks.
    const char* standing = m.plank == 30 ? "obj_lou_prat3" : "obj_lou_standblink";
    // Four picks and nine presses in their required order. The sides keep separate line numbers,
    // so the girl's 10 and 11 come before the creature's 9.
    const std::vector<Step> steps = {
        {Step::Pick, Side::Other, 3, standing, 3},
        {Step::Pick, Side::Other, 4, standing, 3},
        {Step::Pick, Side::Other, 5, standing, 2},
        {Step::Press, Side::Other, 6, "obj_lou_prat3", 3},
        {Step::Pick, Side::Other, 7, "obj_lou_prat3", 2},
        {Step::Press, Side::Other, 8, "obj_lou_prat2", 0},
        {Step::Press, Side::Girl, 10, "obj_lou_prat2", 0},
        {Step::Press, Side::Girl, 11, "obj_lou_prat2", 0},
        {Step::Press, Side::Other, 9, "obj_lou_prat2", 0},
        {Step::Press, Side::Girl, 12, "obj_lou_prat2", 0},
        {Step::Press, Side::Other, 10, "obj_lou_prat2", 0},
        {Step::Press, Side::Other, 11, "obj_lou_prat2", 0},
        {Step::Press, Side::Girl, 13, "obj_lou_prat2", 0},
    };
    int gestures = 0;
    InstanceId gesture = 0;
    for (const Step& st : steps) {
      if (st.kind == Step::Pick) {
        ASSERT_TRUE(s.answer(kA)) << m.name << " to " << st.line;
        ASSERT_TRUE(s.until([&] { return s.line(kKotten, st.side) == st.line; }, 200)) << m.name << st.line;
        // A gesture can still be there at the next pick, so a new one is recognised by its
        // instance id and the same one is not counted twice.
        if (const Instance* look = world().first(object_named("obj_lou_prat1"));
            look && look->id() != gesture) {
          ++gestures;
          gesture = look->id();
        }
      } else {
        ASSERT_TRUE(s.press_to(st.side, st.line)) << m.name << " to " << st.line;
      }
      // The gesture look is accepted too, since it may still be playing when the line appears.
      // Otherwise the creature has 40 frames to reach the look in the table.
      ASSERT_TRUE(s.until([&] { return s.lou() == st.look || s.lou() == "obj_lou_prat1"; }, 40))
          << m.name << " line " << st.line << ": " << s.lou();
      // At these two lines the girl's answer is still up beside the creature's: her 6 with its 5,
      // and her 8 with its 7.
      if (st.kind == Step::Pick && (st.line == 5 || st.line == 7)) {
        EXPECT_EQ(s.girl(), st.line == 5 ? 6 : 8) << "her answer stays while the creature's line shows";
      }
      ASSERT_TRUE(s.until([&] { return g.dialog == st.dialog; }, 120))
          << m.name << " line " << st.line << ": the window " << g.dialog;
    }
    // A first meeting gives 3 gestures for 4 picks, because by the last pick the creature already
    // has its talking look.
    EXPECT_EQ(gestures, m.plank == 30 ? 0 : 3) << m.name;
    // The plank must change on the closing press alone, so a talk broken off before that would
    // leave the story where it was.
    EXPECT_EQ(g.plank, m.plank) << "nothing written yet";
    press_to_end(s);
    EXPECT_EQ(g.plank, 31) << m.name;
    EXPECT_EQ(g.superbeat, 16) << m.name;
    EXPECT_EQ(s.girl(), 0);
    EXPECT_EQ(s.creature(), 0);
  }
}

TEST(KottenTalks, TheReminderSaysItsTwoLinesAndWritesNothing) {
  ToolRoom s;
  s.visit(31, {{"superbeat", 16}});
  ASSERT_TRUE(s.walk_to("obj_lou_standblink"));
  EXPECT_EQ(s.creature(), 12);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesRight);
  EXPECT_TRUE(s.shows("obj_lou_standblink"));
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_lou_prat3")) << "a frame later it turns to talk";
  EXPECT_FALSE(s.shows("obj_lou_standblink"));
  ASSERT_TRUE(s.press_to(Side::Other, 13));
  EXPECT_EQ(s.lou(), "obj_lou_prat2");
  press_to_end(s);
  EXPECT_EQ(g.plank, 31);
  EXPECT_EQ(g.superbeat, 16);
  EXPECT_EQ(g.lader, 2);
  // None of these four objects may appear, as the reminder must not set off any further scene.
  for (const char* none : {"obj_lou_goIn", "obj_toolrum_bigclose", "obj_varod_arrive", "obj_lou_run"})
    EXPECT_FALSE(s.shows(none)) << none;
}

// The look changes with the lines here: prat2 during the creature's first line and prat3 from its
// second, with no standing up in between to wait for.
TEST(KottenTalks, TheRepeatMeetingTurnsTheCreatureToTalkAndItsFirstLineLeadsOnAtOnce) {
  ToolRoom s;
  s.visit(30);
  ASSERT_TRUE(s.talk_to_creature(1));
  s.wait(1);
  EXPECT_EQ(s.lou(), "obj_lou_prat2");
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.girl(), 1);
  EXPECT_FALSE(s.shows("obj_lou_seenyla")) << "no noticing: it has seen her before";
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.creature(), 2) << "at once";
  EXPECT_EQ(s.lou(), "obj_lou_prat3");
}

// The leather talk after a repeat meeting's refusal runs as after the long exchange; its
// girl never says the line her bubble builder has room for.
TEST(KottenTalks, TheLeatherTalkRunsFromPlankThirtyAsFromThirtyOneAndEndsAtForty) {
  for (const double plank : {30.0, 31.0}) {
    ToolRoom s;
    s.visit(plank);
    s.hold(kLeather);
    ASSERT_TRUE(s.walk_to("obj_lou_standblink"));
    s.wait(61);
    s.h.click(600, 300);
    // The expected order across both sides. Numbers run per side, so 14, 15 and 16 occur once for
    // the creature and once for the girl.
    const std::vector<std::pair<Side, int>> lines = {{Side::Other, 14}, {Side::Other, 15}, {Side::Girl, 14},
                                                     {Side::Girl, 15},  {Side::Other, 16}, {Side::Girl, 16},
                                                     {Side::Other, 17}, {Side::Other, 18}, {Side::Other, 19}};
    int highest_girl = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Side side = lines[i].first;
      const int n = lines[i].second;
      ASSERT_TRUE(s.until([&] { return s.line(kKotten, side) == n; }, 600)) << plank << " line " << n;
      // Read on the creature's lines as well, so a higher girl line showing beside one of them
      // would also be caught.
      highest_girl = std::max(highest_girl, s.girl());
      EXPECT_EQ(g.hideall, 1) << plank << " line " << n;
      ASSERT_TRUE(s.go_on()) << plank << " line " << n;
    }
    EXPECT_EQ(g.plank, 40) << plank;
    EXPECT_LE(highest_girl, 16);
    ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 5));
  }
}

}  // namespace
}  // namespace nyla::game
