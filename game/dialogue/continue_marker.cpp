// The continue marker: one a family, created by the bubble script at a bubble's end.
#include "engine/world/api.hpp"
#include "game/core/return_menu.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/hotspot.hpp"

namespace nyla::game {

NYLA_DEFINE(talk_marker, .sprite = "spr_speakclose", .depth = kMarkerDepth)

namespace {
constexpr int kGrowAlarm = 0, kClickAlarm = 1;
constexpr int kGrowDelay = 30, kClickDelay = 20;
}  // namespace

void talk_marker::create() {
  image_xscale = 0;
  image_yscale = 0;
  grow = 0;
  click = 0;
  alarm_[kGrowAlarm] = kGrowDelay;
}

void talk_marker::alarm(int n) {
  if (n == kGrowAlarm) {
    grow = 1;
    alarm_[kClickAlarm] = kClickDelay;
  }
  if (n == kClickAlarm) click = 1;
}

void talk_marker::step() {
  if (grow == 1 && image_xscale < 1) {
    image_xscale += 0.1;
    image_yscale += 0.1;
  }
}

// A press anywhere moves the talk on by one row. A press that fires no row (the latch is
// taken, or the lines were cleared from outside) leaves the marker for a later press, so the
// interface never stays hidden with nothing left to press.
void talk_marker::global_press(Button b) {
  if (b != Button::Left || exists<obj_returnmenu>() || click == 0) return;
  const TalkPart* p = row<TalkPart>();
  if (!p) return;
  const TalkKit& k = *p->kit;
  const TalkRow* r = firing_row(k);
  if (!r && !k.def->marker_goes_unmatched) return;
  instance_destroy();
  write<obj_eye>(&obj_eye::destroy, 1);
  if (r) fire_row(k, *r);
}

}  // namespace nyla::game
