/*
 * Steps pictures frame by frame, swaps a figure for its next state, plays effects and sets figures
 * on paths. The play functions re-arm the caller's alarm until the end frame and then return true,
 * which is the caller's cue to act, often with replace_by().
 */
#include "game/scenes/forest/forest_actor.hpp"

#include "engine/world/api.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"

namespace nyla::game {

// Never below 0, even for a picture without frames.
int last_frame(const Instance& self) { return std::max(0, self.image_number() - 1); }

// With four frames, firings from frame 0 show 1, 2 and 3; the fourth returns true and leaves the
// alarm unarmed.
bool play_forward(Instance& self, int alarm, int spd) {
  if (self.image_index >= last_frame(self)) return true;
  self.image_index = self.image_index + 1;
  self.alarm_[alarm] = spd;
  return false;
}

bool play_backward(Instance& self, int alarm, int spd) {
  if (self.image_index <= 0) return true;
  self.image_index = self.image_index - 1;
  self.alarm_[alarm] = spd;
  return false;
}

// `self` is destroyed even when `next` does not exist, so check first if the figure must survive.
Instance* replace_by(Instance& self, ObjectId next) {
  const double x = self.x, y = self.y;
  self.instance_destroy();
  if (next == kNoObject) return nullptr;
  return &world().create(next, x, y);
}

Instance* replace_by(Instance& self, std::string_view next) { return replace_by(self, object_named(next)); }

void play_effect(std::string_view sound, double pitch) {
  if (g.sound_on != 1) return;
  const SoundId s = world().sound(sound);
  if (pitch > 0) audio().set_pitch(s, pitch);
  audio().play(s, false);
}

// The old path is released first, so repeated calls do not pile up paths.
void start_open_path(Instance& who, PathId& owned, std::initializer_list<Point> points, double spd) {
  release_path(owned);
  World& w = world();
  owned = w.path_add();
  Path* p = w.path(owned);
  p->set_closed(false);
  for (const Point& pt : points) p->add_point(pt.x, pt.y, 100);
  who.path_start(owned, spd, PathEnd::Stop, true);
}

}  // namespace nyla::game
