/*
 * Opens one font and draws single lines of text through a cache of white textures. draw removes
 * control characters, gets the line's texture from line(), crops it to the characters typed so far
 * and tints it. lines_ runs from most to least recently used and index_ finds a line by its text,
 * so the two must change together. Without a font nothing is drawn, and measuring falls back to
 * fixed sizes.
 */
#include "platform/sdl/sdl_text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "platform/sdl/sdl_texture.hpp"

namespace nyla {

namespace {

// Control characters (a stray carriage return at a line's end) would draw as boxes.
std::string printable(std::string_view text) {
  // The cast below matters: where char is signed, the bytes of non-ASCII UTF-8 characters are
  // negative and would be dropped. Line breaks are removed too.
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

std::uint8_t to_byte(double unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, const FontOptions& options) : renderer_(renderer) {
  open_font(options);
}

SdlText::~SdlText() {
  for (Line& l : lines_) SDL_DestroyTexture(l.texture);
  if (font_) TTF_CloseFont(font_);
}

void SdlText::open_font(const FontOptions& options) {
  std::vector<std::string> failures;
  auto try_open = [&](const FontFile& f, std::string_view from) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f.path, ec)) {
      failures.push_back(std::string(from) + " " + f.path + " (not found)");
      return false;
    }
    font_ = TTF_OpenFontIndex(f.path.c_str(), options.pixel_size, f.index);
    if (!font_) {
      failures.push_back(std::string(from) + " " + f.path + " (" + TTF_GetError() + ")");
      return false;
    }
    file_ = f;
    return true;
  };
  // The first file that opens wins: the option, then NYLA_FONT, then fontconfig's list. Failures
  // are gathered on the way and reported in one message.
  bool ok = !options.path.empty() && try_open({options.path, 0}, "font option");
  if (!ok)
    if (const char* env = std::getenv("NYLA_FONT"); env && *env) ok = try_open({env, 0}, "NYLA_FONT");
  if (!ok && options.use_fontconfig)
    for (const FontFile& f : fontconfig_fonts())
      if ((ok = try_open(f, "fontconfig"))) break;

  std::string tried;
  for (const std::string& f : failures) tried += (tried.empty() ? "" : "; ") + f;
  if (!ok) {
    log_error(
        "no font for the game's text" + (tried.empty() ? std::string() : " (tried " + tried + ")") +
        ": install the package fonts-wqy-microhei or set NYLA_FONT to a font file; text will not be drawn");
    return;
  }
  std::string missing;
  for (char32_t c : required_characters())
    if (!TTF_GlyphIsProvided32(font_, c)) utf8::append(missing, c);
  if (!missing.empty())
    log_warning("font " + file_.path + " lacks " + missing + "; install the package fonts-wqy-microhei");
  else if (!tried.empty())
    log_warning("font: " + tried + "; using " + file_.path);
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
}

SdlText::Line* SdlText::line(const std::string& text) {
  if (auto it = index_.find(text); it != index_.end()) {
    // splice moves the node without copying it, so the iterator held in index_ stays valid.
    lines_.splice(lines_.begin(), lines_, it->second);
    return &*it->second;
  }
  // Rendered in white because the colour modulation in draw multiplies it; one texture then serves
  // every colour.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  ++rasterised_;
  SDL_Texture* t = texture_from_surface(renderer_, s);
  // One width per prefix length from 0 to the whole, with -1 for not yet measured: "abc" has 4
  // entries, the last being the full width.
  Line l{text, t, s->w, s->h, std::vector<int>(utf8::length(text) + 1, -1)};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  l.prefix_width.back() = l.width;
  if (lines_.size() >= kCacheLines) {
    // The key is read from the line itself, so the index entry goes before the line does.
    index_.erase(lines_.back().text);
    SDL_DestroyTexture(lines_.back().texture);
    lines_.pop_back();
  }
  lines_.push_front(std::move(l));
  index_.emplace(lines_.front().text, lines_.begin());
  return &lines_.front();
}

int SdlText::prefix_width(Line& l, std::size_t chars) {
  chars = std::min(chars, l.prefix_width.size() - 1);
  int& w = l.prefix_width[chars];
  if (w < 0) {
    const std::string prefix(utf8::prefix(l.text, chars));
    int h = 0;
    if (prefix.empty() || TTF_SizeUTF8(font_, prefix.c_str(), &w, &h) != 0) w = 0;
    // The cap keeps draw's source rectangle inside the texture should a prefix measure wider than
    // the rendered line.
    w = std::min(w, l.width);
  }
  return w;
}

double SdlText::width(std::string_view text) {
  const std::string clean = printable(text);
  if (!font_) return static_cast<double>(utf8::length(clean)) * kFallbackWidth;
  if (clean.empty()) return 0;
  // Looks in the cache without reordering it and renders nothing, so measuring evicts no line. The
  // result leaves out the style's scale.
  if (auto it = index_.find(clean); it != index_.end()) return it->second->width;
  int w = 0, h = 0;
  return TTF_SizeUTF8(font_, clean.c_str(), &w, &h) == 0 ? w : 0;
}

double SdlText::height(std::string_view) { return font_ ? TTF_FontHeight(font_) : kFallbackHeight; }

void SdlText::draw(double x, double y, std::string_view text, const TextStyle& style) {
  // Zero chars means nothing typed yet, while a negative count means the whole line.
  if (!font_ || style.chars == 0 || style.alpha <= 0) return;
  const std::string clean = printable(text);
  if (clean.empty()) return;
  Line* l = line(clean);
  if (!l) return;
  // The typed part is aligned as if it were the whole text, as the game drew its prefixes.
  const int w = style.chars < 0 ? l->width : prefix_width(*l, static_cast<std::size_t>(style.chars));
  if (w <= 0) return;
  // Centred on x 400 with w 100 and scale 2, dw is 200 and the left edge falls at 300.
  const double dw = w * style.scale, dh = l->height * style.scale;
  const double left = style.align == Align::Left ? x : style.align == Align::Center ? x - dw / 2 : x - dw;
  SDL_SetTextureColorMod(l->texture, style.colour.r, style.colour.g, style.colour.b);
  SDL_SetTextureAlphaMod(l->texture, to_byte(style.alpha));
  const SDL_Rect src{0, 0, w, l->height};
  const SDL_FRect dst{static_cast<float>(left), static_cast<float>(y), static_cast<float>(dw),
                      static_cast<float>(dh)};
  SDL_RenderCopyF(renderer_, l->texture, &src, &dst);
}

}  // namespace nyla
