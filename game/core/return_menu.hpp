#pragma once
// The menu button in the corner and the dialog that asks whether to go back to the main
// menu. While the dialog exists the girl, the cat, the HUD and conversations ignore presses.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_menubut : Instance {
  NYLA_OBJECT(obj_menubut, Instance)
  Real fade = 0;
  NYLA_FIELDS(fade)
};

struct obj_returnmenu : Instance {
  NYLA_OBJECT(obj_returnmenu, Instance)
};

}  // namespace nyla::game
