// The caption line.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_text4 : Instance {
  NYLA_OBJECT(obj_text4, Instance)
};
NYLA_DEFINE(obj_text4)

}  // namespace nyla::game
