#pragma once
#include <array>
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/headless/audio_state.hpp"

namespace nyla {

// One command the game gave the sound layer. values by kind:
//   Play, Stop, StopAll: none; PlayAt: x, y, reference, maximum, factor;
//   SetListener: x, y; SetGain: gain, ms; SetPitch: pitch; StopVoice: none (see voice).
struct AudioCall {
  enum class Kind { Play, PlayAt, SetListener, Stop, StopVoice, StopAll, SetGain, SetPitch };
  Kind kind = Kind::Play;
  SoundId sound = kNone;
  VoiceId voice = kNone;  // the voice a play made or a stop_voice named
  bool loop = false;
  std::array<double, 5> values{};
  double time = 0;  // audio clock at the call
};

// Silent audio on the game clock that records the commands. The record keeps the last
// kCallsKept calls, so that a long run does not grow without end; the state (voices, gain,
// pitch of each sound) covers the whole run.
class HeadlessAudio final : public Audio {
 public:
  static constexpr std::size_t kCallsKept = 20000;

  void set_sounds(const SoundTable* sounds) override;
  VoiceId play(SoundId sound, bool loop) override;
  VoiceId play_at(SoundId sound, double x, double y, const Falloff& falloff, bool loop) override;
  void set_listener(double x, double y) override;
  void stop(SoundId sound) override;
  void stop_voice(VoiceId voice) override;
  void stop_all() override;
  bool is_playing(SoundId sound) const override;
  void set_gain(SoundId sound, double gain, double ms) override;
  double gain(SoundId sound) const override;
  void set_pitch(SoundId sound, double pitch) override;
  double pitch(SoundId sound) const override;
  void update(double seconds) override;

  const AudioState& state() const { return state_; }
  // Oldest first, as they stand now: ask again after more calls.
  std::span<const AudioCall> calls() const {
    const std::size_t n = std::min(calls_.size(), kCallsKept);
    return {calls_.data() + (calls_.size() - n), n};
  }
  void clear_calls() { calls_.clear(); }

 private:
  AudioCall& record(AudioCall::Kind kind, SoundId sound);

  AudioState state_;
  // The kept calls after as many older ones at most: those go all at once, so that a call
  // neither allocates nor shifts the record.
  std::vector<AudioCall> calls_;
};

}  // namespace nyla
