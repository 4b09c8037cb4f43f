#pragma once
// The flight's sway, which the ship's open views share (the window view, the upper deck): a
// vertical speed that ramps up to 0.8 and down to -0.8, pauses between, and eases back to
// rest while it pauses. The room copies the speed to its sky between the ramps and the easing.
#include "engine/world/object_def.hpp"

namespace nyla::game {

// `up`: 1 rising, -1 falling, 0 at rest. The alarms that start the next rise and fall.
struct SwayAlarms {
  int rise = 0, fall = 0;
};
// The ramps of one frame: the speed after them; at a ramp's end `up` rests and the other
// ramp is armed on `self` 120 to 200 frames later.
double sway_ramps(Instance& self, Real& up, double speed, SwayAlarms alarms);
// The easing of one frame, after the ramps: toward 0 while `up` rests.
double sway_eased(const Real& up, double speed);
// A sway alarm that fell due: true when it was one of them (and `up` took its ramp).
bool sway_alarm(int n, Real& up, SwayAlarms alarms);

}  // namespace nyla::game
