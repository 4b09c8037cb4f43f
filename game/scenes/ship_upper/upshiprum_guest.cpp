// The guest driven off the deck by water: three standing states, seen only in insane mode,
// and between them a chain of hurt, walk and bail-out figures; after the third hit the girl
// says her line and the guest is gone for good.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/interface_util.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/ship_upper/upshiprum.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// A standing guest: it places itself, loops its picture one frame every 3 frames and says
// its one thought; it stands before or behind the girl by her y.
struct deck_guest : scene_spot {
  NYLA_OBJECT(deck_guest, scene_spot)
  void create() override {
    scene_spot::create();
    x = def().x;
    y = def().y;
    image_speed = 1.0 / 3;
  }
};
NYLA_DEFINE(deck_guest, .depth = 2)

constexpr int kGuestId = 42, kGuestLabel = 77;

const HotspotDef kStanding[] = {
    {.object = "obj_kam_uprajt",
     .defaults = {.sprite = "spr_kam_uprajt", .depth = 1},
     .x = 828,
     .y = 38,
     .id = kGuestId,
     .xx = 485,
     .yy = 318,
     .eye_x = 605,
     .eye_y = 170,
     .facing = kFacesRight,
     .states = {{.label = kGuestLabel, .thoughts = {206}, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free,
     .xscale = -1,
     .depth_line = {.y = 346, .above = -3, .below = 1}},
    {.object = "obj_kam_upleft",
     .defaults = {.sprite = "spr_kam_upleft", .depth = 1},
     .id = kGuestId,
     .xx = 352,
     .yy = 298,
     .eye_x = 220,
     .eye_y = 136,
     .facing = kFacesLeft,
     .states = {{.label = kGuestLabel, .thoughts = {207}, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free,
     .depth_line = {.y = 312, .above = -3, .below = 1}},
    {.object = "obj_kam_mid",
     .defaults = {.sprite = "spr_kam_mid", .depth = 2},
     .x = 676,
     .y = 54,
     .id = kGuestId,
     .xx = 365,
     .yy = 345,
     .eye_x = 454,
     .eye_y = 190,
     .facing = kFacesRight,
     .states = {{.label = kGuestLabel, .thoughts = {208}, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free,
     .xscale = -1},
};
NYLA_ROWS(deck_guest, kStanding)

// --- struck, hurt, away ----------------------------------------------------------------------

void mirrored(Instance& self) { self.image_xscale = -1; }
void place(Instance& self, double px, double py) {
  self.x = px;
  self.y = py;
  self.image_xscale = 1;
}

// The hurt loop: before or behind the girl, except while the sprinkler points at the upper
// right; then on to wherever the guest goes next.
struct deck_hurtloop : figure {
  NYLA_OBJECT(deck_hurtloop, figure)
  void step() override {
    figure::step();
    if (g.paperpick != 20) follow_depth_line(*this, {.y = 346, .above = -3, .below = 1});
  }
};
NYLA_DEFINE(deck_hurtloop)

void hurt_moves_on(Instance& self) {
  const char* next = g.hasfish == 21   ? "obj_kam_toleft"
                     : g.hasfish == 22 ? "obj_kam_tomid"
                     : g.hasfish == 23 ? "obj_kam_bail"
                                       : nullptr;
  if (!next) return;
  if (const ObjectId obj = object_named(next); obj != kNoObject) world().change(self, obj);
}

// Off the ship: the girl says her line and the guest is gone.
void bailed_out(Instance& self) {
  if (const TalkKit* k = talk_family("It3"))
    if (const player_parent* p = the<player_parent>()) start_talk(*k, girl(28), p->xv - 64, 30);
  write<player_parent>(&P::gugga, 1);
  self.instance_destroy();
}

const FigureRow kStruck[] = {
    {.object = "obj_kam_uprajtboo",
     .sprite = "spr_kam_uprajtboo",
     .step_frames = 3,
     .next = "obj_kam_hurtloop",
     .on_create = mirrored,
     .on_end = [](Instance& self) { self.depth = 4; },
     .then = {"spr_kam_scare2"}},
    {.object = "obj_kam_uplefttboo",
     .sprite = "spr_kam_uplefttboo",
     .step_frames = 3,
     .next = "obj_kam_hurtloop",
     .then = {"spr_kam_scare2"}},
    {.object = "obj_kam_midleftboo",
     .sprite = "spr_kam_midleftboo",
     .step_frames = 3,
     .next = "obj_kam_hurtloop",
     .on_create = mirrored,
     .then = {"spr_kam_scare2"}},
    {.object = "obj_kam_toleft",
     .sprite = "spr_kam_toleft",
     .step_frames = 4,
     .next = "obj_kam_lookback",
     .on_create = [](Instance& self) { place(self, 0, 0); },
     .on_end =
         [](Instance&) {
           g.hasfish = 22;
           g.hideall = 0;
         },
     .then = {"spr_kam_toleft2", "spr_kam_toleft3", "spr_kam_toleft4", "spr_kam_toleft5", "spr_kam_toleft6",
              "spr_kam_toleft7"}},
    {.object = "obj_kam_lookback",
     .sprite = "spr_kam_lookback",
     .step_frames = 3,
     .first_step = 3,
     .backward = true,
     .next = "obj_kam_upleft",
     .depth_line = {.y = 312, .above = -3, .below = 1}},
    {.object = "obj_kam_tomid",
     .sprite = "spr_kam_tomid",
     .step_frames = 4,
     .next = "obj_kam_mid",
     .on_end =
         [](Instance&) {
           g.hasfish = 23;
           g.hideall = 0;
         },
     .then = {"spr_kam_torajt2", "spr_kam_torajt3", "spr_kam_torajt4", "spr_kam_torajt5", "spr_kam_torajt6"}},
    {.object = "obj_kam_bail",
     .sprite = "spr_kam_bail",
     .step_frames = 3,
     .on_create = [](Instance& self) { place(self, 224, 54); },
     .on_end = bailed_out,
     .then = {"spr_kam_getaway2", "spr_kam_getaway3", "spr_kam_getaway4", "spr_kam_getaway5",
              "spr_kam_getaway6", "spr_kam_getaway7"}},
};
NYLA_ROWS(figure, kStruck)

const FigureRow kHurt[] = {
    {.object = "obj_kam_hurtloop",
     .sprite = "spr_kam_hurtloop",
     .step_frames = 3,
     .on_create =
         [](Instance& self) {
           if (g.hasfish == 22) self.depth = -3;
         },
     .on_end = hurt_moves_on,
     .plays = 2},
};
NYLA_ROWS(deck_hurtloop, kHurt)

// The line after the third hit: its end lets the cockpit's farewell begin.
const TalkRow kGone[] = {
    {.line = girl(28), .next = end_talk(), .effect = [] { g.hasfish = 24; }},
};
NYLA_TALK_ROWS("It3", kGone)

}  // namespace

}  // namespace nyla::game
