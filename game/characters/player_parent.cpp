// The girl's pose tracker, placed in every playable room before the girl.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct player_parent : Instance {
  NYLA_OBJECT(player_parent, Instance)
};
NYLA_DEFINE(player_parent)

}  // namespace nyla::game
