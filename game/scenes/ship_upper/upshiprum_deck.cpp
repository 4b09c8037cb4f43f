// The upper deck's controller: the sky's sway, insane mode forced while the ghost
// parents live, the guest placed by its progress and switched with the mind, the oil stains
// and the parents shown by the story, the hit check of the sprinkler's water, the ride up.
#include "game/scenes/ship_upper/upshiprum.hpp"

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/interface_util.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/sway.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_upshiproomsave)

namespace {

enum DeckAlarm { kEntryStep = 2, kRise = 3, kFall = 4, kCatGoes = 5, kGuestComes = 6, kHitsFree = 7 };
constexpr int kFirstRise = 30, kHitHold = 5;
constexpr SwayAlarms kSway{.rise = kRise, .fall = kFall};
constexpr double kSkyDrift = 0.1;

// Who stands where by `hasfish`; the last of the four found is the one shown.
struct GuestAt {
  int hasfish;
  const char* standing;
};
constexpr GuestAt kGuestAt[] = {{21, "obj_kam_uprajt"}, {22, "obj_kam_upleft"}, {23, "obj_kam_mid"}};

// The water strikes the guest where the direction and its place match.
struct Hit {
  int direction, hasfish;
  const char* struck;
  const char* hurt;
  double pitch;
};
constexpr Hit kHits[] = {
    {20, 21, "obj_kam_uprajt", "obj_kam_uprajtboo", 0.8},
    {23, 22, "obj_kam_upleft", "obj_kam_uplefttboo", 0.95},
    {21, 23, "obj_kam_mid", "obj_kam_midleftboo", 1.1},
};

constexpr const char* kParents[] = {"obj_uparents_loop", "obj_uparents_dead1", "obj_uparents_deadloop"};
constexpr const char* kOil[] = {"obj_up_olja1", "obj_up_olja2"};
constexpr const char* kClouds[] = {"obj_pitview_cloud1", "obj_pitview_cloud2", "obj_pitview_cloud3"};

}  // namespace

const SceneRow& obj_upshiproomsave::scene() const {
  static const SceneRow deck{
      .insane_only = {kCurrentActor, "obj_c3_blood_bg"},
      .actors = {"obj_kam_toleft", "obj_kam_upleft", "obj_kam_uprajt", "obj_kam_mid"},
      .cat_turn = kFacesRight,
      .loops_stopped_at_end = {"snd_strongoutwind", "snd_flagwave"},
      .sequences = {kParentsDie},
  };
  return deck;
}

void obj_upshiproomsave::fields(FieldVisitor& v) {
  scene_controller::fields(v);
  v("up", up);
  v("kamala", actor);
  v("el_enter", el_enter);
  v("poppa", poppa);
  v("mokoto", mokoto);
}

void obj_upshiproomsave::create() {
  nyla::create<obj_vibrate_ship>(x, y);
  scene_controller::create();
}

void obj_upshiproomsave::story_entry() {
  alarm_[kEntryStep] = 1;
  alarm_[kRise] = kFirstRise;
  up = 0;
  el_enter = 0;
  if (g.pc == 24) alarm_[kCatGoes] = 2;
  if (g.pc == 25) alarm_[kGuestComes] = 2;
  if (g.halldraw < 20) g.halldraw = 20;
  poppa = 0;
  mokoto = 1;
}

obj_upshiproomsave* deck() { return the<obj_upshiproomsave>(); }

bool deck_press_free() { return g.focus == 0; }
bool parents_shown() { return exists_named("obj_uparents_loop") || exists_named("obj_uparents_deadloop"); }
bool no_parents_shown() { return !parents_shown(); }
bool door_and_gear_press_free() { return deck_press_free() && !exists_named("obj_kam_mid"); }

void obj_upshiproomsave::hold_hits() {
  poppa = 1;
  alarm_[kHitsFree] = kHitHold;
}

void obj_upshiproomsave::alarm(int n) {
  if (sway_alarm(n, up, kSway)) return;
  switch (n) {
    case kEntryStep:
      if (g.paperpick < 20) g.paperpick = 20;
      // While the parents live the deck is always entered insane.
      if (g.pigrun < 20 && g.insanemode == 0) {
        if (!exists<ch1_redrum>()) nyla::create<ch1_redrum>(0, 0);
        nyla::create<obj_longfade>(0, 0);
        g.insanemode = 1;
      }
      return;
    case kCatGoes:
      if (const midnight_parent* c = cat_controller(); c && c->catinst > 0)
        world().each(c->catinst, [](Instance& cat) { cat.instance_destroy(); });
      return;
    case kGuestComes:
      for (const GuestAt& at : kGuestAt)
        if (g.hasfish == at.hasfish) create_named(at.standing, 0, 0);
      return;
    case kHitsFree: poppa = 0; return;
    default: scene_controller::alarm(n);
  }
}

void obj_upshiproomsave::step() {
  scene_controller::step();  // the guest followed, then switched with the blood by the mind
  sway();
  ride_up_from_the_machine_room();
  hit_check();
  if (g.insanemode == 1) parents_and_oil();
}

void obj_upshiproomsave::world_mode(bool insane) {
  if (insane) return;
  for (const char* oil : kOil) set_active(oil, false);
  set_active("obj_uparents_loop", false);
  set_active("obj_uparents_deadloop", false);
}

// The sky rises and falls around the deck: the clouds and the second layer follow the
// controller's own vertical speed.
void obj_upshiproomsave::sway() {
  double s = sway_ramps(*this, up, vspeed(), kSway);
  for (const char* cloud : kClouds)
    if (const ObjectId obj = ObjectRegistry::get().find(cloud); obj != kNoObject)
      world().each(obj, [s](Instance& c) { c.set_vspeed(s); });
  std::vector<BackgroundLayer>& layers = world().backgrounds();
  if (layers.size() > 1) layers[1].vspeed = s / 2;
  s = sway_eased(up, s);
  set_vspeed(s);
  if (layers.size() > 1) layers[1].hspeed = kSkyDrift;
  world().each(object_named("obj_ch4moon"), [s](Instance& moon) {
    moon.set_vspeed(s / 2);
    moon.set_hspeed(kSkyDrift);
  });
}

// Staged once a visit: the girl comes up from the machine room on the lift.
void obj_upshiproomsave::ride_up_from_the_machine_room() {
  if (g.prevroom != code(Rm::gardhissrom) || el_enter != 0) return;
  g.hideall = 1;
  destroy_all<obj_player>();
  each<deck_lift>([](deck_lift& lift) {
    lift.y = lift.yyy;
    lift.moving = -1;
  });
  if (Instance* girl = create_named("obj_nylahiss_upstairs", 158, 384)) {
    girl->image_xscale = -0.88;
    girl->image_yscale = 0.88;
  }
  el_enter = 1;
}

void obj_upshiproomsave::hit_check() {
  if (mokoto != 1 || g.insanemode != 1) return;
  for (const Hit& h : kHits) {
    if (g.paperpick != h.direction || g.hasfish != h.hasfish) continue;
    if (!exists_named("obj_upship_pol") || poppa != 0 || g.hideall != 0) continue;
    // With no guest to strike (a story state out of line) the screen is not taken.
    if (!exists_named(h.struck)) continue;
    play_effect("snd_explosion");
    play_effect("snd_kamahurt", h.pitch);
    replace_all(h.struck, h.hurt);
    g.hideall = 1;
  }
}

void obj_upshiproomsave::parents_and_oil() {
  if (actor > 0 && world().exists(actor)) {
    for (const char* oil : kOil) set_active(oil, true);
    for (const char* p : kParents) set_active(p, false);
  } else {
    if (g.pc < 25) {
      if (g.pigrun < 20) set_active("obj_uparents_loop", true);
      if (g.pigrun == 20) set_active("obj_uparents_deadloop", true);
    }
    if (g.hasfish < 21)
      for (const char* oil : kOil) set_active(oil, false);
  }
  if (g.pigrun == 21)
    for (const char* p : kParents) set_active(p, false);
}

}  // namespace nyla::game
