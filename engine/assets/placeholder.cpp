/*
 * Paints placeholder pictures for sprites and pages from little more than a name and a size.
 * placeholder_sprite picks a shape from the sprite's look or name, derives a colour from a hash of
 * the name, and lets the matching draw function paint it. Boxes, characters, glows and backgrounds
 * then get a frame marker and a label, while the other shapes return as soon as they are drawn.
 * All painting ends in Pixels::set, which ignores points outside the picture, so the shapes may
 * run over its edges. The same arguments give the same picture, as nothing here depends on time or
 * random numbers.
 */
#include "engine/assets/placeholder.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/utf8.hpp"

namespace nyla {

namespace {

// Printable ASCII from the space to the tilde; each row's five low bits, bit 4 leftmost.
constexpr std::array<std::array<std::uint8_t, 7>, 95> kGlyphs = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // space
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00},  // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},  // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04},  // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},  // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D},  // &
    {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00},  // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00},  // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08},  // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C},  // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},  // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02},  // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},  // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08},  // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E},  // @
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00},  // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},  // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // _
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00},  // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},  // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E},  // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},  // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F},  // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},  // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08},  // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11},  // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},  // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C},  // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},  // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},  // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11},  // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},  // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10},  // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},  // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10},  // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},  // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06},  // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},  // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04},  // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},  // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11},  // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F},  // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},  // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},  // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},  // ~
}};

// Five columns of a glyph and one blank column before the next.
constexpr int kGlyphAdvance = 6;
constexpr Rgba kMarker{255, 226, 0, 255};
constexpr Rgba kInk{255, 255, 255, 255};
constexpr Rgba kInkShadow{0, 0, 0, 255};
constexpr Rgba kSkin{240, 212, 190, 255};
constexpr Rgba kPaper{246, 238, 218, 255};
constexpr Rgba kPanel{28, 32, 48, 255};
constexpr Rgba kButton{62, 70, 108, 255};

Rgba with_alpha(Rgba c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

// factor in 1/256ths: below 256 darkens, above lightens towards white.
Rgba shade(Rgba c, int factor) {
  // The two halves meet at 256, which leaves a channel as it is. Factor 128 turns 200 into 100;
  // factor 360 turns it into 200 + 55 * 104 / 256 = 222; 512 would give white.
  auto ch = [factor](int v) {
    const int out = factor <= 256 ? v * factor / 256 : v + (255 - v) * (factor - 256) / 256;
    return static_cast<std::uint8_t>(std::clamp(out, 0, 255));
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// t = 0 gives a and t = range gives b; mix(a, b, 1, 2) lies halfway. The lower limit on range
// avoids a division by zero.
Rgba mix(Rgba a, Rgba b, int t, int range) {
  auto ch = [t, range](int x, int y) {
    return static_cast<std::uint8_t>(x + (y - x) * t / std::max(range, 1));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// x1, y1 exclusive.
void fill_rect(Pixels& p, int x0, int y0, int x1, int y1, Rgba c) {
  // Clipping the loop bounds here keeps a rectangle far larger than the picture from costing time
  // outside it.
  for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) p.blend(x, y, c);
}

// Edges included.
void outline_rect(Pixels& p, int l, int t, int r, int b, Rgba c) {
  // Top and bottom take the full width, and the sides start below the one and stop above the
  // other, so no pixel is blended twice. The tests do the same for boxes one pixel high or wide.
  fill_rect(p, l, t, r + 1, t + 1, c);
  if (b > t) fill_rect(p, l, b, r + 1, b + 1, c);
  fill_rect(p, l, t + 1, l + 1, b, c);
  if (r > l) fill_rect(p, r, t + 1, r + 1, b, c);
}

void fill_ellipse(Pixels& p, double cx, double cy, double rx, double ry, Rgba c) {
  // The radii are divisors below. Callers rely on an empty ellipse drawing nothing when they
  // subtract a border from a small radius.
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
      // A pixel belongs to the ellipse when its centre does. Radius 1 around (5, 5) takes the
      // pixels 4 and 5 both ways, as the centre of pixel 6 is 1.5 away.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) p.blend(x, y, c);
    }
}

struct Pt {
  double x, y;
};

// Tests the centre of each pixel in the triangle's bounding box against the three edges. The sign
// of edge() tells on which side of a line a point lies, and a point inside has the same sign for
// all three. Both signs are accepted, so corners may be given in either turning direction, as the
// cat's mirrored ears and the two arrows do.
void fill_triangle(Pixels& p, Pt a, Pt b, Pt c, Rgba colour) {
  auto edge = [](Pt u, Pt v, double x, double y) {
    return (v.x - u.x) * (y - u.y) - (v.y - u.y) * (x - u.x);
  };
  const int x0 = static_cast<int>(std::min({a.x, b.x, c.x})),
            x1 = static_cast<int>(std::max({a.x, b.x, c.x}));
  const int y0 = static_cast<int>(std::min({a.y, b.y, c.y})),
            y1 = static_cast<int>(std::max({a.y, b.y, c.y}));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double e0 = edge(a, b, px, py), e1 = edge(b, c, px, py), e2 = edge(c, a, px, py);
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) p.blend(x, y, colour);
    }
}

void shadowed_text(Pixels& p, int x, int y, std::string_view text, int scale) {
  // The shadow goes first, one scaled pixel right and down, so that the ink covers it where they
  // overlap.
  draw_tiny_text(p, x + scale, y + scale, text, kInkShadow, scale);
  draw_tiny_text(p, x, y, text, kInk, scale);
}

// A steady swing for limbs and tails: 0, 1, 2, 1, 0, -1, -2, -1.
int swing(int frame) {
  constexpr int kWave[8] = {0, 1, 2, 1, 0, -1, -2, -1};
  // frame must not be negative, which placeholder_sprite ensures by wrapping it. A sprite of four
  // frames only reaches 0, 1, 2, 1 and never swings the other way.
  return kWave[frame % 8];
}

// substr stops at the end of the string, so a name shorter than the prefix simply compares
// unequal.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

enum class Shape {
  Box,
  Glow,
  Girl,
  Cat,
  Background,
  Grain,
  Pointer,
  Bubble,
  Panel,
  Close,
  ArrowLeft,
  ArrowRight
};

// The first match wins, so the order matters. A look from the table comes before any name, and
// "spr_speak" is tested before the "_close" ending: a name with both becomes a Bubble, whose
// drawing has its own case for "close", and not a Close button.
Shape shape_of(const SpriteInfo& s) {
  if (s.look == PlaceholderLook::Glow) return Shape::Glow;
  if (s.look != PlaceholderLook::Auto) return Shape::Panel;
  const std::string_view name = s.name;
  if (starts_with(name, "bg_") || starts_with(name, "spr_bg")) return Shape::Background;
  if (starts_with(name, "spr_grain")) return Shape::Grain;
  if (starts_with(name, "spr_cursor")) return Shape::Pointer;
  if (starts_with(name, "spr_speak")) return Shape::Bubble;
  // The length test keeps size() - 6 from wrapping round on short names; a name that is nothing
  // but "_close" is not matched.
  if (name.size() > 6 && name.substr(name.size() - 6) == "_close") return Shape::Close;
  // The exits' arrows, and the arrows of the books and the options, which point left unless
  // drawn mirrored.
  if (name == "spr_eye_right") return Shape::ArrowRight;
  if (name == "spr_eye_left" || name.find("_arrow") != std::string_view::npos) return Shape::ArrowLeft;
  if (starts_with(name, "spr_nyla") || starts_with(name, "spr_player")) return Shape::Girl;
  if (starts_with(name, "spr_mid") || starts_with(name, "spr_cat") || starts_with(name, "cat"))
    return Shape::Cat;
  return Shape::Box;
}

// The colour of a character is the same in every pose.
std::string_view colour_key(const SpriteInfo& s, Shape shape) {
  // The result is only hashed into a colour, so the fixed names need no row in the table. The last
  // case returns a view into s, which must outlive it.
  if (shape == Shape::Girl) return "spr_nyla";
  if (shape == Shape::Cat) return "spr_midnight";
  return s.name;
}

// Windows, dialogs, buttons and close-ups: opaque, so nothing behind shows through what is
// written on them, in a tone that their text reads on at better than 4.5 : 1.
void draw_panel(Pixels& p, PlaceholderLook look) {
  struct Tone {
    Rgba fill, edge;
  };
  // Whatever is neither Paper nor Panel takes the button tone; the close and arrow buttons ask for
  // it directly.
  const Tone tone = look == PlaceholderLook::Paper   ? Tone{kPaper, {120, 90, 50, 255}}
                    : look == PlaceholderLook::Panel ? Tone{kPanel, {150, 160, 200, 255}}
                                                     : Tone{kButton, {190, 200, 235, 255}};
  fill_rect(p, 0, 0, p.width, p.height, tone.fill);
  // The border is at most 2 pixels and at most a quarter of either side: 6 by 40 gets 6 / 4 = 1,
  // and a picture under 4 pixels wide or high gets none.
  const int edge = std::min({2, p.width / 4, p.height / 4});
  for (int i = 0; i < edge; ++i) outline_rect(p, i, i, p.width - 1 - i, p.height - 1 - i, tone.edge);
}

// A close button: a cross on a button, which needs no words.
void draw_close(Pixels& p) {
  draw_panel(p, PlaceholderLook::Button);
  const double w = p.width, h = p.height, t = std::max(1.5, std::min(w, h) / 10);
  // Each stroke is a row of 41 discs from a quarter to three quarters of the picture, close enough
  // to merge. The second mirrors the first in x.
  for (int i = 0; i <= 40; ++i) {
    const double f = 0.25 + 0.5 * i / 40.0;
    fill_ellipse(p, w * f, h * f, t, t, kInk);
    fill_ellipse(p, w * (1 - f), h * f, t, t, kInk);
  }
}

// An arrow on a button: where it leads needs no words either.
void draw_arrow(Pixels& p, bool left) {
  draw_panel(p, PlaceholderLook::Button);
  const double w = p.width, h = p.height;
  // The tip is 20% in from the side it points to, and the back 25% in from the other side, so the
  // right arrow is the exact mirror of the left.
  const double tip = left ? w * 0.2 : w * 0.8, back = left ? w * 0.75 : w * 0.25;
  fill_triangle(p, {tip, h / 2}, {back, h * 0.2}, {back, h * 0.8}, kInk);
}

void draw_box(Pixels& p, Rgba base) {
  // The fill is not fully opaque, so what lies behind a box shows through a little, while its
  // border is solid.
  fill_rect(p, 0, 0, p.width, p.height, with_alpha(base, 200));
  outline_rect(p, 0, 0, p.width - 1, p.height - 1, shade(base, 128));
}

// Characters face left, like the game's pictures, so mirroring shows.
void draw_girl(Pixels& p, Rgba base, int frame) {
  const double w = p.width, h = p.height, cx = w / 2;
  // A faint wash over the whole picture shows how large the sprite is around the figure.
  fill_rect(p, 0, 0, p.width, p.height, with_alpha(base, 48));
  // The smaller of the two shares keeps the head in proportion in wide or tall pictures: 60 by 150
  // gives min(12, 15) = 12. The other head and shoulder positions follow from this radius.
  const double r = std::max(2.0, std::min(w * 0.2, h * 0.1));
  const double head_y = h * 0.03 + r;
  const Rgba dress = shade(base, 150), hair = shade(base, 70);
  const double hem_y = h * 0.80, shoulder_y = head_y + r * 1.2;
  // One leg adds step and the other subtracts it, so they move against each other. At width 48 the
  // unit is 2 pixels and the widest swing 4; below 24 the unit stays 1, so small sprites still
  // move.
  const int step = swing(frame) * std::max(1, p.width / 24);
  const int leg_w = std::max(1, p.width / 14);
  fill_rect(p, static_cast<int>(cx - w * 0.12) + step, static_cast<int>(hem_y),
            static_cast<int>(cx - w * 0.12) + step + leg_w, static_cast<int>(h * 0.98), kSkin);
  fill_rect(p, static_cast<int>(cx + w * 0.06) - step, static_cast<int>(hem_y),
            static_cast<int>(cx + w * 0.06) - step + leg_w, static_cast<int>(h * 0.98), kSkin);
  // The skirt widens from above the shoulders to the hem, where the legs begin; the bodice below
  // is laid over its narrow upper part.
  fill_triangle(p, {cx, shoulder_y - r * 0.3}, {cx - w * 0.36, hem_y}, {cx + w * 0.36, hem_y}, dress);
  fill_rect(p, static_cast<int>(cx - w * 0.14), static_cast<int>(shoulder_y), static_cast<int>(cx + w * 0.14),
            static_cast<int>(shoulder_y + h * 0.2), dress);
  // Hair and a tail of it at the back of the head, the face and its eye at the front.
  fill_ellipse(p, cx + r * 1.25, head_y + r * 0.5, r * 0.45, r * 0.95, hair);
  // The hair must come before the face, which is smaller and lies further left, so that hair stays
  // visible above and behind it.
  fill_ellipse(p, cx + r * 0.25, head_y - r * 0.1, r * 1.2, r * 1.15, hair);
  fill_ellipse(p, cx - r * 0.1, head_y + r * 0.05, r * 0.9, r * 0.95, kSkin);
  // The eye keeps a radius of at least one pixel, or it would vanish in small pictures.
  fill_ellipse(p, cx - r * 0.55, head_y, std::max(1.0, r * 0.14), std::max(1.0, r * 0.18), kInkShadow);
}

void draw_cat(Pixels& p, Rgba base, int frame) {
  const double w = p.width, h = p.height;
  fill_rect(p, 0, 0, p.width, p.height, with_alpha(base, 48));
  const Rgba fur = shade(base, 60);
  const double hr = std::max(2.0, std::min(w, h) * 0.17);
  const double hx = w * 0.24, hy = h * 0.42;
  for (int i = 0; i < 4; ++i) {
    // The legs start at 33, 46, 59 and 72% of the width. The body is drawn after them and covers
    // their tops.
    const double lx = w * (0.33 + 0.13 * i);
    fill_rect(p, static_cast<int>(lx), static_cast<int>(h * 0.7),
              static_cast<int>(lx + std::max(1.0, w * 0.05)), static_cast<int>(h * 0.97), fur);
  }
  fill_ellipse(p, w * 0.56, h * 0.62, w * 0.30, h * 0.2, fur);
  // The sway is multiplied by t, so the root of the tail stays on the body and the end moves most:
  // at width 100 and swing 2 the end shifts by 6 pixels.
  const double tip = swing(frame) * w * 0.03;
  for (int i = 0; i <= 10; ++i) {  // the tail curls up and sways
    const double t = i / 10.0;
    fill_ellipse(p, w * (0.82 + 0.1 * t) + tip * t, h * (0.58 - 0.42 * t), w * 0.04 + 1, w * 0.04 + 1, fur);
  }
  // The ears go before the head, whose circle then covers their lower corners.
  fill_triangle(p, {hx - hr * 0.9, hy - hr * 0.3}, {hx - hr * 0.6, hy - hr * 1.6},
                {hx - hr * 0.05, hy - hr * 0.7}, fur);
  fill_triangle(p, {hx + hr * 0.9, hy - hr * 0.3}, {hx + hr * 0.6, hy - hr * 1.6},
                {hx + hr * 0.05, hy - hr * 0.7}, fur);
  fill_ellipse(p, hx, hy, hr, hr, fur);
  const Rgba eye{200, 230, 60, 255};
  // Both eyes are shifted to the left of the head's middle, at -0.45 and +0.15 of its radius,
  // which turns the face to the left.
  fill_ellipse(p, hx - hr * 0.45, hy - hr * 0.1, std::max(1.0, hr * 0.18), std::max(1.0, hr * 0.22), eye);
  fill_ellipse(p, hx + hr * 0.15, hy - hr * 0.1, std::max(1.0, hr * 0.18), std::max(1.0, hr * 0.22), eye);
}

void draw_background(Pixels& p, Rgba base) {
  // Multiplying first keeps the integer division from losing the fraction early: a height of 480
  // puts the horizon at row 297.
  const int horizon = p.height * 62 / 100;
  const Rgba sky_top = mix(shade(base, 90), Rgba{20, 24, 60, 255}, 1, 2);
  const Rgba sky_low = shade(base, 360);
  const Rgba floor_near = shade(base, 60), floor_far = shade(base, 170);
  // Each part has its own gradient, counted from its first row: the sky gets lighter down to the
  // horizon, and the floor gets darker towards the viewer.
  for (int y = 0; y < p.height; ++y) {
    const Rgba c = y < horizon ? mix(sky_top, sky_low, y, horizon)
                               : mix(floor_far, floor_near, y - horizon, p.height - horizon);
    fill_rect(p, 0, y, p.width, y + 1, c);
  }
  // A bright line two pixels high covers the seam between the gradients.
  fill_rect(p, 0, horizon - 1, p.width, horizon + 1, shade(base, 420));
}

// Film grain lies over the whole screen: a labelled box there would hide the room, so its
// stand-in is sparse specks on a clear ground, different in every frame.
void draw_grain(Pixels& p, int frame) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Hashes position and frame in unsigned arithmetic, which wraps by definition. Adding 1 lets
      // frame 0 contribute to the hash as well.
      std::uint32_t h = (static_cast<std::uint32_t>(x) * 73856093u) ^
                        (static_cast<std::uint32_t>(y) * 19349663u) ^
                        (static_cast<std::uint32_t>(frame + 1) * 83492791u);
      h = (h ^ (h >> 13)) * 1274126177u;
      // The top byte picks about 10 pixels in 256, roughly 4%, and the lowest bit makes a speck
      // light or dark. Unpicked pixels are not touched and stay clear.
      if ((h >> 24) < 10) p.set(x, y, (h & 1) ? Rgba{235, 235, 225, 255} : Rgba{20, 20, 20, 255});
    }
}

// The pointer's tip is the picture's corner; a label would hide what it points at.
void draw_pointer(Pixels& p, Rgba base) {
  const double w = p.width, h = p.height;
  // The light triangle lies inside the dark one, which leaves a dark rim that shows on any room.
  fill_triangle(p, {0, 0}, {0, h}, {w * 0.75, h * 0.75}, kInkShadow);
  fill_triangle(p, {1.5, 3.5}, {1.5, h - 4}, {w * 0.75 - 4, h * 0.75 - 1.5}, shade(base, 420));
}

// Speech-bubble pieces carry text over them, so they get no label: a pale band with its
// caps (begin, end), a tail pointing down, or the round continue marker.
void draw_bubble(Pixels& p, std::string_view name) {
  // Only the last character of the name chooses the fill: names ending in 8 take the cooler tone.
  const bool other_set = !name.empty() && (name.back() == '8');
  const Rgba fill = other_set ? Rgba{236, 240, 250, 255} : Rgba{252, 244, 222, 255};
  const Rgba line{70, 46, 20, 255};
  const int w = p.width, h = p.height;
  const double r = h / 2.0;
  auto contains = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
  if (contains("close")) {
    // Two ellipses, the second 2 pixels smaller in radius, leave a ring as the outline; the caps
    // below do the same.
    fill_ellipse(p, w / 2.0, h / 2.0, w / 2.0, h / 2.0, line);
    fill_ellipse(p, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2, Rgba{200, 60, 40, 255});
    fill_triangle(p, {w * 0.3, h * 0.3}, {w * 0.7, h * 0.3}, {w * 0.5, h * 0.72}, Rgba{255, 255, 255, 255});
    return;
  }
  if (contains("begin") || contains("middle") || contains("end")) {
    // Caps first, then the band over their inner halves.
    if (contains("begin")) {
      fill_ellipse(p, r, r, r, r, line);
      fill_ellipse(p, r, r, r - 2, r - 2, fill);
    }
    if (contains("end")) {
      fill_ellipse(p, w - r, r, r, r, line);
      fill_ellipse(p, w - r, r, r - 2, r - 2, fill);
    }
    // The band starts and ends at the centres of the caps, so only their outer halves stay round.
    // With height 40 the radius is 20, and a piece 60 wide that has only "end" gets its band from
    // 0 to 40. A side without a cap runs to the edge, so neighbouring pieces join without a line.
    const int x0 = contains("begin") ? static_cast<int>(r) : 0;
    const int x1 = contains("end") ? w - static_cast<int>(r) : w;
    // The fill leaves two rows free above and below for the lines drawn next.
    fill_rect(p, x0, 2, x1, h - 2, fill);
    fill_rect(p, x0, 0, x1, 2, line);
    fill_rect(p, x0, h - 2, x1, h, line);
    return;
  }
  // Any other name becomes the tail. The inner triangle also starts at row 0, so no line closes
  // the top where the tail meets the bubble.
  fill_triangle(p, {0, 0}, {static_cast<double>(w), 0}, {w / 2.0, static_cast<double>(h)}, line);
  fill_triangle(p, {3, 0}, {w - 3.0, 0}, {w / 2.0, h - 4.0}, fill);
}

void draw_frame_marker(Pixels& p, int frame, int frames) {
  // The bar moves from the left edge to the right as the frames go by. Width 100 with 5 frames
  // gives a bar of 20 at 0, 20, 40, 60 and 80, so the last one ends on the right edge. A single
  // frame has a bar across the whole width, and the test on frames avoids dividing by zero.
  const int bar = std::max(2, p.width / std::max(frames, 1));
  const int x = frames > 1 ? frame * (p.width - bar) / (frames - 1) : 0;
  fill_rect(p, x, p.height - std::min(3, p.height), x + bar, p.height, kMarker);
}

}  // namespace

Rgba Pixels::at(int x, int y) const {
  // A point outside reads as fully transparent.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows lie one after the other with four bytes to a pixel. The cast comes before the
  // multiplication so that the offset is computed in size_t and not in int.
  const std::uint8_t* q = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {q[0], q[1], q[2], q[3]};
}

void Pixels::set(int x, int y, Rgba c) {
  // The drawing functions count on this check for whatever reaches past the edge.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* q = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  q[0] = c.r, q[1] = c.g, q[2] = c.b, q[3] = c.a;
}

// Lays c over the present pixel with alpha kept apart from the colour. Half-transparent white
// (alpha 128) over opaque black gives da = 127, oa = 255 and a channel of 255 * 128 / 255 = 128.
// An opaque colour replaces the pixel without the arithmetic.
void Pixels::blend(int x, int y, Rgba c) {
  if (c.a == 255) return set(x, y, c);
  const Rgba d = at(x, y);
  const int sa = c.a, da = d.a * (255 - sa) / 255, oa = sa + da;
  // Both layers are clear here, and the division by oa below would be by zero.
  if (oa == 0) return set(x, y, {0, 0, 0, 0});
  auto ch = [&](int s, int t) { return static_cast<std::uint8_t>((s * sa + t * da) / oa); };
  set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<std::uint8_t>(oa)});
}

Rgba placeholder_colour(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a: stable across runs and machines
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  // Hue, saturation and value take different bits of the hash, so they vary apart from each other.
  // The limits, 110 to 189 and 170 to 229, rule out grey and very dark colours, which leaves room
  // for shade() in both directions.
  const int hue = static_cast<int>(h % 360);
  const int sat = 110 + static_cast<int>((h >> 9) % 80);   // of 255
  const int val = 170 + static_cast<int>((h >> 17) % 60);  // of 255
  // Converts hue, saturation and value to RGB in whole numbers. f is the position within a sixth
  // of the colour circle, p the lowest channel, q a falling and t a rising one. Hue 90, saturation
  // 128 and value 200 give sector 1, f = 127, p = 99 and q = 150, hence (150, 200, 99).
  const int sector = hue / 60, f = (hue % 60) * 255 / 60;
  const int p = val * (255 - sat) / 255, q = val * (255 - sat * f / 255) / 255,
            t = val * (255 - sat * (255 - f) / 255) / 255;
  // These starting values are those of sector 0, so the switch needs no case for it.
  int r = val, g = t, b = p;
  switch (sector) {
    case 1: r = q, g = val, b = p; break;
    case 2: r = p, g = val, b = t; break;
    case 3: r = p, g = q, b = val; break;
    case 4: r = t, g = p, b = val; break;
    case 5: r = val, g = p, b = q; break;
    default: break;
  }
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// mirrored affects only the label: the shape, collision box and frame marker come out unmirrored
// in either case, and turning the picture is left to whoever draws it.
Pixels placeholder_sprite(const SpriteInfo& sprite, int frame, bool mirrored) {
  Pixels p(std::max(sprite.width, 1), std::max(sprite.height, 1));
  const int frames = std::max(sprite.frames, 1);
  // Wraps in both directions, since % keeps the sign: with 4 frames, 5 becomes 1 and -1 becomes 3.
  // The draw functions rely on a frame that is not negative.
  frame = ((frame % frames) + frames) % frames;
  const Shape shape = shape_of(sprite);
  const Rgba base = placeholder_colour(colour_key(sprite, shape));
  // Shapes that break go on to the outline, marker and label below. Those that return skip them,
  // because extra marks would spoil what they show or the text laid over them.
  switch (shape) {
    case Shape::Background: draw_background(p, base); break;
    case Shape::Girl: draw_girl(p, base, frame); break;
    case Shape::Cat: draw_cat(p, base, frame); break;
    case Shape::Box: draw_box(p, base); break;
    case Shape::Glow: fill_rect(p, 0, 0, p.width, p.height, with_alpha(base, 40)); break;
    case Shape::Grain: draw_grain(p, frame); return p;
    case Shape::Pointer: draw_pointer(p, base); return p;
    case Shape::Bubble: draw_bubble(p, sprite.name); return p;
    case Shape::Panel: draw_panel(p, sprite.look); return p;  // what it says, the game writes on it
    case Shape::Close: draw_close(p); return p;
    case Shape::ArrowLeft:
    case Shape::ArrowRight: draw_arrow(p, shape == Shape::ArrowLeft); return p;
  }
  // The collision box is drawn over the shape in a much lighter tone of its colour. A background
  // gets none.
  if (shape != Shape::Background)
    outline_rect(p, sprite.left, sprite.top, sprite.right, sprite.bottom, shade(base, 460));
  draw_frame_marker(p, frame, frames);
  // The label on a layer of its own, turned beforehand where the picture is drawn mirrored, so
  // that it reads the right way round on the screen.
  Pixels label(p.width, p.height);
  constexpr int line_h = 9;
  // Lines that fit below a margin of 2 pixels: height 48 gives 46 / 9 = 5. One is held back for
  // the frame number when there are several frames. In a very low picture that makes the limit -1,
  // which placeholder_label treats as no room.
  const int fit = std::max(0, (p.height - 2) / line_h);
  std::vector<std::string> lines =
      placeholder_label(sprite.name, p.width - 4, std::min(3, fit - (frames > 1 ? 1 : 0)));
  // "#99" stands for the widest number expected; it takes 17 pixels, so pictures narrower than 21
  // go without a number.
  if (frames > 1 && static_cast<int>(lines.size()) < fit && tiny_text_width("#99") <= p.width - 4)
    lines.push_back("#" + std::to_string(frame));
  if (shape == Shape::Background) {
    // The room's name small in a corner: its hot spots carry the labels that count.
    if (!lines.empty()) {
      const std::string& name = lines.front();
      shadowed_text(label, p.width - tiny_text_width(name) - 6, p.height - 12, name, 1);
    }
  } else {
    // A character's label sits low, off her face.
    const bool low = (shape == Shape::Girl || shape == Shape::Cat) && p.height >= 48;
    // Counted up from the bottom: height 96 with three lines starts at 96 - 4 - 27 = 65, above the
    // frame marker.
    const int top = low ? std::max(2, p.height - 4 - line_h * static_cast<int>(lines.size())) : 2;
    for (std::size_t i = 0; i < lines.size(); ++i)
      shadowed_text(label, 2, top + line_h * static_cast<int>(i), lines[i], 1);
  }
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // When mirrored, column 0 takes the label's last column, so a later flip of the picture
      // restores the text.
      const Rgba c = label.at(mirrored ? p.width - 1 - x : x, y);
      if (c.a > 0) p.blend(x, y, c);
    }
  return p;
}

// Drops the prefixes, splits the rest at underscores and packs the words into at most max_lines
// lines, joined by spaces. Once a word finds no line, it and the rest are dropped.
std::vector<std::string> placeholder_label(std::string_view sprite_name, int width, int max_lines) {
  std::string_view name = sprite_name;
  for (std::string_view prefix : {"spr_", "bg_"})
    if (starts_with(name, prefix)) name.remove_prefix(prefix.size());
  // The last letter needs no gap after it, hence the + 1: five letters need 29 pixels, and (29 +
  // 1) / 6 = 5. Widths under 5 are caught first because the caller's width - 4 may be negative,
  // and the cast would turn that into a huge number.
  const std::size_t room = width < 5 ? 0 : static_cast<std::size_t>((width + 1) / kGlyphAdvance);
  std::vector<std::string> lines;
  while (!name.empty()) {
    // name moves past the word before any continue, so the loop always gets shorter input and
    // ends.
    const std::size_t cut = name.find('_');
    const std::string_view word = name.substr(0, cut);
    name = cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
    // A word that does not fit whole is left out: the name gets shorter, never cut.
    const std::size_t n = utf8::length(word);
    // Doubled underscores give empty words, which are skipped here too.
    if (n == 0 || n > room) continue;
    // With room for 10 letters, "old_oak_tree" becomes "old oak" (3 + 1 + 3 = 7), and "tree" would
    // make 12, so it starts a second line.
    if (!lines.empty() && utf8::length(lines.back()) + 1 + n <= room)
      lines.back() += " " + std::string(word);
    else if (static_cast<int>(lines.size()) < max_lines)
      lines.emplace_back(word);
    else
      break;
  }
  return lines;
}

Pixels placeholder_page(std::string_view name, int width, int height) {
  Pixels p(std::max(width, 1), std::max(height, 1));
  fill_rect(p, 0, 0, p.width, p.height, {236, 226, 200, 255});
  outline_rect(p, 0, 0, p.width - 1, p.height - 1, {150, 128, 96, 255});
  // Double size only where it fits with a margin of 4 on each side: ten letters take 118 pixels
  // and need a page at least 126 wide. At single size a long name may still run past the edges and
  // is clipped.
  const int scale = tiny_text_width(name, 2) <= p.width - 8 ? 2 : 1;
  // Low on the page: the game may write what the page shows in its middle.
  draw_tiny_text(p, (p.width - tiny_text_width(name, scale)) / 2, p.height - 7 * scale - 16, name,
                 {90, 60, 30, 255}, scale);
  return p;
}

void draw_tiny_text(Pixels& p, int x, int y, std::string_view text, Rgba colour, int scale) {
  for (char32_t cp : utf8::decode(text)) {
    // The table starts at the space, so the index is the code minus 32. Characters outside
    // printable ASCII are drawn as a question mark, one for each code point.
    const auto& glyph = kGlyphs[cp >= 32 && cp <= 126 ? cp - 32 : '?' - 32];
    // The mask starts at bit 4 for the leftmost column and moves right with col; each set bit
    // becomes a square of scale by scale pixels.
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (glyph[row] & (0x10 >> col))
          fill_rect(p, x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale,
                    colour);
    x += kGlyphAdvance * scale;
  }
}

// Counts code points as draw_tiny_text does and leaves out the gap after the last: three letters
// at scale 1 take 3 * 6 - 1 = 17. Empty text is handled apart, or its width would come out
// negative.
int tiny_text_width(std::string_view text, int scale) {
  const int n = static_cast<int>(utf8::length(text));
  return n == 0 ? 0 : (n * kGlyphAdvance - 1) * scale;
}

}  // namespace nyla
