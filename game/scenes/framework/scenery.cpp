/*
 * Animates ghosts, dust motes and lamps, each from its own alarms and steps. A ghost picks its
 * direction, speed and three-point path at creation and is destroyed at the path's end. A mote
 * fades in, is turned by alarm 1 to fading out, and spawns its successor just before it goes,
 * which keeps the number of motes steady. A lamp uses alarm 0 both for its long rests and for the
 * short gaps within a burst.
 */
#include "game/scenes/framework/scenery.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_ch4_ziriRan, .sprite = "spr_ch4_ziriRan", .depth = 9)
NYLA_DEFINE(obj_lucidust_port, .sprite = "spr_lucidust_port")
NYLA_DEFINE(flicker_lamp)

// --- flying ghosts --------------------------------------------------------------------

void obj_ch4_ziriRan::create() {
  dirr = choose({1, -1});
  spd = random().random_range(6, 12);
  image_speed = 0.5;
  const double w = world().room_width();
  const double start_y = random().random_range(32, 100);
  const double mid_y = random().random_range(16, 100);
  const double end_y = random().random_range(16, 100);
  if (dirr == 1) {
    start_open_path(*this, mypath, {{0, start_y}, {w / 2, mid_y}, {kGuiWidth, end_y}}, spd);
  } else {
    // Mirrors the sprite for the flight from right to left.
    image_xscale = -1;
    start_open_path(*this, mypath, {{kGuiWidth, start_y}, {w / 2, mid_y}, {0, end_y}}, spd);
  }
}

void obj_ch4_ziriRan::step() {
  if (path_position >= 1) instance_destroy();
}

// The path was made for this ghost alone, so it is released with it.
void obj_ch4_ziriRan::cleanup() { release_path(mypath); }

// --- dust motes -----------------------------------------------------------------------

namespace {
constexpr double kDustTargetX = 528, kDustTargetY = 80;
constexpr double kDustDrift = 0.2, kTargetDrift = 2;
constexpr double kDustIn = 0.02, kDustOut = 0.01;
constexpr int kDustShown = 120;
}  // namespace

void spawn_dust(int n, double x1, double x2, double y1, double y2) {
  for (int i = 0; i < n; ++i) {
    const double x = random().random_range(x1, x2);
    const double y = random().random_range(y1, y2);
    nyla::create<obj_lucidust_port>(x, y);
  }
}

void spawn_room_dust() { spawn_dust(5, 64, 800, 64, 400); }

void obj_lucidust_port::create() {
  xx = kDustTargetX;
  yy = kDustTargetY;
  turn = choose({1, 2});
  fade = 0;
  image_alpha = 0;
  // Alpha climbs by 0.02 for about 120 frames, to roughly 2.4. At 0.01 a frame the fall then takes
  // about 140 frames to get below 1 and 100 more to reach 0.
  alarm_[1] = kDustShown;
  depth = choose({7, 3});
}

void obj_lucidust_port::alarm(int n) {
  if (n == 1) fade = 1;
}

void obj_lucidust_port::step() {
  const double dx = xx - x, dy = yy - y;
  // The test for d > 0 avoids dividing by zero. At distance 100, k is 0.002 and the mote moves 0.2
  // pixels; at 0.1, k is 1 and it lands on the target without overshooting.
  if (const double d = std::hypot(dx, dy); d > 0) {
    const double k = std::min(kDustDrift, d) / d;
    x = x + dx * k;
    y = y + dy * k;
  }
  // The target moves ten times as fast as the mote, so the mote keeps being drawn toward that
  // side.
  xx = xx + (turn == 1 ? -kTargetDrift : kTargetDrift);
  // No upper limit: the mote stays fully shown until its fall brings it under 1.
  image_alpha = image_alpha + (fade == 0 ? kDustIn : -kDustOut);
  if (fade == 1 && image_alpha <= 0) {
    spawn_dust(1, 64, 800, 64, 400);
    instance_destroy();
  }
}

// --- the flickering lamp ---------------------------------------------------------------

namespace {
constexpr double kLampRest = 0.6, kFlickerLow = 0.4, kFlickerHigh = 0.6;
constexpr int kPauseMin = 60, kPauseMax = 120, kFlickerGap = 2;
constexpr double kBuzzPitchLow = 0.9, kBuzzPitchHigh = 1;
}  // namespace

void flicker_lamp::create() {
  image_alpha = kLampRest;
  alarm_[0] = irandom_range(kPauseMin, kPauseMax);
}

void flicker_lamp::alarm(int) {
  // With maxamount 8, eight firings flicker two frames apart and the ninth ends the burst and
  // starts a rest.
  if (amount >= maxamount) {
    image_alpha = kLampRest;
    amount = 0;
    // Left at 1 when the row wants a single buzz, which silences every later burst.
    if (const FlickerRow* r = row<FlickerRow>(); !r || r->buzz_every_burst) once = 0;
    alarm_[0] = irandom_range(kPauseMin, kPauseMax);
    return;
  }
  if (once == 0 && g.sound_on == 1) {
    const SoundId buzz[] = {world().sound("snd_ch1_el_1"), world().sound("snd_ch1_el_2")};
    const double pitch = random().random_range(kBuzzPitchLow, kBuzzPitchHigh);
    // Both sounds get the pitch because the one to play is picked afterwards.
    for (SoundId s : buzz) audio().set_pitch(s, pitch);
    audio().play(buzz[irandom_range(0, 1)], false);
  }
  // Set even with sounds off, so turning them on during a burst does not start a late buzz.
  once = 1;
  image_alpha = random().random_range(kFlickerLow, kFlickerHigh);
  amount = amount + 1;
  alarm_[0] = kFlickerGap;
}

}  // namespace nyla::game
