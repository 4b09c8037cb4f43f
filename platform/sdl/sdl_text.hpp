#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/services/renderer.hpp"
#include "platform/sdl/sdl_font.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace nyla {

struct FontOptions {
  std::string path;            // tried first; then the NYLA_FONT environment variable
  bool use_fontconfig = true;  // then the installed fonts
  int pixel_size = 16;
};

// Text in the game's one font. Each line is rasterised once, in white, and kept in a
// least-recently-used cache; colour and alpha are applied when it is drawn, and the typewriter
// draws the left part of the cached line, so a line being typed is not rasterised again.
class SdlText {
 public:
  SdlText(SDL_Renderer* renderer, const FontOptions& options);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool has_font() const { return font_ != nullptr; }
  const FontFile& font_file() const { return file_; }

  // At scale 1. Without a font every character counts a fixed width.
  double width(std::string_view text);
  double height(std::string_view text);
  // x, y in render-target pixels.
  void draw(double x, double y, std::string_view text, const TextStyle& style);

  // Lines rasterised so far (the cache's misses).
  std::size_t rasterised() const { return rasterised_; }

  static constexpr int kFallbackWidth = 8, kFallbackHeight = 16;
  static constexpr std::size_t kCacheLines = 256;

 private:
  struct Line {
    std::string text;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<int> prefix_width;  // by character count; -1 not measured yet
  };
  void open_font(const FontOptions& options);
  Line* line(const std::string& text);
  int prefix_width(Line& l, std::size_t chars);

  SDL_Renderer* renderer_;
  TTF_Font* font_ = nullptr;
  FontFile file_;
  std::list<Line> lines_;  // most recent first
  std::unordered_map<std::string_view, std::list<Line>::iterator> index_;
  std::size_t rasterised_ = 0;
};

}  // namespace nyla
