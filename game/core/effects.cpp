#include "game/core/effects.hpp"

namespace nyla::game {

NYLA_DEFINE(effect_base)
NYLA_DEFINE(obj_grain)
NYLA_DEFINE(obj_darkfade)
NYLA_DEFINE(obj_vibrate)
NYLA_DEFINE(obj_blackvibrateright)
NYLA_DEFINE(obj_blackvibrateup)
NYLA_DEFINE(obj_redeffect)
NYLA_DEFINE(obj_bloodfx)
NYLA_DEFINE(obj_blackborderup)
NYLA_DEFINE(obj_blackborderright)
NYLA_DEFINE(obj_blood)
NYLA_DEFINE(obj_in_floorblood)
NYLA_DEFINE(obj_floorblood2)
NYLA_DEFINE(obj_floorblood3)
NYLA_DEFINE(obj_floorblood5)

}  // namespace nyla::game
