/*
 * Draws a game frame into an off-screen canvas and copies that, scaled, to the window. begin_frame
 * makes the canvas the target, draw calls subtract the view while the room layer is set, and
 * end_frame presents and advances the frame number. Sprite textures are cached by sprite id and
 * counted in texture_bytes_; the frame number stamped on a drawn sprite decides what goes first
 * when the budget is passed. The canvas and sprite textures are owned here, while the sprite table
 * and pictures are borrowed.
 */
#include "platform/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/placeholder.hpp"
#include "engine/core/log.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "platform/sdl/sdl_images.hpp"
#include "platform/sdl/sdl_texture.hpp"

namespace nyla {

namespace {
// Clamping comes first because a value above 1 would not fit the byte; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t to_byte(double unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SdlDisplay& display, const SdlImageLoader& images,
                                                 std::filesystem::path assets_dir, const FontOptions& font,
                                                 std::string* error) {
  SDL_Texture* canvas = SDL_CreateTexture(display.sdl_renderer(), kTextureFormat, SDL_TEXTUREACCESS_TARGET,
                                          kGuiWidth, kGuiHeight);
  if (!canvas) {
    if (error) *error = std::string("could not create the 854 x 480 frame: ") + SDL_GetError();
    return nullptr;
  }
  // Drawing alters the canvas's alpha, which must not fade the copy to the window.
  SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(display, images, std::move(assets_dir), font, canvas));
}

SdlRenderer::SdlRenderer(SdlDisplay& display, const SdlImageLoader& images, std::filesystem::path assets_dir,
                         const FontOptions& font, SDL_Texture* canvas)
    : display_(display),
      images_(images),
      assets_dir_(std::move(assets_dir)),
      text_(display.sdl_renderer(), font),
      canvas_(canvas) {}

SdlRenderer::~SdlRenderer() {
  release_sprites();
  SDL_DestroyTexture(canvas_);
}

void SdlRenderer::release_sprites() {
  for (SpriteFrames& s : sprite_frames_) release(s);
  sprite_frames_.clear();
}

void SdlRenderer::release(SpriteFrames& s) {
  // Null entries were never counted. frame_bytes needs the size, so the entry is reset only after
  // both lists are done.
  for (auto* pictures : {&s.frames, &s.mirrored})
    for (SDL_Texture*& t : *pictures) {
      if (t) texture_bytes_ -= frame_bytes(s);
      SDL_DestroyTexture(t);
    }
  s = SpriteFrames{};
}

void SdlRenderer::release_sprite(SpriteId sprite) {
  // Negative ids and ids past the table are ignored.
  if (sprite >= 0 && static_cast<std::size_t>(sprite) < sprite_frames_.size())
    release(sprite_frames_[sprite]);
}

// The list must be sorted in ascending order, as binary_search requires; otherwise sprites the
// room needs could be dropped.
void SdlRenderer::room_sprites(std::span<const SpriteId> used) {
  for (std::size_t s = 0; s < sprite_frames_.size(); ++s)
    if (sprite_frames_[s].built && !std::binary_search(used.begin(), used.end(), static_cast<SpriteId>(s)))
      release(sprite_frames_[s]);
}

void SdlRenderer::keep_within_budget() {
  // Each pass clears one built flag, so the loop ends even if a released sprite had no textures
  // yet. Sprites of this frame are passed over because draw_sprite calls this while holding a
  // reference to its texture slot.
  while (texture_bytes_ > kTextureBudget) {
    SpriteFrames* oldest = nullptr;
    for (SpriteFrames& s : sprite_frames_)
      if (s.built && s.last_drawn < frame_number_ && (!oldest || s.last_drawn < oldest->last_drawn))
        oldest = &s;
    if (!oldest) return;  // all of it drawn in this frame
    release(*oldest);
  }
}

// Ids index the cache directly, so the old textures go before a new table gives the ids other
// sprites. The table is not copied and must outlive its use here; null leaves no sprites to draw.
void SdlRenderer::set_sprites(const SpriteTable* sprites) {
  release_sprites();
  sprites_ = sprites;
  if (sprites_) sprite_frames_.resize(sprites_->size());
}

bool SdlRenderer::load_strip(const SpriteInfo& info, SpriteFrames& out) {
  const std::filesystem::path path = assets_dir_ / "sprites" / (info.name + ".png");
  std::error_code ec;
  if (assets_dir_.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  const int frames = std::max(info.frames, 1);
  // Checking the size before decoding spares the memory of an oversized strip. The last argument
  // is one frame's width, as each frame becomes its own texture. If the header cannot be read,
  // IMG_Load decides.
  if (const auto size = picture_header_size(path)) {
    const std::string why =
        picture_too_large(display_.sdl_renderer(), size->first, size->second, size->first / frames);
    if (!why.empty()) {
      log_warning("sprite strip " + path.string() + ": " + why + "; the placeholder stands in");
      return false;
    }
  }
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  SDL_Surface* strip = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!strip || strip->w < frames) {
    log_warning("sprite strip " + path.string() + ": " +
                (strip ? "narrower than its frames" : IMG_GetError()) + "; the placeholder stands in");
    if (strip) SDL_FreeSurface(strip);
    return false;
  }
  // Without this the blit would blend the strip with the empty surface instead of copying its
  // colour and alpha unchanged.
  SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
  // A strip 130 wide with 4 frames gives frames 32 wide and leaves the last 2 columns unused. The
  // size must be set before frame_bytes(out) is called below.
  out.width = strip->w / frames, out.height = strip->h;
  for (int f = 0; f < frames; ++f) {
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect src{f * out.width, 0, out.width, out.height};
    SDL_Texture* t = nullptr;
    if (one && SDL_BlitSurface(strip, &src, one, nullptr) == 0)
      t = texture_from_surface(display_.sdl_renderer(), one);
    if (one) SDL_FreeSurface(one);
    if (t) texture_bytes_ += frame_bytes(out);
    // A frame that failed is stored as null so that later frames keep their index; draw_sprite
    // fills the gap with a placeholder picture.
    out.frames.push_back(t);
  }
  SDL_FreeSurface(strip);
  return true;
}

SdlRenderer::SpriteFrames& SdlRenderer::frames_of(SpriteId id, const SpriteInfo& info) {
  SpriteFrames& s = sprite_frames_[id];
  if (!s.built) {
    // Set whatever the outcome, so a missing or unreadable file is tried once and not on every
    // draw, until the entry is released.
    s.built = true;
    s.from_file = load_strip(info, s);
    if (!s.from_file) {
      // Placeholder frames are made one by one as they are first drawn.
      s.width = std::max(info.width, 1), s.height = std::max(info.height, 1);
      s.frames.assign(std::max(info.frames, 1), nullptr);
      s.mirrored.assign(s.frames.size(), nullptr);
    }
  }
  return s;
}

void SdlRenderer::draw_texture(SDL_Texture* t, int w, int h, double xorig, double yorig, double x, double y,
                               double xscale, double yscale, double angle, Colour colour, double alpha) {
  if (!t || xscale == 0 || yscale == 0 || alpha <= 0) return;
  // With w 32, xorig 8 and xscale -2, px is (32 - 8) * 2 = 48: the 64 wide target starts 48 left
  // of x, and the flipped origin still lands on x.
  const double ax = std::abs(xscale), ay = std::abs(yscale);
  // Mirroring flips the picture about its origin.
  const double px = (xscale < 0 ? w - xorig : xorig) * ax, py = (yscale < 0 ? h - yorig : yorig) * ay;
  const SDL_FRect dst{static_cast<float>(x - ox() - px), static_cast<float>(y - oy() - py),
                      static_cast<float>(w * ax), static_cast<float>(h * ay)};
  // Colour and alpha modulation stay on a texture after drawing, so both are set each time.
  SDL_SetTextureColorMod(t, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(t, to_byte(alpha));
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  if (angle == 0 && flip == 0) {
    SDL_RenderCopyF(display_.sdl_renderer(), t, nullptr, &dst);
    return;
  }
  const SDL_FPoint centre{static_cast<float>(px), static_cast<float>(py)};
  // The game turns counter-clockwise, SDL clockwise.
  SDL_RenderCopyExF(display_.sdl_renderer(), t, nullptr, &dst, -angle, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::draw_sprite(const SpriteDraw& d) {
  const SpriteInfo* info = sprites_ ? sprites_->get(d.sprite) : nullptr;
  if (!info) return;
  SpriteFrames& s = frames_of(d.sprite, *info);
  const int n = static_cast<int>(s.frames.size());
  // Wraps frame numbers at both ends: with 4 frames, -1 gives (-1 + 4) % 4 = 3. n is at least 1,
  // since both ways of building an entry make one frame or more.
  const int frame = ((d.frame % n) + n) % n;
  // Must come before keep_within_budget, which could otherwise release s and leave t dangling.
  s.last_drawn = frame_number_;
  // The mirrored list is empty for a strip from a file, so it may be indexed for placeholders
  // only.
  const bool mirrored = !s.from_file && d.xscale < 0;
  SDL_Texture*& t = (mirrored ? s.mirrored : s.frames)[frame];
  if (!t) {
    t = texture_from_pixels(display_.sdl_renderer(), placeholder_sprite(*info, frame, mirrored));
    if (t) texture_bytes_ += frame_bytes(s);
  }
  keep_within_budget();
  draw_texture(t, s.width, s.height, info->xorig, info->yorig, d.x, d.y, d.xscale, d.yscale, d.angle,
               d.colour, d.alpha);
}

// Builds the entry if needed, so asking may read the strip from disk. An entry built here has
// last_drawn 0 until it is drawn, which puts it first in line for release.
bool SdlRenderer::shows_placeholder(SpriteId sprite) {
  const SpriteInfo* info = sprites_ ? sprites_->get(sprite) : nullptr;
  return info && !frames_of(sprite, *info).from_file;
}

void SdlRenderer::draw_image(ImageId image, double x, double y, double xscale, double yscale, Colour colour,
                             double alpha) {
  const ImageInfo info = images_.info(image);
  draw_texture(images_.texture(image), info.width, info.height, info.xorig, info.yorig, x, y, xscale, yscale,
               0, colour, alpha);
}

void SdlRenderer::draw_rect(double x1, double y1, double x2, double y2, Colour colour, double alpha,
                            bool outline) {
  SDL_Renderer* r = display_.sdl_renderer();
  // Both corners are inside the rectangle.
  const double l = std::min(x1, x2) - ox(), t = std::min(y1, y2) - oy();
  // The + 1 counts both end pixels: from 10 to 19 is 10 wide, and two equal corners give one
  // pixel.
  const SDL_FRect rect{static_cast<float>(l), static_cast<float>(t),
                       static_cast<float>(std::abs(x2 - x1) + 1), static_cast<float>(std::abs(y2 - y1) + 1)};
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, to_byte(alpha));
  if (outline)
    SDL_RenderDrawRectF(r, &rect);
  else
    SDL_RenderFillRectF(r, &rect);
}

void SdlRenderer::draw_text(double x, double y, std::string_view text, const TextStyle& style) {
  text_.draw(x - ox(), y - oy(), text, style);
}

double SdlRenderer::text_width(std::string_view text) { return text_.width(text); }
double SdlRenderer::text_height(std::string_view text) { return text_.height(text); }

void SdlRenderer::begin_frame() {
  SDL_Renderer* r = display_.sdl_renderer();
  SDL_SetRenderTarget(r, canvas_);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  // Only the layer starts over; the view stays as last set.
  layer_ = Layer::Room;
}

void SdlRenderer::set_layer(Layer layer) { layer_ = layer; }

void SdlRenderer::set_view(double x, double y) { view_x_ = x, view_y_ = y; }

void SdlRenderer::end_frame() {
  // From here on, sprites drawn in the finished frame may be released.
  ++frame_number_;
  SDL_Renderer* r = display_.sdl_renderer();
  // The canvas cannot be the target while it is being copied, so the window takes over first. The
  // clear blackens what the present rectangle leaves uncovered.
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const PresentRect p = display_.present_rect();
  const SDL_FRect dst{p.x, p.y, p.w, p.h};
  SDL_RenderCopyF(r, canvas_, nullptr, &dst);
  SDL_RenderPresent(r);
}

bool SdlRenderer::screenshot(const std::filesystem::path& png) {
  SDL_Renderer* r = display_.sdl_renderer();
  // Putting the target back lets this be called in the middle of a frame as well as after
  // end_frame.
  SDL_Texture* was = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, canvas_);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kGuiWidth, kGuiHeight, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  SDL_SetRenderTarget(r, was);
  if (ok) {
    // The frame is opaque; keep what blending left in the alpha channel out of the picture.
    auto* row = static_cast<std::uint8_t*>(s->pixels);
    // Rows are stepped by pitch, which may be more than width times 4. RGBA32 has alpha in the
    // fourth byte on any byte order.
    for (int y = 0; y < s->h; ++y, row += s->pitch)
      for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
    ok = IMG_SavePNG(s, png.string().c_str()) == 0;
  }
  if (!ok) log_warning("screenshot " + png.string() + ": " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace nyla
