#pragma once
// Dadera standing on board (`obj_engit_blink`), in the engine room and the long room: he
// blinks now and then; made transparent he fades in, and asked to he fades away, after which
// the girl, left alone at the party, says her fear.
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/figure.hpp"

namespace nyla::game {

struct dadera_standing : figure {
  NYLA_OBJECT(dadera_standing, figure)
  // 0 fading in (while transparent), 1 fading out; kept while his blink plays again.
  Real fadeout = 0;
  void step() override;
  void fade_away();
  NYLA_FIELDS(fadeout)
};

}  // namespace nyla::game
