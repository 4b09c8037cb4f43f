#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/asset_tables.hpp"

namespace nyla {

struct Colour {
  std::uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(Colour, Colour) = default;
};
inline constexpr Colour c_white{255, 255, 255};
inline constexpr Colour c_black{0, 0, 0};
// The colour of every dialogue text.
inline constexpr Colour c_dialogue{94, 50, 6};

// The interface layer is always this size, whatever the window.
inline constexpr int kGuiWidth = 854;
inline constexpr int kGuiHeight = 480;

enum class Layer { Room, Gui };
enum class Align { Left, Center, Right };

using ImageId = int;  // a picture loaded at run time; -1 none

struct SpriteDraw {
  SpriteId sprite = kNone;
  int frame = 0;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;  // negative mirrors
  double angle = 0;               // degrees, counter-clockwise
  Colour colour = c_white;        // tint
  double alpha = 1;
};

// Where one of many draws of the same look goes.
struct Place {
  double x = 0, y = 0;
};

struct TextStyle {
  Colour colour = c_white;
  double alpha = 1;
  Align align = Align::Left;
  double scale = 1;
  // Draw only the first n characters (the typewriter); -1 draws all.
  long chars = -1;
};

// Drawing. The room layer draws through the view (its top-left corner is set per
// frame); the interface layer draws in fixed 854 x 480 coordinates. Implementations:
// SDL (platform/sdl) and a recorder (platform/headless).
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void set_sprites(const SpriteTable* sprites) = 0;
  // The sprite is not needed for a while (its room ended): what was built for it may go.
  // Drawing it again builds it again.
  virtual void release_sprite(SpriteId sprite) {}
  // A new room has begun, and these are the sprites its instances, backgrounds and pointer
  // show (sorted): what was built for any other sprite may go.
  virtual void room_sprites(std::span<const SpriteId> used) {}
  virtual void begin_frame() = 0;
  virtual void set_layer(Layer layer) = 0;
  virtual void set_view(double x, double y) = 0;
  virtual void draw_sprite(const SpriteDraw& d) = 0;
  // Several sprites in this order, as draw_sprite draws each (a tiled effect's one call).
  virtual void draw_sprites(std::span<const SpriteDraw> draws) {
    for (const SpriteDraw& d : draws) draw_sprite(d);
  }
  // As draw_sprites, leaving the vector empty: a renderer that keeps what it is given may take
  // the buffer and hand back one of its own.
  virtual void take_sprites(std::vector<SpriteDraw>& draws) {
    draw_sprites(draws);
    draws.clear();
  }
  // One look at several places in this order, as draw_sprite draws it at each (a film of
  // grain's tiles).
  virtual void draw_sprite_at(const SpriteDraw& look, std::span<const Place> places) {
    SpriteDraw d = look;
    for (const Place& p : places) {
      d.x = p.x;
      d.y = p.y;
      draw_sprite(d);
    }
  }
  // A picture loaded through the ImageLoader, drawn at its own origin.
  virtual void draw_image(ImageId image, double x, double y, double xscale, double yscale, Colour colour,
                          double alpha) = 0;
  virtual void draw_rect(double x1, double y1, double x2, double y2, Colour colour, double alpha,
                         bool outline) = 0;
  virtual void draw_text(double x, double y, std::string_view text, const TextStyle& style) = 0;
  // Width and height in pixels of the text in the one font at scale 1.
  virtual double text_width(std::string_view text) = 0;
  virtual double text_height(std::string_view text) = 0;
  virtual void end_frame() = 0;
  // An exact 854 x 480 picture of the last frame; false when it could not be written.
  virtual bool screenshot(const std::filesystem::path& png) = 0;
  // Whether someone sees the sprite as generated stand-in art: no file replaced it, and the
  // frames are shown, not only recorded. The game writes on such pictures what only it knows
  // (the labels of a room's hot spots, the names of close-ups), and nothing on real art.
  virtual bool shows_placeholder(SpriteId sprite) { return false; }
  // False when shows_placeholder is false for every sprite: the game need not ask one by one.
  virtual bool shows_placeholders() { return false; }
};

}  // namespace nyla
