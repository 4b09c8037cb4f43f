#pragma once
// Shared by the cat's tests: a room with the cat going with the girl.
#include <string>

#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/room_codes.hpp"
#include "game/interface/interface_util.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game::test {

inline midnight_click* cat() { return the<midnight_click>(); }
inline midnight_parent& ctl() { return *cat_controller(); }
inline std::string cat_object() { return cat() ? std::string(cat()->object_name()) : "none"; }

// Enters a room with the cat along (the saved cat mode 1) and lets its first frames pass.
inline void enter_with_cat(Harness& h, Rm room, Rm prevroom = Rm::none) {
  h.write_ini("dat", "IBuffZ", "1");
  h.write_ini("save", "prevroom", std::to_string(code(prevroom)));
  enter(h, code(room));
}

// Keeps the idle choices away: a scene holds the cat.
inline void hold_cat() {
  ctl().state = "STATIST";
  ctl().alarm_at(kCatIdleAlarm) = 0;
}

// A press on the cat, at the middle of her box.
inline void press_cat(Harness& h) {
  const Box b = cat()->bbox();
  h.press((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

// Sends the cat to a point as a scene does.
inline void send_cat(double x, double y) {
  g.catstoppedmoving = -1;
  create<obj_catpoint>(x, y);
}

}  // namespace nyla::game::test
