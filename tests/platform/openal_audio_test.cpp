#include "platform/audio/openal_audio.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {
namespace fs = std::filesystem;
using namespace nyla;

constexpr int kRate = 44100;

// A sine tone of the given channels written as 16-bit WAV.
void write_tone(const fs::path& file, double hz, double seconds, int channels) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> data(static_cast<std::size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      data[static_cast<std::size_t>(i * channels + c)] =
          static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / kRate));
  sf_writef_float(f, data.data(), frames);
  sf_close(f);
}

// Stereo float frames from the loopback mixer, with what the checks need of them.
struct Mix {
  std::vector<float> samples;
  int frames() const { return static_cast<int>(samples.size() / 2); }
  // The first frames hold the mixer's gain ramp; measure after them.
  static constexpr int kSettle = 2048;
  double rms(int channel) const {
    double sum = 0;
    for (int i = kSettle; i < frames(); ++i)
      sum += std::pow(samples[static_cast<std::size_t>(2 * i + channel)], 2);
    return std::sqrt(sum / (frames() - kSettle));
  }
  double level() const { return std::hypot(rms(0), rms(1)); }
  double frequency() const {
    int crossings = 0;
    for (int i = kSettle + 1; i < frames(); ++i) {
      const float a = samples[static_cast<std::size_t>(2 * (i - 1))],
                  b = samples[static_cast<std::size_t>(2 * i)];
      crossings += (a < 0) != (b < 0);
    }
    return crossings / 2.0 / (static_cast<double>(frames() - kSettle - 1) / kRate);
  }
};

class OpenAlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Before the first OpenAL call: the backend is chosen then, once for the process.
    setenv("ALSOFT_DRIVERS", "null", 1);
    dir = fs::temp_directory_path() / ("nyla_openal_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_tone(dir / "tone.wav", 440, 1, 1);
    write_tone(dir / "wide.wav", 440, 1, 2);
    std::string err;
    auto t = parse_sound_table("tone effect 9\nwide effect 9\nabsent effect 0.5\n", "sounds.txt", &err);
    ASSERT_TRUE(t) << err;
    table = std::move(*t);
    tone = table.id("tone");
    wide = table.id("wide");
    absent = table.id("absent");
    set_log_sink([this](LogLevel level, std::string_view m) {
      if (level != LogLevel::Info) warnings.emplace_back(m);
    });
  }
  void TearDown() override {
    set_log_sink(nullptr);
    fs::remove_all(dir);
  }
  Mix render(nyla::OpenAlAudio& audio, double seconds) {
    Mix m;
    m.samples.resize(static_cast<std::size_t>(2 * seconds * kRate));
    audio.render(m.samples.data(), m.frames());
    return m;
  }

  fs::path dir;
  SoundTable table;
  SoundId tone = kNone, wide = kNone, absent = kNone;
  std::vector<std::string> warnings;
};

TEST_F(OpenAlAudio, PlaysOnTheNullDeviceAndItsSourceFollowsTheState) {
  nyla::OpenAlAudio audio(dir);
  ASSERT_FALSE(audio.silent());
  audio.set_sounds(&table);
  audio.set_pitch(tone, 1.5);
  audio.set_gain(tone, 0.25, 0);
  const VoiceId v = audio.play(tone, false);
  EXPECT_TRUE(audio.is_playing(tone));
  EXPECT_DOUBLE_EQ(audio.state().length(tone), 1);  // the file's length, not the table's

  auto s = audio.source(v);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->playing);
  EXPECT_FALSE(s->looping);
  EXPECT_TRUE(s->relative);
  EXPECT_FLOAT_EQ(s->gain, 0.25);
  EXPECT_FLOAT_EQ(s->pitch, 1.5);
  EXPECT_EQ(s->channels, 1);

  // Fades are driven from the game's update; pitch reaches the playing voice.
  audio.set_gain(tone, 0, 1000);
  audio.update(0.5);
  EXPECT_DOUBLE_EQ(audio.gain(tone), 0.125);
  audio.set_pitch(tone, 0.8);
  s = audio.source(v);
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->gain, 0.125);
  EXPECT_FLOAT_EQ(s->pitch, 0.8);

  // A stereo file placed in the room plays from a mono copy.
  const VoiceId w = audio.play_at(wide, 10, 0, Falloff{}, true);
  s = audio.source(w);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->channels, 1);
  EXPECT_FALSE(s->relative);
  EXPECT_TRUE(s->looping);
  EXPECT_EQ(audio.source(audio.play(wide, false))->channels, 2);

  audio.stop(tone);
  EXPECT_FALSE(audio.is_playing(tone));
  EXPECT_FALSE(audio.source(v));
  EXPECT_EQ(audio.sources_in_use(), 2);
  audio.stop_all();
  EXPECT_EQ(audio.sources_in_use(), 0);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A long track starts at once: it streams a second ahead instead of decoding whole first.
TEST_F(OpenAlAudio, MusicStreamsThroughItsWholeLengthAndLoopsByItself) {
  write_tone(dir / "song.wav", 440, 1.6, 2);
  std::string err;
  auto t = parse_sound_table("song music 99\ntone effect 9\n", "sounds.txt", &err);
  ASSERT_TRUE(t) << err;
  SoundTable songs = std::move(*t);
  const SoundId song = songs.id("song");
  auto audio = nyla::OpenAlAudio::loopback(dir, kRate);
  ASSERT_FALSE(audio->silent());
  audio->set_sounds(&songs);
  // The game's frames: mix a frame's worth, then update.
  auto play_for = [&](double seconds) {
    Mix all;
    for (double at = 0; at < seconds - 1e-9; at += 1.0 / 30) {
      const Mix m = render(*audio, 1.0 / 30);
      all.samples.insert(all.samples.end(), m.samples.begin(), m.samples.end());
      audio->update(1.0 / 30);
    }
    return all;
  };
  auto tail = [](const Mix& m, double from, double to) {
    Mix part;
    part.samples.assign(m.samples.begin() + static_cast<long>(2 * from * kRate) - 2 * Mix::kSettle,
                        m.samples.begin() + static_cast<long>(2 * to * kRate));
    return part;
  };

  const VoiceId once = audio->play(song, false);
  EXPECT_DOUBLE_EQ(audio->state().length(song), 1.6);  // from the file's header
  auto s = audio->source(once);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->streaming);
  EXPECT_LE(s->queued, nyla::OpenAlAudio::kStreamBuffers);
  EXPECT_EQ(s->channels, 2);
  const Mix first = play_for(2.0);
  EXPECT_GT(tail(first, 1.3, 1.55).level(), 0.3);  // past the buffers queued at the start
  EXPECT_NEAR(tail(first, 1.3, 1.55).frequency(), 440, 10);
  EXPECT_LT(tail(first, 1.7, 2.0).level(), 1e-3);  // and over at its end
  EXPECT_FALSE(audio->source(once));

  const VoiceId looped = audio->play(song, true);
  const Mix loop = play_for(3.5);
  EXPECT_GT(tail(loop, 3.0, 3.4).level(), 0.3);
  ASSERT_TRUE(audio->source(looped));
  EXPECT_FALSE(audio->source(looped)->looping);  // the stream goes round, not OpenAL
  audio->stop(song);
  EXPECT_EQ(audio->sources_in_use(), 0);

  // Placed in the room, a stereo track streams as one channel.
  const VoiceId placed = audio->play_at(song, 5, 0, Falloff{}, false);
  ASSERT_TRUE(audio->source(placed));
  EXPECT_EQ(audio->source(placed)->channels, 1);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(OpenAlAudio, LoopbackRendersPitchAndGain) {
  auto audio = nyla::OpenAlAudio::loopback(dir, kRate);
  ASSERT_FALSE(audio->silent());
  audio->set_sounds(&table);
  audio->play(tone, false);
  const Mix plain = render(*audio, 0.5);
  EXPECT_NEAR(plain.frequency(), 440, 4);
  ASSERT_GT(plain.level(), 0.1);
  audio->stop_all();

  audio->set_pitch(tone, 1.5);
  audio->set_gain(tone, 0.25, 0);
  audio->play(tone, false);
  const Mix shifted = render(*audio, 0.5);
  EXPECT_NEAR(shifted.frequency(), 660, 6);
  EXPECT_NEAR(shifted.level() / plain.level(), 0.25, 0.02);

  // At pitch 1.5 the second of sound is over in two thirds of a second; the voice ends then.
  render(*audio, 0.25);
  audio->update(1.0 / 30);
  EXPECT_FALSE(audio->is_playing(tone));
  EXPECT_LT(render(*audio, 0.1).level(), 1e-4);
}

TEST_F(OpenAlAudio, LoopbackPlacesSoundsAroundTheListener) {
  auto audio = nyla::OpenAlAudio::loopback(dir, kRate);
  audio->set_sounds(&table);
  audio->set_listener(400, 200);
  auto heard = [&](double x, double y, const Falloff& f) {
    const VoiceId v = audio->play_at(wide, x, y, f, true);
    const Mix m = render(*audio, 0.25);
    audio->stop_voice(v);
    return m;
  };
  // A whisper's falloff: full gain at any distance, only its side changes.
  const Falloff whisper{1, 1, 1};
  const Mix right = heard(416, 200, whisper), left = heard(384, 200, whisper);
  EXPECT_GT(right.rms(1), 3 * right.rms(0));
  EXPECT_GT(left.rms(0), 3 * left.rms(1));
  EXPECT_NEAR(right.level(), left.level(), 0.01);
  // Down the screen is behind the listener, on neither side.
  const Mix below = heard(400, 260, whisper);
  EXPECT_GT(below.level(), 0.1);
  EXPECT_NEAR(below.rms(0), below.rms(1), 0.01);

  // Inverse distance, clamped: 100 / (100 + (d - 100)) up to the maximum distance.
  const Falloff room{100, 1000, 1};
  const double near = heard(500, 200, room).level();
  EXPECT_NEAR(heard(700, 200, room).level() / near, 1.0 / 3, 0.02);
  EXPECT_NEAR(heard(2400, 200, room).level() / near, 0.1, 0.01);
}

TEST_F(OpenAlAudio, MissingFileWarnsOnceAndKeepsTheTableLength) {
  nyla::OpenAlAudio audio(dir);
  audio.set_sounds(&table);
  audio.play(absent, false);
  audio.play(absent, false);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("absent"), std::string::npos);
  EXPECT_EQ(audio.sources_in_use(), 0);
  int frames = 0;
  while (audio.is_playing(absent) && frames < 100) {
    audio.update(1.0 / 30);
    ++frames;
  }
  EXPECT_EQ(frames, 15);
}

TEST_F(OpenAlAudio, NoDeviceSaysSoOnceAndRunsSilentWithTheSameState) {
  nyla::OpenAlAudio audio(dir, "no such device");
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("silent"), std::string::npos);
  audio.set_sounds(&table);
  audio.set_pitch(tone, 2);
  const VoiceId v = audio.play(tone, false);
  audio.play(absent, true);
  audio.set_gain(tone, 0.5, 1000);
  audio.update(0.5);
  EXPECT_DOUBLE_EQ(audio.gain(tone), 0.75);
  EXPECT_FALSE(audio.source(v));
  // Nothing is loaded, so the table's 9 s hold: at pitch 2 they last 4.5 s.
  audio.update(3.9);
  EXPECT_TRUE(audio.is_playing(tone));
  audio.update(0.1);
  EXPECT_FALSE(audio.is_playing(tone));
  EXPECT_TRUE(audio.is_playing(absent));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(OpenAlAudio, PoolGivesUpOldOneShotsButNeverLoops) {
  auto audio = nyla::OpenAlAudio::loopback(dir, kRate);
  audio->set_sounds(&table);
  std::vector<VoiceId> shots;
  for (int i = 0; i < 300; ++i) shots.push_back(audio->play(tone, false));
  EXPECT_EQ(audio->sources_in_use(), nyla::OpenAlAudio::kMaxSources);
  EXPECT_EQ(audio->state().voices().size(), 256u);
  EXPECT_FALSE(audio->state().voice(shots[43]));
  EXPECT_TRUE(audio->source(shots[44]));
  audio->stop_all();

  for (int i = 0; i < 256; ++i) audio->play(tone, true);
  const VoiceId extra = audio->play(wide, true);
  EXPECT_FALSE(audio->source(extra));
  EXPECT_TRUE(audio->is_playing(wide));  // kept in the state, silent
  EXPECT_EQ(audio->state().voices().size(), 257u);
  ASSERT_EQ(warnings.size(), 1u);
  audio->stop_all();
  EXPECT_TRUE(audio->source(audio->play(wide, false)));
}

}  // namespace
