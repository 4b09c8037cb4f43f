#include "game/core/return_menu.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_menubut)
NYLA_DEFINE(obj_returnmenu)

}  // namespace nyla::game
