// Death's figures over the moose skeleton, and the girl's walk to the fire-berry tree, her
// climb and her way down: figure rows and a walk row.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hotspot.hpp"
#include "game/scenes/forest/mooseroom.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

namespace {
constexpr double kDeathX = 16, kDeathY = 36;
constexpr double kTreeX = 0, kTreeY = 8;
constexpr double kDownX = 240, kDownY = 368, kDownScale = 0.8;
constexpr double kParked = 50;
constexpr int kSpd = 3, kEnterDelay = 2, kWithdrawDelay = 2;

// Parked where no hot spot's stand point is: nobody arrives anywhere while she climbs.
void climbing(Instance&) {
  g.hideall = 1;
  each<player_parent>([](player_parent& p) { p.xx = p.yy = p.xv = p.yv = kParked; });
}
void down_on_the_ground(Instance& last) {
  g.hideall = 0;
  last.instance_destroy();
  auto& girl = nyla::create<obj_nyla_blink>(kDownX, kDownY);
  girl.set_direction(180);
  girl.image_xscale = kDownScale;
  girl.image_yscale = kDownScale;
}
// Up in the tree the player has her again.
void up_in_the_tree(Instance&) { g.hideall = 0; }

const FigureRow kFigures[] = {
    // Death: his entrance, his idle loop, one gesture up and back.
    {.object = "obj_deadlee_moves",
     .step_frames = kSpd,
     .next = "obj_deadlee_moves",
     .defaults = {.sprite = "spr_deadlee_moves", .depth = 4}},
    {.object = "obj_deadlee_talk",
     .step_frames = kSpd,
     .back = Back::AtOnce,
     .next = "obj_deadlee_moves",
     .defaults = {.sprite = "spr_deadlee_talk", .depth = 4}},
    // The girl in the tree, one picture placed at (0, 8).
    {.object = "obj_moose_nylaclimb1",
     .step_frames = kSpd,
     .next = "obj_moose_nylaclimb2",
     .on_create = climbing,
     .defaults = {.sprite = "spr_nyla_mooseclimb1", .depth = 2}},
    // She sits in the tree exactly while this exists.
    {.object = "obj_moose_nylaclimb2",
     .step_frames = kSpd,
     .ends_on_last = true,
     .on_end = up_in_the_tree,
     .defaults = {.sprite = "spr_nyla_mooseclimb2", .depth = 2}},
    {.object = "obj_moose_nyladown1",
     .step_frames = kSpd,
     .backward = true,
     .next = "obj_moose_nyladown2",
     .on_create = [](Instance&) { g.hideall = 1; },
     .defaults = {.sprite = "spr_nyla_moosedown1", .depth = 2}},
    {.object = "obj_moose_nyladown2",
     .step_frames = kSpd,
     .backward = true,
     .on_end = down_on_the_ground,
     .defaults = {.sprite = "spr_nyla_moosedown2", .depth = 2}},
};

// Her walk from where she stands to the foot of the tree, then the climb.
const WalkRow kWalks[] = {
    {.object = "obj_deadlenyla_walk",
     .path = {{234, 358}},
     .path_speed = 4.5,
     .ends_at = 0.98,
     .girl_faces = 180,
     .becomes = "obj_moose_nylaclimb1",
     .becomes_at = {kTreeX, kTreeY},
     .on_create = [](Instance&) { write<obj_eye>(&obj_eye::destroy, 1); }},
};

}  // namespace

NYLA_ROWS(figure, kFigures)
NYLA_ROWS(scene_walk, kWalks)

// --- Death's entrance ---------------------------------------------------------------------

NYLA_DEFINE(obj_deadlee_enter, .sprite = "spr_deadlee_enter", .depth = 4)
namespace {
const FigureRow kEntrance{.object = "obj_deadlee_enter",
                          .step_frames = kSpd,
                          .first_step = kEnterDelay,
                          .next = "obj_deadlee_moves",
                          .on_end =
                              [](Instance& f) {
                                if (static_cast<obj_deadlee_enter&>(f).back == 1) f.instance_destroy();
                              },
                          .defaults = {.sprite = "spr_deadlee_enter", .depth = 4}};
}  // namespace
const FigureRow* obj_deadlee_enter::figure_row() const { return &kEntrance; }
// The withdrawal runs three times as fast as the entry.
int obj_deadlee_enter::step_frames() const { return back == 1 ? 1 : kSpd; }
bool obj_deadlee_enter::backward() const { return back == 1; }
void obj_deadlee_enter::create() {
  back = 0;
  figure::create();
  x = kDeathX;
  y = kDeathY;
}

void death_enters() { create_named("obj_deadlee_enter", kDeathX, kDeathY); }

void death_withdraws() {
  for (const char* idle : {"obj_deadlee_moves", "obj_deadlee_talk"})
    world().each(object_named(idle), [](Instance& figure) {
      const double x = figure.x, y = figure.y;
      figure.instance_destroy();
      auto& w = nyla::create<obj_deadlee_enter>(x, y);
      w.back = 1;
      w.restart(kWithdrawDelay);
    });
}

// --- in the tree ------------------------------------------------------------------------------

bool girl_in_tree() { return exists_named("obj_moose_nylaclimb2"); }

void girl_climbs_down() { replace_all("obj_moose_nylaclimb2", "obj_moose_nyladown1"); }

}  // namespace nyla::game
