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
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_hissromsave)
NYLA_DEFINE(obj_hisrum_sideD, .sprite = "spr_hisrum_sideD", .depth = 4)

namespace {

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

void set_alpha(ObjectId object, double alpha) {
  if (object != kNoObject) world().each(object, [&](Instance& i) { i.image_alpha = alpha; });
}

// The pictures the controller sets every step, found once.
struct Pictures {
  ObjectId rabbit, outfit, door_on, door_down, battery;
  ObjectId red[std::size(kRedDecorations)];
};
const Pictures& pictures() {
  static const Pictures p = [] {
    Pictures q{object_named("obj_his_static"),         object_named("obj_rabbit_outfits"),
               object_named("obj_hisrum_tinyboxdoor"), object_named("obj_hisrum_boxdoorfloor"),
               object_named("obj_hisrum_batonmini"),   {}};
    for (std::size_t i = 0; i < std::size(kRedDecorations); ++i) q.red[i] = object_named(kRedDecorations[i]);
    return q;
  }();
  return p;
}

}  // namespace

// --- the controller --------------------------------------------------------------------------

bool later() { return g.pc >= 24; }
int by_pc() { return later() ? 1 : 0; }

namespace {

constexpr int kCatGoneAlarm = 3, kRedAlertAlarm = 8;

// Dadera peeks out from his cover, speaks his line 1 and ducks back behind it.
void arrival_setup(Instance&) {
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
}

const SceneRow kMachineRoom{
    .insane_only = {"obj_redhiss_see"},
    .cat_turn = 180,
    .sequences = {{.name = "host_peeks",
                   .cues = {{.frame = 2, .act = arrival_setup},
                            {.frame = 2, .act = spawn_at("obj_hisit_itpek", 4, 2)},
                            {.act = say_line("It3", other(1), 450, 30), .until = anim_end("obj_hisit_itpek")},
                            {.act = spawn_at("obj_hisit_cover", 4, 2)},
                            {.act = remove_all("obj_hisit_itpek")},
                            {.until = anim_end("obj_hisit_cover")},
                            {.frame = 15,
                             .act = each_of("obj_hisit_cover",
                                            [](Instance& cover) {
                                              world().change(cover, object_named("obj_hisit_coverblink"));
                                            })}}}},
};

}  // namespace

const SceneRow& obj_hissromsave::scene() const { return kMachineRoom; }

void obj_hissromsave::story_entry() {
  nyla::create<obj_vibrate_ship>(x, y);
  el_enter = 0;
  if (g.pc == 23) {
    write<player_parent>(&player_parent::direction, 180);
    nyla::create<obj_longfade>(0, 0);
    play("host_peeks");
  }
  if (g.pc == 24) alarm_[kCatGoneAlarm] = 2;
  if (g.pc == 25) alarm_[kRedAlertAlarm] = 2;
  if (g.sawtoilet < 20) g.sawtoilet = 20;
  carrotter = 0;
}

void obj_hissromsave::alarm(int n) {
  if (n == kCatGoneAlarm) {
    if (const midnight_parent* c = cat_controller(); c && c->catinst > 0)
      world().each(c->catinst, [](Instance& cat) { cat.instance_destroy(); });
  } else if (n == kRedAlertAlarm) {
    nyla::create<obj_red_alert>(-16, -16);
  } else {
    scene_controller::alarm(n);
  }
}

// The red decorations by the mind, the mechanical rabbit once the cat is gone, the little
// rabbit's outfit; while a pill takes effect all keep their last state.
void obj_hissromsave::world_mode(bool insane) {
  const Pictures& p = pictures();
  if (insane && !world().exists(p.outfit)) world().create(p.outfit, 0, 0);
  set_alpha(p.rabbit, insane && g.pc >= 24 ? 1 : 0);
  for (const ObjectId d : p.red) set_alpha(d, insane ? 1 : 0);
}

void obj_hissromsave::machine_view() {
  const bool door_on = g.rem_3 < 20;
  const Pictures& p = pictures();
  set_alpha(p.door_on, door_on ? 1 : 0);
  set_alpha(p.door_down, door_on ? 0 : 1);
  set_alpha(p.battery, g.rem_4 < 20 ? 0 : 1);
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
  if (g.prevroom != code(Rm::upshiprum) || el_enter != 0) return;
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
  scene_controller::step();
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
  scene_controller::room_end();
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
