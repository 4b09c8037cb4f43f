// The inventory.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct inv : Instance {
  NYLA_OBJECT(inv, Instance)
};
NYLA_DEFINE(inv)

}  // namespace nyla::game
