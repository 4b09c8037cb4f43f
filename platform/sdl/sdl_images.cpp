/*
 * Loads pictures from the assets directory into SDL textures and hands out ids for them. load()
 * tries the file first and falls back to a drawn placeholder page, so a failed picture still gets
 * an id. Sizes are checked from the file header before decoding, and again on the decoded surface.
 * The loader owns the textures until release() or its own end.
 */
#include "platform/sdl/sdl_images.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/assets/placeholder.hpp"
#include "engine/core/log.hpp"
#include "platform/sdl/sdl_texture.hpp"

namespace nyla {

namespace {

// The bytes 01 2C give 0x012C, which is 300.
std::uint32_t big_endian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

}  // namespace

// Reads only the header of a PNG or JPEG. An empty result means the size is unknown, not that the
// picture is bad: load_file then leaves the verdict to the decoder.
std::optional<std::pair<int, int>> picture_header_size(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), 4)) return std::nullopt;
  if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
    // The signature, then the IHDR chunk's length and name, then width and height.
    if (!in.read(reinterpret_cast<char*>(head.data()) + 4, 20)) return std::nullopt;
    if (std::string_view(reinterpret_cast<char*>(head.data()) + 12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t w = big_endian(&head[16], 4), h = big_endian(&head[20], 4);
    // A larger value would turn negative as an int and pass an upper limit; the largest int keeps
    // it too big.
    if (w > 0x7fffffff || h > 0x7fffffff) return std::pair{0x7fffffff, 0x7fffffff};
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
  }
  if (head[0] == 0xFF && head[1] == 0xD8) {
    // Markers up to the first start-of-frame, which holds height then width.
    in.seekg(2);
    // The guard bounds the walk through a file with endless markers.
    for (int guard = 0; guard < 1000; ++guard) {
      unsigned char m[4];
      if (!in.read(reinterpret_cast<char*>(m), 2) || m[0] != 0xFF) return std::nullopt;
      // Extra FF bytes may pad the space before a marker's code.
      while (m[1] == 0xFF)
        if (!in.read(reinterpret_cast<char*>(m) + 1, 1)) return std::nullopt;
      // These markers stand alone, with no length after them.
      if (m[1] == 0xD8 || (m[1] >= 0xD0 && m[1] <= 0xD7) || m[1] == 0x01) continue;
      if (!in.read(reinterpret_cast<char*>(m) + 2, 2)) return std::nullopt;
      const std::uint32_t len = big_endian(m + 2, 2);
      // C4, C8 and CC lie within the start-of-frame range but are not frames, so they are skipped
      // by length like other segments.
      const bool frame = m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC;
      if (frame) {
        unsigned char f[5];
        if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
        // f[0] is the sample precision, so height starts at byte 1 and width at byte 3.
        return std::pair{static_cast<int>(big_endian(f + 3, 2)), static_cast<int>(big_endian(f + 1, 2))};
      }
      if (len < 2) return std::nullopt;
      // The length counts its own two bytes, already read: a segment of 16 has 14 left to skip.
      in.seekg(len - 2, std::ios::cur);
    }
  }
  return std::nullopt;
}

// Returns an empty string when the picture fits, else the reason. The renderer's width limit
// applies to piece_w alone, so a wide picture cut into narrower pieces can pass, while its full
// width need only keep to kMaxPictureSide.
std::string picture_too_large(SDL_Renderer* renderer, int w, int h, int piece_w) {
  int max_w = kMaxPictureSide, max_h = kMaxPictureSide;
  SDL_RendererInfo info{};
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) max_w = std::min(max_w, info.max_texture_width);
    if (info.max_texture_height > 0) max_h = std::min(max_h, info.max_texture_height);
  }
  if (w <= kMaxPictureSide && h <= max_h && piece_w <= max_w) return "";
  return std::to_string(w) + " x " + std::to_string(h) + " is larger than " + std::to_string(max_w) + " x " +
         std::to_string(max_h);
}

SdlImageLoader::SdlImageLoader(SDL_Renderer* renderer, std::filesystem::path assets_dir)
    : renderer_(renderer), assets_dir_(std::move(assets_dir)) {}

SdlImageLoader::~SdlImageLoader() {
  // The renderer must still exist here, since destroying it frees its textures as well.
  for (auto& [id, s] : slots_) SDL_DestroyTexture(s.texture);
}

SDL_Texture* SdlImageLoader::load_file(const std::filesystem::path& path, std::string_view file,
                                       ImageInfo* info) {
  // Each failing branch below leaves its reason here; a size refused from the header has set it in
  // the condition itself, so that branch is empty.
  std::string why;
  std::error_code ec;
  SDL_Texture* t = nullptr;
  // Refused before it is decoded where the header tells: such a picture takes gigabytes.
  const auto size = picture_header_size(path);
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = "not found";
  } else if (size && !(why = picture_too_large(renderer_, size->first, size->second, size->first)).empty()) {
  } else if (SDL_Surface* s = IMG_Load(path.string().c_str())) {
    // Checked again for formats whose header was not read above.
    why = picture_too_large(renderer_, s->w, s->h, s->w);
    if (why.empty()) t = texture_from_surface(renderer_, s);
    if (why.empty() && !t) why = SDL_GetError();
    info->width = s->w, info->height = s->h;
    SDL_FreeSurface(s);
  } else {
    why = IMG_GetError();
  }
  // The name is inserted only on failure, so each file is warned of once, however often it is
  // loaded.
  if (!t && warned_.insert(std::string(file)).second)
    log_warning("picture " + path.string() + ": " + why + "; a placeholder page stands in");
  return t;
}

SDL_Texture* SdlImageLoader::make_placeholder(std::string_view file, ImageInfo* info) {
  const Pixels page = placeholder_page(file, kPlaceholderPageWidth, kPlaceholderPageHeight);
  // The page's size replaces whatever a failed load left in info; the origin stays as the caller
  // gave it.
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
  // Ids count up and are not reused, so a released id finds nothing rather than a newer picture.
  const ImageId id = next_++;
  slots_.emplace(id, s);
  return id;
}

void SdlImageLoader::release(ImageId image) {
  auto it = slots_.find(image);
  // An unknown id, or one released before, is ignored.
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
  // False for an unknown id as well as for a real picture; loaded() tells them apart.
  return s && s->placeholder;
}

}  // namespace nyla
