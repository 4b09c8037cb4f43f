// Dadera's first appearance in the net trap clearing: he shows himself, watches, talks with
// the girl (his figures swapped by the talk), leaves in four stages and walks off to the left.
#include <array>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/traproom.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(dadera_figure)
NYLA_DEFINE(obj_mrdadera_first, .sprite = "spr_mrdadera_first", .depth = 4)
NYLA_DEFINE(obj_mrdadera_watch, .sprite = "spr_mrdadera_watch", .depth = 4)
NYLA_DEFINE(obj_mrdadera_sneakblink, .sprite = "spr_mrdadera_sneakblink", .depth = 4)
NYLA_DEFINE(obj_mrdadera_sneaktalk1, .sprite = "spr_mrdadera_sneaktalk1", .depth = 4)
NYLA_DEFINE(obj_mrdadera_sneaktalk2, .sprite = "spr_mrdadera_sneaktalk2", .depth = 4)
NYLA_DEFINE(obj_mrdadera_hatoff, .sprite = "spr_mrdadera_hatoff", .depth = 4)
NYLA_DEFINE(obj_mrdadera_leave, .sprite = "spr_mrdadera_leave", .depth = 4)
NYLA_DEFINE(obj_mrdadera_walkback, .sprite = "spr_mrdadera_walkback", .depth = 4)

namespace {

constexpr int kPlay = 0, kHold = 1, kSpd = 3;
constexpr int kFirstLineAfter = 30, kWatchHold = 30;

void become(Instance& self, ObjectId next) { replace_by(self, next); }

// Forward to the last frame, then (with `back`) back to frame 0: true once the play is over.
bool play_there_and_back(dadera_figure& self) {
  if (self.back == 0 && play_forward(self, kPlay, kSpd)) self.back = 1;
  return self.back == 1 && play_backward(self, kPlay, kSpd);
}

}  // namespace

void dadera_figure::create() {
  image_speed = 0;
  image_index = 0;
  back = 0;
  alarm_[kPlay] = kSpd;
}

void obj_mrdadera_first::create() {
  dadera_figure::create();
  g.beato = 3;
  const SoundId theme = world().sound("m_dadera"), lost = world().sound("m_lost");
  audio().set_gain(theme, g.musicvol, 1);
  audio().play(theme, true);
  audio().stop(lost);
}

void obj_mrdadera_first::alarm(int n) {
  if (n == kPlay && play_forward(*this, kPlay, kSpd)) alarm_[kHold] = kFirstLineAfter;
  if (n != kHold) return;
  if (const TalkKit* it1 = talk_family("It1")) create_line(*it1, other(1), 160, 30);
  become(*this, obj_mrdadera_watch::object_id());
}

void obj_mrdadera_watch::alarm(int n) {
  if (n == kPlay && back == 0 && play_forward(*this, kPlay, kSpd)) {
    back = 1;
    alarm_[kHold] = kWatchHold;
    return;
  }
  if (n == kHold) alarm_[kPlay] = kSpd;
  if (n == kPlay && back == 1 && play_backward(*this, kPlay, kSpd))
    become(*this, obj_mrdadera_sneakblink::object_id());
}

void obj_mrdadera_sneakblink::alarm(int n) {
  if (n == kPlay && play_forward(*this, kPlay, kSpd)) {
    image_index = 0;
    alarm_[kHold] = irandom_range(60, 80);
  }
  if (n == kHold) alarm_[kPlay] = kSpd;
}

void obj_mrdadera_sneaktalk1::alarm(int n) {
  if (n == kPlay && play_there_and_back(*this)) become(*this, obj_mrdadera_sneakblink::object_id());
}

void obj_mrdadera_sneaktalk2::alarm(int n) {
  if (n != kPlay || !play_forward(*this, kPlay, kSpd)) return;
  image_index = 0;
  alarm_[kPlay] = kSpd;
}

void obj_mrdadera_hatoff::create() { image_speed = 0; }

// --- his going --------------------------------------------------------------------------------

namespace {

constexpr int kLeaveSpd = 4;

void insect_step() { play_effect("snd_insectwalks", random().random_range(0.7, 0.89)); }
void bush_rustles() { play_effect("snd_tinybush"); }

struct LeaveStage {
  const char* sprite;
  double depth;           // from its first advance; 0 keeps the depth
  std::array<int, 2> at;  // the frames at which it sounds (-1: none)
  void (*sound)();
};

// Stage 1 is the leave figure's own picture; the bush rustles, then his insect legs step.
const LeaveStage kStages[] = {
    {"spr_mrdadera_leave", 0, {6, -1}, bush_rustles},
    {"spr_itappear_fall2", 5, {3, -1}, insect_step},
    {"spr_itappear_fall3", 0, {1, 3}, insect_step},
    {"spr_itappear_fall4", -3, {14, -1}, insect_step},
};

// The cat is free again; the story goes on to the ship.
void dadera_gone() {
  if (midnight_parent* c = cat_controller()) {
    c->state = "UP";
    c->activity = "MEOW";
    c->alarm_[kCatPerformAlarm] = 1;
    c->alarm_[kCatReleaseAlarm] = 2;
  }
  g.secondplay = 13;
  // Saved at once: a quit before the room ends must not set the trap again.
  scrSave();
  g.catstoppedmoving = 1;
  nyla::create<obj_mrdadera_walkback>(0, 0);
}

}  // namespace

void obj_mrdadera_leave::create() {
  image_speed = 0;
  image_index = 0;
  stage = 0;
  alarm_[kPlay] = kLeaveSpd;
}

void obj_mrdadera_leave::alarm(int n) {
  if (n != kPlay) return;
  alarm_[kPlay] = kLeaveSpd;
  if (image_index < last_frame(*this)) {
    const LeaveStage& s = kStages[stage.i()];
    if (s.depth != 0) depth = s.depth;
    image_index = image_index + 1;
    for (int at : s.at)
      if (image_index == at) s.sound();
    return;
  }
  if (stage.i() + 1 < static_cast<int>(std::size(kStages))) {
    stage = stage + 1;
    sprite_index = world().sprite(kStages[stage.i()].sprite);
    image_index = 0;
    return;
  }
  dadera_gone();
  instance_destroy();
}

// --- his walk out ----------------------------------------------------------------------------

namespace {
constexpr double kWalkFromX = 536, kWalkY = 326, kWalkScale = 0.9, kWalkSpeed = 4;
}

void obj_mrdadera_walkback::create() {
  x = kWalkFromX;
  y = kWalkY;
  image_xscale = -kWalkScale;
  image_yscale = kWalkScale;
  image_speed = 0.5;
  start_open_path(*this, mypath, {{kWalkFromX, kWalkY}, {0, kWalkY}}, kWalkSpeed);
}

void obj_mrdadera_walkback::step() {
  static const SoundId steps = world().sound("snd_insectwalks");
  if (path_position < 0.8) g.hideall = 1;
  if (path_position > 0.8) {
    image_alpha -= 0.1;
    if (image_alpha <= 0) {
      g.hideall = 0;
      instance_destroy();
      return;
    }
  }
  if (path_index != kNone && path_position < 1 && g.sound_on == 1 && !audio().is_playing(steps))
    insect_step();
}

void obj_mrdadera_walkback::cleanup() { release_path(mypath); }

}  // namespace nyla::game
