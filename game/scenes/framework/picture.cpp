#include "game/scenes/framework/picture.hpp"

namespace nyla::game {

NYLA_DEFINE(picture)

}  // namespace nyla::game
