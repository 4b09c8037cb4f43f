/*
 * Plays sounds through OpenAL as the output side of state_, which keeps the voices, gains and
 * pitches. play and play_at first ask state_ for a voice, then start ties it to an OpenAL source
 * in bound_, with a whole decoded buffer, or a Stream for music. Stopping goes the same way round:
 * state_ drops the voice, and release_ended returns sources left without one to free_. update has
 * to be called regularly, as it refills the streams and passes on changing gains. Without a device
 * or context state_ is still kept going, only in silence.
 */
#include "platform/audio/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"

namespace nyla {
namespace fs = std::filesystem;

namespace {

// Decoded sound, 16-bit, one or two channels.
struct Pcm {
  // Channels are interleaved: samples.size() is frames times channels.
  std::vector<short> samples;
  int channels = 0;
  int rate = 0;
  sf_count_t frames = 0;
};

// Frames of a file as 16-bit samples of the channels asked for: in_channels as they are, or
// mixed down to one.
void mix_down(const std::vector<short>& raw, sf_count_t frames, int in_channels, std::vector<short>* out) {
  out->resize(static_cast<std::size_t>(frames));
  for (sf_count_t i = 0; i < frames; ++i) {
    // Summed as int, since two loud samples pass the range of a short: 30000 and 20000 give 50000,
    // then 25000.
    int sum = 0;
    for (int c = 0; c < in_channels; ++c) sum += raw[static_cast<std::size_t>(i * in_channels + c)];
    (*out)[static_cast<std::size_t>(i)] = static_cast<short>(sum / in_channels);
  }
}

// Nothing comes back for an unreadable or empty file. A file of more than two channels becomes
// mono even when mono was not asked for, as only the mono and stereo formats are used.
std::optional<Pcm> decode(const fs::path& file, bool mono) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) return std::nullopt;
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);  // Vorbis peaks above full scale must not wrap
  std::vector<short> raw(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t got = sf_readf_short(f, raw.data(), info.frames);
  sf_close(f);
  if (got <= 0 || info.channels <= 0 || info.samplerate <= 0) return std::nullopt;
  Pcm pcm;
  pcm.rate = info.samplerate;
  pcm.frames = got;
  const int in = info.channels;
  pcm.channels = mono || in > 2 ? 1 : in;
  if (pcm.channels == in) {
    // The header may promise more frames than could be read; the unread tail is cut off.
    raw.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(in));
    pcm.samples = std::move(raw);
    return pcm;
  }
  mix_down(raw, got, in, &pcm.samples);
  return pcm;
}

// The room is a floor around the listener, who faces up the screen: game x is OpenAL's x
// and game y (down the screen) its z (behind). A height would colour the sound; the room has none.
void place(ALuint source, double x, double y) {
  alSource3f(source, AL_POSITION, static_cast<ALfloat>(x), 0, static_cast<ALfloat>(y));
}

}  // namespace

// A music voice's file, read a buffer at a time into the source's queue.
struct OpenAlAudio::Stream {
  SNDFILE* file = nullptr;
  int in_channels = 0, channels = 0, rate = 0;
  bool loop = false, done = false;
  std::array<ALuint, kStreamBuffers> buffers{};
  std::vector<short> raw, mixed;

  ~Stream() {
    // OpenAL refuses to delete a buffer still queued on a source, so the source must be stopped
    // and emptied before the last owner lets go, and the context must be current.
    alDeleteBuffers(kStreamBuffers, buffers.data());
    if (file) sf_close(file);
  }
  // The next stretch of the file into buffer; false once a track that does not loop is over.
  bool fill(ALuint buffer) {
    if (done) return false;
    const auto want = static_cast<sf_count_t>(kStreamSeconds * rate);
    raw.resize(static_cast<std::size_t>(want * in_channels));
    sf_count_t got = sf_readf_short(file, raw.data(), want);
    if (got < want && loop) {
      // Round to the start, and on if the file is shorter than one buffer.
      for (int rounds = 0; got < want && rounds < 64; ++rounds) {
        // With want at 1000 and a file of 300 frames, the reads give 300, 300, 300 and 100, and
        // the next fill goes on from frame 100.
        sf_seek(file, 0, SEEK_SET);
        const sf_count_t more = sf_readf_short(file, raw.data() + got * in_channels, want - got);
        if (more <= 0) break;
        got += more;
      }
    }
    if (got <= 0) {
      done = true;
      return false;
    }
    const short* data = raw.data();
    if (channels != in_channels) {
      mix_down(raw, got, in_channels, &mixed);
      data = mixed.data();
    }
    alGetError();  // an earlier call's error is not this one's
    // The size is in bytes: 1000 stereo frames are 1000 * 2 * 2 = 4000.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data,
                 static_cast<ALsizei>(got * channels * static_cast<sf_count_t>(sizeof(short))), rate);
    // The short last stretch still counts as filled; it is the next call that returns false.
    if (got < want && !loop) done = true;
    return alGetError() == AL_NO_ERROR;
  }
};

OpenAlAudio::OpenAlAudio(fs::path sounds_dir, const std::string& device)
    : sounds_dir_(std::move(sounds_dir)) {
  // An empty name asks for the default device. If opening fails, context_ stays null, the mark by
  // which the other methods skip OpenAL.
  device_ = alcOpenDevice(device.empty() ? nullptr : device.c_str());
  if (!device_) {
    log_warning(device.empty() ? "audio: no sound device; the game runs silent"
                               : "audio: cannot open sound device \"" + device + "\"; the game runs silent");
    return;
  }
  start_context(nullptr);
}

OpenAlAudio::OpenAlAudio(fs::path sounds_dir, Loopback, int rate) : sounds_dir_(std::move(sounds_dir)) {
  loopback_ = true;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    log_warning("audio: OpenAL has no loopback device; silent");
    return;
  }
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  device_ = open ? open(nullptr) : nullptr;
  if (!device_) {
    log_warning("audio: cannot open an OpenAL loopback device; silent");
    return;
  }
  // Pairs of key and value, ended by 0. Stereo floats match what render writes to out, and HRTF is
  // off so that no head filter colours the samples.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               rate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  start_context(attributes);
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::loopback(fs::path sounds_dir, int rate) {
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(sounds_dir), Loopback{}, rate));
}

void OpenAlAudio::start_context(const int* attributes) {
  context_ = alcCreateContext(device_, attributes);
  // The destructor leaves at once without a context, so the device has to be closed here or it
  // would leak.
  if (!context_) {
    log_warning("audio: cannot start OpenAL on the sound device; the game runs silent");
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  bind();
  // Full gain up to the reference distance, no further drop past the maximum. With reference 100,
  // maximum 500 and factor 1, a source at distance 200 plays at 100 / (100 + 100) = 0.5.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlAudio::~OpenAlAudio() {
  if (!context_) return;
  // The order matters: sources are emptied before streams and buffers go, as a buffer in use
  // cannot be deleted, and the context is made non-current before it is destroyed.
  bind();
  release_all();
  for (const ALuint s : free_) alDeleteSources(1, &s);
  for (const Sample& s : samples_) {
    if (s.buffer) alDeleteBuffers(1, &s.buffer);
    if (s.mono) alDeleteBuffers(1, &s.mono);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// The current context is shared by the whole process, so another OpenAlAudio may have taken it
// over since the last call.
void OpenAlAudio::bind() const {
  if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlAudio::set_sounds(const SoundTable* sounds) {
  sounds_ = sounds;
  state_.set_sounds(sounds);
  if (!context_) return;
  // A new table renumbers the sounds: nothing loaded so far can be trusted.
  bind();
  release_all();
  for (const Sample& s : samples_) {
    if (s.buffer) alDeleteBuffers(1, &s.buffer);
    if (s.mono) alDeleteBuffers(1, &s.mono);
  }
  samples_.assign(sounds ? sounds->size() : 0, Sample{});
}

// Tries .ogg before .wav; a file that exists but cannot be decoded ends the search. Also tells
// state_ the length in seconds: 88200 frames at a rate of 44100 last 2. The sound must be in the
// table, as its entry is used unchecked.
bool OpenAlAudio::load(SoundId sound, bool mono, unsigned* buffer) {
  const std::string& name = sounds_->get(sound)->name;
  for (const char* ext : {".ogg", ".wav"}) {
    const fs::path file = sounds_dir_ / (name + ext);
    if (!fs::exists(file)) continue;
    const std::optional<Pcm> pcm = decode(file, mono);
    if (!pcm) {
      log_warning("audio: cannot read " + file.string() + "; " + name + " stays silent");
      return false;
    }
    alGenBuffers(1, buffer);
    alBufferData(*buffer, pcm->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm->samples.data(),
                 static_cast<ALsizei>(pcm->samples.size() * sizeof(short)), pcm->rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, buffer);
      *buffer = 0;
      log_warning("audio: OpenAL refused the samples of " + file.string() + "; " + name + " stays silent");
      return false;
    }
    // Only the plain load sets channels. If the mono copy did so too, buffer_for would take the
    // sound for mono and hand its stereo buffer to positional plays.
    if (!mono) samples_[static_cast<std::size_t>(sound)].channels = pcm->channels;
    state_.set_length(sound, static_cast<double>(pcm->frames) / pcm->rate);
    return true;
  }
  log_warning("audio: no file " + (sounds_dir_ / name).string() + ".ogg or .wav; " + name + " stays silent");
  return false;
}

bool OpenAlAudio::is_music(SoundId sound) const {
  const SoundInfo* info = sounds_ ? sounds_->get(sound) : nullptr;
  return info && info->kind == SoundKind::Music;
}

const fs::path* OpenAlAudio::music_file(SoundId sound) {
  Sample& s = samples_[static_cast<std::size_t>(sound)];
  if (s.status == Sample::Status::Unloaded) {
    // Missing until proven otherwise: each early way out leaves it so, and the search and its
    // warning are not repeated at the next play.
    s.status = Sample::Status::Missing;
    const std::string& name = sounds_->get(sound)->name;
    for (const char* ext : {".ogg", ".wav"}) {
      const fs::path file = sounds_dir_ / (name + ext);
      if (!fs::exists(file)) continue;
      SF_INFO info{};
      SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
      if (f) sf_close(f);
      if (!f || info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
        log_warning("audio: cannot read " + file.string() + "; " + name + " stays silent");
        return nullptr;
      }
      s.status = Sample::Status::Loaded;
      s.file = file;
      s.channels = std::min(info.channels, 2);
      state_.set_length(sound, static_cast<double>(info.frames) / info.samplerate);
      return &s.file;
    }
    log_warning("audio: no file " + (sounds_dir_ / name).string() + ".ogg or .wav; " + name +
                " stays silent");
  }
  return s.status == Sample::Status::Loaded ? &s.file : nullptr;
}

std::shared_ptr<OpenAlAudio::Stream> OpenAlAudio::open_stream(SoundId sound, bool mono, bool loop) {
  const fs::path* file = music_file(sound);
  if (!file) return nullptr;
  auto stream = std::make_shared<Stream>();
  SF_INFO info{};
  stream->file = sf_open(file->c_str(), SFM_READ, &info);
  if (!stream->file) return nullptr;
  sf_command(stream->file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  stream->in_channels = info.channels;
  stream->channels = mono || info.channels > 2 ? 1 : info.channels;
  stream->rate = info.samplerate;
  stream->loop = loop;
  alGetError();
  alGenBuffers(kStreamBuffers, stream->buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    // Names of 0 are ignored when deleted, so the destructor has nothing to free but the file.
    stream->buffers = {};
    return nullptr;
  }
  return stream;
}

// Processed buffers go back to the file for the next stretch; a source that ran dry while
// its track goes on (a long stall) plays on.
void OpenAlAudio::feed_streams() {
  for (Bound& b : bound_) {
    if (!b.stream) continue;
    ALint processed = 0;
    alGetSourcei(b.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(b.source, 1, &buffer);
      // A buffer with nothing left to hold stays out of the queue. At the end of a track the queue
      // thus runs empty, the source stops and update ends the voice.
      if (b.stream->fill(buffer)) alSourceQueueBuffers(b.source, 1, &buffer);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(b.source, AL_SOURCE_STATE, &state);
    alGetSourcei(b.source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0) alSourcePlay(b.source);
  }
}

// Returns 0 when there is nothing to play. The sound is loaded on its first use, and a failure of
// that load is remembered so that it is not tried again.
unsigned OpenAlAudio::buffer_for(SoundId sound, bool positional) {
  Sample& s = samples_[static_cast<std::size_t>(sound)];
  if (s.status == Sample::Status::Unloaded)
    s.status = load(sound, false, &s.buffer) ? Sample::Status::Loaded : Sample::Status::Missing;
  if (s.status != Sample::Status::Loaded) return 0;
  if (!positional || s.channels == 1) return s.buffer;
  // OpenAL never places a stereo source in space: positional plays use a mono copy.
  if (!s.mono && !load(sound, true, &s.mono)) return 0;
  return s.mono;
}

// Takes a released source first, then makes a new one up to the limit, then cuts off a playing
// one-shot; empty when none of these works.
std::optional<unsigned> OpenAlAudio::take_source() {
  if (!free_.empty()) {
    const ALuint s = free_.back();
    free_.pop_back();
    return s;
  }
  if (made_ < pool_limit_) {
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR) {
      ++made_;
      return s;
    }
    pool_limit_ = made_;  // the device allows fewer
  }
  // Every source busy: the oldest one-shot gives its source up; loops are never cut.
  for (const Voice& v : state_.voices()) {
    if (v.loop) continue;
    // Voices without a source are passed over, among them the one now being started, which state_
    // already knows but bound_ does not.
    auto it = std::find_if(bound_.begin(), bound_.end(), [&](const Bound& b) { return b.voice == v.id; });
    if (it == bound_.end()) continue;
    const ALuint s = it->source;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    bound_.erase(it);
    state_.stop_voice(v.id);
    return s;
  }
  if (!told_pool_full_) log_warning("audio: every sound source is taken by a loop; new sounds play silent");
  told_pool_full_ = true;
  return std::nullopt;
}

// Returns id even when no source or samples can be had: the voice then goes on in state_ without
// being heard.
VoiceId OpenAlAudio::start(VoiceId id, bool positional) {
  if (!context_ || id == kNone) return id;
  bind();
  // A copy, because take_source may stop another voice and so change what the pointer refers to.
  const Voice voice = *state_.voice(id);
  std::shared_ptr<Stream> stream;
  ALuint buffer = 0;
  if (is_music(voice.sound))
    stream = open_stream(voice.sound, positional, voice.loop);
  else
    buffer = buffer_for(voice.sound, positional);
  if (!buffer && !stream) return id;
  const std::optional<unsigned> source = take_source();
  if (!source) return id;
  const ALuint s = *source;
  if (stream) {
    for (const ALuint b : stream->buffers)
      if (stream->fill(b)) alSourceQueueBuffers(s, 1, &b);
  } else {
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  }
  // A stream loops by reading its file round again.
  alSourcei(s, AL_LOOPING, voice.loop && !stream ? AL_TRUE : AL_FALSE);
  // A plain sound is fixed to the listener: position 0 relative to the ear and no roll-off, so
  // moving the listener does not change it.
  alSourcei(s, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
  if (positional) {
    place(s, voice.x, voice.y);
    alSourcef(s, AL_REFERENCE_DISTANCE, static_cast<ALfloat>(voice.falloff.reference));
    alSourcef(s, AL_MAX_DISTANCE, static_cast<ALfloat>(voice.falloff.maximum));
    alSourcef(s, AL_ROLLOFF_FACTOR, static_cast<ALfloat>(voice.falloff.factor));
  } else {
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
  }
  alSourcef(s, AL_GAIN, static_cast<ALfloat>(state_.gain(voice.sound)));
  alSourcef(s, AL_PITCH, static_cast<ALfloat>(std::max(state_.pitch(voice.sound), 0.0)));
  alSourcePlay(s);
  bound_.push_back({id, s, std::move(stream)});
  return id;
}

VoiceId OpenAlAudio::play(SoundId sound, bool loop) { return start(state_.play(sound, loop), false); }

VoiceId OpenAlAudio::play_at(SoundId sound, double x, double y, const Falloff& falloff, bool loop) {
  return start(state_.play_at(sound, x, y, falloff, loop), true);
}

void OpenAlAudio::set_listener(double x, double y) {
  state_.set_listener(x, y);
  if (!context_) return;
  bind();
  alListener3f(AL_POSITION, static_cast<ALfloat>(x), 0, static_cast<ALfloat>(y));
}

void OpenAlAudio::stop(SoundId sound) {
  state_.stop(sound);
  // state_ has dropped the voices by now; this is the step that silences their sources.
  release_ended();
}

void OpenAlAudio::stop_voice(VoiceId voice) {
  state_.stop_voice(voice);
  release_ended();
}

void OpenAlAudio::stop_all() {
  state_.stop_all();
  release_ended();
}

bool OpenAlAudio::is_playing(SoundId sound) const { return state_.is_playing(sound); }

void OpenAlAudio::set_gain(SoundId sound, double gain, double ms) {
  state_.set_gain(sound, gain, ms);
  // Sends the gain of this moment; update sends it again at each call, so a gradual change is
  // heard too.
  apply(sound);
}

double OpenAlAudio::gain(SoundId sound) const { return state_.gain(sound); }

void OpenAlAudio::set_pitch(SoundId sound, double pitch) {
  state_.set_pitch(sound, pitch);
  apply(sound);
}

double OpenAlAudio::pitch(SoundId sound) const { return state_.pitch(sound); }

void OpenAlAudio::update(double seconds) {
  if (context_) {
    bind();
    // Streams are fed before the check for stopped sources, otherwise one that ran dry in a stall
    // would be taken for finished.
    feed_streams();
    // A file that ran out before the game clock says so has ended all the same.
    for (const Bound& b : bound_) {
      ALint st = AL_STOPPED;
      alGetSourcei(b.source, AL_SOURCE_STATE, &st);
      if (st == AL_STOPPED) state_.stop_voice(b.voice);
    }
  }
  state_.update(seconds);
  // Has to come before the gains below: afterwards the entries left in bound_ have a living voice,
  // so v is not null.
  release_ended();
  if (!context_) return;
  for (const Bound& b : bound_) {
    const Voice* v = state_.voice(b.voice);
    alSourcef(b.source, AL_GAIN, static_cast<ALfloat>(state_.gain(v->sound)));
  }
}

void OpenAlAudio::apply(SoundId sound) const {
  if (!context_) return;
  bind();
  for (const Bound& b : bound_) {
    // The voice is used unchecked: whatever ends a voice must call release_ended, or erase its
    // entry as take_source does, before this runs.
    if (state_.voice(b.voice)->sound != sound) continue;
    alSourcef(b.source, AL_GAIN, static_cast<ALfloat>(state_.gain(sound)));
    alSourcef(b.source, AL_PITCH, static_cast<ALfloat>(std::max(state_.pitch(sound), 0.0)));
  }
}

void OpenAlAudio::release_ended() {
  if (!context_) return;
  bind();
  std::erase_if(bound_, [&](const Bound& b) {
    if (state_.voice(b.voice)) return false;
    // Stopped first, as a playing source does not let its buffer be changed. Buffer 0 then empties
    // the queue, so that erasing the entry lets the Stream delete its buffers.
    alSourceStop(b.source);
    alSourcei(b.source, AL_BUFFER, 0);
    free_.push_back(b.source);
    return true;
  });
}

// Empties every bound source without telling state_, for the teardown and for a change of table.
// Callers bind first.
void OpenAlAudio::release_all() {
  for (const Bound& b : bound_) {
    alSourceStop(b.source);
    alSourcei(b.source, AL_BUFFER, 0);
    free_.push_back(b.source);
  }
  bound_.clear();
}

// out takes 2 * frames floats, left and right by turns: 3 frames are 6 values. Without a loopback
// context it is filled with silence.
void OpenAlAudio::render(float* out, int frames) {
  if (!loopback_ || !context_) {
    std::fill(out, out + 2 * frames, 0.0f);
    return;
  }
  static const auto render_samples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  render_samples(device_, out, frames);
}

// Reads back what OpenAL itself holds, not what state_ asked for. Nothing comes back for a voice
// without a source.
std::optional<SourceReadback> OpenAlAudio::source(VoiceId voice) const {
  auto it = std::find_if(bound_.begin(), bound_.end(), [&](const Bound& b) { return b.voice == voice; });
  if (it == bound_.end()) return std::nullopt;
  bind();
  SourceReadback r;
  ALint st = 0, loop = 0, rel = 0, buffer = 0, channels = 0;
  ALfloat g = 0, p = 0;
  alGetSourcei(it->source, AL_SOURCE_STATE, &st);
  alGetSourcei(it->source, AL_LOOPING, &loop);
  alGetSourcei(it->source, AL_SOURCE_RELATIVE, &rel);
  alGetSourcei(it->source, AL_BUFFER, &buffer);
  if (it->stream) {
    r.streaming = true;
    alGetSourcei(it->source, AL_BUFFERS_QUEUED, &r.queued);
  }
  alGetSourcef(it->source, AL_GAIN, &g);
  alGetSourcef(it->source, AL_PITCH, &p);
  if (!it->stream) alGetBufferi(static_cast<ALuint>(buffer), AL_CHANNELS, &channels);
  r.playing = st == AL_PLAYING;
  r.looping = loop == AL_TRUE;
  r.relative = rel == AL_TRUE;
  r.gain = g;
  r.pitch = p;
  r.channels = it->stream ? it->stream->channels : channels;
  return r;
}

}  // namespace nyla
