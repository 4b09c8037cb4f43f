#pragma once
// The family base of the girl's objects: the walking girl and every pose share it, so an
// object change keeps what they have in common.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct nyla_girl : Instance {
  NYLA_OBJECT(nyla_girl, Instance)
  Real spd = 2;   // frames between two frame changes of a pose
  Real size = 1;  // depth scale
  NYLA_FIELDS(spd, size)
};

}  // namespace nyla::game
