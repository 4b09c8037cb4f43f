#pragma once
// Timed sequences as data: a cue list says "after N frames, do this" and is played on one
// alarm of the instance that owns it, instead of a chain of hand-written alarm handlers.
// A cue may also wait for something (a picture's end, a path's end, a line's end, a value):
// the list then reads as a straight line, "walk, then say, then change the room".
#include <cstddef>
#include <functional>
#include <span>

#include "engine/world/instance.hpp"

namespace nyla {

using CueAction = std::function<void(Instance& self)>;
using CueWait = std::function<bool(Instance& self)>;

// `frame` counts from the start of the list, or from the last cue that waited. A cue with
// `until` runs at the first frame, from its own on, at which `until` holds (checked once a
// frame on the player's alarm); cues of one frame run in table order.
//   {.frame = 30, .act = say(2)}, {.act = open_door(), .until = path_end("obj_walk")},
//   {.frame = 10, .act = go_to(Rm::cockpitroom)}  // 10 frames after the walk's end
struct Cue {
  int frame = 0;
  CueAction act = {};
  CueWait until = {};
};

// Plays one cue list on one alarm. The owner starts it and forwards its alarm:
//   void alarm(int n) override { if (cues.alarm(*this, n)) return; ... }
class CuePlayer {
 public:
  // Starts the list from its first cue; cues due at frame 0 run now. A running list is replaced.
  void start(Instance& self, std::span<const Cue> cues, int alarm);
  // Runs the cues that are due when `n` is the player's alarm; true when it was.
  bool alarm(Instance& self, int n);
  void stop(Instance& self);
  bool running() const { return next_ < cues_.size(); }
  // True while the list stands at a cue whose wait does not hold yet.
  bool waiting() const { return waiting_; }
  // Frames since the list started, or since its last wait ended (as the cues count them).
  int frame() const { return frame_; }

 private:
  void run_due(Instance& self);
  void arm(Instance& self, int frames);
  std::span<const Cue> cues_;
  std::size_t next_ = 0;
  int alarm_ = -1, frame_ = 0, armed_ = 0;
  bool waiting_ = false;
  unsigned generation_ = 0;
};

}  // namespace nyla
