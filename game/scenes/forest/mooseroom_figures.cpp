// Death's figure over the moose skeleton, and the girl's walk to the fire-berry tree, her
// climb and her way down.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/interface/hotspot.hpp"
#include "game/scenes/forest/mooseroom.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_deadlee_enter, .sprite = "spr_deadlee_enter", .depth = 4)
NYLA_DEFINE(obj_deadlee_moves, .sprite = "spr_deadlee_moves", .depth = 4)
NYLA_DEFINE(obj_deadlee_talk, .sprite = "spr_deadlee_talk", .depth = 4)
NYLA_DEFINE(obj_deadlenyla_walk, .sprite = "spr_nyla_walk")
NYLA_DEFINE(tree_figure)
NYLA_DEFINE(obj_moose_nylaclimb1, .sprite = "spr_nyla_mooseclimb1", .depth = 2)
NYLA_DEFINE(obj_moose_nylaclimb2, .sprite = "spr_nyla_mooseclimb2", .depth = 2)
NYLA_DEFINE(obj_moose_nyladown1, .sprite = "spr_nyla_moosedown1", .depth = 2)
NYLA_DEFINE(obj_moose_nyladown2, .sprite = "spr_nyla_moosedown2", .depth = 2)

namespace {
constexpr double kDeathX = 16, kDeathY = 36;
constexpr double kTreeX = 0, kTreeY = 8;
constexpr double kTreeFootX = 234, kTreeFootY = 358, kWalkSpeed = 4.5, kWalkAnim = 0.8;
constexpr double kDownX = 240, kDownY = 368, kDownScale = 0.8;
constexpr double kParked = 50;
constexpr int kPlay = 0, kWithdraw = 1, kWalkEnds = 1;
constexpr int kEnterDelay = 2, kWithdrawDelay = 2;

void still_at(Instance& self, double x, double y, double image) {
  self.x = x;
  self.y = y;
  self.image_speed = 0;
  self.image_index = image;
}
}  // namespace

// --- Death ------------------------------------------------------------------------------

void obj_deadlee_enter::create() { still_at(*this, kDeathX, kDeathY, 0); }

void obj_deadlee_enter::alarm(int n) {
  if (n == kPlay && play_forward(*this, kPlay, spd.i())) replace_by(*this, obj_deadlee_moves::object_id());
  // The withdrawal runs three times as fast as the entry.
  if (n == kWithdraw && play_backward(*this, kWithdraw, 1)) instance_destroy();
}

void obj_deadlee_moves::create() {
  image_speed = 0;
  image_index = 0;
  alarm_[kPlay] = spd.i();
}

void obj_deadlee_moves::alarm(int n) {
  if (n != kPlay) return;
  image_index = image_index >= last_frame(*this) ? Real(0) : image_index + 1;
  alarm_[kPlay] = spd.i();
}

void obj_deadlee_talk::create() {
  image_speed = 0;
  image_index = 0;
  back = 0;
  alarm_[kPlay] = spd.i();
}

void obj_deadlee_talk::alarm(int n) {
  if (n != kPlay) return;
  if (back == 0 && play_forward(*this, kPlay, spd.i())) back = 1;
  if (back == 1 && play_backward(*this, kPlay, spd.i())) replace_by(*this, obj_deadlee_moves::object_id());
}

void death_enters() { nyla::create<obj_deadlee_enter>(kDeathX, kDeathY).alarm_[kPlay] = kEnterDelay; }

void death_gestures() {
  each<obj_deadlee_moves>([](obj_deadlee_moves& d) { replace_by(d, obj_deadlee_talk::object_id()); });
}

void death_leaves() {
  auto withdraw = [](Instance& figure) {
    const double x = figure.x, y = figure.y;
    figure.instance_destroy();
    auto& w = nyla::create<obj_deadlee_enter>(x, y);
    w.image_index = last_frame(w);
    w.alarm_[kWithdraw] = kWithdrawDelay;
  };
  each<obj_deadlee_moves>(withdraw);
  each<obj_deadlee_talk>(withdraw);
}

// --- the walk to the tree -------------------------------------------------------------------

void girl_goes_to_tree() {
  const player_parent* p = the<player_parent>();
  if (!p || p->nyla == kNoObject) return;
  world().each(p->nyla, [](Instance& girl) {
    const double x = girl.x, y = girl.y;
    girl.instance_destroy();
    nyla::create<obj_deadlenyla_walk>(x, y);
  });
}

void obj_deadlenyla_walk::create() {
  image_index = 0;
  image_speed = kWalkAnim;
  g.stoppedmoving = 1;
  write<obj_eye>(&obj_eye::destroy, 1);
  start_open_path(*this, mypath, {{x, y}, {kTreeFootX, kTreeFootY}}, kWalkSpeed);
  const double scale = read<obj_gameplay>(&obj_gameplay::value, Real(1));
  image_xscale = scale;
  image_yscale = scale;
  write<player_parent>(&player_parent::direction, 180);
}

void obj_deadlenyla_walk::step() {
  if (path_position < 0.98 || alarm_[kWalkEnds] > 0) return;
  path_end_now();
  alarm_[kWalkEnds] = 1;
}

void obj_deadlenyla_walk::alarm(int n) {
  if (n != kWalkEnds) return;
  nyla::create<obj_moose_nylaclimb1>(kTreeX, kTreeY);
  instance_destroy();
}

void obj_deadlenyla_walk::room_end() { release_path(mypath); }
void obj_deadlenyla_walk::cleanup() { release_path(mypath); }

// --- in the tree ------------------------------------------------------------------------------

bool girl_in_tree() { return exists<obj_moose_nylaclimb2>(); }

void tree_figure::create() { still_at(*this, kTreeX, kTreeY, 0); }

void obj_moose_nylaclimb1::create() {
  tree_figure::create();
  alarm_[kPlay] = spd.i();
  g.hideall = 1;
  // Parked where no hot spot's stand point is: nobody arrives anywhere while she climbs.
  each<player_parent>([](player_parent& p) { p.xx = p.yy = p.xv = p.yv = kParked; });
}

void obj_moose_nylaclimb1::alarm(int n) {
  if (n == kPlay && play_forward(*this, kPlay, spd.i())) replace_by(*this, obj_moose_nylaclimb2::object_id());
}

void obj_moose_nylaclimb2::create() {
  tree_figure::create();
  alarm_[kPlay] = spd.i();
}

void obj_moose_nylaclimb2::alarm(int n) {
  if (n != kPlay) return;
  play_forward(*this, kPlay, spd.i());
  // Up in the tree the player has her again.
  if (image_index >= last_frame(*this)) {
    alarm_[kPlay] = -1;
    g.hideall = 0;
  }
}

void girl_climbs_down() {
  each<obj_moose_nylaclimb2>(
      [](obj_moose_nylaclimb2& up) { replace_by(up, obj_moose_nyladown1::object_id()); });
}

void obj_moose_nyladown1::create() {
  still_at(*this, kTreeX, kTreeY, last_frame(*this));
  g.hideall = 1;
  alarm_[kPlay] = spd.i();
}

void obj_moose_nyladown1::alarm(int n) {
  if (n == kPlay && play_backward(*this, kPlay, spd.i())) replace_by(*this, obj_moose_nyladown2::object_id());
}

void obj_moose_nyladown2::create() {
  still_at(*this, kTreeX, kTreeY, last_frame(*this));
  alarm_[kPlay] = spd.i();
}

void obj_moose_nyladown2::alarm(int n) {
  if (n != kPlay || !play_backward(*this, kPlay, spd.i())) return;
  g.hideall = 0;
  instance_destroy();
  auto& girl = nyla::create<obj_nyla_blink>(kDownX, kDownY);
  girl.set_direction(180);
  girl.image_xscale = kDownScale;
  girl.image_yscale = kDownScale;
}

}  // namespace nyla::game
