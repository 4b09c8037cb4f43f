// The gameplay controller, placed first in every playable room.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_gameplay : Instance {
  NYLA_OBJECT(obj_gameplay, Instance)
};
NYLA_DEFINE(obj_gameplay)

}  // namespace nyla::game
