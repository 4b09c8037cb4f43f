// The port clearing: a new game's grants and arrival, the runaway pill, Ziri and her scenery
// with insane mode, her talks, the bucket on her hair and the view over the river.
#include <gtest/gtest.h>

#include <string>

#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/inv.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/portroom.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;

// Returns -12345 when the object or its field is not there, so a poll may start before the object
// exists: the comparison just fails until then.
double field(Harness& h, std::string_view object, std::string_view name) {
  const VarRef r = h.field(object, name);
  return r.valid() ? r.number() : -12345;
}

// The port clearing after the arrival, its first frames past.
void enter_port(Harness& h) {
  test::after_arrival(h);
  h.room("portroom");
  h.step(6);
}

// The step lets the room's objects see the new mode, so a test can look for Ziri's scenery
// straight after this call.
void go_insane(Harness& h) {
  g.insanemode = 1;
  h.step();
}

// Presses a hot spot and lets the girl walk there until it has answered.
bool walk_to(Harness& h, std::string_view object) {
  // False means either that the spot took no press or that g.clicked was still set after 400
  // frames.
  if (!h.click_object(object)) return false;
  return h.until([] { return g.clicked == 0; }, 400);
}

TEST(PortClearing, ANewGameFromTheMenuGrantsTheFirstItemsInTheirOrder) {
  Harness h;
  h.write_ini("Vey", "sprauk", "1");
  h.boot();
  ASSERT_TRUE(h.until([&] { return h.world().room_def().name == "mainmenu"; }, 60));
  h.step(30);
  ASSERT_TRUE(h.click_object("obj_newgame"));
  h.step(10);
  ASSERT_TRUE(h.click_object("obj_kvesti_autosave"));
  ASSERT_TRUE(h.until([&] { return h.world().room_def().name == "portroom"; }, 400));
  h.step(5);
  EXPECT_EQ(ini_number(h, "save", "bwar"), 20);
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 0);
  EXPECT_EQ(g.hideall, 1) << "the arrival owns the screen";
  // The arrival still holds the screen, so the test opens the inventory itself before it reads the
  // slots.
  g.hideinv = 0;
  h.step(2);
  const int want[] = {4, 66, 64, 42, 3, 87};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(the<inv>()->invslot[i], want[i]) << "slot " << i;
  // Having the pills and showing the bottle are separate: the bottle depends on secondplay, and
  // the river edge's tests see it appear at 14, while a new game starts at 0.
  EXPECT_EQ(g.haspills, 2) << "the pills are granted, the bottle stays hidden";
  EXPECT_EQ(the<obj_pillbottle>()->image_alpha, 0);
}

// The arrival ends by saving secondplay as 10, so any lower number means it has not been played to
// its end. At 9 the door stands there and the girl is neither blinking nor walking; at 10 she is
// there and the door is not.
TEST(PortClearing, FreshStartOnlyBelowTen) {
  for (const auto& [secondplay, fresh] : {std::pair{9, true}, {10, false}}) {
    Harness h;
    h.write_ini("save", "secondplay", std::to_string(secondplay));
    h.room("portroom");
    h.step(3);
    EXPECT_EQ(exists<obj_portrom_door>(), fresh) << secondplay;
    EXPECT_EQ(g.bridgeward == 20, fresh) << secondplay;
    EXPECT_EQ(exists<obj_nyla_blink>() || exists<obj_player>(), !fresh) << secondplay;
  }
}

double cat_line(Harness& h) {
  const VarRef r = h.field("obj_mid_nylaspeak_ch4", "nyladialog");
  return r.valid() ? r.number() : 0;
}

// A press anywhere once the cat talk's marker takes presses.
bool press_on(Harness& h) {
  // The marker's click field turns 1 once it listens; a press before that would be lost. False
  // means that it did not listen within 300 frames.
  if (!h.until([&] { return field(h, "obj_midch4close", "click") == 1; }, 300)) return false;
  h.click(60, 60);
  return true;
}

// Follows the whole arrival in one run: a press brings her out, two lines are talked through, she
// walks off, the cat comes, the door goes, five more lines follow and the interface is handed
// back. Each wait has its own frame limit, so a stage that hangs fails at its own line.
TEST(PortClearing, TheArrivalStepsOutAtTheFirstPressAndEndsWithTheCatTalk) {
  Harness h;
  h.room("portroom");
  h.step(3);
  ASSERT_TRUE(exists<obj_portrom_nyla>());
  EXPECT_EQ(the<player_parent>()->xv, 527) << "her tracked x reads the figure's";
  h.click(100, 100);
  h.click(100, 100);  // only the first press counts
  ASSERT_TRUE(h.until([&] { return cat_line(h) == 1; }, 120));
  EXPECT_EQ(the<obj_portrom_nyla>()->image_index, 20);
  EXPECT_EQ(the<obj_portrom_nyla>()->depth, 5);
  // The talk opens 32 left of the figure, at x 495.
  EXPECT_EQ(h.find("obj_mid_nylaspeak_ch4")->x, 527 - 32);
  ASSERT_TRUE(press_on(h));
  ASSERT_TRUE(h.until([&] { return cat_line(h) == 2; }, 5));
  ASSERT_TRUE(press_on(h));  // the girl steps out fully and walks off
  ASSERT_TRUE(h.until([] { return exists_named("obj_portrom_nylawalk"); }, 60));
  EXPECT_EQ(g.stoppedmoving, 1);
  ASSERT_TRUE(h.until([] { return exists<obj_portrom_middy>(); }, 15));
  ASSERT_TRUE(h.until([] { return exists<obj_twinbrate>(); }, 120)) << "the cat stands, the view shakes";
  EXPECT_TRUE(exists<obj_midnight>());
  EXPECT_EQ(the<midnight_parent>()->state, "STATIST");
  ASSERT_TRUE(h.until([] { return !exists<obj_portrom_door>(); }, 80)) << "the door fades with a bang";
  EXPECT_EQ(h.plays("snd_explosion"), 1);
  EXPECT_FALSE(exists<obj_twinbrate>());
  EXPECT_NEAR(the<obj_nyla_blink>()->x, 346, 4) << "she stops short of her path's end";
  h.step(14);
  EXPECT_FALSE(exists_named("obj_mid_nylaspeak_ch4"));
  h.step();
  EXPECT_EQ(cat_line(h), 3) << "15 frames after the door";
  for (double line = 4; line <= 7; ++line) {
    ASSERT_TRUE(press_on(h));
    ASSERT_TRUE(h.until([&] { return cat_line(h) == line; }, 5)) << line;
  }
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(press_on(h));
  ASSERT_TRUE(h.until([] { return g.hideall == 0; }, 5));
  EXPECT_EQ(g.secondplay, 10);
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 10);
  // 10 ends the arrival but does not open the left exit; that needs the 11 which the fleeing pill
  // sets.
  EXPECT_EQ(the<obj_eye_left>()->image_alpha, 0) << "the way left waits for the pill";
  EXPECT_EQ(the<obj_eye_right>()->image_alpha, 1);
}

// Stand-in art shows each hot spot's hover label in the language of the moment; real art none.
TEST(PortClearing, StandInArtLabelsTheHotSpotsInTheLanguageOfTheMoment) {
  Harness h;
  enter_port(h);
  // Label 8 is the one the tree gives in the sane room. The lookup writes into text, so the
  // expected words come from the caption table and the test need not change with a translation.
  auto label = [](const char* lang) {
    std::string text;
    caption_lookup(CaptionFamily::HoverLabels, *lang_from_code(lang), 8, text);  // the tree
    return text;
  };
  h.renderer().placeholders = true;
  g.language = "GER";
  // One step after each change is enough, so neither the language nor the placeholder flag may be
  // remembered from the room's start: the next frame must already follow them.
  h.step();
  EXPECT_TRUE(h.renderer().drawn_text_contains(label("GER")));
  g.language = "RUS";
  h.step();
  EXPECT_TRUE(h.renderer().drawn_text_contains(label("RUS")));
  EXPECT_FALSE(h.renderer().drawn_text_contains(label("GER")));
  h.renderer().placeholders = false;
  h.step();
  EXPECT_FALSE(h.renderer().drawn_text_contains(label("RUS")));
}

// On stand-in art a marker above the door asks for the first press, and goes with it; real
// art shows none.
TEST(PortClearing, TheArrivalsMarkerShowsOnStandInArtUntilTheFirstPress) {
  for (bool placeholders : {true, false}) {
    Harness h;
    h.renderer().placeholders = placeholders;
    h.room("portroom");
    h.step(30);
    // Counts the marker's sprite in the last drawn frame, so it tests what is on the screen and
    // not whether some object exists.
    auto markers = [&] {
      int n = 0;
      for (const DrawCall& c : h.renderer().last_frame())
        n += c.kind == DrawCall::Kind::Sprite && c.sprite == world().sprite("spr_speakclose");
      return n;
    };
    EXPECT_EQ(markers(), placeholders ? 1 : 0) << placeholders;
    h.click(100, 100);
    h.step();
    EXPECT_EQ(markers(), 0) << placeholders;
  }
}

TEST(PortClearing, ThePillFleesWithTheInterfaceHiddenAndOpensTheLeftExit) {
  Harness h;
  enter_port(h);
  EXPECT_EQ(the<obj_eye_left>()->image_alpha, 0);
  ASSERT_TRUE(h.click_object("obj_duotinechase"));
  ASSERT_TRUE(h.until([] { return g.hideall == 1; }, 300));
  EXPECT_EQ(g.message4, 9);
  EXPECT_EQ(the<player_parent>()->direction, 180);
  // The flight takes 90 frames from the moment the interface is hidden: after 89 secondplay is
  // still 10, and the next step makes it 11, saves it, removes the pill and shows the interface
  // again.
  h.step(89);
  EXPECT_EQ(g.secondplay, 10);
  h.step();
  EXPECT_EQ(g.secondplay, 11);
  EXPECT_EQ(g.midtalky, 4);
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 11);
  EXPECT_EQ(ini_number(h, "save", "IBuffX"), 4);
  EXPECT_FALSE(exists<obj_duotinechase>());
  EXPECT_EQ(g.hideall, 0);
  // The left exit shows one frame later than the new secondplay, hence the extra step.
  h.step();
  EXPECT_EQ(the<obj_eye_left>()->image_alpha, 1);
}

// In the moose clearing the pill runs on with a thought of its own and a longer wait.
TEST(RunawayPill, InTheMooseClearingItOpensTheNextWayLeft) {
  Harness h;
  h.write_ini("save", "secondplay", "11");
  h.room("mooseroom");
  h.step(6);
  // Whether the pill is already there or is spawned at x 420, its xx must come out as 466.
  if (!exists<obj_duotinechase>()) h.spawn("obj_duotinechase", 420, 380);
  EXPECT_EQ(the<obj_duotinechase>()->xx, 466);
  ASSERT_TRUE(h.click_object("obj_duotinechase"));
  ASSERT_TRUE(h.until([] { return g.hideall == 1; }, 300));
  EXPECT_EQ(g.message4, 205);
  // 100 steps cover the wait here; unlike in the port clearing, the exact frame is not pinned.
  h.step(100);
  EXPECT_EQ(g.secondplay, 12);
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 12);
  EXPECT_FALSE(exists<obj_duotinechase>());
}

// Item 64 is in hand, so the girl walks up and the remark number rises by one. The two steps
// afterwards would show a flight that started all the same, by a hidden interface or a vanished
// pill.
TEST(PortClearing, AnItemOnThePillOnlyDrawsTheRemark) {
  Harness h;
  enter_port(h);
  g.use4 = 1;
  g.marked = 64;
  const double nowork = g.nowork;
  ASSERT_TRUE(walk_to(h, "obj_duotinechase"));
  EXPECT_EQ(g.nowork, nowork + 1);
  h.step(2);
  EXPECT_TRUE(exists<obj_duotinechase>());
  EXPECT_EQ(g.hideall, 0);
}

TEST(PortClearing, ZiriAndHerSceneryComeWithInsaneModeAndHerMoanOncePerSpell) {
  Harness h;
  enter_port(h);
  EXPECT_FALSE(exists_named("obj_portghost_click"));
  EXPECT_FALSE(exists_named("obj_portluci_blink"));
  go_insane(h);
  EXPECT_TRUE(exists_named("obj_portghost_click"));
  EXPECT_TRUE(exists_named("obj_redsky"));
  // Sixty frames in the mode must not start the moan again. The count of plays runs on over the
  // whole test, so the second spell below brings it to 2.
  h.step(60);
  EXPECT_EQ(h.plays("snd_lucimoan"), 1);
  // -1 is neither sane nor insane: the scenery stays as the last full mode left it, and only 0
  // clears it away and stops the moan.
  g.insanemode = -1;  // a pill's change under way switches nothing
  h.step(5);
  EXPECT_TRUE(exists_named("obj_portghost_click"));
  g.insanemode = 0;
  h.step();
  EXPECT_FALSE(exists_named("obj_portghost_click"));
  EXPECT_FALSE(h.audio().is_playing(h.world().sound("snd_lucimoan")));
  go_insane(h);
  EXPECT_EQ(h.plays("snd_lucimoan"), 2);
}

TEST(PortClearing, NoMoreThanThreeGhostsFlyAtOnce) {
  Harness h;
  enter_port(h);
  go_insane(h);
  int most = 0, seen = 0;
  // The run is long so that the limit is really reached: the check for exactly 3 keeps the upper
  // bound from passing on an empty sky.
  for (int i = 0; i < 3000; ++i) {
    h.step();
    most = std::max(most, count<obj_ch4_ziriRan>());
    seen = std::max(seen, most);
  }
  EXPECT_LE(most, 3);
  EXPECT_EQ(seen, 3);
}

TEST(PortClearing, WithTheSoundOffZiriDoesNotMoan) {
  Harness h;
  enter_port(h);
  // Switched off before the mode changes, because the moan starts with the mode.
  g.sound_on = 0;
  go_insane(h);
  h.step(5);
  EXPECT_EQ(h.plays("snd_lucimoan"), 0);
}

TEST(PortClearing, BothWingFlapsReturnToBlinking) {
  for (const char* flap : {"obj_portluci_fladder1", "obj_portluci_fladder2"}) {
    Harness h;
    enter_port(h);
    go_insane(h);
    // The blinking Ziri who came with the mode is removed first, so the one found later can only
    // come from the flap.
    h.world().each(object_named("obj_portluci_blink"), [](Instance& b) { b.instance_destroy(); });
    h.spawn(flap, 332, 130);
    EXPECT_TRUE(h.until([] { return exists_named("obj_portluci_blink"); }, 40)) << flap;
  }
}

TEST(PortClearing, TheViewLeadsToTheRiverEdgeAlsoWhileTheBucketHangsInSaneMode) {
  for (const double hasrope : {0.0, 21.0}) {
    Harness h;
    // Written before the room is entered, so that the load on entry picks it up.
    h.write_ini("save", "hasrope", std::to_string(static_cast<int>(hasrope)));
    enter_port(h);
    ASSERT_TRUE(h.click_object("obj_portroom_viewy"));
    EXPECT_TRUE(h.until([&] { return h.world().room_def().name == "edgeroom"; }, 300)) << hasrope;
  }
}

TEST(PortClearing, AStrandOfZirisHairAlternatesItsThoughtsWithTheirPoses) {
  Harness h;
  enter_port(h);
  go_insane(h);
  const std::pair<double, const char*> turns[] = {
      {226, "obj_nyla_shun"}, {227, "obj_nyla_sad"}, {226, "obj_nyla_shun"}};
  for (const auto& [thought, pose] : turns) {
    ASSERT_TRUE(h.click_object("obj_lucis_porto"));
    EXPECT_EQ(g.message4, thought);
    // A structured binding could not be captured by name before C++20, so the pointer is copied
    // into p.
    EXPECT_TRUE(h.until([p = pose] { return exists_named(p); }, 3)) << pose;
    // These steps let the turn move on. The two presses after the loop have none between them and
    // so get the same thought.
    h.step(6);
  }
  h.press_object("obj_lucis_porto");
  const double first = g.message4;
  h.press_object("obj_lucis_porto");
  EXPECT_EQ(g.message4, first) << "a press before the turn moved on says the same again";
}

// Every forest hot spot takes presses under one guard: the berry plants too.
TEST(PortClearing, TheBerryPlantsTakeNoPressBehindTheReturnDialogACloseUpOrATakenScreen) {
  for (const char* plant : {"obj_c4berries_bush1", "obj_c4berries_tree1"}) {
    for (const auto& [what, take] :
         {std::pair<const char*, void (*)(Harness&)>{"return dialog",
                                                     [](Harness& h) { h.spawn("obj_returnmenu", 427, 240); }},
          {"screen taken", [](Harness&) { g.hideall = 1; }},
          {"close-up open", [](Harness&) { g.focus = 1; }}}) {
      Harness h;
      enter_port(h);
      // Taken after the entry, because a room's start would reset hideall and focus.
      take(h);
      g.message4 = 0;
      h.press_object(plant);
      EXPECT_EQ(g.message4, 0) << plant << ", " << what;
    }
    // The control case: in a free room the same press gives thought 223, so the zeros above mean a
    // refused press and not a plant without an answer.
    Harness h;
    enter_port(h);
    h.press_object(plant);
    EXPECT_EQ(g.message4, 223) << plant;
  }
}

// Labels name a hot spot under the pointer: the tree only while sane, Ziri's hair only with
// an item in hand.
TEST(PortClearing, HoverLabelsByModeAndItemInHand) {
  // A label of 0 means that no label shows. The mode is switched before the item is taken in hand,
  // and g.item4 is read once the pointer rests on the middle of the spot's box.
  struct Case {
    const char* spot;
    bool insane, item;
    double label;
  };
  const Case cases[] = {
      {"obj_portclick_tree", false, false, 8}, {"obj_portclick_tree", true, false, 0},
      {"obj_portclick_sky", true, false, 9},   {"obj_portghost_hair", true, false, 0},
      {"obj_portghost_hair", true, true, 93},  {"obj_portroom_viewy", false, false, 6},
      {"obj_duotinechase", false, false, 1},
  };
  for (const Case& c : cases) {
    Harness h;
    enter_port(h);
    if (c.insane) go_insane(h);
    if (c.item) {
      g.use4 = 1;
      g.marked = 64;
    }
    const Box b = h.find(c.spot)->bbox();
    h.move((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    h.step(2);
    EXPECT_EQ(g.item4, c.label) << c.spot << (c.insane ? " insane" : " sane")
                                << (c.item ? " with an item" : "");
  }
}

}  // namespace
}  // namespace nyla::game
