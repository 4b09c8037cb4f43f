/*
 * Hands the row's cues to the cue player at creation and forwards alarms to it; without a row
 * nothing starts.
 */
#include "game/scenes/framework/timeline.hpp"

namespace nyla::game {

NYLA_DEFINE(timeline, .visible = false)

namespace {
constexpr int kCueAlarm = 0;
}

void timeline::create() {
  if (const TimelineRow* r = row<TimelineRow>()) cues.start(*this, r->cues, kCueAlarm);
}

void timeline::alarm(int n) { cues.alarm(*this, n); }

}  // namespace nyla::game
