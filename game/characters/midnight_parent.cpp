// The cat controller.
#include "game/characters/midnight_parent.hpp"

#include "game/core/globals.hpp"

namespace nyla::game {

NYLA_DEFINE(midnight_parent)

// A latch taken during this frame's presses is freed at the start of the next frame, before
// its presses, so one press moves a conversation by one row.
void midnight_parent::step() {
  if (pop == 1) {
    pop = 2;
    alarm_[kCatLatchAlarm] = 1;
  }
}

void midnight_parent::alarm(int n) {
  if (n == kCatLatchAlarm) pop = 0;
  if (n == kCatReleaseAlarm) {  // a conversation gives control back
    g.dialog = 0;
    g.movable = 1;
    g.hideall = 0;
  }
}

}  // namespace nyla::game
