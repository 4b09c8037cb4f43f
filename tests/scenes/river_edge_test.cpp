// The river edge: its four things to look at, the bucket there, the fog, the river's sound,
// the blood overlay of insane mode and the pill bottle's rule.
#include <gtest/gtest.h>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/forest/edgeroom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// The loop leaves two frames between presses, which lets the turn move on, so the fourth press
// wraps from 28 back to 26. The pair of presses after it leaves none, so both must give one
// thought.
TEST(RiverEdge, TheWaterSaysItsThoughtsInTurnAndTwoQuickPressesTheSameTwice) {
  Scene s;
  s.enter(Rm::edgeroom);
  for (const int want : {26, 27, 28, 26}) {
    ASSERT_TRUE(s.press("obj_edview_water"));
    EXPECT_EQ(s.thought(), want);
    s.wait(2);
  }
  s.h.press_object("obj_edview_water");
  const int first = s.thought();
  s.h.press_object("obj_edview_water");
  EXPECT_EQ(s.thought(), first) << "a frame later the turn has not moved on";
}

// Each spot gets a fresh scene, because an answer takes the bucket out of use: hold() sets use4 to
// 1 and both outcomes must bring it back to 0.
TEST(RiverEdge, TheBucketGivesItsThoughtAtTheWaterButARemarkAtTheShoes) {
  struct Case {
    const char* spot;
    bool thought;
  };
  const Case cases[] = {{.spot = "obj_edview_roots", .thought = true},
                        {.spot = "obj_edview_moonshine", .thought = true},
                        {.spot = "obj_edview_water", .thought = true},
                        {.spot = "obj_edview_boots", .thought = false}};
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::edgeroom);
    s.hold(kBucket);
    // Read after the entry and compared as a difference, so the count the room starts with does
    // not matter.
    const double nowork = g.nowork;
    ASSERT_TRUE(s.press(c.spot));
    if (c.thought) {
      EXPECT_EQ(s.thought(), 240) << c.spot;
      EXPECT_EQ(g.nowork, nowork) << c.spot;
    } else {
      EXPECT_EQ(g.nowork, nowork + 1) << c.spot;
    }
    EXPECT_EQ(g.use4, 0) << c.spot;
  }
}

TEST(RiverEdge, PressesWhileTheInterfaceIsTakenDoNothing) {
  struct Case {
    const char* what;
    void (*take)();
  };
  // These lambdas capture nothing, so they convert to the plain function pointer in Case; they
  // reach the interface's state through the global g.
  const Case cases[] = {{.what = "inventory open", .take = [] { g.hideinv = 0; }},
                        {.what = "close-up open", .take = [] { g.focus = 1; }},
                        {.what = "screen taken", .take = [] { g.hideall = 1; }}};
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::edgeroom);
    c.take();
    // Cleared after the entry, so that 0 after the press means no thought was given, not that an
    // old one was left standing.
    g.message4 = 0;
    s.press("obj_edview_boots");
    EXPECT_EQ(s.thought(), 0) << c.what;
  }
}

TEST(RiverEdge, TheRiverSoundsFromEntryAndStopsWhenTheRoomIsLeft) {
  Scene s;
  s.enter(Rm::edgeroom);
  const SoundId river = s.h.world().sound("snd_calmriver");
  EXPECT_TRUE(s.h.audio().is_playing(river));
  // No step follows the room change before the checks, so the river's stop and the new prevroom
  // must come with the change itself.
  s.h.room("portroom");
  EXPECT_FALSE(s.h.audio().is_playing(river));
  EXPECT_EQ(g.prevroom, 11);
}

TEST(RiverEdge, InsaneModeLaysTheBloodOverAndTakesTheShineAway) {
  Scene s;
  s.enter(Rm::edgeroom);
  EXPECT_FALSE(s.shows("obj_c3_blood_bg"));
  EXPECT_TRUE(s.shows("obj_edview_randshine"));
  // Set in the running room, not through the saved story, so the overlay and the shine must follow
  // the change within the single frame waited.
  g.insanemode = 1;
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_c3_blood_bg"));
  EXPECT_FALSE(s.shows("obj_edview_randshine"));
  EXPECT_FALSE(s.shows("obj_edview_viewshine"));
}

TEST(RiverEdge, ThePillBottleShowsFromTheHandOverOn) {
  struct Case {
    int secondplay;
    double alpha;
  };
  // Without her pills the girl puts the bottle away: she has them here.
  for (const Case& c : {Case{.secondplay = 13, .alpha = 0}, Case{.secondplay = 14, .alpha = 1}}) {
    Scene s;
    s.enter(Rm::edgeroom, {{"secondplay", c.secondplay}, {"haspills", 1}});
    EXPECT_EQ(the<obj_pillbottle>()->image_alpha, c.alpha) << c.secondplay;
  }
}

TEST(RiverEdge, EachFogLayerRenewsItselfWithOneSuccessorFadingIn) {
  Scene s;
  s.enter(Rm::edgeroom);
  const ObjectId dim2 = object_named("obj_edview_dim2");
  ASSERT_EQ(s.h.world().count(dim2), 1);
  // Any count but 1 ends the wait, so the check for 2 below tells a successor from a vanished
  // layer. A timeout gives -1, far outside the accepted 1340 to 1380.
  const int frames = s.frames_until([&] { return s.h.world().count(dim2) != 1; }, 2000);
  EXPECT_NEAR(frames, 1360, 20) << "the layer that starts at x 16 renews first";
  EXPECT_EQ(s.h.world().count(dim2), 2);
  s.wait(300);
  EXPECT_EQ(s.h.world().count(dim2), 1) << "the old one has faded out";
}

}  // namespace
}  // namespace nyla::game
