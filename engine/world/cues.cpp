#include "engine/world/cues.hpp"

namespace nyla {

void CuePlayer::start(Instance& self, std::span<const Cue> cues, int alarm) {
  if (alarm_ >= 0 && alarm_ != alarm) self.alarm_at(alarm_) = 0;
  cues_ = cues;
  ++generation_;
  next_ = 0;
  alarm_ = alarm;
  frame_ = 0;
  run_due(self);
}

bool CuePlayer::alarm(Instance& self, int n) {
  if (n != alarm_ || !running()) return false;
  frame_ = cues_[next_].frame;
  run_due(self);
  return true;
}

void CuePlayer::stop(Instance& self) {
  if (alarm_ >= 0) self.alarm_at(alarm_) = 0;
  ++generation_;
  next_ = cues_.size();
}

void CuePlayer::run_due(Instance& self) {
  // A cue may start another list on this player (or stop it): then that list rules.
  const unsigned generation = generation_;
  while (next_ < cues_.size() && cues_[next_].frame <= frame_) {
    const Cue& c = cues_[next_++];
    if (c.act) c.act(self);
    if (generation_ != generation) return;
  }
  if (running()) self.alarm_at(alarm_) = cues_[next_].frame - frame_;
}

}  // namespace nyla
