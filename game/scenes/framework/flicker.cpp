/*
 * Wavers an instance's alpha between two turning points, with falling holding the direction from
 * one frame to the next.
 */
#include "game/scenes/framework/flicker.hpp"

#include <algorithm>

#include "engine/world/api.hpp"

namespace nyla::game {

NYLA_DEFINE(flicker)

namespace {
constexpr double kStepMin = 0.01;
}  // namespace

void flicker::create() {
  const FlickerRow* r = row<FlickerRow>();
  falling = r && r->starts_falling ? 1 : 0;
}

void flicker::step() {
  const FlickerRow* r = row<FlickerRow>();
  if (!r || !visible) return;
  // With the default step_max of 0.1, falling from 1 to 0.7 takes at least three frames.
  const double amount = random().random_range(kStepMin, r->step_max);
  if (falling == 1) {
    image_alpha = std::max(0.0, image_alpha.v - amount);
    if (image_alpha <= kFlickerLow) falling = 0;
  } else {
    image_alpha = std::min(1.0, image_alpha.v + amount);
    if (image_alpha >= 1) falling = 1;
  }
}

}  // namespace nyla::game
