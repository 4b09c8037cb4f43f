/*
 * Centres a close-up, fades it in and arms a 60-frame alarm that sets `click`. A left press goes
 * through user_event(0), which calls pressed() only while `click` is 1, so earlier presses are
 * dropped.
 */
#include "game/scenes/framework/scene_closeup.hpp"

#include "engine/world/world.hpp"
#include "game/interface/closeups.hpp"

namespace nyla::game {

NYLA_DEFINE(scene_closeup)

namespace {
constexpr int kPressesCount = 60, kClickAlarm = 0;
}

void scene_closeup::create() {
  x = world().room_width() / 2;
  y = world().room_height() / 2;
  image_alpha = 0;
  click = 0;
  alarm_[kClickAlarm] = kPressesCount;
}

void scene_closeup::alarm(int n) {
  if (n == kClickAlarm) click = 1;
}

void scene_closeup::step() { closeup_fade_in(*this); }

void scene_closeup::global_press(Button b) {
  if (b == Button::Left) user_event(0);
}

void scene_closeup::user_event(int n) {
  if (n == 0 && click == 1) pressed();
}

}  // namespace nyla::game
