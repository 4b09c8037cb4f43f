/*
 * Measures the SDL renderer twice: the steady cost of a crowded frame, and the time from creating
 * the platform to its first finished frame. Both benchmarks choose SDL's drivers through the
 * environment first, then draw from the same small sprite table. Each frame runs from begin_frame
 * through the world's sprites to the Gui layer's text and end_frame. The code is built only with
 * NYLA_WITH_SDL.
 */
#ifdef NYLA_WITH_SDL
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.hpp"

namespace nyla {
namespace {

// Has to run before SdlPlatform::create. The final 0 leaves a variable that is already set alone,
// so another driver can be chosen from outside.
void headless_sdl() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
}

// The order matters, because sprites are drawn by index: 0 is the background and 1 to 10 are the
// figures and items.
SpriteTable bench_sprites() {
  SpriteTable t;
  t.add({"bg_bench_room", 1, 854, 480, 0, 0, 0, 0, 853, 479});
  t.add({"spr_nyla_walk", 8, 60, 120, 30, 119, 10, 10, 50, 119});
  t.add({"spr_mid_walk", 6, 64, 40, 32, 39, 4, 4, 60, 39});
  for (int i = 0; i < 8; ++i) t.add({"spr_item" + std::to_string(i), 2, 48, 48, 24, 24, 0, 0, 47, 47});
  return t;
}

const char* const kLines[10] = {
    "妮拉·维伊……",
    "Größe und Übermut",
    "¿Qué hay aquí?",
    "Найла смотрит в окно.",
    "“Hallo?” — nichts.",
    "Ein Schlüssel aus Messing.",
    "La puerta está cerrada.",
    "Это не работает.",
    "这扇门锁着。",
    "Weiter…",
};

// A busy frame: a full-screen background, 200 sprites (mirrored, scaled, faded, turned) and
// 10 lines of cached text, presented at 854 x 480.
void BM_Frame200Sprites10Lines(benchmark::State& state) {
  headless_sdl();
  std::string error;
  auto p = SdlPlatform::create({.vsync = false}, &error);
  if (!p) return state.SkipWithError(error.c_str());
  const SpriteTable sprites = bench_sprites();
  Renderer& r = p->renderer();
  r.set_sprites(&sprites);
  long frame = 0;
  for (auto _ : state) {
    r.begin_frame();
    r.set_view(static_cast<double>(frame % 7), 0);
    r.draw_sprite({.sprite = 0});
    for (int i = 0; i < 199; ++i) {
      // Skips the background: with 11 sprites, i % 10 gives 0 to 9, so the ids run from 1 to 10.
      const int id = 1 + i % (static_cast<int>(sprites.size()) - 1);
      r.draw_sprite({.sprite = id,
                     .frame = static_cast<int>(frame + i),
                     .x = 20.0 + (i * 37) % 800,
                     .y = 130.0 + (i * 53) % 330,
                     .xscale = i % 2 ? -1.0 : 1.0,
                     .yscale = 1,
                     .angle = i % 10 == 0 ? 15.0 : 0.0,
                     .alpha = i % 5 == 0 ? 0.5 : 1.0});
    }
    r.set_layer(Layer::Gui);
    for (int i = 0; i < 10; ++i) r.draw_text(20, 20 + 22 * i, kLines[i], {.colour = c_dialogue});
    r.end_frame();
    ++frame;
  }
  // A rate counter is divided by the elapsed time, which UseRealTime makes wall time.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame200Sprites10Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first frame on screen: SDL, the window, the font, a sprite and a line.
void BM_StartupToFirstFrame(benchmark::State& state) {
  headless_sdl();
  const SpriteTable sprites = bench_sprites();
  for (auto _ : state) {
    std::string error;
    // The platform is created and destroyed inside the loop, so each iteration starts afresh and
    // its teardown is timed too.
    auto p = SdlPlatform::create({}, &error);
    if (!p) return state.SkipWithError(error.c_str());
    Renderer& r = p->renderer();
    r.set_sprites(&sprites);
    r.begin_frame();
    r.draw_sprite({.sprite = 0});
    r.draw_sprite({.sprite = 1, .x = 400, .y = 400});
    r.set_layer(Layer::Gui);
    r.draw_text(20, 20, kLines[0], {});
    r.end_frame();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace nyla
#endif
