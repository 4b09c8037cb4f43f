#pragma once
// A fire's glow: while shown its alpha rises by a random step each frame up to 1, then falls
// to 0.7 or less, then rises again. Hidden, it rests where it was. One row each:
//   const FlickerRow kGlow[] = {{.object = "obj_cale_firelight", .defaults = {...}, .x = 266, .y = 66}};
//   NYLA_ROWS(flicker, kGlow)
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct FlickerRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;          // where its room places it
  double step_max = 0.1;        // the random step lies between 0.01 and this
  bool starts_falling = false;  // the first turn goes down
};

struct flicker : Instance {
  NYLA_OBJECT(flicker, Instance)
  Real falling = 0;  // 1 on its way down
  void create() override;
  void step() override;
  NYLA_FIELDS(falling)
};

// The alpha at which a falling glow turns to rise again.
inline constexpr double kFlickerLow = 0.7;

}  // namespace nyla::game
