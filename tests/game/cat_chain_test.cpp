// The cat's activity objects: each plays its course and becomes the next one.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/cat_fixture.hpp"

namespace nyla::game {
namespace {

using test::cat;
using test::cat_object;
using test::ctl;
using test::enter_with_cat;
using test::hold_cat;

// The -1 in counted is resolved against image_number() once the object is there, so a row need not
// know how many pictures it has; the default -2 skips the arrival check.
struct Chain {
  const char* request;  // a request flag, or a scripted activity
  const char* object;   // what the cat becomes at once
  const char* then;     // what she becomes when it is over
  bool frees;           // a parked cat is freed when it begins
  int counted = -2;     // the frame whose arrivals are counted against `maxamount` (-1 the last); -2 none
  int through = 0;      // the last run passes that frame once more
};

const Chain kChains[] = {
    {"examine", "obj_midnight_examine", "obj_midnight", true, -1},
    {"dig", "obj_midnight_playdig", "obj_midnight", true},
    {"STATIST_DIG", "obj_midnight_dig", "obj_midnight", true, -1},
    {"lookback", "obj_midnight_lookback", "obj_midnight", true},
    {"behindlook", "obj_midnight_behindlook", "obj_midnight", true},
    {"lookup", "obj_midnight_lookup", "obj_midnight", true, -1},
    {"meow", "obj_midnight_meow", "obj_midnight", false},
    {"pickup", "obj_midnight_pickup", "obj_midnight", false},
    {"scared", "obj_midnight_scared", "obj_midnight", true},
    {"sitdown", "obj_midnightsit_sitdown", "obj_midnightsit_blink", false},
    {"hi5", "obj_midnightsit_hi5", "obj_midnightsit_blink", true},
    {"lickballs", "obj_midnightsit_lickballs", "obj_midnightsit_blink", true, -1},
    {"sitmeow", "obj_midnightsit_meow", "obj_midnightsit_blink", true},
    {"lickchest", "obj_midnightsit_lickchest", "obj_midnightsit_blink", true, 14, 1},
    {"lickpaw", "obj_midnightsit_lickpaw", "obj_midnightsit_blink", true, 19, 1},
    {"STATIST_GETUP", "obj_midnightsit_getup", "obj_midnight", false},
    {"laydown", "obj_midnightdown_laydown", "obj_midnightdown_blink", true},
    {"STATIST_DOWNUP", "obj_midnightdown_getup", "obj_midnightsit_blink", true},
};

// A scripted name needs the cat held in state STATIST, which hold_cat() sets, and goes through the
// perform alarm; other names are looked up as fields of the controller and set to 1. Either way
// the caller must step once before the cat changes.
void ask(const Chain& c) {
  const std::string r = c.request;
  if (r.starts_with("STATIST_")) {
    ctl().activity = r;
    ctl().alarm_at(kCatPerformAlarm) = 1;
  } else {
    World::field(ctl(), r).set_number(1);
  }
}

TEST(CatChain, EveryActivityPlaysItsCourseAndBecomesTheNextObject) {
  for (const Chain& c : kChains) {
    Harness h;
    enter_with_cat(h, Rm::portroom);
    hold_cat();
    // Parking her first makes both outcomes visible: an activity that frees her turns the -2 into
    // 1, one that does not leaves it as it is.
    g.catstoppedmoving = -2;
    ask(c);
    h.step();
    ASSERT_EQ(cat_object(), c.object) << c.request;
    EXPECT_EQ(g.catstoppedmoving, c.frees ? 1 : -2) << c.object;
    // The downcast by way of Instance is unchecked and rests on the object name asserted above.
    // maxamount is read now, before the course has run, as the number of passes to expect.
    const auto* a = static_cast<cat_activity*>(static_cast<Instance*>(cat()));
    const double passes = a->maxamount;
    const int counted = c.counted == -1 ? cat()->image_number() - 1 : c.counted;
    int arrivals = 0;
    double shown = cat()->image_index;
    bool done = false;
    for (int f = 0; f < 2000 && !done; ++f) {
      h.step();
      // Checked before the picture index, because after the change the index and image_number()
      // belong to the next object and would spoil the count.
      done = cat_object() != c.object;
      if (done) break;
      const double now = cat()->image_index;
      ASSERT_GE(now, 0) << c.object;
      ASSERT_LT(now, cat()->image_number()) << c.object;
      // A picture that stays up for several steps counts once, since an arrival is a change of
      // image_index. For lickchest, counted is 14 and through is 1, so a maxamount of 3 would call
      // for 4 arrivals.
      if (now != shown && now == counted) ++arrivals;
      shown = now;
    }
    ASSERT_TRUE(done) << c.object << " never ended";
    EXPECT_EQ(cat_object(), c.then) << c.object;
    if (c.counted != -2) {
      EXPECT_EQ(arrivals, passes + c.through) << c.object << ": passes to its turning frame";
    }
  }
}

TEST(CatChain, SleepHoldsThenWakesUpThroughTheController) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  ctl().sleeps = 1;
  h.step();
  ASSERT_EQ(cat_object(), "obj_midnightdown_sleep");
  ctl().state = "DOWN";
  ASSERT_TRUE(h.until([] { return cat()->image_index == cat()->image_number() - 1; }, 100));
  // The hold is measured from the first frame that shows the last picture, so the pictures before
  // it are left out; its length is checked as a range, not as one number.
  const int held_from = static_cast<int>(world().frame_count());
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnightdown_getup"; }, 300));
  const int held = static_cast<int>(world().frame_count()) - held_from;
  EXPECT_GE(held, 120);
  EXPECT_LE(held, 245);
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnightsit_blink"; }, 100));
  EXPECT_EQ(ctl().state, "SIT");
}

TEST(CatChain, GettingUpFromSittingWalksHerOffWhenTheGirlMayMove) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  ctl().activity = "STATIST_SITDOWN";
  ctl().alarm_at(kCatPerformAlarm) = 1;
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnightsit_blink"; }, 60));
  // A script seated her under STATIST, but GETUP is an ordinary activity, so the posture is set to
  // SIT by hand. The idle alarm is cleared so that no draw replaces GETUP before the perform alarm
  // fires.
  ctl().state = "SIT";
  ctl().activity = "GETUP";
  ctl().alarm_at(kCatIdleAlarm) = 0;
  ctl().alarm_at(kCatPerformAlarm) = 1;
  h.step();
  ASSERT_EQ(cat_object(), "obj_midnightsit_getup");
  EXPECT_EQ(cat()->image_index, cat()->image_number() - 1) << "played backward from the last frame";
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnight"; }, 60));
  EXPECT_EQ(ctl().state, "UP");
  EXPECT_EQ(ctl().activity, "WALK");
  ASSERT_TRUE(h.until([] { return ctl().state == "WALKING"; }, 5));
  EXPECT_EQ(g.catstoppedmoving, 0);
}

TEST(CatChain, DiggingTurnsHerLeftAndALickingCatLeavesAFacingRequestForTheNext) {
  Harness h;
  enter_with_cat(h, Rm::portroom);
  hold_cat();
  // Direction 0 is right and choosedirr asks for the turn; the pictures face left, so facing right
  // shows as a negative image_xscale.
  ctl().direction = 0;
  ctl().choosedirr = 1;
  h.step(2);
  ASSERT_LT(cat()->image_xscale, 0);
  ctl().activity = "STATIST_DIG";
  ctl().alarm_at(kCatPerformAlarm) = 1;
  h.step();
  EXPECT_GT(cat()->image_xscale, 0) << "digging faces left";

  ctl().lickpaw = 1;
  h.step();
  ASSERT_EQ(cat_object(), "obj_midnightsit_lickpaw");
  // Asked for after the licking has begun, so the request has to wait: choosedirr stays 1
  // meanwhile and drops to 0 one step after the next object appears.
  ctl().direction = 0;
  ctl().choosedirr = 1;
  h.step(3);
  EXPECT_GT(cat()->image_xscale, 0) << "no facing step while licking";
  EXPECT_EQ(ctl().choosedirr, 1);
  ASSERT_TRUE(h.until([] { return cat_object() == "obj_midnightsit_blink"; }, 2000));
  h.step();
  EXPECT_LT(cat()->image_xscale, 0) << "the next object turns her";
  EXPECT_EQ(ctl().choosedirr, 0);
}

TEST(CatChain, TheStandingCatGoesAtOnceWithoutACatMode) {
  struct Case {
    double kisulin, venty, chapter;  // out of chapter 4 the controller does not take her along again
  };
  for (const auto& [kisulin, venty, chapter] : {Case{-2, 0, 5}, Case{1, 32, 4}}) {
    Harness h;
    enter_with_cat(h, Rm::nylahomeout);
    hold_cat();
    g.venty = venty;
    ctl().meow = 1;
    h.step();
    ASSERT_EQ(cat_object(), "obj_midnight_meow");
    // Changed once the meow is running, so that the cat is known to have been there before the
    // wait for her to vanish.
    g.kisulin = kisulin;
    g.chapter = chapter;
    ASSERT_TRUE(h.until([] { return cat() == nullptr; }, 100)) << kisulin << " " << venty;
  }
}

int footsteps(Harness& h) { return h.plays("snd_midstep_normal"); }

TEST(CatWalk, HerStepsSoundOneAfterAnotherOnlyWhileSaneWithSoundOn) {
  for (const auto& [sound_on, insane, heard] :
       {std::tuple{1.0, 0.0, true}, {0.0, 0.0, false}, {1.0, 1.0, false}}) {
    Harness h;
    enter_with_cat(h, Rm::portroom);
    g.sound_on = sound_on;
    g.insanemode = insane;
    test::send_cat(150, 370);
    ASSERT_TRUE(h.until([] { return cat()->sprite_index == world().sprite("spr_midnight_walk"); }, 10));
    h.step(30);
    const int steps = footsteps(h);
    EXPECT_EQ(steps > 0, heard) << sound_on << " " << insane;
    if (heard) {
      // Integer division gives 3, so at most 4 plays are allowed; a sound started on every frame
      // would pass the check above but fail here.
      EXPECT_LE(steps, 30 / 9 + 1) << "a step starts only once the last has ended";
    }
  }
}

}  // namespace
}  // namespace nyla::game
