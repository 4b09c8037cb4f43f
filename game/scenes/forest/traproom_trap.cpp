// The net trap: the net that springs, the flying leaves, the trapped girl and her lines to
// the cat, the knife's close-up of the fall, her getting up and the hurt cat.
#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/traproom.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_traprom_lov, .sprite = "spr_traprom_lov", .depth = 4)
NYLA_DEFINE(obj_traprom_net, .sprite = "spr_traprom_net", .depth = 5)
NYLA_DEFINE(obj_nylatrap_trapped, .sprite = "spr_nylatrap_trapped", .depth = 3)
NYLA_DEFINE(obj_traplov_parts, .sprite = "spr_traplov_parts", .depth = -4)
NYLA_DEFINE(obj_nylatrap_blink, .sprite = "spr_nylatrap_blink", .depth = 3)
NYLA_DEFINE(obj_nylatrap_talk, .sprite = "spr_nylatrap_talk", .depth = 3)
NYLA_DEFINE(obj_bignylatrapfall, .sprite = "spr_bignylatrapfall", .depth = kCloseupDepth)
NYLA_DEFINE(obj_trapnyla_getup, .sprite = "spr_nyla_trapgetup")
NYLA_DEFINE(obj_trapnight_hurt, .sprite = "spr_mid_traphurt")
NYLA_DEFINE(obj_lucis_traplight, .sprite = "spr_lucis_traplight", .depth = 6)

namespace {

constexpr int kPlay = 0, kSpd = 3;
constexpr int kTrappedLabel = 2;

bool trap_done() { return g.secondplay > 12; }

template <class F> void on_controller(F&& f) { each<obj_traproomsave>(f); }

void leaves_depth(double depth) { write<obj_traprom_lov>(&obj_traprom_lov::depth, depth); }

}  // namespace

// --- the leaves and the net -------------------------------------------------------------------

void obj_traprom_lov::create() {
  if (trap_done()) instance_destroy();
}

void obj_traprom_net::step() {
  if (trap_done()) instance_destroy();
}

void obj_traprom_net::press(Button b) {
  static const ObjectId cat = object_named("midnight_click");
  if (b != Button::Left || pointer_over_any(cat)) return;
  each<obj_duotinechase>([](obj_duotinechase& pill) { pill.user_event(0); });
}

// --- the trap springs -------------------------------------------------------------------------

namespace {
constexpr int kLeaves = 20;
constexpr int kNetGoesAt = 2, kFirstLineAfter = 50;
}  // namespace

void obj_nylatrap_trapped::create() {
  play_effect("snd_trap");
  x = 0;
  y = 0;
  image_speed = 0;
  image_index = 0;
  leaves_depth(-2);
  for (int i = 0; i < kLeaves; ++i) {
    const double lx = random().random_range(330, 500);
    const double ly = random().random_range(290, 315);
    nyla::create<obj_traplov_parts>(lx, ly);
  }
  audio().set_gain(world().sound("m_lost"), 0, 2000);
  alarm_[kPlay] = 1;
}

void obj_nylatrap_trapped::alarm(int n) {
  if (n != kPlay) return;
  if (image_index < last_frame(*this)) {
    leaves_depth(7);
    if (image_index == kNetGoesAt) destroy_all<obj_traprom_net>();
    image_index = image_index + 1;
    alarm_[kPlay] = kSpd;
    return;
  }
  on_controller([](obj_traproomsave& c) {
    c.trapped = 1;
    c.alarm_[kFirstTrapLineAlarm] = kFirstLineAfter;
  });
  replace_by(*this, obj_nylatrap_blink::object_id());
}

// --- a flying leaf --------------------------------------------------------------------------

namespace {
enum LeafAlarm { kLeafFades = 0, kLeafTurns = 1 };

void leaf_look(Instance& leaf) {
  leaf.image_index = irandom_range(0, 2);
  leaf.image_angle = random().random_range(0, 360);
}

double leaf_step() {
  return choose({1, -1}) > 0 ? random().random_range(30, 90) : -random().random_range(30, 90);
}
}  // namespace

void obj_traplov_parts::create() {
  image_speed = 0;
  leaf_look(*this);
  alarm_[kLeafTurns] = irandom_range(3, 6);
  alarm_[kLeafFades] = irandom_range(10, 16);
  // Seven points, each further out to one side, up and down in turn, slower and slower.
  static constexpr int kRise[] = {-1, -2, 1, -1, -1, 1};
  static constexpr double kSpeeds[] = {90, 80, 40, 30, 20, 20};
  release_path(mypath);
  mypath = world().path_add();
  Path* p = world().path(mypath);
  p->set_smooth(true);
  p->set_precision(4);
  p->set_closed(true);
  p->add_point(x, y, 100);
  double px = x;
  for (int k = 0; k < 6; ++k) {
    px += leaf_step();
    p->add_point(px, y + kRise[k] * random().random_range(30, 60), kSpeeds[k]);
  }
  path_start(mypath, random().random_range(16, 21), PathEnd::Stop, true);
}

void obj_traplov_parts::alarm(int n) {
  if (n == kLeafTurns) {
    leaf_look(*this);
    alarm_[kLeafTurns] = irandom_range(3, 6);
  }
  if (n == kLeafFades) fade = 1;
}

void obj_traplov_parts::step() {
  if (fade != 1) return;
  fade_out(*this, 0.1);
}

void obj_traplov_parts::cleanup() { release_path(mypath); }

// --- the trapped girl ---------------------------------------------------------------------------

namespace {
constexpr int kWait = 1;

bool closeup_open() { return exists<obj_bignylatrapfall>(); }
}  // namespace

void obj_nylatrap_blink::create() {
  image_speed = 0;
  image_index = 0;
  alarm_[kPlay] = kSpd;
}

void obj_nylatrap_blink::alarm(int n) {
  if (n == kPlay && play_forward(*this, kPlay, kSpd)) alarm_[kWait] = irandom_range(60, 90);
  if (n == kWait) {
    image_index = 0;
    alarm_[kPlay] = kSpd;
  }
}

void obj_nylatrap_blink::step() {
  if (pointer_over(*this)) g.item4 = kTrappedLabel;
}

void obj_nylatrap_blink::press(Button b) {
  if (b == Button::Left) user_event(0);
}

void obj_nylatrap_blink::user_event(int n) {
  if (n != 0 || g.hideinv != 1 || g.hideall != 0) return;
  if (g.use4 > 0) {
    if (g.marked == kKnife) {
      on_controller([](obj_traproomsave& c) { c.clicked = 4; });
      write<obj_text4>(&obj_text4::textdraw, 0);
      g.use4 = g.useswitch4 = g.marked = g.item4 = g.equip4 = 0;
      nyla::create<obj_bignylatrapfall>(0, 0);
    } else if (!closeup_open()) {
      caption_refusal();
      g.clicked = 0;
    }
    return;
  }
  if (exists_named("obj_mid_nylaspeak_ch4") || closeup_open()) return;
  const obj_traproomsave* c = the<obj_traproomsave>();
  if (!c || c->clicked > 1) return;
  trap_line(c->clicked == 0 ? 8 : 9);
  replace_by(*this, obj_nylatrap_talk::object_id());
}

void obj_nylatrap_talk::create() {
  image_speed = 0;
  image_index = 0;
  back = 0;
  alarm_[kPlay] = kSpd;
}

void obj_nylatrap_talk::alarm(int n) {
  if (n != kPlay) return;
  if (back == 0 && play_forward(*this, kPlay, kSpd)) back = 1;
  if (back == 1 && play_backward(*this, kPlay, kSpd)) replace_by(*this, obj_nylatrap_blink::object_id());
}

// --- the fall, close up -------------------------------------------------------------------------

namespace {
constexpr int kPressesCount = 60;
constexpr double kGetUpX = 400, kGetUpY = 298, kHurtX = 350, kHurtY = 296;
}  // namespace

void obj_bignylatrapfall::create() {
  x = world().room_width() / 2;
  y = world().room_height() / 2;
  image_alpha = 0;
  g.focus = 1;
  g.hideall = 1;
  write<obj_traprom_lov>(&obj_traprom_lov::image_alpha, 0.0);
  play_effect("snd_ch1_nylafaint");
  play_effect("snd_trap");
  click = 0;
  alarm_[0] = kPressesCount;
}

void obj_bignylatrapfall::alarm(int n) {
  if (n == 0) click = 1;
}

void obj_bignylatrapfall::step() { closeup_fade_in(*this); }

void obj_bignylatrapfall::global_press(Button b) {
  if (b == Button::Left) user_event(0);
}

void obj_bignylatrapfall::user_event(int n) {
  if (n != 0 || click != 1) return;
  g.focus = 2;
  instance_destroy();
  // Whether she is idle or still saying a line, she gets up.
  auto getup = [](Instance& girl) {
    girl.instance_destroy();
    nyla::create<obj_trapnyla_getup>(kGetUpX, kGetUpY);
  };
  each<obj_nylatrap_blink>(getup);
  each<obj_nylatrap_talk>(getup);
  nyla::create<obj_trapnight_hurt>(kHurtX, kHurtY);
}

// --- getting up ---------------------------------------------------------------------------------

namespace {
constexpr double kGetUpScale = 0.77, kHurtScale = 0.7;
constexpr int kHurtStarts = 10, kDaderaAfter = 30;
}  // namespace

void obj_trapnyla_getup::create() {
  image_xscale = image_yscale = kGetUpScale;
  image_speed = 0;
  image_index = 0;
  alarm_[kPlay] = kSpd;
}

void obj_trapnyla_getup::step() { g.hideall = 1; }

void obj_trapnyla_getup::alarm(int n) {
  if (n != kPlay || !play_forward(*this, kPlay, kSpd)) return;
  play_effect("snd_bushmovement");
  on_controller([](obj_traproomsave& c) {
    c.trapped = 0;
    c.alarm_[kDaderaComesAlarm] = kDaderaAfter;
  });
  write<player_parent>(&player_parent::direction, 180);
  Instance* girl = replace_by(*this, obj_nyla_blink::object_id());
  if (!girl) return;
  girl->set_direction(180);
  girl->image_xscale = girl->image_yscale = kGetUpScale;
}

void obj_trapnight_hurt::create() {
  image_xscale = image_yscale = kHurtScale;
  image_speed = 0;
  image_index = 0;
  alarm_[kPlay] = kHurtStarts;
}

void obj_trapnight_hurt::alarm(int n) {
  if (n != kPlay || !play_forward(*this, kPlay, kSpd)) return;
  g.catstoppedmoving = -2;
  Instance* cat = replace_by(*this, obj_midnight::object_id());
  if (cat) cat->image_xscale = cat->image_yscale = kHurtScale;
  hold_cat();
}

}  // namespace nyla::game
