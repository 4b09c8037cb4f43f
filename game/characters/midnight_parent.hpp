#pragma once
// The cat controller, one placed in every playable room.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct midnight_parent : Instance {
  NYLA_OBJECT(midnight_parent, Instance)
  Real yv = 0;    // the cat's y in whole pixels
  Real size = 1;  // the cat's depth scale
  NYLA_FIELDS(yv, size)
};

}  // namespace nyla::game
