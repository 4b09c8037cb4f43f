// The upper deck: the entry that forces insane mode while the ghost parents live, their death,
// the sprinkler's valve, lever and jet, the guest driven off by three hits, the lift both ways
// and the hatch.
#include <gtest/gtest.h>

#include "game/characters/player_parent.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/ship_upper/upshiprum.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// The guest's story at its start on the deck: the party is over, the creature out of the
// engine, the parents dead, the boiler solved so the sprinkler has water.
const Story kGuestAtUpperRight{{"pc", 25},   {"hfisk", 21},     {"pigrun", 20},  {"paperpick", 20},
                               {"head", 20}, {"insanemode", 1}, {"halldraw", 20}};

obj_upshiproomsave& deck_controller() { return *deck(); }
int girl_line() { return line_no("It3", Side::Girl); }

// A press on a deck hot spot, then its answer and the pose it asks for, until she idles again.
bool use(Scene& s, const char* spot) {
  if (!s.walk_to(spot)) return false;
  s.wait(2);
  return s.until([] { return exists_named("obj_nyla_blink"); }, 200);
}
// The press was taken: the eye marks the spot.
bool takes_press(Scene& s, const char* spot, int id) {
  s.press(spot);
  const bool taken = g.clicked == id;
  s.wait(1);
  return taken;
}

TEST(UpperDeck, EntryForcesInsaneModeOnlyWhileTheParentsLive) {
  struct Case {
    const char* name;
    double pigrun, insanemode;
    bool forced;
  } const cases[] = {
      {"parents alive, sane: forced", 0, 0, true},
      {"parents alive, already insane: nothing to force", 10, 1, false},
      {"parents dead, sane: stays sane", 20, 0, false},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::upshiprum, {{"pigrun", c.pigrun}, {"insanemode", c.insanemode}, {"halldraw", 10}},
            Rm::itlongroom, 1);
    const bool insane = c.forced || c.insanemode == 1;
    EXPECT_EQ(g.insanemode, insane ? 1 : 0) << c.name;
    EXPECT_EQ(exists<ch1_redrum>(), insane) << c.name << ": the insane ambience";
    EXPECT_EQ(s.shows("obj_longfade"), c.forced) << c.name << ": a fade in from black";
    EXPECT_EQ(g.halldraw, 20) << c.name << ": every entry opens the hatch";
    s.wait(5);
    EXPECT_EQ(ini_number(s.h, "save", "halldraw"), 20) << c.name << ": kept against the reloads";
    EXPECT_EQ(ini_number(s.h, "save", "paperpick"), 20) << c.name << ": the direction raised to 20";
  }
}

TEST(UpperDeck, TheLivingParentsDieAtTheGirlsArrivalAndTheirDeathIsSavedAtOnce) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pigrun", 0}, {"pc", 24}}, Rm::itlongroom);
  ASSERT_TRUE(s.shows("obj_uparents_loop"));
  EXPECT_EQ(g.item4, 0);
  ASSERT_TRUE(s.press("obj_uparents_loop"));
  ASSERT_TRUE(s.until([] { return g.hideall == 1; }, 400));
  EXPECT_EQ(s.thought(), 143);
  EXPECT_FALSE(takes_press(s, "obj_upship_doorclose", 1)) << "nothing is pressed while they die";
  const int to_death = s.frames_until([&] { return s.shows("obj_uparents_dead1"); }, 200);
  EXPECT_GE(to_death, 140);
  EXPECT_TRUE(s.shows("obj_parentflash"));
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(s.until([] { return g.pigrun == 20; }, 200));
  EXPECT_EQ(ini_number(s.h, "save", "pigrun"), 20);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_TRUE(s.shows("obj_uparents_deadloop"));
  EXPECT_TRUE(s.shows("obj_uparents_meat"));
  // The dead parents: two thoughts in turn.
  for (int thought : {144, 138, 144}) {
    ASSERT_TRUE(s.walk_to("obj_uparents_deadloop")) << thought;
    EXPECT_EQ(s.thought(), thought);
    s.wait(2);
  }
}

TEST(UpperDeck, DeadParentsStayDeadAndShowOnlyInsaneBeforeTheParty) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pigrun", 20}, {"pc", 24}, {"insanemode", 0}}, Rm::itlongroom);
  EXPECT_FALSE(s.shows("obj_uparents_loop"));
  EXPECT_FALSE(s.shows("obj_uparents_deadloop")) << "sane: hidden";
  g.insanemode = 1;
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_uparents_deadloop"));
  EXPECT_FALSE(takes_press(s, "obj_upship_doorclose", 1)) << "the hatch takes no press while they show";
  g.insanemode = 0;
  s.wait(1);
  EXPECT_TRUE(takes_press(s, "obj_upship_doorclose", 1)) << "sane, they are gone";
}

// Valve turns cycle the direction and the sprinkler's picture follows; a turn stops the jet.
TEST(UpperDeck, TheValveCyclesTheDirectionAndTheLeverStartsAJetThatRunsItsTime) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pigrun", 20}, {"pc", 24}, {"head", 20}, {"paperpick", 20}}, Rm::itlongroom);
  for (int want : {21, 22, 23, 20, 21}) {
    ASSERT_TRUE(s.walk_to("obj_upship_valve")) << want;
    ASSERT_TRUE(s.until([&] { return g.paperpick == want; }, 10)) << want;
    s.wait(1);
    EXPECT_EQ(s.field("obj_upship_sprinkler", "image_index"), want - 20);
    ASSERT_TRUE(s.until([] { return exists_named("obj_nyla_blink"); }, 200));
    s.wait(10);
    EXPECT_EQ(the<player_parent>()->xv, 350) << "the turn's end sends her nowhere";
  }
  ASSERT_TRUE(s.walk_to("obj_upship_spak"));
  ASSERT_TRUE(s.until([&] { return s.shows("obj_upship_water"); }, 5));
  EXPECT_EQ(deck_controller().mokoto, 1);
  ASSERT_TRUE(s.until([] { return exists_named("obj_nyla_blink"); }, 200));
  EXPECT_TRUE(s.h.plays("snd_waterattack"));
  EXPECT_TRUE(s.shows("obj_upship_pol"));
  ASSERT_TRUE(use(s, "obj_upship_spak")) << "a second pull only swings the lever";
  s.wait(3);
  EXPECT_EQ(count<deck_lever>(), 1);
  const int run = s.frames_until([&] { return !s.shows("obj_upship_water"); }, 200);
  EXPECT_GE(run, 120);
  EXPECT_LE(run, 160);
  EXPECT_TRUE(s.until([&] { return !s.shows("obj_upship_pol"); }, 20));
}

TEST(UpperDeck, WithoutTheBoilersWaterTheLeverOnlySwingsAndSaysSo) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pigrun", 20}, {"head", 19}}, Rm::itlongroom);
  for (int pull = 0; pull < 2; ++pull) {
    ASSERT_TRUE(s.walk_to("obj_upship_spak"));
    EXPECT_EQ(s.thought(), 139);
    s.wait(10);
    EXPECT_FALSE(s.shows("obj_upship_water"));
    EXPECT_GT(s.field("obj_upship_spak", "image_angle"), 0) << "it swings";
    s.wait(20);
  }
}

// The road of the guest: 20 hits it at the upper right, 23 at the upper left, 21 in the middle.
TEST(UpperDeck, ThreeHitsDriveTheGuestOffTheShipAndTheGirlsLineEndsItsStory) {
  Scene s;
  s.enter(Rm::upshiprum, kGuestAtUpperRight, Rm::itlongroom);
  ASSERT_TRUE(s.shows("obj_kam_uprajt"));
  EXPECT_FALSE(s.shows("obj_uparents_deadloop")) << "the standing guest hides the parents";
  EXPECT_TRUE(s.shows("obj_up_olja1"));
  struct Hit {
    int turns;  // valve turns before the pull
    const char* standing_after;
    double hasfish_after;
  } const hits[] = {{0, "obj_kam_upleft", 22}, {3, "obj_kam_mid", 23}, {2, nullptr, 23}};
  for (const Hit& h : hits) {
    for (int t = 0; t < h.turns; ++t) ASSERT_TRUE(use(s, "obj_upship_valve"));
    ASSERT_TRUE(s.walk_to("obj_upship_spak"));
    ASSERT_TRUE(s.until([] { return g.hideall == 1; }, 30)) << "struck on the puddle's first frame";
    EXPECT_TRUE(s.shows("obj_upship_pol"));
    EXPECT_TRUE(s.h.plays("snd_kamahurt"));
    if (!h.standing_after) break;
    ASSERT_TRUE(s.until([&] { return s.shows(h.standing_after); }, 600)) << h.standing_after;
    EXPECT_EQ(g.hasfish, h.hasfish_after);
    EXPECT_EQ(g.hideall, 0);
    ASSERT_TRUE(s.until([&] { return !s.shows("obj_upship_water"); }, 300)) << "the jet runs out";
  }
  ASSERT_TRUE(s.until([] { return girl_line() == 28; }, 600));
  EXPECT_FALSE(s.shows("obj_kam_bail"));
  EXPECT_EQ(g.hasfish, 23);
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10));
  EXPECT_EQ(g.hasfish, 24);
}

TEST(UpperDeck, TheGuestIsSeenAndStruckOnlyInInsaneModeAndNotRightAfterATurn) {
  Scene s;
  s.enter(Rm::upshiprum, kGuestAtUpperRight, Rm::itlongroom);
  g.insanemode = 0;
  s.wait(1);
  EXPECT_FALSE(s.shows("obj_kam_uprajt")) << "hidden while sane";
  g.insanemode = 1;
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_kam_uprajt")) << "back in the same state";
  // A jet starts while sane, where it strikes nothing; the girl reaches the valve and the
  // world turns insane at that moment: the valve holds the check back, then turns the water
  // away, and until the lever starts a new jet no water strikes, even at direction 20 again.
  g.insanemode = 0;
  ASSERT_TRUE(use(s, "obj_upship_spak"));
  ASSERT_TRUE(s.shows("obj_upship_pol"));
  ASSERT_TRUE(s.walk_to("obj_upship_valve"));
  g.insanemode = 1;
  EXPECT_EQ(deck_controller().poppa, 1);
  for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(use(s, "obj_upship_valve"));
  ASSERT_TRUE(s.until([] { return g.paperpick == 20; }, 30));
  s.wait(20);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(deck_controller().mokoto, 0);
  ASSERT_TRUE(s.walk_to("obj_upship_spak"));
  EXPECT_TRUE(s.until([] { return g.hideall == 1; }, 30)) << "a new jet strikes";
}

// A guest's place without its guest (a save out of line): the water strikes nothing and the
// screen stays free.
TEST(UpperDeck, WaterOnAnEmptyPlaceTakesNoScreen) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pc", 24}, {"hfisk", 21}, {"pigrun", 20}, {"head", 20}, {"insanemode", 1}},
          Rm::itlongroom);
  ASSERT_FALSE(s.shows("obj_kam_uprajt"));
  ASSERT_TRUE(use(s, "obj_upship_spak"));
  ASSERT_TRUE(s.shows("obj_upship_pol"));
  s.wait(10);
  EXPECT_EQ(g.hideall, 0);
}

TEST(UpperDeck, TheBucketOnTheWaterIsRefusedFullAndLeftOnceEmpty) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pigrun", 20}, {"hasrope", 22}}, Rm::itlongroom);
  for (int use = 0; use < 3; ++use) {
    s.hold(kBucket);
    ASSERT_TRUE(s.walk_to("obj_upship_sprinkler"));
    EXPECT_EQ(g.marked, 0) << "the selection ends";
  }
  EXPECT_EQ(world().count(object_named("obj_upship_bucket")), 1) << "one bucket stands there however often";
  g.hasrope = 23;
  s.hold(kBucket);
  ASSERT_TRUE(s.walk_to("obj_upship_sprinkler"));
  EXPECT_EQ(s.thought(), 77);
}

TEST(UpperDeck, TheLiftCarriesTheGirlUpHiddenAndTakesHerDownToTheMachineRoom) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pigrun", 20}}, Rm::gardhissrom, 1);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_TRUE(s.shows("obj_nylahiss_upstairs"));
  const int ride = s.frames_until([] { return g.hideall == 0; }, 60);
  EXPECT_GE(ride, 30);
  EXPECT_LE(ride, 34);
  s.wait(2);
  const player_parent* p = the<player_parent>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->xv, 158);
  EXPECT_EQ(p->yv, 352);
  EXPECT_TRUE(s.shows("obj_nyla_blink"));
  EXPECT_EQ(the<deck_lift>()->y, kLiftRest);
  s.wait(60);
  EXPECT_EQ(g.hideall, 0) << "staged once although `prevroom` stays 17";
  // Down again: she stands on its point, so it rides at once.
  ASSERT_TRUE(s.press("obj_upship_hiss"));
  ASSERT_TRUE(s.until([] { return g.hideall == 1; }, 5));
  ASSERT_TRUE(s.until([] { return room() == code(Rm::gardhissrom); }, 120));
}

TEST(UpperDeck, TheHatchLeadsDownToTheLongRoom) {
  Scene s;
  s.enter(Rm::upshiprum, {{"pigrun", 21}, {"halldraw", 19}}, Rm::lockroom);
  EXPECT_EQ(g.halldraw, 20);
  ASSERT_TRUE(s.walk_to("obj_upship_doorclose"));
  const obj_exitloader* out = the<obj_exitloader>();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GoToRoom, code(Rm::itlongroom));
}

}  // namespace
}  // namespace nyla::game
