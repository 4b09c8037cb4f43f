// The deck's ways out and its moving props: the lift with the girl riding it, the hatch down
// to the long room, the warning lights, the turning gear, the flag and the moon.
#include "engine/world/api.hpp"
#include "game/characters/player.hpp"
#include "game/characters/poses.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/upshiprum.hpp"

namespace nyla::game {

NYLA_DEFINE(deck_lift)
NYLA_DEFINE(deck_door)

namespace {

constexpr double kRiderScale = 0.88;

// The girl on the lift: she takes her place a while after it starts, then holds.
const FigureRow kRider[] = {
    {.object = "obj_nylahiss_upstairs",
     .sprite = "spr_nylahiss_upstairs",
     .step_frames = 2,
     .first_step = 15,
     .on_create =
         [](Instance&) {
           if (const ObjectId front = object_named("obj_upship_hissmake"); front != kNoObject)
             world().each(front, [](Instance& f) { f.depth = -5; });
           if (const ObjectId pool = object_named("obj_upship_pol"); pool != kNoObject)
             world().each(pool, [](Instance& p) { p.depth = -6; });
         }},
};
NYLA_ROWS(figure, kRider)

const PictureRow kPictures[] = {
    {.object = "obj_upship_hissmake", .defaults = {.sprite = "spr_upship_hissmake", .depth = 5}},
    {.object = "obj_up_olja1", .defaults = {.sprite = "spr_up_olja1", .depth = 9}},
    {.object = "obj_up_olja2", .defaults = {.sprite = "spr_up_olja2", .depth = 9}},
};
NYLA_ROWS(picture, kPictures)

void each_rider(void (*f)(Instance&)) {
  if (const ObjectId rider = object_named("obj_nylahiss_upstairs"); rider != kNoObject)
    world().each(rider, f);
}

}  // namespace

// --- the lift ------------------------------------------------------------------------------

void deck_lift::create() {
  scene_spot::create();
  y_y = 352;
  yyy = 376;
  moving = 0;
  espd = 1;
}

// No thought: the ride begins.
void deck_lift::answer() {
  moving = 1;
  caption_no_refusal();
}

void deck_lift::step() {
  scene_spot::step();
  if (moving == 1) {
    auto board = [](Instance& girl) {
      Instance* rider = replace_by(girl, "obj_nylahiss_upstairs");
      if (!rider) return;
      rider->x = 158;
      rider->y = 352;
      rider->image_xscale = rider->image_yscale = kRiderScale;
    };
    each<obj_player>(board);
    each<obj_nyla_blink>(board);
    each_rider([](Instance& rider) { rider.y += 1; });
    if (y < yyy) y += espd;
    g.hideall = 1;
    if (!exists<obj_longfadein>()) nyla::create<obj_longfadein>(0, 0);
  } else if (moving == -1) {
    if (y > kLiftRest) {
      y -= espd;
      each_rider([](Instance& rider) { rider.y -= 1; });
      return;
    }
    y = kLiftRest;
    moving = 0;
    g.hideall = 0;
    each_rider([](Instance& rider) {
      if (Instance* girl = replace_by(rider, "obj_nyla_blink")) {
        girl->image_xscale = -kRiderScale;
        girl->image_yscale = kRiderScale;
      }
    });
  }
}

// --- the hatch -----------------------------------------------------------------------------

namespace {

constexpr int kHatchAlarm = 7;

void show_door(Instance& door, const char* sprite) { door.sprite_index = world().sprite(sprite); }

// Unlocked from the lock room: it opens while the screen is held.
const Cue kHatchOpens[] = {
    {.frame = 0, .act = [](Instance&) { g.hideall = 1; }},
    {.frame = 30,
     .act =
         [](Instance& door) {
           show_door(door, "spr_upship_dooropening");
           play_effect("snd_openvent");
         }},
    {.frame = 33,
     .act =
         [](Instance& door) {
           show_door(door, "spr_upship_dooropen");
           g.halldraw = 20;
           g.pigrun = 21;  // the ghost parents are gone for good
         }},
    {.frame = 63, .act = [](Instance&) { g.hideall = 0; }},
};

}  // namespace

void deck_door::create() {
  scene_spot::create();
  if (g.halldraw < 19)
    show_door(*this, "spr_upship_doorclose");
  else if (g.halldraw == 19)
    cues.start(*this, kHatchOpens, kHatchAlarm);
  else
    show_door(*this, "spr_upship_dooropen");
}

void deck_door::alarm(int n) {
  if (cues.alarm(*this, n)) return;
  scene_spot::alarm(n);
}

// No thought: down to the long room while the hatch is open, else to the lock room.
void deck_door::answer() {
  exit_to_room(g.halldraw >= 20 ? Rm::itlongroom : Rm::lockroom);
  caption_no_refusal();
}

// --- the props -----------------------------------------------------------------------------

// The warning lights: lit while the boiler is unsolved.
struct obj_upship_lajts : Instance {
  NYLA_OBJECT(obj_upship_lajts, Instance)
  void create() override {
    image_speed = 0;
    image_index = g.head < 20 ? 1 : 0;
  }
};
NYLA_DEFINE(obj_upship_lajts, .sprite = "spr_upship_lajts", .depth = 7)

// The big gear turns by steps.
struct obj_upship_roundsak : Instance {
  NYLA_OBJECT(obj_upship_roundsak, Instance)
  void create() override { alarm_[0] = 2; }
  void alarm(int) override {
    image_angle -= 8;
    alarm_[0] = 2;
  }
};
NYLA_DEFINE(obj_upship_roundsak, .sprite = "spr_upship_roundsak", .depth = 12)

// The flag flutters at a speed that changes now and then.
struct obj_upship_flagga : Instance {
  NYLA_OBJECT(obj_upship_flagga, Instance)
  void create() override { alarm(0); }
  void alarm(int) override {
    image_speed = random().random_range(0.4, 0.8);
    alarm_[0] = irandom_range(60, 150);
  }
};
NYLA_DEFINE(obj_upship_flagga, .sprite = "spr_upship_flagga", .depth = 11)

// The moon drifts with the sky (the deck's controller moves it) until it has left the room.
struct obj_ch4moon : Instance {
  NYLA_OBJECT(obj_ch4moon, Instance)
  void step() override {
    const Box b = bbox();
    const RoomDef& r = world().room_def();
    if (b.right < 0 || b.bottom < 0 || b.left > r.width || b.top > r.height) instance_destroy();
  }
};
NYLA_DEFINE(obj_ch4moon, .sprite = "spr_ch4moon", .depth = 14)

}  // namespace nyla::game
