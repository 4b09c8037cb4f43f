// What the player handles on the bench: the bottles and droppers dragged over the flasks, the
// tube slots, the tubes lying on the table, the switches, the burner and the recipe list.
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/sounds.hpp"
#include "game/scenes/ship_lower/chemroom.hpp"

namespace nyla::game {

NYLA_DEFINE(chem_pourer)
NYLA_DEFINE(tube_slot)
NYLA_DEFINE(table_tube)
NYLA_DEFINE(chem_switch)
NYLA_DEFINE(chem_burner)
NYLA_DEFINE(recipe_list)

void chem_pour_sound() {
  static const SoundId water = world().sound("snd_fillwater");
  if (g.sound_on == 1 && !audio().is_playing(water))
    play_effect("snd_fillwater", random().random_range(0.8, 1));
}

// --- the bottles and droppers ---------------------------------------------------------------

namespace {
constexpr int kPourAlarm = 0;
constexpr int kPourFrames = 15;
constexpr int kBottleLabel = 51;
constexpr double kTilt = 45;
constexpr int kCarriedDepth = -10, kHomeDepth = -2;
}  // namespace

void chem_pourer::create() {
  clicked = 0;
  image_speed = 0;
  image_angle = 0;
}

void chem_pourer::press(Button b) {
  if (b != Button::Left || !scene_press_free() || g.pillskap2 >= 20) return;
  if (g.use4 > 0) {
    caption_refusal();
    return;
  }
  if (clicked != 0) return;
  clicked = 1;
  if (const char* full = pourer().full)
    sprite_index = world().sprite(full);
  else
    image_angle = kTilt;
}

// Let go wherever the pointer is: a carried part follows it, so it lies under it.
void chem_pourer::global_release(Button b) {
  if (b != Button::Left || clicked != 1) return;
  clicked = -1;
  alarm_[kPourAlarm] = kPourFrames;
  if (const char* empty = pourer().empty) sprite_index = world().sprite(empty);
}

void chem_pourer::step() {
  item_parent4::step();
  if (pointer_over_me()) g.item4 = kBottleLabel;
  if (clicked == 1) {
    x = world().mouse_x();
    y = world().mouse_y();
    if (!pourer().full) depth = kCarriedDepth;
  } else if (clicked == -1) {
    pour();
  }
}

// Near enough to any relay, it pours into the one nearest its spout.
void chem_pourer::pour() {
  const PourerRow& r = pourer();
  if (world().distance_to_object(*this, flask_relay::object_id()) >= r.reach) return;
  const double sx = x + r.spout_dx, sy = y + r.spout_dy;
  flask_relay* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  each<flask_relay>([&](flask_relay& f) {
    const double d = std::hypot(f.x - sx, f.y - sy);
    if (d < best) {
      best = d;
      nearest = &f;
    }
  });
  if (!nearest) return;
  nearest->take(r.mycol, r.mystuff);
  chem_pour_sound();
}

void chem_pourer::alarm(int n) {
  if (n != kPourAlarm) return;
  const PourerRow& r = pourer();
  x = r.x;
  y = r.y;
  clicked = 0;
  if (!r.full) {
    image_angle = 0;
    depth = kHomeDepth;
  }
}

// --- the tube slots -------------------------------------------------------------------------

void tube_slot::user_event(int n) {
  offered = g.marked;
  scene_spot::user_event(n);
}

// --- the tubes on the table -----------------------------------------------------------------

namespace {

struct TableTube {
  std::string_view object;
  int item;
};
constexpr TableTube kTableTubes[] = {{"obj_chem_pinktubetable", kPinkTube},
                                     {"obj_chem_bluetubetable", kBlueTube}};

Real* flag_of(const Instance& tube) {
  for (const TableTube& t : kTableTubes)
    if (t.object == tube.object_name())
      if (const ItemRule* r = item_rule(t.item)) return &(g.*(r->flag));
  return nullptr;
}

enum TubeAlarm { kTubeWaits = 5, kTubeFlies = 6 };
constexpr int kWaitFrames = 30, kFlyFrames = 60;
constexpr int kShownDepth = -201, kDimDepth = -200;
constexpr double kPurseX = 8, kPurseY = 432, kFlySpeed = 15, kFlyFade = 0.04;

}  // namespace

void table_tube::create() {
  scene_spot::create();
  move = 0;
  if (const Real* f = flag_of(*this); f && *f > 0) instance_destroy();
}

bool table_tube::takes_press() const { return clicked[0] == 0 && scene_spot::takes_press(); }

// Its thought comes with the tube, whatever remark the caption line was showing.
void table_tube::answer() {
  play_effect("snd_pickupstuff");
  if (Real* f = flag_of(*this)) *f = 1;
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  depth = kShownDepth;
  obj_darkfade2& dim = nyla::create<obj_darkfade2>(0, 0);
  dim.depth = kDimDepth;
  dim_ = dim.id();
  if (!current().thoughts.empty()) g.message4 = current().thoughts.front();
  g.messagetime = kCaptionTime;
  g.stringpos = 0;
  g.hideall = 1;
  clicked[0] = 1;
  alarm_[kTubeWaits] = kWaitFrames;
  alarm_[kTubeFlies] = kFlyFrames;
}

void table_tube::alarm(int n) {
  if (n == kTubeWaits) {
    move = 1;
  } else if (n == kTubeFlies) {
    move = 2;
    move_towards_point(kPurseX, kPurseY, kFlySpeed);
    if (auto* dim = dynamic_cast<obj_darkfade2*>(world().find(dim_))) dim->focus = 2;
  } else {
    scene_spot::alarm(n);
  }
}

void table_tube::step() {
  scene_spot::step();
  if (move != 2) return;
  image_alpha -= kFlyFade;
  if (image_alpha > 0) return;
  g.hideall = 0;
  instance_destroy();
}

// --- the switches ---------------------------------------------------------------------------

namespace {

// Which story global each switch keeps, and which condition: the blue one holds flipped, the
// red one unflipped.
struct SwitchRule {
  std::string_view object;
  Real Globals::*global;
  int entry;
  bool wanted_flipped;
};
constexpr SwitchRule kSwitchRules[] = {
    {"obj_chem_blueplopp", &Globals::cellarkey, kBlueSwitchEntry, true},
    {"obj_chem_redplopp", &Globals::officekey, kRedSwitchEntry, false},
};
// The switches ask every step: their objects are found once.
const SwitchRule* rule_of(const Instance& s) {
  static const auto objects = [] {
    std::array<ObjectId, std::size(kSwitchRules)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = object_named(kSwitchRules[i].object);
    return out;
  }();
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (s.object_index() == objects[i]) return &kSwitchRules[i];
  return nullptr;
}

}  // namespace

void chem_switch::create() {
  scene_spot::create();
  if (const SwitchRule* r = rule_of(*this)) image_xscale = g.*(r->global) == 20 ? -1 : 1;
}

void chem_switch::step() {
  scene_spot::step();
  const SwitchRule* r = rule_of(*this);
  if (wata_warent* c = chem(); c && r)
    c->wata[static_cast<std::size_t>(r->entry)] = flipped() == r->wanted_flipped ? 1 : 0;
}

void chem_switch::answer() {
  image_xscale = -image_xscale;
  if (const SwitchRule* r = rule_of(*this)) g.*(r->global) = flipped() ? 20 : 19;
  play_effect("snd_inv_button");
}

// --- the burner and the recipe list ---------------------------------------------------------

void chem_burner::create() {
  scene_spot::create();
  if (g.gongito != 20) return;
  if (wata_warent* c = chem()) c->fire = 1;
  show_burner_fire();
}

// Asked again every step, so a store that comes up later in the visit still hears of it.
void recipe_list::step() {
  scene_spot::step();
  static const ObjectId mark = object_named("obj_chemlist_mark");
  set_visible(mark, g.checker == 1);
  if (g.checker != 1) return;
  Achievements* store = world().services().achievements;
  if (store && store->available() && !store->is_set("ACH_CHECKER")) store->set("ACH_CHECKER");
}

}  // namespace nyla::game
