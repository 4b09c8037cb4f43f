#include "game/scenes/ship_upper/party_flyers.hpp"

#include "engine/motion/path.hpp"
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/inv.hpp"

namespace nyla::game {

NYLA_DEFINE(party_flyer)
NYLA_DEFINE(obj_biggift, .sprite = "spr_bigcattoy", .depth = kCloseupDepth)
NYLA_DEFINE(obj_bigcattoy, .sprite = "spr_bigcattoy", .depth = kCloseupDepth)

namespace {

// Where the purse is: the flyers fly into it.
constexpr double kPurseX = 28, kPurseY = 420;
constexpr int kFlightSpeed = 12;
constexpr int kGiftShown = 30, kToyShown = 60;
constexpr int kFlightAlarm = 0;

// The flyer is gone: the dimmer lifts and the menu button comes back.
void flyer_gone(Instance& self) {
  self.instance_destroy();
  menu_button_fade(0);
  g.focus = 0;
}

}  // namespace

bool start_girl_birthday_line(int line, double x, double y) {
  const TalkKit* k = talk_family("It3");
  if (!k) return false;
  create_line(*k, girl(line), x, y);
  swap_actor(object_named("obj_Bnyla_blink"), "obj_Bnyla_itTalk");
  return true;
}

void party_flyer::show(int frame, int shown) {
  World& w = world();
  x = w.room_width() / 2.0;
  y = w.room_height() / 2.0;
  image_index = frame;
  image_speed = 0;
  flight = w.path_add();
  Path* p = w.path(flight);
  p->set_closed(false);
  p->add_point(x, y);
  p->add_point(kPurseX, kPurseY);
  play_ui_sound("snd_openpaper2");
  alarm_[kFlightAlarm] = shown;
}

void party_flyer::alarm(int n) {
  if (n != kFlightAlarm) return;
  path_start(flight, kFlightSpeed, PathEnd::Stop, true);
  g.focus = 2;
}

bool party_flyer::flown() {
  if (path_position <= 0.5) return false;
  if (image_alpha > 0) image_alpha -= 0.1;
  return image_alpha <= 0;
}

void party_flyer::cleanup() {
  if (flight != kNone && has_world()) world().path_delete(flight);
  flight = kNone;
}

// --- the present --------------------------------------------------------------------------

void obj_biggift::create() {
  g.focus = 1;  // the screen dims as for a close-up
  show(0, kGiftShown);
}

void obj_biggift::step() {
  if (!flown()) return;
  if (g.giffi < 1) {
    g.giffi = 1;
  } else if (g.giffi == 5 || g.giffi == 10) {
    // A present of an earlier run of the party still lies in a slot: it is the one given.
    g.giffi = 2;
    inv_show_gift(false);
  }
  start_girl_birthday_line(11, read<player_parent>(&player_parent::xv) - 64, 80);
  flyer_gone(*this);
}

// --- the cat toy --------------------------------------------------------------------------

// `focus` is still 1 from the close-up that tore the present.
void obj_bigcattoy::create() { show(1, kToyShown); }

void obj_bigcattoy::step() {
  if (!flown()) return;
  // The interface stays hidden for the girl's line that follows; with no line to start it
  // comes back, or nothing would ever give it back.
  g.hideall = start_girl_birthday_line(12, 300, 80) ? 1 : 0;
  flyer_gone(*this);
}

void obj_bigcattoy::draw() {
  draw_self();
  SpriteDraw d;
  d.sprite = world().sprite("spr_cattoy_door1");
  d.x = x - 108;
  d.y = y - 80;
  d.alpha = image_alpha;
  renderer().draw_sprite(d);
}

}  // namespace nyla::game
