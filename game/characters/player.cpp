// The walking girl.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_player : Instance {
  NYLA_OBJECT(obj_player, Instance)
};
NYLA_DEFINE(obj_player)

}  // namespace nyla::game
