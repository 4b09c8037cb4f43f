// The arrival of a new game: the girl and her cat step out of a portal door, the door goes
// with a bang and a shake, and the cat's first talk follows.
#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/placeholder_labels.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/portroom.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_portrom_doorback, .sprite = "spr_portrom_doorback", .depth = 20)
NYLA_DEFINE(obj_portrom_door, .sprite = "spr_portrom_door", .depth = 19)
NYLA_DEFINE(obj_portrom_nyla, .sprite = "spr_nyla_portal", .depth = 18)
NYLA_DEFINE(obj_portrom_nylawalk, .sprite = "spr_nyla_walk", .depth = 0)
NYLA_DEFINE(obj_portrom_middy, .sprite = "spr_midnight_portal", .depth = 1)

namespace {
constexpr double kFade = 0.02;
constexpr int kNylaStepsOut = 20;  // the frame at which she speaks
constexpr double kNylaX = 527;     // where she stands while she steps out
constexpr double kWalkSpeed = 4.5, kCatSpeed = 2;
constexpr int kCatLineDelay = 15;
}  // namespace

// --- the door --------------------------------------------------------------------------

void obj_portrom_doorback::create() {
  image_speed = 0;
  away = 0;
  once = 0;
}

void obj_portrom_doorback::global_press(Button b) {
  if (b != Button::Left || once == 1) return;
  once = 1;
  each<obj_portrom_door>([](obj_portrom_door& d) { d.alarm_[0] = 3; });
  each<obj_portrom_nyla>([](obj_portrom_nyla& n) { n.alarm_[0] = 3; });
}

void obj_portrom_doorback::step() {
  if (away != 1) return;
  image_alpha = image_alpha - kFade;
  if (image_alpha <= 0) instance_destroy();
}

// Until the first press nothing moves: on stand-in art a marker says where to press.
void obj_portrom_doorback::draw() {
  draw_self();
  if (once == 0) draw_press_hint(*this);
}

void obj_portrom_door::create() {
  image_speed = 0;
  spd = 3;
}

void obj_portrom_door::alarm(int n) {
  if (n != 0) return;
  if (image_index == 1 && image_number() > 2) play_effect("snd_portaldoor");
  play_forward(*this, 0, spd.i());
}

void obj_portrom_door::step() {
  if (away != 1) return;
  if (wans == 0) {
    wans = 1;
    for (const char* s : {"snd_explosion", "snd_kingmagic", "snd_wizardmagic"}) play_effect(s);
  }
  image_alpha = image_alpha - kFade;
  if (image_alpha > 0) return;
  instance_destroy();
  write<obj_twinbrate>(&obj_twinbrate::destroy, 1);
  each<obj_portroomsave>([](obj_portroomsave& c) { c.alarm_[kFirstCatLineAlarm] = kCatLineDelay; });
}

// --- the girl --------------------------------------------------------------------------

void obj_portrom_nyla::create() {
  image_speed = 0;
  spd = 3;
}

void obj_portrom_nyla::alarm(int n) {
  if (n == 0) {
    if (image_index < kNylaStepsOut) {
      if (image_index == 2) depth = 5;
      image_index = image_index + 1;
      alarm_[0] = spd.i();
      return;
    }
    cat_talk_line(read<player_parent>(&player_parent::xv) - 32, y, 1);
  }
  if (n == 1 && play_forward(*this, 1, spd.i())) replace_by(*this, obj_portrom_nylawalk::object_id());
}

// After the tracker's own update, so that everything placed at the girl reads her here.
void obj_portrom_nyla::end_step() { write<player_parent>(&player_parent::xv, kNylaX); }

void obj_portrom_nylawalk::create() {
  image_speed = 0.8;
  image_xscale = image_yscale = 0.8;
  g.stoppedmoving = 1;
  write<player_parent>(&player_parent::direction, 180);
  start_open_path(*this, mypath, {{x, y}, {440, 330}, {346, 330}}, kWalkSpeed);
  alarm_[0] = 10;
}

void obj_portrom_nylawalk::alarm(int n) {
  if (n == 0) nyla::create<obj_portrom_middy>(x, y);
  if (n == 1) {
    const double value = read<obj_gameplay>(&obj_gameplay::value, Real(1));
    instance_destroy();
    auto& girl = nyla::create<obj_nyla_blink>(x, y);
    girl.set_direction(0);
    girl.image_xscale = -value;
    girl.image_yscale = value;
  }
}

void obj_portrom_nylawalk::step() {
  static const SoundId steps = world().sound("snd_nyla_dirtstep");
  if (!audio().is_playing(steps)) play_effect("snd_nyla_dirtstep", choose({1.0, 0.85, 0.9, 0.95, 0.89}));
  if (path_index != kNone && path_position >= 0.98) {
    path_end_now();
    alarm_[1] = 1;
  }
}

void obj_portrom_nylawalk::room_end() { release_path(mypath); }
void obj_portrom_nylawalk::cleanup() { release_path(mypath); }

// --- the cat ---------------------------------------------------------------------------

void obj_portrom_middy::create() {
  x = 516;
  y = 306;
  image_alpha = 0;
  image_speed = 0.5;
  image_xscale = image_yscale = 0.7;
  start_open_path(*this, catpath, {{516, 306}, {438, 328}}, kCatSpeed);
}

void obj_portrom_middy::step() {
  if (image_alpha < 1) fade_in(*this, 0.1);
  if (!(x == 438 && y == 328)) return;
  write<obj_portrom_door>(&obj_portrom_door::away, 1);
  write<obj_portrom_doorback>(&obj_portrom_doorback::away, 1);
  nyla::create<obj_twinbrate>(x, y);
  instance_destroy();
  each<midnight_parent>([](midnight_parent& c) {
    c.state = "STATIST";
    c.activity = "STATIST_BEHINDLOOK";
    c.alarm_at(kCatPerformAlarm) = 1;
  });
  cat_face(180);
  auto& cat = nyla::create<obj_midnight>(x, y);
  cat.size = 0.7;
  cat.image_xscale = cat.image_yscale = 0.7;
}

void obj_portrom_middy::cleanup() { release_path(catpath); }

}  // namespace nyla::game
