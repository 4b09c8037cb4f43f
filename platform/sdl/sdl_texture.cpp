#include "platform/sdl/sdl_texture.hpp"

#include <SDL.h>

static_assert(nyla::kTextureFormat == SDL_PIXELFORMAT_ARGB8888);

namespace nyla {

SDL_Texture* texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface) {
  // The frame's own format: the software renderer blits it without converting each pixel.
  SDL_Texture* t = nullptr;
  if (surface->format->format == kTextureFormat) {
    t = SDL_CreateTextureFromSurface(renderer, surface);
  } else if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, kTextureFormat, 0)) {
    t = SDL_CreateTextureFromSurface(renderer, same);
    SDL_FreeSurface(same);
  }
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Smooth turning costs the software renderer four times a plain turn; it has no GPU to spare.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  SDL_SetTextureScaleMode(t, info.flags & SDL_RENDERER_SOFTWARE ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* texture_from_pixels(SDL_Renderer* renderer, const Pixels& pixels) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                         pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_Texture* t = texture_from_surface(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace nyla
