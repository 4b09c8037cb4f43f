/*
 * Drives the main menu through a harness and checks what its buttons, sounds, settings and
 * decoration do. A typical test writes the progress file first, enters the room so that the menu
 * reads it, steps past the thirty frames in which most buttons wait, and then clicks objects by
 * name. The outcome is read from the room, the globals, the file and the recorded audio. A click
 * takes two frames, which count towards the waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/mainmenu.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;

std::string room_name(Harness& h) { return h.world().room_def().name; }

int voices_of(Harness& h, std::string_view sound) {
  // Voices are matched by sound id, so a sound started twice counts as two. This is how a doubled
  // menu music would show.
  const SoundId id = h.world().sound(sound);
  const auto& v = h.audio().state().voices();
  return static_cast<int>(std::count_if(v.begin(), v.end(), [&](const Voice& x) { return x.sound == id; }));
}

bool stopped_all(Harness& h) {
  // Looks through all the calls recorded so far. A test has to clear them just before the action
  // it checks, or an earlier StopAll would count.
  const auto& c = h.audio().calls();
  return std::any_of(c.begin(), c.end(),
                     [](const AudioCall& a) { return a.kind == AudioCall::Kind::StopAll; });
}

// The menu with a game already started, so New game asks instead of noticing.
void menu_after_a_game(Harness& h) {
  // This key has to be in the file before New game is clicked. The test of the first new game
  // leaves it out and gets the notice instead of the question.
  h.write_ini("SET", "conspiracy", "1");
  h.room("mainmenu");
}

TEST(MainMenu, ButtonsWaitThirtyFramesButQuitEndsTheGameAtOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"obj_continue", "ini_room"}, {"obj_options", "options"}, {"obj_chapters", "mainmenu"}};
  for (const auto& [button, leads_to] : cases) {
    Harness h;
    h.room("mainmenu");
    // 27 steps and the click's two make 29, one short of the wait. One more step completes it, and
    // the same click then works.
    h.step(27);  // with the click's two frames, still inside the wait
    ASSERT_TRUE(h.click_object(button));
    EXPECT_EQ(room_name(h), "mainmenu") << button << " reacted while waiting";
    h.step(1);
    ASSERT_TRUE(h.click_object(button));
    EXPECT_EQ(room_name(h), leads_to) << button;
  }
  Harness early;
  early.room("mainmenu");
  early.click_object("obj_newgame");
  EXPECT_FALSE(early.find("obj_kvesti_autosave")) << "New game waits too";

  Harness quit;
  quit.room("mainmenu");
  // Quit needs no release and no wait: the press alone ends the game on a menu that has just been
  // entered.
  ASSERT_TRUE(quit.press_object("obj_quit"));
  EXPECT_TRUE(quit.world().ended());
}

TEST(MainMenu, TheFirstNewGameShowsANoticeThatOnlyStartsTheGame) {
  Harness h;
  h.write_ini("save", "secondplay", "13");
  h.write_ini("save", "insanemode", "1");
  h.write_ini("dat", "IBuffZ", "1");
  h.write_ini("Vey", "hdmode", "3");
  h.room("mainmenu");
  h.step(30);
  ASSERT_TRUE(h.click_object("obj_newgame"));
  ASSERT_NE(h.find("obj_kvesti_autosave"), nullptr);
  EXPECT_EQ(g.menuclicka, 0);
  EXPECT_EQ(h.find("obj_kvesti_newgame"), nullptr);
  // The click lands on a button that g.menuclicka at 0 has locked. The count of notices stays at
  // one.
  h.click_object("obj_newgame");  // under the notice: no second one
  EXPECT_EQ(count<obj_kvesti_autosave>(), 1);
  h.click_object("obj_kvesti_autosave");  // 4 frames old: too early
  EXPECT_EQ(room_name(h), "mainmenu");
  // Six more frames take the notice past its own short wait, so the same click that was ignored
  // above now starts the game.
  h.step(6);
  h.audio().clear_calls();
  ASSERT_TRUE(h.click_object("obj_kvesti_autosave"));
  EXPECT_EQ(room_name(h), "roomch4p1");
  EXPECT_TRUE(stopped_all(h));
  // Starting the game erases the old progress, the whole dat section included, but leaves the
  // settings in Vey as they were.
  EXPECT_FALSE(h.ini().section_exists("dat"));
  EXPECT_FALSE(h.ini().key_exists("save", "secondplay"));
  EXPECT_EQ(ini_number(h, "save", "insanemode"), 0) << "the one key the menu's end leaves";
  EXPECT_EQ(ini_number(h, "Vey", "hdmode"), 3) << "settings stay";
}

TEST(MainMenu, LaterNewGamesAskAndNoBringsTheMenuBackTwoFramesOn) {
  Harness h;
  menu_after_a_game(h);
  h.step(30);
  ASSERT_TRUE(h.click_object("obj_newgame"));
  ASSERT_NE(h.find("obj_kvesti_newgame"), nullptr);
  Instance* no = h.find("obj_kvesti_newNO");
  Instance* ok = h.find("obj_kvesti_newOK");
  ASSERT_TRUE(no && ok);
  EXPECT_EQ(no->x, 245);
  EXPECT_EQ(no->y, 255);
  EXPECT_EQ(ok->x, 528);
  EXPECT_EQ(ok->y, 255);
  h.step(5);
  EXPECT_EQ(the<obj_backergrund>()->image_alpha, 0.4) << "the dim layer stops at 0.4";

  // While the question is open nothing under it reacts or grows.
  Instance* options = h.find("obj_options");
  // A free button grows to 1.03 under the mouse. Staying at 1 shows that the open question blocks
  // hovering as well as clicks.
  h.move(options->x, options->y);
  h.step(2);
  EXPECT_EQ(options->image_xscale, 1);
  h.click(options->x, options->y);
  EXPECT_EQ(room_name(h), "mainmenu");

  // The question and its OK button go at once, but the No button lives on for two frames. It
  // unlocks the menu as it goes, so the click that answered cannot also hit a button underneath.
  h.click_object("obj_kvesti_newNO");
  EXPECT_FALSE(h.find("obj_kvesti_newgame"));
  EXPECT_FALSE(h.find("obj_kvesti_newOK"));
  EXPECT_EQ(g.menuclicka, 0);
  h.step(1);
  EXPECT_EQ(g.menuclicka, 0);
  EXPECT_NE(h.find("obj_kvesti_newNO"), nullptr);
  h.step(1);
  EXPECT_EQ(g.menuclicka, 1) << "two frames after the release";
  EXPECT_FALSE(h.find("obj_kvesti_newNO"));
  h.step(2);
  EXPECT_FALSE(h.find("obj_backergrund")) << "the dim layer fades out and goes";
  h.move(options->x, options->y);
  h.step(1);
  EXPECT_EQ(options->image_xscale, 1.03) << "under the mouse again";
  ASSERT_TRUE(h.click_object("obj_options"));
  EXPECT_EQ(room_name(h), "options");
}

TEST(MainMenu, OkOfTheQuestionStartsTheGameAtOnce) {
  Harness h;
  menu_after_a_game(h);
  // A last room is stored so that its removal can be seen. The conspiracy key lies outside the
  // save section and survives.
  h.write_ini("save", "lastroom", "12");
  h.step(30);
  h.click_object("obj_newgame");
  ASSERT_TRUE(h.click_object("obj_kvesti_newOK"));
  EXPECT_EQ(room_name(h), "roomch4p1");
  EXPECT_FALSE(h.ini().key_exists("save", "lastroom"));
  EXPECT_EQ(ini_number(h, "SET", "conspiracy"), 1) << "the settings sections stay";
}

TEST(MainMenu, ContinueLeavesInSaneModeAndStopsEverySound) {
  Harness h;
  h.write_ini("save", "lastroom", "10");
  h.write_ini("save", "insanemode", "1");
  h.room("mainmenu");
  h.step(30);
  // Calls made while entering and waiting are cleared, so the StopAll found below comes from the
  // Continue click.
  h.audio().clear_calls();
  ASSERT_TRUE(h.click_object("obj_continue"));
  EXPECT_TRUE(stopped_all(h));
  EXPECT_EQ(room_name(h), "portroom");
  EXPECT_EQ(ini_number(h, "save", "insanemode"), 0);
  EXPECT_EQ(g.insanemode, 0);
}

TEST(MainMenu, MusicAndCreakByWhereTheMenuIsEnteredFrom) {
  struct Case {
    const char* sound_on;
    bool from_options;
    int creaks;
  };
  const Case cases[] = {{"1", false, 1}, {"0", false, 0}, {"1", true, 1}, {"0", true, 0}};
  for (const Case& c : cases) {
    Harness h;
    h.write_ini("Vey", "soundOn", c.sound_on);
    h.write_ini("Vey", "music_vol", "0.55");
    h.room("mainmenu");
    const SoundId music = h.world().sound("music_mainmenu");
    if (c.from_options) {
      h.step(30);
      ASSERT_TRUE(h.click_object("obj_options"));
      // The start time of the first voice, taken in the options room, identifies the running
      // music. A voice with the same sound and start time after the return proves that it was kept
      // and not played anew.
      const double started = h.audio().state().voices().front().started;
      h.audio().clear_calls();
      ASSERT_TRUE(h.press_object("obj_optionsback"));
      ASSERT_EQ(room_name(h), "mainmenu");
      EXPECT_FALSE(stopped_all(h)) << "the menu music runs on";
      EXPECT_EQ(voices_of(h, "music_mainmenu"), 1);
      bool same = false;
      for (const Voice& v : h.audio().state().voices()) same |= v.sound == music && v.started == started;
      EXPECT_TRUE(same) << "not restarted";
    } else {
      EXPECT_TRUE(h.audio().is_playing(music)) << "the menu music ignores the sound switch";
    }
    EXPECT_EQ(voices_of(h, "music_mainmenu"), 1);
    // The creak follows the sound switch on both ways into the menu, whereas the music plays
    // regardless. Both take their gain from music_vol.
    EXPECT_EQ(voices_of(h, "snd_mainmenucreak"), c.creaks) << "soundOn " << c.sound_on;
    EXPECT_NEAR(h.audio().gain(music), 0.55, 1e-9);
    if (c.creaks) {
      EXPECT_NEAR(h.audio().gain(h.world().sound("snd_mainmenucreak")), 0.55, 1e-9);
    }
  }
}

TEST(MainMenu, EntryLoadsTheSettingsTightensTheToleranceAndClearsTheQueue) {
  // The tolerance is static and shared by every test in the process, so it is put back at the end.
  // The checks between are EXPECT, since a failed ASSERT would return before that.
  const double saved = Real::epsilon;
  Harness h;
  h.write_ini("SET", "odakissa", "1");
  h.write_ini("SHADERS", "SHADER", "0");
  h.write_ini("Vey", "language", "RUS");
  g.current_song = 4;
  g.song_queue = 5;
  h.room("mainmenu");
  EXPECT_EQ(Real::epsilon, 0.000001);
  EXPECT_EQ(g.gp, 1);
  EXPECT_EQ(g.allow_shader, 0);
  EXPECT_NE(h.find("obj_nylamouse"), nullptr);
  // The song values are read after a step because the first frame of the menu, not the entry
  // alone, is given the chance to clear them.
  h.step(1);
  EXPECT_EQ(g.current_song, -1);
  EXPECT_EQ(g.song_queue, -1);
  Real::epsilon = saved;
}

TEST(MainMenu, ButtonsShowTheFrameOfTheLanguage) {
  // An unknown code such as xx falls back to frame 0, the same as ENG.
  const std::pair<const char*, int> cases[] = {{"ENG", 0}, {"GER", 1}, {"RUS", 2}, {"ESP", 3}, {"xx", 0}};
  for (const auto& [code, frame] : cases) {
    Harness h;
    h.write_ini("Vey", "language", code);
    h.room("mainmenu");
    for (const char* b : {"obj_newgame", "obj_continue", "obj_options", "obj_chapters", "obj_quit"})
      EXPECT_EQ(h.find(b)->image_index, frame) << code << " " << b;
  }
}

TEST(MainMenu, ChaptersOpensTheStoreOnlyOnAndroidAndWindows) {
  const std::pair<OsKind, bool> cases[] = {{OsKind::Android, true},
                                           {OsKind::Windows, true},
                                           {OsKind::Ios, false},
                                           {OsKind::MacOs, false},
                                           {OsKind::Linux, false}};
  // The choice of system is tested through the function alone, as the harness can click only as
  // Linux. There the click must open no page and stay in the menu.
  for (const auto& [os, opens] : cases) EXPECT_EQ(chapters_opens_store(os), opens);
  EXPECT_TRUE(kNextChapterStoreUrl.starts_with("https://"));
  Harness h;  // the headless display says Linux
  h.room("mainmenu");
  h.step(30);
  ASSERT_TRUE(h.click_object("obj_chapters"));
  EXPECT_TRUE(h.browser().opened.empty());
  EXPECT_EQ(room_name(h), "mainmenu");
}

TEST(MainMenu, TheDecorationPulsesAndParticlesDriftIn) {
  Harness h;
  h.room("mainmenu");
  EXPECT_EQ(count<obj_menuparts>(), 3);
  each<obj_menuparts>([](obj_menuparts& p) {
    EXPECT_GE(p.x, 96);
    EXPECT_LE(p.x, 459);
    EXPECT_GE(p.y, 32);
    EXPECT_LE(p.y, 160);
    EXPECT_EQ(p.image_alpha, 0);
  });
  EXPECT_EQ(the<obj_menuItem_shadow>()->image_alpha, 0.75);
  const obj_menuItem_lajt* light = the<obj_menuItem_lajt>();
  EXPECT_EQ(light->image_alpha, 0.45);
  // The limits start at the wrong ends, 1 and 0, so the first sample replaces both.
  double lo = 1, hi = 0;
  for (int f = 0; f < 400; ++f) {
    h.step();
    lo = std::min(lo, light->image_alpha.v);
    hi = std::max(hi, light->image_alpha.v);
    // The loop counts from 0, so f at 59 is the sixtieth step, when a fourth particle joins the
    // first three.
    if (f == 59) {
      EXPECT_EQ(count<obj_menuparts>(), 4) << "one more 60 frames on";
    }
  }
  // The light swings between about 0.45 and 0.7. The bounds leave a little room at both ends
  // because a step may carry it slightly past the turning point.
  EXPECT_GT(hi, 0.7);
  EXPECT_LE(hi, 0.71);
  EXPECT_LT(lo, 0.46);
  EXPECT_GT(lo, 0.43);
  EXPECT_LE(count<obj_menuparts>(), 9) << "old particles fade out and go";
}

}  // namespace
}  // namespace nyla::game
