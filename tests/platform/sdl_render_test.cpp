#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/data_path.hpp"
#include "engine/assets/placeholder.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "game/dialogue/bubble.hpp"
#include "game/texts/dialogue/dialogue_tables.hpp"
#include "game/texts/text_store.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace nyla {
namespace {

namespace fs = std::filesystem;

constexpr Rgba kBg{40, 80, 120, 255};
constexpr Colour kBgColour{40, 80, 120};

SpriteTable fixture_sprites() {
  SpriteTable t;
  t.add({"spr_box", 4, 40, 30, 0, 0, 0, 0, 39, 29});
  t.add({"spr_nyla_walk", 4, 48, 96, 20, 95, 8, 10, 40, 95});
  t.add({"spr_mid_sit", 3, 64, 40, 32, 39, 4, 4, 60, 39});
  t.add({"bg_hill", 1, 200, 100, 0, 0, 0, 0, 199, 99});
  t.add({"spr_real", 2, 8, 8, 0, 0, 0, 0, 7, 7});
  t.add({"spr_sign_post", 1, 60, 40, 0, 0, 0, 0, 59, 39});  // the same either way round, but for its label
  return t;
}

Pixels from_surface(SDL_Surface* loaded) {
  Pixels p;
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return p;
  p = Pixels(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&p.rgba[static_cast<std::size_t>(y) * s->w * 4],
                static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return p;
}

// src over bg, src's alpha times a.
Rgba over(Rgba bg, Rgba src, double a) {
  const double k = src.a / 255.0 * a;
  auto ch = [k](int b, int s) { return static_cast<std::uint8_t>(std::lround(s * k + b * (1 - k))); };
  return {ch(bg.r, src.r), ch(bg.g, src.g), ch(bg.b, src.b), 255};
}

bool near(Rgba a, Rgba b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Pixels of the picture that differ from the sprite drawn at (sx, sy) with its top-left there.
int mismatches(const Pixels& shot, int sx, int sy, const Pixels& sprite, bool mirrored, double alpha) {
  int bad = 0;
  for (int v = 0; v < sprite.height; ++v)
    for (int u = 0; u < sprite.width; ++u) {
      const Rgba want = over(kBg, sprite.at(mirrored ? sprite.width - 1 - u : u, v), alpha);
      if (!near(shot.at(sx + u, sy + v), want, 3)) ++bad;
    }
  return bad;
}

bool ink(Rgba p) { return !near(p, kBg, 40); }

struct TextBox {
  std::string text;
  int x0, x1, y0, y1;  // measured box, ends exclusive
};

class SdlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest sets these; a direct run of the binary must not open a real window.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    set_log_sink([this](LogLevel l, std::string_view m) {
      if (l != LogLevel::Info) messages.emplace_back(m);
    });
    dir = fs::path(::testing::TempDir()) /
          ("nyla_sdl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "sprites");
  }
  void TearDown() override {
    platform.reset();
    set_log_sink(nullptr);
  }

  SdlPlatform* start(SdlOptions o = {}) {
    o.assets_dir = dir / "assets";
    std::string error;
    platform = SdlPlatform::create(o, &error);
    EXPECT_TRUE(platform) << error;
    if (platform) platform->renderer().set_sprites(&sprites);
    return platform.get();
  }
  // A real display sends the window's first events (the pointer entering it) a little later;
  // let them pass so they do not overtake the events a test sends.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      SDL_Delay(10);
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
  }
  Renderer& r() { return platform->renderer(); }

  Pixels shot(const fs::path& png) {
    EXPECT_TRUE(r().screenshot(png));
    return from_surface(IMG_Load(png.string().c_str()));
  }

  void background() {
    r().set_layer(Layer::Gui);
    r().draw_rect(0, 0, kGuiWidth - 1, kGuiHeight - 1, kBgColour, 1, false);
  }

  // The frame the pixel checks below read; it is also the picture to look at.
  std::vector<TextBox> draw_fixture() {
    r().begin_frame();
    r().set_layer(Layer::Room);
    r().set_view(100, 50);
    r().draw_rect(100, 50, 100 + kGuiWidth - 1, 50 + kGuiHeight - 1, kBgColour, 1, false);
    r().draw_sprite({.sprite = 3, .x = 600, .y = 80});
    r().draw_sprite({.sprite = 0, .frame = 1, .x = 150, .y = 100});  // lands at (50, 50)
    r().set_layer(Layer::Gui);
    r().draw_sprite({.sprite = 0, .frame = 2, .x = 150, .y = 100});
    r().draw_sprite({.sprite = 1, .x = 260, .y = 150});
    r().draw_sprite({.sprite = 1, .x = 340, .y = 150, .xscale = -1});
    r().draw_sprite({.sprite = 0, .x = 420, .y = 60, .alpha = 0.5});
    r().draw_sprite({.sprite = 2, .frame = 2, .x = 560, .y = 150});
    r().draw_sprite({.sprite = 0, .frame = 3, .x = 700, .y = 100, .xscale = 1.5, .yscale = 1.5, .angle = 30});

    std::vector<TextBox> boxes;
    auto text = [&](double x, double y, const std::string& s, TextStyle st) {
      const std::string drawn(st.chars < 0 ? std::string_view(s) : utf8::prefix(s, st.chars));
      const double w = r().text_width(drawn);
      const double left = st.align == Align::Center ? x - w / 2 : x;
      r().draw_text(x, y, s, st);
      boxes.push_back({drawn, static_cast<int>(std::floor(left)), static_cast<int>(std::ceil(left + w)),
                       static_cast<int>(y), static_cast<int>(y + r().text_height(s))});
    };
    const char* lines[] = {"妮拉·维伊……", "Größe", "¿Qué?", "Найла"};
    for (int i = 0; i < 4; ++i) text(40, 200 + 35 * i, lines[i], {});
    text(300, 200, "Größe", {.chars = 3});
    text(600, 235, "¿Qué?", {.align = Align::Center});
    text(600, 270, "“Ну-ка…”", {.align = Align::Center, .scale = 1});
    // The dialogue look, by eye: a black copy one pixel down and right, then the colour.
    r().draw_text(301, 341, "妮拉·维伊：“Größe ¿Qué? Найла…”", {.colour = c_black});
    r().draw_text(300, 340, "妮拉·维伊：“Größe ¿Qué? Найла…”", {.colour = c_dialogue});
    r().end_frame();
    return boxes;
  }

  SpriteTable sprites = fixture_sprites();
  std::unique_ptr<SdlPlatform> platform;
  std::vector<std::string> messages;
  fs::path dir;
};

TEST_F(SdlRender, FixtureTextLiesInsideItsMeasuredBox) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(platform->renderer().text().has_font()) << "install fonts-wqy-microhei";
  const std::vector<TextBox> boxes = draw_fixture();
  const Pixels p = shot(fs::path(::testing::TempDir()) / "nyla_fixture.png");
  ASSERT_EQ(p.width, kGuiWidth);
  ASSERT_EQ(p.height, kGuiHeight);
  EXPECT_TRUE(messages.empty()) << messages.front();
  for (const TextBox& b : boxes) {
    int inside = 0, outside = 0;
    for (int y = b.y0 - 6; y < b.y1 + 6; ++y)
      for (int x = b.x0 - 12; x < b.x1 + 12; ++x) {
        if (!ink(p.at(x, y))) continue;
        // One pixel of slack for antialiased edges.
        const bool in = x >= b.x0 - 1 && x <= b.x1 && y >= b.y0 - 1 && y <= b.y1;
        (in ? inside : outside)++;
      }
    EXPECT_GT(inside, 10 * static_cast<int>(utf8::length(b.text))) << b.text;
    EXPECT_EQ(outside, 0) << b.text;
  }
}

TEST_F(SdlRender, FixtureMirrorAlphaAndView) {
  ASSERT_TRUE(start());
  draw_fixture();
  const Pixels p = shot(dir / "shot.png");
  const SpriteInfo& box = *sprites.get(0);
  const SpriteInfo& girl = *sprites.get(1);
  // The room layer moves with the view, the interface layer does not.
  EXPECT_EQ(mismatches(p, 50, 50, placeholder_sprite(box, 1), false, 1), 0);
  EXPECT_EQ(mismatches(p, 150, 100, placeholder_sprite(box, 2), false, 1), 0);
  // Origin (20, 95): drawn at x 260 the girl spans 240..287; mirrored about her origin at 340
  // she spans 312..359.
  const Pixels g = placeholder_sprite(girl, 0);
  EXPECT_EQ(mismatches(p, 240, 55, g, false, 1), 0);
  // Mirrored she turns, but her label does not: it is turned beforehand.
  EXPECT_EQ(mismatches(p, 312, 55, placeholder_sprite(girl, 0, true), true, 1), 0);
  EXPECT_GT(mismatches(p, 312, 55, g, false, 1), 200) << "the girl must not look the same mirrored";
  EXPECT_EQ(mismatches(p, 420, 60, placeholder_sprite(box, 0), false, 0.5), 0);
}

TEST_F(SdlRender, FrameFillsTheWindowAndTheMouseFollowsItsScaling) {
  ASSERT_TRUE(start({.width = 1280, .height = 720}));
  const PresentRect pr = platform->display().present_rect();
  EXPECT_EQ(pr.x, 0);
  EXPECT_EQ(pr.y, 0);
  EXPECT_EQ(pr.w, 1280);
  EXPECT_EQ(pr.h, 720);
  r().begin_frame();
  background();
  r().end_frame();
  const Pixels p = shot(dir / "shot.png");
  EXPECT_EQ(p.width, kGuiWidth);
  EXPECT_EQ(p.height, kGuiHeight);
  EXPECT_TRUE(near(p.at(853, 479), kBg, 0));
  settle();

  struct Move {
    int wx, wy;
    double gx, gy;
  };
  auto moves_to = [&](const std::vector<Move>& moves) {
    for (Move m : moves) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.x = m.wx, e.motion.y = m.wy;
      SDL_PushEvent(&e);
      InputFrame f;
      platform->input().poll(f);
      EXPECT_NEAR(f.mouse_x, m.gx, 0.01) << m.wx << "," << m.wy;
      EXPECT_NEAR(f.mouse_y, m.gy, 0.01) << m.wx << "," << m.wy;
    }
  };
  moves_to({{640, 360, 427, 240}, {0, 0, 0, 0}, {1280, 720, 854, 480}});
  // A 4:3 window has bars above and below the frame: 96 pixels each at 1024 x 768.
  platform->display().set_window_size(1024, 768);
  r().begin_frame();
  r().end_frame();
  settle();
  moves_to({{512, 96, 427, 0}, {0, 384, 0, 240}, {1024, 672, 854, 480}, {512, 48, 427, -40}});
}

TEST_F(SdlRender, FitFrameLetterboxesOnlyOtherShapes) {
  struct Case {
    int w, h;
    PresentRect want;
  };
  const Case cases[] = {
      {854, 480, {0, 0, 854, 480}},    {1024, 576, {0, 0, 1024, 576}},   {1280, 720, {0, 0, 1280, 720}},
      {1366, 768, {0, 0, 1366, 768}},  {1600, 900, {0, 0, 1600, 900}},   {1920, 1080, {0, 0, 1920, 1080}},
      {1024, 768, {0, 96, 1024, 576}}, {2560, 960, {426, 0, 1708, 960}},
  };
  for (const Case& c : cases) {
    const PresentRect r = fit_frame(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
  }
}

TEST_F(SdlRender, InputButtonsKeysGamepadAndClose) {
  ASSERT_TRUE(start());
  settle();
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  auto button = [&](Uint32 type, Uint8 b) {
    SDL_Event e{};
    e.type = type;
    e.button.button = b;
    e.button.x = 10, e.button.y = 20;
    push(e);
  };
  auto key = [&](Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    push(e);
  };
  InputFrame f;
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  platform->input().poll(f);
  EXPECT_TRUE(f.pressed[0] && f.down[0] && !f.released[0]);
  EXPECT_FALSE(f.pressed[1] || f.down[1]);
  EXPECT_DOUBLE_EQ(f.mouse_x, 10);
  EXPECT_DOUBLE_EQ(f.mouse_y, 20);
  platform->input().poll(f);
  EXPECT_TRUE(!f.pressed[0] && f.down[0]);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  platform->input().poll(f);
  EXPECT_TRUE(f.released[0] && !f.down[0]);
  EXPECT_TRUE(f.pressed[1] && f.down[1]);

  struct KeyCase {
    SDL_Scancode sc;
    Key key;
  };
  const KeyCase keys[] = {{SDL_SCANCODE_BACKSPACE, Key::Backspace},
                          {SDL_SCANCODE_RETURN, Key::Enter},
                          {SDL_SCANCODE_KP_ENTER, Key::Enter},
                          {SDL_SCANCODE_ESCAPE, Key::Escape},
                          {SDL_SCANCODE_SPACE, Key::Space},
                          {SDL_SCANCODE_LEFT, Key::Left},
                          {SDL_SCANCODE_DOWN, Key::Down},
                          {SDL_SCANCODE_1, Key::D1},
                          {SDL_SCANCODE_9, Key::D9},
                          {SDL_SCANCODE_0, Key::D0},
                          {SDL_SCANCODE_KP_5, Key::D5},
                          {SDL_SCANCODE_KP_0, Key::D0}};
  for (const KeyCase& k : keys) {
    const int i = static_cast<int>(k.key);
    key(SDL_KEYDOWN, k.sc);
    platform->input().poll(f);
    EXPECT_TRUE(f.key_pressed[i] && f.key_down[i]) << key_name(k.key);
    key(SDL_KEYUP, k.sc);
    platform->input().poll(f);
    EXPECT_TRUE(f.key_released[i] && !f.key_down[i]) << key_name(k.key);
  }
  key(SDL_KEYDOWN, SDL_SCANCODE_A);  // not a game key
  platform->input().poll(f);
  for (int i = 0; i < kKeyCount; ++i) EXPECT_FALSE(f.key_pressed[i]);

  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  push(pad);
  platform->input().poll(f);
  EXPECT_TRUE(f.gamepad_pressed && f.gamepad_down);
  pad.type = SDL_CONTROLLERBUTTONUP;
  push(pad);
  platform->input().poll(f);
  EXPECT_TRUE(!f.gamepad_pressed && !f.gamepad_down);

  EXPECT_FALSE(f.quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  platform->input().poll(f);
  EXPECT_TRUE(f.quit);
}

TEST_F(SdlRender, DisplaySizesFullScreenAndVsync) {
  ASSERT_TRUE(start());
  SdlDisplay& d = platform->display();
  const int modes[][2] = {{854, 480}, {1024, 576}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
  for (const auto& m : modes) {
    d.set_window_size(m[0], m[1]);
    EXPECT_EQ(d.window_width(), m[0]);
    EXPECT_EQ(d.window_height(), m[1]);
  }
  EXPECT_FALSE(d.fullscreen());
  d.set_fullscreen(true);
  EXPECT_TRUE(d.fullscreen());
  d.set_fullscreen(false);
  EXPECT_FALSE(d.fullscreen());
  EXPECT_FALSE(d.vsync());
  d.reset(false);
  EXPECT_FALSE(d.vsync());
  d.reset(true);
  EXPECT_TRUE(d.vsync());
  EXPECT_EQ(d.os(), OsKind::Linux);
}

TEST_F(SdlRender, PlaceholderIsDeterministicAndFramesDiffer) {
  for (const SpriteInfo& s : sprites.rows()) {
    const Pixels a = placeholder_sprite(s, 1), b = placeholder_sprite(s, 1);
    EXPECT_EQ(a.width, s.width);
    EXPECT_EQ(a.height, s.height);
    EXPECT_EQ(a.rgba, b.rgba) << s.name;
    if (s.frames > 1) {
      EXPECT_NE(placeholder_sprite(s, 0).rgba, a.rgba) << s.name;
    }
    // Frame numbers wrap like the game's image index.
    EXPECT_EQ(placeholder_sprite(s, 1 + s.frames).rgba, a.rgba) << s.name;
    EXPECT_EQ(placeholder_sprite(s, 1 - s.frames).rgba, a.rgba) << s.name;
  }
  EXPECT_NE(placeholder_colour("spr_box"), placeholder_colour("spr_boy"));
  const Pixels page = placeholder_page("Page1.png", kPlaceholderPageWidth, kPlaceholderPageHeight);
  EXPECT_EQ(page.rgba, placeholder_page("Page1.png", kPlaceholderPageWidth, kPlaceholderPageHeight).rgba);
}

TEST_F(SdlRender, PlaceholderLabelsKeepWholeWordsAndNeverReadMirrored) {
  struct Case {
    const char* name;
    int width, lines;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"spr_portluci_blink", 126, 3, {"portluci blink"}},
      {"spr_portluci_blink", 56, 3, {"portluci", "blink"}},
      {"spr_portluci_blink", 56, 1, {"portluci"}},
      {"spr_inv_knife", 60, 3, {"inv knife"}},
      {"spr_c4berries_bush1", 40, 3, {"bush1"}},  // a word too long for the box is left out
      {"bg_portroom", 200, 3, {"portroom"}},
      {"spr_x", 3, 3, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(placeholder_label(c.name, c.width, c.lines), c.want) << c.name << " " << c.width;

  // A box that looks the same mirrored but for its label: drawn either way round, it shows alike.
  ASSERT_TRUE(start());
  r().begin_frame();
  background();
  r().draw_sprite({.sprite = 5, .x = 100, .y = 100});
  r().draw_sprite({.sprite = 5, .x = 260, .y = 100, .xscale = -1});  // its origin is the left edge: 200..259
  r().end_frame();
  const Pixels p = shot(dir / "shot.png");
  int differ = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 0; x < 60; ++x) differ += !near(p.at(100 + x, y), p.at(200 + x, y), 3);
  EXPECT_EQ(differ, 0);
}

TEST_F(SdlRender, PlaceholderShapesTellKindsApart) {
  // Characters and backgrounds are not plain boxes: the box shows through around a figure,
  // and a background is opaque edge to edge.
  const SpriteInfo& box = *sprites.get(0);
  const SpriteInfo& girl = *sprites.get(1);
  const SpriteInfo& cat = *sprites.get(2);
  const SpriteInfo& bg = *sprites.get(3);
  auto alpha_at = [](const SpriteInfo& s, int x, int y) { return placeholder_sprite(s, 0).at(x, y).a; };
  EXPECT_EQ(alpha_at(box, 20, 24), 200);
  EXPECT_LT(alpha_at(girl, 2, 50), 100);
  EXPECT_EQ(alpha_at(girl, 24, 50), 255);  // the dress
  EXPECT_LT(alpha_at(cat, 62, 38), 100);
  EXPECT_EQ(alpha_at(cat, 36, 25), 255);  // the body
  EXPECT_EQ(alpha_at(bg, 199, 99), 255);
  // One dress for the girl in every pose.
  const SpriteInfo stand{"spr_nyla_stand", 1, 48, 96, 20, 95, 8, 10, 40, 95};
  EXPECT_EQ(placeholder_sprite(stand, 0).at(24, 50), placeholder_sprite(girl, 0).at(24, 50));
  // Windows, dialogs and buttons are opaque edge to edge, whatever lies behind them.
  for (PlaceholderLook look : {PlaceholderLook::Paper, PlaceholderLook::Panel, PlaceholderLook::Button}) {
    const Pixels w = placeholder_sprite({"spr_window", 4, 80, 30, 0, 0, 0, 0, 79, 29, look}, 2);
    int clear = 0;
    for (int y = 0; y < w.height; ++y)
      for (int x = 0; x < w.width; ++x) clear += w.at(x, y).a != 255;
    EXPECT_EQ(clear, 0) << static_cast<int>(look);
  }
  // The collision box is outlined in its own colour.
  const Pixels g = placeholder_sprite(girl, 0);
  EXPECT_NE(g.at(girl.left, 60), g.at(girl.left - 2, 60));
  // Film grain covers the screen, so it is sparse specks on a clear ground, new each frame.
  const SpriteInfo grain{"spr_grain", 2, 64, 64, 0, 0, 0, 0, 63, 63};
  const Pixels f0 = placeholder_sprite(grain, 0), f1 = placeholder_sprite(grain, 1);
  int opaque = 0, differ = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      opaque += f0.at(x, y).a > 0;
      differ += f0.at(x, y).a != f1.at(x, y).a;
    }
  EXPECT_GT(opaque, 0);
  EXPECT_LT(opaque, 64 * 64 / 10);
  EXPECT_GT(differ, 0);
}

TEST_F(SdlRender, MissingFontKeepsRunningAndMeasuresByCharacter) {
  setenv("NYLA_FONT", (dir / "no_such_font.ttf").c_str(), 1);
  ASSERT_TRUE(start({.use_fontconfig = false}));
  unsetenv("NYLA_FONT");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("fonts-wqy-microhei"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("no_such_font.ttf"), std::string::npos) << messages[0];
  EXPECT_DOUBLE_EQ(r().text_width("Größe"), 5 * SdlText::kFallbackWidth);
  EXPECT_DOUBLE_EQ(r().text_height("Größe"), SdlText::kFallbackHeight);
  r().begin_frame();
  background();
  r().draw_text(10, 10, "妮拉·维伊……", {});
  r().end_frame();
  const Pixels p = shot(dir / "shot.png");
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_FALSE(ink(p.at(x, y)));
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SdlRender, BrokenPicturesBecomePlaceholdersWithOneWarningEach) {
  std::ofstream(dir / "assets" / "broken.png") << "not a picture at all";
  std::ofstream(dir / "assets" / "sprites" / "spr_box.png") << "\x89PNG\r\n\x1a\n truncated";
  ASSERT_TRUE(start());
  SdlImageLoader& images = platform->images();
  struct Case {
    const char* file;
    const char* words;
  };
  for (Case c : {Case{"Page1.png", "not found"}, Case{"broken.png", "broken.png"}}) {
    messages.clear();
    const ImageId a = images.load(c.file, 5, 7);
    const ImageId b = images.load(c.file, 0, 0);  // the same file again: no second warning
    ASSERT_EQ(messages.size(), 1u) << c.file;
    EXPECT_NE(messages[0].find(c.words), std::string::npos) << messages[0];
    EXPECT_NE(a, b);
    EXPECT_TRUE(images.loaded(a) && images.placeholder(a));
    EXPECT_EQ(images.info(a).width, kPlaceholderPageWidth);
    EXPECT_EQ(images.info(a).height, kPlaceholderPageHeight);
    EXPECT_EQ(images.info(a).xorig, 5);
    images.release(a);
    images.release(b);
    EXPECT_FALSE(images.loaded(a));
  }
  // A broken sprite strip: one warning, and the placeholder draws in its place.
  messages.clear();
  r().begin_frame();
  background();
  r().draw_sprite({.sprite = 0, .x = 10, .y = 10});
  r().draw_sprite({.sprite = 0, .frame = 1, .x = 100, .y = 10});
  const ImageId page = images.load("Page2.png", 0, 0);
  r().draw_image(page, 200, 0, 1, 1, c_white, 1);
  r().end_frame();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("spr_box.png"), std::string::npos) << messages[0];
  const Pixels p = shot(dir / "shot.png");
  EXPECT_EQ(mismatches(p, 10, 10, placeholder_sprite(*sprites.get(0), 0), false, 1), 0);
  EXPECT_EQ(
      mismatches(p, 200, 0, placeholder_page("Page2.png", kPlaceholderPageWidth, kPlaceholderPageHeight),
                 false, 1),
      0);
}

// A picture of w x h where pixel (x, y) is colour(x, y), written as PNG.
template <class F> void write_png(const fs::path& path, int w, int h, F colour) {
  Pixels p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x, y, colour(x, y));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
  SDL_FreeSurface(s);
}

TEST_F(SdlRender, FilesReplacePlaceholders) {
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  write_png(dir / "assets" / "sprites" / "spr_real.png", 16, 8,
            [&](int x, int) { return x < 8 ? red : green; });
  write_png(dir / "assets" / "Page3.png", 30, 20, [&](int, int) { return blue; });
  ASSERT_TRUE(start());
  const ImageId page = platform->images().load("Page3.png", 15, 10);
  EXPECT_FALSE(platform->images().placeholder(page));
  EXPECT_EQ(platform->images().info(page).width, 30);
  r().begin_frame();
  background();
  r().draw_sprite({.sprite = 4, .frame = 0, .x = 10, .y = 10});
  r().draw_sprite({.sprite = 4, .frame = 1, .x = 30, .y = 10});
  r().draw_sprite({.sprite = 4, .frame = 1, .x = 50, .y = 10, .colour = {0, 128, 0}});
  r().draw_image(page, 100, 100, 2, 1, c_white, 1);  // origin (15, 10) scaled: spans 70..129, 90..109
  r().end_frame();
  EXPECT_TRUE(messages.empty());
  const Pixels p = shot(dir / "shot.png");
  EXPECT_EQ(p.at(13, 13), red);
  EXPECT_EQ(p.at(33, 13), green);
  EXPECT_TRUE(near(p.at(53, 13), {0, 128, 0, 255}, 1));  // tinted
  EXPECT_EQ(p.at(70, 90), blue);
  EXPECT_EQ(p.at(129, 109), blue);
  EXPECT_TRUE(near(p.at(69, 95), kBg, 0));
  EXPECT_TRUE(near(p.at(130, 95), kBg, 0));
  // The game writes its stand-in labels on placeholders only.
  EXPECT_FALSE(r().shows_placeholder(4));
  EXPECT_TRUE(r().shows_placeholder(0));
  EXPECT_FALSE(r().shows_placeholder(kNone));
}

TEST_F(SdlRender, PictureSizesAreReadFromTheHeaderAlone) {
  const Rgba grey{90, 90, 90, 255};
  write_png(dir / "wide.png", 37, 5, [&](int, int) { return grey; });
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 21, 13, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SaveJPG(s, (dir / "photo.jpg").string().c_str(), 80), 0);
  SDL_FreeSurface(s);
  std::ofstream(dir / "text.png") << "not a picture";
  EXPECT_EQ(picture_header_size(dir / "wide.png"), (std::pair{37, 5}));
  EXPECT_EQ(picture_header_size(dir / "photo.jpg"), (std::pair{21, 13}));
  EXPECT_FALSE(picture_header_size(dir / "text.png"));
  EXPECT_FALSE(picture_header_size(dir / "missing.png"));
}

// A picture beyond the bound would take gigabytes once decoded: refused unread.
TEST_F(SdlRender, PicturesLargerThanTheBoundAreRefusedWithOneWarning) {
  const Rgba red{255, 0, 0, 255};
  write_png(dir / "assets" / "Huge.png", kMaxPictureSide + 1, 1, [&](int, int) { return red; });
  write_png(dir / "assets" / "sprites" / "spr_real.png", kMaxPictureSide + 2, 8,
            [&](int, int) { return red; });
  ASSERT_TRUE(start());
  SdlImageLoader& images = platform->images();
  const ImageId a = images.load("Huge.png", 0, 0);
  const ImageId b = images.load("Huge.png", 0, 0);
  EXPECT_TRUE(images.placeholder(a) && images.placeholder(b));
  EXPECT_EQ(images.info(a).width, kPlaceholderPageWidth);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("larger than"), std::string::npos) << messages[0];

  messages.clear();
  r().begin_frame();
  background();
  r().draw_sprite({.sprite = 4, .x = 10, .y = 10});
  r().draw_sprite({.sprite = 4, .frame = 1, .x = 30, .y = 10});
  r().end_frame();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("spr_real.png"), std::string::npos) << messages[0];
  const Pixels p = shot(dir / "shot.png");
  EXPECT_EQ(mismatches(p, 10, 10, placeholder_sprite(*sprites.get(4), 0), false, 1), 0);
}

// A pass through every room must not keep every room's pictures.
TEST_F(SdlRender, BuiltSpritesStayWithinTheBudgetAndAReleasedOneGoes) {
  SpriteTable big;
  const int count = 48;  // 854 x 480 each: 1.6 MB, 75 MB in all
  for (int n = 0; n < count; ++n)
    big.add(
        {"bg_room" + std::to_string(n), 1, kGuiWidth, kGuiHeight, 0, 0, 0, 0, kGuiWidth - 1, kGuiHeight - 1});
  ASSERT_TRUE(start());
  SdlRenderer& sdl = platform->renderer();
  sdl.set_sprites(&big);
  const std::size_t one = static_cast<std::size_t>(kGuiWidth) * kGuiHeight * 4;
  for (int n = 0; n < count; ++n) {
    sdl.begin_frame();
    sdl.draw_sprite({.sprite = n});
    sdl.draw_sprite({.sprite = 0});  // drawn every frame: never the one to go
    sdl.end_frame();
    EXPECT_LE(sdl.texture_bytes(), SdlRenderer::kTextureBudget) << n;
  }
  EXPECT_GT(sdl.texture_bytes(), SdlRenderer::kTextureBudget - 2 * one);
  const std::size_t before = sdl.texture_bytes();
  sdl.release_sprite(count - 1);
  EXPECT_EQ(sdl.texture_bytes(), before - one);
  sdl.release_sprite(count - 1);  // twice is once
  EXPECT_EQ(sdl.texture_bytes(), before - one);

  // Drawn again, it is built again and draws as before.
  sdl.begin_frame();
  sdl.draw_sprite({.sprite = count - 1});
  sdl.end_frame();
  EXPECT_EQ(sdl.texture_bytes(), before);
  const Pixels p = shot(dir / "shot.png");
  EXPECT_EQ(mismatches(p, 0, 0, placeholder_sprite(*big.get(count - 1), 0), false, 1), 0);

  // A new room keeps what it shows of what is built, and nothing else.
  const SpriteId used[] = {0, count - 1, count};  // the last is not built: nothing to keep
  sdl.room_sprites(used);
  EXPECT_EQ(sdl.texture_bytes(), 2 * one);
  sdl.begin_frame();
  sdl.draw_sprite({.sprite = 1});
  sdl.end_frame();
  EXPECT_EQ(sdl.texture_bytes(), 3 * one);
  sdl.set_sprites(&sprites);
}

// Bubbles are sized by the measured width, so the headless runs must lay the Chinese lines out
// as the window draws them; their ellipses, dashes and quotes are full width in the font.
TEST_F(SdlRender, TheHeadlessMeasureOfTheChineseLinesIsTheDrawnWidth) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(platform->renderer().text().has_font()) << "install fonts-wqy-microhei";
  HeadlessRenderer headless;
  int compared = 0;
  for (const game::DialogueRole& role : game::all_dialogue_roles()) {
    const TextTable& t = game::texts().table(game::dialogue_table_name(role.stem, game::Lang::ENG));
    for (long id = 1; id <= role.caller_max; ++id) {
      const std::string* line = t.find(id);
      // Latin letters and digits are proportional in the font; the headless counts them alike.
      if (!line || line->empty()) continue;
      bool wide_only = true;
      for (char32_t cp : utf8::decode(*line)) wide_only = wide_only && cp >= 0x2000;
      if (!wide_only) continue;
      ++compared;
      EXPECT_DOUBLE_EQ(headless.text_width(*line), r().text_width(*line))
          << role.stem << " " << id << " " << *line;
    }
  }
  EXPECT_GT(compared, 300);
}

// The continue marker stands beside the end piece, and the bubble's length follows the text's
// width in the font: for every line a bubble shows, in every set, the marker's box must not
// cover the text's (a last letter or full stop under the marker was the fault).
TEST_F(SdlRender, TheContinueMarkerClearsTheTextOfEveryBubbleLineInEverySet) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(platform->renderer().text().has_font()) << "install fonts-wqy-microhei";
  std::string error;
  const auto table = load_sprite_table(data_dir() / "sprites.tsv", &error);
  ASSERT_TRUE(table) << error;
  const SpriteInfo* marker = table->find("spr_speakclose");
  ASSERT_NE(marker, nullptr);
  constexpr double bx = 100, by = 100;  // the builder's place
  int lines = 0;
  for (const game::DialogueRole& role : game::all_dialogue_roles()) {
    if (role.role == "A" || role.role == "B") continue;  // answers stand in the window, not in bubbles
    for (game::Lang l : game::kLangs) {
      const TextTable& t = game::texts().table(game::dialogue_table_name(role.stem, l));
      for (int id : t.ids()) {
        const std::string& text = t.get(id);
        if (text.empty()) continue;
        ++lines;
        const double w = r().text_width(text), h = r().text_height(text);
        const double text_l = bx + game::kBubbleTextDx, text_r = text_l + w;
        const game::BubbleSpan span = game::bubble_span(bx, w);
        const double ml = span.end_x + game::kMarkerDx - marker->xorig, mr = ml + marker->width;
        const double mt = by + game::kMarkerDy - marker->yorig, mb = mt + marker->height;
        const bool overlap = ml < text_r && text_l < mr && mt < by + h && by < mb;
        EXPECT_FALSE(overlap) << role.stem << " " << game::lang_code(l) << " " << id << ": text ends at "
                              << text_r - bx << ", the marker starts at " << ml - bx << ": " << text;
      }
    }
  }
  EXPECT_GT(lines, 1500) << "the dialogue tables were not found";
}

TEST_F(SdlRender, TypingALineRasterisesItOnce) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(platform->renderer().text().has_font());
  const std::string line = "妮拉·维伊……“Größe” ¿Qué? Найла";
  const std::size_t before = platform->renderer().text().rasterised();
  double last = 0;
  for (long n = 1; n <= static_cast<long>(utf8::length(line)); ++n) {
    r().begin_frame();
    r().draw_text(10, 10, line, {.chars = n});
    r().end_frame();
    // The typed part grows as the measure of the same prefix says.
    const double w = r().text_width(utf8::prefix(line, n));
    EXPECT_GE(w, last);
    last = w;
  }
  r().begin_frame();
  r().draw_text(10, 10, line, {});
  r().end_frame();
  EXPECT_EQ(platform->renderer().text().rasterised() - before, 1u);
  EXPECT_DOUBLE_EQ(last, r().text_width(line));
}

TEST_F(SdlRender, ControlCharactersAreNotDrawn) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(platform->renderer().text().has_font());
  // One verse of the game ends in a carriage return and a line feed.
  EXPECT_DOUBLE_EQ(r().text_width("¡Hola!\r\n"), r().text_width("¡Hola!"));
  r().begin_frame();
  background();
  r().draw_text(10, 10, "¡Hola!\r\n", {});
  r().end_frame();
  const Pixels p = shot(dir / "shot.png");
  const int right = 10 + static_cast<int>(std::ceil(r().text_width("¡Hola!")));
  for (int y = 0; y < 40; ++y)
    for (int x = right + 2; x < right + 40; ++x) ASSERT_FALSE(ink(p.at(x, y))) << x << "," << y;
}

}  // namespace
}  // namespace nyla
