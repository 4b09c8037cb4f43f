#pragma once
#include <array>
#include <cstddef>
#include <iterator>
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

// The recorded calls, oldest first, as the record stands: a view of a ring, whose oldest call
// is the next one written over. Ask again after more calls.
class AudioCalls {
  using Ring = std::vector<AudioCall>;
  static const AudioCall& at(const Ring& ring, std::size_t oldest, std::size_t i) {
    const std::size_t n = oldest + i;
    return ring[n < ring.size() ? n : n - ring.size()];
  }

 public:
  AudioCalls(const Ring& ring, std::size_t oldest) : ring_(&ring), oldest_(oldest) {}
  std::size_t size() const { return ring_->size(); }
  bool empty() const { return ring_->empty(); }
  const AudioCall& operator[](std::size_t i) const { return at(*ring_, oldest_, i); }
  const AudioCall& front() const { return (*this)[0]; }
  const AudioCall& back() const { return (*this)[size() - 1]; }

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = AudioCall;
    using difference_type = std::ptrdiff_t;
    using pointer = const AudioCall*;
    using reference = const AudioCall&;
    iterator() = default;
    iterator(const Ring* ring, std::size_t oldest, std::size_t i) : ring_(ring), oldest_(oldest), i_(i) {}
    reference operator*() const { return at(*ring_, oldest_, i_); }
    pointer operator->() const { return &**this; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const Ring* ring_ = nullptr;
    std::size_t oldest_ = 0, i_ = 0;
  };
  iterator begin() const { return {ring_, oldest_, 0}; }
  iterator end() const { return {ring_, oldest_, size()}; }

 private:
  const Ring* ring_;
  std::size_t oldest_;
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
  AudioCalls calls() const { return {calls_, oldest_}; }
  void clear_calls() {
    calls_.clear();
    oldest_ = 0;
  }

 private:
  AudioCall& record(AudioCall::Kind kind, SoundId sound);

  AudioState state_;
  // Once full, each call is written over the oldest: a call neither allocates nor shifts.
  std::vector<AudioCall> calls_;
  std::size_t oldest_ = 0;
};

}  // namespace nyla
