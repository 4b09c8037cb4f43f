/*
 * Plays the two chapter title cards and the end screen in a headless harness and checks what a
 * player would see, hear and find saved. The card tests share one table of frame numbers, counted
 * from the entry into the room, so a change to a card's timing has to be made there. Tests that
 * need a certain language, volume or chapter open inloadroom first, set the field in g, and then
 * open the room under test, which must pick the value up on entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/mainmenu.hpp"
#include "game/core/save.hpp"
#include "game/core/titlecards.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;
using test::write_file;

std::string room_name(Harness& h) { return h.world().room_def().name; }

// Looks for the first card's object, then the second's, so one helper serves both rooms. It
// returns null in a room with neither, which is why the opacity test asserts on it before reading
// its fields.
const Instance* card(Harness& h) {
  const Instance* c = h.find("obj_chapternames_ch4p1");
  return c ? c : h.find("obj_chapternames_ch4p2");
}

struct CardCase {
  const char* room;
  const char* next;
  // Opacity after n frames.
  std::vector<std::pair<int, double>> alpha;
  // Opacity falls by 0.1 a frame: 0.9 on frame 230 of the first card gives 0 on frame 239, its
  // gone_frame. Thirty frames later, on 269, the next room begins; the second card runs 190, 199
  // and 229 in the same way.
  int fade_out_frame, gone_frame, leave_frame;
};

// The first card stays dark for 29 frames and then gains 0.05 a frame, so it is whole on 29 + 20 =
// 49. The second starts at once with 0.1 a frame and is whole on 10.
const CardCase kCardCases[] = {
    {"roomch4p1",
     "portroom",
     {{1, 0}, {29, 0}, {30, 0.05}, {40, 0.55}, {49, 1}, {229, 1}, {230, 0.9}},
     230,
     239,
     269},
    {"roomch4p2", "crashsite", {{1, 0.1}, {5, 0.5}, {10, 1}, {189, 1}, {190, 0.9}}, 190, 199, 229},
};

// Runs a card to its next room, optionally pressing and typing until just before; returns the
// frame on which the next room began.
int run_card(const CardCase& c, bool with_input, Harness& h) {
  h.room(c.room);
  int frame = 0;
  // The cap of 400 lies well past both leave frames, so a card that never leads on fails the test
  // instead of hanging it.
  while (room_name(h) == c.room && frame < 400) {
    // A burst must end before the card leaves, or the count would overshoot and the last key would
    // land in the next room. For 269 the last burst starts at 259 and ends at 265; single steps
    // then find the exact frame. The one step between bursts moves the count from one multiple of
    // 7 to the next, so Backspace and Escape take turns.
    if (with_input && frame % 7 == 0 && frame + 6 < c.leave_frame) {
      h.click(427, 240);
      h.key(frame % 2 ? Key::Escape : Key::Backspace);
      h.key(Key::Enter);
      frame += 6;  // a click and two keys take two frames each
      continue;
    }
    h.step();
    ++frame;
  }
  return frame;
}

TEST(TitleCards, FadeInHoldFadeOutAndThirtyFramesOfBlackLeadOn) {
  for (const CardCase& c : kCardCases) {
    Harness h;
    h.room(c.room);
    ASSERT_NE(card(h), nullptr) << c.room;
    EXPECT_EQ(card(h)->x, 427) << c.room;
    EXPECT_EQ(card(h)->y, 240) << c.room;
    EXPECT_EQ(card(h)->image_alpha, 0) << c.room;
    int frame = 0;
    for (const auto& [at, alpha] : c.alpha) {
      // The table holds frames since entry, so only the difference is stepped: from 1 to 29 is 28
      // steps.
      h.step(at - frame);
      frame = at;
      EXPECT_EQ(card(h)->image_alpha, alpha) << c.room << " frame " << at;
    }
    // Stops one frame short of gone_frame, 239 - 1 - 230 = 8 steps on the first card, so that the
    // single step below pins the exact frame on which the opacity reaches zero and fade turns from
    // 1 to -1.
    h.step(c.gone_frame - 1 - frame);
    EXPECT_GT(card(h)->image_alpha, 0) << c.room;
    EXPECT_EQ(static_cast<const chapter_card*>(card(h))->fade, 1) << c.room;
    h.step();
    EXPECT_EQ(card(h)->image_alpha, 0) << c.room;
    EXPECT_EQ(static_cast<const chapter_card*>(card(h))->fade, -1) << c.room;
    // Again one frame short: 269 - 1 - 239 = 29 steps of black, and the 30th changes the room.
    h.step(c.leave_frame - 1 - c.gone_frame);
    EXPECT_EQ(room_name(h), c.room) << c.room;
    h.step();
    EXPECT_EQ(room_name(h), c.next) << c.room;
  }
}

TEST(TitleCards, PressesAndKeysChangeNothing) {
  for (const CardCase& c : kCardCases) {
    Harness quiet, busy;
    const int undisturbed = run_card(c, false, quiet);
    EXPECT_EQ(undisturbed, c.leave_frame) << c.room;
    EXPECT_EQ(run_card(c, true, busy), undisturbed) << c.room;
    EXPECT_EQ(room_name(busy), c.next) << c.room;
  }
}

TEST(TitleCards, TheFirstCardRaisesTheChapterReachedAndStoresItOnlyThen) {
  struct Case {
    const char* stored;  // "" for none
    // The larger of 4 and the stored chapter: a lower or absent value is raised, while 7 is kept,
    // so replaying this chapter loses no progress.
    double expect;
  } cases[] = {{"", 4}, {"3", 4}, {"4", 4}, {"7", 7}};
  for (const Case& c : cases) {
    Harness h;
    if (*c.stored) h.write_ini("Vey", "Nyla", c.stored);
    h.room("mainmenu");  // loads the settings, as before every new game
    h.step(2);
    start_new_game();
    h.step();
    ASSERT_EQ(room_name(h), "roomch4p1");
    EXPECT_EQ(g.ith, c.expect) << c.stored;
    EXPECT_EQ(ini_number(h, "Vey", "Nyla"), c.expect) << c.stored;
  }
  // Found at 4 already, the card leaves the file alone.
  Harness h;
  h.room("inloadroom");
  g.ith = 4;
  h.room("roomch4p1");
  EXPECT_FALSE(h.ini().key_exists("Vey", "Nyla"));
  // The second card writes nothing.
  Harness second;
  second.room("roomch4p2");
  // One frame past the second card's leave frame of 229, so its whole run is covered.
  second.step(230);
  EXPECT_FALSE(second.ini().key_exists("Vey", "Nyla"));
  EXPECT_EQ(g.ith, 0);
}

TEST(TitleCards, EnteringACardSilencesEverything) {
  for (const char* room : {"roomch4p1", "roomch4p2"}) {
    Harness h;
    h.room("mainmenu");
    h.step(3);
    const SoundId music = h.world().sound("m_elevator");
    audio().play(music, true);
    h.room(room);
    EXPECT_FALSE(audio().is_playing(music)) << room;
    // An empty voice list also rules out sounds other than the one started above.
    EXPECT_TRUE(h.audio().state().voices().empty()) << room;
  }
}

TEST(TitleCards, EachLanguageHasItsFrameAndItsWords) {
  const struct {
    const char* code;
    int frame;
    const char* heading;
  } cases[] = {
      {"ENG", 0, "第四章"}, {"GER", 1, "Kapitel 4"}, {"RUS", 2, "Глава 4"}, {"ESP", 3, "Capítulo 4"}};
  for (const auto& c : cases) {
    for (const char* room : {"roomch4p1", "roomch4p2"}) {
      Harness h;
      h.room("inloadroom");
      g.language = c.code;
      h.room(room);
      EXPECT_EQ(card(h)->image_index, c.frame) << c.code;
      // Frame 60 falls in the hold of both cards, where the words are drawn at full opacity.
      h.step(60);
      EXPECT_TRUE(h.renderer().drawn_text_contains(c.heading)) << c.code << " " << room;
    }
    EXPECT_EQ(card_words(0, c.frame).heading, c.heading);
    // Both cards share the chapter heading and differ in the part line, so mixed-up indices would
    // show here.
    EXPECT_NE(card_words(0, c.frame).part, card_words(1, c.frame).part);
  }
}

// --- the end screen ------------------------------------------------------------------

TEST(EndScreen, ClosingMusicPlaysAtTheFirstChaptersVolumeWhateverTheSoundSwitch) {
  const struct {
    const char* old_file;  // nullptr: no file
    double volume;
  } cases[] = {{nullptr, 1}, {"[SET]\nmusic_vol=0.4\n", 0.4}, {"[SET]\nother=2\n", 1}};
  for (const auto& c : cases) {
    Harness h;
    if (c.old_file) write_file(h.save_dir() / std::string(kOldSettingsFile), c.old_file);
    h.room("inloadroom");
    // Neither the switch nor 0.3 may decide the result: the volume comes from the old settings
    // file, or is 1 when the file or its music_vol key is absent, and it replaces g.musicvol as
    // well.
    g.sound_on = 0;
    g.musicvol = 0.3;
    const SoundId other = h.world().sound("m_elevator");
    audio().play(other, true);
    h.room("nextor");
    const SoundId tombs = h.world().sound("m_tombs");
    EXPECT_TRUE(audio().is_playing(tombs));
    EXPECT_FALSE(audio().is_playing(other));
    EXPECT_DOUBLE_EQ(audio().gain(tombs), c.volume);
    EXPECT_EQ(g.musicvol, c.volume);
    const auto& calls = h.audio().calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const AudioCall& a) {
      return a.kind == AudioCall::Kind::Play && a.sound == tombs && a.loop;
    }));
    EXPECT_FALSE(h.ini().key_exists("SET", "music_vol"));  // nothing written here
  }
}

TEST(EndScreen, ButtonsOpenTheirPagesAndBackspaceGoesBack) {
  EXPECT_TRUE(kSocialPageUrl.starts_with("https://"));
  EXPECT_TRUE(kMicroblogPageUrl.starts_with("https://"));
  Harness h;
  h.room("nextor");
  h.step(2);
  ASSERT_TRUE(h.click_object("objFace"));
  ASSERT_TRUE(h.click_object("objTwit"));
  ASSERT_TRUE(h.click_object("objGetNxtch"));  // the headless system is Linux: no store
  h.click(20, 20);
  h.key(Key::Escape);
  const std::vector<std::string> want = {std::string(kSocialPageUrl), std::string(kMicroblogPageUrl)};
  // Comparing the whole list checks the order and also that the third button, the click on empty
  // ground and Escape opened nothing.
  EXPECT_EQ(h.browser().opened, want);
  EXPECT_EQ(room_name(h), "nextor");
  EXPECT_TRUE(audio().is_playing(h.world().sound("m_tombs")));
  h.key(Key::Backspace);
  h.step();
  EXPECT_EQ(room_name(h), "mainmenu");
  EXPECT_FALSE(audio().is_playing(h.world().sound("m_tombs")));  // the menu silences it
}

TEST(EndScreen, TheNextChapterButtonShowsTheLanguagesFrame) {
  for (const auto& [code, frame] : {std::pair{"ENG", 0}, {"GER", 1}, {"RUS", 2}, {"ESP", 3}}) {
    Harness h;
    h.room("inloadroom");
    g.language = code;
    h.room("nextor");
    EXPECT_EQ(h.find("objGetNxtch")->image_index, frame) << code;
  }
}

}  // namespace
}  // namespace nyla::game
