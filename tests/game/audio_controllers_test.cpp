// The music and ambience controllers: the song by selector and room, loops kept across rooms,
// fades, insane mode's ambience, the ship's hum and the sound setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/globals.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

// Each test boots a Harness through start, which writes the save and settings and enters a room,
// then moves on with go or step and checks what the controllers did to the harness's audio. Two
// views are compared: the present state of a sound (playing, gain, pitch) and the log of audio
// calls, which shows restarts and fades that the state alone would hide. Controllers are driven by
// room entries, by frames and by writes to the shared globals in g. The constant here must equal
// the music_vol text that start writes, since the gains are compared with it.
constexpr double kMusicVol = 0.6;

// Tests fill this with designated initializers, which C++ accepts only in declaration order, so
// moving a field can break callers. Whatever a test leaves out keeps the default here, so {} means
// a sane run with sound on and selector 0.
struct Start {
  int superbeat = 0;
  int pc = 0;
  int insanemode = 0;
  int sound_on = 1;
  int pigrun = 20;  // the ghost parents dead: the upper deck keeps the mode it is entered in
};

// A run that starts in a room with these values in the save file.
void start(Harness& h, int code, const Start& s) {
  // The settings go in before the room is entered, because the controllers choose songs and loops
  // at entry. Values written later count only from the next entry.
  h.write_ini("save", "superbeat", std::to_string(s.superbeat));
  h.write_ini("save", "pc", std::to_string(s.pc));
  h.write_ini("save", "insanemode", std::to_string(s.insanemode));
  h.write_ini("save", "pigrun", std::to_string(s.pigrun));
  h.write_ini("Vey", "soundOn", std::to_string(s.sound_on));
  h.write_ini("Vey", "music_vol", "0.6");
  h.room(std::to_string(code));
  // Six frames let the entry work finish but are too few for a one-second fade, which takes about
  // 30 steps.
  h.step(6);
}
// Writes nothing to the save, so globals, running loops and the call log carry over from the room
// before. That lets a test tell a loop that went on from one that was started again.
void go(Harness& h, int code) {
  h.room(std::to_string(code));
  h.step(6);
}

SoundId id(Harness& h, std::string_view name) { return h.world().sound(name); }
bool playing(Harness& h, std::string_view name) { return h.audio().is_playing(id(h, name)); }
double gain(Harness& h, std::string_view name) { return h.audio().gain(id(h, name)); }
// Counts over the whole log since the Harness was made, not since the last room. A result of 1
// after several rooms therefore means the sound was never restarted.
int plays(Harness& h, std::string_view name) {
  int n = 0;
  for (const AudioCall& c : h.audio().calls())
    if ((c.kind == AudioCall::Kind::Play || c.kind == AudioCall::Kind::PlayAt) && c.sound == id(h, name)) ++n;
  return n;
}
// Looks for the request, not its outcome: a gain call with target 0 and exactly this duration in
// milliseconds. It is true even while the fade is still running, or when the song was not playing
// at all.
bool faded_to_silence(Harness& h, std::string_view name, double ms) {
  for (const AudioCall& c : h.audio().calls())
    if (c.kind == AudioCall::Kind::SetGain && c.sound == id(h, name) && c.values[0] == 0 && c.values[1] == ms)
      return true;
  return false;
}
bool any_effect_played(Harness& h) {
  for (const AudioCall& c : h.audio().calls()) {
    if (c.kind != AudioCall::Kind::Play && c.kind != AudioCall::Kind::PlayAt) continue;
    const SoundInfo* s = h.sounds().get(c.sound);
    // Music is left out so that a test can demand silence from the ambience while a song plays. A
    // sound the table does not know is skipped.
    if (s && s->kind != SoundKind::Music) return true;
  }
  return false;
}

// Every case is checked against all four, so a wrong extra song fails as surely as a missing one.
const char* const kSongs[] = {"m_lost", "m_forest", "m_tombs", "m_doom"};

TEST(SongChooser, TheSongOfEverySelectorAndRoom) {
  struct Case {
    int superbeat, room, pc;
    const char* song;                // the one song playing, or nullptr
    std::vector<const char*> faded;  // faded to silence over a second
  };
  const Case cases[] = {
      {11, 7, 0, "m_lost", {}},
      {11, 9, 0, "m_lost", {}},
      {11, 10, 0, "m_lost", {}},
      {11, 11, 0, "m_lost", {}},
      {11, 8, 0, nullptr, {"m_lost", "m_forest"}},
      {12, 7, 0, "m_forest", {}},
      {12, 11, 0, "m_forest", {}},
      {12, 8, 0, nullptr, {"m_lost", "m_forest"}},
      {13, 17, 24, "m_tombs", {}},
      {13, 17, 25, nullptr, {}},
      {13, 14, 0, nullptr, {"m_tombs"}},
      {13, 12, 0, nullptr, {"m_tombs"}},
      {15, 27, 0, "m_tombs", {}},
      {15, 28, 0, "m_tombs", {}},
      {15, 31, 0, "m_tombs", {}},
      {15, 29, 0, "m_tombs", {}},
      {16, 27, 0, "m_forest", {}},
      {16, 29, 0, "m_forest", {}},
      {17, 28, 0, "m_doom", {}},
      {17, 31, 0, "m_doom", {}},
      // No song: the selectors without one, and rooms outside a selector's row.
      {10, 10, 0, nullptr, {}},
      {14, 25, 0, nullptr, {}},
      {14, 27, 0, nullptr, {}},
      {11, 27, 0, nullptr, {}},
      {12, 17, 0, nullptr, {}},
      {17, 7, 0, nullptr, {}},
      {13, 20, 0, nullptr, {}},
      {9, 7, 0, nullptr, {}},
  };
  for (const Case& c : cases) {
    // A new Harness for each case keeps the call log separate. Otherwise the count of one play,
    // and the check that nothing was faded, would see calls from earlier rows.
    Harness h;
    start(h, c.room, {.superbeat = c.superbeat, .pc = c.pc});
    const std::string what = "superbeat " + std::to_string(c.superbeat) + " room " + std::to_string(c.room);
    for (const char* s : kSongs) {
      // The null test must come first, as building a string_view from a null pointer is undefined.
      const bool expected = c.song && std::string_view(c.song) == s;
      EXPECT_EQ(playing(h, s), expected) << what << " " << s;
      if (expected) {
        EXPECT_DOUBLE_EQ(gain(h, s), kMusicVol) << what;
        EXPECT_EQ(plays(h, s), 1) << what;
      }
    }
    for (const char* s : c.faded) EXPECT_TRUE(faded_to_silence(h, s, 1000)) << what << " " << s;
    // An empty list is a claim too: none of the four songs may get the one-second fade. With
    // selector 13 in room 17, a pc of 25 gives no song and no fade, while 24 plays m_tombs.
    if (c.faded.empty()) {
      for (const char* s : kSongs) EXPECT_FALSE(faded_to_silence(h, s, 1000)) << what << " " << s;
    }
  }
}

// Two rows for the same selector and music row would make the song depend on the table's order. No
// row is fine and means no song.
TEST(SongChooser, TheTableHasOneRowPerSelectorAndMusicRow) {
  for (int beat = 0; beat < 20; ++beat)
    for (Music m :
         {Music::forest, Music::outside_ship, Music::machine_room, Music::upper_ship, Music::cemetery}) {
      int rows = 0;
      for (const SongRow& r : song_table()) rows += r.superbeat == beat && r.music == m;
      EXPECT_LE(rows, 1) << beat << " " << static_cast<int>(m);
    }
}

TEST(SongChooser, ASongGoesOnAcrossRoomsAndGetsItsGainBackOnEveryEntry) {
  Harness h;
  start(h, 7, {.superbeat = 11});
  ASSERT_TRUE(playing(h, "m_lost"));
  // Pulls the gain down to 0.1 within a millisecond, so the 0.6 found after the next entry can
  // only have been set by that entry.
  h.audio().set_gain(id(h, "m_lost"), 0.1, 1);
  go(h, 10);
  EXPECT_EQ(plays(h, "m_lost"), 1) << "walking between forest rooms does not restart the song";
  EXPECT_TRUE(playing(h, "m_lost"));
  EXPECT_DOUBLE_EQ(gain(h, "m_lost"), kMusicVol);
  // A new setting reaches the song at the next entry.
  h.write_ini("Vey", "music_vol", "0.25");
  go(h, 11);
  EXPECT_DOUBLE_EQ(gain(h, "m_lost"), 0.25);
  EXPECT_EQ(plays(h, "m_lost"), 1);
}

TEST(SongChooser, OutsideTheShipTheForestSongFadesAndComesBackAtOnceInTheForest) {
  Harness h;
  start(h, 7, {.superbeat = 12});
  ASSERT_TRUE(playing(h, "m_forest"));
  go(h, 8);
  // Only six of the fade's 30 or so frames have run, so the gain must lie strictly between silence
  // and full. The 30 steps below carry it to the end.
  EXPECT_GT(gain(h, "m_forest"), 0);
  EXPECT_LT(gain(h, "m_forest"), kMusicVol) << "the fade is under way";
  h.step(30);
  EXPECT_DOUBLE_EQ(gain(h, "m_forest"), 0);
  EXPECT_TRUE(playing(h, "m_forest")) << "faded, not stopped";
  // Full gain after six frames rules out a one-second fade-in, and the single play shows that the
  // silent song was kept running.
  go(h, 7);
  EXPECT_DOUBLE_EQ(gain(h, "m_forest"), kMusicVol);
  EXPECT_EQ(plays(h, "m_forest"), 1);
}

TEST(SongChooser, LeavingTheShipStopsDaderasSong) {
  Harness h;
  start(h, 17, {.superbeat = 11});
  // The test starts this song itself, so the check shows the room change stopping it, whoever
  // began it.
  h.audio().play(id(h, "m_dadera"), true);
  go(h, 8);
  EXPECT_FALSE(playing(h, "m_dadera"));
}

TEST(SongChooser, APillSilencesTheSongOverTwoSecondsButNotTheDoomSong) {
  for (const auto& [beat, song, silenced] :
       {std::tuple{16, "m_forest", true}, {15, "m_tombs", true}, {17, "m_doom", false}}) {
    Harness h;
    start(h, 27, {.superbeat = beat});
    ASSERT_TRUE(playing(h, song));
    // The pill is imitated by setting the mode to -1, and the change to 1 further down comes while
    // the fade is running. The fade must go on through that change.
    g.insanemode = -1;
    h.step(30);
    if (silenced) {
      // After 30 of about 60 frames the gain should be 0.3. One frame moves it by 0.01, so the
      // tolerance allows about three frames either way.
      EXPECT_NEAR(gain(h, song), kMusicVol / 2, 0.03) << song << ": halfway after a second";
    }
    g.insanemode = 1;
    // With the first 30 this makes 62 frames, just past the two seconds, so the gain must be
    // exactly 0.
    h.step(32);
    EXPECT_DOUBLE_EQ(gain(h, song), silenced ? 0 : kMusicVol) << song;
    EXPECT_TRUE(playing(h, song)) << song;
  }
}

TEST(SongChooser, BackToSaneThePillBottleBringsTheSongBackAtOnceAndAForcedReturnDoesNot) {
  for (const bool by_bottle : {true, false}) {
    Harness h;
    start(h, 7, {.superbeat = 12, .insanemode = 1});
    // A run that starts insane fades its song as well. These 70 frames outlast the two-second
    // fade, so the gain rests at 0 before sanity returns.
    h.step(70);
    ASSERT_DOUBLE_EQ(gain(h, "m_forest"), 0);
    g.insanemode = 0;
    // Stands in for the bottle: alarm 0 of music_ch4 is what brings the song back, and set to 2 it
    // runs out within the two steps below. Without it, sanity alone leaves the gain at 0.
    if (by_bottle) each<music_ch4>([](music_ch4& m) { m.alarm_[0] = 2; });
    h.step(2);
    EXPECT_DOUBLE_EQ(gain(h, "m_forest"), by_bottle ? kMusicVol : 0) << by_bottle;
    EXPECT_FALSE(exists<ch1_redrum>()) << "the insane ambience ends either way";
    h.step(30);
    EXPECT_DOUBLE_EQ(gain(h, "m_forest"), by_bottle ? kMusicVol : 0) << "no fade-in, no later return";
  }
}

TEST(SongChooser, ASelectorChangedInARoomWaitsForTheNextEntry) {
  Harness h;
  start(h, 10, {.superbeat = 11});
  // The global is changed without a room change, so 30 frames must pass with no effect. Entry then
  // starts the new song and does not stop the old one, so both play.
  g.superbeat = 12;
  h.step(30);
  EXPECT_TRUE(playing(h, "m_lost"));
  EXPECT_FALSE(playing(h, "m_forest"));
  go(h, 7);
  EXPECT_TRUE(playing(h, "m_forest"));
  EXPECT_TRUE(playing(h, "m_lost")) << "the old song is left to play on";
}

TEST(ShipAmbience, TheHumTheEngineAndTheDeckWindByRoom) {
  struct Case {
    int room;
    bool hum, engine, outside, wind;
  };
  const Case cases[] = {
      {15, true, false, false, false},
      {20, true, true, false, false},
      {18, true, false, false, false},
      {21, true, false, false, false},
      {12, true, false, false, false},
      {17, true, false, false, false},
      {16, true, false, false, false},
      {19, true, false, false, false},
      {14, false, false, true, true},
      {13, false, false, true, false},
      {7, false, false, false, false},
      // Outside the ship its own controller loops the ship's sound.
      {8, false, false, true, false},
  };
  for (const Case& c : cases) {
    Harness h;
    start(h, c.room, {});
    h.step(2);
    EXPECT_EQ(playing(h, "snd_shipamb"), c.hum) << c.room;
    EXPECT_EQ(playing(h, "snd_itengine"), c.engine) << c.room;
    EXPECT_EQ(playing(h, "snd_shipoutside"), c.outside) << c.room;
    EXPECT_EQ(playing(h, "snd_strongoutwind"), c.wind) << c.room;
    EXPECT_EQ(playing(h, "snd_flagwave"), c.wind) << c.room;
  }
}

TEST(ShipAmbience, FromTheDeckInsideTheHumReplacesTheOutsideAndLoopsAreNotRestarted) {
  Harness h;
  start(h, 14, {});
  h.step(2);
  ASSERT_TRUE(playing(h, "snd_shipoutside"));
  go(h, 13);
  h.step(2);
  // Both rooms use the outside loop, so a second play would mean it was restarted at the door. The
  // same check is made for the hum between rooms 12 and 17.
  EXPECT_EQ(plays(h, "snd_shipoutside"), 1);
  go(h, 12);
  h.step(2);
  EXPECT_FALSE(playing(h, "snd_shipoutside"));
  EXPECT_TRUE(playing(h, "snd_shipamb"));
  go(h, 17);
  h.step(2);
  EXPECT_EQ(plays(h, "snd_shipamb"), 1);
}

TEST(ShipAmbience, MachineNoisesOnlyInTheMachineRoomsAndOneAtATime) {
  for (const auto& [code, noisy] : {std::pair{15, true},
                                    {20, true},
                                    {12, true},
                                    {17, true},
                                    {19, true},
                                    {18, false},
                                    {21, false},
                                    {16, false}}) {
    Harness h;
    start(h, code, {});
    int most = 0;
    // The noises come at intervals, so the test runs 900 frames, about 30 seconds, and samples
    // after each one. The highest count at any frame shows whether two ever overlapped.
    for (int f = 0; f < 900; ++f) {
      h.step();
      int now = 0;
      for (const char* s : {"snd_itamb_buttons", "snd_itamb_mechanism", "snd_radar"}) now += playing(h, s);
      most = std::max(most, now);
    }
    const int total = plays(h, "snd_itamb_buttons") + plays(h, "snd_itamb_mechanism") + plays(h, "snd_radar");
    // More than one play is asked for in a noisy room, so that a noise which sounds once and never
    // comes again fails.
    EXPECT_EQ(total > 1, noisy) << code;
    EXPECT_LE(most, 1) << code;
    if (noisy) {
      const double p = h.audio().pitch(id(h, "snd_itamb_buttons"));
      EXPECT_GE(p, 0.8);
      EXPECT_LE(p, 1);
    }
  }
}

TEST(OutdoorAmbience, InsectsLoopOnceAcrossRoomsAndGustsNeverOverlap) {
  Harness h;
  start(h, 10, {});
  EXPECT_TRUE(playing(h, "snd_ch2amb_insects"));
  go(h, 7);
  EXPECT_EQ(plays(h, "snd_ch2amb_insects"), 1);
  int most = 0;
  for (int f = 0; f < 1200; ++f) {
    h.step();
    most = std::max(most, int(playing(h, "snd_ch2amb_wind1")) + int(playing(h, "snd_ch2amb_wind2")));
  }
  EXPECT_GE(plays(h, "snd_ch2amb_wind1") + plays(h, "snd_ch2amb_wind2"), 2);
  // Exactly 1 says two things: a gust was heard, and the two wind sounds were never on together in
  // 1200 frames.
  EXPECT_EQ(most, 1);
}

TEST(InsaneAmbience, InsaneOnTheShipTheRedDrumAndWhispersReplaceTheHum) {
  Harness h;
  start(h, 20, {.insanemode = 1});
  ASSERT_TRUE(exists<ch1_redrum>());
  EXPECT_TRUE(playing(h, "snd_bgredrum1"));
  h.step(600);
  for (const char* s : {"snd_shipamb", "snd_itengine", "snd_shipoutside"}) EXPECT_FALSE(playing(h, s)) << s;
  EXPECT_GE(plays(h, "snd_thefly") + plays(h, "snd_redsw1") + plays(h, "snd_redsw2"), 1);
  EXPECT_GE(plays(h, "snd_c3redbg"), 1);
  int whispers = 0;
  for (const AudioCall& c : h.audio().calls()) {
    // Whispers are the positioned sounds here, so the PlayAt kind alone picks them out. Their
    // values are x, y, reference distance and maximum distance, in that order.
    if (c.kind != AudioCall::Kind::PlayAt) continue;
    ++whispers;
    EXPECT_GE(c.values[0], -16);
    EXPECT_LE(c.values[0], 16);
    EXPECT_GE(c.values[1], -16);
    EXPECT_LE(c.values[1], 16);
    EXPECT_EQ(c.values[2], 1) << "reference distance";
    EXPECT_EQ(c.values[3], 1) << "maximum distance";
    EXPECT_FALSE(c.loop);
  }
  EXPECT_GE(whispers, 2);
  // Sane again: the red sounds stop at once and the hum comes back a frame after.
  g.insanemode = 0;
  // One step is enough for the red drum object to go and take its sounds with it. The hum is
  // checked only after two more, because it returns later than the drum ends.
  h.step();
  EXPECT_FALSE(exists<ch1_redrum>());
  for (const char* s : {"snd_bgredrum1", "snd_thefly", "snd_c3redbg", "snd_redsw1"})
    EXPECT_FALSE(playing(h, s)) << s;
  h.step(2);
  EXPECT_TRUE(playing(h, "snd_shipamb"));
  EXPECT_TRUE(playing(h, "snd_itengine"));
}

TEST(InsaneAmbience, WhispersOnlyOutsideTheShipInTheEngineRoomAndOnTheDeck) {
  for (const auto& [code, whispers] :
       {std::pair{8, true}, {20, true}, {14, true}, {15, false}, {7, false}, {27, false}}) {
    Harness h;
    start(h, code, {.insanemode = 1});
    h.step(900);
    int n = 0;
    // The comparison adds 1 for each positioned play. The drum is checked beside it, so a room
    // without whispers is still shown to have the insane ambience.
    for (const AudioCall& c : h.audio().calls()) n += c.kind == AudioCall::Kind::PlayAt;
    EXPECT_EQ(n > 0, whispers) << code;
    EXPECT_TRUE(playing(h, "snd_bgredrum1")) << code;
  }
}

TEST(InsaneAmbience, TheFlyStaysQuietOnceItsAlarmFindsItStillBuzzing) {
  Harness h;
  start(h, 7, {.insanemode = 1});
  ch1_redrum& r = *the<ch1_redrum>();
  h.audio().play(id(h, "snd_thefly"), true);
  // An alarm at 1 fires on the next step, while the looping fly is still playing. The handler then
  // leaves the alarm unset, so the value stays at or below 0 and no further buzz is scheduled.
  r.alarm_[0] = 1;
  h.step();
  EXPECT_LE(r.alarm_[0], 0);
}

TEST(SoundSetting, WithSoundOffTheSongsPlayButNoAmbienceAtAll) {
  for (const auto& [code, beat, insane, song] : {std::tuple{7, 11, 0, "m_lost"},
                                                 {20, 13, 0, ""},
                                                 {14, 0, 0, ""},
                                                 {8, 12, 1, ""},
                                                 {28, 17, 0, "m_doom"},
                                                 {29, 16, 1, ""}}) {
    Harness h;
    start(h, code, {.superbeat = beat, .insanemode = insane, .sound_on = 0});
    h.step(900);
    EXPECT_FALSE(any_effect_played(h)) << code;
    // An empty name marks a row where no song is claimed; only the absence of effects is checked
    // there.
    if (*song) {
      EXPECT_TRUE(playing(h, song)) << code;
    }
  }
}

TEST(SoundSetting, ARoomStartingInsaneWithSoundOffHasNoRedDrum) {
  Harness h;
  start(h, 20, {.insanemode = 1, .sound_on = 0});
  h.step(300);
  // The object exists even with sound off, but none of its twelve alarms may be running. A running
  // one could start a sound later, which the play count alone might miss.
  for (int a = 0; a < 12; ++a) EXPECT_LE(the<ch1_redrum>()->alarm_[a], 0) << a;
  EXPECT_EQ(plays(h, "snd_bgredrum1"), 0);
}

TEST(AttackAmbience, DrumAndOneShotsWhileItLastsAndSilenceWhenItGoes) {
  // Positioned sounds need both room 27 and sound on: room 10 has the drum without them, and room
  // 27 with sound off has neither.
  for (const auto& [code, sound, whispers] : {std::tuple{27, 1, true}, {10, 1, false}, {27, 0, false}}) {
    Harness h;
    start(h, code, {.sound_on = sound});
    create<horror_sfx>(0, 0);
    h.step(900);
    int at = 0;
    for (const AudioCall& c : h.audio().calls()) at += c.kind == AudioCall::Kind::PlayAt;
    EXPECT_EQ(at > 0, whispers) << code << " " << sound;
    EXPECT_EQ(playing(h, "snd_bgredrum1"), sound == 1);
    EXPECT_EQ(plays(h, "snd_c3redswush") > 1, sound == 1);
    destroy_all<horror_sfx>();
    // Destroying the object must also stop its sounds, since nothing else in the test ends the
    // drum.
    h.step();
    EXPECT_FALSE(playing(h, "snd_bgredrum1"));
    EXPECT_FALSE(playing(h, "snd_c3redbg"));
  }
}

TEST(TwinsAmbience, WindLoopsAndCreaksComeAtTheirPitches) {
  Harness h;
  start(h, 7, {});
  create<obj_ch2twins_sfx>(0, 0);
  h.step(3);
  EXPECT_TRUE(playing(h, "snd_twinwind1"));
  h.step(2500);
  EXPECT_GE(plays(h, "snd_ch2_creak1") + plays(h, "snd_ch2_creak2"), 2);
  for (const char* s : {"snd_ch2_creak1", "snd_ch2_creak2"}) {
    const double p = h.audio().pitch(id(h, s));
    bool listed = false;
    // Creaks take their pitch from a fixed list, not a range, so 0.87 would fail. The small
    // tolerance only absorbs rounding.
    for (double v : {0.8, 0.85, 0.9, 0.95, 1.0, 1.5}) listed = listed || std::abs(p - v) < 1e-9;
    EXPECT_TRUE(listed) << s << " " << p;
  }
}

TEST(CutSceneMusic, EmptiesTheQueueAndStoresItWhenTheRoomEnds) {
  Harness h;
  start(h, 7, {});
  // Both are set to something other than -1 first, so the checks below prove that creating the
  // object reset them.
  g.current_song = 3;
  g.song_queue = 4;
  create<cutscenes_music>(0, 0);
  EXPECT_DOUBLE_EQ(g.musicvol, kMusicVol) << "SET music_vol is stored by the room's first save";
  EXPECT_DOUBLE_EQ(the<cutscenes_music>()->music_volume, g.musicvol);
  EXPECT_EQ(g.current_song, -1);
  EXPECT_EQ(g.song_queue, -1);
  EXPECT_EQ(g.fade_music, 1);
  // The queue is written to the SET section when the room ends, so the stored values can be read
  // only after leaving.
  go(h, 10);
  EXPECT_EQ(test::ini_number(h, "SET", "cursong"), -1);
  EXPECT_EQ(test::ini_number(h, "SET", "songline"), -1);
}

TEST(MusicQueue, ValuesLeftFromAnotherChapterAreDropped) {
  Harness h;
  // Written before start so that the stale queue is already in the file when the first room
  // begins. The values 5 and 2 must both come out as -1.
  h.write_ini("SET", "cursong", "5");
  h.write_ini("SET", "songline", "2");
  start(h, 7, {});
  EXPECT_EQ(g.current_song, -1);
  EXPECT_EQ(g.song_queue, -1);
}

}  // namespace
}  // namespace nyla::game
