// The press on the cat, the girl walking up, the start of the talk or the refusal, and the
// walk target of the scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/motion/grid.hpp"
#include "game/characters/cat_rooms.hpp"
#include "game/characters/cat_talk.hpp"
#include "game/characters/room_grid.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/text4.hpp"
#include "tests/game/cat_fixture.hpp"

namespace nyla::game {
namespace {

using test::cat;
using test::cat_object;
using test::ctl;
using test::enter_with_cat;
using test::hold_cat;
using test::press_cat;
using test::put_girl;
using test::tracker;

// The girl stands well away to the cat's left; the cat stands idle.
void far_apart(Harness& h, Rm room = Rm::portroom) {
  enter_with_cat(h, room);
  put_girl(h, 250, 350);
  ASSERT_EQ(cat_object(), "obj_midnight");
}

// The box is read again after the press, so the release lands on the middle of the cat even if the
// press has changed her.
void press_and_let_go(Harness& h) {
  press_cat(h);
  const Box b = cat()->bbox();
  h.release((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

TEST(CatPress, ThePressWalksTheGirlUpAndTheTalkBegins) {
  Harness h;
  far_apart(h);
  // Part 1 with midtalky -1 is a story that has a first line, number 10 in the table further down.
  // Without a fitting line the press would lapse and hideall would not become 1.
  g.midPart = 1;
  g.midtalky = -1;
  press_cat(h);
  EXPECT_EQ(g.clicked, kCatCode);
  const Box b = cat()->bbox();
  h.release((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  EXPECT_EQ(g.clicked, kCatCode) << "kept through the girl's own press";
  EXPECT_TRUE(exists<obj_eye>()) << "the marker above the cat";
  ASSERT_TRUE(h.until([] { return g.hideall == 1; }, 120));
  EXPECT_EQ(ctl().state, "STATIST");
  EXPECT_EQ(g.clicked, 0);
  EXPECT_TRUE(exists<obj_nyla_blink>()) << "she stopped where she was";
  EXPECT_EQ(tracker().direction, 0) << "the girl, left of the cat, faces right";
  // Direction 180 is left, towards the girl. It becomes visible as a positive image_xscale after
  // the few steps below, because the pictures are drawn facing left.
  EXPECT_EQ(ctl().direction, 180);
  h.step(3);
  EXPECT_EQ(cat_object(), "obj_midnightsit_sitdown");
  EXPECT_GT(cat()->image_xscale, 0) << "the cat faces her";
}

TEST(CatPress, APressOnTheWalkingCatStopsHerAndSheSitsDown) {
  Harness h;
  far_apart(h);
  put_girl(h, 120, 350);
  hold_cat();
  // UP replaces the STATIST that hold_cat() has just set, so what remains of that call is the
  // stopped idle alarm: no draw can interfere with the walk.
  ctl().state = "UP";
  g.catstoppedmoving = 1;
  ctl().activity = "WALK";
  ctl().alarm(kCatPerformAlarm);
  // Waiting for some progress along the path makes sure she is really under way, so the unchanged
  // place checked below means that she stopped and not that she had yet to start.
  ASSERT_TRUE(h.until([] { return g.catstoppedmoving == 0 && cat()->path_position > 0.05; }, 30));
  press_cat(h);
  EXPECT_EQ(g.catstoppedmoving, 1);
  const double x = cat()->x, y = cat()->y;
  h.step();
  EXPECT_EQ(cat_object(), "obj_midnightsit_sitdown");
  EXPECT_EQ(cat()->x, x);
  EXPECT_EQ(cat()->y, y);
}

TEST(CatPress, ALyingCatIsLeftAloneUntilTheGirlComesNearThenSitsUp) {
  Harness h;
  far_apart(h);
  put_girl(h, 120, 350);
  hold_cat();
  ctl().laydown = 1;
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnightdown_blink"; }, 60));
  // The laydown request does not set the posture, so DOWN is put in by hand. The idle alarm is
  // stopped because a draw for a lying cat may choose GETUP, which would raise her before the girl
  // arrives.
  ctl().state = "DOWN";
  ctl().alarm_at(kCatIdleAlarm) = 0;
  press_and_let_go(h);
  EXPECT_EQ(g.clicked, kCatCode);
  EXPECT_EQ(cat_object(), "obj_midnightdown_blink") << "still lying while the girl is on her way";
  // The girl's arrival shows as the controller's state turning to STATIST; the cat's own change to
  // sitting follows one step later.
  ASSERT_TRUE(h.until([] { return ctl().state == "STATIST"; }, 150));
  h.step();
  EXPECT_EQ(cat_object(), "obj_midnightsit_sitdown");
}

TEST(CatIdle, WhileTheGirlMayNotMoveTheStandingActivitiesFollowEachOtherUntilSheSits) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  g.hideinv = 0;  // the inventory is open
  h.step();
  ASSERT_EQ(g.movable, 0);
  ctl().state = "UP";
  ctl().activity = "LOOKUP";
  // Running the alarm directly performs LOOKUP at once, without a step, so the idle alarm can be
  // seen at 1 before it fires. The next step then makes the draw and sets the perform alarm in
  // turn.
  ctl().alarm(kCatPerformAlarm);
  EXPECT_EQ(cat_object(), "obj_midnight_lookup") << "performed all the same";
  EXPECT_EQ(ctl().alarm_at(kCatIdleAlarm), 1) << "and the next draw comes the next frame";
  h.step();
  EXPECT_NE(ctl().activity, "NOTHING");
  EXPECT_EQ(ctl().alarm_at(kCatPerformAlarm), 1);
  ASSERT_TRUE(h.until([] { return ctl().state == "SIT"; }, 400));
  EXPECT_EQ(cat_object(), "obj_midnightsit_sitdown");
}

TEST(CatPress, AGuardedPressLeavesTheCatAlone) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas capture nothing and change global
    // state.
    void (*set)();
  };
  const Case cases[] = {
      {"inventory open", [] { g.hideinv = 0; }},   {"interface hidden", [] { g.hideall = 1; }},
      {"close-up open", [] { g.focus = 1; }},      {"insane", [] { g.insanemode = 1; }},
      {"parked", [] { g.catstoppedmoving = -2; }},
  };
  for (const Case& c : cases) {
    Harness h;
    far_apart(h);
    // Applied after far_apart(), so the cat is standing idle in a normal room and the one changed
    // value is what stops the press.
    c.set();
    press_cat(h);
    EXPECT_NE(g.clicked, kCatCode) << c.what;
    EXPECT_NE(ctl().activity, "SITDOWN") << c.what;
  }
}

TEST(CatPress, WithAnItemInHandSheSaysItDoesNotWork) {
  Harness h;
  far_apart(h);
  press_and_let_go(h);
  // The item comes into hand after the press, while the girl is still walking, so the refusal has
  // to be decided on her arrival. nowork is compared with its value from before that, not with a
  // fixed number.
  g.use4 = 1;
  const double nowork = g.nowork;
  ASSERT_TRUE(h.until([] { return g.clicked == 0; }, 120));
  EXPECT_EQ(g.nowork, nowork + 1);
  EXPECT_EQ(the<obj_text4>()->textdraw, 1);
  EXPECT_EQ(g.stringpos, 0);
  EXPECT_EQ(g.hideall, 0) << "no talk";
  EXPECT_NE(ctl().state, "STATIST");
  h.step();
  EXPECT_TRUE(exists<obj_nyla_stand>());
}

// The story as the first line of a talk reads it.
struct Story {
  // The defaults are themselves a story with a first line, so a row names just what differs.
  // Designated initializers must follow the order of declaration, so moving a field here can break
  // the rows below.
  double part = 1, midtalky = -1, secondplay = 0, larm = 0, hasdonut = 0, fberry = 0, pc = 0, head = 0,
         pillskap2 = 0, rem_5 = 0;
  Rm room = Rm::portroom;
  // Every field is written, defaults included, so nothing of the previous row's story is left
  // behind. The room goes into g.lastroom, which is how first_cat_line() can tell rooms apart
  // without one being entered.
  void set() const {
    g.midPart = part, g.midtalky = midtalky, g.secondplay = secondplay, g.larm = larm, g.hasdonut = hasdonut;
    g.fberry = fberry, g.pc = pc, g.head = head, g.pillskap2 = pillskap2, g.rem_5 = rem_5;
    g.lastroom = code(room);
  }
};

TEST(CatPress, WhereNoFirstLineFitsThePressLapsesAndNothingIsHidden) {
  const Story cases[] = {
      {.midtalky = 4, .secondplay = 14},  // stage 4 past the runaway pill
      {.midtalky = 5,
       .secondplay = 13,
       .larm = 21,
       .hasdonut = 20,
       .room = Rm::mooseroom},  // the bucket full, no berry
      {.midtalky = 5, .secondplay = 13, .larm = 21, .hasdonut = 25, .fberry = 1, .room = Rm::mooseroom},
      // the homecoming talk outside its rooms (the port clearing would ask for part 1)
      {.part = 3, .rem_5 = 31, .room = Rm::mooseroom},
  };
  for (const Story& c : cases) {
    Harness h;
    far_apart(h, c.room);
    c.set();
    // Asking the lookup itself first ties the lapse below to the absence of a line, not to a girl
    // who failed to arrive.
    EXPECT_EQ(first_cat_line(), nullptr);
    press_and_let_go(h);
    ASSERT_TRUE(h.until([] { return g.clicked == 0; }, 120)) << c.part << " " << c.midtalky;
    h.step();
    EXPECT_EQ(g.hideall, 0);
    EXPECT_NE(ctl().state, "STATIST");
  }
}

TEST(CatTalkStart, TheFirstLineFollowsThePartAndTheStory) {
  struct Case {
    Story story;
    std::vector<int> lines;
    bool at_cat = false;
  };
  const Case cases[] = {
      {.story = {}, .lines = {10}},
      {.story = {.midtalky = 4, .secondplay = 12}, .lines = {13}},
      {.story = {.midtalky = 4, .secondplay = 13}, .lines = {19}},
      {.story = {.midtalky = 5, .secondplay = 13, .room = Rm::outsideship}, .lines = {15}},
      {.story = {.midtalky = 5, .secondplay = 13, .larm = 21, .hasdonut = 19, .room = Rm::mooseroom},
       .lines = {18, 21}},
      {.story =
           {.midtalky = 5, .secondplay = 13, .larm = 21, .hasdonut = 20, .fberry = 1, .room = Rm::traproom},
       .lines = {20}},
      {.story = {.midtalky = 5, .secondplay = 12, .larm = 20, .room = Rm::mooseroom}, .lines = {13}},
      {.story = {.midtalky = 5, .secondplay = 14, .larm = 20, .room = Rm::mooseroom}, .lines = {19}},
      {.story = {.part = 2, .pc = 25, .room = Rm::cockpitroom}, .lines = {2}, .at_cat = true},
      {.story = {.part = 2, .pc = 24, .room = Rm::cockpitroom}, .lines = {1}, .at_cat = true},
      {.story = {.part = 2, .pc = 24, .head = 20, .pillskap2 = 19, .room = Rm::enginerum},
       .lines = {3},
       .at_cat = true},
      {.story = {.part = 2, .pc = 24, .head = 20, .pillskap2 = 20, .room = Rm::enginerum},
       .lines = {4, 5},
       .at_cat = true},
      {.story = {.part = 3, .rem_5 = 33}, .lines = {5}, .at_cat = true},
      {.story = {.part = 3, .rem_5 = 32, .room = Rm::crashsite}, .lines = {1}},
      {.story = {.part = 3, .rem_5 = 32, .room = Rm::hazerum}, .lines = {1}},
      {.story = {.part = 3, .rem_5 = 32, .room = Rm::nylahomeout}, .lines = {3}},
  };
  for (const Case& c : cases) {
    c.story.set();
    const std::string what = std::to_string(c.story.part) + " in " + std::string(room_name(c.story.room));
    const CatTalkStart* r = first_cat_line();
    ASSERT_NE(r, nullptr) << what;
    std::vector<int> lines = {r->lines[0]};
    // A zero in the second place means that there is one line; otherwise both are compared in
    // their order, so 18, 21 does not match 21, 18.
    if (r->lines[1]) lines.push_back(r->lines[1]);
    EXPECT_EQ(lines, c.lines) << what;
    EXPECT_EQ(r->at_cat, c.at_cat) << what;
  }
  // The stories were written straight into the globals with no Harness in this test, so they are
  // reset by hand to keep the last row out of later tests.
  g = Globals{};
}

// Every point a scene sends the cat to and every place she enters a room by lies on the
// floor, can be walked to, and is where her walk stops.
TEST(CatPoint, EverySentPointAndEntryPlaceIsReachedExactly) {
  struct Point {
    Rm room;
    int x, y;
  };
  std::vector<Point> points = {{Rm::traproom, 402, 296},
                               {Rm::outsideship, 350, 375},
                               {Rm::crashsite, 330, 288},
                               {Rm::nylahomeout, 545, 295}};
  // The entry places are taken from the table itself, so a row added there is walked to here
  // without a change to this test.
  for (const CatEntryRow& r : cat_entry_rows()) points.push_back({r.room, r.x, r.y});
  for (const Point& p : points) {
    const std::string what =
        std::string(room_name(p.room)) + ": " + std::to_string(p.x) + ", " + std::to_string(p.y);
    Harness h;
    if (p.room == Rm::crashsite) h.write_ini("save", "emc5", "30");  // awake: her intro is over
    enter_with_cat(h, p.room);
    ASSERT_TRUE(grid()) << what;
    EXPECT_FALSE(grid()->blocked_at(p.x, p.y)) << what;
    test::send_cat(p.x, p.y);
    EXPECT_EQ(the<obj_catpoint>()->x, p.x) << what << ": a sent target stays where it was made";
    // A sent walk ends in -2, parked, and not in the 1 of an idle walk. The places are then
    // compared exactly, so stopping even a fraction short of the target fails.
    ASSERT_TRUE(h.until([] { return g.catstoppedmoving == -2; }, 400)) << what;
    EXPECT_EQ(cat()->x, p.x) << what;
    EXPECT_EQ(cat()->y, p.y) << what;
    h.step(30);
    EXPECT_EQ(cat()->x, p.x) << what << ": parked";
    EXPECT_EQ(g.catstoppedmoving, -2);
  }
}

TEST(CatPoint, AnIdleTargetWandersAndIsPushedOutOfTheBlockersOnlyToTheEdge) {
  Harness h;
  enter_with_cat(h, Rm::outsideship);  // the floor begins at y 336
  // With 1 a new target is an idle one and picks its own place; the 0, 0 passed below is not kept,
  // as the lower limit of 100 on x shows.
  g.catstoppedmoving = 1;
  for (int i = 0; i < 40; ++i) {
    auto& t = create<obj_catpoint>(0, 0);
    EXPECT_FALSE(grid()->blocked_at(t.x, t.y)) << t.x << ", " << t.y;
    EXPECT_GE(t.x, 100);
    EXPECT_LE(t.x, 750);
    // Removed before the next is made, so that targets do not pile up and the sent one below
    // stands alone.
    t.instance_destroy();
  }
  // A sent target buried in a blocker that reaches the room's edge stays in the room.
  g.catstoppedmoving = -1;
  auto& t = create<obj_catpoint>(20, 470);
  EXPECT_GE(t.y, 0);
  EXPECT_LT(t.y, 480);
  EXPECT_GE(t.x, 0);
  // No path to it: the sent cat is parked where she stands once it is gone.
  const double x = cat()->x;
  ASSERT_TRUE(h.until([] { return g.catstoppedmoving == -2; }, 10));
  EXPECT_EQ(cat()->x, x);
}

}  // namespace
}  // namespace nyla::game
