#pragma once
// The birthday party's flyers: the present and the cat toy out of the torn present, each shown
// in the middle of the room and flown into the purse, and the girl's line that follows.
#include "engine/world/object_def.hpp"

namespace nyla::game {

// A flyer: shown in the middle of the room, then along its way to the purse, fading out past
// its middle.
struct party_flyer : Instance {
  NYLA_OBJECT(party_flyer, Instance)
  PathId flight = kNone;  // its path to the purse
  void alarm(int n) override;
  void cleanup() override;

 protected:
  // Shows `frame` in the middle of the room and flies off `shown` frames later.
  void show(int frame, int shown);
  // True in the frame in which it has faded out past the middle of its way.
  bool flown();
};

// The present Dadera hands over: it flies into the inventory, and she asks to open it.
struct obj_biggift : party_flyer {
  NYLA_OBJECT(obj_biggift, party_flyer)
  void create() override;
  void step() override;
};

// The cat toy out of the torn present: into the inventory too, and she is delighted.
struct obj_bigcattoy : party_flyer {
  NYLA_OBJECT(obj_bigcattoy, party_flyer)
  void create() override;
  void step() override;
  void draw() override;
};

// Starts the girl's line of Dadera's birthday conversation at (x, y) and turns the seated
// girl to talk; false while that conversation is not there to start.
bool start_girl_birthday_line(int line, double x, double y);

}  // namespace nyla::game
