/*
 * Starts SDL, SDL_ttf and SDL_image, then builds the window, picture loader, renderer and input on
 * them. Each step may use what earlier ones made, and the first failure drops the half-built
 * object, whose destructors undo just the steps that succeeded. Teardown runs the other way,
 * libraries last.
 */
#include "platform/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace nyla {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// An empty value counts as unset.
bool set(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}
}  // namespace

bool display_reachable() {
#if defined(_WIN32) || defined(__APPLE__) || defined(__ANDROID__)
  return true;
#else
  return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#endif
}

// Runs after the body of ~SdlPlatform, as libs_ is a member, so the window and textures are gone
// by then. A false flag skips a library that did not start.
SdlPlatform::Libraries::~Libraries() {
  if (img) IMG_Quit();
  if (ttf) TTF_Quit();
  if (sdl) SDL_QuitSubSystem(kSubsystems);
}

SdlPlatform::~SdlPlatform() {
  input_.reset();
  renderer_.reset();
  images_.reset();
  display_.reset();
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(const SdlOptions& o, std::string* error) {
  auto fail = [error](std::string what) {
    if (error) *error = std::move(what);
    return nullptr;
  };
  std::unique_ptr<SdlPlatform> p(new SdlPlatform);
  if (!(p->libs_.sdl = SDL_InitSubSystem(kSubsystems) == 0))
    return fail(std::string("SDL: ") + SDL_GetError());
  if (!(p->libs_.ttf = TTF_Init() == 0)) return fail(std::string("SDL_ttf: ") + TTF_GetError());
  if (!(p->libs_.img = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0))
    return fail(std::string("SDL_image: ") + IMG_GetError());
  p->display_ = SdlDisplay::create({o.width, o.height, o.fullscreen, o.vsync, o.title}, error);
  if (!p->display_) return nullptr;
  p->images_ = std::make_unique<SdlImageLoader>(p->display_->sdl_renderer(), o.assets_dir);
  p->renderer_ =
      SdlRenderer::create(*p->display_, *p->images_, o.assets_dir, {o.font_path, o.use_fontconfig}, error);
  if (!p->renderer_) return nullptr;
  p->input_ = std::make_unique<SdlInput>(*p->display_);
  return p;
}

}  // namespace nyla
