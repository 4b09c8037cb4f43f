#pragma once
#include <vector>

#include "engine/services/audio.hpp"

namespace nyla {

// One playing copy of a sound. position is how far into the sound it has got, in the
// sound's own seconds (pitch 2 covers two of them per second of game time).
struct Voice {
  VoiceId id = kNone;
  SoundId sound = kNone;
  bool loop = false;
  double started = 0;  // audio clock time of the play
  double position = 0;
  bool positional = false;
  double x = 0, y = 0;
  Falloff falloff;
};

// The sound layer without any output: per-asset gain (with its fade) and pitch, and the
// voices, all on the game clock that update() advances. The headless audio is this alone;
// the OpenAL audio keeps one too and makes its sources follow it, so a run without a
// device has exactly the same state as one with.
class AudioState {
 public:
  void set_sounds(const SoundTable* sounds);
  // A loaded file's length replaces the table's.
  void set_length(SoundId sound, double seconds);
  double length(SoundId sound) const;
  bool valid(SoundId sound) const;

  // kNone for a sound outside the table.
  VoiceId play(SoundId sound, bool loop);
  VoiceId play_at(SoundId sound, double x, double y, const Falloff& falloff, bool loop);
  void set_listener(double x, double y);
  double listener_x() const { return listener_x_; }
  double listener_y() const { return listener_y_; }
  void stop(SoundId sound);
  void stop_voice(VoiceId voice);
  void stop_all();
  bool is_playing(SoundId sound) const;

  // Gain is kept within 0..1. A fade of 1 ms or less is a change at once. Asking again for
  // the target of the fade under way keeps that fade, so a request repeated every frame
  // still fades over its time.
  void set_gain(SoundId sound, double gain, double ms);
  double gain(SoundId sound) const;
  double target_gain(SoundId sound) const;
  void set_pitch(SoundId sound, double pitch);
  double pitch(SoundId sound) const;

  void update(double seconds);
  double time() const { return time_; }

  const Voice* voice(VoiceId id) const;
  const std::vector<Voice>& voices() const { return voices_; }  // in order of their start

 private:
  struct Asset {
    double length = 1;
    double gain = 1, from = 1, target = 1;
    double fade = 0, elapsed = 0;  // seconds; fade 0: no fade under way
    double pitch = 1;
    bool listed = false;  // in fading_
  };
  Asset* asset(SoundId sound);
  const Asset* asset(SoundId sound) const;

  std::vector<Asset> assets_;
  std::vector<std::size_t> fading_;  // the assets with a fade under way (and some that ended it)
  std::vector<Voice> voices_;
  VoiceId next_voice_ = 1;
  double time_ = 0;
  double listener_x_ = 0, listener_y_ = 0;
};

}  // namespace nyla
