#pragma once
// The soak's soft-lock check: the interface hidden in a playable room for kFrames frames on
// end with nothing there that could give it back.
#include <string>
#include <vector>

#include "engine/world/world.hpp"

namespace nyla {

class HiddenWatch {
 public:
  static constexpr int kFrames = 10000;

  HiddenWatch();
  // After each frame: "" while all is well, else what went wrong.
  std::string frame(World& w);
  // Whether something in the world could give the interface back now.
  bool can_end(World& w) const;

 private:
  std::vector<ObjectId> enders_, releasers_;
  ObjectId choices_, scenes_;
  int stuck_ = 0, room_ = -1;  // frames on end hidden with nothing to end it, in this room
};

}  // namespace nyla
