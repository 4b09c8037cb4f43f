#include "platform/sdl/sdl_texture.hpp"

#include <SDL.h>

namespace nyla {

SDL_Texture* texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* texture_from_pixels(SDL_Renderer* renderer, const Pixels& pixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                      pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_Texture* t = texture_from_surface(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

}  // namespace nyla
