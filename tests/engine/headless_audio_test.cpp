#include "platform/headless/headless_audio.hpp"

#include <gtest/gtest.h>

namespace {

using namespace nyla;

constexpr double kFrame = 1.0 / 30;

class HeadlessAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    auto t =
        parse_sound_table("snd_step effect 0.5\nm_lost music 2\nsnd_whis1 effect 1\n", "sounds.txt", &err);
    ASSERT_TRUE(t) << err;
    table = std::move(*t);
    audio.set_sounds(&table);
    step = table.id("snd_step");
    song = table.id("m_lost");
    whisper = table.id("snd_whis1");
  }
  // Frames until the sound stops playing, at most limit.
  int frames_playing(SoundId s, int limit = 1000) {
    int n = 0;
    while (audio.is_playing(s) && n < limit) {
      audio.update(kFrame);
      ++n;
    }
    return n;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) audio.update(kFrame);
  }

  SoundTable table;
  nyla::HeadlessAudio audio;
  SoundId step = kNone, song = kNone, whisper = kNone;
};

TEST_F(HeadlessAudio, PlaysForTheTableLengthScaledByPitch) {
  // m_lost lasts 2 s: 60 frames at pitch 1.
  struct Case {
    double pitch;
    int frames;
  };
  const Case cases[] = {{1, 60}, {2, 30}, {0.5, 120}, {1.5, 40}, {0.8, 75}};
  for (const Case& c : cases) {
    audio.set_pitch(song, c.pitch);
    audio.play(song, false);
    EXPECT_EQ(frames_playing(song), c.frames) << "pitch " << c.pitch;
  }
  // A pitch change reaches the voice already playing: 1 s at pitch 1, the other 1 s at 2.
  audio.set_pitch(song, 1);
  audio.play(song, false);
  frames(30);
  audio.set_pitch(song, 2);
  EXPECT_EQ(frames_playing(song), 15);
}

TEST_F(HeadlessAudio, LoopsPlayUntilStoppedAndWrap) {
  const VoiceId v = audio.play(step, true);
  frames(30 * 60);  // a minute of a half-second loop
  ASSERT_TRUE(audio.is_playing(step));
  const Voice* voice = audio.state().voice(v);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->loop);
  EXPECT_NEAR(voice->position, 0, 1e-6);
  frames(3);
  EXPECT_NEAR(audio.state().voice(v)->position, 0.1, 1e-6);
  audio.stop(step);
  EXPECT_FALSE(audio.is_playing(step));
  EXPECT_EQ(audio.state().voice(v), nullptr);
}

TEST_F(HeadlessAudio, FadesReachTheTargetAfterTheirTimeAndReadMidway) {
  audio.play(song, true);
  audio.set_gain(song, 0, 1000);
  EXPECT_DOUBLE_EQ(audio.gain(song), 1);  // nothing moves before the clock does
  frames(15);
  EXPECT_NEAR(audio.gain(song), 0.5, 1e-9);
  frames(14);
  EXPECT_GT(audio.gain(song), 0);
  frames(1);
  EXPECT_DOUBLE_EQ(audio.gain(song), 0);
  EXPECT_TRUE(audio.is_playing(song));  // silent, still playing, can be brought back

  // A fade from wherever it stands, up again.
  audio.set_gain(song, 0.8, 2000);
  frames(30);
  EXPECT_NEAR(audio.gain(song), 0.4, 1e-9);
  // Changing the target midway starts a new fade from the current gain.
  audio.set_gain(song, 0, 400);
  frames(6);
  EXPECT_NEAR(audio.gain(song), 0.2, 1e-9);
  frames(6);
  EXPECT_DOUBLE_EQ(audio.gain(song), 0);
}

TEST_F(HeadlessAudio, RepeatedFadeRequestKeepsItsPace) {
  // A controller asks for the same fade every frame: it still ends after 2 s.
  int n = 0;
  while (audio.gain(song) > 0 && n < 200) {
    audio.set_gain(song, 0, 2000);
    audio.update(kFrame);
    ++n;
  }
  EXPECT_EQ(n, 60);
}

TEST_F(HeadlessAudio, GainAtOnceAndForLaterPlays) {
  struct Case {
    double gain, ms, expect;
  };
  const Case cases[] = {{0.3, 0, 0.3}, {0.6, 1, 0.6}, {1.7, 0, 1}, {-0.2, 0, 0}};
  for (const Case& c : cases) {
    audio.set_gain(whisper, c.gain, c.ms);
    EXPECT_DOUBLE_EQ(audio.gain(whisper), c.expect) << c.gain << " over " << c.ms;
  }
  audio.set_gain(whisper, 0.25, 0);
  audio.play(whisper, false);
  frames(40);
  EXPECT_FALSE(audio.is_playing(whisper));
  audio.play(whisper, false);
  EXPECT_DOUBLE_EQ(audio.gain(whisper), 0.25);
  // An immediate set cancels a fade under way.
  audio.set_gain(whisper, 0, 1000);
  frames(3);
  audio.set_gain(whisper, 0.9, 0);
  frames(30);
  EXPECT_DOUBLE_EQ(audio.gain(whisper), 0.9);
  // Gain and pitch are per asset: others are untouched.
  EXPECT_DOUBLE_EQ(audio.gain(step), 1);
  EXPECT_DOUBLE_EQ(audio.pitch(step), 1);
}

TEST_F(HeadlessAudio, StopsOneSoundOneVoiceOrAll) {
  const VoiceId a = audio.play(step, true);
  const VoiceId b = audio.play(step, true);
  audio.play(song, true);
  audio.play(whisper, true);
  EXPECT_NE(a, b);
  audio.stop_voice(a);
  EXPECT_TRUE(audio.is_playing(step));
  EXPECT_EQ(audio.state().voice(a), nullptr);
  audio.stop(step);
  EXPECT_FALSE(audio.is_playing(step));
  EXPECT_TRUE(audio.is_playing(song));
  audio.stop_all();
  EXPECT_FALSE(audio.is_playing(song));
  EXPECT_FALSE(audio.is_playing(whisper));
  EXPECT_TRUE(audio.state().voices().empty());
  // Sounds outside the table make no voice and break nothing.
  EXPECT_EQ(audio.play(kNone, false), kNone);
  EXPECT_EQ(audio.play(99, true), kNone);
  EXPECT_FALSE(audio.is_playing(99));
  audio.set_gain(99, 0.5, 0);
  audio.stop(99);
}

TEST_F(HeadlessAudio, VoicesOutliveRooms) {
  // Room one: the song starts. Room two, its controller: already playing, only re-gained.
  const VoiceId v = audio.play(song, true);
  audio.set_gain(song, 0.7, 1);
  frames(45);
  if (!audio.is_playing(song)) audio.play(song, true);
  audio.set_gain(song, 0.7, 1);
  frames(20);
  ASSERT_EQ(audio.state().voices().size(), 1u);
  const Voice& voice = audio.state().voices().front();
  EXPECT_EQ(voice.id, v);
  EXPECT_DOUBLE_EQ(voice.started, 0);
  EXPECT_NEAR(voice.position, 65 * kFrame - 2, 1e-9);
  // A one-shot started before the change ends on its own time.
  audio.play(step, false);
  frames(14);
  EXPECT_TRUE(audio.is_playing(step));
  frames(1);
  EXPECT_FALSE(audio.is_playing(step));
}

TEST_F(HeadlessAudio, RecordsEveryCommandOnTheClock) {
  audio.play(song, true);
  frames(3);
  audio.set_listener(100, 50);
  audio.play_at(whisper, -12, 8, Falloff{1, 1, 1}, false);
  audio.set_pitch(whisper, 0.9);
  audio.set_gain(song, 0, 2000);
  frames(1);
  const VoiceId s = audio.play(step, false);
  audio.stop_voice(s);
  audio.stop(song);
  audio.stop_all();

  using K = AudioCall::Kind;
  struct Expect {
    K kind;
    SoundId sound;
    std::array<double, 5> values;
    double time;
  };
  const Expect expected[] = {
      {K::Play, song, {}, 0},
      {K::SetListener, kNone, {100, 50}, 3 * kFrame},
      {K::PlayAt, whisper, {-12, 8, 1, 1, 1}, 3 * kFrame},
      {K::SetPitch, whisper, {0.9}, 3 * kFrame},
      {K::SetGain, song, {0, 2000}, 3 * kFrame},
      {K::Play, step, {}, 4 * kFrame},
      {K::StopVoice, step, {}, 4 * kFrame},
      {K::Stop, song, {}, 4 * kFrame},
      {K::StopAll, kNone, {}, 4 * kFrame},
  };
  const auto& calls = audio.calls();
  ASSERT_EQ(calls.size(), std::size(expected));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].kind, expected[i].kind) << i;
    EXPECT_EQ(calls[i].sound, expected[i].sound) << i;
    EXPECT_EQ(calls[i].values, expected[i].values) << i;
    EXPECT_NEAR(calls[i].time, expected[i].time, 1e-9) << i;
  }
  EXPECT_TRUE(calls[0].loop);
  EXPECT_FALSE(calls[2].loop);
  EXPECT_EQ(calls[5].voice, s);
  EXPECT_EQ(calls[6].voice, s);

  // The positional voice keeps where it was played.
  audio.play_at(whisper, 16, -4, Falloff{2, 30, 0.5}, true);
  const Voice& w = audio.state().voices().back();
  EXPECT_TRUE(w.positional);
  EXPECT_EQ(w.x, 16);
  EXPECT_EQ(w.y, -4);
  EXPECT_EQ(w.falloff.maximum, 30);
  EXPECT_EQ(audio.state().listener_x(), 100);
  audio.clear_calls();
  EXPECT_TRUE(audio.calls().empty());
}

// A run of hours must not keep hours of calls: the last ones stay, and the state is whole.
TEST_F(HeadlessAudio, TheRecordKeepsTheLastCallsAndTheStateEveryVoice) {
  audio.play(song, true);
  const std::size_t extra = 25;
  for (std::size_t n = 0; n < nyla::HeadlessAudio::kCallsKept + extra; ++n) {
    audio.set_gain(whisper, (n % 100) / 100.0, 0);
    audio.update(kFrame);
  }
  audio.play(step, false);
  const auto& calls = audio.calls();
  ASSERT_EQ(calls.size(), nyla::HeadlessAudio::kCallsKept);
  EXPECT_EQ(calls.front().kind, AudioCall::Kind::SetGain);
  EXPECT_EQ(calls.front().values[0], ((extra + 1) % 100) / 100.0);
  EXPECT_EQ(calls.back().kind, AudioCall::Kind::Play);
  EXPECT_EQ(calls.back().sound, step);
  EXPECT_TRUE(audio.is_playing(song));  // played before the oldest call kept
  EXPECT_EQ(audio.gain(whisper), ((nyla::HeadlessAudio::kCallsKept + extra - 1) % 100) / 100.0);
}

}  // namespace
