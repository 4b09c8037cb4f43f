#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/renderer.hpp"

namespace nyla {

// Records what a frame drew, so tests can ask what the player would have seen: a sprite's draw
// as it was asked for (the other kinds use its position, scales, colour and alpha), and what
// the other kinds add.
struct DrawCall : SpriteDraw {
  enum class Kind { Sprite, Image, Rect, Text } kind = Kind::Sprite;
  Layer layer = Layer::Room;
  ImageId image = kNone;
  double x2 = 0, y2 = 0;
  Align align = Align::Left;
  std::string text;  // the visible text (the typed part when a prefix is drawn)
};

class HeadlessRenderer : public Renderer {
 public:
  void set_sprites(const SpriteTable* sprites) override;
  void release_sprite(SpriteId sprite) override;
  // Releases the sprites drawn since their last release that the new room does not use, as
  // a texture cache would.
  void room_sprites(std::span<const SpriteId> used) override;
  void begin_frame() override;
  void set_layer(Layer layer) override { layer_ = layer; }
  void set_view(double x, double y) override {
    view_x_ = x;
    view_y_ = y;
  }
  void draw_sprite(const SpriteDraw& d) override;
  void draw_sprites(std::span<const SpriteDraw> draws) override;
  void take_sprites(std::vector<SpriteDraw>& draws) override;
  void draw_sprite_at(const SpriteDraw& look, std::span<const Place> places) override;
  void draw_image(ImageId image, double x, double y, double xscale, double yscale, Colour colour,
                  double alpha) override;
  void draw_rect(double x1, double y1, double x2, double y2, Colour colour, double alpha,
                 bool outline) override;
  void draw_text(double x, double y, std::string_view text, const TextStyle& style) override;
  // A fixed advance per character: Han characters 16 pixels, others 8.
  double text_width(std::string_view text) override;
  double text_height(std::string_view text) override { return 18; }
  void end_frame() override;
  bool screenshot(const std::filesystem::path& png) override;
  // Nobody sees a recording: no placeholder shows unless a test asks for them.
  bool shows_placeholder(SpriteId) override { return placeholders; }
  bool shows_placeholders() override { return placeholders; }
  bool placeholders = false;

  // The last frame's calls in drawing order, batches of sprites spelt out on asking; ask again
  // after a frame.
  const std::vector<DrawCall>& last_frame() const;
  bool drawn_text_contains(std::string_view needle) const;
  std::vector<std::filesystem::path> screenshots;
  // The last sprites released, oldest first (at most kReleasedKept).
  static constexpr std::size_t kReleasedKept = 64;
  std::vector<SpriteId> released;
  double view_x() const { return view_x_; }
  double view_y() const { return view_y_; }

 private:
  // The next call, fresh but for its text's buffer.
  DrawCall& record(DrawCall::Kind kind, const SpriteDraw& looks = {}) {
    if (current_.used == current_.calls.size()) current_.calls.emplace_back();
    DrawCall& c = current_.calls[current_.used++];
    static_cast<SpriteDraw&>(c) = looks;
    c.kind = kind;
    c.layer = layer_;
    c.image = kNone;
    c.x2 = c.y2 = 0;
    c.align = Align::Left;
    c.text.clear();
    return c;
  }
  // A batch of sprite draws, kept as given and placed before the call numbered `before`: the
  // frame's taken draws numbered `taken`, or `count` draws (or with `places` one look at
  // `count` places) from byte `first` of the frame's `batched`.
  struct Batch {
    std::size_t before, first, count;
    Layer layer;
    bool places = false;
    SpriteDraw look{};
    std::size_t taken = kNotTaken;
  };
  static constexpr std::size_t kNotTaken = ~std::size_t{0};
  struct Frame {
    std::vector<DrawCall> calls;  // all but the batches
    std::size_t used = 0;         // of calls
    std::vector<Batch> batches;
    std::vector<std::byte> batched;  // the batches' draws or places, copied as bytes: one block copy
    std::vector<std::vector<SpriteDraw>> taken;  // buffers taken whole; kept for reuse
    std::size_t taken_used = 0;
  };
  // A frame draws a hundred sprites through batches: each marked with one test against the
  // table as it stands, which already holds every sprite of the game (kept in locals, which the
  // marks cannot change). No sprite, or one past the table, takes the way that grows it.
  void mark_drawn(std::span<const SpriteDraw> draws) {
    for (auto d = draws.begin(), end = draws.end(); d != end; mark_drawn((d++)->sprite)) {
      std::uint8_t* const marks = drawn_.data();
      const std::size_t n = drawn_.size();
      for (; d != end && static_cast<std::size_t>(d->sprite) < n; ++d) marks[d->sprite] = 1;
      if (d == end) return;
    }
  }
  template <class T> void add_batch(std::span<const T> items, bool places, const SpriteDraw& look);
  void mark_drawn(SpriteId sprite) {
    if (sprite < 0) return;
    if (static_cast<std::size_t>(sprite) >= drawn_.size()) drawn_.resize(sprite + 1);
    drawn_[sprite] = 1;
  }
  // The first `chars` characters of text. A typed line is drawn twice a frame (its shadow
  // first), one character further each frame: the walk goes on from where the last one stopped
  // when the text is the same.
  std::string_view typed(std::string_view text, std::size_t chars);
  struct Typed {
    std::string text;
    std::size_t chars = 0, bytes = 0;
  } typed_;
  const SpriteTable* sprites_ = nullptr;
  Layer layer_ = Layer::Room;
  double view_x_ = 0, view_y_ = 0;
  Frame current_, last_;
  mutable std::vector<DrawCall> spelt_;  // last_ with its batches spelt out
  mutable bool spelt_valid_ = false;
  std::vector<std::uint8_t> drawn_;  // by sprite id: 1 when drawn since its last release
};

}  // namespace nyla
