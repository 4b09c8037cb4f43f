/*
 * Keeps the state of sound on a clock that only update() moves. Gain, fade and pitch belong to a
 * sound's asset, found by using the SoundId as an index, so voices of the same sound share them; a
 * voice holds only its own position and placing. No id is valid until set_sounds() has sized the
 * assets, and a play before that gives kNone. update() steps the fades first, then moves the
 * voices and drops those that ended.
 */
#include "platform/headless/audio_state.hpp"

#include <algorithm>
#include <cmath>

namespace nyla {
namespace {
// Frame steps of 1/30 s do not add up exactly; a sound of 2 s must end on frame 60.
constexpr double kSlack = 1e-9;
}  // namespace

// Rows that were there before keep their gain, fade and pitch; only the length is taken anew.
void AudioState::set_sounds(const SoundTable* sounds) {
  const std::size_t n = sounds ? sounds->size() : 0;
  assets_.resize(n);
  for (std::size_t i = 0; i < n; ++i) assets_[i].length = sounds->rows()[i].length;
  // update() indexes assets_ from both lists without a check, so entries beyond a shorter table
  // must go here.
  std::erase_if(fading_, [n](std::size_t i) { return i >= n; });
  std::erase_if(voices_, [&](const Voice& v) { return !valid(v.sound); });
}

AudioState::Asset* AudioState::asset(SoundId sound) {
  return valid(sound) ? &assets_[static_cast<std::size_t>(sound)] : nullptr;
}
const AudioState::Asset* AudioState::asset(SoundId sound) const {
  return valid(sound) ? &assets_[static_cast<std::size_t>(sound)] : nullptr;
}
bool AudioState::valid(SoundId sound) const {
  return sound >= 0 && static_cast<std::size_t>(sound) < assets_.size();
}

void AudioState::set_length(SoundId sound, double seconds) {
  if (Asset* a = asset(sound)) a->length = seconds;
}
double AudioState::length(SoundId sound) const {
  const Asset* a = asset(sound);
  return a ? a->length : 0;
}

VoiceId AudioState::play(SoundId sound, bool loop) {
  if (!valid(sound)) return kNone;
  Voice v;
  // Ids count up and are not handed out again when a voice ends, so stopping an ended voice does
  // not hit a later one.
  v.id = next_voice_++;
  v.sound = sound;
  v.loop = loop;
  v.started = time_;
  voices_.push_back(v);
  return v.id;
}

VoiceId AudioState::play_at(SoundId sound, double x, double y, const Falloff& falloff, bool loop) {
  const VoiceId id = play(sound, loop);
  if (id == kNone) return kNone;
  Voice& v = voices_.back();
  v.positional = true;
  v.x = x;
  v.y = y;
  v.falloff = falloff;
  return id;
}

void AudioState::set_listener(double x, double y) {
  listener_x_ = x;
  listener_y_ = y;
}

void AudioState::stop(SoundId sound) {
  std::erase_if(voices_, [&](const Voice& v) { return v.sound == sound; });
}
void AudioState::stop_voice(VoiceId voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}
void AudioState::stop_all() { voices_.clear(); }

bool AudioState::is_playing(SoundId sound) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound == sound; });
}

void AudioState::set_gain(SoundId sound, double gain, double ms) {
  Asset* a = asset(sound);
  if (!a) return;
  gain = std::clamp(gain, 0.0, 1.0);
  if (ms <= 1) {
    a->gain = a->from = a->target = gain;
    // An entry in fading_ may stay behind; the next update() sees fade 0 and drops it.
    a->fade = a->elapsed = 0;
    return;
  }
  if (gain == a->target && (a->fade > 0 || a->gain == gain)) return;
  // Starts from the gain reached so far: a fade turned round at 0.4 goes on from 0.4 without a
  // jump.
  a->from = a->gain;
  a->target = gain;
  a->fade = ms / 1000;
  a->elapsed = 0;
  // A second entry for the same asset would advance its fade twice in each update().
  if (!a->listed) {
    a->listed = true;
    fading_.push_back(static_cast<std::size_t>(a - assets_.data()));
  }
}

double AudioState::gain(SoundId sound) const {
  const Asset* a = asset(sound);
  return a ? a->gain : 0;
}
double AudioState::target_gain(SoundId sound) const {
  const Asset* a = asset(sound);
  return a ? a->target : 0;
}

void AudioState::set_pitch(SoundId sound, double pitch) {
  if (Asset* a = asset(sound)) a->pitch = pitch;
}
double AudioState::pitch(SoundId sound) const {
  const Asset* a = asset(sound);
  return a ? a->pitch : 1;
}

void AudioState::update(double seconds) {
  if (seconds <= 0) return;
  time_ += seconds;
  // Only the fading: a game has hundreds of sounds and fades a few at a time.
  std::erase_if(fading_, [&](std::size_t n) {
    Asset& a = assets_[n];
    if (a.fade > 0) {
      a.elapsed += seconds;
      if (a.elapsed < a.fade - kSlack) {
        // From 1 to 0 over 0.5 s, after 0.125 s: 1 - 1 * 0.25 = 0.75.
        a.gain = a.from + (a.target - a.from) * (a.elapsed / a.fade);
        return false;
      }
      a.gain = a.target;
      a.fade = a.elapsed = 0;
    }
    a.listed = false;
    return true;
  });
  std::erase_if(voices_, [&](Voice& v) {
    const Asset& a = assets_[static_cast<std::size_t>(v.sound)];
    // A negative pitch counts as 0: the voice stands still and does not end by itself.
    v.position += seconds * std::max(a.pitch, 0.0);
    if (v.position < a.length - kSlack) return false;
    if (!v.loop) return true;
    // Takes off whole lengths: 5.5 in a sound of 2 s becomes 1.5. Just short of the end the slack
    // still counts a full length, which leaves a tiny negative that max() lifts to 0. A length
    // near 0 is not divided by.
    v.position = a.length > kSlack
                     ? std::max(0.0, v.position - a.length * std::floor((v.position + kSlack) / a.length))
                     : 0;
    return false;
  });
}

// The pointer holds only until voices_ next changes; null once the voice has ended.
const Voice* AudioState::voice(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

}  // namespace nyla
