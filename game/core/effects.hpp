#pragma once
// Screen effects of insane mode, the shakes, the film grain, the fades, the border strips and
// the close-up dimmers. Scenes, the gameplay controller, the pill bottle and the girl's panic
// pose create, switch and end them; their looks and motion are their own.
#include <vector>

#include "engine/world/object_def.hpp"

namespace nyla::game {

// Returns the view's corner to (0, 0).
void view_back();

// An effect that another object ends by setting `destroy` to 1.
struct effect_base : Instance {
  NYLA_OBJECT(effect_base, Instance)
  Real destroy = 0;
  NYLA_FIELDS(destroy)
};

// A plain black cover: the images of the fades, strips and dimmers are black blocks, so the
// cover is drawn as a rectangle and no placeholder art shows through.
struct black_cover : effect_base {
  NYLA_OBJECT(black_cover, effect_base)
  void draw() override;
};
// A plain red cover, for the blood and the red tints.
struct red_cover : effect_base {
  NYLA_OBJECT(red_cover, effect_base)
  void draw() override;
  // How much of its alpha the plain rectangle shows. The sky and the pulsing light are glows
  // over the room; drawn solid at their full alpha they would hide the room they tint.
  virtual double tint_strength() const { return 1; }
};

// --- film grain -------------------------------------------------------------------------

// Lays its grain tiles over the room and fades to a faint 0.1.
struct obj_grain : Instance {
  NYLA_OBJECT(obj_grain, Instance)
  void create() override;
  void step() override;
  void draw() override {}  // its tiles draw the grain
};
// One animated grain tile, drawn at the grain's alpha. The tiles are laid at once and turn
// their frames in step, so the first one animates and draws them all in one call; the others
// hold their places, unseen and passive themselves.
struct obj_grainer : Instance {
  NYLA_OBJECT(obj_grainer, Instance)
  void draw() override;
  bool leads = false;

 private:
  // The leading tile's: every tile's place, read when the world's census was this.
  std::vector<Place> places_;
  std::uint64_t places_census_ = ~std::uint64_t{0};
};

// --- fades from black -------------------------------------------------------------------

// Opaque over the view, waits, then clears by `rate` a frame and removes itself.
struct fade_from_black : black_cover {
  NYLA_OBJECT(fade_from_black, black_cover)
  Real wait = 0, rate = 0;
  Real offx = 0, offy = 0;
  void begin_step() override;
  NYLA_FIELDS(wait, rate, offx, offy)

 protected:
  void setup(double ox, double oy, double xs, double ys, double frames, double per_frame);
  virtual void cleared() {}
};
struct obj_fader : fade_from_black {
  NYLA_OBJECT(obj_fader, fade_from_black)
  void create() override;
  void draw() override {}  // over everything, on the interface layer
  void draw_gui() override;
};
struct obj_longfade : fade_from_black {
  NYLA_OBJECT(obj_longfade, fade_from_black)
  void create() override;
};
// Hides the menu button when it starts and again when it ends.
struct obj_longerfadein : fade_from_black {
  NYLA_OBJECT(obj_longerfadein, fade_from_black)
  void create() override;

 protected:
  void cleared() override;
};

// --- border strips ----------------------------------------------------------------------

// The short strips that come with a blood flash: they go by themselves after 10 frames.
struct short_border : black_cover {
  NYLA_OBJECT(short_border, black_cover)
  void alarm(int n) override {
    if (n == 0) instance_destroy();
  }
};
struct obj_blackborderup : short_border {
  NYLA_OBJECT(obj_blackborderup, short_border)
  void create() override;
};
struct obj_blackborderright : short_border {
  NYLA_OBJECT(obj_blackborderright, short_border)
  void create() override;
};

// The long strips: they stay until their `destroy` flag.
struct long_border : black_cover {
  NYLA_OBJECT(long_border, black_cover)
  void step() override;
};
struct obj_blackvibrateup : long_border {
  NYLA_OBJECT(obj_blackvibrateup, long_border)
  void create() override;
};
struct obj_blackvibratedown : long_border {
  NYLA_OBJECT(obj_blackvibratedown, long_border)
  void create() override;
};
struct obj_insanityborderup : long_border {
  NYLA_OBJECT(obj_insanityborderup, long_border)
  void create() override;
};
struct obj_insanityborderright : long_border {
  NYLA_OBJECT(obj_insanityborderright, long_border)
  void create() override;
};
// The side strips come in front of a close-up opened while insane.
struct side_border : long_border {
  NYLA_OBJECT(side_border, long_border)
  void step() override;
};
// Its removal takes every left strip with it.
struct obj_blackvibrateright : side_border {
  NYLA_OBJECT(obj_blackvibrateright, side_border)
  void create() override;
  void cleanup() override;
};
// Follows the view.
struct obj_blackvibrateleft : side_border {
  NYLA_OBJECT(obj_blackvibrateleft, side_border)
  void create() override;
  void step() override;
};

// --- letterbox and blue filter ----------------------------------------------------------

// Black bars around a picture that frames the view: at its left, at its own width less 16,
// along the bottom at `bottom` and along the top.
void draw_black_frame(const Instance& i, double bottom);
struct obj_shadows1 : Instance {
  NYLA_OBJECT(obj_shadows1, Instance)
  void step() override;
  void draw() override;
};
struct obj_blue_filter : Instance {
  NYLA_OBJECT(obj_blue_filter, Instance)
};

// --- dimmers ----------------------------------------------------------------------------

// Dims the room behind a close-up while the global `focus` is 1 and, at 2, fades out and
// hands the girl her walk back.
struct obj_darkfade : black_cover {
  NYLA_OBJECT(obj_darkfade, black_cover)
  void create() override;
  void step() override;
};
// A close-up's own dimmer, closed by its own `focus` 2; it touches no global.
struct obj_darkfade2 : black_cover {
  NYLA_OBJECT(obj_darkfade2, black_cover)
  Real focus = 0;
  void create() override;
  void step() override;
  NYLA_FIELDS(focus)
};

// --- blood flash and shakes -------------------------------------------------------------

// The blood flash of a change of mind: it shakes the view for 9 frames and fades out in 11,
// so the next change can make its own.
struct obj_bloodfx : red_cover {
  NYLA_OBJECT(obj_bloodfx, red_cover)
  Real shake = 0;  // frames of shaking left
  void create() override;
  void step() override;
  NYLA_FIELDS(shake)
};

// A shake ends by its `destroy` flag: it puts the view back and removes itself.
struct shake_base : effect_base {
  NYLA_OBJECT(shake_base, effect_base)
  Real t = 0;  // frames stepped
  void step() override;
  void draw() override {}
  NYLA_FIELDS(t)

 protected:
  virtual void shake_step() {}
};
struct obj_shake : shake_base {
  NYLA_OBJECT(obj_shake, shake_base)

 protected:
  void shake_step() override;
};
struct obj_insaneshaky : shake_base {
  NYLA_OBJECT(obj_insaneshaky, shake_base)

 protected:
  void shake_step() override;
};
struct obj_redvibrate : shake_base {
  NYLA_OBJECT(obj_redvibrate, shake_base)
  Real tremelo = 0, what = 0;
  void create() override;
  NYLA_FIELDS(tremelo, what)

 protected:
  void shake_step() override;
};
// Trembles every 3 frames with a growing width; its removal takes the strips of the room.
struct obj_twinbrate : shake_base {
  NYLA_OBJECT(obj_twinbrate, shake_base)
  Real shake = 0, tremelo = 0, what = 0;
  Real shaken = 0;      // frames shaken so far
  Real ox = 0, oy = 0;  // the held offset
  void create() override;
  void alarm(int n) override;
  void cleanup() override;
  NYLA_FIELDS(shake, tremelo, what, shaken, ox, oy)

 protected:
  void shake_step() override;
};
// The insane-mode frame: strips, and a view held still in its rests.
struct obj_vibrate : shake_base {
  NYLA_OBJECT(obj_vibrate, shake_base)
  void create() override;

 protected:
  void shake_step() override;
};
// Leaves the ship's frame of strips and goes at once.
struct obj_vibrate_ship : Instance {
  NYLA_OBJECT(obj_vibrate_ship, Instance)
  void create() override;
};

// --- red alarm light, blood layers, tints -----------------------------------------------

struct obj_red_alert : red_cover {
  NYLA_OBJECT(obj_red_alert, red_cover)
  Real less_a = 0.1, max_a = 1, timery = 20;
  Real rising = 0;  // 1 rising, -1 falling, 0 not yet started
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(less_a, max_a, timery, rising)
};

// Blood over the screen, shown only while the girl is insane (the gameplay controller
// activates it).
struct obj_blood : red_cover {
  NYLA_OBJECT(obj_blood, red_cover)
  void create() override;
};
struct obj_c3_blood_bg : red_cover {
  NYLA_OBJECT(obj_c3_blood_bg, red_cover)
  void create() override;
  void step() override;
};
struct obj_golv_blood1 : Instance {
  NYLA_OBJECT(obj_golv_blood1, Instance)
  void create() override;
  void step() override;
};
struct obj_extrabloodsplash : red_cover {
  NYLA_OBJECT(obj_extrabloodsplash, red_cover)
  void create() override;
  void alarm(int n) override;
  void step() override;
  Real fading = 0;
  NYLA_FIELDS(fading)
};
// Floor decals placed in the rooms; no behaviour of their own.
struct obj_in_floorblood : Instance {
  NYLA_OBJECT(obj_in_floorblood, Instance)
};
struct obj_floorblood2 : Instance {
  NYLA_OBJECT(obj_floorblood2, Instance)
};
struct obj_floorblood3 : Instance {
  NYLA_OBJECT(obj_floorblood3, Instance)
};
struct obj_floorblood5 : Instance {
  NYLA_OBJECT(obj_floorblood5, Instance)
};

// A faint red pulse between `low` and `high`, ended by its `destroy` flag.
struct red_tint : red_cover {
  NYLA_OBJECT(red_tint, red_cover)
  Real low = 0, high = 0, rising = 0;
  void step() override;
  NYLA_FIELDS(low, high, rising)
};
struct obj_redeffect : red_tint {
  NYLA_OBJECT(obj_redeffect, red_tint)
  void create() override;
};
struct obj_redeffect2 : red_tint {
  NYLA_OBJECT(obj_redeffect2, red_tint)
  void create() override;
};
// Fades in once; sends the blue filter under it while it lasts.
struct obj_redsky : red_cover {
  NYLA_OBJECT(obj_redsky, red_cover)
  void create() override;
  void step() override;
  double tint_strength() const override { return 0.45; }
};
struct obj_ch2red_veinlight : red_cover {
  NYLA_OBJECT(obj_ch2red_veinlight, red_cover)
  Real bright = 0;  // 1 brightening, 0 dimming
  void create() override;
  void alarm(int n) override;
  void step() override;
  double tint_strength() const override { return 0.3; }
  NYLA_FIELDS(bright)
};
struct obj_ice : Instance {
  NYLA_OBJECT(obj_ice, Instance)
  Real fade = 0;
  void create() override;
  void step() override;
  NYLA_FIELDS(fade)
};

// A transformation of an earlier chapter and its circle, which nothing in this chapter creates:
// it marks `firstward`, saves, plays its frames and leaves the circle to fade. Both go at once
// while the girl is sane.
struct obj_mrward_circle : Instance {
  NYLA_OBJECT(obj_mrward_circle, Instance)
  Real fade = 0;
  void create() override;
  void step() override;
  NYLA_FIELDS(fade)
};
struct obj_firstward : Instance {
  NYLA_OBJECT(obj_firstward, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
};

}  // namespace nyla::game
