#pragma once
#include <memory>
#include <string>

#include "engine/services/system.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace nyla {

// Where the 854 x 480 frame lands in the window's drawing area, in output pixels.
struct PresentRect {
  float x = 0, y = 0, w = kGuiWidth, h = kGuiHeight;
};

// The 854 x 480 frame stretched over a window of the given size. The window sizes of the
// display modes are all within a pixel of 16:9, so the frame fills them exactly; a screen of
// another shape gets bars on two sides.
PresentRect fit_frame(int out_w, int out_h);

// The window and its SDL renderer.
class SdlDisplay final : public Display {
 public:
  struct Settings {
    int width = kGuiWidth, height = kGuiHeight;
    bool fullscreen = false;
    bool vsync = false;  // the boot and the options turn it on when the settings ask
    std::string title = "Nyla";
  };
  static std::unique_ptr<SdlDisplay> create(const Settings& settings, std::string* error);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void set_window_size(int width, int height) override;
  int window_width() const override;
  int window_height() const override;
  void set_fullscreen(bool on) override;
  bool fullscreen() const override;
  void reset(bool vsync) override;
  bool vsync() const override;
  void show_pointer(bool on) override;
  bool pointer_shown() const override;
  OsKind os() const override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdl_renderer() const { return renderer_; }
  PresentRect present_rect() const;
  // A point in window coordinates (mouse events) to interface coordinates.
  void window_to_gui(double wx, double wy, double* gx, double* gy) const;

 private:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, bool fullscreen, bool vsync)
      : window_(window), renderer_(renderer), fullscreen_(fullscreen), vsync_(vsync) {}
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool fullscreen_;
  bool vsync_;
};

}  // namespace nyla
