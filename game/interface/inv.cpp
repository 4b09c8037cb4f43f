#include "game/interface/inv.hpp"

#include <string>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/interface/inventory_panel.hpp"
#include "game/interface/items.hpp"
#include "game/interface/slots.hpp"

namespace nyla::game {

NYLA_DEFINE(inv)

namespace {

std::string slot_key(int n) { return "invslot" + std::to_string(n); }

// A file edited by hand (or by a later version) may hold any number: only the ids of the
// item table go into a slot, anything else is an empty slot.
double checked_item(double id) { return item_rule(id) ? Real(id).i() : 0; }

// What the file is to hold for a slot: the room's inventory; where a room has none, what
// the file holds already, so that saving there never empties the slots.
int saved_slot(int n, const IniFile& file) {
  if (has_world() && world().started())
    if (const inv* i = the<inv>()) return i->invslot[n].i();
  return static_cast<int>(checked_item(file.read_real("save", slot_key(n), 0)));
}

// The bucket shows full once filled; the gift opened once torn (always in the bedroom).
void pictures_from_story(inv& i) {
  const ItemRule& bucket = *item_rule(kBucket);
  const ItemRule& gift = *item_rule(kGift);
  i.set_picture(kBucket, bucket_full() ? bucket.alt_picture : bucket.picture);
  i.set_picture(kGift, gift_opened_on_load() ? gift.alt_picture : gift.picture);
}

}  // namespace

void inv::create() {
  // Each inventory names itself anew: whatever set the slots' source meanwhile (a test's
  // stand-in) gives way to it.
  set_inventory_slots(saved_slot);

  const auto file = save_file();
  for (int n = 0; n < kSlotCount; ++n) invslot[n] = checked_item(file->read_real("save", slot_key(n), 0));

  sprites.fill(world().sprite("spr_inv_empty"));
  for (const ItemRule& r : item_rules())
    if (r.id < kPictureIds) sprites[r.id] = world().sprite(r.picture);
  pictures_from_story(*this);

  g.marked = 0;
  g.use4 = 0;
  g.combine4 = 0;
}

// After the room's own placements, so that their order stays the room's.
void inv::room_start() { bring_inventory_pieces(); }

void inv::fields(FieldVisitor& v) {
  for (int n = 0; n < kSlotCount; ++n) v(slot_key(n), invslot[n]);
}

SpriteId inv::picture(double id) const {
  const long n = Real(id).i();
  if (Real(id) != static_cast<double>(n) || n < 0 || n >= kPictureIds) return sprites[0];
  return sprites[n];
}

void inv::set_picture(int id, std::string_view sprite) {
  if (id >= 0 && id < kPictureIds) sprites[id] = world().sprite(sprite);
}

void inv_show_bucket(bool full) {
  const ItemRule& r = *item_rule(kBucket);
  each<inv>([&](inv& i) { i.set_picture(kBucket, full ? r.alt_picture : r.picture); });
}

void inv_show_gift(bool opened) {
  const ItemRule& r = *item_rule(kGift);
  each<inv>([&](inv& i) { i.set_picture(kGift, opened ? r.alt_picture : r.picture); });
}

}  // namespace nyla::game
