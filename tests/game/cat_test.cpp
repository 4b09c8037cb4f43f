// The cat controller: entry places, tracking and depth, the click latch and the release,
// insane mode, the idle cat over a long run, requests and the order of its alarms.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/motion/grid.hpp"
#include "game/characters/cat_rooms.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/room_content.hpp"
#include "tests/game/cat_fixture.hpp"

namespace nyla::game {

// Takes the click latch on a press, as a continue marker does, and notes what it found.
struct latch_probe : Instance {
  NYLA_OBJECT(latch_probe, Instance)
  std::vector<double> found;
  // The value is noted before the latch is touched, so found holds what each press met. A latch
  // that is not 0 is left as it is.
  void press(Button) override {
    found.push_back(cat_controller()->pop.v);
    if (cat_controller()->pop == 0) cat_controller()->pop = 1;
  }
};
NYLA_DEFINE(latch_probe, .sprite = "spr_gridblock")

namespace {

using test::cat;
using test::cat_object;
using test::ctl;
using test::enter_with_cat;
using test::hold_cat;
using test::press_cat;

TEST(CatEntry, EveryRowPutsTheStandingCatWhereItSaysAndTurnsHer) {
  for (const CatEntryRow& r : cat_entry_rows()) {
    const std::string what = std::string(room_name(r.from)) + " -> " + std::string(room_name(r.room));
    Harness h;
    h.write_ini("dat", "IBuffZ", "1");
    h.write_ini("save", "prevroom", std::to_string(code(r.from)));
    test::after_arrival(h, code(r.room));
    h.room(room_name(r.room));
    // The place is read after two steps and the controller's copy after a third, since xv and yv
    // are filled from the cat by the controller's step.
    h.step(2);
    ASSERT_EQ(cat_object(), "obj_midnight") << what;
    EXPECT_EQ(cat()->x, r.x) << what;
    EXPECT_EQ(cat()->y, r.y) << what;
    h.step();
    EXPECT_EQ(ctl().xv, r.x) << what;
    EXPECT_EQ(ctl().yv, r.y) << what;
    EXPECT_EQ(cat()->image_xscale > 0, r.facing == kFacesLeft) << what << ": the pictures face left";
  }
}

TEST(CatEntry, AnotherPairOrNoCatModeLeavesHerWhereTheRoomPutHer) {
  for (const auto& [from, room] : {std::pair{Rm::itlongroom, Rm::portroom},
                                   {Rm::mooseroom, Rm::portroom},
                                   {Rm::enginerum, Rm::cockpitroom}}) {
    Harness h;
    enter_with_cat(h, room, from);
    // With no entry row for the pair, the room's own starting place is what counts, so the
    // expected numbers come from cat_start() and not from the entry table.
    const auto start = cat_start(room);
    ASSERT_TRUE(start);
    EXPECT_EQ(ctl().xv, start->x) << room_name(from) << " -> " << room_name(room);
    EXPECT_EQ(ctl().yv, start->y);
  }
  // A new game has no cat: she stays away in the room she would enter by, though the
  // controller takes her along from its first step.
  Harness h;
  // No cat mode is saved here, unlike in enter_with_cat(). kisulin still becomes 1, so that value
  // alone does not mean that a cat exists, and xv stays 0 with nobody to track.
  h.write_ini("save", "prevroom", std::to_string(code(Rm::edgeroom)));
  h.room("portroom");
  h.step(3);
  EXPECT_EQ(cat(), nullptr);
  EXPECT_EQ(g.kisulin, 1);
  EXPECT_EQ(ctl().xv, 0);
}

TEST(CatController, TracksTheCatAndDrawsHerBehindOrInFrontOfTheGirl) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  h.step(5);
  test::put_girl(h, 300, 350);
  // The fractions show that the tracked place is in whole numbers: 600.7 becomes 600 and 340.2
  // becomes 340, while the cat's own place is not rounded here.
  cat()->x = 600.7;
  cat()->y = 340.2;
  h.step();
  EXPECT_EQ(ctl().xv, 600);
  EXPECT_EQ(ctl().yv, 340);
  EXPECT_EQ(cat()->depth, 1) << "further up the floor than the girl: behind her";
  // At y 372 she is below the girl's 350, so her depth goes from 1 to -3. A lower depth is drawn
  // in front, and the girl's must lie strictly between the two for either order to work.
  cat()->y = 372;
  h.step();
  EXPECT_EQ(cat()->depth, -3);
  EXPECT_GT(test::girl()->depth, -3);
  EXPECT_LT(test::girl()->depth, 1);
  EXPECT_EQ(ctl().x, 600) << "the controller stands where the cat stood last frame";
}

TEST(CatController, TheLatchOpensAgainBeforeTheNextFramesPresses) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  auto& probe = create<latch_probe>(60, 60);
  h.press(64, 64);
  EXPECT_EQ(ctl().pop, 2) << "taken in the press, turned to 2 by the step";
  h.release(64, 64);
  h.press(64, 64);
  // Both entries must be 0. Had the latch still been at the 2 seen after the first press, the
  // second entry would be 2 and the probe would not have taken it again.
  EXPECT_EQ(probe.found, (std::vector<double>{0, 0})) << "free again when the next frame's press came";
  h.step();
  EXPECT_EQ(ctl().pop, 0);
  // Taken outside a press: 2 at the next step, free the frame after.
  ctl().pop = 1;
  h.step();
  EXPECT_EQ(ctl().pop, 2);
  h.step();
  EXPECT_EQ(ctl().pop, 0);
}

TEST(CatController, AlarmElevenGivesControlBack) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  g.dialog = 3;
  g.movable = 0;
  g.hideall = 1;
  // An alarm set to 1 fires in the next step, so one step is enough to see all three values
  // restored.
  ctl().alarm_at(kCatReleaseAlarm) = 1;
  h.step();
  EXPECT_EQ(g.dialog, 0);
  EXPECT_EQ(g.movable, 1);
  EXPECT_EQ(g.hideall, 0);
}

TEST(CatController, InsaneModeHidesHerAndTakesNoPressUntilSaneAgain) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  const double x = cat()->x, y = cat()->y;
  // The value -1 is neither sane nor insane and must leave her visible; she is hidden at 1 and
  // shown again at 0. Hiding is done through image_alpha, so she still exists and keeps her place.
  g.insanemode = -1;
  h.step();
  EXPECT_EQ(cat()->image_alpha, 1) << "no change while the mode is changing";
  g.insanemode = 1;
  h.step();
  EXPECT_EQ(cat()->image_alpha, 0);
  press_cat(h);
  EXPECT_EQ(g.clicked, 0);
  h.move(x, y - 15);
  h.step();
  EXPECT_NE(g.item4, 21) << "no hover label";
  g.insanemode = 0;
  h.step();
  EXPECT_EQ(cat()->image_alpha, 1);
  EXPECT_EQ(cat()->x, x);
  EXPECT_EQ(cat()->y, y);
}

struct IdleRun {
  std::vector<std::string> trace;  // every change of object or walking state, with the place
  int walks = 0;
};

IdleRun idle_run(std::uint64_t seed, int frames) {
  Harness::Options o;
  o.seed = seed;
  Harness h(o);
  enter_with_cat(h, Rm::portroom);
  IdleRun run;
  std::string last;
  // The last target seen is remembered because it may be gone by the frame in which the end of the
  // walk is noticed. The -1 matches no place on the floor, so a walk without a target would fail.
  double tx = -1, ty = -1;
  double was = g.catstoppedmoving;
  for (int f = 0; f < frames; ++f) {
    h.step();
    const Instance* c = cat();
    if (!c) {
      // An ASSERT macro returns without a value and cannot be used in a function that returns one,
      // so the failure is added by hand and the loop left before the null cat is used.
      ADD_FAILURE() << "the cat went at frame " << f;
      break;
    }
    if (const obj_catpoint* t = the<obj_catpoint>()) tx = t->x, ty = t->y;
    if (grid() && grid()->blocked_at(c->x, c->y)) {
      ADD_FAILURE() << "off the floor at frame " << f << ": " << c->x << ", " << c->y;
      break;
    }
    // From 0, walking, to 1, free, is the end of an idle walk. This needs the value of the
    // previous frame, so was is updated after the check.
    if (was == 0 && g.catstoppedmoving == 1) {
      ++run.walks;
      EXPECT_EQ(c->x, tx) << "a walk ends on its target (frame " << f << ")";
      EXPECT_EQ(c->y, ty);
    }
    was = g.catstoppedmoving;
    const std::string now = std::string(c->object_name()) + " " + std::to_string(c->x.v) + " " +
                            std::to_string(c->y.v) + " " +
                            std::to_string(static_cast<int>(g.catstoppedmoving));
    // The frame number is added after the comparison; inside it, every frame would look like a
    // change. It still goes into the trace, so two runs must agree in timing as well as in what
    // happens.
    if (now != last) run.trace.push_back(std::to_string(f) + " " + now);
    last = now;
  }
  return run;
}

TEST(CatIdle, OneSeedGivesTheSameCatOnEveryRunAndSheKeepsToTheFloor) {
  const IdleRun a = idle_run(7, 3000), b = idle_run(7, 3000);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_GT(a.trace.size(), 20u) << "she does things";
  int walks = a.walks;
  // Walks are rare enough that one run may show too few, so five are added up: seed 7 and seeds 1
  // to 4, 15000 frames in all.
  for (std::uint64_t seed = 1; seed <= 4; ++seed) walks += idle_run(seed, 3000).walks;
  EXPECT_GT(walks, 2) << "and wanders now and then";
  // Another seed must give another trace; otherwise the equality above would also hold for a cat
  // that ignores the seed.
  EXPECT_NE(a.trace, idle_run(8, 3000).trace);
}

TEST(CatIdle, ChoicesFollowThePosture) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  struct Case {
    const char* state;
    double hideall;
    std::vector<std::string> allowed;
  };
  const Case cases[] = {
      {"UP", 0, {"EXAMINE", "DIG", "LOOKBACK", "MEOW", "LOOKUP", "WALK", "SITDOWN", "BEHINDLOOK", "JUMP"}},
      {"UP", 1, {"EXAMINE", "DIG", "LOOKBACK", "MEOW", "LOOKUP", "WALK", "SITDOWN", "BEHINDLOOK"}},
      {"SIT", 0, {"HI5", "LICKBALLS", "MEOW", "LICKCHEST", "LICKPAW", "GETUP", "LAYDOWN"}},
      {"DOWN", 0, {"SLEEP", "GETUP"}},
  };
  for (const Case& c : cases) {
    g.catstoppedmoving = 1;
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
      ctl().state = c.state;
      g.hideall = c.hideall;
      // The draw is run directly, with no step between rounds, so nothing chosen is performed and
      // the posture under test stays in force. The perform alarm is cleared so that none is left
      // pending.
      ctl().alarm(kCatIdleAlarm);
      seen.insert(ctl().activity);
      ctl().alarm_at(kCatPerformAlarm) = 0;
    }
    // Comparing whole sets fails both on a choice that does not belong to the posture and on one
    // that 300 draws did not bring. The two UP rows differ by JUMP, which is absent while the
    // interface is hidden.
    EXPECT_EQ(seen, std::set<std::string>(c.allowed.begin(), c.allowed.end())) << c.state << " " << c.hideall;
  }
  g.hideall = 0;
  // Not free: the draw waits, polling every frame.
  for (const auto& [state, stopped] :
       {std::pair{"WALKING", 1.0}, {"STATIST", 1.0}, {"UP", -1.0}, {"UP", -2.0}}) {
    ctl().state = state;
    ctl().activity = "NOTHING";
    g.catstoppedmoving = stopped;
    ctl().alarm(kCatIdleAlarm);
    EXPECT_EQ(ctl().activity, "NOTHING") << state << " " << stopped;
    EXPECT_EQ(ctl().alarm_at(kCatIdleAlarm), 1);
  }
}

TEST(CatController, TheFirstOfTwoRequestsWinsAndBothAreCleared) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  // The flag set first is the one that loses, so the winner follows from the controller's own
  // order and not from the order of assignment. Clearing both keeps the loser from playing later.
  ctl().sitmeow = 1;
  ctl().lookup = 1;
  h.step();
  EXPECT_EQ(cat_object(), "obj_midnight_lookup");
  EXPECT_EQ(ctl().sitmeow, 0);
  EXPECT_EQ(ctl().lookup, 0);
  EXPECT_EQ(ctl().state, "STATIST") << "a request leaves the posture alone";
}

TEST(CatController, AtTheEndOfATalkTheSittingCatDoesNotGetUpWhileTheInterfaceIsHidden) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  ctl().activity = "STATIST_SITDOWN";
  ctl().alarm_at(kCatPerformAlarm) = 1;
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnightsit_blink"; }, 60));
  g.hideall = 1;
  g.movable = 0;
  ctl().alarm_at(kCatIdleAlarm) = 0;
  // The seated end: both alarms in one frame, alarm 4 first.
  ctl().state = "SIT";
  ctl().activity = "GETUP";
  // Both alarms fire in the same step, and their order decides the outcome: GETUP is judged while
  // hideall is still 1 and refused, then the release sets it to 0. The other way round she would
  // be free to get up.
  ctl().alarm_at(kCatPerformAlarm) = 1;
  ctl().alarm_at(kCatReleaseAlarm) = 1;
  h.step();
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(cat_object(), "obj_midnightsit_blink") << "refused: the interface was still hidden";
  EXPECT_EQ(ctl().activity, "NOTHING");
  h.step();
  EXPECT_NE(ctl().activity, "NOTHING") << "a new sitting draw the next frame";
}

TEST(CatController, AScriptedActivityPlaysOnlyWhileASceneHoldsTheCat) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  ctl().activity = "STATIST_HI5";
  ctl().alarm_at(kCatPerformAlarm) = 1;
  h.step();
  EXPECT_EQ(cat_object(), "obj_midnightsit_hi5");
  EXPECT_EQ(ctl().activity, "NOTHING");
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnightsit_blink"; }, 200));
  // The same activity is asked for again with only the posture changed, so the refusal can come
  // from nothing but the missing STATIST.
  ctl().state = "UP";
  ctl().activity = "STATIST_HI5";
  ctl().alarm_at(kCatPerformAlarm) = 1;
  const std::string before = cat_object();
  h.step();
  EXPECT_EQ(cat_object(), before) << "not in another posture";
}

TEST(CatController, AJumpIsRefusedWhenABlockerLiesAhead) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  ctl().state = "UP";
  g.catstoppedmoving = -2;  // parked: no idle draw comes between
  // Facing left near the room's left wall (blocked below x 96).
  cat()->x = 140;
  ctl().direction = 180;
  ctl().choosedirr = 1;
  h.step();
  ASSERT_GT(cat()->image_xscale, 0);
  ctl().activity = "JUMP";
  ctl().alarm(kCatPerformAlarm);
  EXPECT_EQ(cat_object(), "obj_midnight");
  EXPECT_EQ(ctl().activity, "NOTHING");
  EXPECT_EQ(ctl().alarm_at(kCatIdleAlarm), 1);
  // Facing right the way is free: she jumps 55 times her size that way.
  ctl().direction = 0;
  ctl().choosedirr = 1;
  h.step();
  // Both are read before the jump because x changes during it. With a size of 0.8, for example,
  // she would land 44 further right; the small tolerance allows for rounding when fractional steps
  // are added up.
  const double size = cat()->size, from = cat()->x;
  ctl().activity = "JUMP";
  ctl().alarm(kCatPerformAlarm);
  ASSERT_EQ(cat_object(), "obj_midnight_jumps");
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnight"; }, 60));
  EXPECT_NEAR(cat()->x, from + 55 * size, 1e-9);
}

}  // namespace
}  // namespace nyla::game
