/*
 * Records the draw calls of a frame in current_, which end_frame swaps into last_, where the
 * queries read them. Single calls go through record() into one list, while sprite batches are
 * stored apart with their place in that list, and last_frame() merges the two when asked. The
 * marks in drawn_ outlive the frames: drawing sets them, and release_sprite clears them.
 */
#include "platform/headless/headless_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/utf8.hpp"

namespace nyla {

// The calls of a frame are written over those of the frame before last, so that a frame
// allocates nothing once the game is warm.
void HeadlessRenderer::begin_frame() {
  // The old calls stay in place, so record() can reuse their text buffers; only the counters go
  // back to zero.
  current_.used = 0;
  current_.taken_used = 0;
  current_.batches.clear();
  current_.batched.clear();
}

void HeadlessRenderer::end_frame() {
  // Drops calls left over from a longer frame: with 5 stored and 3 used, the last 2 are stale and
  // would show up in last_frame().
  current_.calls.resize(current_.used);
  std::swap(last_, current_);
  spelt_valid_ = false;
  begin_frame();
}

void HeadlessRenderer::set_sprites(const SpriteTable* sprites) {
  sprites_ = sprites;
  // Only grows, so marks already made survive a change of table.
  if (sprites && sprites->size() > drawn_.size()) drawn_.resize(sprites->size());
}

void HeadlessRenderer::draw_sprite(const SpriteDraw& d) {
  mark_drawn(d.sprite);
  record(DrawCall::Kind::Sprite, d);
}

// add_batch stores these as raw bytes and last_frame copies them back with memcpy, which the
// language allows only for trivially copyable types.
static_assert(std::is_trivially_copyable_v<SpriteDraw> && std::is_trivially_copyable_v<Place>);

// Kept as one block: most frames are never looked at, and a film of grain is a hundred tiles.
template <class T>
void HeadlessRenderer::add_batch(std::span<const T> items, bool places, const SpriteDraw& look) {
  // Must come before the insert below, since `first` is the size of the byte block so far. After 3
  // single calls `before` is 3: the batch belongs between calls 2 and 3.
  current_.batches.push_back({.before = current_.used,
                              .first = current_.batched.size(),
                              .count = items.size(),
                              .layer = layer_,
                              .places = places,
                              .look = look});
  const auto* bytes = reinterpret_cast<const std::byte*>(items.data());
  current_.batched.insert(current_.batched.end(), bytes, bytes + items.size_bytes());
}

void HeadlessRenderer::draw_sprites(std::span<const SpriteDraw> draws) {
  if (draws.empty()) return;
  mark_drawn(draws);
  add_batch(draws, false, {});
}

// The buffer swapped for one of a frame before last, emptied: no copy at all.
void HeadlessRenderer::take_sprites(std::vector<SpriteDraw>& draws) {
  if (draws.empty()) return;
  mark_drawn(draws);
  // A new buffer is added only when this frame has used up those of earlier frames.
  if (current_.taken_used == current_.taken.size()) current_.taken.emplace_back();
  std::vector<SpriteDraw>& kept = current_.taken[current_.taken_used];
  current_.batches.push_back({.before = current_.used,
                              .first = 0,
                              .count = draws.size(),
                              .layer = layer_,
                              .taken = current_.taken_used++});
  std::swap(kept, draws);
  // After the swap the caller holds an old frame's draws; clearing them keeps the capacity for
  // refilling.
  draws.clear();
}

void HeadlessRenderer::draw_sprite_at(const SpriteDraw& look, std::span<const Place> places) {
  if (places.empty()) return;
  mark_drawn(look.sprite);
  add_batch(places, true, look);
}

const std::vector<DrawCall>& HeadlessRenderer::last_frame() const {
  // Without batches the single calls are already in drawing order.
  if (last_.batches.empty()) return last_.calls;
  if (spelt_valid_) return spelt_;
  spelt_.clear();
  std::size_t next = 0;
  auto calls_up_to = [&](std::size_t end) {
    spelt_.insert(spelt_.end(), last_.calls.begin() + static_cast<std::ptrdiff_t>(next),
                  last_.calls.begin() + static_cast<std::ptrdiff_t>(end));
    next = end;
  };
  // `used` only grows within a frame, so `before` never goes down from batch to batch. Calls A B C
  // and a batch of two with `before` 1 come out as A, s1, s2, B, C.
  for (const Batch& b : last_.batches) {
    calls_up_to(b.before);
    const std::byte* at = last_.batched.data() + b.first;
    for (std::size_t i = 0; i < b.count; ++i) {
      SpriteDraw d = b.look;
      if (b.taken != kNotTaken) {
        d = last_.taken[b.taken][i];
      } else if (b.places) {
        Place p;
        // Draws and places share one byte block, so an item may sit at an address not aligned for
        // its type; memcpy copes with that.
        std::memcpy(&p, at + i * sizeof p, sizeof p);
        d.x = p.x;
        d.y = p.y;
      } else {
        std::memcpy(&d, at + i * sizeof d, sizeof d);
      }
      DrawCall& c = spelt_.emplace_back();
      static_cast<SpriteDraw&>(c) = d;
      c.layer = b.layer;
    }
  }
  calls_up_to(last_.calls.size());
  spelt_valid_ = true;
  return spelt_;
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
  c.text.assign(style.chars >= 0 ? typed(text, static_cast<std::size_t>(style.chars)) : text);
}

// No text has more characters than bytes.
std::string_view HeadlessRenderer::typed(std::string_view text, std::size_t chars) {
  if (chars >= text.size()) return text;
  // The walk only goes forward: another text, or fewer characters than last time, starts again at
  // zero.
  if (chars < typed_.chars || text != typed_.text) {
    typed_.text.assign(text);
    typed_.chars = typed_.bytes = 0;
  }
  // For "né!" with 1 character (1 byte) already walked, asking for 2 walks only "é", 2 bytes, and
  // the prefix is 3 bytes long.
  typed_.bytes += utf8::offset(text.substr(typed_.bytes), chars - typed_.chars);
  typed_.chars = chars;
  return text.substr(0, typed_.bytes);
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
    // Code points from U+2E80 up all count as wide, so 妮a measures 16 + 8 = 24.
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
  // With the mark cleared, room_sprites does not release the sprite again until it is drawn again.
  if (sprite >= 0 && static_cast<std::size_t>(sprite) < drawn_.size()) drawn_[sprite] = 0;
}

void HeadlessRenderer::room_sprites(std::span<const SpriteId> used) {
  for (std::size_t s = 0; s < drawn_.size(); ++s) {
    const auto id = static_cast<SpriteId>(s);
    // The binary search needs `used` sorted in ascending order; otherwise sprites still in use
    // could be released.
    if (drawn_[s] && !std::binary_search(used.begin(), used.end(), id)) release_sprite(id);
  }
}

bool HeadlessRenderer::screenshot(const std::filesystem::path& png) {
  // Only the path is noted; no picture is written.
  screenshots.push_back(png);
  return true;
}

bool HeadlessRenderer::drawn_text_contains(std::string_view needle) const {
  // Batches hold nothing but sprites, so the text can be searched without spelling them out.
  for (const DrawCall& c : last_.calls)
    if (c.kind == DrawCall::Kind::Text && c.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace nyla
