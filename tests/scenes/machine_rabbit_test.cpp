// The mechanical rabbit of the insane machine room, its carrots and the achievement, the
// room's insane-mode pieces and the little rabbit's outfit.
#include <gtest/gtest.h>

#include "game/characters/poses.hpp"
#include "game/interface/text4.hpp"
#include "tests/scenes/machine_room_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Looked up at each call, so it is right after a room change too. The object must exist, as there
// is no check for null; even unseen, the rabbit is in the room.
Instance& rabbit() { return *first_of("obj_his_static"); }
// Holds carrotter, the count of carrots given in this visit; a new visit brings a new object and a
// count from 0.
obj_hissromsave& room() { return *the<obj_hissromsave>(); }
bool shows(const char* sprite) { return rabbit().sprite_index == world().sprite(sprite); }

// garrot 2 puts a carrot in the inventory, and the extra step lets the room's insane pieces
// appear. At pc 23 the arrival makes her sane again, so a caller there must set the mode itself.
void enter_insane(Harness& h, double pc = 24) {
  enter_machine_room(h, {{"pc", pc}, {"insanemode", 1}, {"garrot", 2}});
  h.step();
}

// A carrot from the inventory given to the rabbit; true once it lies down with it.
bool feed(Harness& h) {
  in_hand(96);
  if (!walk_to(h, "obj_his_static")) return false;
  // berryplaced is 20 during a meal and 19 when the rabbit is idle.
  return g.berryplaced == 20;
}
bool meal_over(Harness& h) {
  // Both are asked for, as the next carrot needs the meal ended and the rabbit back in its idle
  // picture.
  return h.until([] { return g.berryplaced == 19 && shows("spr_his_static"); }, 600);
}

TEST(MechanicalRabbit, SaneOrBeforeTheCatIsTakenItCanNeitherBeSeenNorPressed) {
  struct Case {
    double pc, mode;
  };
  // Each case lacks just one of the two conditions: pc 24 without insanity, then insanity at pc
  // 23.
  for (const Case c : {Case{24, 0}, Case{23, 1}}) {
    Harness h;
    enter_machine_room(h, {{"pc", c.pc}, {"insanemode", c.mode}});
    h.step(2);
    g.hideall = 0;
    EXPECT_EQ(rabbit().image_alpha, 0) << c.pc;
    // The pointer goes 60 pixels above the rabbit's origin, where its picture would be. 26 is its
    // label and 18 its press, and neither may appear.
    h.move(rabbit().x, rabbit().y - 60);
    h.step();
    EXPECT_NE(g.item4, 26) << c.pc;
    h.click(rabbit().x, rabbit().y - 60);
    EXPECT_NE(g.clicked, 18) << c.pc;
  }
}

TEST(MechanicalRabbit, LookedAtIdleItGrumblesAndWhileItEatsItDoesNot) {
  Harness h;
  enter_insane(h);
  ASSERT_EQ(rabbit().image_alpha, 1);
  // The thoughts take turns, each with its own pose, so two looks are needed to see both.
  for (const auto& [thought, pose] : {std::pair{123, "obj_nyla_pickup"}, std::pair{239, "obj_nyla_unsure"}}) {
    const int grumbles = h.plays("snd_rabbit");
    ASSERT_TRUE(walk_to(h, "obj_his_static"));
    EXPECT_EQ(g.message4, thought);
    EXPECT_TRUE(shows("spr_his_rawitgrump"));
    EXPECT_EQ(h.plays("snd_rabbit"), grumbles + 1);
    h.step(2);
    EXPECT_TRUE(exists_named(pose)) << thought;
    ASSERT_TRUE(h.until([] { return shows("spr_his_static"); }, 120)) << "up to frame 10 and back";
  }
  ASSERT_TRUE(feed(h));
  h.step(20);
  // The same two thoughts come in the same order during a meal, but without the sound and the
  // grumpy picture, which would break off the eating.
  for (int thought : {123, 239}) {
    const int grumbles = h.plays("snd_rabbit");
    ASSERT_TRUE(walk_to(h, "obj_his_static"));
    EXPECT_EQ(g.message4, thought);
    EXPECT_EQ(h.plays("snd_rabbit"), grumbles);
    EXPECT_FALSE(shows("spr_his_rawitgrump"));
  }
}

TEST(MechanicalRabbit, ACarrotLaysItDownToEatBiteByBiteAndASecondIsRefused) {
  Harness h;
  enter_insane(h);
  ASSERT_TRUE(feed(h));
  EXPECT_EQ(g.message4, 124);
  EXPECT_EQ(g.morot, 3);
  EXPECT_EQ(g.use4 + g.marked, 0);
  EXPECT_EQ(room().carrotter, 1);
  // The steps follow in this order: the carrot appears, the rabbit lies down, then the carrot's
  // picture moves on by one bite.
  ASSERT_TRUE(h.until([] { return first_of("obj_his_carot")->image_alpha == 1; }, 3));
  ASSERT_TRUE(h.until([] { return shows("spr_his_down"); }, 20));
  ASSERT_TRUE(h.until([] { return first_of("obj_his_carot")->image_index == 1; }, 120)) << "a bite";
  const double remark = g.nowork;
  // The first carrot left morot at 3, used up. Setting 2 gives her another, so the refusal is due
  // to the meal and not to an empty hand.
  g.morot = 2;
  in_hand(96);
  ASSERT_TRUE(walk_to(h, "obj_his_static"));
  EXPECT_EQ(g.nowork, remark + 1);
  EXPECT_EQ(room().carrotter, 1);
  ASSERT_TRUE(meal_over(h));
  EXPECT_EQ(first_of("obj_his_carot")->image_alpha, 0);
  // The carrot is hidden and also set back to whole, or the next meal would begin with a bitten
  // one.
  EXPECT_EQ(first_of("obj_his_carot")->image_index, 0);
}

TEST(MechanicalRabbit, ThreeCarrotsInOneVisitSetTheAchievementOnce) {
  Harness h;
  enter_insane(h);
  for (int carrot = 1; carrot <= 3; ++carrot) {
    g.morot = 2;
    ASSERT_TRUE(feed(h)) << carrot;
    // The third meal is not waited for, since the achievement counts carrots given and not meals
    // finished.
    if (carrot < 3) {
      ASSERT_TRUE(meal_over(h));
    }
  }
  h.step(30);
  // Comparing the whole list, 30 frames later, also catches the achievement being set a second
  // time.
  EXPECT_EQ(h.achievements().sets, std::vector<std::string>{"ACH_WUNNY"});
}

TEST(MechanicalRabbit, TwoCarrotsAndOneInTheNextVisitSetNothing) {
  Harness h;
  enter_insane(h);
  for (int carrot = 1; carrot <= 2; ++carrot) {
    g.morot = 2;
    ASSERT_TRUE(feed(h));
    ASSERT_TRUE(meal_over(h));
  }
  // Leaving and entering again starts carrotter at 0, so 2 and then 1 never make 3 in one visit.
  h.room(std::to_string(code(Rm::gardhissrom)));
  h.step(3);
  g.insanemode = 1;
  h.step();
  EXPECT_EQ(room().carrotter, 0);
  g.morot = 2;
  ASSERT_TRUE(feed(h));
  h.step(30);
  EXPECT_TRUE(h.achievements().sets.empty());
}

TEST(MechanicalRabbit, AStoreThatComesUpLaterInTheVisitStillGetsIt) {
  Harness h;
  h.achievements().up = false;
  enter_insane(h);
  for (int carrot = 1; carrot <= 3; ++carrot) {
    g.morot = 2;
    ASSERT_TRUE(feed(h));
    // A meal cut short by a return to sanity still counts.
    g.insanemode = 0;
    h.step();
    g.insanemode = 1;
    h.step();
  }
  h.step(5);
  EXPECT_TRUE(h.achievements().sets.empty());
  h.achievements().up = true;
  // One frame is enough, so the room keeps trying as long as the three carrots stand and the store
  // was not up when they were given.
  h.step();
  EXPECT_EQ(h.achievements().sets, std::vector<std::string>{"ACH_WUNNY"});
}

TEST(MechanicalRabbit, TurningSaneEndsTheMealAndCoversTheNoteAgain) {
  Harness h;
  enter_insane(h);
  ASSERT_TRUE(feed(h));
  ASSERT_TRUE(h.until([] { return shows("spr_his_eat"); }, 60));
  g.insanemode = 0;
  h.step();
  EXPECT_EQ(g.berryplaced, 19);
  EXPECT_TRUE(shows("spr_his_static"));
  EXPECT_EQ(first_of("obj_his_carot")->image_alpha, 0);
  // Ending the meal resets the rabbit and the picture of the carrot, but gives nothing back: morot
  // and carrotter keep their values.
  EXPECT_EQ(g.morot, 3) << "the carrot is used up";
  EXPECT_EQ(room().carrotter, 1);
  g.insanemode = 1;
  h.step();
  // (408, 140) is the place of note 2. Its label 68 and its press 2 are free only while the rabbit
  // lies down, as the next test shows at the same point.
  h.move(408, 140);
  h.step();
  EXPECT_NE(g.item4, 68) << "note 2 hides behind the rabbit again";
  h.click(408, 140);
  EXPECT_NE(g.clicked, 2);
}

TEST(MechanicalRabbit, NoteTwoOpensWhileItEats) {
  Harness h;
  enter_insane(h);
  ASSERT_TRUE(feed(h));
  // The pointer waits away from the note while the caption types, so that the label is read from a
  // fresh hover.
  h.move(800, 100);
  h.step(20);  // the thought has typed on
  h.move(408, 140);
  h.step();
  EXPECT_EQ(g.item4, 68);
  ASSERT_TRUE(walk_to(h, "obj_hisclick_2"));
  EXPECT_TRUE(exists_named("obj_hisrum_papelBig"));
}

TEST(MechanicalRabbit, ARoomLeftWhileItEatsStartsTheNextVisitIdle) {
  Harness h;
  enter_insane(h);
  ASSERT_TRUE(feed(h));
  h.room(std::to_string(code(Rm::itlongroom)));
  h.step();
  // An unfinished meal is not carried over: both the running value and the saved one are back at
  // idle.
  EXPECT_EQ(g.berryplaced, 19);
  EXPECT_EQ(ini_number(h, "save", "berryplaced"), 19);
}

TEST(MachineRoomInsane, EachTurnToMadnessDressesTheLittleRabbitAnew) {
  Harness h;
  enter_insane(h, 23);
  g.insanemode = 1;  // the arrival made her sane; a pill since
  h.step();
  EXPECT_EQ(rabbit().image_alpha, 0) << "at pc 23 the mechanical rabbit stays away";
  EXPECT_EQ(first_of("obj_hisred_1")->image_alpha, 1);
  std::set<int> outfits;
  // Each turn goes sane and mad once. If the five outfits are drawn evenly, twelve equal ones
  // would come about once in 5 to the 11th, some 49 million runs, so the check for more than one
  // hardly ever fails by chance.
  for (int turn = 0; turn < 12; ++turn) {
    const Instance* outfit = first_of("obj_rabbit_outfits");
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->x, 100);
    EXPECT_EQ(outfit->y, 181);
    outfits.insert(outfit->image_index.i());
    g.insanemode = 0;
    h.step();
    EXPECT_EQ(first_of("obj_rabbit_outfits"), nullptr);
    EXPECT_EQ(first_of("obj_hisred_1")->image_alpha, 0);
    // first_of does not find deactivated objects, so null here does not mean that the object was
    // destroyed.
    EXPECT_EQ(first_of("obj_redhiss_see"), nullptr) << "deactivated";
    g.insanemode = 1;
    h.step();
  }
  EXPECT_GT(outfits.size(), 1u);
  for (int o : outfits) EXPECT_TRUE(o >= 0 && o <= 4) << o;
}

TEST(MachineRoomInsane, WhileAPillTakesEffectTheRoomKeepsItsLastFrame) {
  Harness h;
  enter_insane(h);
  // -1 is neither sane nor insane. The pieces must not treat it as sane and vanish, so they are
  // checked after three frames of it.
  g.insanemode = -1;
  h.step(3);
  EXPECT_EQ(rabbit().image_alpha, 1);
  EXPECT_EQ(first_of("obj_hisred_3")->image_alpha, 1);
  EXPECT_NE(first_of("obj_redhiss_see"), nullptr);
  EXPECT_EQ(first_of("obj_rabbit_outfits"), nullptr) << "no outfit shows";
}

}  // namespace
}  // namespace nyla::game
