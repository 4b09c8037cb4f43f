#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/sdl_display.hpp"
#include "platform/sdl/sdl_images.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace nyla {

struct SdlOptions {
  int width = 854, height = 480;
  bool fullscreen = false;
  bool vsync = false;
  std::filesystem::path assets_dir{};
  std::string font_path{};  // else NYLA_FONT, else fontconfig
  std::string title = "Nyla";
  bool use_fontconfig = true;
};

// Whether a window has somewhere to open: a display (DISPLAY or WAYLAND_DISPLAY), or a video
// driver chosen on purpose (SDL_VIDEODRIVER, such as the tests' dummy one). Without either,
// SDL falls back to a driver that shows nothing, and the game would run unseen. Elsewhere than
// on Linux and the BSDs the system always has its own display.
bool display_reachable();

// The window, drawing, text, pictures and input on SDL2, in the order they must be torn down.
class SdlPlatform {
 public:
  // nullptr and *error when SDL, the window or the renderer cannot start.
  static std::unique_ptr<SdlPlatform> create(const SdlOptions& options, std::string* error);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  SdlDisplay& display() { return *display_; }
  SdlRenderer& renderer() { return *renderer_; }
  SdlInput& input() { return *input_; }
  SdlImageLoader& images() { return *images_; }

 private:
  SdlPlatform() = default;
  struct Libraries {
    bool sdl = false, ttf = false, img = false;
    ~Libraries();
  };
  Libraries libs_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<SdlImageLoader> images_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlInput> input_;
};

}  // namespace nyla
