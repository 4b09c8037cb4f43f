/*
 * Plays a cue list by counting frames on one alarm. run_due runs what is due and arms the alarm
 * for the gap to the next cue, which alarm() adds to frame_ when it fires.
 */
#include "engine/world/cues.hpp"

namespace nyla {

void CuePlayer::start(Instance& self, std::span<const Cue> cues, int alarm) {
  if (alarm_ >= 0 && alarm_ != alarm) self.alarm_at(alarm_) = 0;
  cues_ = cues;
  ++generation_;
  next_ = 0;
  alarm_ = alarm;
  frame_ = 0;
  armed_ = 0;
  waiting_ = false;
  run_due(self);
}

bool CuePlayer::alarm(Instance& self, int n) {
  if (n != alarm_ || !running()) return false;
  frame_ += armed_;
  run_due(self);
  return true;
}

void CuePlayer::stop(Instance& self) {
  if (alarm_ >= 0) self.alarm_at(alarm_) = 0;
  ++generation_;
  next_ = cues_.size();
  waiting_ = false;
}

void CuePlayer::arm(Instance& self, int frames) {
  armed_ = frames;
  self.alarm_at(alarm_) = frames;
}

void CuePlayer::run_due(Instance& self) {
  // A cue may start another list on this player (or stop it): then that list rules.
  const unsigned generation = generation_;
  waiting_ = false;
  while (next_ < cues_.size() && cues_[next_].frame <= frame_) {
    const Cue& c = cues_[next_];
    if (c.until && !c.until(self)) {
      waiting_ = true;
      arm(self, 1);
      return;
    }
    // Moved on before the action runs, so a start() or stop() inside it is not overwritten.
    ++next_;
    if (c.until) frame_ = 0;
    if (c.act) c.act(self);
    if (generation_ != generation) return;
  }
  // At frame_ 10 with the next cue at 30, this arms 20.
  if (running()) arm(self, cues_[next_].frame - frame_);
}

}  // namespace nyla
