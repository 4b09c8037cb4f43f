// The end of the forest: the girl stepping aside for Dadera, the girl and the cat boarding,
// the ship leaving in smoke, and what stands in the ship's place while the girl is insane.
#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/interface_util.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/outsideship.hpp"
#include "game/scenes/forest/outsideship_parts.hpp"
#include "game/scenes/framework/ticker.hpp"

namespace nyla::game {

using namespace outside;

namespace {
// The same two points Dadera takes in obj_daderashipwalk2; the girl and the cat share them through
// board().
constexpr PathPoint kDoorway{307, 354}, kInside{258, 292};
// The girl walks on her own: her walk's pictures from the first, the eye dismissed.
void she_walks(Instance& walk) {
  walk.image_index = 0;
  walk.image_speed = 0.8;
  g.stoppedmoving = 1;
  write<obj_eye>(&obj_eye::destroy, 1);
}
}  // namespace

// --- the girl steps aside ------------------------------------------------------------------

NYLA_DEFINE(obj_nylashipwalk, .sprite = "spr_nyla_walk")

void obj_nylashipwalk::create() {
  she_walks(*this);
  start_open_path(*this, mypath, {{530, 385}}, 4.5, true);
  const double value = depth_value(1);
  image_xscale = -value;
  image_yscale = value;
  // The player's place is set to the end of the path at once, while the walk is still under way.
  // These numbers have to match the path's point above, or the girl would be recorded somewhere
  // other than where she stops.
  write<player_parent>(&player_parent::direction, 180);
  write<player_parent>(&player_parent::xv, 530);
  write<player_parent>(&player_parent::yv, 385);
}

void obj_nylashipwalk::step() {
  // The walk is cut off at 98 percent. Both this and path_end() set alarm 1 to one frame, so if
  // both happen the girl is still handed over once.
  if (path_index == kNone || path_position < 0.98) return;
  path_end_now();
  alarm_[1] = 1;
}

void obj_nylashipwalk::path_end() { alarm_[1] = 1; }

void obj_nylashipwalk::alarm(int n) {
  if (n != 1) return;
  // The standing girl is made where the walk stopped, before the walker goes, and gets a fixed 0.9
  // scale in place of the walk's depth value.
  auto& girl = nyla::create<obj_nyla_blink>(x, y);
  girl.set_direction(180);
  girl.image_xscale = girl.image_yscale = 0.9;
  instance_destroy();
}

void obj_nylashipwalk::room_end() { release_path(mypath); }
void obj_nylashipwalk::cleanup() { release_path(mypath); }

// --- the girl and the cat board ----------------------------------------------------------------

NYLA_DEFINE(ship_boarder)

void ship_boarder::board(double speed) { start_open_path(*this, mypath, {kDoorway, kInside}, speed, true); }

// The fade looks only at alpha, never at how far the path has come, so it runs from the first
// step. From 1 it takes about ten frames; the step after that finds alpha used up, calls boarded()
// and removes the walker. boarded() has to come first, as the girl's version still uses her x and
// y.
void ship_boarder::step() {
  if (image_alpha > 0) {
    image_alpha -= 0.1;
    return;
  }
  boarded();
  instance_destroy();
}

void ship_boarder::room_end() { release_path(mypath); }
void ship_boarder::cleanup() { release_path(mypath); }

NYLA_DEFINE(obj_nylagetinship, .sprite = "spr_nyla_walk")

void obj_nylagetinship::create() {
  she_walks(*this);
  board(4.5);
  image_xscale = image_yscale = depth_value(1);
}

// What follows her boarding starts at the place where she vanished.
void obj_nylagetinship::boarded() { nyla::create<obj_twinbrate>(x, y); }

NYLA_DEFINE(obj_midwalkship, .sprite = "spr_midnight_walk")

void obj_midwalkship::create() {
  image_alpha = 1;
  image_index = 0;
  image_speed = 0.5;
  // She keeps the size the cat has in the room, or 1 if there is no cat to read it from.
  image_xscale = image_yscale = read<midnight_parent>(&midnight_parent::size, Real(1));
  board(3);
}

void obj_midwalkship::step() {
  // Checked again each step, as she moves: higher up than the girl she is drawn behind at 1,
  // otherwise in front at -3.
  depth = y < read<player_parent>(&player_parent::yv) ? 1 : -3;
  ship_boarder::step();
}

// Her fade-out in the doorway shuts the door and starts the ship.
void obj_midwalkship::boarded() {
  door_closes(2);
  play_sequence("departure");
}

// --- the smoke and the ship lifting off ---------------------------------------------------------

NYLA_DEFINE(obj_c4ship_smoke, .sprite = "spr_c4ship_smoke", .depth = -20)

void obj_c4ship_smoke::create() {
  // The place given at creation is overridden: puffs are made at 0, 0 and put here, with y between
  // 140 and 180.
  x = 16;
  y = 160 + random().random_range(-20, 20);
  stand_still(*this);
  spd = 3;
  fade = 0;
  fade_spd = 0.1;
  once = 0;
  // Picked once for each puff: -1 turns it one way, 1 the other, for as long as it fades.
  up = choose({1.0, -1.0});
  ticker::create();
  play_effect("snd_shipstart", random().random_range(0.8, 1));
}

namespace {
// The tick only runs the picture forward. At the last frame it sets fade, and from then on step()
// grows, turns, moves and thins the puff.
const TickRow kSmoke{.object = "obj_c4ship_smoke", .every = 3, .tick = [](Instance& self) {
                       auto& puff = static_cast<obj_c4ship_smoke&>(self);
                       if (puff.image_index < last_frame(puff)) {
                         puff.image_index += 1;
                         return puff.spd.i();
                       }
                       puff.fade = 1;
                       return 0;
                     }};
}  // namespace
const TickRow* obj_c4ship_smoke::tick_row() const { return &kSmoke; }

// Each puff starts the next as it begins to fade, until the ship has gone up.
void obj_c4ship_smoke::step() {
  if (fade != 1) return;
  image_xscale += 0.001;
  image_yscale = image_xscale;
  const double turn = random().random_range(0.02, 0.05);
  image_angle += up == -1 ? turn : -turn;
  x += 0.5;
  // once keeps a puff from starting a new one in every later frame. Alpha is tested before it is
  // lowered, so from 1 at 0.1 a frame the next puff comes on about the fourth fading step. While
  // obj_shipgoodbye exists the chain ends, apart from the one puff which that object starts
  // itself.
  if (once == 0 && image_alpha < 0.8) {
    once = 1;
    if (!exists<obj_shipgoodbye>()) nyla::create<obj_c4ship_smoke>(0, 0);
  }
  image_alpha -= fade_spd;
  // The last of the smoke lingers: from about 0.2 it takes some ten more frames at 0.02, where the
  // first rate would need two.
  if (image_alpha < 0.3) fade_spd = 0.02;
  if (image_alpha <= 0) instance_destroy();
}

NYLA_DEFINE(obj_shipgoodbye, .sprite = "spr_shipgoodbye", .depth = 10)

namespace {
// The ship's own pictures go when its departure picture takes over.
constexpr const char* kHidden[] = {
    "obj_itshipout_bas",    "obj_itshipout_trappa",   "obj_itshipout_vent",     "obj_itshipout_ventflakt",
    "obj_itshipout_eyebas", "obj_itshipout_eyeblink", "obj_itshipout_shadow",   "obj_itshipout_spak2",
    "obj_itshipout_door",   "obj_itshipout_cog1",     "obj_itshipout_cog2",     "obj_itshipout_cog3",
    "obj_itshipout_cog4",   "obj_itshipout_pipihead", "obj_itshipout_pipivinge"};
// These are destroyed as well as made invisible; the ones in kHidden live on, unseen.
constexpr const char* kRemoved[] = {"obj_itshipout_shine",         "obj_itshipout_eyelajt",
                                    "obj_itshipout_eyelamp",       "obj_itshipout_singlight",
                                    "obj_itshipout_dblightorange", "obj_itshipout_dblightblue",
                                    "obj_itshipout_meterred",      "obj_itshipout_metergreen"};

// A name with no object behind it is passed over. The callback is a plain function pointer, so the
// lambdas given to it cannot capture anything.
void each_named(const char* name, void (*f)(Instance&)) {
  const ObjectId obj = object_named(name);
  if (obj != kNoObject) world().each(obj, f);
}
}  // namespace

void obj_shipgoodbye::create() {
  g.fade_music = 1;
  nyla::create<obj_c4ship_smoke>(0, 0);
  x = -8;
  y = -32;
  stand_still(*this);
  spd = 3;
  flown = 0;
  // The first tick comes after 2 frames; the later ones follow what lifts_off returns.
  start_ticking(2);
  destroy_named("obj_shipleg_1");
  for (const char* name : kHidden) each_named(name, [](Instance& i) { i.image_alpha = 0; });
  for (const char* name : kRemoved)
    each_named(name, [](Instance& i) {
      i.image_alpha = 0;
      i.instance_destroy();
    });
}

namespace {
// Its picture, then the second picture for 3 frames, then the long fade in.
int lifts_off(Instance& self) {
  // The cast holds because obj_shipgoodbye's tick_row() is what hands out the row that leads here.
  auto& ship = static_cast<obj_shipgoodbye&>(self);
  // Tested before the frames, so the second picture is never stepped: it stands for its 3 frames,
  // then the ship goes and the fade begins.
  if (ship.flown == 1) {
    ship.instance_destroy();
    nyla::create<obj_longfadein>(0, 0);
    return 0;
  }
  if (ship.image_index < last_frame(ship)) {
    // The sound goes with leaving frame 4, so it is heard once in the single run forward.
    if (ship.image_index == 4) play_effect("snd_shipdepart");
    ship.image_index += 1;
    return ship.spd.i();
  }
  ship.sprite_index = world().sprite("spr_shipgoodbye2");
  ship.flown = 1;
  return 3;
}
const TickRow kGoodbye{.object = "obj_shipgoodbye", .tick = lifts_off};
}  // namespace
const TickRow* obj_shipgoodbye::tick_row() const { return &kGoodbye; }

// --- the creature and the girl's double (insane mode) -------------------------------------------

namespace {

constexpr double kCreatureStandX = 396, kCreatureStandY = 374;
constexpr int kHandOff = 5;

// The creature and the double stand the girl at one place before them.
HotspotDef before_the_creature(HotspotDef d) {
  // The two rows below leave out their stand point, as whatever they gave would be overwritten
  // here.
  d.xx = kCreatureStandX;
  d.yy = kCreatureStandY;
  return d;
}
// It has thoughts but no label of its own; the body, obj_c4ship_kam1, sets the one that shows.
const HotspotDef kCreature = before_the_creature({.object = "obj_outship_kamalas",
                                                  .id = 21,
                                                  .eye_x = 198,
                                                  .eye_y = 266,
                                                  .states = {{.thoughts = {312, 313, 314}}}});
const HotspotDef kDouble = before_the_creature({.object = "obj_c4ship_nyla",
                                                .id = 23,
                                                .eye_x = 253,
                                                .eye_y = 337,
                                                .states = {{.label = 46, .thoughts = {309, 310, 311}}},
                                                .hand_off_alarm = kHandOff});

// Its scaled area takes the presses; its label shows over the body.
struct obj_outship_kamalas : scene_spot {
  NYLA_OBJECT(obj_outship_kamalas, scene_spot)
  const HotspotDef& def() const override { return kCreature; }
  void create() override {
    scene_spot::create();
    // The same corner as the body's in creature_placements(); if one is moved the other has to
    // follow, or presses would miss the creature.
    x = 72;
    y = 132;
    // The object is not drawn, so the scale matters only for the area: 13 times the sprite's width
    // by 12 times its height.
    image_xscale = 13;
    image_yscale = 12;
  }
};
NYLA_DEFINE(obj_outship_kamalas, .sprite = "spr_outship_kamalas", .visible = false)

// Plays its picture once when the body starts it.
struct obj_c4ship_nyla : scene_spot {
  NYLA_OBJECT(obj_c4ship_nyla, scene_spot)
  const HotspotDef& def() const override { return kDouble; }
  void create() override {
    // No alarm is set here, so the double stands still until the body calls play_once().
    scene_spot::create();
    stand_still(*this);
  }
  void alarm(int n) override {
    // Alarm 0 is the picture's; the hand-off's alarm 5 has to reach scene_spot.
    if (n != 0) {
      scene_spot::alarm(n);
      return;
    }
    // A frame every 3 frames, then back to frame 0 with no new alarm, which ends the run. A
    // play_once() during a run does not restart it but only moves the next frame's time.
    if (image_index < last_frame(*this)) {
      image_index += 1;
      play_once(3);
    } else {
      image_index = 0;
    }
  }
  // Its picture once, from `frames` on.
  void play_once(int frames = 1) { alarm_[0] = frames; }
};
NYLA_DEFINE(obj_c4ship_nyla, .sprite = "spr_c4ship_nyla", .depth = 4)

// The body breathes forward and back, at a pace that changes each breath.
struct obj_c4ship_kam1 : item_parent4 {
  NYLA_OBJECT(obj_c4ship_kam1, item_parent4)
  Real spd = 3, back = 0;
  void create() override {
    stand_still(*this);
    spd = 3;
    back = 0;
    alarm_[0] = spd.i();
  }
  void alarm(int n) override {
    if (n != 0) return;
    // Breathing comes before the alarm is set, so a new pace counts from the very next wait.
    breathe();
    alarm_[0] = spd.i();
  }
  void breathe() {
    // With a last frame of 3 the frames go 1, 2, 3, then 2, 1, 0: the call that finds the last
    // frame turns and steps back at once. One more call at frame 0 picks the next pace, so the
    // empty lungs are held for an extra wait.
    if (back == 0) {
      if (image_index < last_frame(*this)) {
        // Only the way forward passes this test, so the double is started once a breath.
        if (image_index == 1) each<obj_c4ship_nyla>([](obj_c4ship_nyla& d) { d.play_once(); });
        image_index += 1;
        return;
      }
      back = 1;
    }
    if (image_index > 0) {
      image_index -= 1;
      return;
    }
    spd = choose({3.0, 2.0, 4.0});
    back = 0;
  }
  void step() override {
    item_parent4::step();
    // Written in each step while the pointer is over the body, and not taken back here when it
    // leaves.
    if (pointer_over(*this)) g.item4 = 77;
  }
  NYLA_FIELDS(spd, back)
};
NYLA_DEFINE(obj_c4ship_kam1, .sprite = "spr_c4ship_kam1", .depth = 6)

// The mouth, at a pace that changes each time round.
struct obj_c4ship_kam2 : ticker {
  NYLA_OBJECT(obj_c4ship_kam2, ticker)
  Real spd = 3;
  const TickRow* tick_row() const override;
  NYLA_FIELDS(spd)
};
NYLA_DEFINE(obj_c4ship_kam2, .sprite = "spr_c4ship_kam2", .depth = 5)
const TickRow kMouth{.object = "obj_c4ship_kam2",
                     .every = 3,
                     .on_create =
                         [](Instance& self) {
                           self.image_speed = 0;
                           self.image_index = 0;
                         },
                     .tick =
                         [](Instance& self) {
                           // Unlike the body, the mouth jumps from its last frame to the first.
                           // The pace is picked at that jump and returned in the same call, so it
                           // already times frame 0.
                           auto& mouth = static_cast<obj_c4ship_kam2&>(self);
                           if (mouth.image_index < last_frame(mouth)) {
                             mouth.image_index += 1;
                           } else {
                             mouth.image_index = 0;
                             mouth.spd = choose({3.0, 2.0, 4.0});
                           }
                           return mouth.spd.i();
                         }};
const TickRow* obj_c4ship_kam2::tick_row() const { return &kMouth; }

struct obj_c4ship_tunga : Instance {
  NYLA_OBJECT(obj_c4ship_tunga, Instance)
  void create() override { image_speed = 0; }
  // It has no timing of its own: it copies the mouth's frame each step, which keeps the two
  // together whatever the mouth's pace. With no mouth it keeps the frame it had.
  void step() override {
    if (const obj_c4ship_kam2* mouth = the<obj_c4ship_kam2>()) image_index = mouth->image_index;
  }
};
NYLA_DEFINE(obj_c4ship_tunga, .sprite = "spr_c4ship_tunga", .depth = 4)

}  // namespace

// The creature's types are local to this file, so the room can place them only by these names. The
// strings have to match the objects defined above.
std::vector<Placed> creature_placements() {
  return {{"obj_outship_kamalas", 72, 132},
          {"obj_c4ship_kam1", 72, 132},
          {"obj_c4ship_kam2", 150, 210},
          {"obj_c4ship_tunga", 150, 230},
          {"obj_c4ship_nyla", 236, 345}};
}

}  // namespace nyla::game
