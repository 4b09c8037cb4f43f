#pragma once
// The birthday party's flyers: the cat toy that flies out of the torn gift into the purse.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_bigcattoy : Instance {
  NYLA_OBJECT(obj_bigcattoy, Instance)
  PathId flight = kNone;  // its path to the purse
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  void cleanup() override;
};

// Starts the girl's line of Dadera's birthday conversation at (x, y) and turns the seated
// girl to talk; false while that conversation is not there to start.
bool start_girl_birthday_line(int line, double x, double y);

}  // namespace nyla::game
