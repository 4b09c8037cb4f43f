#include "game/core/effects.hpp"

#include "engine/world/api.hpp"

namespace nyla::game {

NYLA_DEFINE(effect_base)
NYLA_DEFINE(obj_grain)
NYLA_DEFINE(obj_darkfade)
NYLA_DEFINE(obj_vibrate)
NYLA_DEFINE(obj_blackvibrateright)
NYLA_DEFINE(obj_blackvibrateup)
NYLA_DEFINE(obj_redeffect)
NYLA_DEFINE(obj_redeffect2)
NYLA_DEFINE(obj_bloodfx)
NYLA_DEFINE(short_border)
NYLA_DEFINE(obj_blackborderup)
NYLA_DEFINE(obj_blackborderright)
NYLA_DEFINE(obj_blood)
NYLA_DEFINE(obj_in_floorblood)
NYLA_DEFINE(obj_floorblood2)
NYLA_DEFINE(obj_floorblood3)
NYLA_DEFINE(obj_floorblood5)

void obj_bloodfx::create() {
  image_xscale = 27;
  image_yscale = 15;
  image_alpha = 1;
  x = world().view_x - 4;
  y = world().view_y - 4;
  shake = 9;
}

void obj_bloodfx::step() {
  image_alpha -= 0.1;
  if (shake > 0) {
    world().view_x = random().random_range(0, 3);
    world().view_y = random().random_range(-5, -2);
    shake -= 1;
  } else if (shake == 0) {
    world().view_x = 0;
    world().view_y = 0;
    shake = -1;
  }
  if (image_alpha < 0) instance_destroy();
}

}  // namespace nyla::game
