/*
 * Writes each command into a ring of calls, then passes it to the AudioState, which does the work.
 * Queries and update() go straight to the state and leave no record. A play of an invalid sound is
 * recorded too, with kNone as its voice.
 */
#include "platform/headless/headless_audio.hpp"

namespace nyla {

using Kind = AudioCall::Kind;

// The caller fills in the rest through the reference, which must be used before the next record():
// that may move the vector's storage or write over the slot.
AudioCall& HeadlessAudio::record(Kind kind, SoundId sound) {
  AudioCall* slot = nullptr;
  if (calls_.size() < kCallsKept) {
    slot = &calls_.emplace_back();
  } else {
    // With 20000 calls kept, the next one takes slot 0 and oldest_ becomes 1. The slot is reset
    // first, since callers set only the fields their kind needs.
    slot = &calls_[oldest_];
    *slot = AudioCall{};
    oldest_ = (oldest_ + 1) % kCallsKept;
  }
  AudioCall& c = *slot;
  c.kind = kind;
  c.sound = sound;
  c.time = state_.time();
  return c;
}

void HeadlessAudio::set_sounds(const SoundTable* sounds) { state_.set_sounds(sounds); }

VoiceId HeadlessAudio::play(SoundId sound, bool loop) {
  AudioCall& c = record(Kind::Play, sound);
  c.loop = loop;
  c.voice = state_.play(sound, loop);
  return c.voice;
}

VoiceId HeadlessAudio::play_at(SoundId sound, double x, double y, const Falloff& falloff, bool loop) {
  AudioCall& c = record(Kind::PlayAt, sound);
  c.loop = loop;
  c.values = {x, y, falloff.reference, falloff.maximum, falloff.factor};
  c.voice = state_.play_at(sound, x, y, falloff, loop);
  return c.voice;
}

void HeadlessAudio::set_listener(double x, double y) {
  record(Kind::SetListener, kNone).values = {x, y};
  state_.set_listener(x, y);
}

void HeadlessAudio::stop(SoundId sound) {
  record(Kind::Stop, sound);
  state_.stop(sound);
}

void HeadlessAudio::stop_voice(VoiceId voice) {
  // Looked up before the stop, which removes the voice and with it the sound's id. A voice that
  // has already ended is recorded with kNone.
  const Voice* v = state_.voice(voice);
  record(Kind::StopVoice, v ? v->sound : kNone).voice = voice;
  state_.stop_voice(voice);
}

void HeadlessAudio::stop_all() {
  record(Kind::StopAll, kNone);
  state_.stop_all();
}

bool HeadlessAudio::is_playing(SoundId sound) const { return state_.is_playing(sound); }

void HeadlessAudio::set_gain(SoundId sound, double gain, double ms) {
  record(Kind::SetGain, sound).values = {gain, ms};
  state_.set_gain(sound, gain, ms);
}

double HeadlessAudio::gain(SoundId sound) const { return state_.gain(sound); }

void HeadlessAudio::set_pitch(SoundId sound, double pitch) {
  record(Kind::SetPitch, sound).values = {pitch};
  state_.set_pitch(sound, pitch);
}

double HeadlessAudio::pitch(SoundId sound) const { return state_.pitch(sound); }

void HeadlessAudio::update(double seconds) { state_.update(seconds); }

}  // namespace nyla
