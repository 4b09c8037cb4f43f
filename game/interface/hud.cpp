/*
 * Slides the HUD pieces on and off the screen and runs the purse and the pill bottle. A press
 * writes shared state, and the piece's own step acts on it afterwards: the purse through `hideinv`
 * (1 closed, 0 open), the bottle through `click`, which goes 0, 1, 3, 2 and back to 0. Both steps
 * call hud_piece::step first, so opening the inventory also drives the bottle away. The bottle's
 * alarms then carry the change from `insanemode` -1 to 1.
 */
#include "game/interface/hud.hpp"

#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/inventory_panel.hpp"
#include "game/interface/slots.hpp"

namespace nyla::game {

NYLA_DEFINE(hud_piece, .depth = kHudDepth)
NYLA_DEFINE(obj_hudpurse, .sprite = "spr_hudpurse", .depth = kHudDepth)
NYLA_DEFINE(obj_pillbottle, .sprite = "spr_pillbottle", .depth = kHudDepth)

namespace {

constexpr double kHudScale = 0.9;
constexpr int kBoatyAlarm = 0;
// The pill's alarms fire in the reverse of their numbers: sound, then fright, then effect.
constexpr int kEffectAlarm = 0, kFrightAlarm = 1, kSoundAlarm = 2;

bool dialog_open() { return g.dialog == 1 || g.dialog == 3; }

// Moves x by at most `step` and stops exactly on the target: from 108 toward 116 at 16 a step it
// lands on 116, not 124. The step must not be negative, or x would move away.
void approach(Real& x, double target, double step) {
  if (x < target)
    x = std::min(x.v + step, target);
  else if (x > target)
    x = std::max(x.v - step, target);
}

// Leaves the sound switch to the caller; both uses here test `sound_on` first.
void play_at_pitch(std::string_view sound, double low, double high) {
  const SoundId s = world().sound(sound);
  audio().set_pitch(s, random().random_range(low, high));
  audio().play(s, false);
}

}  // namespace

// --- sliding -----------------------------------------------------------------------

void hud_piece::step() {
  // The purse opts out of the last condition, since it has to stay in reach to close the inventory
  // it opened.
  const bool away =
      dialog_open() || g.focus == 1 || g.hideall == 1 || (hides_with_inventory() && g.hideinv == 0);
  // The signs of the two speeds play no part, as approach takes the direction from the target. The
  // purse covers its 168 pixels out in 21 steps of 8, and back in 11 steps of 16, the last one cut
  // to 8.
  approach(x, away ? hidden_x.v : home_x.v, std::abs(away ? out_step() : back_step()));
}

// --- the purse ---------------------------------------------------------------------

void obj_hudpurse::create() {
  closed_picture_ = world().sprite("spr_hudpurse");
  open_picture_ = world().sprite("spr_hudpurseopen");
  home_x = world().view_x + kPurseX;
  hidden_x = world().view_x - 160;
  image_xscale = image_yscale = kHudScale;
  image_speed = 0;
  g.useswitch4 = 0;
  g.hideinv = 1;
  image_alpha = 1;
  alarm_[kBoatyAlarm] = 1;
}

// A room that hides the purse at its start is overruled once the girl has her purse.
void obj_hudpurse::alarm(int n) {
  if (n == kBoatyAlarm && g.boaty >= 4) image_alpha = 1;
}

void obj_hudpurse::step() {
  hud_piece::step();
  const bool closed = g.hideinv == 1;
  sprite_index = closed ? closed_picture_ : open_picture_;
  if (closed) {
    // Every opening fades the panel in from nothing.
    for (ObjectId o : {obj_inventory::object_id(), obj_use::object_id(), obj_examine::object_id(),
                       obj_combine::object_id()})
      set_alpha_all(o, 0);
    return;
  }
  // Repeated every step while the purse is open, so a piece of the panel that gets deactivated
  // meanwhile comes back.
  activate_all<obj_inventory>();
  for (int s = 0; s < 8; ++s) world().activate_object(slot_object(s));
  activate_all<obj_use>();
  activate_all<obj_examine>();
  activate_all<obj_combine>();
}

void obj_hudpurse::press(Button b) {
  if (b != Button::Left || exists<obj_returnmenu>() || image_alpha != 1 || g.hideall != 0) return;
  write<obj_eye>(&obj_eye::destroy, 1);
  g.stoppedmoving = 1;
  g.movable = 0;
  // Ends the walk under way; clearing `clicked` afterwards drops the hot spot she was heading for.
  each<obj_player>([](obj_player& p) {
    p.path_position = 0;
    p.path_end_now();
    p.set_speed(0);
  });
  g.clicked = 0;
  if (g.hideinv == 0) {
    // Closing clears only the mark. The use, combine and examine modes keep their values until the
    // next opening resets them.
    ask_stand();
    g.hideinv = 1;
    g.marked = 0;
    return;
  }
  g.hideinv = 0;
  g.marked = 0;
  g.use4 = 0;
  g.combine4 = 0;
  g.combineswitch4 = 0;
  g.examine4 = 0;
  if (g.useswitch4 == 1) g.useswitch4 = 0;
}

// --- the pill bottle ---------------------------------------------------------------

void obj_pillbottle::create() {
  home_x = world().view_x + kBottleX;
  hidden_x = world().view_x + 884;
  image_xscale = image_yscale = kHudScale;
  image_speed = 0;
}

void obj_pillbottle::step() {
  hud_piece::step();
  // While the pill is still working `insanemode` is -1, which already shows the second picture.
  image_index = g.insanemode == 0 ? 0 : 1;
  if (click != 1) return;
  // The pill is swallowed: the girl holds still while it works.
  alarm_[kEffectAlarm] = irandom_range(50, 70);
  // The effect comes after 50 steps at the earliest, so the fright pose is drawn well before
  // take_effect reads it.
  alarm_[kFrightAlarm] = 8;
  alarm_[kSoundAlarm] = 1;
  if (player_parent* t = the<player_parent>()) {
    t->pills = 1;
    if (t->nyla != kNoObject)
      world().each(t->nyla, [](Instance& girl) {
        girl.image_speed = 0;
        girl.image_index = 0;
      });
  }
  // Leaving 1 keeps the next step from starting the alarms over.
  click = 3;
}

void obj_pillbottle::alarm(int n) {
  if (n == kSoundAlarm && g.sound_on == 1) {
    // The draw is kept because take_effect adds its bang only after sound 1.
    gugalin = irandom_range(1, 2);
    play_at_pitch(gugalin == 1 ? "snd_redruminvert" : "snd_enterredrumclock", 0.8, 1);
  }
  if (n == kFrightAlarm) scared = irandom_range(1, 3);
  if (n == kEffectAlarm) take_effect();
}

void obj_pillbottle::take_effect() {
  if (g.sound_on == 1) {
    if (!exists<ch1_redrum>()) nyla::create<ch1_redrum>(0, 0);
    if (gugalin == 1) play_at_pitch("snd_redrumbang", 0.96, 1);
  }
  write<obj_eye>(&obj_eye::destroy, 1);
  // Whatever a scene did meanwhile, the pill works.
  g.insanemode = 1;
  click = 2;
  if (player_parent* t = the<player_parent>()) {
    if (scared == 1) t->startled = 1;
    if (scared == 2) t->scared = 1;
    if (scared == 3) t->shun = 1;
  }
  scared = 0;
  // With a blood effect still on screen only the new pictures and the shaking are skipped; the
  // world has already turned insane above.
  if (exists<obj_bloodfx>()) return;
  nyla::create<obj_bloodfx>(-4, -4);
  nyla::create<obj_blackborderup>(-8, -16);
  nyla::create<obj_blackborderright>(838, -8);
  nyla::create<obj_vibrate>(0, 0);
}

void obj_pillbottle::return_to_sane() {
  if (g.chapter == 4) each<music_ch4>([](music_ch4& m) { m.alarm_[0] = 2; });
  image_index = 0;
  click = 0;
  g.insanemode = 0;
  write<obj_vibrate>(&obj_vibrate::destroy, 1);
  write<obj_blackvibrateright>(&obj_blackvibrateright::destroy, 1);
  write<obj_blackvibrateup>(&obj_blackvibrateup::destroy, 1);
  write<obj_eye>(&obj_eye::destroy, 1);
  write<obj_redeffect>(&obj_redeffect::destroy, 1);
  write<obj_redeffect2>(&obj_redeffect2::destroy, 1);
  if (exists<obj_bloodfx>()) return;
  nyla::create<obj_bloodfx>(-4, -4);
  nyla::create<obj_blackborderup>(-8, -8);
  nyla::create<obj_blackborderright>(848, -8);
}

void obj_pillbottle::press(Button b) {
  if (b != Button::Left) return;
  // Cleared ahead of the guards, so even a refused left press cancels a pending hot spot.
  g.clicked = 0;
  const player_parent* t = the<player_parent>();
  if (exists<obj_returnmenu>() || image_alpha != 1 || (t && t->nylamad != 0) || g.hideall != 0) return;
  if (click == 0 && g.insanemode == 0) {
    // Marks the change as under way: neither this branch nor the return to sanity below accepts
    // -1, so further presses leave the pill alone until take_effect writes 1.
    g.insanemode = -1;
    click = 1;
    image_index = 1;
    play_ui_sound("snd_theredpill");
  }
  if (click == 2) click = 0;
  if (g.insanemode == 1) return_to_sane();
  if (g.dialog == 2) g.dialog = 0;
}

}  // namespace nyla::game
