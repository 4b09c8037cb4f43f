// The engine room's pictures that move by themselves (the engine's lever and light, the lamp,
// the orange light, the vent's fan) and those that tell at entry how the boiler and the
// chemistry stand; the compass's two eyes.
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/scenes/ship_lower/enginerum.hpp"

namespace nyla::game {

NYLA_DEFINE(eroom_lever)
NYLA_DEFINE(eroom_pulse)
NYLA_DEFINE(eroom_lamp)
NYLA_DEFINE(eroom_orange)
NYLA_DEFINE(eroom_status)
NYLA_DEFINE(eroom_vent)
NYLA_DEFINE(eroom_compass)

namespace {
constexpr double kLeverTop = 180, kLeverBottom = 224;
constexpr double kPulseLow = 0.5, kPulseStep = 0.02;
constexpr int kDip = 5;
constexpr double kOrangeScale = 1.1, kVentTurn = 3;
constexpr double kCompassSplit = 174;
}  // namespace

void eroom_lever::create() {
  y = choose({kLeverTop, kLeverBottom});
  const double spd = random().random_range(0.1, 0.5);
  set_vspeed(y == kLeverTop ? spd : -spd);
}

void eroom_lever::step() {
  if ((y <= kLeverTop && vspeed() < 0) || (y >= kLeverBottom && vspeed() > 0)) set_vspeed(-vspeed().v);
}

void eroom_pulse::step() {
  if (down == 1) {
    image_alpha -= kPulseStep;
    if (image_alpha <= kPulseLow) down = 0;
  } else {
    image_alpha += kPulseStep;
    if (image_alpha >= 1) down = 1;
  }
}

// Alarm 0 dips it, alarm 1 gives the full light back and waits for the next dip.
void eroom_lamp::create() { alarm_[0] = irandom_range(5, 30); }
void eroom_lamp::alarm(int n) {
  if (n == 0) {
    image_alpha = random().random_range(0.7, 0.9);
    alarm_[1] = kDip;
  } else if (n == 1) {
    image_alpha = 1;
    alarm_[0] = irandom_range(5, 30);
  }
}

// Alarm 0 waits, alarm 1 picks the picture 5 frames later.
void eroom_orange::create() {
  image_xscale = image_yscale = kOrangeScale;
  image_speed = 0;
  image_index = irandom_range(0, 1);
  alarm_[0] = irandom_range(5, 30);
}
void eroom_orange::alarm(int n) {
  if (n == 0) {
    alarm_[1] = kDip;
  } else if (n == 1) {
    image_index = irandom_range(0, 1);
    alarm_[0] = irandom_range(10, 30);
  }
}

void eroom_status::create() {
  const StatusRow& r = *row<StatusRow>();
  if (r.gone && r.gone()) {
    instance_destroy();
    return;
  }
  image_speed = r.speed;
  const bool shown = !r.shown || r.shown();
  if (r.lit) {
    if (shown) sprite_index = world().sprite(r.lit);
    image_index = 0;
  } else if (!shown) {
    image_alpha = 0;
  }
}

void eroom_vent::step() {
  engine_spot::step();
  image_angle += kVentTurn;
}

std::pair<double, double> eroom_compass::eye_point() const {
  if (y > kCompassSplit) return {248, 208};
  return {178, 148};
}

}  // namespace nyla::game
