/*
 * Works out the window size from the stored mode and passes it to the display; apply_display_mode
 * has to run before size_window, which only reads the stored size.
 */
#include "game/core/display_mode.hpp"

#include <cmath>

#include "engine/world/world.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

namespace {

constexpr WindowSize kModes[] = {{854, 480},  {1024, 576}, {1280, 720},
                                 {1366, 768}, {1600, 900}, {1920, 1080}};

// From a small phone screen to an 8K one; a stored size outside this is a broken value.
constexpr WindowSize kSmallest{320, 180}, kLargest{7680, 4320};

// Tested before rounding, so lround and the int cast only see finite values in range. A width of
// 319.6 is refused though it would round to 320.
bool showable(double w, double h) {
  return std::isfinite(w) && std::isfinite(h) && w >= kSmallest.width && w <= kLargest.width &&
         h >= kSmallest.height && h <= kLargest.height;
}

}  // namespace

WindowSize display_mode_size(double hdmode, double xres, double yres) {
  for (int m = 1; m <= 6; ++m)
    if (Real(hdmode) == m) return kModes[m - 1];
  if (!showable(xres, yres)) return kModes[0];
  return WindowSize{static_cast<int>(std::lround(xres)), static_cast<int>(std::lround(yres))};
}

void apply_display_mode() {
  const WindowSize s = display_mode_size(g.hdmode, g.xres, g.yres);
  g.xres = s.width;
  g.yres = s.height;
}

void size_window() {
  // Without a display service the stored size is kept and nothing is resized.
  if (Display* d = world().services().display) d->set_window_size(g.xres.i(), g.yres.i());
}

}  // namespace nyla::game
