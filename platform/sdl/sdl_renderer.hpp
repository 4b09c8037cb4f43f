#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/renderer.hpp"
#include "platform/sdl/sdl_text.hpp"

struct SDL_Texture;

namespace nyla {

class SdlDisplay;
class SdlImageLoader;

// Draws the room layer (through the view) and the interface layer into one 854 x 480 frame,
// then stretches the frame over the window. Sprites come from assets/sprites/NAME.png (frames
// side by side) when the file exists, else from the placeholder generator; both are built on
// first draw. What is built stays within kTextureBudget bytes: past it, the sprites drawn
// longest ago go (and are built again when drawn); at a room change, what the new room does not
// use goes.
class SdlRenderer final : public Renderer {
 public:
  static std::unique_ptr<SdlRenderer> create(SdlDisplay& display, const SdlImageLoader& images,
                                             std::filesystem::path assets_dir, const FontOptions& font,
                                             std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  static constexpr std::size_t kTextureBudget = 48u << 20;

  void set_sprites(const SpriteTable* sprites) override;
  void release_sprite(SpriteId sprite) override;
  void room_sprites(std::span<const SpriteId> used) override;
  void begin_frame() override;
  void set_layer(Layer layer) override;
  void set_view(double x, double y) override;
  void draw_sprite(const SpriteDraw& d) override;
  void draw_image(ImageId image, double x, double y, double xscale, double yscale, Colour colour,
                  double alpha) override;
  void draw_rect(double x1, double y1, double x2, double y2, Colour colour, double alpha,
                 bool outline) override;
  void draw_text(double x, double y, std::string_view text, const TextStyle& style) override;
  double text_width(std::string_view text) override;
  double text_height(std::string_view text) override;
  void end_frame() override;
  bool screenshot(const std::filesystem::path& png) override;
  bool shows_placeholder(SpriteId sprite) override;
  bool shows_placeholders() override { return true; }  // some may be; each is known on drawing

  SdlText& text() { return text_; }
  // Bytes of the sprite textures built now.
  std::size_t texture_bytes() const { return texture_bytes_; }

 private:
  struct SpriteFrames {
    bool built = false;
    bool from_file = false;
    int width = 0, height = 0;  // of one frame
    std::vector<SDL_Texture*> frames;
    // A placeholder drawn mirrored has its own pictures, whose labels read the right way.
    std::vector<SDL_Texture*> mirrored;
    long long last_drawn = 0;  // frame number
  };
  SdlRenderer(SdlDisplay& display, const SdlImageLoader& images, std::filesystem::path assets_dir,
              const FontOptions& font, SDL_Texture* canvas);
  SpriteFrames& frames_of(SpriteId id, const SpriteInfo& info);
  bool load_strip(const SpriteInfo& info, SpriteFrames& out);
  void release_sprites();
  void release(SpriteFrames& s);
  std::size_t frame_bytes(const SpriteFrames& s) const {
    return static_cast<std::size_t>(s.width) * s.height * 4;
  }
  // Drops the sprites drawn longest ago until the cache fits its budget; not this frame's.
  void keep_within_budget();
  // Texture drawn with its origin at (x, y) after scaling, mirroring and rotation.
  void draw_texture(SDL_Texture* t, int w, int h, double xorig, double yorig, double x, double y,
                    double xscale, double yscale, double angle, Colour colour, double alpha);
  double ox() const { return layer_ == Layer::Room ? view_x_ : 0; }
  double oy() const { return layer_ == Layer::Room ? view_y_ : 0; }

  SdlDisplay& display_;
  const SdlImageLoader& images_;
  std::filesystem::path assets_dir_;
  SdlText text_;
  SDL_Texture* canvas_;
  const SpriteTable* sprites_ = nullptr;
  std::vector<SpriteFrames> sprite_frames_;
  std::size_t texture_bytes_ = 0;
  long long frame_number_ = 1;
  Layer layer_ = Layer::Room;
  double view_x_ = 0, view_y_ = 0;
};

}  // namespace nyla
