// The cat controller.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct midnight_parent : Instance {
  NYLA_OBJECT(midnight_parent, Instance)
};
NYLA_DEFINE(midnight_parent)

}  // namespace nyla::game
