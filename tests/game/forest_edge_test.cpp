// The river edge: its four things to look at, the bucket there, the fog, the river's sound,
// the blood overlay of insane mode and the pill bottle's rule.
#include <gtest/gtest.h>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/forest/edgeroom.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

// Six steps carry the room past frame 5, in which the gameplay controller reloads the save, so
// what a test sets afterwards is not loaded over.
void enter_edge(Harness& h) {
  h.room("edgeroom");
  h.step(6);
}

// Three thoughts go round, so the fourth click is back at 26. The two steps after each click give
// the turn time to move on; the two bare presses at the end leave it none.
TEST(RiverEdge, TheWaterSaysItsThoughtsInTurnAndTwoQuickPressesTheSameTwice) {
  Harness h;
  enter_edge(h);
  for (const double want : {26.0, 27.0, 28.0, 26.0}) {
    ASSERT_TRUE(h.click_object("obj_edview_water"));
    EXPECT_EQ(g.message4, want);
    h.step(2);
  }
  h.press_object("obj_edview_water");
  const double first = g.message4;
  h.press_object("obj_edview_water");
  EXPECT_EQ(g.message4, first) << "a frame later the turn has not moved on";
}

TEST(RiverEdge, TheBucketGivesItsThoughtAtTheWaterButARemarkAtTheShoes) {
  struct Case {
    const char* spot;
    bool thought;
  };
  for (const Case c : {Case{"obj_edview_roots", true},
                       {"obj_edview_moonshine", true},
                       {"obj_edview_water", true},
                       {"obj_edview_boots", false}}) {
    Harness h;
    enter_edge(h);
    g.use4 = 1;
    g.useswitch4 = 1;
    g.marked = 86;
    // The remark number is random on entry, so the test compares with the value before the click.
    // The shoes raise it by one, the other three spots leave it, and use4 falls back to 0 either
    // way.
    const double nowork = g.nowork;
    ASSERT_TRUE(h.click_object(c.spot));
    if (c.thought) {
      EXPECT_EQ(g.message4, 240) << c.spot;
      EXPECT_EQ(g.nowork, nowork) << c.spot;
    } else {
      EXPECT_EQ(g.nowork, nowork + 1) << c.spot;
    }
    EXPECT_EQ(g.use4, 0) << c.spot;
  }
}

TEST(RiverEdge, PressesWhileTheInterfaceIsTakenDoNothing) {
  for (const auto& [what, set] : {std::pair<const char*, void (*)()>{"inventory open", [] { g.hideinv = 0; }},
                                  {"close-up open", [] { g.focus = 1; }},
                                  {"screen taken", [] { g.hideall = 1; }}}) {
    Harness h;
    enter_edge(h);
    set();
    // The flag is set after the entry because a room's start resets it. With the message cleared,
    // a thought that got through would show as a number other than 0.
    g.message4 = 0;
    h.click_object("obj_edview_boots");
    EXPECT_EQ(g.message4, 0) << what;
  }
}

TEST(RiverEdge, TheRiverSoundsFromEntryAndStopsWhenTheRoomIsLeft) {
  Harness h;
  enter_edge(h);
  const SoundId river = h.world().sound("snd_calmriver");
  EXPECT_TRUE(h.audio().is_playing(river));
  h.room("portroom");
  EXPECT_FALSE(h.audio().is_playing(river));
  // The port clearing is room 10, so this is the room she left, not the one entered.
  EXPECT_EQ(g.prevroom, 11);
}

TEST(RiverEdge, InsaneModeLaysTheBloodOverAndTakesTheShineAway) {
  Harness h;
  enter_edge(h);
  EXPECT_FALSE(exists_named("obj_c3_blood_bg"));
  EXPECT_TRUE(exists_named("obj_edview_randshine"));
  g.insanemode = 1;
  h.step();
  EXPECT_TRUE(exists_named("obj_c3_blood_bg"));
  EXPECT_FALSE(exists_named("obj_edview_randshine"));
  EXPECT_FALSE(exists_named("obj_edview_viewshine"));
}

TEST(RiverEdge, ThePillBottleShowsFromTheHandOverOn) {
  for (const auto& [secondplay, alpha] : {std::pair{13, 0.0}, {14, 1.0}}) {
    Harness h;
    h.write_ini("save", "secondplay", std::to_string(secondplay));
    h.write_ini("save", "haspills", "1");  // without her pills the girl puts the bottle away
    enter_edge(h);
    EXPECT_EQ(the<obj_pillbottle>()->image_alpha, alpha) << secondplay;
  }
}

TEST(RiverEdge, EachFogLayerRenewsItselfWithOneSuccessorFadingIn) {
  Harness h;
  enter_edge(h);
  const ObjectId dim2 = object_named("obj_edview_dim2");
  ASSERT_EQ(h.world().count(dim2), 1);
  int frames = 0;
  // The loop ends on the frame in which a second layer appears; the cap of 2000 turns a layer that
  // never renews into a failed expectation instead of an endless run.
  while (h.world().count(dim2) == 1 && frames < 2000) {
    h.step();
    ++frames;
  }
  EXPECT_NEAR(frames, 1360, 20) << "the layer that starts at x 16 renews first";
  EXPECT_EQ(h.world().count(dim2), 2);
  h.step(300);
  EXPECT_EQ(h.world().count(dim2), 1) << "the old one has faded out";
}

}  // namespace
}  // namespace nyla::game
