/*
 * Plays the options screen with simulated clicks, presses and keys, then checks the globals, the
 * display, the audio and the stored ini values. Starting values go into the ini before
 * open_options(), because the way there leads through the main menu, which reads them, and then
 * through the screen's own load. A click covers press and release, while a press leaves the button
 * down, so a test can look at the state between the two and must release by itself. The settings
 * reach the ini when the screen is left, so the storage checks come after a way out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/options.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;

std::string room_name(Harness& h) { return h.world().room_def().name; }

// The options screen as the player reaches it: through the main menu, whose load sets the
// volume the screen starts from.
void open_options(Harness& h) {
  h.room("mainmenu");
  h.step(30);
  // A failed ASSERT returns from this helper alone; the calling test goes on in whatever room is
  // current, so its later failures may all stem from this one.
  ASSERT_TRUE(h.click_object("obj_options"));
  ASSERT_EQ(room_name(h), "options");
}

// Looked up afresh on each call and dereferenced unchecked, so call it while the options room is
// the current one. A reference kept across a room change would dangle.
obj_options_drawmusic& model() { return *the<obj_options_drawmusic>(); }

// Matches a part of the text too, so a label inside a longer string counts. It sees just the frame
// drawn last, so step or press before asking.
bool drew_text(Harness& h, std::string_view text) {
  for (const DrawCall& c : h.renderer().last_frame())
    if (c.kind == DrawCall::Kind::Text && c.text.find(text) != std::string::npos) return true;
  return false;
}

TEST(Options, TheKnobSitsOnTheBarOnlyAtWholeFivePercents) {
  // From 0.05 to 0.95 the knob moves 7 pixels per five percent: 0.3 is five steps above 0.05, so
  // 257 + 35 = 292. The ends have places of their own, 256 and 386. A value off the steps or out
  // of range falls back to 256, even 1.2; 0.551 still passes for 0.55, but 0.5449 does not.
  const std::pair<double, double> cases[] = {{0, 256},      {0.05, 257}, {0.5, 320},  {0.95, 383},
                                             {1, 386},      {0.3, 292},  {0.33, 256}, {0.551, 327},
                                             {0.5449, 256}, {1.2, 256},  {-0.05, 256}};
  for (const auto& [volume, x] : cases) EXPECT_DOUBLE_EQ(volume_knob_x(volume), x) << volume;
}

TEST(Options, SizeArrowsStayWithinTheModesAndTheReleaseSizesTheWindow) {
  struct Case {
    const char* stored;
    const char* arrow;
    int mode, width, height;
  };
  // The last two rows show that the arrow steps from the stored value and the result is then
  // brought into 1 to 6: 0 + 1 gives 1 and 9 - 1 gives 6. Limiting the value on reading instead
  // would give 2 and 5.
  const Case cases[] = {{"1", "obj_resbut_left", 1, 854, 480},  {"6", "obj_resbut_rajt", 6, 1920, 1080},
                        {"3", "obj_resbut_left", 2, 1024, 576}, {"3", "obj_resbut_rajt", 4, 1366, 768},
                        {"0", "obj_resbut_rajt", 1, 854, 480},  {"9", "obj_resbut_left", 6, 1920, 1080}};
  for (const Case& c : cases) {
    Harness h;
    h.write_ini("Vey", "hdmode", c.stored);
    open_options(h);
    // A size that no mode has, so the width and height checked below can come from nothing but the
    // click, even where the mode stays as it was.
    h.display().set_window_size(1, 1);
    ASSERT_TRUE(h.click_object(c.arrow));
    EXPECT_EQ(g.hdmode, c.mode) << c.stored << " " << c.arrow;
    EXPECT_EQ(h.display().window_width(), c.width) << c.stored << " " << c.arrow;
    EXPECT_EQ(h.display().window_height(), c.height);
  }
}

TEST(Options, APressReleasedElsewhereChangesTheModeAndTheStoredSizeButNotTheWindow) {
  Harness h;
  h.write_ini("Vey", "hdmode", "2");
  open_options(h);
  const int width = h.display().window_width();
  ASSERT_TRUE(h.press_object("obj_resbut_rajt"));
  EXPECT_EQ(h.find("obj_resbut_rajt")->image_xscale, -1.08) << "mirrored and grown";
  // Let go away from the arrow. The press alone has already stepped the mode from 2 to 3 and set
  // xres and yres; resizing the window is left to a release on the arrow.
  h.release(700, 460);
  EXPECT_EQ(g.hdmode, 3);
  EXPECT_EQ(h.display().window_width(), width);
  EXPECT_EQ(g.xres, 1280);
  EXPECT_EQ(g.yres, 720);
  ASSERT_TRUE(h.press_object("obj_optionsback"));
  EXPECT_EQ(ini_number(h, "Vey", "hdmode"), 3);
  EXPECT_EQ(ini_number(h, "Vey", "xres"), 1280);
  EXPECT_EQ(ini_number(h, "Vey", "yres"), 720);
}

TEST(Options, HoldingAVolumeArrowTwentyFramesGoesFromOneEndToTheOther) {
  struct Case {
    const char* start;
    const char* arrow;
    double after19, after20;
  };
  // Each held frame moves the volume by 0.05, so 19 frames cover 0.95 and the twentieth reaches
  // the end.
  const Case cases[] = {{"1", "obj_menu_leftbutton", 0.05, 0}, {"0", "obj_menu_rajtbutton", 0.95, 1}};
  for (const Case& c : cases) {
    Harness h;
    h.write_ini("Vey", "music_vol", c.start);
    open_options(h);
    const Instance* arrow = h.find(c.arrow);
    h.move(arrow->x, arrow->y);
    h.hold(19);
    EXPECT_NEAR(model().music_volume, c.after19, 1e-9) << c.arrow;
    // Goes on to 24 frames in all, four more than needed, so a volume that ran past 0 or 1 would
    // show. The end is compared exactly, while the value on the way may carry rounding error from
    // the repeated steps.
    h.hold(5);
    EXPECT_EQ(model().music_volume, c.after20) << c.arrow << " stops at the end";
    EXPECT_NEAR(model().music_volume, c.after20, 1e-9);
    EXPECT_NEAR(h.audio().gain(h.world().sound("music_mainmenu")), c.after20, 1e-9)
        << "the menu music follows";
    EXPECT_EQ(model().xx, c.after20 == 1 ? 386 : 256);
  }
}

TEST(Options, TheBarStepsTowardsThePointerButNotWithinFifteenPixelsOfTheKnob) {
  // At 0.5 the knob stands at 320, so 334 and 306 are 14 pixels off and change nothing, while 336
  // and 304 are 16 off and move it. The distance does not set the size of the step: 390 is 70
  // pixels off and still adds just 0.05.
  const std::pair<double, double> cases[] = {
      // pointer x, volume after one held frame from 0.5
      {320, 0.5}, {334, 0.5}, {306, 0.5}, {336, 0.55}, {304, 0.45}, {390, 0.55}, {250, 0.45}};
  for (const auto& [px, volume] : cases) {
    Harness h;
    h.write_ini("Vey", "music_vol", "0.5");
    open_options(h);
    h.step();
    ASSERT_EQ(model().xx, 320);
    h.press(px, 133);
    EXPECT_NEAR(model().music_volume, volume, 1e-9) << "pointer at " << px;
  }
}

TEST(Options, SwitchesToggleAndTurningSoundOffLeavesTheMenuMusicPlaying) {
  Harness h;
  open_options(h);
  // Counted from here, since loading the room may have reset the display already; the vsync click
  // must add exactly one reset.
  const int resets = h.display().resets;
  ASSERT_TRUE(h.click_object("obj_vsyncbutton"));
  EXPECT_EQ(g.vsync, 1);
  EXPECT_EQ(h.display().resets, resets + 1);
  EXPECT_TRUE(h.display().vsync());
  ASSERT_TRUE(h.click_object("obj_vsyncbutton"));
  EXPECT_EQ(g.vsync, 0);
  EXPECT_FALSE(h.display().vsync()) << "and off again at once";
  ASSERT_TRUE(h.click_object("obj_shaderbutton"));
  EXPECT_EQ(g.allow_shader, 0);
  // The starting mode is not assumed, so the click is checked as a change from it.
  const bool was_full = h.display().fullscreen();
  ASSERT_TRUE(h.click_object("obj_windowed"));
  EXPECT_NE(h.display().fullscreen(), was_full);
  EXPECT_EQ(g.fullscreen, h.display().fullscreen() ? 1 : 0);
  EXPECT_EQ(h.find("obj_windowed")->image_xscale, 1) << "back to size on the release";
  ASSERT_TRUE(h.click_object("obj_options_soundButton"));
  EXPECT_EQ(g.sound_on, 0);
  h.step(3);
  EXPECT_TRUE(h.audio().is_playing(h.world().sound("music_mainmenu")));
}

TEST(Options, ALanguageButtonRelabelsEverySwitchInTheSameFrame) {
  Harness h;
  h.write_ini("Vey", "vsync", "1");
  open_options(h);
  EXPECT_EQ(h.find("obj_vsyncbutton")->image_index, 1);  // "ENG", on
  EXPECT_EQ(h.field("obj_Langop_eng", "selected").number(), 1);
  struct Case {
    const char* button;
    const char* code;
    int lang, word;
  };
  const Case cases[] = {{"obj_langop_ger", "GER", 1, 0},
                        {"obj_langop_rus", "RUS", 2, 0},
                        {"obj_langop_esp", "ESP", 3, 0},
                        {"obj_Langop_eng", "ENG", 0, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(h.press_object(c.button));
    EXPECT_EQ(g.language, c.code);
    // A switch's picture holds an off and an on frame per language, so the frame is 2 * language +
    // on: Spanish, 3, switched on gives 7. The fullscreen label has one frame per language and
    // uses the number directly.
    EXPECT_EQ(h.find("obj_vsyncbutton")->image_index, 2 * c.lang + 1) << c.code;
    EXPECT_EQ(h.find("obj_shaderbutton")->image_index, 2 * c.lang + 1) << c.code;
    EXPECT_EQ(h.find("obj_op_fulscren")->image_index, c.lang) << c.code;
    EXPECT_EQ(h.field(c.button, "selected").number(), 1);
    h.release(0, 0);
  }
  ASSERT_TRUE(h.press_object("obj_langop_ger"));
  EXPECT_TRUE(drew_text(h, "Zurück")) << "labels follow in the frame of the press";
  EXPECT_EQ(h.field("obj_Langop_eng", "selected").number(), 0);
}

// Fault mended: the menu's and the screen's own reads kept an unknown code, so no button was
// marked and leaving wrote it back.
TEST(Options, AnUnknownLanguageReadsAsEnglishOnTheMenuAndTheScreen) {
  Harness h;
  h.write_ini("Vey", "language", "FRA");
  h.room("mainmenu");
  EXPECT_EQ(g.language, "ENG") << "the menu's read";
  h.step(30);
  h.write_ini("Vey", "language", "FRA");  // the screen reads the file once more
  ASSERT_TRUE(h.click_object("obj_options"));
  EXPECT_EQ(g.language, "ENG") << "the screen's read";
  h.step();
  EXPECT_EQ(h.field("obj_Langop_eng", "selected").number(), 1);
  ASSERT_TRUE(h.press_object("obj_optionsback"));
  EXPECT_EQ(h.ini().read_string("Vey", "language", ""), "ENG");
}

TEST(Options, EveryWayOutStoresTheSameSettings) {
  enum Way { BackButton, BackspaceKey, CreditsButton };
  for (Way way : {BackButton, BackspaceKey, CreditsButton}) {
    Harness h;
    h.write_ini("Vey", "music_vol", "0.5");
    // A different value in the other section, so a volume written to the wrong place shows up.
    h.write_ini("SET", "music_vol", "0.8");
    open_options(h);
    // The settings changed from here on all leave their starting values, so a way out that stored
    // nothing would fail. The size goes from mode 1 to 2, which is 1024 by 576.
    h.click_object("obj_menu_rajtbutton");  // 0.55
    h.click_object("obj_options_soundButton");
    h.click_object("obj_shaderbutton");
    h.click_object("obj_vsyncbutton");
    h.click_object("obj_resbut_rajt");
    h.press_object("obj_langop_esp");
    h.release(0, 0);
    if (way == BackButton) h.press_object("obj_optionsback");
    if (way == BackspaceKey) h.key(Key::Backspace);
    if (way == CreditsButton) h.click_object("obj_opcredits");
    EXPECT_EQ(room_name(h), way == CreditsButton ? "endcreds" : "mainmenu") << way;
    EXPECT_NEAR(ini_number(h, "Vey", "music_vol"), 0.55, 1e-9) << way;
    EXPECT_NEAR(ini_number(h, "SET", "music_vol"), 0.8, 1e-9) << "only the other copy" << way;
    EXPECT_EQ(ini_number(h, "Vey", "soundOn"), 0) << way;
    EXPECT_EQ(h.ini().read_string("Vey", "language", ""), "ESP") << way;
    EXPECT_EQ(ini_number(h, "SHADERS", "SHADER"), 0) << way;
    EXPECT_EQ(ini_number(h, "Vey", "vsync"), 1) << way;
    EXPECT_EQ(ini_number(h, "Vey", "hdmode"), 2) << way;
    EXPECT_EQ(ini_number(h, "Vey", "xres"), 1024) << way;
    EXPECT_EQ(ini_number(h, "Vey", "yres"), 576) << way;
    EXPECT_EQ(ini_number(h, "Vey", "Scroin"), h.display().fullscreen() ? 1 : 0) << way;
    if (way == CreditsButton) {
      const SoundId credits = h.world().sound("m_elevator");
      EXPECT_TRUE(h.audio().is_playing(credits));
      EXPECT_NEAR(h.audio().gain(credits), 0.55, 1e-9) << "at the edited volume";
      EXPECT_FALSE(h.audio().is_playing(h.world().sound("music_mainmenu")));
      EXPECT_FALSE(h.audio().is_playing(h.world().sound("snd_mainmenucreak")));
    }
  }
}

// The stored volume comes back through the menu's load.
TEST(Options, TheStoredVolumeIsTheOneTheScreenShowsNextTime) {
  Harness h;
  open_options(h);
  EXPECT_NEAR(model().music_volume, 0.3, 1e-9) << "the menu's default";
  // Two clicks of 0.05 take the default 0.3 to 0.4, which must survive the trip through the ini,
  // the menu's global and the screen's model.
  h.click_object("obj_menu_rajtbutton");
  h.click_object("obj_menu_rajtbutton");
  h.press_object("obj_optionsback");
  ASSERT_EQ(room_name(h), "mainmenu");
  EXPECT_NEAR(g.musicvol, 0.4, 1e-9);
  h.step(30);
  ASSERT_TRUE(h.click_object("obj_options"));
  EXPECT_NEAR(model().music_volume, 0.4, 1e-9);
}

}  // namespace
}  // namespace nyla::game
