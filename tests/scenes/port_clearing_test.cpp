// The port clearing: a new game's grants and arrival, the runaway pill, Ziri and her scenery
// with insane mode, her talks, the bucket on her hair and the view over the river; its
// insane-only layers follow the mind whatever else turns them.
#include <gtest/gtest.h>

#include <string>

#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/portroom.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "tests/game/walk_fixture.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

double field(Harness& h, std::string_view object, std::string_view name) {
  const VarRef r = h.field(object, name);
  // A missing object or field gives a number that none of the comparisons expects, so it fails as
  // a mismatch and the invalid reference is never read.
  return r.valid() ? r.number() : -12345;
}

// The port clearing after the arrival, its first frames past; the cat where the save has her.
void enter_port(Harness& h, Story story = {}) {
  // The two fixed values are added to the function's own copy of the story, so callers pass only
  // what differs, such as hasrope.
  story.insert(story.end(), {{"secondplay", 10}, {"pc", 20}});
  enter_room(h, "portroom", story, Rm::none, 6, false);
}

// The mode is only a value until the room reacts to it; the step lets the scenery change before
// the caller looks.
void go_insane(Harness& h) {
  g.insanemode = 1;
  h.step();
}

// Takes the whole way through the menu, because the grants belong to a new game; the other tests
// enter the room directly.
TEST(PortClearing, ANewGameFromTheMenuGrantsTheFirstItemsInTheirOrder) {
  Harness h;
  // The entry is written before boot() so that it is in place when the game starts.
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
  // The inventory is uncovered by hand while the arrival still holds the screen, and gets two
  // steps before its slots are read.
  g.hideinv = 0;
  h.step(2);
  // Items are compared slot by slot, so the right six in another order would fail too.
  const int want[] = {4, 66, 64, 42, 3, 87};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(the<inv>()->invslot[i], want[i]) << "slot " << i;
  EXPECT_EQ(g.haspills, 2) << "the pills are granted, the bottle stays hidden";
  EXPECT_EQ(the<obj_pillbottle>()->image_alpha, 0);
}

// The edge lies between 9 and 10. Below it the room sets up the arrival, with the door standing
// and bridgeward at 20, and neither of the girl's usual figures is there, as the arrival uses one
// of its own.
TEST(PortClearing, FreshStartOnlyBelowTen) {
  struct Case {
    int secondplay;
    bool fresh;
  };
  for (const Case& c : {Case{.secondplay = 9, .fresh = true}, Case{.secondplay = 10, .fresh = false}}) {
    Harness h;
    enter_room(h, "portroom", {{"secondplay", c.secondplay}}, Rm::none, 3, false);
    EXPECT_EQ(exists<obj_portrom_door>(), c.fresh) << c.secondplay;
    EXPECT_EQ(g.bridgeward == 20, c.fresh) << c.secondplay;
    EXPECT_EQ(exists<obj_nyla_blink>() || exists<obj_player>(), !c.fresh) << c.secondplay;
  }
}

// Gives 0 when no line of hers is open, which cannot be confused with a real one, as the lines
// waited for begin at 1.
double cat_line(Harness& h) {
  const VarRef r = h.field("obj_mid_nylaspeak_ch4", "nyladialog");
  return r.valid() ? r.number() : 0;
}

// A press anywhere once the cat talk's marker takes presses.
bool press_on(Harness& h) {
  // While the marker does not exist, field() gives -12345, so this one wait covers both its coming
  // and its readiness. A timeout is returned as false, for the caller to assert on.
  if (!h.until([&] { return field(h, "obj_midch4close", "click") == 1; }, 300)) return false;
  h.click(60, 60);
  return true;
}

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
  // Her speech hangs 32 to the left of the figure's x, which gives 495.
  EXPECT_EQ(h.find("obj_mid_nylaspeak_ch4")->x, 527 - 32);
  ASSERT_TRUE(press_on(h));
  ASSERT_TRUE(h.until([&] { return cat_line(h) == 2; }, 5));
  ASSERT_TRUE(press_on(h));  // the girl steps out fully and walks off
  ASSERT_TRUE(h.until([] { return exists_named("obj_portrom_nylawalk"); }, 60));
  EXPECT_EQ(g.stoppedmoving, 1);
  ASSERT_TRUE(h.until([] { return exists<obj_portrom_middy>(); }, 15));
  ASSERT_TRUE(h.until([] { return exists<obj_twinbrate>(); }, 120)) << "the cat stands, the view shakes";
  EXPECT_TRUE(exists<obj_midnight>());
  // The cat is present but kept in its STATIST state while the scene runs.
  EXPECT_EQ(the<midnight_parent>()->state, "STATIST");
  // The door's end is the signal for what follows: the bang has sounded once, the shaking is over,
  // and the next line is counted from here.
  ASSERT_TRUE(h.until([] { return !exists<obj_portrom_door>(); }, 80)) << "the door fades with a bang";
  EXPECT_EQ(h.plays("snd_explosion"), 1);
  EXPECT_FALSE(exists<obj_twinbrate>());
  EXPECT_NEAR(the<obj_nyla_blink>()->x, 346, 4) << "she stops short of her path's end";
  // Fourteen steps must pass without a line and the fifteenth must bring it, which pins the delay
  // from both sides.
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
  EXPECT_EQ(the<obj_eye_left>()->image_alpha, 0) << "the way left waits for the pill";
  EXPECT_EQ(the<obj_eye_right>()->image_alpha, 1);
}

// Stand-in art shows each hot spot's hover label in the language of the moment; real art none.
TEST(PortClearing, StandInArtLabelsTheHotSpotsInTheLanguageOfTheMoment) {
  Harness h;
  enter_port(h);
  // The expected words come from the game's own caption table, so a reworded label does not break
  // the test.
  auto label = [](const char* lang) {
    std::string text;
    caption_lookup(CaptionFamily::HoverLabels, *lang_from_code(lang), 8, text);  // the tree
    return text;
  };
  h.renderer().placeholders = true;
  g.language = "GER";
  h.step();
  EXPECT_TRUE(h.renderer().drawn_text_contains(label("GER")));
  g.language = "RUS";
  // One step has to redraw the label in the new language, and the old text must be gone from that
  // same frame.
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
    auto markers = [&] {
      // Counts the sprite's draw calls in the last frame, because the question is what reaches the
      // screen and not which objects exist.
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

// The click sends her walking first; the chase begins when hideall turns 1, and the frames below
// are counted from there.
TEST(PortClearing, ThePillFleesWithTheInterfaceHiddenAndOpensTheLeftExit) {
  Harness h;
  enter_port(h);
  EXPECT_EQ(the<obj_eye_left>()->image_alpha, 0);
  ASSERT_TRUE(h.click_object("obj_duotinechase"));
  ASSERT_TRUE(h.until([] { return g.hideall == 1; }, 300));
  EXPECT_EQ(g.message4, 9);
  EXPECT_EQ(the<player_parent>()->direction, 180);
  // After 89 steps the story must still stand at 10 and after the 90th at 11, so both a shorter
  // and a longer wait would fail.
  h.step(89);
  EXPECT_EQ(g.secondplay, 10);
  h.step();
  EXPECT_EQ(g.secondplay, 11);
  EXPECT_EQ(g.midtalky, 4);
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 11);
  // The 4 held in midtalky is looked for in the save under the key IBuffX.
  EXPECT_EQ(ini_number(h, "save", "IBuffX"), 4);
  EXPECT_FALSE(exists<obj_duotinechase>());
  EXPECT_EQ(g.hideall, 0);
  // The way left opens one step after the story value has changed, not on the same step.
  h.step();
  EXPECT_EQ(the<obj_eye_left>()->image_alpha, 1);
}

// In the moose clearing the pill runs on with a thought of its own and a longer wait.
TEST(RunawayPill, InTheMooseClearingItOpensTheNextWayLeft) {
  Harness h;
  enter_room(h, "mooseroom", {{"secondplay", 11}}, Rm::none, 6, false);
  ASSERT_TRUE(exists<obj_duotinechase>()) << "the clearing places the pill";
  EXPECT_EQ(the<obj_duotinechase>()->xx, 466);
  ASSERT_TRUE(h.click_object("obj_duotinechase"));
  ASSERT_TRUE(h.until([] { return g.hideall == 1; }, 300));
  EXPECT_EQ(g.message4, 205);
  // Only the end of the wait is checked here, not a frame before it, so a shorter wait would pass
  // as well.
  h.step(100);
  EXPECT_EQ(g.secondplay, 12);
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 12);
  EXPECT_FALSE(exists<obj_duotinechase>());
}

// With the knife in hand the pill must stay where it is and the screen must stay free: the item
// replaces the chase, it does not start it.
TEST(PortClearing, AnItemOnThePillOnlyDrawsTheRemark) {
  Harness h;
  enter_port(h);
  hold(kKnife);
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
  h.step(60);
  // After 61 steps of the spell a single play shows that the moan does not repeat. The count runs
  // on through the test, so the second spell brings it to 2.
  EXPECT_EQ(h.plays("snd_lucimoan"), 1);
  g.insanemode = -1;  // a pill's change under way switches nothing
  h.step(5);
  EXPECT_TRUE(exists_named("obj_portghost_click"));
  g.insanemode = 0;
  h.step();
  EXPECT_FALSE(exists_named("obj_portghost_click"));
  // Leaving the spell also stops a moan that is still sounding.
  EXPECT_FALSE(h.audio().is_playing(h.world().sound("snd_lucimoan")));
  go_insane(h);
  EXPECT_EQ(h.plays("snd_lucimoan"), 2);
}

// The two checks work together: the count must not pass three, and it must reach three within the
// 3000 steps. A room where no ghosts came would otherwise pass the first check.
TEST(PortClearing, NoMoreThanThreeGhostsFlyAtOnce) {
  Harness h;
  enter_port(h);
  go_insane(h);
  int most = 0, seen = 0;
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
  // The sound is turned off before the mode changes, because the moan starts with the change
  // itself.
  g.sound_on = 0;
  go_insane(h);
  h.step(5);
  EXPECT_EQ(h.plays("snd_lucimoan"), 0);
}

// Her blinking now and then turns into one of her two flaps; each gives way to blinking again.
TEST(PortClearing, BothWingFlapsReturnToBlinking) {
  Harness h;
  enter_port(h);
  go_insane(h);
  for (const char* flap : {"obj_portluci_fladder1", "obj_portluci_fladder2"}) {
    // The change to a flap comes at irregular times, hence the very long limit; the way back to
    // blinking is short and gets 40 steps.
    ASSERT_TRUE(h.until([&] { return exists_named(flap); }, 20000)) << flap << " never came";
    EXPECT_FALSE(exists_named("obj_portluci_blink")) << flap;
    EXPECT_TRUE(h.until([] { return exists_named("obj_portluci_blink"); }, 40)) << flap;
  }
}

// The second round enters with hasrope at 21, where the bucket hangs in the clearing, and the view
// must still be reachable.
TEST(PortClearing, TheViewLeadsToTheRiverEdgeAlsoWhileTheBucketHangsInSaneMode) {
  for (const double hasrope : {0.0, 21.0}) {
    Harness h;
    enter_port(h, {{"hasrope", hasrope}});
    ASSERT_TRUE(h.click_object("obj_portroom_viewy"));
    EXPECT_TRUE(h.until([&] { return h.world().room_def().name == "edgeroom"; }, 300)) << hasrope;
  }
}

TEST(PortClearing, AStrandOfZirisHairAlternatesItsThoughtsWithTheirPoses) {
  Harness h;
  enter_port(h);
  go_insane(h);
  struct Turn {
    double thought;
    const char* pose;
  };
  const Turn turns[] = {{.thought = 226, .pose = "obj_nyla_shun"},
                        {.thought = 227, .pose = "obj_nyla_sad"},
                        {.thought = 226, .pose = "obj_nyla_shun"}};
  for (const Turn& t : turns) {
    ASSERT_TRUE(h.click_object("obj_lucis_porto"));
    EXPECT_EQ(g.message4, t.thought);
    EXPECT_TRUE(h.until([&] { return exists_named(t.pose); }, 3)) << t.pose;
    // These steps let the turn move on to the other thought; without them the next click would say
    // the same one again.
    h.step(6);
  }
  // Two presses with no steps between them must give the same thought, whichever of the two is
  // due.
  h.press_object("obj_lucis_porto");
  const double first = g.message4;
  h.press_object("obj_lucis_porto");
  EXPECT_EQ(g.message4, first) << "a press before the turn moved on says the same again";
}

// Every forest hot spot takes presses under one guard: the berry plants too.
TEST(PortClearing, TheBerryPlantsTakeNoPressBehindTheReturnDialogACloseUpOrATakenScreen) {
  struct Taken {
    const char* what;
    void (*take)(Harness&);
  };
  // Each row is a different way of occupying the game, given as a small function that is run after
  // the entry and before the press.
  const Taken takers[] = {
      {.what = "return dialog", .take = [](Harness& h) { h.key(Key::Backspace); }},
      {.what = "screen taken", .take = [](Harness&) { g.hideall = 1; }},
      {.what = "close-up open", .take = [](Harness&) { g.focus = 1; }},
  };
  for (const char* plant : {"obj_c4berries_bush1", "obj_c4berries_tree1"}) {
    for (const Taken& t : takers) {
      Harness h;
      enter_port(h);
      t.take(h);
      // The row is recognised by its address, which works because the loop takes it by reference.
      // The return dialog has to stay first in the table for this check to apply to it.
      if (&t == &takers[0]) {
        ASSERT_TRUE(exists_named("obj_returnmenu"));
      }
      // Cleared after the screen has been taken, so that only the press could set a thought.
      g.message4 = 0;
      h.press_object(plant);
      EXPECT_EQ(g.message4, 0) << plant << ", " << t.what;
    }
    // The counterpart on a fresh entry with nothing in the way: the same press gives thought 223,
    // so the zeros above are due to the guard.
    Harness h;
    enter_port(h);
    h.press_object(plant);
    EXPECT_EQ(g.message4, 223) << plant;
  }
}

// Labels name a hot spot under the pointer: the tree only while sane, Ziri's hair only with
// an item in hand.
TEST(PortClearing, HoverLabelsByModeAndItemInHand) {
  struct Case {
    const char* spot;
    bool insane, item;
    // A label of 0 stands for none, as with the tree while insane or the hair with empty hands.
    double label;
  };
  const Case cases[] = {
      {.spot = "obj_portclick_tree", .insane = false, .item = false, .label = 8},
      {.spot = "obj_portclick_tree", .insane = true, .item = false, .label = 0},
      {.spot = "obj_portclick_sky", .insane = true, .item = false, .label = 9},
      {.spot = "obj_portghost_hair", .insane = true, .item = false, .label = 0},
      {.spot = "obj_portghost_hair", .insane = true, .item = true, .label = 93},
      {.spot = "obj_portroom_viewy", .insane = false, .item = false, .label = 6},
      {.spot = "obj_duotinechase", .insane = false, .item = false, .label = 1},
  };
  for (const Case& c : cases) {
    Harness h;
    enter_port(h);
    // The mode has to change before the spot is looked up, because Ziri's spots exist only during
    // a spell.
    if (c.insane) go_insane(h);
    if (c.item) {
      hold(kKnife);
    }
    const Box b = h.find(c.spot)->bbox();
    h.move((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    h.step(2);
    EXPECT_EQ(g.item4, c.label) << c.spot << (c.insane ? " insane" : " sane")
                                << (c.item ? " with an item" : "");
  }
}

// Tells whether the layer is active, not whether the room has placed it: a deactivated one counts
// as absent here, while the loop over instances() below still finds it.
bool red_sky_shows() { return exists_named("obj_redsky"); }

// Turns the layer on and off behind the room's back. While the mind is plainly sane or insane, the
// room must put it right again within a step; while a change is under way, it must leave the layer
// as it finds it.
TEST(PortClearing, TheInsaneLayersFollowTheMindWhateverElseTurnsThem) {
  Harness h;
  enter_forest(h, Rm::portroom, {{"secondplay", 11}, {"haspills", 1}});
  int placed = 0;
  for (Instance* i : h.world().instances()) placed += i->object_name() == "obj_redsky";
  ASSERT_EQ(placed, 1);
  EXPECT_FALSE(red_sky_shows()) << "sane at entry";

  struct Case {
    const char* what;
    double mind;
    // Null means that nothing interferes in that row.
    void (*meanwhile)(World&);
    bool shows;
  };
  // The rows build on one another in a single game and cannot be reordered. At 0.5 the sky shows
  // in the third row because it was showing before, and in the sixth because it has just been
  // turned on by hand; the last row then takes it away.
  const Case cases[] = {
      {"insane", 1, nullptr, true},
      {"turned off from elsewhere while insane", 1,
       [](World& w) { w.deactivate_object(object_named("obj_redsky")); }, true},
      {"a pill's change under way", 0.5, nullptr, true},
      {"sane", 0, nullptr, false},
      {"turned on from elsewhere while sane", 0,
       [](World& w) { w.activate_object(object_named("obj_redsky")); }, false},
      {"the change under way, turned on from elsewhere", 0.5,
       [](World& w) { w.activate_object(object_named("obj_redsky")); }, true},
      {"sane again", 0, nullptr, false},
  };
  for (const Case& c : cases) {
    g.insanemode = c.mind;
    // The first step lets the room follow the new mind, then the interference comes, and the
    // second step is the room's chance to undo it.
    h.step();
    if (c.meanwhile) c.meanwhile(h.world());
    h.step();
    EXPECT_EQ(red_sky_shows(), c.shows) << c.what;
  }
}

}  // namespace
}  // namespace nyla::game
