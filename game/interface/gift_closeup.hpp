#pragma once
// Dadera's gift (item 95) in close-up: torn open by a press, after which it shows its little
// door with the cat toy behind it. In the bedroom it dims the room with a dimmer of its own.
#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_giftexamine : Instance {
  NYLA_OBJECT(obj_giftexamine, Instance)
  Real clicked = 0;  // which remark comes next
  void create() override;
  void step() override;
  void press(Button b) override;
  void alarm(int n) override;
  NYLA_FIELDS(clicked)
};

// The close button, for the wrapped gift too, so that no close-up can hold the game; it
// hides while the inventory is open.
struct obj_giftexamclose : Instance {
  NYLA_OBJECT(obj_giftexamclose, Instance)
  void create() override;
  void step() override;
  void press(Button b) override;
  void user_event(int n) override;
};

struct obj_cattoy_door : Instance {
  NYLA_OBJECT(obj_cattoy_door, Instance)
  Real clicked = 0;  // which of the open door's two remarks comes next
  CuePlayer opening;
  void create() override;
  void step() override;
  void press(Button b) override;
  void alarm(int n) override;
  NYLA_FIELDS(clicked)
};

}  // namespace nyla::game
