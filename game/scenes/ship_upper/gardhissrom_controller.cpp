// The machine room's controller: the arrival scene, the cat taken away, the red alert, the
// ride down from the deck, the world's mode, the machine's view and the rabbit's achievement;
// the side door and the pictures the controller shows and hides.
#include "game/scenes/ship_upper/gardhissrom.hpp"

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/scenes/framework/figure.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_hissromsave)
NYLA_DEFINE(obj_hisrum_sideD, .sprite = "spr_hisrum_sideD", .depth = 4)

namespace {

constexpr int kCatTurnAlarm = 1;
constexpr const char* kRedDecorations[] = {"obj_hisred_1", "obj_hisred_2", "obj_hisred_3", "obj_hisred_4",
                                           "obj_hisred_5"};

// Pictures the controller shows and hides; nothing of their own.
const FigureRow kPictures[] = {
    {.object = "obj_redhiss_see", .sprite = "spr_redhiss_see", .speed = 0, .defaults = {.depth = 6}},
    {.object = "obj_hisred_1", .sprite = "spr_hisred", .speed = 0, .defaults = {.depth = 6}},
    {.object = "obj_hisred_2", .sprite = "spr_hisred", .speed = 0, .defaults = {.depth = 6}},
    {.object = "obj_hisred_3", .sprite = "spr_hisred", .speed = 0, .defaults = {.depth = 6}},
    {.object = "obj_hisred_4", .sprite = "spr_hisred", .speed = 0, .defaults = {.depth = 6}},
    {.object = "obj_hisred_5", .sprite = "spr_hisred", .speed = 0, .defaults = {.depth = 6}},
    {.object = "obj_hisrum_tinyboxdoor",
     .sprite = "spr_hisrum_tinyboxdoor",
     .speed = 0,
     .defaults = {.depth = 3}},
    {.object = "obj_hisrum_boxdoorfloor",
     .sprite = "spr_hisrum_boxdoorfloor",
     .speed = 0,
     .defaults = {.depth = 3}},
    {.object = "obj_hisrum_batonmini",
     .sprite = "spr_hisrum_batonmini",
     .speed = 0,
     .defaults = {.depth = 2}},
};
NYLA_ROWS(figure, kPictures)

void set_alpha(const char* object, double alpha) {
  if (const ObjectId o = object_named(object); o != kNoObject)
    world().each(o, [&](Instance& i) { i.image_alpha = alpha; });
}

}  // namespace

// --- the controller --------------------------------------------------------------------------

void obj_hissromsave::entry_writes() {
  nyla::create<obj_vibrate_ship>(x, y);
  alarm_[kCatTurnAlarm] = 1;
  el_enter = 0;
  if (g.pc == 23) {
    write<player_parent>(&player_parent::direction, 180);
    nyla::create<obj_longfade>(0, 0);
    alarm_[kHostArrivalAlarm] = 2;
  }
  if (g.pc == 24) alarm_[kCatGoneAlarm] = 2;
  if (g.pc == 25) alarm_[kRedAlertAlarm] = 2;
  if (g.sawtoilet < 20) g.sawtoilet = 20;
  carrotter = 0;
}

void obj_hissromsave::alarm(int n) {
  switch (n) {
    case kCatTurnAlarm:
      each<midnight_parent>([](midnight_parent& c) {
        c.choosedirr = 1;
        c.direction = 180;
      });
      return;
    case kHostArrivalAlarm:
      g.insanemode = 0;
      g.hideall = 1;
      each<obj_nyla_blink>([](obj_nyla_blink& girl) {
        girl.x = 720;
        girl.y = 368;
        girl.set_direction(180);
      });
      each<obj_midnight>([](obj_midnight& cat) {
        cat.x = 622;
        cat.y = 326;
      });
      g.catstoppedmoving = -2;
      create_named("obj_hisit_itpek", 0, 0);
      return;
    case kCatGoneAlarm:
      if (const midnight_parent* c = cat_controller(); c && c->catinst > 0)
        world().each(c->catinst, [](Instance& cat) { cat.instance_destroy(); });
      return;
    case kRedAlertAlarm: nyla::create<obj_red_alert>(-16, -16); return;
    default: room_controller::alarm(n);
  }
}

void obj_hissromsave::world_mode() {
  static const ObjectId scenery = object_named("obj_redhiss_see");
  if (g.insanemode == 0) {
    world().deactivate_object(scenery);
    set_alpha("obj_his_static", 0);
    for (const char* d : kRedDecorations) set_alpha(d, 0);
  } else if (g.insanemode == 1) {
    if (!exists_named("obj_rabbit_outfits")) create_named("obj_rabbit_outfits", 0, 0);
    world().activate_object(scenery);
    set_alpha("obj_his_static", g.pc >= 24 ? 1 : 0);
    for (const char* d : kRedDecorations) set_alpha(d, 1);
  }
}

void obj_hissromsave::machine_view() {
  const bool door_on = g.rem_3 < 20;
  set_alpha("obj_hisrum_tinyboxdoor", door_on ? 1 : 0);
  set_alpha("obj_hisrum_boxdoorfloor", door_on ? 0 : 1);
  set_alpha("obj_hisrum_batonmini", g.rem_4 < 20 ? 0 : 1);
}

// Both nuts off: the door falls out of the open close-up. With no close-up open (a save made
// between the last nut and the door) there is no door to fall, so it counts as fallen and the
// interface comes back.
void obj_hissromsave::door_falls() {
  if (g.rem_3 >= 20 || g.rem_1 != 20 || g.rem_2 != 20) return;
  if (!exists<obj_hisrum_panelDoor>()) {
    g.rem_3 = 20;
    g.hideall = 0;
    scrSave();
    return;
  }
  g.hideall = 1;
  write<obj_hisrum_panelDoor>(&obj_hisrum_panelDoor::movit, 1);
}

void obj_hissromsave::arrival_from_deck() {
  if (g.prevroom != 14 || el_enter != 0) return;
  g.hideall = 1;
  destroy_all<obj_player>();
  each<obj_hisrum_hiss>([](obj_hisrum_hiss& lift) {
    lift.y = 0;
    lift.moving = kLiftSinking;
  });
  auto& rider = nyla::create<obj_nylahiss_downstairs>(224, 34);
  rider.image_xscale = -0.77;
  rider.image_yscale = 0.77;
  el_enter = 1;
}

void obj_hissromsave::step() {
  world_mode();
  machine_view();
  door_falls();
  arrival_from_deck();
  // Asked again every step, so a store that comes up later in the visit still hears of it.
  if (carrotter >= 3) {
    Achievements* store = world().services().achievements;
    if (store && store->available() && !store->is_set("ACH_WUNNY")) store->set("ACH_WUNNY");
  }
}

void obj_hissromsave::room_end() {
  if (g.berryplaced == 20) g.berryplaced = 19;
  room_controller::room_end();
}

// --- the side door ---------------------------------------------------------------------------

void obj_hisrum_sideD::create() {
  image_speed = 0;
  image_index = g.openattic == 20 ? image_number() - 1 : 0;
}

void obj_hisrum_sideD::alarm(int n) {
  if (n != 0 || image_index <= 0) return;
  image_index -= 1;
  if (image_index > 0) alarm_[0] = 3;
}

}  // namespace nyla::game
