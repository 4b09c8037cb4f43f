// The cat controller.
#include "game/characters/midnight_parent.hpp"

namespace nyla::game {

NYLA_DEFINE(midnight_parent)

}  // namespace nyla::game
