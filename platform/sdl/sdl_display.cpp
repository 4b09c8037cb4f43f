#include "platform/sdl/sdl_display.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/log.hpp"

namespace nyla {

PresentRect fit_frame(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return {};
  const double scale = std::min(double(out_w) / kGuiWidth, double(out_h) / kGuiHeight);
  double w = std::round(kGuiWidth * scale), h = std::round(kGuiHeight * scale);
  // A bar of a pixel or two is rounding, not a different shape: fill the window instead of
  // leaving an undrawn row (1280 x 720 is 1.4988 times 854 wide but 1.5 times 480 high).
  const int slack_w = std::max(2, out_w / 100), slack_h = std::max(2, out_h / 100);
  if (out_w - w <= slack_w) w = out_w;
  if (out_h - h <= slack_h) h = out_h;
  return {static_cast<float>(std::floor((out_w - w) / 2)), static_cast<float>(std::floor((out_h - h) / 2)),
          static_cast<float>(w), static_cast<float>(h)};
}

namespace {

// The size an X11 window really has. Without a window manager nobody takes a full-screen
// request up, yet SDL reports the screen's size from then on, so the window's own geometry is
// the one to trust. Xlib is SDL's to load; nullopt on any other display.
std::optional<std::pair<int, int>> x11_window_size(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  static void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return std::nullopt;
  static auto sync = reinterpret_cast<decltype(&XSync)>(SDL_LoadFunction(xlib, "XSync"));
  static auto geometry = reinterpret_cast<decltype(&XGetGeometry)>(SDL_LoadFunction(xlib, "XGetGeometry"));
  if (!sync || !geometry) return std::nullopt;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  sync(info.info.x11.display, False);
  if (!geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth))
    return std::nullopt;
  return std::pair{static_cast<int>(w), static_cast<int>(h)};
#else
  (void)window;
  return std::nullopt;
#endif
}

// Whether the window covers its whole screen, where its real size can be known (X11); other
// displays take the request in their own time, and SDL's word stands for them.
bool covers_the_screen(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const auto real = x11_window_size(window);
  if (!real || SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) != 0)
    return true;
  return real->first >= mode.w && real->second >= mode.h;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::create(const Settings& s, std::string* error) {
  // On X11 the software renderer's frames go straight to the window. Left to itself SDL would
  // carry them through an OpenGL texture, which on a machine without a graphics card loads a
  // software OpenGL and its compiler: some 90 MB for nothing. A hint the user set stands.
  if (const char* video = SDL_GetCurrentVideoDriver(); video && std::strcmp(video, "x11") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(s.width, 1), std::max(s.height, 1), flags);
  if (!window) {
    if (error) *error = std::string("could not open the window: ") + SDL_GetError();
    return nullptr;
  }
  const Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
  if (!renderer)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer || !SDL_RenderTargetSupported(renderer)) {
    if (error) *error = std::string("could not create a renderer with render targets: ") + SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Some drivers (the software one) wait for the display unless told not to.
  if (SDL_RenderSetVSync(renderer, s.vsync ? 1 : 0) != 0)
    log_info(std::string("vertical sync left as the driver has it: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  log_info(std::string("renderer: ") + info.name);
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(window, renderer, s.fullscreen, s.vsync));
}

SdlDisplay::~SdlDisplay() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlDisplay::set_window_size(int width, int height) {
  // In full screen this sets the size the window returns to.
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
  if (!fullscreen_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

int SdlDisplay::window_width() const {
  int w = 0;
  SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}

int SdlDisplay::window_height() const {
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}

void SdlDisplay::set_fullscreen(bool on) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_warning(std::string("could not change full screen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  if (!on) return;
  // A window manager may take a moment to answer: half a second before giving up.
  for (int wait = 0; wait < 25; ++wait) {
    if (covers_the_screen(window_)) return;
    SDL_PumpEvents();
    SDL_Delay(20);
  }
  // A picture drawn for the screen in a window that kept its size would hang out of it, with
  // the switch out of reach: back to the window as it was.
  log_warning("the display gave no full screen (is there a window manager?); the game stays in a window");
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, width, height);
  fullscreen_ = false;
}

bool SdlDisplay::fullscreen() const { return fullscreen_; }

void SdlDisplay::reset(bool vsync) {
  if (SDL_RenderSetVSync(renderer_, vsync ? 1 : 0) != 0)
    log_warning(std::string("could not change vertical sync: ") + SDL_GetError());
  vsync_ = vsync;
}

bool SdlDisplay::vsync() const { return vsync_; }

void SdlDisplay::show_pointer(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

bool SdlDisplay::pointer_shown() const { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

OsKind SdlDisplay::os() const {
  const char* p = SDL_GetPlatform();
  if (std::strcmp(p, "Windows") == 0) return OsKind::Windows;
  if (std::strcmp(p, "Mac OS X") == 0) return OsKind::MacOs;
  if (std::strcmp(p, "Android") == 0) return OsKind::Android;
  if (std::strcmp(p, "iOS") == 0) return OsKind::Ios;
  return OsKind::Linux;
}

PresentRect SdlDisplay::present_rect() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return fit_frame(w, h);
}

void SdlDisplay::window_to_gui(double wx, double wy, double* gx, double* gy) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // Mouse events come in window points; the output may have more pixels (high density).
  const double sx = ww > 0 ? double(ow) / ww : 1, sy = wh > 0 ? double(oh) / wh : 1;
  const PresentRect r = fit_frame(ow, oh);
  *gx = (wx * sx - r.x) * kGuiWidth / r.w;
  *gy = (wy * sy - r.y) * kGuiHeight / r.h;
}

}  // namespace nyla
