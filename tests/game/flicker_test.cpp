// A fire's glow flickers between 0.7 and full while shown and rests while hidden; a scene's
// looped effect starts once and only while sounds are on.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scenes/framework/flicker.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "tests/game/hotspot_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// The first row leaves the step size and the direction to their defaults, which the test expects
// to be 0.1 at most and rising.
const FlickerRow kGlows[] = {
    {.object = "fx_glow", .defaults = {.sprite = "spr_menu_stub_button"}},
    {.object = "fx_shine",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .step_max = 0.05,
     .starts_falling = true},
};
NYLA_ROWS(flicker, kGlows)

TEST(Flicker, AShownGlowRisesAndFallsBetweenItsBoundsAndAHiddenOneRests) {
  struct Case {
    const char* object;
    double step_max;
    bool first_falls;
  } const cases[] = {{"fx_glow", 0.1, false}, {"fx_shine", 0.05, true}};
  for (const Case& c : cases) {
    InterfaceRoom r;
    Instance& glow = r.h.spawn(c.object, 100, 100);
    // Far enough from 0.7 and from 1 that the first step, at most 0.1, cannot reach either bound,
    // so its direction shows how the glow starts.
    glow.image_alpha = 0.85;
    r.h.step();
    EXPECT_EQ(glow.image_alpha < 0.85, c.first_falls) << c.object;
    double low = 1, high = 0, biggest = 0, last = glow.image_alpha;
    int turns = 0;
    bool falling = c.first_falls;
    for (int f = 0; f < 400; ++f) {
      r.h.step();
      const double a = glow.image_alpha;
      low = std::min(low, a);
      high = std::max(high, a);
      biggest = std::max(biggest, std::abs(a - last));
      // A turn counts when the direction differs from the last one. Equal values are skipped,
      // because a glow that stays put for a frame has not turned.
      if ((a < last) != falling && a != last) {
        falling = a < last;
        ++turns;
      }
      last = a;
    }
    // The glow may still be just above 0.7 when it takes its last step down, so the lowest value
    // can undershoot by almost one full step.
    EXPECT_GT(low, 0.7 - c.step_max - 1e-9) << c.object << ": it turns at 0.7 or just below";
    EXPECT_LE(low, 0.7) << c.object;
    EXPECT_EQ(high, 1) << c.object;
    EXPECT_LE(biggest, c.step_max + 1e-9) << c.object;
    EXPECT_GT(turns, 4) << c.object;
    glow.visible = false;
    const double resting = glow.image_alpha;
    r.h.step(10);
    EXPECT_EQ(glow.image_alpha, resting) << c.object << ": hidden, it rests";
  }
}

TEST(SceneActions, ALoopedEffectStartsOnceAndOnlyWithSoundsOn) {
  InterfaceRoom r;
  const SoundId burning = world().sound("snd_stoveburning");
  g.sound_on = 0;
  loop_effect("snd_stoveburning");
  EXPECT_FALSE(audio().is_playing(burning));
  g.sound_on = 1;
  loop_effect("snd_stoveburning");
  loop_effect("snd_stoveburning");
  EXPECT_TRUE(audio().is_playing(burning));
  // All three calls are counted here: the one with sounds off and the repeated one add no play.
  EXPECT_EQ(r.h.plays("snd_stoveburning"), 1);
}

}  // namespace
}  // namespace nyla::game
