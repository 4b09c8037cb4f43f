#include "platform/sdl/sdl_images.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/placeholder.hpp"
#include "engine/core/log.hpp"
#include "platform/sdl/sdl_texture.hpp"

namespace nyla {

SdlImageLoader::SdlImageLoader(SDL_Renderer* renderer, std::filesystem::path assets_dir)
    : renderer_(renderer), assets_dir_(std::move(assets_dir)) {}

SdlImageLoader::~SdlImageLoader() {
  for (auto& [id, s] : slots_) SDL_DestroyTexture(s.texture);
}

SDL_Texture* SdlImageLoader::load_file(const std::filesystem::path& path, std::string_view file, ImageInfo* info) {
  std::string why;
  std::error_code ec;
  SDL_Texture* t = nullptr;
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = "not found";
  } else if (SDL_Surface* s = IMG_Load(path.string().c_str())) {
    t = texture_from_surface(renderer_, s);
    info->width = s->w, info->height = s->h;
    SDL_FreeSurface(s);
    if (!t) why = SDL_GetError();
  } else {
    why = IMG_GetError();
  }
  if (!t && warned_.insert(std::string(file)).second)
    log_warning("picture " + path.string() + ": " + why + "; a placeholder page stands in");
  return t;
}

SDL_Texture* SdlImageLoader::make_placeholder(std::string_view file, ImageInfo* info) {
  const Pixels page = placeholder_page(file, kPlaceholderPageWidth, kPlaceholderPageHeight);
  info->width = page.width, info->height = page.height;
  return texture_from_pixels(renderer_, page);
}

ImageId SdlImageLoader::load(std::string_view file, double xorig, double yorig) {
  Slot s;
  s.info.xorig = xorig, s.info.yorig = yorig;
  s.texture = load_file(assets_dir_ / std::filesystem::path(std::string(file)), file, &s.info);
  if (!s.texture) {
    s.placeholder = true;
    s.texture = make_placeholder(file, &s.info);
  }
  const ImageId id = next_++;
  slots_.emplace(id, s);
  return id;
}

void SdlImageLoader::release(ImageId image) {
  auto it = slots_.find(image);
  if (it == slots_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  slots_.erase(it);
}

const SdlImageLoader::Slot* SdlImageLoader::slot(ImageId image) const {
  auto it = slots_.find(image);
  return it == slots_.end() ? nullptr : &it->second;
}

bool SdlImageLoader::loaded(ImageId image) const { return slot(image) != nullptr; }

ImageInfo SdlImageLoader::info(ImageId image) const {
  const Slot* s = slot(image);
  return s ? s->info : ImageInfo{};
}

SDL_Texture* SdlImageLoader::texture(ImageId image) const {
  const Slot* s = slot(image);
  return s ? s->texture : nullptr;
}

bool SdlImageLoader::placeholder(ImageId image) const {
  const Slot* s = slot(image);
  return s && s->placeholder;
}

}  // namespace nyla
