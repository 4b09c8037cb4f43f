/*
 * Boots the game headlessly and checks where the boot road ends and what it sets on the way, such
 * as window size, language and pointer. Stored settings are written into the save file before
 * boot(), which reads them; step() then runs the frames. After 31 steps the run stands in the
 * language pick or, with a stored sprauk of 1, in the main menu. Tests that need one room alone
 * enter it with room() instead. Results are read from g, from the harness's display, audio and
 * renderer, and from the save file.
 */
#include <gtest/gtest.h>

#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;

std::string room_name(Harness& h) { return h.world().room_def().name; }

TEST(Boot, FirstRunPicksALanguageAndLaterRunsGoStraightToTheMenu) {
  Harness h;
  h.boot();
  EXPECT_EQ(room_name(h), "ini_room");
  h.step();
  EXPECT_EQ(room_name(h), "inloadroom");
  // The first step leaves ini_room, 29 more stay on the logo and the next one leaves it: 1 + 29 +
  // 1 = 31, the count that later tests step at once.
  h.step(29);
  EXPECT_EQ(room_name(h), "inloadroom");  // the logo stands 30 frames
  h.step();
  ASSERT_EQ(room_name(h), "spraukrum");

  ASSERT_TRUE(h.press_object("obj_sprauk_ger"));
  EXPECT_EQ(room_name(h), "mainmenu");
  const IniFile f = h.ini();
  EXPECT_EQ(f.read_string("Vey", "language", ""), "GER");
  EXPECT_EQ(f.read_real("Vey", "sprauk", 0), 1);

  h.boot();
  h.step(31);
  EXPECT_EQ(room_name(h), "mainmenu");
  EXPECT_EQ(g.language, "GER");
}

// Whether the last frame ends with the game's pointer picture where the pointer is.
bool drew_pointer_at(Harness& h, double gx, double gy) {
  // Only the last call of the frame counts, because what is drawn last lies on top. The empty
  // frame is turned away first, as back() on an empty vector is undefined.
  const std::vector<DrawCall>& f = h.renderer().last_frame();
  if (f.empty()) return false;
  const DrawCall& c = f.back();
  return c.kind == DrawCall::Kind::Sprite && c.sprite == h.world().sprite("spr_cursor") &&
         c.layer == Layer::Gui && c.x == gx && c.y == gy;
}

// The first run shows it from the language pick on, as the pick room asks, and every later
// run from the boot on.
TEST(Boot, TheGamesOwnPointerTakesTheSystemsPlaceForGood) {
  struct Case {
    const char* what;
    const char* sprauk;
    const char* room;  // where the run ends up
  };
  const Case cases[] = {{"first run", "0", "spraukrum"}, {"later run", "1", "mainmenu"}};
  for (const Case& c : cases) {
    Harness h;
    h.write_ini("Vey", "sprauk", c.sprauk);
    ASSERT_TRUE(h.display().pointer_shown());
    h.boot();
    EXPECT_FALSE(h.display().pointer_shown()) << c.what;
    h.move_gui(300, 200);
    h.step(31);
    ASSERT_EQ(room_name(h), c.room) << c.what;
    EXPECT_TRUE(drew_pointer_at(h, 300, 200)) << c.what;
    h.move_gui(12.5, 470);
    h.step();
    EXPECT_TRUE(drew_pointer_at(h, 12.5, 470)) << c.what << ": it follows the pointer";
  }
  // The pick room puts it in place by itself, also on a start right there.
  Harness h;
  h.room("spraukrum");
  EXPECT_FALSE(h.display().pointer_shown());
  h.move_gui(100, 100);
  ASSERT_TRUE(h.press_object("obj_sprauk_ger"));
  h.step();
  EXPECT_EQ(room_name(h), "mainmenu");
  EXPECT_FALSE(h.display().pointer_shown());
  EXPECT_EQ(h.renderer().last_frame().back().sprite, h.world().sprite("spr_cursor")) << "for good";
}

TEST(Boot, TheStoredDisplayModeSizesTheWindow) {
  struct Case {
    double hdmode, xres, yres;
    int width, height;
  };
  // Modes 1 to 6 have fixed sizes and ignore xres and yres, so mode 1 with 1000 x 600 still gives
  // 854 x 480. Modes 0 and 7 take the stored size, but one side out of range discards both: 320 x
  // 180 and 7680 x 4320 pass, while a width of 319 or 7681 falls back to 854 x 480. So does the
  // last row with its height of 4321.
  const Case cases[] = {
      {1, 1000, 600, 854, 480},  {2, 0, 0, 1024, 576},      {3, 0, 0, 1280, 720},
      {4, 1000, 600, 1366, 768}, {5, 0, 0, 1600, 900},      {6, 0, 0, 1920, 1080},
      {7, 1000, 600, 1000, 600}, {0, 1000, 600, 1000, 600}, {7, -5, 600, 854, 480},
      {7, 1000, 0, 854, 480},    {7, 320, 180, 320, 180},   {7, 7680, 4320, 7680, 4320},
      {7, 319, 180, 854, 480},   {7, 7681, 600, 854, 480},  {-1, 1000, 4321, 854, 480},
  };
  for (const Case& c : cases) {
    Harness h;
    h.write_ini("Vey", "hdmode", format_real(c.hdmode));
    h.write_ini("Vey", "xres", format_real(c.xres));
    h.write_ini("Vey", "yres", format_real(c.yres));
    h.boot();
    const std::string what =
        "hdmode " + format_real(c.hdmode) + " " + format_real(c.xres) + " x " + format_real(c.yres);
    EXPECT_EQ(h.display().window_width(), c.width) << what;
    EXPECT_EQ(h.display().window_height(), c.height) << what;
    h.step(6);  // the logo sizes the window once more
    EXPECT_EQ(h.display().window_width(), c.width) << what;
    EXPECT_EQ(h.display().window_height(), c.height) << what;
    // g.xres ends as the width in use, not the stored one: a stored -5 has become 854.
    EXPECT_EQ(g.xres, c.width) << what;
    EXPECT_EQ(h.world().room_width(), kGuiWidth);  // the layout never follows the window
  }
}

TEST(Boot, ADirectStartInARoomReadsWhatTheBootRoadReads) {
  Harness h;
  h.write_ini("Vey", "hdmode", "3");
  h.write_ini("Vey", "vsync", "1");
  h.write_ini("Vey", "language", "RUS");
  h.write_ini("Vey", "sprauk", "1");
  // room() is called without boot(), yet the stored settings must be in force: mode 3 gives 1280 x
  // 720 and vsync 1 gives one reset.
  h.room("cockpitroom");
  EXPECT_EQ(h.display().window_width(), 1280);
  EXPECT_EQ(h.display().window_height(), 720);
  EXPECT_EQ(h.display().resets, 1);
  EXPECT_EQ(g.language, "RUS");
  EXPECT_EQ(g.sprauk, 1);
}

TEST(Boot, VerticalSyncResetsTheDisplayOnlyWhenAsked) {
  for (int vsync : {0, 1}) {
    Harness h;
    h.write_ini("Vey", "vsync", std::to_string(vsync));
    h.boot();
    h.step(40);
    // The wanted count equals the setting: no reset for 0, and for 1 exactly one, still one after
    // 40 steps.
    EXPECT_EQ(h.display().resets, vsync);
    EXPECT_EQ(h.display().vsync(), vsync == 1);
  }
}

TEST(Boot, TheLogoSilencesEveryMusicTrackEvenOneAlreadyPlaying) {
  const char* tracks[] = {"music_endcredits", "music_mainmenu", "mcut_final", "mcut_dadera",  "m_driving",
                          "m_walkabout",      "m_mawuka",       "m_elevator", "m_lemor",      "m_sista",
                          "snd_kmenu",        "snd_kbatle",     "m_asylum",   "m_kult",       "m_office",
                          "m_tombs",          "m_tense",        "m_lost",     "m_puppetshow", "m_forest",
                          "m_bridgehard",     "m_doom",         "m_buildup",  "m_phil",       "mcut_intro"};
  Harness h;
  h.boot();
  const SoundId playing = h.sounds().id("m_forest");
  // Started after boot() and before the first step, so the logo meets a track that already plays.
  h.audio().play(playing, true);
  h.step();
  for (const char* t : tracks) {
    const SoundId s = h.sounds().id(t);
    // A name the table does not know gives kNone, and asking for its gain would prove nothing; the
    // assert stops there.
    ASSERT_NE(s, kNone) << t << " is missing from the sound table";
    EXPECT_EQ(h.audio().gain(s), 0) << t;
  }
  EXPECT_TRUE(h.audio().is_playing(playing));  // silenced, not stopped
}

TEST(Boot, AnUnknownStoredLanguageReadsAsTheFirstSet) {
  Harness h;
  h.write_ini("Vey", "language", "Klingon");
  h.write_ini("Vey", "sprauk", "1");
  h.boot();
  h.step(2);
  EXPECT_EQ(g.language, "ENG");
}

TEST(Boot, EachFlagShowsItsFrameAndNameAndStoresItsCode) {
  struct Flag {
    const char* object;
    int frame;
    const char* code;
    const char* name;
  };
  const Flag flags[] = {{"obj_sprauk_eng", 0, "ENG", "中文"},
                        {"obj_sprauk_ger", 1, "GER", "Deutsch"},
                        {"obj_sprauk_esp", 2, "ESP", "Español"},
                        {"obj_sprauk_rus", 3, "RUS", "Русский"}};
  for (const Flag& f : flags) {
    Harness h;
    h.room("spraukrum");
    h.step();
    Instance* flag = h.find(f.object);
    ASSERT_NE(flag, nullptr) << f.object;
    EXPECT_EQ(flag->image_index, f.frame) << f.object;
    h.step(3);
    EXPECT_EQ(flag->image_index, f.frame) << f.object << " animates";
    EXPECT_TRUE(h.renderer().drawn_text_contains(f.name)) << f.name;
    ASSERT_TRUE(h.press_object(f.object));
    EXPECT_EQ(h.world().room_def().name, "mainmenu") << f.object;
    EXPECT_EQ(h.ini().read_string("Vey", "language", ""), f.code);
    EXPECT_EQ(ini_number(h, "Vey", "sprauk"), 1);
    EXPECT_EQ(g.language, f.code);
  }
}

TEST(Boot, AFlagUnderThePointerGrowsAndShowsTheSelectionFrame) {
  Harness h;
  h.room("spraukrum");
  h.step();
  Instance* ger = h.find("obj_sprauk_ger");
  Instance* esp = h.find("obj_sprauk_esp");
  const SpriteId frame = h.sprites().id("spr_options_langselect");
  // Reads the last finished frame, so a step must follow each move of the pointer before this is
  // asked. The first selection picture found decides: it has to stand at the German flag's x and
  // share its scale of 1.03.
  auto selection_drawn = [&] {
    for (const DrawCall& c : h.renderer().last_frame())
      if (c.kind == DrawCall::Kind::Sprite && c.sprite == frame) return c.x == ger->x.v && c.xscale == 1.03;
    return false;
  };
  h.move(ger->x, ger->y);
  h.step();
  EXPECT_EQ(ger->image_xscale, 1.03);
  EXPECT_EQ(ger->image_yscale, 1.03);
  EXPECT_EQ(esp->image_xscale, 1);
  EXPECT_TRUE(selection_drawn());
  h.move(427, 450);
  h.step();
  EXPECT_EQ(ger->image_xscale, 1);
  EXPECT_FALSE(selection_drawn());
  h.step(5);
  EXPECT_EQ(h.world().room_def().name, "spraukrum");  // hovering picks nothing
}

// A line written by hand (or by another tool) costs nothing but itself.
TEST(Boot, AStrayLineInTheSaveFileKeepsTheSettingsAndTheLineAndGoesToTheMainMenu) {
  Harness h;
  // The stray line stands inside [Vey] with a section after it, so reading has to go on past it
  // for lastroom to come through.
  const std::string bytes =
      "[Vey]\nhdmode=\"4\"\nsprauk=\"1\"\nlanguage=\"GER\"\nthis line is junk\n[save]\nlastroom=\"14\"\n";
  test::write_file(h.save_path(), bytes);
  test::LogCatcher log;
  h.boot();
  h.step(31);
  EXPECT_EQ(room_name(h), "mainmenu");
  EXPECT_EQ(g.language, "GER");
  EXPECT_EQ(h.display().window_width(), 1366);
  auto aside = h.save_path();
  // += adds to the file name without a separator, giving the name under which an unreadable file
  // is kept. Its absence shows that this file was accepted.
  aside += ".broken-1";
  EXPECT_FALSE(std::filesystem::exists(aside));
  EXPECT_EQ(h.ini().read_real("save", "lastroom", 0), 14);  // Continue still has its room
  scrSave();
  const std::string saved = test::read_bytes(h.save_path());
  EXPECT_NE(saved.find("language=\"GER\"\nthis line is junk\n"), std::string::npos) << saved;
}

TEST(Boot, AnUnreadableSaveFileIsKeptAsideAndTheGameStartsFromDefaults) {
  // The first text ends on the first byte of a two-byte UTF-8 letter. The second gives its length,
  // 16, because its bytes include zeros, at which a string made from the bare literal would end.
  const std::pair<const char*, std::string> files[] = {
      {"cut inside a letter", "[Vey]\nhdmode=\"4\"\nsprauk=\"1\"\nlanguage=\"G\xc3"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
  };
  for (const auto& [what, bytes] : files) {
    Harness h;
    test::write_file(h.save_path(), bytes);
    test::LogCatcher log;
    h.boot();
    auto aside = h.save_path();
    aside += ".broken-1";
    EXPECT_EQ(test::read_bytes(aside), bytes) << what;
    EXPECT_TRUE(log.has("kept as " + aside.string())) << what;
    // The first file does hold hdmode 4, but nothing is taken from a file that fails: the window
    // is 854 wide and not 1366.
    EXPECT_EQ(h.display().window_width(), 854) << what;
    h.step(31);
    EXPECT_EQ(h.world().room_def().name, "spraukrum") << what;  // first run again
    scrSave();
    IniFile fresh;
    EXPECT_TRUE(fresh.open(h.save_path())) << what;
    EXPECT_EQ(fresh.read_real("Vey", "hdmode", 0), 1) << what;
    // Compared again after the save, since writing the new file must not touch the kept copy.
    EXPECT_EQ(test::read_bytes(aside), bytes) << what;
  }
}

}  // namespace
}  // namespace nyla::game
