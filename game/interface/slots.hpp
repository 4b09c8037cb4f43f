#pragma once
// The fifteen slots on the inventory panel, five by three, numbered from the bottom right.
// Each carries out the pick-up requests of the items' flags while the inventory is open,
// marks its item when pressed and flashes an item that has just arrived.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct oSlot : Instance {
  NYLA_OBJECT(oSlot, Instance)
  Real index = 0;        // the slot number 0..14
  Real flash_spot = 0;   // the item whose arrival is flashing; 0 none
  Real flash_index = 0;  // frame of the flash, 0..16

  void create() override;
  void alarm(int n) override;
  void step() override;
  void end_step() override;
  void press(Button b) override;
  void draw() override;
  void draw_gui() override;
  NYLA_FIELDS(index, flash_spot, flash_index)

  // The item in this slot (0 empty).
  double item() const;
  void set_item(double id);
  // The slot's place on the panel, from the view's top-left corner.
  static double grid_x(int n);
  static double grid_y(int n);

  oSlot() = default;

 protected:
  explicit oSlot(int n) : slot_(n) {}

 private:
  void run_requests();
  void flash(double id);
  int slot_ = 0;
};

// oSlot0 .. oSlot14: one object per slot, registered under those names.
template <int N> struct oSlotN final : oSlot {
  NYLA_OBJECT(oSlotN, oSlot)
  oSlotN() : oSlot(N) {}
};

// Slot n's object.
ObjectId slot_object(int n);

// Draws the flash over the slot while it still holds the flashed item.
void scrInvFlash(const oSlot& slot);
// Draws the marker on the slot that holds the marked item.
void scrMarker(const oSlot& slot);

}  // namespace nyla::game
