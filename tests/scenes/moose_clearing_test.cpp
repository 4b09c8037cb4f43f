// The moose clearing: Death's talk and his figure, the walk up the tree and the way down, the
// exits, and the fire berries from the tree with the close-up that grants the berry.
#include <gtest/gtest.h>

#include "game/characters/poses.hpp"
#include "game/core/save.hpp"
#include "game/scenes/forest/mooseroom.hpp"
#include "game/scenes/forest/mooseroom_spots.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Plays the moose clearing frame by frame: Death's talk, the climb it leads to, the way down, the
// exits, and the berries that can be reached only from the tree. Story values choose the branch,
// above all sawtoilet, where 0 gives the first talk and 20 the later one. Talk tests advance with
// go_on and pick and read the two sides' lines, where 0 means no line is up; the tree tests skip
// the talk and put the girl straight up. Presses and releases take frames of their own, so exact
// timings have to count them along with the steps.
const TalkKit& death() { return *talk_family("Death"); }
int death_line() { return line_no("Death", Side::Other); }
int girl_line() { return line_no("Death", Side::Girl); }

// The world is insane because the skeleton is away while sane and could not be pressed. A
// secondplay of 12 also opens the left exit.
void enter_insane(Harness& h, double sawtoilet = 0) {
  enter_forest(h, Rm::mooseroom,
               {{"secondplay", 12}, {"insanemode", 1}, {"sawtoilet", sawtoilet}, {"hasrope", 23}},
               Rm::portroom);
}

// The girl walks to the skeleton and the talk begins.
void talk_at_skeleton(Harness& h) {
  ASSERT_TRUE(h.click_object("obj_moose_moose"));
  ASSERT_TRUE(h.until([] { return death_line() > 0; }, 300));
}

// A missing object gives -1, which matches neither the 0 of a closed exit nor the 1 of an open
// one, so absence cannot pass for either.
double alpha_of(const char* object) {
  const Instance* i = world().first(object_named(object));
  return i ? i->image_alpha.v : -1;
}

// Up in the tree at once, resting on the last image, the interface shown.
void sit_in_tree(Harness& h) {
  // Starts with the first climbing figure, leaving out talk and walk. The wait also needs hideall
  // at 0, since the interface comes back only when the climb is done and presses before that would
  // not count.
  girl_becomes("obj_moose_nylaclimb1");
  ASSERT_TRUE(h.until([] { return girl_in_tree() && g.hideall == 0; }, 300));
}

TEST(DeathTalk, TheFirstLineTakesAPressOnlyOnceItsMarkerIsReady) {
  Harness h;
  enter_insane(h);
  start_talk(death(), other(1), 0, 0);
  // The press after these 39 steps is frame 40 and its release frame 41; with the 18 steps below,
  // the second press falls on frame 60.
  h.step(39);
  h.press(600, 300);
  h.release(600, 300);
  EXPECT_EQ(girl_line(), 0) << "40 frames in, the marker takes no press";
  // The early press must be dropped, not kept: the line is still Death's first and no answer of
  // hers has begun.
  EXPECT_EQ(death_line(), 1);
  h.step(18);
  h.press(600, 300);
  EXPECT_EQ(girl_line(), 1);
  EXPECT_TRUE(exists<obj_nyla_shun>());
}

TEST(DeathTalk, FourAnswersASendTheGirlUpTheTreeAndSaveThatTheTalkWasHad) {
  Harness h;
  enter_insane(h);
  talk_at_skeleton(h);
  EXPECT_EQ(death_line(), 1);
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(go_on(h));
  ASSERT_TRUE(go_on(h));
  EXPECT_EQ(death_line(), 2);
  for (int question = 1; question <= 3; ++question) ASSERT_TRUE(pick(h, "Death", "obj_deathA")) << question;
  ASSERT_TRUE(h.until([] { return death_line() == 5; }, 200));
  ASSERT_TRUE(go_on(h));
  ASSERT_TRUE(go_on(h));
  EXPECT_EQ(girl_line(), 8);
  EXPECT_FALSE(exists<obj_deadlee_enter>()) << "the figure shows only after the girl's line 8";
  ASSERT_TRUE(go_on(h));
  // The pause: no line and no marker while Death shows himself; his line 7 comes 30 frames on.
  h.step();
  // Adding both sides checks in one go that neither is speaking.
  EXPECT_EQ(death_line() + girl_line(), 0);
  ASSERT_TRUE(h.until([] { return exists<obj_deadlee_enter>(); }, 5));
  ASSERT_TRUE(h.until([] { return death_line() == 7; }, 40));
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(pick(h, "Death", "obj_deathA"));
  ASSERT_TRUE(h.until([] { return death_line() == 8; }, 200));
  for (int press = 0; press < 7; ++press) ASSERT_TRUE(go_on(h)) << press;
  EXPECT_EQ(girl_line(), 13);
  EXPECT_EQ(g.sawtoilet, 0);
  ASSERT_TRUE(go_on(h));
  h.step();
  EXPECT_EQ(g.sawtoilet, 20);
  EXPECT_EQ(ini_number(h, "save", "sawtoilet"), 20);
  EXPECT_TRUE(exists_named("obj_deadlenyla_walk"));
  EXPECT_FALSE(exists_named("obj_deadlee_moves") || exists_named("obj_deadlee_talk")) << "Death withdraws";
  // The walk to the tree and both climbing figures run on their own from here; no press is needed
  // until the interface returns.
  ASSERT_TRUE(h.until([] { return girl_in_tree() && g.hideall == 0; }, 300));
  const Instance* up = h.find("obj_moose_nylaclimb2");
  // Images count from 0, so the last one is the number of images less 1; she has to rest there
  // instead of starting the climb over.
  EXPECT_EQ(up->image_index, up->image_number() - 1);
  // The exits are read one frame later, once they have had a step to notice that she is in the
  // tree.
  h.step();
  EXPECT_EQ(alpha_of("obj_eye_left"), 0);
  EXPECT_EQ(alpha_of("obj_eye_right"), 0);
  EXPECT_FALSE(exists<obj_deadlee_enter>()) << "withdrawn for good";
}

TEST(DeathTalk, AnAnswerBEndsTheFirstTalkAndLeavesItToBeHadAgain) {
  struct Case {
    int picks_a;  // answers A before the B
    int girl_line;
    bool death_shown;
  };
  for (const Case c : {Case{0, 3, false}, Case{1, 5, false}, Case{2, 7, false}, Case{3, 10, true}}) {
    Harness h;
    enter_insane(h);
    talk_at_skeleton(h);
    ASSERT_TRUE(go_on(h));
    ASSERT_TRUE(go_on(h));
    for (int i = 0; i < c.picks_a; ++i) ASSERT_TRUE(pick(h, "Death", "obj_deathA"));
    if (c.death_shown) {
      ASSERT_TRUE(h.until([] { return death_line() == 5; }, 200));
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(go_on(h));
      ASSERT_TRUE(h.until([] { return death_line() == 7; }, 60));
    }
    ASSERT_TRUE(pick(h, "Death", "obj_deathB"));
    ASSERT_TRUE(h.until([&] { return girl_line() == c.girl_line; }, 5)) << c.girl_line;
    // Any of the three figures counts as shown, because entering, idling and talking are separate
    // objects that take turns.
    EXPECT_EQ(
        exists_named("obj_deadlee_moves") || exists_named("obj_deadlee_talk") || exists<obj_deadlee_enter>(),
        c.death_shown);
    ASSERT_TRUE(go_on(h));
    EXPECT_FALSE(exists_named("obj_deadlee_moves") || exists_named("obj_deadlee_talk")) << c.girl_line;
    // The entering figure is also the one used for withdrawing, so it is expected back after the
    // idle and talking ones have gone.
    EXPECT_EQ(exists<obj_deadlee_enter>(), c.death_shown) << "only a shown Death withdraws";
    // The press and its release took two frames: the cat controller gives control back in the
    // second frame after the press.
    EXPECT_EQ(g.hideall, 1);
    h.step();
    EXPECT_EQ(g.hideall, 0) << c.girl_line;
    EXPECT_EQ(g.movable, 1);
    EXPECT_EQ(g.dialog, 0);
    EXPECT_EQ(g.sawtoilet, 0);
    // The next press on the skeleton begins the first talk again.
    talk_at_skeleton(h);
    EXPECT_EQ(death_line(), 1);
  }
}

TEST(DeathTalk, TheLaterVisitSendsHerUpAgainOnAOrLetsHerGoOnB) {
  for (const bool a : {true, false}) {
    Harness h;
    enter_insane(h, 20);
    talk_at_skeleton(h);
    EXPECT_EQ(death_line(), 13);
    EXPECT_TRUE(exists<obj_deadlee_enter>()) << "Death enters with his first line";
    ASSERT_TRUE(pick(h, "Death", a ? "obj_deathA" : "obj_deathB"));
    EXPECT_EQ(girl_line(), a ? 14 : 15);
    ASSERT_TRUE(go_on(h));
    EXPECT_EQ(death_line(), a ? 14 : 15);
    if (a) {
      ASSERT_TRUE(go_on(h));
      h.step();
      EXPECT_TRUE(exists_named("obj_deadlenyla_walk"));
      EXPECT_EQ(g.hideall, 1) << "the climb gives the interface back, not the talk";
    } else {
      // The B branch has no climb to hand control back, so the talk itself must run out: four
      // presses, then two frames.
      for (int press = 0; press < 4; ++press) ASSERT_TRUE(go_on(h)) << press;
      h.step(2);
      EXPECT_EQ(g.hideall, 0);
      EXPECT_TRUE(exists<nyla_girl>());
    }
    EXPECT_EQ(g.sawtoilet, 20);
  }
}

TEST(DeathFigure, EntersIdlesMakesItsGestureWithLine7AndWithdrawsThreeTimesAsFast) {
  Harness h;
  enter_insane(h);
  // Set by hand because the sequence is played without the talk that would normally be holding the
  // interface.
  g.hideall = 1;
  play_sequence("death_enters");  // as the girl's line 8 asks
  h.step(2);
  ASSERT_TRUE(exists<obj_deadlee_enter>());
  const int n = the<obj_deadlee_enter>()->image_number();
  ASSERT_LE(3 * n - 1, 29) << "the idle loop starts before line 7";
  int frames = 0;
  // The limit of 100 keeps a figure that never arrives from hanging the test; the frame count
  // below then fails.
  while (!exists_named("obj_deadlee_moves") && frames < 100) {
    h.step();
    ++frames;
  }
  EXPECT_EQ(frames, 3 * n - 1);
  h.step(30 - frames - 1);
  EXPECT_EQ(death_line(), 0);
  h.step();
  EXPECT_EQ(death_line(), 7) << "30 frames after he shows";
  EXPECT_TRUE(exists_named("obj_deadlee_talk"));
  EXPECT_FALSE(exists_named("obj_deadlee_moves"));
  play_sequence("death_leaves");
  EXPECT_FALSE(exists_named("obj_deadlee_talk"));
  frames = 0;
  while (exists<obj_deadlee_enter>() && frames < 100) {
    h.step();
    ++frames;
  }
  // Withdrawing takes one frame for each image and one more, against three for each on entering:
  // with 10 images, 11 frames against 29.
  EXPECT_EQ(frames, n + 1);
}

TEST(MooseTree, APressOnTheSkeletonBringsHerDownToStandBesideIt) {
  Harness h;
  enter_insane(h, 20);
  sit_in_tree(h);
  ASSERT_TRUE(h.click_object("obj_moose_moose"));
  EXPECT_TRUE(exists_named("obj_moose_nyladown1"));
  // She stops counting as in the tree as soon as the descent begins, not when she reaches the
  // ground.
  EXPECT_FALSE(girl_in_tree());
  ASSERT_TRUE(h.until([] { return exists<obj_nyla_blink>(); }, 200));
  const auto* girl = the<obj_nyla_blink>();
  EXPECT_EQ(girl->x, 240);
  EXPECT_EQ(girl->y, 368);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(death_line(), 0) << "the press that brings her down starts no talk";
}

TEST(MooseTree, BackToSaneInTheTreeSheCannotClimbDownAndTheTreeAnswersAtOnce) {
  Harness h;
  enter_insane(h, 20);
  sit_in_tree(h);
  g.insanemode = 0;
  // The skeleton reacts to the change of mode in its own step, so one frame has to pass before the
  // press is tried.
  h.step();
  EXPECT_FALSE(h.click_object("obj_moose_moose")) << "the skeleton is away while sane";
  EXPECT_TRUE(girl_in_tree());
  g.hideall = 1;  // no guard: it answers whatever holds the screen
  ASSERT_TRUE(h.click_object("obj_moose_treeclick"));
  EXPECT_EQ(g.message4, 60);
  EXPECT_EQ(g.clicked, 0) << "no walk is registered";
}

TEST(MooseExits, TheLeftOpensAt12AndBothCloseWhileSheIsInTheTree) {
  struct Case {
    double secondplay;
    bool in_tree;
    double left, right;
  };
  // At 11 only the right exit is open and at 12 both are; the third case keeps 12, so the tree
  // alone accounts for both being closed.
  for (const Case c : {Case{11, false, 0, 1}, Case{12, false, 1, 1}, Case{12, true, 0, 0}}) {
    Harness h;
    enter_forest(h, Rm::mooseroom, {{"secondplay", c.secondplay}}, Rm::portroom);
    if (c.in_tree) sit_in_tree(h);
    h.step();
    EXPECT_EQ(alpha_of("obj_eye_left"), c.left) << c.secondplay << c.in_tree;
    EXPECT_EQ(alpha_of("obj_eye_right"), c.right) << c.secondplay << c.in_tree;
  }
}

TEST(FireBerries, FromTheTreeEachItemAndModeGivesItsAnswer) {
  // Item numbers as g.marked holds them while an item is in use.
  constexpr int kKnife = 64, kBucket = 86, kMatches = 42;
  struct Case {
    double insane, item, hascodenote, hasrope;
    double thought;  // 0: none
    bool remark, closeup, cleared;
    double fire_after;
  };
  // A hascodenote of 31 stands for the fire being out. While insane the knife opens the close-up
  // only then; otherwise it gets thought 7. The bucket puts the fire out when hasrope is 23,
  // taking 0 to 31, but at 22 it gives thought 323 and changes nothing. While sane the fire does
  // not matter and the knife works at once.
  const Case cases[] = {
      {0, 0, 0, 23, 8, false, false, false, 0},          {0, kKnife, 0, 23, 0, false, true, true, 0},
      {0, kBucket, 0, 23, 0, true, false, false, 0},     {1, 0, 0, 23, 18, false, false, false, 0},
      {1, 0, 31, 23, 8, false, false, false, 31},        {1, kKnife, 0, 23, 7, false, false, true, 0},
      {1, kKnife, 31, 23, 0, false, true, true, 31},     {1, kBucket, 0, 23, 318, false, false, true, 31},
      {1, kBucket, 31, 23, 318, false, false, true, 31}, {1, kBucket, 0, 22, 323, false, false, true, 0},
      {1, kMatches, 0, 23, 0, true, false, false, 0},
  };
  for (const Case& c : cases) {
    const std::string what = "insane " + std::to_string(c.insane) + " item " + std::to_string(c.item) +
                             " fire " + std::to_string(c.hascodenote);
    Harness h;
    enter_forest(h, Rm::mooseroom,
                 {{"secondplay", 12},
                  {"insanemode", c.insane},
                  {"hascodenote", c.hascodenote},
                  {"hasrope", c.hasrope}},
                 Rm::portroom);
    sit_in_tree(h);
    // Cleared so that a thought left from the entry or the climb cannot pass for the answer to
    // this press.
    g.message4 = 0;
    // The remark is seen as a rise of this counter by 1, whatever value it starts from.
    const double nowork = g.nowork;
    if (c.item > 0) {
      g.use4 = 1;
      g.marked = c.item;
    }
    ASSERT_TRUE(h.click_object("obj_moose_berries")) << what;
    EXPECT_EQ(g.message4, c.thought) << what;
    EXPECT_EQ(g.nowork - nowork, c.remark ? 1 : 0) << what;
    EXPECT_EQ(exists<obj_moose_bigberries>(), c.closeup) << what;
    // Checked only where the item must leave her hand; the other rows say nothing about whether it
    // stays.
    if (c.cleared) {
      EXPECT_EQ(g.use4 + g.marked, 0) << what;
    }
    EXPECT_EQ(g.hascodenote, c.fire_after) << what;
    EXPECT_EQ(g.hasrope, c.hasrope) << what << ": the bucket stays as it was";
    // Also covers the row where the fire was out already: the bucket gets the same thought and the
    // sound must still be silent.
    if (c.insane == 1 && c.item == kBucket && c.hasrope == 23) {
      h.step();
      EXPECT_FALSE(h.audio().is_playing(world().sound("snd_fireplace"))) << what;
    }
  }
}

TEST(FireBerries, TheCloseUpGrantsTheBerryOnAPressAfter60Frames) {
  // The bucket's state decides a second saved value: with hasrope at 23 taking the berry also
  // saves hasdonut as 20, with 22 it stays 0.
  for (const double hasrope : {23.0, 22.0}) {
    Harness h;
    enter_forest(h, Rm::mooseroom,
                 {{"secondplay", 12}, {"insanemode", 1}, {"hascodenote", 31}, {"hasrope", hasrope}},
                 Rm::portroom);
    sit_in_tree(h);
    g.use4 = 1;
    g.marked = 64;
    ASSERT_TRUE(h.click_object("obj_moose_berries"));
    ASSERT_TRUE(exists<obj_moose_bigberries>());
    EXPECT_EQ(g.focus, 1);
    // She is hidden, not removed, while the close-up is open, so closing it only has to bring her
    // alpha back to 1.
    EXPECT_EQ(h.find("obj_moose_nylaclimb2")->image_alpha, 0);
    // The 28 steps and the click's press and release make 30 frames, too early; 38 more bring the
    // next press past the 60 the close-up waits for.
    h.step(28);
    h.click(100, 100);
    EXPECT_TRUE(exists<obj_moose_bigberries>()) << "30 frames in a press is ignored";
    EXPECT_LE(g.fberry, 0);
    h.step(38);
    h.click(100, 100);
    EXPECT_FALSE(exists<obj_moose_bigberries>());
    EXPECT_EQ(g.fberry > 0, true);
    EXPECT_EQ(g.hideinv, 0);
    EXPECT_EQ(g.hideall, 0);
    EXPECT_EQ(h.find("obj_moose_nylaclimb2")->image_alpha, 1);
    EXPECT_EQ(ini_number(h, "save", "fberry"), 1);
    EXPECT_EQ(ini_number(h, "save", "hasdonut"), hasrope == 23 ? 20 : 0) << hasrope;
    // The berries and the fire are given two frames after closing to go.
    h.step(2);
    EXPECT_FALSE(exists<fire_berries>()) << "the berries and the fire go";
    EXPECT_FALSE(exists<obj_moose_fire>());
  }
}

}  // namespace
}  // namespace nyla::game
