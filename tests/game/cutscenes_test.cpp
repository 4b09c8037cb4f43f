/*
 * Plays the two cutscene rooms frame by frame and checks when their pictures come and go, how
 * captions are typed, when the song sounds and where a skip leads. The timing tests carry one
 * running frame clock through the waiting helpers, so every direct step has to be added to it by
 * hand or the later totals drift. Captions are followed through the shared globals for their
 * number and typing position, and through the text drawn in the last frame. Each test starts from
 * its own harness and enters the room before touching those globals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/core/cutscenes.hpp"
#include "game/core/globals.hpp"
#include "game/interface/caption_calls.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

std::string room_name(Harness& h) { return h.world().room_def().name; }

// Steps until the object exists (or the room changes); returns the frames taken, -1 never.
int frames_until(Harness& h, const char* object, int& clock, int max = 2500) {
  // The result is the running clock, not the frames spent in this call, so calls can be chained
  // against times counted from room entry. The look comes before the step: an object already there
  // costs no frame.
  for (int i = 0; i < max; ++i) {
    if (h.find(object)) return clock;
    h.step();
    ++clock;
  }
  return -1;
}

// The room is compared once more after the loop, so a change on the last permitted step still
// counts.
int frames_until_room(Harness& h, const char* room, int& clock, int max = 2500) {
  for (int i = 0; i < max && room_name(h) != room; ++i) {
    h.step();
    ++clock;
  }
  return room_name(h) == room ? clock : -1;
}

// Recognises the caption by its height, the first text drawn within half a pixel of y 416. The
// pointer leads into the renderer's record of the last frame, so use it before stepping again and
// then ask anew; null means no caption was drawn.
const DrawCall* caption_text(Harness& h) {
  for (const DrawCall& d : h.renderer().last_frame())
    if (d.kind == DrawCall::Kind::Text && std::abs(d.y - 416) < 0.5) return &d;
  return nullptr;
}

void skip(Harness& h) { h.click(810, 14); }

TEST(CutScenes, CrashStagesFollowEachOtherOnTimeAndLeadToTheSecondCard) {
  Harness h;
  ASSERT_TRUE(h.room("Cut_Crash"));
  int clock = 0;
  EXPECT_EQ(frames_until(h, "objCut_Crash_1BG", clock), 30);
  // Caption 1 is due at frame 120, which is 30 + 90; the clock is advanced along with the direct
  // step.
  h.step(90);
  clock += 90;
  EXPECT_EQ(g.cutscene, 1);
  EXPECT_EQ(frames_until(h, "objCut_Crash_1SHIP", clock), 300);
  const int bang = frames_until(h, "objCut_Crash_1BANG", clock);
  EXPECT_NEAR(bang, 300 + 82, 2);  // 246 px at 3 px a frame, 99 % of the way
  EXPECT_EQ(h.find("objCut_Crash_1SHIP"), nullptr);
  // The tolerances widen from here on, as each stage starts after the one before and small
  // differences in the fades add up.
  EXPECT_NEAR(frames_until(h, "objCut_Crash_2BG", clock), 580, 15);
  EXPECT_NEAR(frames_until(h, "objCut_Crash_3Book", clock), 900, 20);
  EXPECT_NE(h.find("objCut_Crash_3Hand"), nullptr);
  EXPECT_EQ(g.cutscene, 4);  // caption 4 is still shown
  EXPECT_GT(g.messagetime, 0);
  h.step(59);
  clock += 59;
  EXPECT_EQ(caption_text(h), nullptr);  // faded out just before caption 5
  h.step();
  ++clock;
  EXPECT_EQ(g.cutscene, 5);
  EXPECT_NEAR(frames_until(h, "objCut_Crash_4BG", clock), 1160, 20);
  EXPECT_EQ(h.find("objCut_Crash_3Hand"), nullptr);
  const int five = frames_until(h, "objCut_Crash_5Nyla", clock);
  EXPECT_NEAR(five, 1490, 25);
  EXPECT_NE(h.find("objCut_Crash_5Dadera"), nullptr);
  // Six frames of the girl: 380 frames plus 5 for each after the first, give or take the fade.
  EXPECT_NEAR(frames_until_room(h, "roomch4p2", clock) - five, 380 + 25, 10);
}

TEST(CutScenes, FinaleStagesFollowEachOtherOnTimeAndLeadToTheBedroom) {
  Harness h;
  ASSERT_TRUE(h.room("Cut_Finale"));
  int clock = 0;
  EXPECT_EQ(frames_until(h, "objCut_Finale_1Nyla", clock), 30);
  h.step(90);
  clock += 90;
  EXPECT_EQ(g.cutscene, 9);
  EXPECT_EQ(frames_until(h, "objCut_Finalel_ZorazBig", clock), 240);
  EXPECT_EQ(frames_until(h, "objCut_Finale_ZorazCage", clock), 300);
  EXPECT_EQ(g.cutscene, 10);
  const Instance* girl = h.find("objCut_Finale_1Nyla");
  const Instance* cage = h.find("objCut_Finale_ZorazCage");
  // Both positions are taken at frame 300, before the movement begins. At frame 480 the girl has
  // moved for 60 frames at 0.1 pixel, 6 in all. The pointers are not used after 540, when her
  // instance is gone.
  const double girl_x = girl->x.v, cage_x = cage->x.v;
  h.step(180);
  clock += 180;  // moving since 420
  EXPECT_NEAR(girl->x.v, girl_x - 0.1 * 60, 0.2);
  EXPECT_GT(cage->x.v, cage_x);
  EXPECT_EQ(frames_until(h, "objCut_Finale_BigNyla", clock), 540);
  EXPECT_EQ(h.find("objCut_Finale_1Nyla"), nullptr);
  EXPECT_EQ(h.find("objCut_Finale_ZorazHand"), nullptr);
  // Steps to frame 900 exactly, whatever the clock stands at; after the match at 540 that is 360
  // frames.
  h.step(900 - clock);
  clock = 900;
  EXPECT_EQ(g.cutscene, 13);
  // The lower bound also catches a room that never comes, since the helper then returns -1.
  EXPECT_GT(frames_until_room(h, "nylahomeroom", clock), 1050);
}

// One run of a room: start is the frame after room entry on which the song must first be heard,
// and gain the volume expected from the saved text, or 1 when nothing is saved.
struct SongCase {
  const char* room;
  const char* song;
  const char* volume;  // nullptr: no key
  int start;
  double gain;
};

TEST(CutScenes, SongStartsOnceAtTheSavedVolumeAndStopsWithTheRoom) {
  const SongCase cases[] = {
      {"Cut_Crash", "mcut_dadera", "0.4", 30, 0.4},
      {"Cut_Finale", "mcut_final", "0.7", 60, 0.7},
      {"Cut_Finale", "mcut_final", nullptr, 60, 1},
  };
  for (const SongCase& c : cases) {
    Harness h;
    // Written before the room is entered, so the saved volume is in place when the cutscene looks
    // for it.
    if (c.volume) h.write_ini("Vey", "music_vol", c.volume);
    ASSERT_TRUE(h.room(c.room));
    const SoundId song = h.world().sound(c.song);
    h.step(c.start - 1);
    EXPECT_FALSE(audio().is_playing(song)) << c.room;
    h.step();
    EXPECT_TRUE(audio().is_playing(song)) << c.room;
    EXPECT_DOUBLE_EQ(audio().gain(song), c.gain) << c.room;
    EXPECT_DOUBLE_EQ(g.musicvol, c.gain);
    bool looped = false;
    // Goes through the recorded play calls, because whether a song loops cannot be told from its
    // being heard.
    for (const AudioCall& a : h.audio().calls())
      if (a.kind == AudioCall::Kind::Play && a.sound == song) looped = looped || a.loop;
    EXPECT_FALSE(looped);
    h.world().room_goto("mainmenu");
    h.step();
    EXPECT_FALSE(audio().is_playing(song)) << c.room;
  }
}

TEST(CutScenes, CaptionsAreTypedCentredInTheLanguageAndNotAtAllInAnother) {
  for (const char* lang : {"ENG", "GER", "ESP", "RUS", "FRA"}) {
    Harness h;
    ASSERT_TRUE(h.room("Cut_Crash"));
    // Set after entering the room but well before frame 120, so caption 1 is already looked up in
    // this language.
    g.language = lang;
    h.step(120);  // caption 1 starts
    ASSERT_EQ(g.cutscene, 1);
    std::string want;
    // Without a caption language or an entry, want stays empty and the branch below expects no
    // text and no typing at all.
    if (auto l = caption_language(lang)) caption_lookup(CaptionFamily::CutsceneCaptions, *l, 1, want);
    h.step(4);  // alpha reaches 0 on the caption's fifth frame: typing begins
    const DrawCall* first = caption_text(h);
    if (want.empty()) {
      EXPECT_STREQ(lang, "FRA");
      EXPECT_EQ(first, nullptr) << lang;
      h.step(60);
      EXPECT_EQ(caption_text(h), nullptr) << lang;
      EXPECT_EQ(g.stringpos, 0) << lang;
      continue;
    }
    ASSERT_NE(first, nullptr) << lang;
    EXPECT_EQ(first->text, std::string(utf8::prefix(want, 1))) << lang;
    // Typing goes by characters, not bytes: a Cyrillic letter takes two bytes in UTF-8 but one
    // step. One character is already shown, so this many steps are enough for the rest.
    h.step(static_cast<int>(utf8::length(want)));
    const DrawCall* full = caption_text(h);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->text, want) << lang;
    // Half the width is rounded before it is subtracted: a width of 301 gives 150.5, then 151, and
    // x is 276.
    EXPECT_DOUBLE_EQ(full->x, 427 - std::round(h.renderer().text_width(want) / 2)) << lang;
  }
}

TEST(CutScenes, NewCaptionDuringAFadeOutRestartsHiddenFromItsFirstCharacter) {
  Harness h;
  ASSERT_TRUE(h.room("Cut_Crash"));
  // Caption 1 starts at 120 and holds for 150 frames, so frame 273 is three frames into its fade,
  // with aa still above its hidden value of -1.
  h.step(120 + 150 + 3);  // caption 1 is fading out
  const Instance* line = h.find("objCutText_Crash");
  ASSERT_GT(h.field("objCutText_Crash", "aa").number(), -1);
  start_cut_caption(2, 60);
  EXPECT_EQ(h.field("objCutText_Crash", "aa").number(), -1);
  EXPECT_EQ(g.stringpos, 0);
  EXPECT_EQ(line->x, 427);
  // The caption was started between frames, so five steps make up its five frames; the test above
  // needs four because its step to 120 already held the first.
  h.step(5);
  const DrawCall* d = caption_text(h);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(utf8::length(d->text), 1u);
}

TEST(CutScenes, SkipsMoveOnOneStageAndFromTheLastLeaveAtOnce) {
  Harness h;
  ASSERT_TRUE(h.room("Cut_Crash"));
  skip(h);  // before the first picture: nothing
  EXPECT_EQ(room_name(h), "Cut_Crash");
  // The ship appears at 300 and strikes about 82 frames later, so this falls in between.
  h.step(320);  // the ship is falling
  ASSERT_NE(h.find("objCut_Crash_1SHIP"), nullptr);
  skip(h);
  EXPECT_EQ(h.find("objCut_Crash_1SHIP"), nullptr);
  EXPECT_EQ(h.find("objCut_Crash_1BG"), nullptr);
  EXPECT_EQ(h.find("objCut_Crash_1BANG"), nullptr);
  ASSERT_NE(h.find("objCut_Crash_2BG"), nullptr);
  // Nearly transparent means the skip enters the next stage at the start of its fade-in, not in
  // the middle; the caption number is cleared as well.
  EXPECT_LT(h.find("objCut_Crash_2BG")->image_alpha.v, 0.05);
  EXPECT_EQ(g.cutscene, 0);
  const char* chain[] = {"objCut_Crash_3Book", "objCut_Crash_4BG", "objCut_Crash_5Nyla"};
  for (const char* next : chain) {
    skip(h);
    EXPECT_NE(h.find(next), nullptr) << next;
  }
  // The last stage runs for about 405 frames, so after 400 the room is still there and only the
  // skip can explain its end.
  h.step(400);  // into the final fade or the wait after it
  ASSERT_EQ(room_name(h), "Cut_Crash");
  skip(h);
  EXPECT_EQ(room_name(h), "roomch4p2");

  ASSERT_TRUE(h.room("Cut_Finale"));
  // Past the first picture at frame 30, so the skip takes effect: the first leads to the big
  // picture and the second out of the room.
  h.step(100);
  skip(h);
  EXPECT_NE(h.find("objCut_Finale_BigNyla"), nullptr);
  EXPECT_EQ(h.find("objCut_Finale_1Nyla"), nullptr);
  skip(h);
  EXPECT_EQ(room_name(h), "nylahomeroom");
}

}  // namespace
}  // namespace nyla::game
