/*
 * Runs the screen effects: view shakes, blood flashes, red tints and lights, and layers that
 * follow the insane mode. Shakes write absolute positions into the world's single view, so two at
 * once overwrite each other, and each hands the view back at (0, 0). The layers work on their own
 * alpha, step by step or by alarm. Shakes, tints and the red sky are ended by setting their
 * destroy flag, which their next step acts on, so that any tidying happens before they go.
 */
#include "game/core/effects.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

NYLA_DEFINE(effect_base)
NYLA_DEFINE(red_cover)
NYLA_DEFINE(obj_bloodfx, .sprite = "spr_bloodfx", .depth = -90)
NYLA_DEFINE(shake_base)
NYLA_DEFINE(obj_shake)
NYLA_DEFINE(obj_insaneshaky)
NYLA_DEFINE(obj_redvibrate)
NYLA_DEFINE(obj_twinbrate)
NYLA_DEFINE(obj_vibrate)
NYLA_DEFINE(obj_vibrate_ship)
NYLA_DEFINE(obj_red_alert, .sprite = "spr_red_alert", .depth = -60)
NYLA_DEFINE(obj_blood, .sprite = "spr_blood", .depth = -50)
NYLA_DEFINE(obj_c3_blood_bg, .sprite = "spr_c3_blood_bg", .depth = -50)
NYLA_DEFINE(obj_golv_blood1, .sprite = "spr_golv_blood1")
NYLA_DEFINE(obj_extrabloodsplash, .sprite = "spr_bloodfx", .depth = -90)
NYLA_DEFINE(obj_in_floorblood)
NYLA_DEFINE(obj_floorblood2)
NYLA_DEFINE(obj_floorblood3)
NYLA_DEFINE(obj_floorblood5)
NYLA_DEFINE(red_tint)
NYLA_DEFINE(obj_redeffect, .sprite = "spr_redeffect", .depth = -60)
NYLA_DEFINE(obj_redeffect2, .sprite = "spr_redeffect", .depth = -60)
NYLA_DEFINE(obj_redsky, .sprite = "spr_redsky", .depth = 10)
NYLA_DEFINE(obj_ch2red_veinlight, .sprite = "spr_ch2red_veinlight", .depth = -40)
NYLA_DEFINE(obj_ice, .sprite = "spr_ice")

namespace {

constexpr Colour kBloodRed{140, 0, 0};

// A random real in [a, b].
double rnd(double a, double b) { return random().random_range(a, b); }

void shake_view(double vx, double vy) {
  world().view_x = vx;
  world().view_y = vy;
}

}  // namespace

void view_back() { shake_view(0, 0); }

// Fills the sprite's scaled area with plain colour instead of drawing the sprite. Without sprite
// data it takes 32 x 32 with the origin at the corner, so scales of 27 and 15 still cover 864 x
// 480. The origin is scaled as well, to keep the rectangle where the sprite would lie.
void red_cover::draw() {
  const SpriteInfo* s = world().assets().sprites ? world().assets().sprites->get(sprite_index) : nullptr;
  const double w = s ? s->width : 32, h = s ? s->height : 32;
  const double ox = s ? s->xorig : 0, oy = s ? s->yorig : 0;
  const double x1 = x - ox * image_xscale, y1 = y - oy * image_yscale;
  renderer().draw_rect(x1, y1, x1 + w * image_xscale, y1 + h * image_yscale, kBloodRed,
                       image_alpha * tint_strength(), false);
}

// --- blood flash ------------------------------------------------------------------------

void obj_bloodfx::create() {
  image_xscale = 27;
  image_yscale = 15;
  image_alpha = 1;
  x = world().view_x - 4;
  y = world().view_y - 4;
  // Must be shorter than the fade. Nine steps shake, the tenth puts the view back, and alpha only
  // drops below 0 at about the eleventh; a longer count would remove the flash with the view still
  // off its place.
  shake = 9;
}

void obj_bloodfx::step() {
  image_alpha -= 0.1;
  if (shake > 0) {
    shake_view(rnd(0, 3), rnd(-5, -2));
    shake -= 1;
  } else if (shake == 0) {
    view_back();
    shake = -1;
  }
  if (image_alpha < 0) instance_destroy();
}

// --- shakes -----------------------------------------------------------------------------

void shake_base::step() {
  if (destroy == 1) {
    view_back();
    instance_destroy();
    return;
  }
  // Counted before shake_step runs, which is why the patterns below use t - 1 to start from 0.
  t += 1;
  shake_step();
}

void obj_shake::shake_step() { shake_view(rnd(0, 3), rnd(-5, -2)); }

void obj_insaneshaky::shake_step() {
  // 60 frames shaking, 60 with the view held at rest.
  if ((static_cast<int>(t.v) - 1) % 120 < 60)
    shake_view(5 + rnd(0, 2), rnd(0, 2));
  else
    view_back();
}

namespace {
// Grows by step up to top.
void grow(Real& v, double step, double top) {
  // A value already above top is left as it is, not pulled down.
  if (v < top) v = std::min(v.v + step, top);
}
}  // namespace

void obj_redvibrate::create() {
  // The nyla:: is needed: inside this method plain create names the member, which hides the free
  // function.
  nyla::create<obj_blackvibrateup>(-8, -16);
  nyla::create<obj_blackvibrateright>(848, -8);
  nyla::create<obj_blackvibrateright>(-8, -8);
}

void obj_redvibrate::shake_step() {
  // 60 frames of rest, then 60 shaking against 120 resting; the tremor never resets.
  const int n = static_cast<int>(t.v) - 1;
  // By n: rest up to 59, shaking 60 to 119, rest 120 to 239, shaking 240 to 299, and so on.
  if (n < 60 || (n - 60) % 180 >= 60) {
    view_back();
    return;
  }
  // Both grow on shaking frames only, so going from 0 to 1 takes 200 of them. With both at 1 the
  // view lies between -0.9 and 0.1 across and between -1 and 0 down.
  grow(tremelo, 0.005, 1);
  grow(what, 0.005, 1);
  shake_view(0.1 + rnd(0, tremelo.v) - what.v, rnd(0, tremelo.v) - what.v);
}

void obj_twinbrate::create() {
  alarm_[0] = 1;  // starts a frame later unless its creator starts it at once
  nyla::create<obj_blackvibrateup>(-8, -16);
  nyla::create<obj_blackvibrateup>(0, 464);
  nyla::create<obj_blackvibrateright>(848, -8);
  nyla::create<obj_blackvibrateright>(-32, -8);
}

void obj_twinbrate::shake_step() {
  // Waits for the alarm, or for a creator that sets shake itself; shaken is counted apart from t
  // so that the pattern starts at its beginning either way.
  if (shake != 1) return;
  // Blocks of 3 shaking frames alternate a held offset and the rest.
  const int n = static_cast<int>(shaken.v);
  shaken += 1;
  // tremelo gains 2 in 40 frames, what needs 1000. The jolts therefore first go right and down, up
  // to about 2 pixels, and slowly shift to the left and up as what catches up.
  grow(tremelo, 0.05, 2);
  grow(what, 0.002, 2);
  if ((n / 3) % 2 == 0) {
    // One offset is drawn for each block and held: new at n 0, kept for 1 and 2, rest for 3 to 5,
    // new again at 6.
    if (n % 3 == 0) {
      ox = 0.1 + rnd(0, tremelo.v) - what.v;
      oy = rnd(0, tremelo.v) - what.v;
    }
    shake_view(ox.v, oy.v);
  } else {
    view_back();
  }
}

void obj_twinbrate::alarm(int n) {
  if (n == 0) shake = 1;
}

// Removes every strip of these three kinds, including those another effect created.
void obj_twinbrate::cleanup() {
  destroy_all<obj_blackvibrateup>();
  destroy_all<obj_blackvibrateright>();
  destroy_all<obj_blackvibrateleft>();
  view_back();
}

void obj_vibrate::create() {
  nyla::create<obj_blackvibrateup>(-32, -16);
  nyla::create<obj_blackvibrateright>(848, -8);
  nyla::create<obj_blackvibrateleft>(-64, -8);
}

void obj_vibrate::shake_step() {
  // 120 quiet frames, then 120 holding the view at rest against 60 quiet.
  const int n = static_cast<int>(t.v) - 1;
  // Adds no offset of its own. By n it forces the rest position from 120 to 239, leaves the view
  // alone from 240 to 299, then holds it again from 300.
  if (n >= 120 && (n - 120) % 180 < 120) view_back();
}

void obj_vibrate_ship::create() {
  nyla::create<obj_blackvibrateup>(-32, -16);
  nyla::create<obj_blackvibrateright>(848, -8);
  nyla::create<obj_blackvibrateleft>(92, -8);
  // Only sets out the strips; they stay after it is gone, and no shake step follows.
  instance_destroy();
}

// --- red alarm light --------------------------------------------------------------------

void obj_red_alert::create() {
  x = -16;
  y = -16;
  image_xscale = 55;
  image_yscale = 32;
  image_alpha = 0.1;
  alarm_[0] = 2;
  alarm_[1] = 2;
}

void obj_red_alert::alarm(int n) {
  // Two alarms share the pulse: this one changes alpha by 0.02 every 2 frames, the other turns the
  // direction every timery frames. With timery at 60 a half pulse has 30 changes, up to 0.6,
  // unless max_a or less_a stops it sooner. The limit is tested before the change, so alpha can
  // pass it by less than 0.02.
  if (n == 0) {
    if (rising == 1 && image_alpha < max_a) image_alpha += 0.02;
    if (rising == -1 && image_alpha > less_a) image_alpha -= 0.02;
    alarm_[0] = 2;
  } else if (n == 1) {
    rising = rising == 1 ? -1 : 1;
    alarm_[1] = static_cast<int>(timery.v);
  }
}

void obj_red_alert::step() {
  // Only the drawing is switched off; the alarms keep the pulse going.
  if (g.insanemode == 1) visible = false;
  if (g.insanemode == 0) visible = true;
}

// --- blood layers -----------------------------------------------------------------------

void obj_blood::create() {
  if (g.chapter == 4) image_alpha = 0.6;
}

void obj_c3_blood_bg::create() { image_alpha = 0.55; }

void obj_c3_blood_bg::step() {
  // In the car the scene sets the alpha itself.
  if (g.insanemode == 1 && current_room() != Rm::insidecar) image_alpha = 0.55;
  if (g.insanemode == 0) image_alpha = 0;
}

void obj_golv_blood1::create() { image_alpha = 0; }

void obj_golv_blood1::step() {
  if (g.insanemode == 0) image_alpha = 0;
  // Comes in over five steps but vanishes at once when the mode ends.
  if (g.insanemode == 1) grow(image_alpha, 0.2, 1);
}

void obj_extrabloodsplash::create() {
  image_xscale = 27;
  image_yscale = 15;
  image_alpha = 1;
  x = world().view_x - 4;
  y = world().view_y - 4;
  alarm_[0] = 2;
}

void obj_extrabloodsplash::alarm(int n) {
  if (n == 0) fading = 1;
}

void obj_extrabloodsplash::step() {
  // Follows the view each step so that a shake can't uncover an edge; obj_bloodfx is placed only
  // once.
  x = world().view_x - 4;
  y = world().view_y - 4;
  if (fading == 1) image_alpha -= 0.1;
  if (image_alpha < 0) instance_destroy();
}

// --- red tints, sky and veins -----------------------------------------------------------

void red_tint::step() {
  if (destroy == 1) {
    instance_destroy();
    return;
  }
  // A turn at either bound takes a frame of its own.
  if (rising == 0) {
    if (image_alpha > low)
      image_alpha -= 0.01;
    else
      rising = 1;
  } else {
    if (image_alpha < high)
      image_alpha += 0.01;
    else
      rising = 0;
  }
}

void obj_redeffect::create() {
  image_xscale = 27;
  image_yscale = 15;
  x = world().view_x + kGuiWidth / 2.0;
  y = world().view_y + kGuiHeight / 2.0;
  // Starts above high, which settles itself: a falling tint goes straight down, and a rising one
  // turns first. From then on it swings between about 0.04 and 0.09, some five frames each way.
  image_alpha = 0.1;
  low = 0.04;
  high = 0.09;
}

void obj_redeffect2::create() {
  image_xscale = 27;
  image_yscale = 15;
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  image_alpha = 0.05;
  low = 0.01;
  high = 0.04;
}

void obj_redsky::create() {
  image_xscale = 1.5;
  image_yscale = 1.5;
  image_alpha = 0;
  // Filters that exist now move next to the sky's own depth of 10. Ending the sky through its
  // destroy flag is what sends them back to -100.
  each<obj_blue_filter>([](obj_blue_filter& f) { f.depth = 8; });
}

void obj_redsky::step() {
  if (destroy == 1) {
    each<obj_blue_filter>([](obj_blue_filter& f) { f.depth = -100; });
    instance_destroy();
    return;
  }
  grow(image_alpha, 0.25, 1);
  if (g.chapter == 4) {
    x = world().view_x - 68;
    y = world().view_y - 36;
  }
}

void obj_ch2red_veinlight::create() {
  image_alpha = 1;
  alarm_[0] = 1;
}

void obj_ch2red_veinlight::alarm(int n) {
  if (n != 0) return;
  bright = bright == 1 ? 0 : 1;
  // Even the shortest phase, 15 frames, outlasts the 10 steps of 0.05 between 0.5 and 1, so each
  // phase reaches its full level and holds it.
  alarm_[0] = choose({15, 25, 30});
}

void obj_ch2red_veinlight::step() {
  if (alarm_[0] <= 0) return;  // before its first phase
  if (bright == 1)
    grow(image_alpha, 0.05, 1);
  else if (image_alpha > 0.5)
    image_alpha = std::max(image_alpha.v - 0.05, 0.5);
}

void obj_ice::create() {
  x = 390;
  y = 272;
  image_alpha = 0;
}

void obj_ice::step() {
  if (fade == 1) {
    fade_out(*this, 0.02);
    // Without this return the grow below would add alpha back against the fade-out.
    return;
  }
  grow(image_alpha, 0.1, 1);
}

}  // namespace nyla::game
