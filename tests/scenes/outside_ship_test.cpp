// Outside the ship: what each stage of the story finds on entry, Dadera's hand-overs in both
// orders, the lever and the door, and the ship's scenery switched by insane mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/items.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Outside the ship from the net trap clearing, the cat along, at a stage of the story.
void enter(Harness& h, int secondplay, int larm = 0, int hasrope = 0) {
  // Tests that leave out larm or hasrope enter with them at 0, so a test whose outcome hangs on
  // either has to name it.
  enter_forest(h, Rm::outsideship, {{"secondplay", secondplay}, {"larm", larm}, {"hasrope", hasrope}},
               Rm::traproom, 0);
}

// Gives a null pointer when no such instance is there. Tests that dereference the result directly
// count on the object being present at that moment; a miss there would crash the run rather than
// fail one check.
Instance* first(std::string_view object) { return world().first(object_named(object)); }
double line_of(Harness& h, std::string_view object, std::string_view field) {
  return h.field(object, field).number();
}

// One press on the continue marker once it takes presses.
void press_on(Harness& h) {
  // A fatal assertion in a void helper leaves only the helper, so the calling test runs on and may
  // report further failures that follow from this one.
  ASSERT_TRUE(h.until([] { return exists_named("obj_it1close"); }, 300));
  // The marker's existence alone is not enough. It gets 50 more steps, because a click that comes
  // before it takes presses would not move the talk on.
  h.step(50);
  h.click(600, 200);
}

// The girl uses an item on Dadera at the repair place and walks there.
void use_on_dadera(Harness& h, int item) {
  // Waiting for hideall to be 0 lets a second hand-over follow the first: the talk before it must
  // have given the screen back, and Dadera must stand there in his repairing form.
  ASSERT_TRUE(h.until([] { return g.hideall == 0 && exists_named("obj_oshipward_fixship"); }, 60));
  // The item has to be in hand before the press, since the press decides what she walks over to
  // do.
  hold(item);
  ASSERT_TRUE(h.press_object("obj_oshipward_fixship"));
  // Releasing ends the press, so that a later one counts as a new press.
  h.release(0, 0);
}

constexpr int kBerry = kFireBerry;

// Each block builds its own Harness in its own scope, so one stage's game is gone before the next
// begins. Stage 13 finds Dadera blinking by the ship, 14 finds him repairing it, and 15 and 16
// find him in none of his three forms.
TEST(OutsideShip, EachStageOfTheStoryFindsDaderaWhereItLeftHim) {
  {
    Harness h;
    enter(h, 13);
    const Instance* by = first("obj_oshipward_blink");
    ASSERT_NE(by, nullptr);
    EXPECT_EQ(by->x, 424);
    EXPECT_EQ(by->y, 404);
    EXPECT_TRUE(exists_named("obj_longerfadein"));
    // The screen is checked two steps after entry, so the test makes no claim about the entry
    // frame itself.
    h.step(2);
    EXPECT_EQ(g.hideall, 1);
  }
  {
    Harness h;
    enter(h, 14, 21);
    const Instance* at = first("obj_oshipward_fixship");
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->x, 214);
    EXPECT_EQ(at->y, 370);
    // The long wait gives a late talk time to appear; checked right after entry, its absence would
    // prove little.
    h.step(200);
    EXPECT_FALSE(exists_named("obj_it1_speak")) << "no talk is pending";
    EXPECT_EQ(g.hideall, 0);
    EXPECT_EQ(ini_number(h, "save", "haspills"), 1);
  }
  // Both stages share the same expectations: once the repair is over, the outside looks the same
  // whether the story stands at 15 or 16.
  for (int stage : {15, 16}) {
    Harness h;
    enter(h, stage, 21, 24);
    h.step(10);
    for (const char* actor : {"obj_oshipward_blink", "obj_oshipward_fixship", "obj_oshipward_hitship"})
      EXPECT_FALSE(exists_named(actor)) << stage << " " << actor;
    // Frame 0 of the door is shut and frame 7 is open; the other door checks here read the same
    // two values.
    EXPECT_EQ(first("obj_itshipout_door")->image_index, 0) << "the door starts closed";
  }
}

TEST(OutsideShip, BothHandOverOrdersEndInTheDepartureAndTheFirstSavesWithTheRemoval) {
  struct Case {
    const char* name;
    int first_item, first_line, presses_to_end;
    int second_item, second_line, presses_to_30;
  };
  const Case cases[] = {
      {.name = "water first",
       .first_item = kBucket,
       .first_line = 16,
       .presses_to_end = 6,
       .second_item = kBerry,
       .second_line = 19,
       .presses_to_30 = 2},
      {.name = "berry first",
       .first_item = kBerry,
       .first_line = 19,
       .presses_to_end = 2,
       .second_item = kBucket,
       .second_line = 16,
       .presses_to_30 = 6},
  };
  for (const Case& c : cases) {
    Harness h;
    // With hasrope at 23 he takes the bucket; the test of the empty bucket enters with 22 and gets
    // only the remark.
    enter(h, 14, 21, 23);
    h.step(6);
    use_on_dadera(h, c.first_item);
    ASSERT_TRUE(h.until([] { return exists_named("obj_it1_nylaspeak"); }, 300)) << c.name;
    EXPECT_EQ(line_of(h, "obj_it1_nylaspeak", "nyladialog"), c.first_line) << c.name;
    EXPECT_EQ(g.use4, 0) << c.name;
    for (int i = 0; i < c.presses_to_end; ++i) press_on(h);
    // Each gift leaves its own pair of values: hasrope 24 and wacket 3 for the bucket, winmon 20
    // and fberry 3 for the berry. They are read from the save rather than from g, before the
    // second hand-over, so a value that was set but not yet written would fail here.
    if (c.first_item == kBucket) {
      EXPECT_EQ(ini_number(h, "save", "hasrope"), 24) << c.name;
      EXPECT_EQ(ini_number(h, "save", "wacket"), 3) << c.name << ": the removal is saved with the gift";
    } else {
      EXPECT_EQ(ini_number(h, "save", "winmon"), 20) << c.name;
      EXPECT_EQ(ini_number(h, "save", "fberry"), 3) << c.name << ": the removal is saved with the gift";
    }
    // One gift alone must not move the story on.
    EXPECT_EQ(g.secondplay, 14) << c.name;
    use_on_dadera(h, c.second_item);
    ASSERT_TRUE(h.until([] { return exists_named("obj_it1_nylaspeak"); }, 300)) << c.name;
    EXPECT_EQ(line_of(h, "obj_it1_nylaspeak", "nyladialog"), c.second_line) << c.name;
    for (int i = 0; i < c.presses_to_30; ++i) press_on(h);
    EXPECT_EQ(line_of(h, "obj_it1_speak", "speak"), 30) << c.name;
    // The second item is removed like the first, but here the live value is read, not the saved
    // one.
    EXPECT_EQ(c.second_item == kBucket ? g.wacket : g.fberry, 3) << c.name;
    // Water first makes the berry the second gift, so winmon must still be 0. Berry first makes it
    // the bucket, so hasrope must still be the 23 the room was entered with, not 24.
    EXPECT_EQ(c.first_item == kBucket ? g.winmon : g.hasrope, c.first_item == kBucket ? 0 : 23)
        << c.name << ": the second hand-over records nothing of its own";
    press_on(h);
    EXPECT_EQ(g.secondplay, 15) << c.name;
    EXPECT_TRUE(exists_named("obj_nylashipwalk")) << c.name;
    EXPECT_TRUE(exists_named("obj_daderashipwalk")) << c.name;
    ASSERT_TRUE(h.until([] { return g.secondplay == 16; }, 400)) << c.name;
    EXPECT_EQ(g.hideall, 0) << c.name;
    // The wait ends on the step where 16 is first seen; the door's frame is read one step after
    // that.
    h.step(1);
    EXPECT_EQ(first("obj_itshipout_door")->image_index, 7) << c.name << ": he left the door open";
  }
}

// Two different refusals share one outcome: the bucket is the right item in the wrong state, with
// hasrope at 22 instead of 23, and the photo is never wanted here.
TEST(OutsideShip, TheEmptyBucketAndOtherItemsGetTheRemarkAndNoTalk) {
  for (int item : {kBucket, kFamilyPhoto}) {
    Harness h;
    enter(h, 14, 21, 22);
    h.step(6);
    // The remark counter is compared with its value from before, so the test does not depend on
    // where it starts and still demands exactly one more.
    const double nowork = g.nowork;
    use_on_dadera(h, item);
    ASSERT_TRUE(h.until([&] { return g.nowork == nowork + 1; }, 300)) << item;
    // A talk that began only after the remark would show up within these steps.
    h.step(60);
    EXPECT_FALSE(exists_named("obj_it1_nylaspeak")) << item;
    EXPECT_FALSE(exists_named("obj_it1_speak")) << item;
    EXPECT_EQ(g.hideall, 0) << item;
  }
}

// The arm's pullah goes to 1, then to -1, and back to 0 at rest. One full swing turns the door
// from shut to open, and the next one turns it back.
TEST(OutsideShip, TheLeverSwingsTheArmThatOpensAndShutsTheDoorWithOrWithoutAnItem) {
  Harness h;
  enter(h, 15, 21, 24);
  h.step(10);
  // The pointer is kept for the whole test, so the door has to remain the same instance through
  // both swings.
  Instance* door = first("obj_itshipout_door");
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(h.press_object("obj_itshipout_spak"));
  h.release(0, 0);
  ASSERT_TRUE(h.until([&] { return h.field("obj_itshipout_spak2", "pullah").number() == 1; }, 300));
  EXPECT_EQ(g.message4, 54);
  // A second press while it swings says the thought again but does not restart the arm.
  ASSERT_TRUE(h.until([&] { return h.field("obj_itshipout_spak2", "pullah").number() == -1; }, 30));
  ASSERT_TRUE(h.press_object("obj_itshipout_spak"));
  h.release(0, 0);
  h.step(3);
  // A restarted arm would be back in its first phase, with pullah at 1; after three steps a -1
  // shows that the first swing is still running.
  EXPECT_EQ(h.field("obj_itshipout_spak2", "pullah").number(), -1);
  // The door and the arm are awaited separately, because an open door does not yet mean that the
  // arm has come to rest. The next pull needs it at rest, as a press during a swing does not start
  // another.
  ASSERT_TRUE(h.until([&] { return door->image_index == 7; }, 60));
  ASSERT_TRUE(h.until([&] { return h.field("obj_itshipout_spak2", "pullah").number() == 0; }, 60));
  EXPECT_EQ(first("obj_itshipout_spak2")->image_angle, 57);
  // Any marked item on the lever: the remark, and the pull all the same.
  const double nowork = g.nowork;
  // The door is open at this point, so a pull that works in spite of the item has to bring it from
  // frame 7 back to 0.
  hold(kFamilyPhoto);
  ASSERT_TRUE(h.press_object("obj_itshipout_spak"));
  h.release(0, 0);
  ASSERT_TRUE(h.until([&] { return door->image_index == 0; }, 300));
  EXPECT_EQ(g.nowork, nowork + 1);
}

// Two spells are run because scenery that is switched only once would pass the first round and
// fail the second.
TEST(OutsideShip, InsaneModeHidesTheShipAndDaderaAndBringsTheCreatureTwiceOver) {
  Harness h;
  enter(h, 14, 21);
  h.step(10);
  const auto playing = [&](const char* s) { return h.audio().is_playing(world().sound(s)); };
  const char* whispers[] = {"snd_whis1", "snd_whis2", "snd_whis3",   "snd_whis4",
                            "snd_whis5", "snd_whis6", "snd_c3wisp1", "snd_c3wisp2"};
  // One whisper out of the eight is enough, so the test leaves open which of them plays.
  const auto whispering = [&] {
    for (const char* w : whispers)
      if (playing(w)) return true;
    return false;
  };
  for (int spell = 0; spell < 2; ++spell) {
    g.insanemode = 1;
    h.step(2);
    EXPECT_FALSE(exists_named("obj_itshipout_door")) << spell;
    EXPECT_FALSE(exists_named("obj_itshipout_bas")) << spell;
    // Dadera has two forms at the ship, fixship and hitship, and may be in either when the mode
    // changes. Both must be gone during the spell, and either one will do after it.
    EXPECT_FALSE(exists_named("obj_oshipward_fixship") || exists_named("obj_oshipward_hitship")) << spell;
    EXPECT_TRUE(exists_named("obj_c4ship_kam1")) << spell;
    EXPECT_TRUE(exists_named("obj_lucis_skeep")) << spell;
    EXPECT_FALSE(playing("snd_shipoutside")) << spell;
    // The whispers get up to 60 steps to start, unlike the scenery, which must have changed within
    // two.
    EXPECT_TRUE(h.until(whispering, 60)) << spell;
    g.insanemode = 0;
    h.step(2);
    EXPECT_TRUE(exists_named("obj_itshipout_door")) << spell;
    EXPECT_TRUE(exists_named("obj_oshipward_fixship") || exists_named("obj_oshipward_hitship")) << spell;
    EXPECT_FALSE(exists_named("obj_c4ship_kam1")) << spell;
    EXPECT_TRUE(playing("snd_shipoutside")) << spell;
    // A whisper still sounding from the spell must be cut off, not left to play out over the
    // returning ship sounds.
    EXPECT_FALSE(whispering()) << spell;
  }
}

// The first press says 226. The second comes 2 steps later, within the five frames, and repeats
// 226. The third comes 8 steps after that, outside them, and moves on to 227.
TEST(OutsideShip, TheHairSaysItsThoughtAgainWithinFiveFramesAndTheOtherLater) {
  Harness h;
  enter(h, 14, 21);
  h.step(10);
  g.insanemode = 1;
  h.step(2);
  struct Press {
    int thought;
    // The wait after a press decides the thought of the next row, not that of its own row.
    int frames_after;
  };
  const Press presses[] = {{.thought = 226, .frames_after = 2},
                           {.thought = 226, .frames_after = 8},
                           {.thought = 227, .frames_after = 0}};
  for (const Press& p : presses) {
    ASSERT_TRUE(h.press_object("obj_lucis_skeep"));
    h.release(0, 0);
    EXPECT_EQ(g.message4, p.thought) << p.frames_after;
    h.step(p.frames_after);
  }
}

TEST(OutsideShip, BeforeDaderaGoesInTheShipsUpperHotSpotsTakeNoPressAtAll) {
  Harness h;
  enter(h, 14, 21);
  h.step(10);
  first("obj_oshipward_fixship")->x = 700;  // out of the way of the presses
  for (const char* spot : {"obj_itshipout_vent", "obj_itshipout_panel", "obj_itshipout_buttonclick",
                           "obj_itshipout_hornclick", "obj_itshipout_cogclick", "obj_itshipout_door"}) {
    // The marker of a taken press is cleared before each spot, so that a value left by an earlier
    // one cannot be mistaken for this one's.
    g.clicked = 0;
    // The press itself succeeds because the object is there to be pressed; that the spot ignores
    // it is shown by clicked staying 0.
    ASSERT_TRUE(h.press_object(spot)) << spot;
    EXPECT_EQ(g.clicked, 0) << spot;
    h.release(0, 0);
    // The steps give a delayed close-up or thought time to appear before its absence is checked.
    h.step(20);
    EXPECT_FALSE(exists_named("obj_eye")) << spot;
    EXPECT_EQ(g.message4, 0) << spot;
  }
  // The eye answers already.
  ASSERT_TRUE(h.press_object("obj_itshipout_eyebas"));
  // This is the counterpart to the loop: the same kind of press is taken at the same stage, so the
  // zeros above come from the spots and not from presses that never arrive.
  EXPECT_EQ(g.clicked, 7);
  h.release(0, 0);
  ASSERT_TRUE(h.until([] { return g.message4 == 48; }, 300));
}

// The girl and the cat board through the door the lever opened; the ship leaves in smoke.
TEST(OutsideShip, ThePuffsStopMultiplyingOnceTheShipLiftsOff) {
  Harness h;
  // Stage 16 is the one where Dadera is already inside; the door still starts shut after an entry,
  // so the lever has to be pulled first.
  enter(h, 16, 21, 24);
  h.step(10);
  Instance* door = first("obj_itshipout_door");
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(walk_to(h, "obj_itshipout_spak"));
  ASSERT_TRUE(h.until([&] { return door->image_index == 7; }, 300)) << "the lever opens the door";
  // The door is clicked only once the screen is free again, as the pull may still hold it.
  ASSERT_TRUE(h.until([] { return g.hideall == 0; }, 300));
  ASSERT_TRUE(h.click_object("obj_itshipout_door"));
  const ObjectId smoke = object_named("obj_c4ship_smoke");
  ASSERT_TRUE(h.until([&] { return world().count(smoke) >= 2; }, 1200)) << "each puff starts the next";
  ASSERT_TRUE(h.until([] { return exists_named("obj_shipgoodbye"); }, 1200));
  // The count at lift-off becomes the ceiling. Puffs may fade from here on, but if one still
  // started another, the number could rise above it.
  const int after = world().count(smoke);
  // The door is made invisible but its instance stays, which is why it can still be read here,
  // whereas the leg and the light must be gone altogether.
  EXPECT_EQ(first("obj_itshipout_door")->image_alpha, 0);
  EXPECT_FALSE(exists_named("obj_shipleg_1"));
  EXPECT_FALSE(exists_named("obj_itshipout_singlight"));
  // The loop has no step limit of its own. It ends with the long fade or with a failed assertion,
  // and the room check stops it if the room changes without that fade.
  while (!exists_named("obj_longfadein")) {
    h.step(1);
    ASSERT_LE(world().count(smoke), after);
    ASSERT_EQ(room(), code(Rm::outsideship));
  }
  ASSERT_TRUE(h.until([] { return room() == code(Rm::cockpitroom); }, 200))
      << "the long fade leads to the cockpit";
}

TEST(OutsideShip, HisRequestAnsweredAGoesStraightToTheBucketAndBAddsHisWarning) {
  struct Case {
    const char* choice;
    std::vector<int> dadera_lines;  // his lines from the answer to the bucket
  };
  const Case cases[] = {{"obj_it1A", {17}}, {"obj_it1B", {19, 17}}};
  for (const Case& c : cases) {
    Harness h;
    enter(h, 14, 21);  // no arrival of its own running
    h.step(6);
    const TalkKit* k = talk_family("It1");
    ASSERT_NE(k, nullptr);
    start_talk(*k, other(16), 300, 30);
    // Both answers can be chosen only once dialog has reached 3; ten more steps pass before the
    // click.
    ASSERT_TRUE(h.until([] { return g.dialog == 3; }, 120)) << c.choice;
    h.step(10);
    ASSERT_TRUE(h.click_object(c.choice)) << c.choice;
    for (std::size_t i = 0; i < c.dadera_lines.size(); ++i) {
      ASSERT_TRUE(h.until([] { return exists_named("obj_it1_speak"); }, 120)) << c.choice;
      EXPECT_EQ(line_of(h, "obj_it1_speak", "speak"), c.dadera_lines[i]) << c.choice << " " << i;
      if (i + 1 == c.dadera_lines.size()) break;
      press_on(h);  // his warning brings her change of mind, which brings the bucket line
      EXPECT_EQ(line_of(h, "obj_it1_nylaspeak", "nyladialog"), 10) << c.choice;
      press_on(h);
    }
    press_on(h);
    EXPECT_TRUE(exists_named("obj_itbucketget")) << c.choice;
    EXPECT_EQ(g.focus, 1) << c.choice;
  }
}

// One Harness serves both visits, because the second entry is the point. After 25, 27, 25 the next
// line in turn would be 27, so a 25 on the second visit shows that entering begins the sequence
// anew.
TEST(OutsideShip, EveryVisitStartsHisRepeatLinesWith25) {
  Harness h;
  for (int visit = 0; visit < 2; ++visit) {
    enter(h, 14, 21);
    h.step(6);
    for (int expected : {25, 27, 25}) {
      // From the second line on, this waits for the talk before it to end and free the screen.
      ASSERT_TRUE(h.until([] { return g.hideall == 0 && exists_named("obj_oshipward_fixship"); }, 60));
      ASSERT_TRUE(h.press_object("obj_oshipward_fixship"));
      h.release(0, 0);
      ASSERT_TRUE(h.until([] { return exists_named("obj_it1_speak"); }, 300));
      EXPECT_EQ(line_of(h, "obj_it1_speak", "speak"), expected) << visit;
      EXPECT_EQ(first("obj_it1_speak")->x, 100) << visit;
      if (expected == 25) press_on(h);
      press_on(h);
    }
  }
}

// Plays single rows of the talk table and reads where her answer is placed, without walking
// through the talks that contain them.
TEST(It1Family, HerFirstWordsAtTheTrapStandHigherThanHerOtherLines) {
  Harness h;
  enter(h, 14, 21);
  h.step(6);
  const TalkKit* k = talk_family("It1");
  ASSERT_NE(k, nullptr);
  struct Case {
    int his;   // his line, whose row brings her answer
    double y;  // where her answer stands
  };
  const Case cases[] = {{.his = 3, .y = 30},  {.his = 5, .y = 30},  {.his = 45, .y = 30},
                        {.his = 46, .y = 30}, {.his = 15, .y = 80}, {.his = 38, .y = 80},
                        {.his = 41, .y = 80}};
  for (const Case& c : cases) {
    const TalkRow* r = row_of(*k->def, other(c.his));
    ASSERT_NE(r, nullptr) << c.his;
    act(*k, *r);
    ASSERT_NE(first("obj_it1_nylaspeak"), nullptr) << c.his;
    EXPECT_EQ(first("obj_it1_nylaspeak")->y, c.y) << c.his;
    // The speech of one row has to be gone before the next is played, or first() could find the
    // old one and read its position.
    clear_family_group(*k);
    h.step(2);
  }
}

}  // namespace
}  // namespace nyla::game
