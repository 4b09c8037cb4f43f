#pragma once
// The wind-up cat toy: it runs once across the engine room and once across the long room, to a
// looping tune, and fades out near the end of its way. `computar` says where it has run: 1
// the engine room, 2 the long room, 3 both. Both rooms' controllers wind it up one frame after
// entry and stop its tune (snd_ch1_cattoy) at their room end.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_ch4cattoy : Instance {
  NYLA_OBJECT(obj_ch4cattoy, Instance)
  void create() override;
  void step() override;
};

// In the engine room or the long room: the toy runs at (x, y) if it has not run in this room
// yet, and `computar` records it.
void wind_up_cat_toy(double x, double y);

}  // namespace nyla::game
