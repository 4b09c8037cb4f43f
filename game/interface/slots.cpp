/*
 * Runs the fifteen slots, each a window on one entry of the inventory's invslot array. Scenes ask
 * for items by writing flags; while the inventory is open, a slot's step matches those flags
 * against the item rules, fills or empties its entry and writes the answer back to the flag. A
 * press marks the held item for the buttons or completes a combination. Drawing takes the picture
 * from the inventory and the alpha from the panel, then adds the flash and the marker. Without an
 * inv in the room a slot reads as empty and ignores writes.
 */
#include "game/interface/slots.hpp"

#include <array>
#include <utility>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/inventory_panel.hpp"
#include "game/interface/items.hpp"
#include "game/interface/placeholder_labels.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

namespace {

constexpr const char* kSlotNames[kSlotCount] = {"oSlot0",  "oSlot1",  "oSlot2",  "oSlot3",  "oSlot4",
                                                "oSlot5",  "oSlot6",  "oSlot7",  "oSlot8",  "oSlot9",
                                                "oSlot10", "oSlot11", "oSlot12", "oSlot13", "oSlot14"};

// The braces evaluate the calls from left to right, so the objects are registered in slot order.
template <std::size_t... I> std::array<ObjectId, kSlotCount> register_slots(std::index_sequence<I...>) {
  return {oSlotN<static_cast<int>(I)>::object_id()...};
}

const std::array<ObjectId, kSlotCount>& slot_objects() {
  static const auto ids = register_slots(std::make_index_sequence<kSlotCount>{});
  return ids;
}
// Forces the registration at start-up; otherwise it would wait until a slot's object was first
// asked for.
[[maybe_unused]] const bool slots_registered = (slot_objects(), true);

bool holds(const inv& i, double id) {
  for (const Real& s : i.invslot)
    if (s == id) return true;
  return false;
}

}  // namespace

NYLA_DEFINE(oSlot, .sprite = "spr_inv_empty", .depth = kInventoryItemDepth)

template <int N> ObjectId oSlotN<N>::object_id() {
  static const ObjectId id = register_object<oSlotN<N>>(
      kSlotNames[N], ObjectDefaults{.sprite = "spr_inv_empty", .depth = kInventoryItemDepth});
  return id;
}
// The template's body is in this source file, so other files rely on these instantiations. A
// larger kSlotCount needs a line here and a name in kSlotNames.
template struct oSlotN<0>;
template struct oSlotN<1>;
template struct oSlotN<2>;
template struct oSlotN<3>;
template struct oSlotN<4>;
template struct oSlotN<5>;
template struct oSlotN<6>;
template struct oSlotN<7>;
template struct oSlotN<8>;
template struct oSlotN<9>;
template struct oSlotN<10>;
template struct oSlotN<11>;
template struct oSlotN<12>;
template struct oSlotN<13>;
template struct oSlotN<14>;

// Numbers outside 0 to 14 give kNoObject.
ObjectId slot_object(int n) { return n >= 0 && n < kSlotCount ? slot_objects()[n] : kNoObject; }

// Slots fill from the bottom right, leftwards and then upwards: slot 0 lies at 552, 248, slot 4 at
// 216, 248 and slot 14 at 216, 104.
double oSlot::grid_x(int n) { return 216 + 84 * (4 - n % 5); }
double oSlot::grid_y(int n) { return 104 + 72 * (2 - n / 5); }

void oSlot::create() {
  index = slot_;
  x = grid_x(slot_);
  y = grid_y(slot_);
  flash_spot = 0;
  flash_index = 0;
}

double oSlot::item() const {
  const inv* i = the<inv>();
  return i ? i->invslot[slot_].v : 0;
}

void oSlot::set_item(double id) {
  if (inv* i = the<inv>()) i->invslot[slot_] = id;
}

// The id is kept so that the flash is drawn just while the slot still holds that item.
void oSlot::flash(double id) {
  flash_spot = id;
  alarm_[0] = 1;
}

void oSlot::alarm(int n) {
  if (n != 0) return;
  // Sixteen alarms move the picture on, three frames apart, and the seventeenth ends the flash.
  if (flash_index < 16) {
    flash_index += 1;
    alarm_[0] = 3;
  } else {
    flash_index = 0;
    flash_spot = 0;
  }
}

// The grid places count from the view's corner, so they are renewed here to follow a moving view,
// even with the inventory closed.
void oSlot::end_step() {
  x = world().view_x + grid_x(slot_);
  y = world().view_y + grid_y(slot_);
}

// Additions run before removals, so a slot emptied in this call can take something new in the next
// one at the earliest.
void oSlot::run_requests() {
  inv* i = the<inv>();
  if (!i) return;
  const bool chapter4 = g.chapter == 4;

  for (const ItemRule* rule : add_order()) {
    const ItemRule& r = *rule;
    const int id = r.id;
    if (r.acts == Acts::Chapter4 && !chapter4) continue;
    Real& flag = g.*r.flag;
    if (flag != r.add) continue;
    // A bucket asked for while one is held is already there.
    if (id == kBucket && holds(*i, kBucket)) {
      flag = r.added;
      continue;
    }
    // A filled slot goes on through the list instead of stopping, because the bucket's rule, the
    // last one, can be answered by a slot that is not empty. After taking one item a slot takes no
    // second, so two requests go to two slots.
    if (item() != 0) continue;
    set_item(id);
    flag = r.added;
    flash(id);
    // Saving comes after the entry and the flag are both written, so the two agree in the progress
    // file.
    if (r.acts == Acts::AnyChapter) scrSave();
  }

  if (!chapter4) return;
  for (const ItemRule* rule : removal_order()) {
    const ItemRule& r = *rule;
    const int id = r.id;
    Real& flag = g.*r.flag;
    // Just the slot that holds the item answers; until one does, the flag stays at 3.
    if (flag == kRemoveRequest && item() == id) {
      set_item(0);
      flag = r.removed;
    }
  }
  // The gift is torn open in its close-up and stays; at the party's end it is taken.
  if (g.giffi == 3 && item() == kGift) {
    // For the gift 3 means torn open, not given up, so it has no place in the removal order.
    // Writing 4 makes this happen once.
    inv_show_gift(true);
    g.giffi = 4;
  }
  if (g.giffi == 10 && item() == kGift) {
    set_item(0);
    // The value -1 differs from the gift's add value of 1, so it is not handed out again.
    g.giffi = -1;
  }
}

void oSlot::step() {
  if (g.hideinv != 0) return;
  run_requests();
  // An empty slot writes 0 here.
  if (g.chapter == 4 && pointer_over(*this)) g.introswitch4 = item();
}

void oSlot::press(Button b) {
  if (g.hideinv != 0) return;
  if (b == Button::Right) {
    scrExamine(*this);
    return;
  }
  const double held = item();
  if (held != 0) play_ui_sound("snd_hud_invclick");
  // Outside combine mode a press on an empty slot marks 0, which takes the mark away, and use mode
  // ends either way.
  if (g.combine4 != 1) {
    g.use4 = 0;
    g.marked = held;
    return;
  }
  // The second half of a combination: nothing goes with anything in this chapter, and the
  // matches are tried even on an empty slot.
  if (g.chapter == 4 && (held != 0 || g.marked == kMatches)) {
    // The refusal ends combine mode. A press on an empty slot leaves it on, unless the matches are
    // marked.
    caption_refusal();
    g.combine4 = 0;
  }
}

void oSlot::draw() {
  if (g.hideinv != 0) return;
  const inv* i = the<inv>();
  if (!i) return;
  SpriteDraw d;
  d.sprite = i->picture(item());
  d.x = x;
  d.y = y;
  d.angle = image_angle;
  d.colour = image_blend;
  // Taking the panel's alpha lets the pictures fade in together with it.
  d.alpha = read<obj_inventory>(&obj_inventory::image_alpha, Real(1));
  renderer().draw_sprite(d);
  // A stand-in picture carries the item's name in the language of the game.
  if (item() > 0 && d.alpha > 0.5 && renderer().shows_placeholder(d.sprite)) {
    constexpr double kPicture = 64;  // the slot pictures' size
    // The box's edges are inclusive, hence the minus one: a slot at 552 reaches to 615.
    draw_label({.left = x.v, .top = y.v, .right = x.v + kPicture - 1, .bottom = y.v + kPicture - 1},
               item_name(static_cast<int>(item())));
  }
  if (flash_spot > 0) scrInvFlash(*this);
}

void oSlot::draw_gui() {
  if (g.hideinv == 0 && g.marked > 0) scrMarker(*this);
}

void scrInvFlash(const oSlot& slot) {
  // If the item left the slot in the meantime nothing is drawn, though the alarm still counts to
  // its end.
  if (slot.item() != slot.flash_spot) return;
  SpriteDraw d;
  d.sprite = world().sprite("spr_inventoryflash");
  d.frame = slot.flash_index.i();
  d.x = slot.x - 8;
  d.y = slot.y - 8;
  renderer().draw_sprite(d);
}

// Ids 1 to 100 change their marker with the mode, and kisulin is tested before boaty: with kisulin
// at 2 and boaty at 4 the frame is 1. Above 2 there is no marker for them. Ids 101 to 126 keep
// frame 0 throughout, and other numbers get no marker.
void scrMarker(const oSlot& slot) {
  const double m = g.marked;
  if (slot.item() != m) return;
  int frame = 0;
  if (Real(m) >= 1 && Real(m) <= 100) {
    if (g.kisulin > 2) return;
    if (g.kisulin == 2)
      frame = 1;
    else if (g.boaty == 4)
      frame = 2;
  } else if (!(Real(m) >= 101 && Real(m) <= 126)) {
    return;
  }
  SpriteDraw d;
  d.sprite = world().sprite("spr_marker");
  d.frame = frame;
  d.x = slot.x + 16;
  d.y = slot.y + 2;
  renderer().draw_sprite(d);
}

}  // namespace nyla::game
