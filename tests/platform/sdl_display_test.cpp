// The real window: its vertical sync and the game's own pointer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/world/world.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace nyla {
namespace {

namespace fs = std::filesystem;

bool light(SDL_Surface* s, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * s->format->BytesPerPixel), s->format, &r, &g, &b);
  return r > 180 && g > 180 && b > 180;
}

bool renderer_waits_for_the_display(SdlDisplay& d) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(d.sdl_renderer(), &info);
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// Fault mended: the renderer was created with vertical sync on, so a setting of 0 still
// held every frame to the display's refresh. Only the boot and the options switch it on.
TEST(SdlDisplay, TheWindowStartsWithoutVerticalSyncAndTheResetSwitchesItBothWays) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  std::string error;
  auto platform = SdlPlatform::create({}, &error);
  ASSERT_TRUE(platform) << error;
  SdlDisplay& d = platform->display();
  EXPECT_FALSE(d.vsync());
  EXPECT_FALSE(renderer_waits_for_the_display(d));
  for (bool on : {true, false, true, false}) {
    d.reset(on);
    EXPECT_EQ(d.vsync(), on);
    EXPECT_EQ(renderer_waits_for_the_display(d), on);
  }
}

// The picture's tip is the pointer: it lands on the interface point under the pointer whatever
// the window's size, and the system's pointer is hidden while the picture is shown.
TEST(SdlDisplay, ThePictureFollowsThePointerThroughTheWindowsScaling) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const fs::path dir = fs::path(::testing::TempDir()) / "nyla_sdl_pointer";
  fs::create_directories(dir);
  std::string error;
  auto platform = SdlPlatform::create({.assets_dir = dir}, &error);
  ASSERT_TRUE(platform) << error;
  SpriteTable sprites;
  sprites.add({"spr_cursor", 1, 20, 26, 0, 0, 0, 0, 19, 25});
  Services s;
  s.renderer = &platform->renderer();
  s.display = &platform->display();
  World w(s, AssetTables{&sprites, nullptr, nullptr});
  RoomDef room;
  room.code = 0;
  room.name = "plain";
  w.set_rooms({room});
  w.start(0);
  ASSERT_TRUE(platform->display().pointer_shown());
  w.set_cursor(0);
  EXPECT_FALSE(platform->display().pointer_shown());

  struct Case {
    int width, height, wx, wy;  // a window and the pointer in it
    int gx, gy;                 // the interface point under the pointer
  };
  const Case cases[] = {
      {854, 480, 300, 200, 300, 200}, {1708, 960, 600, 400, 300, 200}, {1280, 720, 150, 600, 100, 400}};
  for (const Case& c : cases) {
    platform->display().set_window_size(c.width, c.height);
    for (int i = 0; i < 5; ++i) {  // let the window's own events pass first
      SDL_Delay(5);
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = c.wx, e.motion.y = c.wy;
    SDL_PushEvent(&e);
    InputFrame in;
    platform->input().poll(in);
    w.frame(in);
    const fs::path png = dir / ("shot" + std::to_string(c.width) + ".png");
    ASSERT_TRUE(platform->renderer().screenshot(png));
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(light(shot, c.gx + 3, c.gy + 8)) << c.width << ": inside the tip";
    EXPECT_FALSE(light(shot, c.gx - 4, c.gy + 8)) << c.width << ": left of it";
    EXPECT_FALSE(light(shot, c.gx + 3, c.gy - 4)) << c.width << ": above it";
    SDL_FreeSurface(shot);
  }
  w.set_cursor(kNone);
  EXPECT_TRUE(platform->display().pointer_shown());
}

}  // namespace
}  // namespace nyla
