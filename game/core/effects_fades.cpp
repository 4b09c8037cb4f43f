/*
 * Builds the film grain, fades, strips, letterbox and dimmers from objects whose create() sets a
 * scale and starting alpha and whose step code then moves alpha, position or depth for draw to
 * use. Short strips end by alarm 0, long ones by their `destroy` flag, fades by running out of
 * alpha, and the dimmers close when a focus value reaches 2. obj_darkfade works on the global
 * `focus`, `movable` and `clicked`, which the gameplay controller also reads or writes each frame,
 * so the two must agree on them.
 */
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_codes.hpp"
#include "game/interface/hotspot.hpp"

namespace nyla::game {

// The depths layer the effects: grain at -70, dimmers at -79 and -80, strips at -95, fades at
// -100. side_border later moves itself to -110, past all of these.
NYLA_DEFINE(black_cover, .sprite = "spr_blacknull")
NYLA_DEFINE(obj_grain, .depth = -70)
NYLA_DEFINE(obj_grainer, .sprite = "spr_grain", .depth = -70)
NYLA_DEFINE(fade_from_black, .sprite = "spr_blacknull", .depth = -100)
NYLA_DEFINE(obj_fader, .sprite = "spr_blacknull", .depth = -100)
NYLA_DEFINE(obj_longfade, .sprite = "spr_blacknull", .depth = -100)
NYLA_DEFINE(obj_longerfadein, .sprite = "spr_blacknull", .depth = -100)
NYLA_DEFINE(short_border, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_blackborderup, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_blackborderright, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(long_border, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_blackvibrateup, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_blackvibratedown, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_insanityborderup, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_insanityborderright, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(side_border, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_blackvibrateright, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_blackvibrateleft, .sprite = "spr_blacknull", .depth = -95)
NYLA_DEFINE(obj_shadows1, .sprite = "spr_shadows1", .depth = -95)
NYLA_DEFINE(obj_blue_filter, .sprite = "spr_blue_filter", .depth = -100)
NYLA_DEFINE(obj_darkfade, .sprite = "spr_blacknull", .depth = -79)
NYLA_DEFINE(obj_darkfade2, .sprite = "spr_blacknull", .depth = -80)

namespace {

// Gives null for kNone or while no sprite table is loaded; callers then take a size of 32.
const SpriteInfo* sprite_of(SpriteId id) {
  const SpriteTable* t = world().assets().sprites;
  return t && id != kNone ? t->get(id) : nullptr;
}

// Scales count blocks of 32 pixels, so an xscale of 45 from x -32 reaches 1408.
void black_rect(double x, double y, double xscale, double yscale, double alpha) {
  renderer().draw_rect(x, y, x + 32 * xscale, y + 32 * yscale, c_black, alpha, false);
}

void scale(Instance& i, double xs, double ys) {
  i.image_xscale = xs;
  i.image_yscale = ys;
}

}  // namespace

// The sprite gives only the size. With a 32-pixel block, scales of 28 and 1.5 cover 896 by 48
// pixels.
void black_cover::draw() {
  const SpriteInfo* s = sprite_of(sprite_index);
  const double w = s ? s->width : 32, h = s ? s->height : 32;
  renderer().draw_rect(x, y, x + w * image_xscale, y + h * image_yscale, c_black, image_alpha, false);
}

// --- film grain -------------------------------------------------------------------------

void obj_grain::create() {
  x = -32;
  y = -32;
  image_alpha = 1;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 14; ++col) {
      // Columns run from x 31 to 850 in steps of 63, rows from y -32 to 416 in steps of 64: 112
      // tiles.
      auto& tile = nyla::create<obj_grainer>(-32 + 63 * (col + 1), -32 + 64 * row);
      tile.image_index = 0;
      tile.leads = row == 0 && col == 0;
      if (!tile.leads) {
        tile.image_speed = 0;
        tile.visible = false;  // drawn by the first
        world().set_passive(tile);
      }
    }
}

void obj_grain::step() {
  // Takes about 90 frames from 1; the max() keeps the last subtraction from passing below 0.1.
  if (image_alpha > 0.1) image_alpha = std::max(0.1, image_alpha.v - 0.01);
}

// The tiles stand where they were laid, so their places are read again only when tiles
// came or went; the picture and the alpha are the leader's and the grain's.
void obj_grainer::draw() {
  if (!leads) return;
  World& w = world();
  if (places_census_ != w.census(object_id())) {
    places_census_ = w.census(object_id());
    places_.clear();
    for (const Instance* tile : w.members(object_id()))
      if (tile->active()) places_.push_back({tile->x.v, tile->y.v});
  }
  // Without a grain object the leader falls back to its own alpha.
  const obj_grain* grain = the<obj_grain>();
  renderer().draw_sprite_at({.sprite = sprite_index,
                             .frame = static_cast<int>(image_index.v),
                             .alpha = grain ? grain->image_alpha.v : image_alpha.v},
                            places_);
}

// --- fades from black -------------------------------------------------------------------

void fade_from_black::setup(double ox, double oy, double xs, double ys, double frames, double per_frame) {
  offx = ox;
  offy = oy;
  scale(*this, xs, ys);
  image_alpha = 1;
  wait = frames;
  rate = per_frame;
  // Placed here too, so the cover sits on the view before its first begin_step().
  x = world().view_x + ox;
  y = world().view_y + oy;
}

// The position is renewed before the wait is checked, so the cover follows the view while still
// opaque. With obj_fader's 7 and 0.15, seven calls only wait, six more bring alpha to about 0.1,
// and the fourteenth takes it below 0 and removes the fade.
void fade_from_black::begin_step() {
  x = world().view_x + offx;
  y = world().view_y + offy;
  if (wait > 0) {
    wait -= 1;
    return;
  }
  image_alpha -= rate;
  if (image_alpha <= 0) {
    // Called before the removal, so an override still runs on a live object.
    cleared();
    instance_destroy();
  }
}

void obj_fader::create() { setup(-32, -32, 45, 25, 7, 0.15); }
// Uses a fixed corner instead of x and y, which follow the view in room coordinates; only the
// alpha comes from begin_step().
void obj_fader::draw_gui() { black_rect(-32, -32, 45, 25, image_alpha.v); }

void obj_longfade::create() { setup(-16, -16, 42, 25, 10, 0.02); }

void obj_longerfadein::create() {
  // Waits 30 frames, then needs 143 more to clear, as 1 / 0.007 is about 142.9.
  setup(-16, -16, 42, 25, 30, 0.007);
  each<obj_menubut>([](obj_menubut& b) { b.image_alpha = 0; });
}
void obj_longerfadein::cleared() {
  each<obj_menubut>([](obj_menubut& b) { b.image_alpha = 0; });
}

// --- border strips ----------------------------------------------------------------------

void obj_blackborderup::create() {
  scale(*this, 28, 1.5);
  alarm_[0] = 10;
}
void obj_blackborderright::create() {
  scale(*this, 2, 16);
  alarm_[0] = 10;
}

void long_border::step() {
  if (destroy == 1) instance_destroy();
}

void obj_blackvibrateup::create() { scale(*this, 28, 1.5); }
void obj_blackvibratedown::create() { scale(*this, 28, 2); }
void obj_insanityborderup::create() { scale(*this, 28, 1); }
void obj_insanityborderright::create() { scale(*this, 1.5, 16); }

void side_border::step() {
  // In front of a close-up opened while insane, and there for good.
  if (g.focus > 0 && g.insanemode == 1) depth = -110;
  // This override replaces the base step, so without this call the `destroy` flag would go unread.
  long_border::step();
}

void obj_blackvibrateright::create() { scale(*this, 1.5, 16); }
void obj_blackvibrateright::cleanup() { destroy_all<obj_blackvibrateleft>(); }

void obj_blackvibrateleft::create() {
  scale(*this, 2, 16);
  // With a 32-pixel block the strip is 64 wide, so starting 40 left of the view it covers the
  // view's first 24 pixels.
  x = world().view_x - 40;
  y = world().view_y - 16;
}
void obj_blackvibrateleft::step() {
  x = world().view_x - 40;
  y = world().view_y - 16;
  side_border::step();
}

// --- letterbox --------------------------------------------------------------------------

void obj_shadows1::step() {
  x = world().view_x;
  y = world().view_y;
}

void draw_black_frame(const Instance& i, double bottom) {
  const SpriteInfo* s = sprite_of(i.sprite_index);
  const double w = s ? s->width : 32, alpha = i.image_alpha.v;
  // The left bar ends exactly at the picture's left edge, while the top bar reaches from 16 pixels
  // above its upper edge to 16 below it.
  black_rect(i.x - 32, i.y, 1, 17, alpha);
  black_rect(w - 16, i.y, 1, 17, alpha);
  black_rect(i.x - 32, bottom, 29, 1, alpha);
  black_rect(i.x - 32, i.y - 16, 29, 1, alpha);
}

void obj_shadows1::draw() {
  // The bars go first, so the picture is drawn over them; the main menu gets the picture alone.
  if (current_room() != Rm::mainmenu) draw_black_frame(*this, 470);
  draw_self();
}

// --- dimmers ----------------------------------------------------------------------------

void obj_darkfade::create() {
  scale(*this, 27, 17);
  x = world().view_x - 8;
  y = world().view_y - 8;
  image_alpha = 0;
}

// A `focus` other than 1 or 2 leaves the alpha as it is. Closing from 0.7 at 0.05 a frame takes
// about 14 frames.
void obj_darkfade::step() {
  if (g.focus == 1) {
    fade_in(*this, 0.05, 0.7);
  } else if (g.focus == 2) {
    // Closing: no press on the room counts and the girl stays put until it has cleared.
    destroy_all<obj_eye>();
    g.clicked = 0;
    g.movable = 0;
    image_alpha -= 0.05;
    if (image_alpha <= 0) {
      destroy_all<obj_eye>();
      instance_destroy();
      // `focus` has to return to 0 along with `movable`: the gameplay controller forces `movable`
      // to 0 in every step where `focus` is above 0. Only globals are written after the removal.
      g.focus = 0;
      g.movable = 1;
      g.clicked = 0;
    }
  }
}

// Unlike obj_darkfade it keeps the position its creator gave it, and it starts with `focus` at 1,
// so dimming begins with its first step.
void obj_darkfade2::create() {
  scale(*this, 27, 15);
  image_alpha = 0;
  focus = 1;
}

void obj_darkfade2::step() {
  if (focus == 1) {
    fade_in(*this, 0.05, 0.7);
  } else if (focus == 2) {
    fade_out(*this, 0.05);
  }
}

}  // namespace nyla::game
