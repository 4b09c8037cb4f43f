#pragma once
// Shared by the tests of the walking girl: a playable room with the girl standing where a
// test puts her.
#include <cmath>
#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/characters/blockers.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/game.hpp"
#include "game/core/globals.hpp"
#include "harness/harness.hpp"
#include "tests/game/edited_game.hpp"

namespace nyla::game::test {

// The girl's current object, whichever it is.
inline nyla_girl* girl() { return the<nyla_girl>(); }
inline player_parent& tracker() { return *the<player_parent>(); }

// Enters a playable room and lets its first frames pass (grid built, first save done): the
// girl stands idle where the room put her.
// The port clearing plays a new game's arrival, the net trap clearing its trap and the cockpit
// its first talk, until the progress says they are over: as rooms to walk in, they are entered
// after them.
inline void after_arrival(Harness& h, int code = 10) {
  const double over = code == 7 ? 13 : code == 10 ? 10 : 0;
  if (h.ini().read_real("save", "secondplay", 0) < over)
    h.write_ini("save", "secondplay", std::to_string(over));
  if (h.ini().read_real("save", "pc", 0) < 19) h.write_ini("save", "pc", "20");
}

inline void enter(Harness& h, int code) {
  after_arrival(h, code);
  h.room(std::to_string(code));
  h.step(6);
}

// Puts the girl (whatever object she is) at a point and lets the tracker see it.
inline void put_girl(Harness& h, double x, double y) {
  nyla_girl* n = girl();
  n->x = n->xprevious = x;
  n->y = n->yprevious = y;
  h.step();
}

// A blocker of a kind over a rectangle of whole cells, created before the grid is built.
template <class Kind> Instance& block_cells(int col, int row, int cols, int rows) {
  Instance& b = create<Kind>(col * 16, row * 16);
  b.image_xscale = cols;
  b.image_yscale = rows;
  return b;
}

inline double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace nyla::game::test
