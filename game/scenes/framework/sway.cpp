/*
 * Works out a swaying speed frame by frame while the caller keeps both the speed and `up`. Each
 * frame runs the ramps, then the easing; a due alarm sets `up` again for the next ramp.
 */
#include "game/scenes/framework/sway.hpp"

#include "engine/world/api.hpp"

namespace nyla::game {

namespace {
constexpr int kPauseMin = 120, kPauseMax = 200;
constexpr double kTop = 0.8, kRise = 0.02, kFall = 0.01;
}  // namespace

double sway_ramps(Instance& self, Real& up, double speed, SwayAlarms alarms) {
  if (up == 1) {
    if (Real(speed) < kTop) {
      speed += kRise;
    } else {
      up = 0;
      self.alarm_[alarms.fall] = irandom_range(kPauseMin, kPauseMax);
    }
  } else if (up == -1) {
    if (Real(speed) > -kTop) {
      speed -= kFall;
    } else {
      up = 0;
      self.alarm_[alarms.rise] = irandom_range(kPauseMin, kPauseMax);
    }
  }
  return speed;
}

double sway_eased(const Real& up, double speed) {
  if (up != 0) return speed;
  // Easing back is quicker from below: about 40 frames from -0.8, against about 80 from 0.8. Both
  // fit inside the shortest pause of 120.
  if (Real(speed) < 0) return speed + kRise;
  if (Real(speed) > 0) return speed - kFall;
  return speed;
}

bool sway_alarm(int n, Real& up, SwayAlarms alarms) {
  if (n == alarms.rise) {
    up = 1;
    return true;
  }
  if (n == alarms.fall) {
    up = -1;
    return true;
  }
  return false;
}

}  // namespace nyla::game
