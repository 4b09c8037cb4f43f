/*
 * Shows an item in mid-room, then flies it off along a path and fades it out. create() arms the
 * alarm, the alarm starts the flight, and step() waits for that path before it fades and finishes.
 * focus goes from 1 to 2 to 0 along the way.
 */
#include "game/scenes/framework/flyer.hpp"

#include "engine/world/api.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(flyer)

namespace {
constexpr int kFlyAlarm = 0;
constexpr double kFadeFrom = 0.5, kFade = 0.1;
}  // namespace

void flyer::create() {
  // The row is used unchecked, so a flyer must have one.
  const FlyerRow& r = *row<FlyerRow>();
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  image_index = 0;
  image_speed = 0;
  g.focus = 1;
  if (r.sound) play_effect(r.sound);
  alarm_[kFlyAlarm] = r.shown;
}

void flyer::alarm(int n) {
  if (n != kFlyAlarm) return;
  const FlyerRow& r = *row<FlyerRow>();
  start_open_path(*this, mypath, {PathPoint{r.to_x, r.to_y}}, r.speed, true);
  g.focus = 2;
}

void flyer::step() {
  if (mypath == kNone || path_position <= kFadeFrom) return;
  image_alpha -= kFade;
  if (image_alpha > 0) return;
  // The hook runs while the flyer still exists and before focus returns to 0.
  if (const FlyerRow& r = *row<FlyerRow>(); r.flown) r.flown();
  instance_destroy();
  write<obj_menubut>(&obj_menubut::fade, 0);
  g.focus = 0;
}

void flyer::cleanup() { release_path(mypath); }

}  // namespace nyla::game
