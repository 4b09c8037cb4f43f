#pragma once

namespace nyla::game {

struct WindowSize {
  int width = 854, height = 480;
};

// The window and drawing-surface size of a display mode (1 to 6). Any other mode keeps the
// stored size, but only a size a screen can show; otherwise mode 1's.
WindowSize display_mode_size(double hdmode, double xres, double yres);

// Turns g.hdmode into g.xres and g.yres by the table above.
void apply_display_mode();
// Sizes the window (and with it the drawing surface) to g.xres x g.yres. The interface
// layer stays 854 x 480 whatever the window.
void size_window();

}  // namespace nyla::game
