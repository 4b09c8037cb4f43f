/*
 * Opens, fades and closes the inventory and turns its three buttons into requests written to the
 * globals. The inventory is open while g.hideinv is 0, and the handlers here test that first,
 * except the label's step, which runs regardless. The panel's create makes the label and the upper
 * slots; the label then copies the panel's frame and alpha. Slots set g.marked, and the buttons
 * act on that id: Use and Combine switch on modes that exclude each other, Examine starts a remark
 * or opens a close-up. A press outside or the alarm of Use closes the inventory again.
 */
#include "game/interface/inventory_panel.hpp"

#include <initializer_list>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/slots.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_inventory, .sprite = "spr_inventory", .depth = kInventoryDepth)
NYLA_DEFINE(obj_lostnfound, .sprite = "spr_lostnfound", .depth = kInventoryItemDepth)
NYLA_DEFINE(inv_button, .depth = kInventoryItemDepth)
NYLA_DEFINE(obj_use, .sprite = "spr_use", .depth = kInventoryItemDepth)
NYLA_DEFINE(obj_combine, .sprite = "spr_combine", .depth = kInventoryItemDepth)
NYLA_DEFINE(obj_examine, .sprite = "spr_examine", .depth = kInventoryItemDepth)

namespace {

// Places from the view's top-left corner.
constexpr double kPanelX = 144, kPanelY = 16;
constexpr double kLabelX = 416, kLabelY = 82;
constexpr double kUseX = 184, kCombineX = 348, kExamineX = 516, kButtonY = 368;
constexpr double kFadeStep = 0.2;

void clear(std::initializer_list<Real Globals::*> keys) {
  for (auto k : keys) g.*k = 0;
}

// A button's caption: the line draws again, with no refusal pending.
void caption_on() {
  write<obj_text4>(&obj_text4::rita, 1);
  write<obj_text4>(&obj_text4::textdraw, 0);
}

bool open() { return g.hideinv == 0; }

// With the cat mode at 2 the Book stays shut, and from 2 on the photo too.
bool closeup_allowed(int item) {
  // At 3, for example, the Book opens again while the photo stays shut.
  if (item == kBook) return g.kisulin != 2;
  if (item == 4) return g.kisulin < 2;
  return true;
}

// Close-ups open at the middle of the room, whereas the panel's pieces are placed from the view's
// corner.
double room_centre_x() { return world().room_width() / 2.0; }
double room_centre_y() { return world().room_height() / 2.0; }

}  // namespace

// --- the panel ---------------------------------------------------------------------

void obj_inventory::create() {
  // The call is qualified because this member's own name would hide the free create.
  if (!exists<obj_lostnfound>())
    nyla::create<obj_lostnfound>(world().view_x + kLabelX, world().view_y + kLabelY);
  image_alpha = 0;
  image_speed = 0;
  x = world().view_x + kPanelX;
  y = world().view_y + kPanelY;
  // The place given here does not matter: a slot puts itself on the grid in its create and follows
  // the view in its end_step.
  for (int n = 8; n < kSlotCount; ++n)
    if (!world().exists(slot_object(n))) world().create(slot_object(n), 0, 0);
}

// While the panel is closed this returns before the fade, so alpha stays where it was.
void obj_inventory::step() {
  if (!open()) return;
  image_index = language_frame();
  if (image_alpha < 1) {
    // The second frame of an opening, whichever way it was opened.
    if (image_alpha == kFadeStep) {
      // Alpha goes 0, 0.2, 0.4, 0.6, 0.8, 1. The first open step sees 0 and the second sees 0.2,
      // so the mark is cleared once per fade.
      clear({&Globals::marked, &Globals::item4, &Globals::equip4});
      write<obj_eye>(&obj_eye::destroy, 1);
    }
    // This is the fifth step, which brings alpha from 0.8 to 1. Real compares within a tolerance,
    // so the repeated sums still match.
    if (image_alpha == 4 * kFadeStep) play_ui_sound("snd_hud_purse");
    image_alpha += kFadeStep;
  }
  // A slot under the pointer writes its item to introswitch4. It is reset here just on the step in
  // which the pointer leaves the panel, which is why the last step's state is kept.
  const bool over = pointer_over(*this);
  if (inside == 1 && !over) g.introswitch4 = 0;
  inside = over ? 1 : 0;
}

void obj_inventory::draw() {
  if (open()) draw_self();
}

// Alpha must have reached 1, so a press during the fade cannot close what it has just opened.
// Presses on the panel, the buttons and the purse are left alone.
void obj_inventory::global_press(Button b) {
  if (b != Button::Left || !open() || image_alpha != 1) return;
  if (pointer_over(*this) || pointer_over_any(obj_combine::object_id()) ||
      pointer_over_any(obj_use::object_id()) || pointer_over_any(obj_examine::object_id()) ||
      pointer_over_any(object_named("obj_hudpurse")))
    return;
  ask_stand();
  g.hideinv = 1;
  // Clearing the mark and both modes means the next opening starts with nothing half chosen.
  // useswitch4 is reset from 1 alone; another value stays.
  clear({&Globals::clicked, &Globals::marked, &Globals::use4, &Globals::combine4, &Globals::combineswitch4});
  if (g.useswitch4 == 1) g.useswitch4 = 0;
}

// --- the title label ---------------------------------------------------------------

void obj_lostnfound::step() {
  x = world().view_x + kLabelX;
  y = world().view_y + kLabelY;
  image_speed = 0;
  // The label has no fade of its own: it takes the panel's, and without a panel it turns
  // invisible.
  if (const obj_inventory* panel = the<obj_inventory>()) {
    image_index = panel->image_index;
    image_alpha = panel->image_alpha;
  } else {
    image_alpha = 0;
  }
}

void obj_lostnfound::draw() {
  if (open()) draw_self();
}

// --- the buttons -------------------------------------------------------------------

void inv_button::create() {
  // The three buttons do not override create or step, so they start invisible and fade in at the
  // panel's rate.
  image_speed = 0;
  image_index = language_frame();
  image_alpha = 0;
}

void inv_button::step() {
  if (!open()) return;
  image_index = language_frame();
  if (image_alpha < 1) image_alpha += kFadeStep;
}

void inv_button::draw() {
  if (open()) draw_self();
}

void obj_use::press(Button b) {
  if (b != Button::Left || !open()) return;
  // The item's sound comes before the chapter test, so matches and knife are heard in other
  // chapters too, where nothing else comes of the press.
  if (const ItemRule* r = item_rule(g.marked); r && !r->use_sound.empty()) play_ui_sound(r->use_sound);
  play_ui_sound("snd_inv_button");
  g.clicked = 0;
  g.stoppedmoving = 1;
  // Use mode starts once: with use4 already set, a further press ends here.
  if (!(g.chapter == 4 && g.use4 == 0 && g.marked > 0)) return;

  caption_on();
  ask_stand();
  clear({&Globals::message4, &Globals::examineswitch4, &Globals::hidetext4, &Globals::redrumtext4,
         &Globals::combineswitch4, &Globals::combine4, &Globals::introswitch4});
  // The Book is read, not used; the viewer ends use mode as it opens.
  if (g.marked == kBook) {
    if (closeup_allowed(kBook)) create_named("obj_theBook_bg", x, y);
    return;
  }
  // A wrapped gift is unwrapped first.
  if (g.marked == kGift && g.giffi <= 2) {
    // giffi is 2 while the wrapped gift lies in a slot. From 3 on it is torn open and goes into
    // use mode like other items.
    create_named("obj_giftexamine", room_centre_x(), room_centre_y());
    return;
  }
  g.use4 = 1;
  g.useswitch4 = 1;
  g.stringpos = 0;
  // The closing is left to the alarm, one frame later.
  alarm_[0] = 1;
}

// The mark and use4 are left standing, unlike when a press outside closes the panel, so the item
// in hand stays known after the panel is gone.
void obj_use::alarm(int n) {
  if (n != 0) return;
  g.movable = 1;
  g.hideinv = 1;
  g.clicked = 0;
}

// This sets up just the first half. While combine4 is 1, a press on a slot leaves the mark as it
// is and tries the pair instead, so the first item must be marked before this press.
void obj_combine::press(Button b) {
  if (b != Button::Left || !open()) return;
  g.clicked = 0;
  play_ui_sound("snd_inv_button");
  if (!(g.chapter == 4 && g.marked > 0)) return;
  caption_on();
  g.introswitch4 = 0;
  g.combineswitch4 = 1;
  g.messagetime = kCaptionTime;
  g.stringpos = 0;
  g.combine4 = 1;
  clear({&Globals::examineswitch4, &Globals::useswitch4, &Globals::use4, &Globals::message4,
         &Globals::hidetext4, &Globals::redrumtext4});
}

void obj_examine::press(Button b) {
  if (b == Button::Left && open()) scrExamine(*this);
}

// The item examined is the marked one, even if a right press on a different slot led here. The
// pressed object gives no more than the place for the Book's viewer.
void scrExamine(const Instance& pressed) {
  g.clicked = 0;
  play_ui_sound("snd_inv_button");
  const bool chapter4 = g.chapter == 4;
  if (chapter4) caption_on();

  // With nothing marked, or an id without a row, no remark or close-up follows, but chapter 4
  // still resets its modes at the end.
  const ItemRule* r = g.marked > 0 ? item_rule(g.marked) : nullptr;
  // In the bedroom the crayon, the matches and the knife have nothing to say, and the box
  // does not open; the line still starts over.
  const bool silent_here = !chapter4 && r && (r->id == 3 || r->id == kMatches || r->id == kKnife);
  const bool shut_here = !chapter4 && r && r->id == 87;
  if (silent_here) {
    g.messagetime = kCaptionTime;
    g.stringpos = 0;
  } else if (r && !shut_here) {
    if (r->remark > 0) {
      // With hasrope at 23 the bucket gives remark 3, and at 22 it gives remark 2.
      const bool full = r->id == kBucket && g.hasrope > 22;
      g.examineswitch4 = full ? r->alt_remark : r->remark;
      g.stringpos = 0;
      g.messagetime = kCaptionTime;
    } else if (!r->closeup.empty() && closeup_allowed(r->id)) {
      // A gift already open in its close-up is not opened twice: the inventory closes and the mark
      // goes instead.
      if (r->id == kGift && exists_named(r->closeup)) {
        g.hideinv = 1;
        g.marked = 0;
      } else if (r->id == kBook) {
        create_named(r->closeup, pressed.x, pressed.y);
      } else {
        create_named(r->closeup, room_centre_x(), room_centre_y());
      }
    }
  }

  // examineswitch4 is missing from this list on purpose of the remark: it was set just above and
  // has to outlive the reset.
  if (chapter4)
    clear({&Globals::message4, &Globals::use4, &Globals::useswitch4, &Globals::combine4,
           &Globals::combineswitch4, &Globals::item4, &Globals::equip4, &Globals::hidetext4,
           &Globals::redrumtext4});
}

// Pieces that exist are skipped, so calling this again makes no doubles. Slots 8 to 14 and the
// label come from the panel's create, so they are not made here if the panel is already there.
void bring_inventory_pieces() {
  const double vx = world().view_x, vy = world().view_y;
  for (int n = 0; n < 8; ++n)
    if (!world().exists(slot_object(n))) world().create(slot_object(n), 0, 0);
  if (!exists<obj_inventory>()) create<obj_inventory>(vx + kPanelX, vy + kPanelY);
  if (!exists<obj_use>()) create<obj_use>(vx + kUseX, vy + kButtonY);
  if (!exists<obj_combine>()) create<obj_combine>(vx + kCombineX, vy + kButtonY);
  if (!exists<obj_examine>()) create<obj_examine>(vx + kExamineX, vy + kButtonY);
}

}  // namespace nyla::game
