#pragma once
#include "engine/assets/asset_tables.hpp"

namespace nyla {

using VoiceId = int;  // one playing copy of a sound; -1 none

struct Falloff {
  double reference = 100;  // distance at which the gain is full
  double maximum = 1000;   // beyond it the gain falls no further
  double factor = 1;
};

// Sound. Gain and pitch belong to a sound asset: they apply to its playing voices and to
// later plays. Voices outlive rooms. Implementations: OpenAL (platform/audio) and a clocked
// silent one (platform/headless) that keeps the same state.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void set_sounds(const SoundTable* sounds) = 0;
  virtual VoiceId play(SoundId sound, bool loop) = 0;
  // x, y and the listener are in room coordinates; the distance to the listener gives the
  // falloff (inverse distance, clamped to reference..maximum) and x - listener x the side.
  virtual VoiceId play_at(SoundId sound, double x, double y, const Falloff& falloff, bool loop) = 0;
  virtual void set_listener(double x, double y) = 0;
  virtual void stop(SoundId sound) = 0;  // every voice of the sound
  virtual void stop_voice(VoiceId voice) = 0;
  virtual void stop_all() = 0;
  virtual bool is_playing(SoundId sound) const = 0;
  // Gain 0..1 reached over ms milliseconds (1 or less: at once); gain() reads the current
  // value. Asking again for the target of the fade under way keeps that fade's pace.
  virtual void set_gain(SoundId sound, double gain, double ms) = 0;
  virtual double gain(SoundId sound) const = 0;
  // Playing rate: a voice at pitch 2 ends in half its length. Reaches playing voices too.
  virtual void set_pitch(SoundId sound, double pitch) = 0;
  virtual double pitch(SoundId sound) const = 0;
  // Advances fades and voice ends on the game clock.
  virtual void update(double seconds) = 0;
};

}  // namespace nyla
