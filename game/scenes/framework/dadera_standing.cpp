/*
 * Plays a standing figure's blink as a loop and lays a fade over it. step() raises the alpha to 1
 * until fade_away() sets fadeout, then lowers it to 0, hands the scene to the girl's line and
 * removes the figure.
 */
#include "game/scenes/framework/dadera_standing.hpp"

#include <algorithm>

#include "engine/world/api.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

NYLA_DEFINE(dadera_standing)

namespace {

constexpr double kFade = 0.1;

// The loop waits on its first frame: again gives 60 to 90 frames before the next blink.
const FigureRow kStanding[] = {
    {.object = "obj_engit_blink",
     .sprite = "spr_engit_blink",
     .step_frames = 3,
     .again = [] { return irandom_range(60, 90); },
     .next = "obj_engit_blink",
     .defaults = {.depth = -6}},
};
NYLA_ROWS(dadera_standing, kStanding)

}  // namespace

void dadera_standing::fade_away() { fadeout = 1; }

void dadera_standing::step() {
  figure::step();
  if (fadeout == 0) {
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha.v + kFade);
    return;
  }
  image_alpha -= kFade;
  if (image_alpha > 0) return;
  replace_all("obj_Bnyla_midblink", "obj_Bnyla_sadtalk");
  if (const TalkKit* k = talk_family("It3")) create_line(*k, girl(22), 390, 110);
  instance_destroy();
}

}  // namespace nyla::game
