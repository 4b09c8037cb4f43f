/*
 * Helpers that scenes call to step frames by hand, swap one instance for another, switch scenery
 * and play sounds. Objects given by name are resolved to an id first, and an unknown name makes
 * the setters do nothing. The replacing functions differ: an unknown successor still removes the
 * old instance. The sound helpers stay silent unless `sound_on` is 1.
 */
#include "game/scenes/framework/scene_actions.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"

namespace nyla::game {

void remove_girl() { destroy_all<nyla_girl>(); }

// Frames count from 0, so 8 frames give 7; the clamp keeps a picture without frames from giving
// -1.
int last_frame(const Instance& self) { return std::max(0, self.image_number() - 1); }

void stand_still(Instance& self) {
  self.image_speed = 0;
  self.image_index = 0;
}

// The alarm is re-armed only when a frame was stepped, so the chain ends by itself. With 4 frames
// and index 2, this firing moves to 3 and returns false; the next returns true and leaves the
// alarm unset.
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

// The place is read before the destroy. `self` goes even when `next` is kNoObject, so nullptr
// means it was removed with nothing in its place.
Instance* replace_by(Instance& self, ObjectId next) {
  const double x = self.x, y = self.y;
  self.instance_destroy();
  if (next == kNoObject) return nullptr;
  return &world().create(next, x, y);
}

Instance* replace_by(Instance& self, std::string_view next) { return replace_by(self, object_named(next)); }

void replace_all(ObjectId from, std::string_view next) {
  if (from <= 0) return;
  world().each(from, [&](Instance& i) { replace_by(i, next); });
}
void replace_all(std::string_view from, std::string_view next) { replace_all(object_named(from), next); }

void take_depth_near(Instance& self, DepthNear d) {
  const Box b = self.bbox();
  const auto distance = [&](double px, double py) {
    // Distance to the box along one axis: with left 100 and right 140, px 150 gives max(-50, 0,
    // 10) = 10, and any px between the edges gives 0.
    const double dx = std::max({b.left - px, 0.0, px - b.right});
    const double dy = std::max({b.top - py, 0.0, py - b.bottom});
    return std::hypot(dx, dy);
  };
  const double gx = read<player_parent>(&player_parent::xv), gy = read<player_parent>(&player_parent::yv);
  const double cx = read<midnight_parent>(&midnight_parent::xv),
               cy = read<midnight_parent>(&midnight_parent::yv);
  const double to_girl = distance(gx, gy), to_cat = distance(cx, cy);
  // An exact tie counts as nearer to the cat.
  if (to_girl < to_cat)
    self.depth = self.y >= gy ? d.girl : d.behind;
  else
    self.depth = self.y >= cy ? d.cat : d.behind;
  // Overrides the choice above. Only the girl's line is compared here, so a figure level with her
  // but above the cat still takes `both`.
  if (to_girl < 8 && to_cat < 8) self.depth = self.y >= gy ? d.both : d.behind;
}

void set_alpha(std::string_view object, double alpha) {
  if (const ObjectId obj = object_named(object); obj != kNoObject)
    world().each(obj, [&](Instance& i) { i.image_alpha = alpha; });
}

// Replaces the object named by the tracker's `nyla`; without a tracker, or with kNoObject there,
// nothing happens.
void girl_becomes(std::string_view object) {
  const player_parent* p = the<player_parent>();
  if (p && p->nyla != kNoObject) replace_all(p->nyla, object);
}

PathId path_named(std::string_view name) {
  const PathTable* t = world().assets().paths;
  return t ? t->id(name) : kNone;
}

void set_active(std::string_view object, bool on) {
  const ObjectId obj = object_named(object);
  if (obj == kNoObject) return;
  on ? world().activate_object(obj) : world().deactivate_object(obj);
}

void set_visible(std::string_view object, bool shown) { set_visible(object_named(object), shown); }

void set_visible(ObjectId object, bool shown) {
  if (object == kNoObject) return;
  world().each(object, [&](Instance& i) { i.visible = shown; });
}

// A pitch of 0 or less leaves the sound's pitch as it was, including one set by an earlier call.
void play_effect(std::string_view sound, double pitch) {
  if (g.sound_on != 1) return;
  const SoundId s = world().sound(sound);
  if (pitch > 0) audio().set_pitch(s, pitch);
  audio().play(s, false);
}

// The playing check lets a caller repeat this every step without starting the loop again.
void loop_effect(std::string_view sound) {
  if (g.sound_on != 1) return;
  const SoundId s = world().sound(sound);
  if (!audio().is_playing(s)) audio().play(s, true);
}

void cat_face(double direction) {
  write<midnight_parent>(&midnight_parent::choosedirr, 1);
  write<midnight_parent>(&midnight_parent::direction, direction);
}

// The number is written by field name after creation, so the line's own create cannot see it yet.
void cat_talk_line(double x, double y, int line) {
  if (Instance* l = create_named("obj_mid_nylaspeak_ch4", x, y))
    if (const VarRef n = World::field(*l, "nyladialog"); n.valid()) n.set_number(line);
}

// Plain assignments: whatever these globals held is replaced, higher values included.
void grant_the_forests_items() {
  g.kisulin = 1;
  g.boaty = 5;
  g.vorurletter = 7;
  g.hastehbook = 1;
  g.bknife = 1;
  g.hasmatch = 1;
  g.crayonspicked = 1;
  g.cocosmask = 10;
  g.idbox = 1;
}

}  // namespace nyla::game
