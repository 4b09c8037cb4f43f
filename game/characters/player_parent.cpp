#include "game/characters/player_parent.hpp"

#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/player.hpp"
#include "game/characters/pose_table.hpp"
#include "game/characters/poses.hpp"
#include "game/core/globals.hpp"
#include "game/interface/hud.hpp"

namespace nyla::game {

NYLA_DEFINE(player_parent)

namespace {
constexpr int kGoAlarm = 0, kGoDelay = 10;
}  // namespace

void player_parent::create() {
  nyla = obj_nyla_stand::object_id();
  turned_to_ = direction;
  alarm_[kGoAlarm] = kGoDelay;
}

void player_parent::alarm(int n) {
  if (n == kGoAlarm) gogo = 1;
}

void player_parent::step() {
  const bool closed = g.hideinv == 1;
  if (closed) {
    if (gogo == 1 && g.kisulin == 2)
      if (Instance* c = world().first(obj_midnight::object_id())) {
        g.catspd = 4.5;
        xx = std::round(c->x);
        yy = std::round(c->y);
      }
    if (const obj_pillbottle* b = the<obj_pillbottle>()) {
      const double click = b->click.v;
      if (click == 3 && g.insanemode == 0)
        pills = 1;
      else if (g.insanemode == 1 && click == 2)
        pills = 0;
    }
    follow_girl();
  }
  xv = std::round(xx);
  yv = std::round(yy);
  if (closed) {
    turn_girl();
    carry_out_requests();
  }
}

void player_parent::end_step() {
  xv = std::floor(xx);
  yv = std::floor(yy);
}

// The last present object of the list wins. The take-pills, pick-up and talking poses are
// not followed: while one plays, the girl's last followed object and place stand.
void player_parent::follow_girl() {
  for (const FirstOfEach::Found& f : girls_.in(followed_objects())) {
    followed_ = true;
    nyla = f.object;
    xx = f.instance->x;
    yy = f.instance->y;
  }
}

// Callers write the facing and expect her to face it from then on: hand a new facing to
// the girl's current object at once, direction and mirroring.
void player_parent::turn_girl() {
  if (direction == turned_to_) return;
  turned_to_ = direction;
  for (Instance* i : world().all_of(nyla)) {
    if (i->is<obj_player>() && i->path_index != kNone) continue;  // walking: her path turns her
    i->set_direction(direction);
    const double sx = std::fabs(i->image_xscale);
    i->image_xscale = standing_faces_right(direction) ? -sx : sx;
  }
}

// Only the first request in the order takes effect in a step: the girl is no longer the
// object in `nyla` for the later ones, which are cleared without effect.
void player_parent::carry_out_requests() {
  bool taken = false;
  for (const PoseFlag& f : pose_flags()) {
    Real player_parent::*flag = f.field;
    if (this->*flag != 1) continue;
    if (!taken) {
      const PoseRow* row = pose_row_for_flag(flag);
      const std::vector<Instance*> girls = world().all_of(nyla);
      if (flag == &player_parent::pills)
        for (Instance* i : girls) {
          i->image_index = 0;
          i->image_speed = 0;
        }
      for (Instance* i : girls) world().change(*i, row->object());
      if (flag == &player_parent::panic) write<obj_nyla_panic>(&obj_nyla_panic::image_index, 0);
      taken = !girls.empty();
    }
    this->*flag = 0;
  }
}

void player_parent::fields(FieldVisitor& v) {
  v("xx", xx);
  v("yy", yy);
  v("xv", xv);
  v("yv", yv);
  v("direction", direction);
  v("nylamad", nylamad);
  v("gogo", gogo);
  v("nyla", nyla);
  for (const PoseFlag& f : pose_flags()) v(f.name, this->*f.field);
}

}  // namespace nyla::game
