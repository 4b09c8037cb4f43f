#pragma once
// The inventory's data: which item lies in which of the fifteen slots and the picture of
// every item. Only the slots change the entries (see slots.hpp).
#include <array>
#include <string_view>

#include "engine/world/object_def.hpp"

namespace nyla::game {

inline constexpr int kSlotCount = 15;
// Item ids that have a picture entry: every id of this chapter lies below.
inline constexpr int kPictureIds = 101;

struct inv : Instance {
  NYLA_OBJECT(inv, Instance)
  std::array<Real, kSlotCount> invslot{};       // item id by slot; 0 empty
  std::array<SpriteId, kPictureIds> sprites{};  // picture by item id; entry 0 the empty slot

  // Loads the slots from the progress file and chooses the pictures; clears the mark and
  // both modes, so none survives a room change.
  void create() override;
  // Brings the panel's pieces into the room.
  void room_start() override;
  void fields(FieldVisitor& v) override;

  // The picture to draw for an id; the empty slot's for an id without an entry.
  SpriteId picture(double id) const;
  void set_picture(int id, std::string_view sprite);
};

// The bucket's and the gift's pictures change with the story: scenes and conversations
// swap them through these (nothing happens without an inventory in the room).
void inv_show_bucket(bool full);
void inv_show_gift(bool opened);

}  // namespace nyla::game
