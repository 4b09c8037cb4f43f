// The candles blown out and the blackout that follows: the smoke rises from the flames, the
// view goes black, the host's cry comes out of the dark, and two seconds later the red alarm,
// the bang and the ship's whistle, the lights turned red and the girl frightened.
#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/itlongroom.hpp"

namespace nyla::game {

namespace {

// The blackout (`obj_partybloop`): black over the whole view, then fading.
struct obj_partybloop : Instance {
  NYLA_OBJECT(obj_partybloop, Instance)
  Real fade_out = 0;  // 1 while the black fades
  enum { kAlert = 0, kCry = 1 };

  void create() override {
    fade_out = 0;
    image_alpha = 1;
    each<obj_itlong_lamp>([](obj_itlong_lamp& lamp) { lamp.flicker(); });
    audio().set_gain(world().sound("m_dadera"), 0, 1000);
    alarm_[kCry] = 30;
    alarm_[kAlert] = 120;
  }
  void alarm(int n) override {
    if (n == kCry) {
      play_effect("snd_kamahurt");
      return;
    }
    if (n != kAlert) return;
    lights_turn_red();
    replace_all("obj_Bnyla_blows", "obj_Bnyla_Blowscared");
    destroy_named("obj_itlong_candlelajt");
    nyla::create<obj_red_alert>(-16, -16);
    fade_out = 1;
    const SoundId buildup = world().sound("m_buildup");
    audio().set_gain(buildup, g.musicvol, 0);
    audio().play(buildup, false);
    g.beato = 2;
    play_effect("snd_explosion");
    play_effect("snd_trainvissle");
  }
  void step() override {
    if (fade_out != 1) return;
    image_alpha -= 0.1;
    if (image_alpha <= 0) instance_destroy();
  }
  // The whole view, its edges included.
  void draw() override {
    World& w = world();
    renderer().draw_rect(w.view_x - 32, w.view_y - 32, w.view_x + kGuiWidth + 32, w.view_y + kGuiHeight + 32,
                         c_black, image_alpha, false);
  }
  NYLA_FIELDS(fade_out)
};
NYLA_DEFINE(obj_partybloop, .depth = -60)

// The smoke of the blown-out candles: it rises, and the blackout follows.
const FigureRow kSmoke[] = {
    {.object = "obj_itlong_blowi",
     .sprite = "spr_itlong_blowi",
     .step_frames = 3,
     .on_end =
         [](Instance& self) {
           audio().stop(world().sound("snd_fireplace"));
           nyla::create<obj_partybloop>(0, 0);
           self.instance_destroy();
           g.fade_music = 1;
         },
     .defaults = {.depth = 2}},
};
NYLA_ROWS(figure, kSmoke)

}  // namespace

}  // namespace nyla::game
