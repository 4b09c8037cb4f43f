#include "platform/headless/headless_renderer.hpp"

#include <algorithm>

#include "engine/core/utf8.hpp"

namespace nyla {

// The calls of a frame are written over those of the frame before last, so that a frame
// allocates nothing once the game is warm.
void HeadlessRenderer::begin_frame() { used_ = 0; }

void HeadlessRenderer::end_frame() {
  current_.resize(used_);
  last_.swap(current_);
  used_ = 0;
}

void HeadlessRenderer::draw_sprite(const SpriteDraw& d) {
  if (d.sprite >= 0) {
    if (static_cast<std::size_t>(d.sprite) >= drawn_.size()) drawn_.resize(d.sprite + 1);
    drawn_[d.sprite] = 1;
  }
  record(DrawCall::Kind::Sprite, d);
}

void HeadlessRenderer::draw_image(ImageId image, double x, double y, double xscale, double yscale,
                                  Colour colour, double alpha) {
  DrawCall& c = record(DrawCall::Kind::Image);
  c.image = image;
  c.x = x;
  c.y = y;
  c.xscale = xscale;
  c.yscale = yscale;
  c.colour = colour;
  c.alpha = alpha;
}

void HeadlessRenderer::draw_rect(double x1, double y1, double x2, double y2, Colour colour, double alpha,
                                 bool) {
  DrawCall& c = record(DrawCall::Kind::Rect);
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  c.alpha = alpha;
}

void HeadlessRenderer::draw_text(double x, double y, std::string_view text, const TextStyle& style) {
  DrawCall& c = record(DrawCall::Kind::Text);
  c.x = x;
  c.y = y;
  c.xscale = c.yscale = style.scale;
  c.colour = style.colour;
  c.alpha = style.alpha;
  c.align = style.align;
  c.text.assign(style.chars >= 0 ? utf8::prefix(text, static_cast<std::size_t>(style.chars)) : text);
}

namespace {

// The game's font draws the wide scripts and the ellipsis, the long dash and the curly quotes
// (all common in the Chinese texts) a full 16 pixels wide; everything else counts 8.
bool full_width(char32_t cp) {
  switch (cp) {
    case U'\u2014':
    case U'\u2015':
    case U'\u2018':
    case U'\u2019':
    case U'\u201C':
    case U'\u201D':
    case U'\u2026': return true;
    default: return cp >= 0x2E80;
  }
}

}  // namespace

double HeadlessRenderer::text_width(std::string_view text) {
  double w = 0;
  for (char32_t cp : utf8::decode(text)) w += full_width(cp) ? 16 : 8;
  return w;
}

void HeadlessRenderer::release_sprite(SpriteId sprite) {
  if (released.size() >= kReleasedKept) released.erase(released.begin());
  released.push_back(sprite);
  if (sprite >= 0 && static_cast<std::size_t>(sprite) < drawn_.size()) drawn_[sprite] = 0;
}

void HeadlessRenderer::room_sprites(std::span<const SpriteId> used) {
  for (std::size_t s = 0; s < drawn_.size(); ++s) {
    const auto id = static_cast<SpriteId>(s);
    if (drawn_[s] && !std::binary_search(used.begin(), used.end(), id)) release_sprite(id);
  }
}

bool HeadlessRenderer::screenshot(const std::filesystem::path& png) {
  screenshots.push_back(png);
  return true;
}

bool HeadlessRenderer::drawn_text_contains(std::string_view needle) const {
  for (const DrawCall& c : last_)
    if (c.kind == DrawCall::Kind::Text && c.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace nyla
