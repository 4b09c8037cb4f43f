#include "game/scenes/ship_upper/party_flyers.hpp"

#include <string_view>

#include "engine/motion/path.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_bigcattoy, .sprite = "spr_bigcattoy", .depth = kCloseupDepth)

namespace {

// Where the purse is: the toy flies into it.
constexpr double kPurseX = 28, kPurseY = 420;
constexpr int kFlightSpeed = 12;
constexpr int kShownFrames = 60;

}  // namespace

bool start_girl_birthday_line(int line, double x, double y) {
  // Dadera's birthday conversation is the family whose girl speaks through this object;
  // until the party's scenes bring it, there is no line to start.
  for (const TalkKit* k : talk_families()) {
    if (std::string_view(k->def->girl.line_object) != "obj_it3_nylaspeak") continue;
    create_line(*k, girl(line), x, y);
    swap_actor(object_named(std::string_view("obj_Bnyla_blink")), "obj_Bnyla_itTalk");
    return true;
  }
  return false;
}

void obj_bigcattoy::create() {
  World& w = world();
  x = w.room_width() / 2.0;
  y = w.room_height() / 2.0;
  image_index = 1;
  image_speed = 0;
  flight = w.path_add();
  Path* p = w.path(flight);
  p->set_closed(false);
  p->add_point(x, y);
  p->add_point(kPurseX, kPurseY);
  play_ui_sound("snd_openpaper2");
  alarm_[0] = kShownFrames;
}

void obj_bigcattoy::alarm(int n) {
  if (n != 0) return;
  path_start(flight, kFlightSpeed, PathEnd::Stop, true);
  g.focus = 2;
}

void obj_bigcattoy::step() {
  if (path_position <= 0.5) return;
  if (image_alpha > 0) image_alpha -= 0.1;
  if (image_alpha > 0) return;
  // The interface stays hidden for the girl's line that follows; with no line to start it
  // comes back, or nothing would ever give it back.
  g.hideall = start_girl_birthday_line(12, 300, 80) ? 1 : 0;
  instance_destroy();
  menu_button_fade(0);
  g.focus = 0;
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

void obj_bigcattoy::cleanup() {
  if (flight != kNone && has_world()) world().path_delete(flight);
  flight = kNone;
}

}  // namespace nyla::game
