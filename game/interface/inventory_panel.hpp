#pragma once
// The inventory panel over the room, its title label and the Use, Combine and Examine
// buttons that act on the marked item.
#include "engine/world/object_def.hpp"

namespace nyla::game {

// The panel lies behind its items, buttons and label, all in front of the room.
inline constexpr int kInventoryDepth = -9000;
inline constexpr int kInventoryItemDepth = -9001;

struct obj_inventory : Instance {
  NYLA_OBJECT(obj_inventory, Instance)
  Real inside = 0;  // the pointer was over the panel last step

  // Makes the title label and slots 8 to 14; starts invisible.
  void create() override;
  // Fades in over five frames, clearing the mark on the second.
  void step() override;
  void draw() override;
  // A press outside the panel and its buttons closes the inventory.
  void global_press(Button b) override;
  NYLA_FIELDS(inside)
};

struct obj_lostnfound : Instance {
  NYLA_OBJECT(obj_lostnfound, Instance)
  void step() override;
  void draw() override;
};

// What the three buttons share: their language frame and their fade-in.
struct inv_button : Instance {
  NYLA_OBJECT(inv_button, Instance)
  void create() override;
  void step() override;
  void draw() override;
};

// Puts the marked item in the girl's hand and closes the panel a frame later.
struct obj_use : inv_button {
  NYLA_OBJECT(obj_use, inv_button)
  void press(Button b) override;
  void alarm(int n) override;
};

// Asks for a second item; in this chapter no two items go together.
struct obj_combine : inv_button {
  NYLA_OBJECT(obj_combine, inv_button)
  void press(Button b) override;
};

// A remark on the marked item, or its close-up.
struct obj_examine : inv_button {
  NYLA_OBJECT(obj_examine, inv_button)
  void press(Button b) override;
};

// Examines the marked item, as the Examine button and a right press on a slot do; the
// Book's viewer opens where the pressed object is.
void scrExamine(const Instance& pressed);

// Makes the panel's pieces that the room does not hold yet: slots 0 to 7, the panel (which
// makes the rest of the slots and the label) and the three buttons.
void bring_inventory_pieces();

}  // namespace nyla::game
