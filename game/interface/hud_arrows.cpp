/*
 * Takes the player to a neighbouring room when an arrow is pressed, and gathers the rooms' arrow
 * targets into one table. A press counts only in chapter 4 and once `click` is 1; it then asks
 * arrow_target for its side of the room in `lastroom`. The left and right create methods must run
 * the shared one, which starts the alarm that sets `click`.
 */
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/hud.hpp"

namespace nyla::game {

NYLA_DEFINE(exit_arrow, .depth = kHudDepth)
NYLA_DEFINE(obj_eye_left, .sprite = "spr_eye_left", .depth = kHudDepth)
NYLA_DEFINE(obj_eye_right, .sprite = "spr_eye_right", .depth = kHudDepth)

namespace {

constexpr int kReadyAlarm = 0;
constexpr int kReadySteps = 10;  // a press that entered the room does not leave it at once
constexpr double kArrowScale = 0.8;

}  // namespace

std::span<const ArrowRow> arrow_table() {
  // Built on the first call and kept from then on, so the returned span stays valid.
  static const std::vector<ArrowRow> rows = [] {
    std::vector<ArrowRow> out;
    for (const RoomContent* c : room_contents())
      if (c->arrows.left != Rm::none || c->arrows.right != Rm::none)
        out.push_back({c->code, c->arrows.left, c->arrows.right});
    return out;
  }();
  return rows;
}

Rm arrow_target(ArrowSide side, Rm room) {
  const RoomContent* c = room_content(room);
  // A room without content reads like one without an arrow, and press then does nothing.
  if (!c) return Rm::none;
  return side == ArrowSide::Left ? c->arrows.left : c->arrows.right;
}

void exit_arrow::create() {
  image_xscale = image_yscale = kArrowScale;
  image_speed = 0;
  alarm_[kReadyAlarm] = kReadySteps;
}

void exit_arrow::alarm(int n) {
  if (n == kReadyAlarm) click = 1;
}

void exit_arrow::press(Button b) {
  if (b != Button::Left || exists<obj_returnmenu>() || click != 1 || image_alpha != 1 || g.chapter != 4)
    return;
  if (const Rm to = arrow_target(side(), room_of(g.lastroom)); to != Rm::none) exit_to_room(to);
}

void obj_eye_left::create() {
  exit_arrow::create();
  home_x = kLeftArrowX;
  hidden_x = -76;
}

void obj_eye_right::create() {
  exit_arrow::create();
  home_x = world().view_x + kRightArrowX;
  hidden_x = world().view_x + 904;
}

}  // namespace nyla::game
