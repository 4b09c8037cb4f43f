/*
 * Moves an instance along a path built at run time and, for a scene walk, replaces it with the
 * row's next object at the end. Creation places and scales the walker and starts the path; the end
 * arrives through path_end() or, for a row that stops early, through step() and an alarm. Both
 * routes meet in finish(). The walk owns its path id, so each way out releases it.
 */
#include "game/scenes/framework/walk.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

NYLA_DEFINE(scene_walk)

namespace {
constexpr int kEndAlarm = 1;

template <class Points>
void open_path(Instance& who, PathId& owned, const Points& points, double spd, bool from_here) {
  // The id is about to be overwritten, so an earlier path has to be given back first or nothing
  // could release it.
  release_path(owned);
  World& w = world();
  owned = w.path_add();
  Path* p = w.path(owned);
  p->set_closed(false);
  if (from_here) p->add_point(who.x, who.y, 100);
  for (const PathPoint& pt : points) p->add_point(pt.x, pt.y, pt.speed);
  who.path_start(owned, spd, PathEnd::Stop, true);
}
}  // namespace

void start_open_path(Instance& who, PathId& owned, std::initializer_list<PathPoint> points, double spd,
                     bool from_here) {
  open_path(who, owned, points, spd, from_here);
}
void start_open_path(Instance& who, PathId& owned, const std::vector<PathPoint>& points, double spd,
                     bool from_here) {
  open_path(who, owned, points, spd, from_here);
}

void scene_walk::create() {
  const WalkRow* r = row<WalkRow>();
  if (!r) return;
  if (r->start_x >= 0) x = r->start_x;
  if (r->start_y >= 0) y = r->start_y;
  image_index = 0;
  image_speed = r->image_speed;
  image_xscale = image_yscale = r->scale > 0 ? r->scale : depth_value(1);
  g.stoppedmoving = 1;
  if (r->girl_faces >= 0) write<player_parent>(&player_parent::direction, r->girl_faces);
  start_open_path(*this, mypath, r->path, r->path_speed, true);
  if (r->on_create) r->on_create(*this);
}

void scene_walk::step() {
  const WalkRow* r = row<WalkRow>();
  if (!r) return;
  if (r->steps) {
    // The id is looked up once and kept for all walks. A new step starts only when the last has
    // fallen silent, so the sound's length sets the pace.
    static const SoundId steps = world().sound("snd_nyla_dirtstep");
    if (!audio().is_playing(steps)) play_effect("snd_nyla_dirtstep", choose({1.0, 0.85, 0.9, 0.95, 0.89}));
  }
  // A fade of 0.1 takes a fully opaque walker to 0 in about ten frames; the clamp keeps alpha from
  // going below that.
  if (r->fade > 0) image_alpha = std::max(0.0, image_alpha.v - r->fade);
  // The alarm test keeps a pending end from being armed again.
  if (r->ends_at < 1 && path_position >= r->ends_at && alarm_[kEndAlarm] <= 0) {
    path_end_now();
    alarm_[kEndAlarm] = 1;
  }
}

void scene_walk::alarm(int n) {
  if (n == kEndAlarm) finish();
}

void scene_walk::path_end() {
  const WalkRow* r = row<WalkRow>();
  // Rows with `ends_at` below 1 finish by the alarm instead, so the two routes don't both apply to
  // one row.
  if (r && r->ends_at >= 1) finish();
}

void scene_walk::finish() {
  const WalkRow* r = row<WalkRow>();
  // A walk that is already removed must not create its successor a second time.
  if (!r || removed()) return;
  const double scale = r->becomes_scale > 0 ? r->becomes_scale : depth_value(1);
  // Each coordinate is chosen on its own, and 0 counts as a real place: {0, 8} creates the next
  // object at x 0, y 8, not 8 below the walk's end.
  const double at_x = r->becomes_at.x >= 0 ? r->becomes_at.x : x.v;
  const double at_y = r->becomes_at.y >= 0 ? r->becomes_at.y : y.v;
  release_path(mypath);
  instance_destroy();
  Instance* next = r->becomes ? create_named(r->becomes, at_x, at_y) : nullptr;
  if (next && next->is<nyla_girl>()) {
    next->set_direction(r->becomes_direction);
    next->image_xscale = r->becomes_mirrored ? -scale : scale;
    next->image_yscale = scale;
  }
  // With no successor the callback receives the walk itself, already destroyed and without its
  // path.
  if (r->on_end) r->on_end(next ? *next : *this);
}

// Leaving the room can cut a walk short before finish() has released the path.
void scene_walk::room_end() { release_path(mypath); }
void scene_walk::cleanup() { release_path(mypath); }

}  // namespace nyla::game
