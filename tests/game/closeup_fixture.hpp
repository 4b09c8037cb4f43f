#pragma once
// Shared by the tests of the close-ups and the page books: a playable room (the long room,
// with its gameplay controller and dimmer) settled, the inventory closed, in a language.
#include <string>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/inventory_panel.hpp"
#include "game/interface/slots.hpp"
#include "harness/harness.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game::test {

inline constexpr int kLongRoom = code(Rm::itlongroom);

struct CloseupRoom {
  explicit CloseupRoom(const std::string& language = "ENG") {
    enter(h, kLongRoom);
    g.language = language;
    g.hideinv = 1;
    g.messagetime = 0;
    h.move(10, 470);
    h.step();
  }
  Harness h;

  // Presses and releases on the middle of the instance's box.
  void click(const Instance& i) {
    const Box b = i.bbox();
    h.press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    h.release((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  void click(std::string_view object) { click(*h.find(object)); }
  void press(const Instance& i) {
    const Box b = i.bbox();
    h.press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  void press(std::string_view object) { press(*h.find(object)); }

  // The item in the first slot, the inventory opened and settled, the item marked; then
  // the Examine button, or a right press on the slot.
  void examine(int item, bool right_press = false) {
    the<inv>()->invslot[0] = item;
    g.hideinv = 0;
    h.step(5);
    Instance& slot = *h.world().first(slot_object(0));
    h.press(slot.x + 32, slot.y + 32);
    h.release(slot.x + 32, slot.y + 32);
    if (right_press) {
      h.press(slot.x + 32, slot.y + 32, Button::Right);
      h.release(slot.x + 32, slot.y + 32, Button::Right);
    } else {
      const Instance& e = *the<obj_examine>();
      h.press(e.x + 10, e.y + 10);
      h.release(e.x + 10, e.y + 10);
    }
  }

  int plays(std::string_view sound) { return h.plays(sound); }
};

}  // namespace nyla::game::test
