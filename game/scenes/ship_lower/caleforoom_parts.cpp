// The boiler's parts with behaviour of their own: the state holder, the gas key and lever, the
// valve, the stove, the tank's lid and water, the hose, the drip and the bucket's close-up.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/flicker.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/sounds.hpp"
#include "game/scenes/ship_lower/caleforoom.hpp"

namespace nyla::game {

// Behaviour only: the objects that use these types, with their sprites and positions, come from
// the rows registered with NYLA_ROWS.
NYLA_DEFINE(cale_key)
NYLA_DEFINE(cale_lever)
NYLA_DEFINE(cale_valve)
NYLA_DEFINE(cale_stove)
NYLA_DEFINE(cale_lid)
NYLA_DEFINE(cale_untaped)
NYLA_DEFINE(cale_hose)

namespace {

// Every part's own alarm (0, 1 and 4 serve the hot spot).
constexpr int kPartAlarm = 5;
constexpr int kSteps = 3;          // frames a picture of the lever or the drip
constexpr int kKeyRest = 5;        // frames the key takes no turn after one
constexpr int kLidSteps = 5;       // frames a picture of the lid
constexpr int kFlameSteps = 2;     // frames between the flame's fade steps
constexpr int kDripAfterHose = 2;  // frames from the hose coming off to its drip
constexpr int kLidClosed = 1, kLidOpen = 4;
// Must match the number of pictures in the key's sprite, since the turn wraps on it.
constexpr int kKeyPictures = 4;

void show_glow(bool shown) {
  static const ObjectId glow = object_named("obj_cale_firelight");
  set_visible(glow, shown);
}

}  // namespace

cale_parent* boiler() { return the<cale_parent>(); }
// nullptr until the pipe is mended, as cale_hose::create destroys the hose while g.celldoor is
// below 21. Callers must test it.
cale_hose* hose() { return the<cale_hose>(); }

// --- the state holder ---------------------------------------------------------------------

void cale_parent::step() {
  // g.keyreturn outlives the visit while these fields start at 0, so a stove left burning restores
  // key, lever and fire here. It also means that whatever turns the gas off must move keyreturn
  // away from 20, or this line turns it on again at the next step.
  if (g.keyreturn == 20) turn_key = turn_side = fire_on = 1;
  if (turn_key != 1 || turn_side != 1) fire_out();
  // Reads water_on before the hose adjusts it below. Opening the valve with the hose attached
  // gives 1, this step raises it to 2, and the green lamp follows one step later.
  const bool solved = turn_key == 1 && turn_side == 1 && water_filled == 1 && water_on == 2 && fire_on == 1;
  static const ObjectId green = object_named("obj_cale_greenlajt"), red = object_named("obj_cale_redlajt");
  set_visible(green, solved);
  set_visible(red, !solved);
  // Rewritten at every step, so undoing any one of the five conditions takes the solved mark back.
  g.head = solved ? 20 : 19;
  // With no hose water_on stays at 1, which is why the room cannot be solved before the pipe is
  // mended. A closed valve, 0, is left alone in both cases.
  if (const cale_hose* h = hose()) {
    if (h->fixed == 0 && water_on == 2) water_on = 1;
    if (h->fixed == 1 && water_on == 1) water_on = 2;
  }
  drip_rule();
}

void cale_parent::fire_out() {
  each<cale_stove>([](cale_stove& s) {
    s.visible = false;
    // Stops a fade in progress: an alarm still pending finds fading at 0 and does nothing.
    s.fading = 0;
  });
  g.keyreturn = 19;
  static const SoundId burning = world().sound("snd_stoveburning");
  // fire_out runs at every step while the key or lever is off, so the sound is stopped only if it
  // is playing.
  if (audio().is_playing(burning)) audio().stop(burning);
  show_glow(false);
  fire_on = 0;
}

// Water that runs out of the tank drips while the tank shows its water.
void cale_parent::drip_rule() {
  const obj_cale_filledpump* w = the<obj_cale_filledpump>();
  if (!w || !w->shown()) return;
  each<obj_cale_drop>([&](obj_cale_drop& d) {
    if (water_on == 1) {
      // Only a resting drip is restarted; restarting a running one at every step would hold it at
      // picture 1.
      if (d.resting()) d.restart();
      // While the water runs out the drop is shown. Once it no longer does, a round already under
      // way plays to its end before the drop is hidden.
      d.visible = true;
    } else if (d.resting()) {
      d.visible = false;
    }
  });
}

// --- the gas key and lever ------------------------------------------------------------------

void cale_key::create() {
  scene_spot::create();
  image_speed = 0;
  // A key that was on without a burning stove starts off again. turn_key needs no write here,
  // because cale_parent::step sets it from g.keyreturn.
  image_index = g.keyreturn == 20 ? 0 : 1;
  ready = 1;
}

void cale_key::answer() {
  if (ready != 1) return;
  play_effect("snd_inv_button");
  // From the off position at picture 1 three presses give 2, 3 and 0, so the third turns the gas
  // on. One more press turns it off.
  image_index = (image_index.i() + 1) % kKeyPictures;
  if (cale_parent* b = boiler()) b->turn_key = image_index == 0 ? 1 : 0;
  // Without this cale_parent::step would see 20 and put turn_key back to 1.
  if (image_index != 0) g.keyreturn = 19;
  ready = 0;
  alarm_[kPartAlarm] = kKeyRest;
}

void cale_key::alarm(int n) {
  if (n == kPartAlarm)
    ready = 1;
  else
    scene_spot::alarm(n);
}

void cale_lever::create() {
  scene_spot::create();
  image_speed = 0;
  const bool up = g.keyreturn == 20;
  // As with the key, a lever raised without a lit stove starts at the bottom on the next visit.
  image_index = up ? last_frame(*this) : 0;
  turn_side = up ? 1 : 0;
  moving = 0;
}

// A press while it moves turns it back where it came from.
void cale_lever::answer() {
  play_effect("snd_inv_button");
  turn_side = turn_side == 1 ? 0 : 1;
  // The alarm is already running and reads turn_side when it fires, so changing the direction is
  // enough.
  if (moving == 1) return;
  moving = 1;
  alarm_[kPartAlarm] = kSteps;
}

void cale_lever::alarm(int n) {
  if (n != kPartAlarm) {
    scene_spot::alarm(n);
    return;
  }
  cale_parent* b = boiler();
  if (turn_side == 1) {
    if (image_index < last_frame(*this)) image_index = image_index + 1;
    // Tested again after the step up: short of the top the alarm is set once more, and only the
    // top picture falls through to report turn_side 1.
    if (image_index < last_frame(*this)) {
      alarm_[kPartAlarm] = kSteps;
      return;
    }
    if (b) b->turn_side = 1;
  } else if (image_index > 0) {
    image_index = image_index - 1;
    // The first step down already cuts the gas, not the arrival at the bottom. Turning back
    // halfway does not restore it; the lever has to reach the top again.
    if (b) b->turn_side = 0;
    g.keyreturn = 19;
    if (image_index > 0) {
      alarm_[kPartAlarm] = kSteps;
      return;
    }
  }
  // Reached at either end, and also when a second press reverses the lever before it has left the
  // bottom.
  moving = 0;
}

// --- the valve ------------------------------------------------------------------------------

void cale_valve::create() {
  scene_spot::create();
  const bool opened = g.channel == 20;
  sprite_index = world().sprite(opened ? "spr_cale_plupp1" : "spr_cale_plupp2");
  // 1 even if the hose is attached; cale_parent::step raises it to 2 once the hose exists.
  if (cale_parent* b = boiler()) b->water_on = opened ? 1 : 0;
}

// The sprite is the valve's only state on the object, so any change of sprite is a change of open
// or closed.
bool cale_valve::open() const {
  static const SpriteId opened = world().sprite("spr_cale_plupp1");
  return sprite_index == opened;
}

void cale_valve::answer() {
  cale_parent* b = boiler();
  play_effect("snd_inv_button");
  if (open()) {
    sprite_index = world().sprite("spr_cale_plupp2");
    g.channel = 19;
    if (b) b->water_on = 0;
    return;
  }
  sprite_index = world().sprite("spr_cale_plupp1");
  g.channel = 20;
  if (b) b->water_on = 1;
  // With the pipe mended and water in the tank, the drip starts its round at once. It is made
  // visible here only if the hose is detached.
  if (b && b->water_filled == 1 && g.deip >= kRemoveRequest) {
    const cale_hose* h = hose();
    restart_drips(h && h->fixed == 0);
  }
}

// --- the stove ------------------------------------------------------------------------------

void cale_stove::create() {
  scene_spot::create();
  image_speed = 0.2;
  fading = 0;
  const bool lit = g.keyreturn == 20;
  visible = lit;
  show_glow(lit);
  // The loop is stopped when the room ends, so every entry with a lit stove starts it anew.
  if (lit) loop_effect("snd_stoveburning");
}

// The matches on a stove that burns with the gas on: nothing happens, they stay in hand.
bool cale_stove::takes_press() const {
  if (!scene_spot::takes_press()) return false;
  const cale_parent* b = boiler();
  // g.keyreturn is 20 from the moment the matches are accepted, so they are turned away during the
  // fade as well.
  const bool burning = g.keyreturn == 20 && b && b->turn_key == 1 && b->turn_side == 1;
  return !(burning && g.use4 > 0 && g.marked == kMatches);
}

void cale_stove::accepted(const AcceptedItem&) {
  const cale_parent* b = boiler();
  if (!b || b->turn_key != 1 || b->turn_side != 1) {
    caption_thought(322);
    return;
  }
  play_effect("snd_lightstove");
  loop_effect("snd_stoveburning");
  // From the next step cale_parent counts the fire as on, before the fade has finished.
  g.keyreturn = 20;
  light();
}

void cale_stove::light() {
  fading = 1;
  image_alpha = 0;
  alarm_[kPartAlarm] = 1;
}

void cale_stove::alarm(int n) {
  if (n != kPartAlarm) {
    scene_spot::alarm(n);
    return;
  }
  // fire_out may have ended the fade while this alarm was pending; going on would show a flame
  // without gas.
  if (fading != 1) return;
  visible = true;
  image_alpha = std::min(1.0, image_alpha.v + 0.1);
  if (image_alpha < 1) {
    alarm_[kPartAlarm] = kFlameSteps;
    return;
  }
  image_alpha = 1;
  fading = 0;
  // The glow waits for the full flame, about ten steps of 0.1 after lighting.
  show_glow(true);
  if (cale_parent* b = boiler()) b->fire_on = 1;
}

// --- the tank -------------------------------------------------------------------------------

void cale_lid::create() {
  scene_spot::create();
  picture = kLidClosed;
  moving = 0;
  sprite_index = world().sprite("spr_cale_wpump1");
}

void cale_lid::answer() {
  if (moving != 0) return;
  play_effect("snd_openvent");
  // Toggles from either resting end: 1 opens towards picture 4, -1 closes towards picture 1.
  moving = picture == kLidOpen ? -1 : 1;
  alarm_[kPartAlarm] = kLidSteps;
}

void cale_lid::alarm(int n) {
  if (n != kPartAlarm) {
    scene_spot::alarm(n);
    return;
  }
  static const SpriteId pictures[] = {world().sprite("spr_cale_wpump1"), world().sprite("spr_cale_wpump2"),
                                      world().sprite("spr_cale_wpump3"), world().sprite("spr_cale_wpump4")};
  // Opening goes 1, 2, 3, 4 in three alarms of 5 frames, 15 in all. Pictures count from 1, hence
  // the minus one in the index below.
  picture = std::clamp(picture.i() + moving.i(), kLidClosed, kLidOpen);
  sprite_index = pictures[picture.i() - 1];
  if (picture == kLidOpen || picture == kLidClosed)
    moving = 0;
  else
    alarm_[kPartAlarm] = kLidSteps;
}

void obj_cale_filledpump::create() {
  const bool filled = g.rowert == 20;
  visible = filled;
  image_alpha = 1;
  // Needs cale_parent to exist already, so this object is placed after it.
  if (filled)
    if (cale_parent* b = boiler()) b->water_filled = 1;
}

// --- the pipe and the hose ------------------------------------------------------------------

void cale_untaped::create() {
  scene_spot::create();
  if (g.deip >= kRemoveRequest) instance_destroy();
}

void cale_hose::create() {
  scene_spot::create();
  if (g.celldoor < 21) {
    instance_destroy();
    return;
  }
  // 21 is the remembered detached hose; any higher value, such as the 22 of a fresh mending, gives
  // an attached one.
  show(g.celldoor != 21);
}

// Keeps fixed and the picture in agreement. It leaves g.celldoor alone, so answer() records the
// change for later visits itself.
void cale_hose::show(bool attached) {
  fixed = attached ? 1 : 0;
  sprite_index = world().sprite(attached ? "spr_cale_slangfix" : "spr_cale_slangNofix");
}

void cale_hose::answer() {
  play_effect("snd_tapefix");
  if (fixed == 1) {
    show(false);
    g.celldoor = 21;
    alarm_[kPartAlarm] = kDripAfterHose;
  } else {
    show(true);
    g.celldoor = 22;
  }
}

void cale_hose::alarm(int n) {
  if (n == kPartAlarm)
    restart_drips(true);
  else
    scene_spot::alarm(n);
}

// --- the drip -------------------------------------------------------------------------------

void obj_cale_drop::create() {
  image_speed = 0;
  image_index = 0;
  visible = false;
}

void obj_cale_drop::restart() {
  image_index = 1;
  alarm_[kStepAlarm] = kSteps;
}

void restart_drips(bool shown) {
  each<obj_cale_drop>([&](obj_cale_drop& d) {
    d.restart();
    if (shown) d.visible = true;
  });
}

void obj_cale_drop::alarm(int n) {
  if (n != kStepAlarm) return;
  if (image_index < last_frame(*this)) {
    // Only at picture 1, so at most once a round, and not over a sound still playing.
    if (image_index == 1 && g.sound_on == 1 && !sound_playing("snd_droplets"))
      play_effect("snd_droplets", random().random_range(0.8, 1));
    image_index = image_index + 1;
    alarm_[kStepAlarm] = kSteps;
    return;
  }
  image_index = 0;
  const cale_parent* b = boiler();
  const cale_hose* h = hose();
  // Another round follows while the valve is open and no attached hose carries the water.
  // Otherwise the alarm stays unset at picture 0, which is what resting() looks for.
  if (b && b->water_on >= 1 && (!h || h->fixed == 0)) alarm_[kStepAlarm] = kSteps;
}

void obj_cale_drop::step() {
  // An empty tank hides the drop even if a round was started by the hose coming off.
  if (g.rowert < 20) visible = false;
}

// --- the bucket at the hose -------------------------------------------------------------------

void obj_cale_wacket::create() {
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  // focus and hideall are held until the close-up is dismissed; global_press is the place that
  // releases them.
  g.focus = 1;
  g.hideall = 1;
  image_alpha = 0;
  age = 0;
  play_effect("snd_fillwater");
  play_effect("snd_pickupstuff");
}

void obj_cale_wacket::step() {
  age += 1;
  fade_in(*this, 0.1);
}

// The detached hose always fills it, whether water runs or not.
void obj_cale_wacket::global_press(Button b) {
  // The delay leaves time for the fade and keeps an early press from closing the picture at once.
  if (b != Button::Left || age < 60) return;
  g.hideall = 0;
  g.focus = 2;
  g.hideinv = 0;
  inv_show_bucket(true);
  // Above 22, so bucket_is_full() holds from here on and the tank will take the water.
  g.hasrope = 23;
  instance_destroy();
}

}  // namespace nyla::game
