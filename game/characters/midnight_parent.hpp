#pragma once
// The cat controller, one placed in every playable room.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct midnight_parent : Instance {
  NYLA_OBJECT(midnight_parent, Instance)
  Real xv = 0, yv = 0;  // the cat's place in whole pixels
  Real size = 1;        // the cat's depth scale
  Real pop = 0;         // the conversations' click latch: 0 free, 1 taken this frame, 2 freed next frame
  void step() override;
  void alarm(int n) override;
  NYLA_FIELDS(xv, yv, size, pop)
};

// The controller's alarms others arm.
inline constexpr int kCatLatchAlarm = 2, kCatReleaseAlarm = 11;

}  // namespace nyla::game
