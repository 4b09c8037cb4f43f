#pragma once
#include "engine/assets/placeholder.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace nyla {

// Every texture and the frame share one format.
inline constexpr unsigned kTextureFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888

// Textures as the renderer wants them: alpha-blended, smoothly scaled. nullptr on failure,
// with SDL's error left for the caller to report.
SDL_Texture* texture_from_pixels(SDL_Renderer* renderer, const Pixels& pixels);
SDL_Texture* texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace nyla
