// The net trap clearing: the cat sent to the trap point, the trap that springs once she is
// there and the girl has reached the pill, the knife and the close-up of the fall, getting
// up, and Dadera's appearance, talk and leave that end the scene for good.
#include <gtest/gtest.h>

#include "game/characters/poses.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/traproom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

obj_traproomsave& trap() { return *the<obj_traproomsave>(); }
int dadera_line() { return line_no("It1", Side::Other); }
int girl_line() { return line_no("It1", Side::Girl); }
talk_line* trap_girl_line() {
  return static_cast<talk_line*>(world().first(object_named("obj_mid_nylaspeak_ch4")));
}

double alpha_of(const char* object) {
  const Instance* i = world().first(object_named(object));
  return i ? i->image_alpha.v : -1;
}

// Presses on whatever conversation holds the screen until the interface is back.
bool until_shown(Harness& h, int frames = 600) {
  for (int f = 0; f < frames; ++f) {
    if (g.hideall == 0) return true;
    const talk_marker* m = the<talk_marker>();
    if (m && m->click == 1)
      h.click(600, 300);
    else
      h.step();
  }
  return false;
}

// From the moose clearing at `secondplay` 12: the cat parks on the trap point, the girl walks
// to the pill, and the trap springs.
void spring_trap(Harness& h) {
  enter_forest(h, Rm::traproom, {{"secondplay", 12}}, Rm::mooseroom);
  ASSERT_TRUE(h.until(
      [] { return cat_controller()->xv == kTrapPointX && cat_controller()->yv == kTrapPointY; }, 300));
  ASSERT_TRUE(h.click_object("obj_duotinechase"));
  ASSERT_TRUE(h.until([] { return exists_named("obj_nylatrap_trapped"); }, 300));
}

// The knife on the trapped girl, and a press once the close-up takes one.
void cut_free(Harness& h) {
  ASSERT_TRUE(until_shown(h));
  g.use4 = 1;
  g.marked = 64;
  ASSERT_TRUE(h.click_object("obj_nylatrap_blink"));
  ASSERT_TRUE(exists<obj_bignylatrapfall>());
  h.step(60);
  h.click(100, 100);
}

TEST(NetTrap, EnteredWhileSetTheCatWaitsOnTheTrapPointAndTheTrapSpringsOnBoth) {
  Harness h;
  enter_forest(h, Rm::traproom, {{"secondplay", 12}}, Rm::mooseroom, 3);
  const auto* point = the<obj_catpoint>();
  ASSERT_NE(point, nullptr) << "sent 2 frames after entry";
  EXPECT_EQ(point->x, kTrapPointX);
  EXPECT_EQ(point->y, kTrapPointY);
  ASSERT_TRUE(h.until([] { return g.catstoppedmoving == -2; }, 300));
  EXPECT_EQ(cat_controller()->state, "STATIST");
  EXPECT_EQ(alpha_of("obj_eye_left"), 0);
  ASSERT_TRUE(h.click_object("obj_duotinechase"));
  ASSERT_TRUE(h.until([] { return exists_named("obj_nylatrap_trapped"); }, 300));
  EXPECT_FALSE(exists<obj_midnight>()) << "the cat is in the net";
  EXPECT_EQ(trap().trapped, 0);
  ASSERT_TRUE(h.until([] { return trap().trapped == 1; }, 100));
  EXPECT_TRUE(exists<obj_nylatrap_blink>());
  EXPECT_FALSE(exists<obj_traprom_net>());
  h.step();
  EXPECT_EQ(alpha_of("obj_eye_right"), 0) << "no way out while she hangs in the net";
  // Her first line to the cat, 50 frames after the trap has shut.
  h.step(48);
  EXPECT_FALSE(exists_named("obj_mid_nylaspeak_ch4"));
  h.step();
  const talk_line* line = trap_girl_line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(trap_girl_line()->line(), 8);
  EXPECT_EQ(line->x, 352);
  EXPECT_EQ(line->y, 60);
  EXPECT_TRUE(exists_named("obj_nylatrap_talk"));
  EXPECT_EQ(g.hideall, 1);
}

TEST(NetTrap, EachPressOnTheTrappedGirlBringsTheOtherOfHerTwoLines) {
  Harness h;
  spring_trap(h);
  ASSERT_TRUE(h.until([] { return trap_girl_line() != nullptr; }, 200));
  // Where she hangs, whether she talks or not.
  const auto press_her = [&] { h.click(400, 220); };
  press_her();
  EXPECT_EQ(trap_girl_line()->line(), 8) << "no press while a line shows";
  for (const int expected : {9, 8, 9}) {
    ASSERT_TRUE(until_shown(h));
    press_her();
    ASSERT_NE(trap_girl_line(), nullptr);
    EXPECT_EQ(trap_girl_line()->line(), expected);
    EXPECT_TRUE(exists_named("obj_nylatrap_talk"));
  }
}

TEST(NetTrap, ATrapPointTheCatHasNotReachedSpringsNothing) {
  Harness h;
  enter_forest(h, Rm::traproom, {{"secondplay", 12}}, Rm::mooseroom);
  destroy_all<obj_catpoint>();
  g.catstoppedmoving = 1;
  h.step();
  ASSERT_TRUE(h.click_object("obj_duotinechase"));
  h.step(200);
  EXPECT_FALSE(exists_named("obj_nylatrap_trapped"));
  EXPECT_FALSE(exists<obj_duotinechase>()) << "the pill still goes, 120 frames after her arrival";
  EXPECT_EQ(g.secondplay, 12);
}

TEST(NetTrap, TheKnifeOpensTheFallAndAPressAfter60FramesGetsThemUp) {
  Harness h;
  spring_trap(h);
  ASSERT_TRUE(until_shown(h));
  g.use4 = 1;
  g.marked = 42;
  const double nowork = g.nowork;
  ASSERT_TRUE(h.click_object("obj_nylatrap_blink"));
  EXPECT_EQ(g.nowork, nowork + 1) << "any other item gives only the remark";
  EXPECT_FALSE(exists<obj_bignylatrapfall>());
  ASSERT_TRUE(until_shown(h));
  g.use4 = 1;
  g.marked = 64;
  ASSERT_TRUE(h.click_object("obj_nylatrap_blink"));
  ASSERT_TRUE(exists<obj_bignylatrapfall>());
  EXPECT_EQ(g.use4 + g.marked, 0) << "the selection goes, the knife stays";
  EXPECT_EQ(trap().clicked, 4);
  EXPECT_EQ(alpha_of("obj_traprom_lov"), 0);
  h.step(30);
  h.click(100, 100);
  EXPECT_TRUE(exists<obj_bignylatrapfall>()) << "a press before 60 frames is ignored";
  h.step(30);
  h.click(100, 100);
  EXPECT_FALSE(exists<obj_bignylatrapfall>());
  const auto* up = the<obj_trapnyla_getup>();
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->x, 400);
  EXPECT_EQ(up->y, 298);
  const auto* hurt = h.find("obj_trapnight_hurt");
  ASSERT_NE(hurt, nullptr);
  EXPECT_EQ(hurt->x, 350);
  EXPECT_EQ(hurt->y, 296);
  ASSERT_TRUE(h.until([] { return exists<obj_nyla_blink>(); }, 200));
  EXPECT_EQ(trap().trapped, 0);
  EXPECT_NEAR(the<obj_nyla_blink>()->image_yscale.v, 0.77, 1e-9);
  EXPECT_EQ(g.hideall, 1) << "the interface stays hidden for Dadera";
  EXPECT_EQ(alpha_of("obj_traprom_lov"), 0) << "the leaves stay hidden";
}

// The cat can reach the trap point late, so that the pill gives the interface back before the
// first trap line: a knife used then must still free her.
TEST(NetTrap, TheKnifeBeforeTheFirstTrapLineStillFreesHer) {
  Harness h;
  spring_trap(h);
  ASSERT_TRUE(h.until([] { return trap().trapped == 1; }, 100));
  g.hideall = 0;
  g.use4 = 1;
  g.marked = 64;
  ASSERT_TRUE(h.click_object("obj_nylatrap_blink"));
  ASSERT_TRUE(exists<obj_bignylatrapfall>());
  h.step(60);
  EXPECT_EQ(trap_girl_line(), nullptr) << "no trap line once the knife is used";
  h.click(100, 100);
  EXPECT_TRUE(exists<obj_trapnyla_getup>());
}

TEST(NetTrap, DaderaComesTalksAndLeavesAndTheWayToTheShipOpens) {
  Harness h;
  spring_trap(h);
  cut_free(h);
  ASSERT_TRUE(h.until([] { return exists_named("obj_mrdadera_first"); }, 300));
  EXPECT_EQ(g.beato, 3);
  ASSERT_TRUE(h.until([] { return dadera_line() == 1; }, 200));
  const talk_line* first = line_of("It1", Side::Other);
  EXPECT_EQ(first->x, 160);
  EXPECT_EQ(first->y, 30);
  EXPECT_TRUE(exists_named("obj_mrdadera_watch"));
  // The talk swaps his figure through the controller's actor variable.
  ASSERT_TRUE(go_on(h));
  EXPECT_EQ(dadera_line(), 2);
  h.step();
  EXPECT_TRUE(exists_named("obj_mrdadera_sneaktalk1"));
  EXPECT_EQ(trap().actor, object_named("obj_mrdadera_sneaktalk1"));
  ASSERT_TRUE(go_on(h));
  h.step();
  EXPECT_TRUE(exists_named("obj_mrdadera_hatoff"));
  while (dadera_line() != 12) ASSERT_TRUE(go_on(h)) << dadera_line() << " / " << girl_line();
  ASSERT_TRUE(pick(h, "It1", "obj_it1A"));
  EXPECT_EQ(girl_line(), 23);
  ASSERT_TRUE(h.until([] { return dadera_line() == 29; }, 100));
  while (dadera_line() != 32) ASSERT_TRUE(go_on(h)) << dadera_line() << " / " << girl_line();
  EXPECT_EQ(g.secondplay, 12);
  ASSERT_TRUE(go_on(h));
  h.step();
  EXPECT_TRUE(exists_named("obj_mrdadera_leave"));
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(h.until([] { return g.secondplay == 13; }, 400));
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 13) << "saved as it changes";
  // His going: the bush once, then his insect legs, four steps at a low pitch.
  int bush = 0, steps = 0;
  for (const AudioCall& c : h.audio().calls()) {
    if (c.kind == AudioCall::Kind::Play && c.sound == world().sound("snd_tinybush")) ++bush;
    if (c.kind == AudioCall::Kind::Play && c.sound == world().sound("snd_insectwalks")) ++steps;
    if (c.kind == AudioCall::Kind::SetPitch && c.sound == world().sound("snd_insectwalks")) {
      EXPECT_GE(c.values[0], 0.7);
      EXPECT_LE(c.values[0], 0.89);
    }
  }
  EXPECT_EQ(bush, 1);
  EXPECT_EQ(steps, 4);
  EXPECT_TRUE(exists<obj_mrdadera_walkback>());
  EXPECT_EQ(g.catstoppedmoving, 1);
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(h.until([] { return !exists<obj_mrdadera_walkback>(); }, 300));
  EXPECT_EQ(g.hideall, 0);
  h.step();
  EXPECT_EQ(alpha_of("obj_eye_left"), 1);
  EXPECT_EQ(alpha_of("obj_eye_right"), 1);
}

TEST(NetTrap, AfterDaderaHasLeftTheClearingHoldsNoTrap) {
  Harness h;
  enter_forest(h, Rm::traproom, {{"secondplay", 13}}, Rm::mooseroom);
  EXPECT_FALSE(exists<obj_catpoint>());
  EXPECT_FALSE(exists<obj_traprom_net>());
  EXPECT_FALSE(exists<obj_traprom_lov>());
  EXPECT_FALSE(exists<obj_duotinechase>());
  EXPECT_EQ(alpha_of("obj_eye_left"), 1);
  EXPECT_NE(cat_controller()->state, "STATIST");
}

}  // namespace
}  // namespace nyla::game
