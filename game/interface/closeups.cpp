/*
 * Runs the picture close-ups that differ by table row and holds the helpers that other close-ups
 * share. Creating an item_closeup plays its sound, creates its close button and puts the shared
 * globals into the close-up state; its step holds that state and fades the picture in. A press
 * writes a remark key and sets an alarm, and the alarm moves the counter to the next remark. The
 * close button's user_event(0) ends it: the close-ups named in its row are destroyed, then the
 * state is released and the button goes too.
 */
#include "game/interface/closeups.hpp"

#include <optional>

#include "engine/services/system.hpp"
#include "engine/world/api.hpp"
#include "game/core/return_menu.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

NYLA_DEFINE(item_closeup, .depth = kCloseupDepth)
NYLA_DEFINE(closeup_close, .sprite = "spr_closeup_close", .depth = kCloseupButtonDepth)

namespace {

using G = Globals;

// A remark key is first_remark plus the counter, which runs from 0 to 2: the first row gives 16,
// 17, 18 and the second 8, 9, 10.
const CloseupRow kCloseups[] = {
    {.object = "obj_vorurletter",
     .sound = "snd_paperlook",
     .close_button = "obj_vorurclose",
     .close_x = 608,
     .close_y = 43,
     .remark_key = &G::examineswitch4,
     .first_remark = 16,
     .advance_after = 5,
     .shows_insanity = true,
     .chapter4_presses = true,
     .defaults = {.sprite = "spr_vorurletter", .depth = kCloseupDepth}},
    {.object = "obj_palboxch4",
     .sound = "snd_pickupstuff",
     .close_button = "obj_palboxch4close",
     .close_x = 607,
     .close_y = 148,
     .remark_key = &G::hidetext4,
     .first_remark = 8,
     .advance_after = 2,
     .defaults = {.sprite = "spr_palboxch4", .depth = kCloseupDepth}},
};
NYLA_ROWS(item_closeup, kCloseups)

const CloseButtonRow kCloseButtons[] = {
    {.object = "obj_vorurclose",
     .closes = {"obj_vorurletter"},
     .defaults = {.sprite = "spr_closeup_close", .depth = kCloseupButtonDepth}},
    {.object = "obj_palboxch4close",
     .closes = {"obj_palboxch4"},
     .defaults = {.sprite = "spr_closeup_close", .depth = kCloseupButtonDepth}},
};
NYLA_ROWS(closeup_close, kCloseButtons)

}  // namespace

// --- what every close-up shares ---------------------------------------------------------

void closeup_state() {
  g.hideall = 1;
  g.movable = 0;
  g.focus = 1;
  g.hideinv = 1;
}

void closeup_release() {
  g.movable = 0;
  menu_button_fade(0);
  g.hideall = 0;
  // A `focus` other than 1 stays as it is, so a release without the close-up state before it
  // starts no fade.
  if (g.focus == 1) g.focus = 2;
}

void menu_button_fade(double fade) { write<obj_menubut>(&obj_menubut::fade, fade); }

void closeup_remark(Real Globals::*key, double id) {
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.*key = id;
  g.messagetime = kCaptionTime;
  g.stringpos = 0;
}

void closeup_hover(const Instance& self) {
  // Sets the label and does not clear it; item_parent4::step writes 0 to item4 while the pointer
  // is over no hot spot.
  if (g.chapter == 4 && pointer_over(self)) g.item4 = 1;
}

void closeup_fade_in(Instance& self) { fade_in(self, 0.1); }

void closeup_button_shown(Instance& self) {
  self.image_alpha = 1;
  menu_button_fade(1);
  g.movable = 0;
}

void next_remark(Real& clicked, int last) { clicked = clicked < last ? clicked + 1 : Real(0); }

// --- the photo and the box --------------------------------------------------------------

namespace {
// The page in the language of the game; a file that cannot be read leaves none.
ImageId load_page(const LanguagePage& page) {
  ImageLoader* im = world().services().images;
  // A code outside the four sets, or a language without a file, ends in -1, and draw() then shows
  // the picture alone.
  const std::optional<Lang> lang = lang_from_code(g.language);
  const char* file = lang ? page.files[static_cast<std::size_t>(*lang)] : nullptr;
  if (!im || !file) return -1;
  const ImageId id = im->load(file, page.xorig, page.yorig);
  return im->loaded(id) ? id : -1;
}
}  // namespace

void item_closeup::create() {
  const CloseupRow& r = *row<CloseupRow>();
  play_ui_sound(r.sound);
  World& w = world();
  x = w.view_x + kCloseupX;
  y = w.view_y + kCloseupY;
  create_named(r.close_button, w.view_x + r.close_x, w.view_y + r.close_y);
  image_alpha = 0;
  image_speed = 0;
  clicked = 0;
  closeup_state();
  g.examineswitch4 = 0;
  g.message4 = 0;
  // While insane the mark and the pressed hot spot stay as they were.
  if (g.insanemode == 0) {
    g.clicked = 0;
    g.stringpos = 0;
    g.marked = 0;
    menu_button_fade(1);
    image_index = 0;
  }
  g.stringpos = 0;
  g.messagetime = 0;
  if (r.page) spritePage = load_page(*r.page);
}

void item_closeup::step() {
  closeup_hover(*this);
  // Written again each step, so a change another object makes to these two does not last while the
  // close-up is open.
  g.hideall = 1;
  g.movable = 0;
  if (row<CloseupRow>()->shows_insanity) {
    if (g.insanemode == 0)
      image_index = 0;
    else if (g.insanemode == 1)
      image_index = 1;
  }
  closeup_fade_in(*this);
}

void item_closeup::press(Button b) {
  const CloseupRow& r = *row<CloseupRow>();
  if (b != Button::Left || (r.chapter4_presses && g.chapter != 4)) return;
  // The row's own list is used where it reaches this far, else the key is counted: with no list,
  // first_remark 16 and clicked 2 give 18. The alarm wraps the counter after 2, so a fourth list
  // entry would not be said.
  const std::size_t at = static_cast<std::size_t>(clicked.i());
  closeup_remark(r.remark_key, at < r.remarks.size() ? r.remarks[at] : r.first_remark + clicked.v);
  if (r.press_pose) write<player_parent>(r.press_pose, 1);
  // Presses before the counter moves on say the same again.
  alarm_[kRemarkAlarm] = r.advance_after;
}

void item_closeup::alarm(int n) {
  if (n == kRemarkAlarm) next_remark(clicked, 2);
}

void item_closeup::draw() {
  draw_self();
  ImageLoader* im = world().services().images;
  // The page takes the picture's blend and alpha, so both fade in together.
  if (spritePage != -1 && im && im->loaded(spritePage))
    renderer().draw_image(spritePage, x, y, 1, 1, image_blend, image_alpha);
}

void item_closeup::cleanup() {
  if (spritePage == -1 || !has_world()) return;
  if (ImageLoader* im = world().services().images; im && im->loaded(spritePage)) im->release(spritePage);
  // With the id back at -1, a second cleanup does not release the picture again.
  spritePage = -1;
}

void closeup_close::create() { closeup_button_shown(*this); }

void closeup_close::press(Button b) {
  if (b == Button::Left) user_event(0);
}

void closeup_close::user_event(int n) {
  if (n != 0) return;
  for (const char* closes : row<CloseButtonRow>()->closes)
    if (const ObjectId c = object_named(closes); c != kNoObject)
      world().each(c, [](Instance& i) { i.instance_destroy(); });
  closeup_release();
  instance_destroy();
  ask_stand();
}

}  // namespace nyla::game
