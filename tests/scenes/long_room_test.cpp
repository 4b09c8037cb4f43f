// The long room: Dadera's way out through the side door, the wind-up toy's one run, the dark
// party table and what rests then, the light switch and the darkness, the hot spots by the
// story and the mind, the doors and their buttons, the ladder, the red alarm after the party
// and the gift rolled back when the party is left.
#include <gtest/gtest.h>

#include "game/characters/midnight_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/hud.hpp"
#include "tests/scenes/long_room_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

TEST(LongRoom, TheWindUpToyRunsHereOnceAGame) {
  struct Case {
    double before, after;
  } const cases[] = {{0, 2}, {1, 3}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::itlongroom, {{"pc", 23}, {"computar", c.before}}, Rm::cockpitroom);
    EXPECT_EQ(g.computar, c.after) << c.before;
    EXPECT_EQ(ini_number(s.h, "save", "computar"), c.after) << c.before;
  }
}

// From the cockpit at `pc` 22 Dadera walks out through the side door, in the sane world.
TEST(LongRoom, DaderaOpensTheSideDoorAndWalksOutThroughIt) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 22}, {"insanemode", 1}, {"openattic", 19}}, Rm::cockpitroom);
  EXPECT_EQ(g.insanemode, 0);
  EXPECT_EQ(g.hideall, 1);
  const Instance* dadera = first_of("obj_engit_blink");
  ASSERT_TRUE(dadera);
  EXPECT_EQ(dadera->x, 246);
  EXPECT_EQ(dadera->y, 336);
  EXPECT_EQ(dadera->image_xscale, -0.94);
  EXPECT_TRUE(side_door()->shows_closed());
  // The door opens at his 60th frame and has opened before he walks at his 90th.
  EXPECT_TRUE(s.until([] { return side_door()->shows_open(); }, 80));
  EXPECT_FALSE(s.shows("obj_engit_walk"));
  EXPECT_TRUE(s.until([] { return exists_named("obj_engit_walk"); }, 30));
  EXPECT_FALSE(s.shows("obj_engit_blink"));
  EXPECT_EQ(g.pc, 22);
  EXPECT_TRUE(s.until([] { return g.pc == 23; }, 35)) << "gone about 120 frames in";
  EXPECT_EQ(g.openattic, 20);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_FALSE(s.shows("obj_engit_walk"));
  // The way he went is open, and the story reaches the save as the room is left.
  ASSERT_TRUE(s.walk_to("obj_itlong_sdoor"));
  ASSERT_TRUE(s.until([] { return room() == code(Rm::gardhissrom); }, 60));
  EXPECT_EQ(ini_number(s.h, "save", "pc"), 23);
  EXPECT_EQ(ini_number(s.h, "save", "openattic"), 20);
}

// Coming down from the deck at `pc` 24: dark, the table laid, the girl and the cat placed.
TEST(LongRoom, ThePartyIsLaidInTheDarkAndTheLookAtSpotsRest) {
  Scene s;
  s.enter(Rm::itlongroom, kPartyLaid, Rm::upshiprum);
  EXPECT_TRUE(s.shows("obj_longfade"));
  EXPECT_TRUE(s.shows("obj_itlong_shadow"));
  EXPECT_TRUE(front_door()->shows_closed()) << "shown shut";
  EXPECT_TRUE(side_door()->shows_closed());
  EXPECT_EQ(g.grabber, 20) << "not changed";
  EXPECT_EQ(g.openattic, 19);
  EXPECT_EQ(g.hasdonut, 19);
  EXPECT_EQ(the<long_table>()->party, 1);
  const Instance& girl = *first_of("obj_nyla_blink");
  EXPECT_EQ(girl.x, 385);
  EXPECT_EQ(girl.y, 264);
  const midnight_parent& cat = *cat_controller();
  EXPECT_EQ(cat.state, "STATIST");
  EXPECT_EQ(first_of("obj_itlong_midchair")->depth, -2);
  s.wait(10);
  EXPECT_EQ(cat.xv, 356);
  for (const char* spot : {"obj_itclick_shelf", "obj_itclick_books", "obj_itclick_twinshow",
                           "obj_itclick_teddies", "obj_itclick_vudo", "obj_itclick_gloves",
                           "obj_itclick_lampa", "obj_itclick_shoes", "obj_itclick_clock"}) {
    const Instance& area = *first_of(spot);
    const Box b = area.bbox();
    s.h.move((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    s.wait(1);
    EXPECT_EQ(g.item4, 0) << spot << ": no label";
    s.press(spot);
    s.wait(1);
    EXPECT_EQ(g.clicked, 0) << spot << ": no walk";
  }
  // The switch still names itself in the dark.
  const Box b = first_of("obj_itlong_lajtswitch")->bbox();
  s.h.move(b.left + 2, b.top + 2);
  s.wait(1);
  EXPECT_EQ(g.item4, 12);
}

TEST(LongRoom, InTheDarkTheSpotsSayOnlyThatItIsDarkAndTheirCyclesWait) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 23}, {"openattic", 20}}, Rm::cockpitroom);
  ASSERT_TRUE(s.walk_to("obj_itlong_cats"));
  EXPECT_EQ(s.thought(), 106);
  s.wait(10);
  ASSERT_TRUE(use(s, "obj_itlong_lajtswitch"));
  ASSERT_TRUE(exists<obj_itlong_shadow>());
  const int buttons = s.h.plays("snd_pressmetabuton");
  EXPECT_GE(buttons, 1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(s.walk_to("obj_itlong_cats"));
    EXPECT_EQ(s.thought(), 109);
    s.wait(10);
    const Box b = first_of("obj_itlong_cats")->bbox();
    s.h.move(b.left + 2, b.top + 2);
    s.wait(1);
    EXPECT_EQ(g.item4, 78);
  }
  // The theatre's entrance does not lead out in the dark.
  ASSERT_TRUE(s.walk_to("obj_itclick_twinshow"));
  EXPECT_EQ(s.thought(), 109);
  s.wait(10);
  EXPECT_FALSE(exists<obj_exitloader>());
  ASSERT_TRUE(use(s, "obj_itlong_lajtswitch"));
  ASSERT_FALSE(exists<obj_itlong_shadow>());
  ASSERT_TRUE(s.walk_to("obj_itlong_cats"));
  EXPECT_EQ(s.thought(), 183) << "the cycle goes on where it stood";
  s.wait(10);
  ASSERT_TRUE(s.walk_to("obj_itclick_twinshow"));
  EXPECT_TRUE(s.until([] { return room() == code(Rm::pupshowroom); }, 30));
}

TEST(LongRoom, ThoughtCyclesStartOverOnEveryVisit) {
  Scene s;
  for (int visit = 0; visit < 2; ++visit) {
    s.enter(Rm::itlongroom, {{"pc", 23}}, Rm::cockpitroom);
    for (int thought : {98, 177}) {
      ASSERT_TRUE(s.walk_to("obj_itclick_vudo")) << visit;
      EXPECT_EQ(s.thought(), thought) << visit;
      s.wait(10);
    }
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(s.walk_to("obj_itclick_lampa"));
    EXPECT_EQ(s.thought(), 278);
    s.wait(10);
  }
}

// An item used on the switch is refused and the light stays as it was.
TEST(LongRoom, TheSwitchRefusesItems) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 23}}, Rm::cockpitroom);
  const double nowork = g.nowork;
  s.hold(kBucket);
  ASSERT_TRUE(s.walk_to("obj_itlong_lajtswitch"));
  s.wait(5);
  EXPECT_EQ(g.nowork, nowork + 1);
  EXPECT_FALSE(s.shows("obj_itlong_shadow"));
}

TEST(LongRoom, TheButtonsMoveTheDoorsByTheStory) {
  struct Case {
    const char* name;
    Story story;
    const char* button;
    int thought;        // 0: the door moves
    bool front, opens;  // which door, and whether it opens or shuts
  } const cases[] = {
      {"front, shut at pc 23: opens", {{"pc", 23}, {"grabber", 19}}, "obj_itlong_fdoorbut", 0, true, true},
      {"front, open at pc 25: shuts", {{"pc", 25}, {"grabber", 20}}, "obj_itlong_fdoorbut", 0, true, false},
      {"side at pc 23: only a thought",
       {{"pc", 23}, {"openattic", 20}},
       "obj_itlong_sDbutton",
       55,
       false,
       false},
      {"side at pc 25: shuts", {{"pc", 25}, {"openattic", 20}}, "obj_itlong_sDbutton", 0, false, false},
      {"side before Dadera left", {{"pc", 20}, {"openattic", 19}}, "obj_itlong_sDbutton", 238, false, false},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::itlongroom, c.story, Rm::cockpitroom);
    Real& global = c.front ? g.grabber : g.openattic;
    const double before = global;
    ASSERT_TRUE(s.walk_to(c.button)) << c.name;
    if (c.thought > 0) {
      EXPECT_EQ(s.thought(), c.thought) << c.name;
      s.wait(20);
      EXPECT_EQ(global, before) << c.name;
      continue;
    }
    s.wait(2);
    EXPECT_EQ(global, c.opens ? 20 : 19) << c.name;
    long_door* d = c.front ? front_door() : side_door();
    ASSERT_TRUE(s.until([&] { return c.opens ? d->shows_open() : d->shows_closed(); }, 20)) << c.name;
  }
}

// The button opens the front door; the door then leads to the cockpit.
TEST(LongRoom, TheFrontDoorLeadsOutOnceItShowsOpen) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 23}, {"grabber", 19}}, Rm::cockpitroom);
  ASSERT_TRUE(s.walk_to("obj_itlong_fdoorbut"));
  s.wait(2);
  ASSERT_TRUE(s.until([] { return !exists_named("obj_nyla_pickup"); }, 60));
  ASSERT_TRUE(s.press("obj_itlong_pitdoor"));
  ASSERT_TRUE(s.until([] { return room() == code(Rm::cockpitroom); }, 200));
  EXPECT_EQ(ini_number(s.h, "save", "grabber"), 20);
}

TEST(LongRoom, ASecondPressOnAnOpenDoorLeavesAtOnceOnlyWithinTheDoubleClick) {
  struct Case {
    int frames_apart;
    bool at_once;
  } const cases[] = {{3, true}, {9, false}};
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::itlongroom, {{"pc", 23}, {"openattic", 20}}, Rm::upshiprum);
    s.wait(20);
    ASSERT_TRUE(s.press("obj_itlong_sdoor"));
    s.wait(c.frames_apart - 1);
    ASSERT_TRUE(s.press("obj_itlong_sdoor"));
    EXPECT_EQ(exists<obj_exitloader>(), c.at_once) << c.frames_apart;
    EXPECT_TRUE(s.until([] { return room() == code(Rm::gardhissrom); }, 300)) << "the arrival leaves anyway";
  }
}

TEST(LongRoom, InTheDarkAnOpenDoorOnlySaysSo) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 25}, {"grabber", 20}}, Rm::cockpitroom);
  ASSERT_TRUE(use(s, "obj_itlong_lajtswitch"));
  ASSERT_TRUE(exists<obj_itlong_shadow>());
  ASSERT_TRUE(s.press("obj_itlong_pitdoor"));
  s.wait(2);
  ASSERT_TRUE(s.press("obj_itlong_pitdoor"));
  ASSERT_TRUE(s.until([] { return g.clicked == 0; }, 300));
  EXPECT_EQ(s.thought(), 109);
  s.wait(20);
  EXPECT_EQ(room(), code(Rm::itlongroom));
}

TEST(LongRoom, TheLadderBeforeTheDeckWasEnteredOnlyGivesThoughts) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 23}, {"halldraw", 19}}, Rm::cockpitroom);
  for (int thought : {108, 169, 170, 108}) {
    ASSERT_TRUE(s.walk_to("obj_itlong_stairclick"));
    EXPECT_EQ(s.thought(), thought);
    s.wait(10);
  }
}

TEST(LongRoom, TheLadderClimbsToTheDeckAlsoInTheDark) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 24}, {"halldraw", 20}}, Rm::upshiprum);
  ASSERT_TRUE(s.shows("obj_itlong_shadow"));
  ASSERT_TRUE(s.walk_to("obj_itlong_stairclick"));
  const obj_roomfader* fader = the<obj_roomfader>();
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->rm, 13);
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_itlong_nylaclimb"));
  EXPECT_FALSE(s.shows("obj_nyla_blink"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_TRUE(s.until([] { return room() == code(Rm::upshiprum); }, 200));
}

// Left in the middle of the party, the gift goes back so that it can be given again.
TEST(LongRoom, LeavingThePartyRollsTheGiftBack) {
  struct Case {
    double giffi, saved;
  } const cases[] = {{2, 10}, {4, 10}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    Scene s;
    Story story = kPartyLaid;
    story.push_back({"giffi", c.giffi});
    s.enter(Rm::itlongroom, story, Rm::upshiprum);
    ASSERT_TRUE(s.walk_to("obj_itlong_stairclick"));
    ASSERT_TRUE(s.until([] { return room() == code(Rm::upshiprum); }, 200));
    EXPECT_EQ(ini_number(s.h, "save", "giffi"), c.saved) << c.giffi;
    EXPECT_EQ(ini_number(s.h, "save", "beato"), 1) << c.giffi;
  }
}

// After the party the lamp flickers, the candle is gone and the lights are red; in the
// insane world the twins, their key and the smile show, and go again with the sane one.
TEST(LongRoom, TheRedAlarmAfterThePartyAndTheTwinsOfTheInsaneWorld) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 25}, {"grabber", 20}}, Rm::cockpitroom);
  EXPECT_TRUE(s.shows("obj_red_alert"));
  EXPECT_EQ(the<obj_itlong_lamp>()->fade_bade == -1, false);
  EXPECT_FALSE(s.shows("obj_itlong_candlefire"));
  EXPECT_FALSE(s.shows("obj_itlong_candlelajt"));
  EXPECT_EQ(world().count(object_named("obj_itlong_redlajt")), 2);
  EXPECT_FALSE(s.shows("obj_twini_twins"));
  g.insanemode = 1;
  s.wait(1);
  for (const char* twin : {"obj_twini_left", "obj_twini_right", "obj_twini_twins", "obj_twini_key"})
    EXPECT_TRUE(s.shows(twin)) << twin;
  EXPECT_TRUE(s.shows("obj_eviltwin_smile"));
  ASSERT_TRUE(s.walk_to("obj_twini_twins"));
  EXPECT_EQ(s.thought(), 105);
  g.insanemode = 0;
  s.wait(1);
  EXPECT_FALSE(s.shows("obj_twini_twins"));
  EXPECT_FALSE(s.shows("obj_eviltwin_smile"));
}

// The smile grows in three stretches, and stands still while the inventory is open.
TEST(LongRoom, TheSmileGrowsOnlyWhileTheInventoryIsShut) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 25}, {"insanemode", 1}}, Rm::cockpitroom);
  const Instance* smile = first_of("obj_eviltwin_smile");
  ASSERT_TRUE(smile);
  auto frame = [&] { return smile->image_index.i(); };
  g.hideinv = 0;
  s.wait(150);
  EXPECT_EQ(frame(), 0) << "its first wait holds while the inventory is open";
  g.hideinv = 1;
  ASSERT_TRUE(s.until([&] { return frame() == 1; }, 11));
  ASSERT_TRUE(s.until([&] { return frame() == 14; }, 13 * 3 + 1)) << "a frame every 3";
  s.wait(28);
  EXPECT_EQ(frame(), 14) << "30 frames' rest";
  ASSERT_TRUE(s.until([&] { return frame() == 15; }, 3));
  g.hideinv = 0;
  s.wait(60);
  EXPECT_EQ(frame(), 15);
  g.hideinv = 1;
  ASSERT_TRUE(s.until([&] { return frame() == 16; }, 11));
}

TEST(LongRoom, AtThePartyTableInTheInsaneWorldNoSmileAndTheTwinsStayAsPlaced) {
  Scene s;
  Story story = kPartyLaid;
  story.push_back({"insanemode", 1});
  s.enter(Rm::itlongroom, story, Rm::upshiprum);
  EXPECT_TRUE(s.shows("obj_twini_twins"));
  EXPECT_FALSE(s.shows("obj_eviltwin_smile"));
  EXPECT_EQ(the<long_table>()->party, 0) << "no dressing in the insane world";
  ASSERT_TRUE(s.walk_to("obj_twini_key"));
  EXPECT_EQ(s.thought(), 109) << "dark";
  g.insanemode = 0;
  s.wait(1);
  EXPECT_FALSE(s.shows("obj_twini_twins"));
  EXPECT_EQ(the<long_table>()->party, 1);
}

TEST(LongRoom, TheTwinKeyIsTakenIntoTheInventoryOnce) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 25}, {"insanemode", 1}}, Rm::cockpitroom);
  ASSERT_TRUE(s.walk_to("obj_twini_key"));
  ASSERT_TRUE(s.until([] { return g.dwaiki >= 1; }, 15));
  EXPECT_EQ(s.thought(), 104);
  EXPECT_EQ(s.h.plays("snd_takekeys1"), 1);
  EXPECT_FALSE(s.shows("obj_twini_key"));
  ASSERT_TRUE(s.until([] { return g.dwaiki == 2; }, 30)) << "the open inventory adds it";
  s.enter(Rm::itlongroom, {{"pc", 25}, {"insanemode", 1}}, Rm::cockpitroom);
  EXPECT_FALSE(s.shows("obj_twini_key")) << "never there again";
}

TEST(LongRoom, TheCakeAndTheTableAnswerAfterThePartyInTheSaneWorldOnly) {
  Scene s;
  s.enter(Rm::itlongroom, {{"pc", 25}, {"insanemode", 1}}, Rm::cockpitroom);
  s.press("obj_itclick_cake");
  s.wait(1);
  EXPECT_EQ(g.clicked, 0);
  g.insanemode = 0;
  s.wait(1);
  ASSERT_TRUE(s.walk_to("obj_itclick_cake"));
  EXPECT_EQ(s.thought(), 324);
  s.wait(5);
  ASSERT_TRUE(s.walk_to("obj_itlong_table"));
  EXPECT_EQ(s.thought(), 325);
}

}  // namespace
}  // namespace nyla::game
