#pragma once
#include <AL/alc.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/audio_state.hpp"

namespace nyla {

// What a voice's OpenAL source holds, read back from OpenAL.
struct SourceReadback {
  bool playing = false;
  bool looping = false;
  bool relative = false;  // not placed in the room
  double gain = 0, pitch = 0;
  int channels = 0;        // of the buffer it plays
  bool streaming = false;  // fed from its file a little at a time
  int queued = 0;          // buffers queued, when streaming
};

// Sound through OpenAL Soft, files through libsndfile. The AudioState is the truth: OpenAL
// sources follow it (gain fades are driven from update(), OpenAL has none), and a sound
// whose file is missing, or every sound when there is no device, keeps the same state
// silently with the table's length.
class OpenAlAudio final : public Audio {
 public:
  // Files are sounds_dir/NAME.ogg or NAME.wav, loaded on first play; music (long tracks)
  // streams from its file instead, so that its first play does not wait for the whole
  // track to decode. update() keeps the streams fed. device names an
  // OpenAL device; empty for the default one. No device: one message, then silence.
  explicit OpenAlAudio(std::filesystem::path sounds_dir, const std::string& device = {});
  // Mixes into memory instead of a device (ALC_SOFT_loopback), stereo float at the rate.
  static std::unique_ptr<OpenAlAudio> loopback(std::filesystem::path sounds_dir, int rate);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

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

  bool silent() const { return context_ == nullptr; }
  const AudioState& state() const { return state_; }
  // Loopback only: mixes the next frames into out (two floats a frame, left then right).
  void render(float* out, int frames);
  std::optional<SourceReadback> source(VoiceId voice) const;
  int sources_in_use() const { return static_cast<int>(bound_.size()); }

  static constexpr int kMaxSources = 256;
  // A stream keeps this many buffers of kStreamSeconds queued: a second ahead.
  static constexpr int kStreamBuffers = 4;
  static constexpr double kStreamSeconds = 0.25;

 private:
  struct Loopback {};
  OpenAlAudio(std::filesystem::path sounds_dir, Loopback, int rate);

  struct Sample {
    enum class Status { Unloaded, Loaded, Missing } status = Status::Unloaded;
    unsigned buffer = 0;
    unsigned mono = 0;  // positional plays need one channel; made when first asked
    int channels = 0;
    std::filesystem::path file;  // music: where it streams from
  };
  struct Stream;
  struct Bound {
    VoiceId voice;
    unsigned source;
    std::shared_ptr<Stream> stream;  // music only
  };

  void bind() const;
  void start_context(const int* attributes);
  unsigned buffer_for(SoundId sound, bool positional);
  bool load(SoundId sound, bool mono, unsigned* buffer);
  bool is_music(SoundId sound) const;
  // The music's file, looked for and measured once; nothing when it has none.
  const std::filesystem::path* music_file(SoundId sound);
  std::shared_ptr<Stream> open_stream(SoundId sound, bool mono, bool loop);
  void feed_streams();
  std::optional<unsigned> take_source();
  VoiceId start(VoiceId voice, bool positional);
  void apply(SoundId sound) const;  // gain and pitch of the sound's sources
  void release_ended();             // sources whose voice the state has ended
  void release_all();

  std::filesystem::path sounds_dir_;
  AudioState state_;
  const SoundTable* sounds_ = nullptr;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  std::vector<Sample> samples_;
  std::vector<Bound> bound_;
  std::vector<unsigned> free_;
  int made_ = 0;  // sources generated so far
  int pool_limit_ = kMaxSources;
  bool told_pool_full_ = false;
};

}  // namespace nyla
