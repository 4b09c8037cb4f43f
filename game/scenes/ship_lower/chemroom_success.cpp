// What the chemistry room shows around the puzzle: the three stages of the success and the
// spot on the finished bench, the fire berries floating in the AFM flask, the burner's flame
// that starts the boiling, and the bubbles.
#include "engine/world/api.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_lower/chemroom.hpp"

namespace nyla::game {

NYLA_DEFINE(success_stage)
NYLA_DEFINE(finished_bench)
NYLA_DEFINE(fire_berry)
NYLA_DEFINE(obj_chem_fire, .sprite = "spr_chem_fire", .depth = 1)
NYLA_DEFINE(obj_chem_bubble, .sprite = "spr_chem_bubble1", .depth = -1)
NYLA_DEFINE(obj_chem_firebubble, .sprite = "spr_chem_bubble1", .depth = -1)

// --- the success ------------------------------------------------------------------------------

namespace {

constexpr int kStages = 3;
constexpr int kHold = 25;        // frames a stage rests on its last picture
constexpr int kNextStarts = 10;  // frames from the next stage's beginning to its first step

const ObjectId* stage_ids() {
  static const ObjectId ids[kStages] = {object_named("obj_chemdone_right"), object_named("obj_chemdone_left"),
                                        object_named("obj_chemdone_water")};
  return ids;
}

}  // namespace

int success_stage::stage() const {
  for (int i = 0; i < kStages; ++i)
    if (object_index() == stage_ids()[i]) return i;
  return 0;
}

void success_stage::create() {
  scene_spot::create();
  image_speed = 0;
  image_index = 0;
  onni = 0;
  if (g.pillskap2 != 20) return;
  image_index = last_frame(*this);
  visible = true;
  if (stage() > 0) onni = 1;
}

void success_stage::step() {
  scene_spot::step();
  if (onni == 1 || (stage() == 0 && g.pillskap2 >= 20)) visible = true;
}

// With the multi tube already fitted, nothing happens and it stays in hand. The first and the
// third stage lie one over the other: a press on both is the first one's.
bool success_stage::takes_press() const {
  if (g.use4 > 0 && g.marked == kMultiTube && g.tentub >= 3) return false;
  if (stage() == kStages - 1 && pointer_over_any(stage_ids()[0])) return false;
  return scene_spot::takes_press();
}

void success_stage::alarm(int n) {
  if (n == kStepAlarm) {
    if (image_index < last_frame(*this)) {
      const bool leaves_second = image_index == 1;
      image_index = image_index + 1;
      if (leaves_second && g.sound_on == 1 && !audio().is_playing(world().sound("snd_fillcalefon")))
        play_effect("snd_fillcalefon", random().random_range(0.8, 1));
    }
    if (image_index < last_frame(*this))
      alarm_[kStepAlarm] = spd.i();
    else if (stage() + 1 < kStages)
      alarm_[kNextAlarm] = kHold;
    else
      g.hideall = 0;
    return;
  }
  if (n == kNextAlarm) {
    world().each(stage_ids()[stage() + 1], [](Instance& next) {
      auto& s = static_cast<success_stage&>(next);
      s.onni = 1;
      s.start_in(kNextStarts);
    });
    return;
  }
  scene_spot::alarm(n);
}

// A press with an item in hand answers as one without, and the item goes.
void finished_bench::answer() {
  if (g.use4 > 0) g.use4 = g.useswitch4 = g.item4 = g.marked = g.equip4 = 0;
  scene_spot::answer();
}

// --- the fire berries -------------------------------------------------------------------------

void fire_berry::create() {
  const BerryRow* r = row<BerryRow>();
  if (!r) return;
  image_xscale = image_yscale = r->scale;
  image_angle = r->angle;
  image_speed = 0;
  release_path(path_);
  path_ = world().path_add();
  Path* p = world().path(path_);
  p->add_point(x, y);
  p->add_point(x, r->drift_y);
  path_start(path_, random().random_range(0.1, 0.2), PathEnd::Restart, true);
  alarm_[0] = 2;
}

void fire_berry::alarm(int n) {
  if (n != 0) return;
  if (const BerryRow* r = row<BerryRow>()) image_angle = image_angle + r->turn;
  alarm_[0] = 2;
}

void fire_berry::cleanup() { release_path(path_); }

// --- the burner's flame and the bubbles -------------------------------------------------------

namespace {

enum FlameAlarm { kLooks = 0 };
constexpr int kLookEvery = 10;
constexpr int kBubbleAlarm = 7;
const BubbleSource kFlameBubbles{.after = 2, .every = 20, .x1 = 505, .x2 = 530, .y = 240, .fire = true};

}  // namespace

void start_bubbles(Instance& source, const BubbleSource& s) {
  if (s.after > 0) source.alarm_[kBubbleAlarm] = s.after;
}

bool bubble_alarm(Instance& source, int n, const BubbleSource& s) {
  if (n != kBubbleAlarm || s.after <= 0) return false;
  const double bx = random().random_range(s.x1, s.x2);
  if (s.fire)
    nyla::create<obj_chem_firebubble>(bx, s.y);
  else
    nyla::create<obj_chem_bubble>(bx, s.y);
  source.alarm_[kBubbleAlarm] = s.every;
  return true;
}

void obj_chem_fire::create() {
  image_speed = 0.2;
  wabbles = 0;
  alarm_[kLooks] = kLookEvery;
}

// Once fully shown the water boils, once a visit however long it burns.
void obj_chem_fire::alarm(int n) {
  if (bubble_alarm(*this, n, kFlameBubbles)) return;
  if (n != kLooks) return;
  if (!visible || image_alpha < 1) {
    alarm_[kLooks] = kLookEvery;
    return;
  }
  loop_effect("snd_boilwater");
  loop_effect("snd_stoveburning");
  wabbles = 1;
  start_bubbles(*this, kFlameBubbles);
  each<flask_liquid>([](flask_liquid& l) { l.start_bubbles(); });
  each<afm_liquid>([](afm_liquid& a) { a.start_bubbles(); });
}

namespace {
constexpr int kFadeInAlarm = 0, kDiesAlarm = 2;
constexpr double kRise = 0.2;
constexpr double kFade = 0.1;
constexpr int kCurvePoints = 5, kPrecision = 6;
}  // namespace

// A smooth curve of six points up from where it starts, swaying 10 px either way.
void obj_chem_bubble::create() {
  static const SpriteId pictures[] = {world().sprite("spr_chem_bubble1"), world().sprite("spr_chem_bubble2")};
  sprite_index = pictures[irandom_range(0, 1)];
  image_xscale = image_yscale = random().random_range(0.2, 0.5);
  image_alpha = 0;
  image_speed = 0;
  fading = 0;
  path_ = world().path_add();
  Path* p = world().path(path_);
  p->set_smooth(true);
  p->set_closed(false);
  p->set_precision(kPrecision);
  p->add_point(x, y);
  for (int k = 1; k <= kCurvePoints; ++k)
    p->add_point(x + choose({-10, 10}), y - choose({20 * k - 10, 20 * k}));
  path_start(path_, kRise, PathEnd::Stop, true);
  alarm_[kFadeInAlarm] = 2;
}

void obj_chem_bubble::alarm(int n) {
  if (n == kFadeInAlarm && fading == 0) {
    fade_in(*this, kFade);
    if (image_alpha < 1) alarm_[kFadeInAlarm] = 2;
  } else if (n == kDiesAlarm) {
    fading = 1;
  }
}

void obj_chem_bubble::step() {
  if (path_position >= 0.99) fading = 1;
  if (fading == 1) fade_out(*this, kFade);
}

void obj_chem_bubble::cleanup() { release_path(path_); }

void obj_chem_firebubble::create() {
  obj_chem_bubble::create();
  alarm_[kDiesAlarm] = irandom_range(90, 120);
}

}  // namespace nyla::game
