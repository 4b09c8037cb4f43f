#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/hud.hpp"

namespace nyla::game {

NYLA_DEFINE(exit_arrow, .depth = kHudDepth)
NYLA_DEFINE(obj_eye_left, .sprite = "spr_eye_left", .depth = kHudDepth)
NYLA_DEFINE(obj_eye_right, .sprite = "spr_eye_right", .depth = kHudDepth)

namespace {

constexpr int kReadyAlarm = 0;
constexpr int kReadySteps = 10;  // a press that entered the room does not leave it at once
constexpr double kArrowScale = 0.8;

// The ways out of each room by its arrows; a room not listed has none.
constexpr ArrowRow kArrows[] = {
    {7, 8, 9},    {8, 0, 7},   {9, 7, 10},  {10, 9, 11},  {11, 10, 0}, {13, 14, 0}, {16, 15, 0},
    {18, 20, 0},  {19, 0, 15}, {20, 15, 0}, {21, 20, 0},  {22, 12, 0}, {23, 25, 0}, {25, 26, 0},
    {26, 0, 25},  {28, 27, 29}, {29, 28, 0}, {30, 28, 0}, {31, 27, 0},
};

}  // namespace

std::span<const ArrowRow> arrow_table() { return kArrows; }

int arrow_target(ArrowSide side, int room_code) {
  for (const ArrowRow& r : kArrows)
    if (r.room == room_code) return side == ArrowSide::Left ? r.left : r.right;
  return 0;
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
  if (b != Button::Left || exists<obj_returnmenu>() || click != 1 || image_alpha != 1 || g.chapter != 4) return;
  if (const int to = arrow_target(side(), g.lastroom.i())) exit_to_room(to);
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
