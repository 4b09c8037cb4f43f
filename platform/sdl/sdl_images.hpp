#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/services/system.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace nyla {

// The largest picture side taken from a file; the renderer's own texture limit may be lower.
inline constexpr int kMaxPictureSide = 8192;

// Width and height from a PNG or JPEG file's header, read without decoding the picture;
// nothing for other files or a header that cannot be read.
std::optional<std::pair<int, int>> picture_header_size(const std::filesystem::path& path);
// Why a picture of w x h (in pieces of piece_w each) cannot be taken: beyond kMaxPictureSide
// or the renderer's largest texture; "" when it can.
std::string picture_too_large(SDL_Renderer* renderer, int w, int h, int piece_w);

// Page pictures from the assets directory. A file that is missing or cannot be read becomes
// a placeholder page named after it, with one warning per file name.
class SdlImageLoader final : public ImageLoader {
 public:
  SdlImageLoader(SDL_Renderer* renderer, std::filesystem::path assets_dir);
  ~SdlImageLoader() override;
  SdlImageLoader(const SdlImageLoader&) = delete;
  SdlImageLoader& operator=(const SdlImageLoader&) = delete;

  ImageId load(std::string_view file, double xorig, double yorig) override;
  void release(ImageId image) override;
  bool loaded(ImageId image) const override;
  ImageInfo info(ImageId image) const override;

  SDL_Texture* texture(ImageId image) const;
  // True when the picture is a stand-in for a file that could not be read.
  bool placeholder(ImageId image) const override;

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    ImageInfo info;
    bool placeholder = false;
  };
  const Slot* slot(ImageId image) const;
  SDL_Texture* load_file(const std::filesystem::path& path, std::string_view file, ImageInfo* info);
  SDL_Texture* make_placeholder(std::string_view file, ImageInfo* info);

  SDL_Renderer* renderer_;
  std::filesystem::path assets_dir_;
  // Ids are never reused, so a stale id draws nothing rather than another picture.
  std::map<ImageId, Slot> slots_;
  ImageId next_ = 0;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace nyla
