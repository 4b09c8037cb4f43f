/*
 * Puts a half-transparent menu button in the corner of the view, opens a dialog over the view when
 * it is pressed, and goes to the main menu on Yes. The dialog creates its two answers itself, and
 * all three place themselves against the view again in each step, so a scrolling view does not
 * leave them behind. Yes leaves the room directly, while No closes in two stages: the dialog and
 * Yes go at once, and No stays unseen for two more frames to clear g.clicked. The separate back
 * button shares nothing with the dialog but its destination.
 */
#include "game/core/return_menu.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"

namespace nyla::game {

namespace {

// The dialog's picture has one frame per language; the placeholder art carries no words, so the
// question and the two answers are written over it.
struct DialogWords {
  std::string_view question, yes, no;
};
// language_column() indexes this table directly, so its result has to stay within 0 to 3 and the
// rows have to keep its order.
constexpr std::array<DialogWords, 4> kWords{{
    {"返回主菜单？", "是", "否"},
    {"Zurück zum Hauptmenü?", "Ja", "Nein"},
    {"¿Volver al menú principal?", "Sí", "No"},
    {"Вернуться в главное меню?", "Да", "Нет"},
}};

const DialogWords& words() { return kWords[language_column()]; }

void words_at(double x, double y, std::string_view text, double alpha) {
  TextStyle s;
  s.align = Align::Center;
  s.alpha = alpha;
  renderer().draw_text(x, y - 9, text, s);
}

}  // namespace

NYLA_DEFINE(obj_menubut, .sprite = "spr_menubut", .depth = -900)
NYLA_DEFINE(obj_returnmenu, .sprite = "spr_returnmenu", .depth = -1000)
NYLA_DEFINE(return_button, .depth = -1001)
NYLA_DEFINE(obj_returnyes, .sprite = "spr_returnyes", .depth = -1001)
NYLA_DEFINE(obj_returnno, .sprite = "spr_returnno", .depth = -1001)
NYLA_DEFINE(obj_backbutt, .sprite = "spr_backbutt", .depth = -900)

// --- the menu button --------------------------------------------------------------------

void obj_menubut::create() { image_alpha = 0.5; }

void obj_menubut::step() {
  x = world().view_x + 8;
  y = world().view_y + 8;
  // One reason is enough to hide the button, but all four values must agree to show it. Values
  // that fit neither test leave the fade direction as it was.
  if (g.dialog > 0 || g.hideall > 0 || g.focus > 0 || g.hideinv == 0)
    fade = 1;
  else if (g.dialog == 0 && g.hideall == 0 && g.focus == 0 && g.hideinv == 1)
    fade = 0;
  // A full fade takes about five steps, between 0 and the resting alpha of 0.5.
  image_alpha = fade == 1 ? std::max(0.0, image_alpha.v - 0.1) : std::min(0.5, image_alpha.v + 0.1);
}

void obj_menubut::press(Button b) {
  // A single step of fading out brings the alpha from 0.5 to 0.4, which already refuses the press.
  // The last test keeps a second dialog from opening over the first.
  if (b != Button::Left || image_alpha <= 0.4 || exists<obj_returnmenu>()) return;
  nyla::create<obj_returnmenu>(world().view_x + 427, world().view_y + 240);
}

void obj_menubut::draw_gui() {
  SpriteDraw d;
  d.sprite = sprite_index;
  d.x = 8;
  d.y = 8;
  d.alpha = image_alpha.v;
  renderer().draw_sprite(d);
}

// --- the dialog -------------------------------------------------------------------------

void obj_returnmenu::create() {
  // These offsets repeat what offset_x() returns for each answer, so the buttons do not jump on
  // their first step.
  nyla::create<obj_returnyes>(world().view_x + 488, world().view_y + 237);
  nyla::create<obj_returnno>(world().view_x + 287, world().view_y + 237);
  image_alpha = 0;
  image_speed = 0;
  image_index = language_frame();
}

void obj_returnmenu::step() {
  x = world().view_x + 427;
  y = world().view_y + 240;
  fade_in(*this, 0.1);
}

// Backspace needs no delayed stage like No's: all three instances go at once.
void obj_returnmenu::key_press(Key k) {
  if (k != Key::Backspace) return;
  destroy_all<obj_returnyes>();
  destroy_all<obj_returnno>();
  instance_destroy();
}

void obj_returnmenu::draw() {
  draw_self();
  words_at(x.v, y.v - 60, words().question, image_alpha.v);
}

// --- Yes and No -------------------------------------------------------------------------

void return_button::step() {
  x = world().view_x + offset_x();
  y = world().view_y + 237;
  fade_in(*this, 0.1);
}

void return_button::draw() {
  draw_self();
  words_at(x.v, y.v, label() == 0 ? words().yes : words().no, image_alpha.v);
}

void obj_returnyes::release(Button b) {
  if (b == Button::Left) user_event(1);
}

// The room's own room-end work saves, so Continue resumes in this room.
void obj_returnyes::user_event(int n) {
  if (n == 1) room_goto(Rm::mainmenu);
}

// Replaces the base step because that one would fade the button in again during the two frames it
// stays on after a release.
void obj_returnno::step() {
  x = world().view_x + offset_x();
  y = world().view_y + 237;
  if (clicked == 0) fade_in(*this, 0.1);
}

// A second release in that time is ignored, as it would set the alarm back to 2.
void obj_returnno::release(Button b) {
  if (b == Button::Left && clicked == 0) user_event(1);
}

void obj_returnno::user_event(int n) {
  if (n != 1) return;
  destroy_all<obj_returnmenu>();
  destroy_all<obj_returnyes>();
  image_alpha = 0;
  clicked = 1;
  alarm_[0] = 2;
}

// Two frames on, the press that closed the dialog no longer counts as a hot-spot press.
void obj_returnno::alarm(int) {
  // The two statements after this one use nothing of this instance, so they may follow its
  // destruction.
  instance_destroy();
  destroy_all<obj_eye>();
  g.clicked = 0;
}

// --- the back button of the presentation screens ------------------------------------------

void obj_backbutt::step() {
  const bool over = bbox().contains(world().mouse_x(), world().mouse_y());
  image_xscale = image_yscale = over ? 1.03 : 1.0;
}

void obj_backbutt::release(Button b) {
  if (b == Button::Left) room_goto(Rm::mainmenu);
}

void obj_backbutt::key_press(Key k) {
  if (k == Key::Backspace) room_goto(Rm::mainmenu);
}

}  // namespace nyla::game
