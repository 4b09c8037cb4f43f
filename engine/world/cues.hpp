#pragma once
// Timed sequences as data: a cue list says "after N frames, do this" and is played on one
// alarm of the instance that owns it, instead of a chain of hand-written alarm handlers.
#include <cstddef>
#include <functional>
#include <span>

#include "engine/world/instance.hpp"

namespace nyla {

using CueAction = std::function<void(Instance& self)>;

// `frame` counts from the start of the list; cues of one frame run in table order.
struct Cue {
  int frame = 0;
  CueAction act;
};

// Plays one cue list on one alarm. The owner starts it and forwards its alarm:
//   void alarm(int n) override { if (cues.alarm(*this, n)) return; ... }
class CuePlayer {
 public:
  // Starts the list from its first cue; cues at frame 0 run now. A running list is replaced.
  void start(Instance& self, std::span<const Cue> cues, int alarm);
  // Runs the cues that are due when `n` is the player's alarm; true when it was.
  bool alarm(Instance& self, int n);
  void stop(Instance& self);
  bool running() const { return next_ < cues_.size(); }
  // Frames since the list started (as the cues count them).
  int frame() const { return frame_; }

 private:
  void run_due(Instance& self);
  std::span<const Cue> cues_;
  std::size_t next_ = 0;
  int alarm_ = -1, frame_ = 0;
  unsigned generation_ = 0;
};

}  // namespace nyla
