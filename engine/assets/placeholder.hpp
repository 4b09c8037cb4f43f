#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_tables.hpp"

namespace nyla {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(Rgba, Rgba) = default;
};

// Straight (not premultiplied) RGBA, rows top to bottom, 4 bytes a pixel in r, g, b, a order.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  Pixels() = default;
  Pixels(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  Rgba at(int x, int y) const;
  void set(int x, int y, Rgba c);
  // Composites c over the pixel; points outside are dropped.
  void blend(int x, int y, Rgba c);
};

// Stand-in art for a sprite row, the same pixels on every run: a box of the sprite's size in
// a colour taken from its name, its collision box outlined, its name and frame number, and a
// marker that moves with the frame. The girl, the cat (each in one colour in every pose) and
// room backgrounds get their own shapes; a row with a look is an opaque panel in that look.
// A picture to be drawn mirrored carries its label turned, so that the label never reads
// mirrored on the screen.
Pixels placeholder_sprite(const SpriteInfo& sprite, int frame, bool mirrored = false);

// The label of a box: the sprite's name without its "spr_" or "bg_", its words (split at '_')
// in lines of at most `width` pixels of the built-in font, at most max_lines of them. A word
// that does not fit a line whole is left out, so a small box gets a shorter name, never one
// cut in the middle of a word.
std::vector<std::string> placeholder_label(std::string_view sprite_name, int width, int max_lines);

// A plain page with the file name on it, for a picture that could not be loaded.
Pixels placeholder_page(std::string_view name, int width, int height);
inline constexpr int kPlaceholderPageWidth = 427;  // half the screen: one page of an open book
inline constexpr int kPlaceholderPageHeight = 480;

// The colour a name gets in placeholder art.
Rgba placeholder_colour(std::string_view name);

// A built-in 5 x 7 ASCII font, so placeholder art needs no font file. Characters outside
// printable ASCII draw as '?'. Glyphs advance 6 pixels times scale.
void draw_tiny_text(Pixels& p, int x, int y, std::string_view text, Rgba colour, int scale = 1);
int tiny_text_width(std::string_view text, int scale = 1);

}  // namespace nyla
