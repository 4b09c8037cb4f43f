#pragma once
// Shared by the long room's tests: the room entered with a story, the party's lines, the gift
// opened from the inventory, and the party played through to a line.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/inventory_panel.hpp"
#include "game/interface/items.hpp"
#include "game/interface/slots.hpp"
#include "game/scenes/ship_upper/itlongroom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game::test {

// The dark party table, as the girl finds it coming down from the deck.
inline const Story kPartyLaid{{"pc", 24},        {"halldraw", 20}, {"pigrun", 20},
                              {"openattic", 19}, {"grabber", 20},  {"computar", 3}};

inline int host_line() { return line_no("It3", Side::Other); }
inline int her_line() { return line_no("It3", Side::Girl); }
inline Instance* first_of(const char* object) { return world().first(object_named(object)); }

// A press on the spot, its answer, and the girl's pose over (her pick-up takes no press).
inline bool use(Scene& s, const char* spot) {
  if (!s.walk_to(spot)) return false;
  s.wait(2);
  if (!s.until([] { return !exists_named("obj_nyla_pickup"); }, 60)) return false;
  s.wait(8);  // the caption has typed past the point at which a new eye would go
  return true;
}

// A line of the party's talk: the host's or the girl's (the cat's lines are hers).
struct PartyLine {
  Side side;
  int n;
  friend bool operator==(PartyLine, PartyLine) = default;
};
inline PartyLine host(int n) { return {Side::Other, n}; }
inline PartyLine her(int n) { return {Side::Girl, n}; }
inline bool shown(PartyLine l) { return line_no("It3", l.side) == l.n; }
// The line a press would move on: the host's first, as the continue marker reads them.
inline PartyLine pressed_line() {
  if (host_line() > 0) return host(host_line());
  return her(her_line());
}

// The inventory opened by its purse, the gift examined and torn open.
inline bool tear_the_gift(Scene& s) {
  if (!s.until([] { return g.hideall == 0; }, 60)) return false;
  s.wait(2);
  if (!s.press("obj_hudpurse")) return false;
  if (!s.until([] { return g.hideinv == 0 && g.giffi == 2; }, 60)) return false;
  s.wait(10);
  const int slot = [] {
    for (int n = 0; n < kSlotCount; ++n)
      if (the<inv>()->invslot[n] == kGift) return n;
    return -1;
  }();
  if (slot < 0) return false;
  Instance& box = *world().first(slot_object(slot));
  s.h.click(box.x + 32, box.y + 32);
  const Instance* examine = the<obj_examine>();
  if (!examine) return false;
  s.h.click(examine->x + 10, examine->y + 10);
  if (!s.until([] { return exists_named("obj_giftexamine"); }, 30)) return false;
  s.wait(15);
  return s.press("obj_giftexamine");
}

// Lights the dark room at the party table: the surprise begins.
inline bool switch_the_light_on(Scene& s) {
  if (!s.walk_to("obj_itlong_lajtswitch")) return false;
  return s.until([] { return exists_named("obj_itbirth_suprise"); }, 5);
}

// From the surprise on, presses past each line until `last` is shown (the gift torn on its
// way, set 2 answered with `answer`); every line shown is kept in `seen`.
inline bool party_until(Scene& s, PartyLine last, const char* answer,
                        std::vector<PartyLine>* seen = nullptr) {
  for (int guard = 0; guard < 80; ++guard) {
    if (!s.until([] { return host_line() > 0 || her_line() > 0; }, 900)) return false;
    const PartyLine now = pressed_line();
    if (seen && (seen->empty() || seen->back() != now)) seen->push_back(now);
    if (now == last) return true;
    if (now == host(13)) {
      if (!s.pick("It3", answer)) return false;
      // Her answer brings his reply by itself.
      if (!s.until([] { return host_line() == 14 || host_line() == 22; }, 200)) return false;
      if (seen) seen->push_back(her(her_line()));
      continue;
    }
    if (!s.go_on(400)) return false;
    if (!s.until([&] { return pressed_line() != now; }, 10)) return false;
    if (now == host(11) && !tear_the_gift(s)) return false;
  }
  return false;
}

}  // namespace nyla::game::test
