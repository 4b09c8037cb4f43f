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
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/ticker.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_mrdadera_walkback, .sprite = "spr_mrdadera_walkback", .depth = 4)

namespace {

constexpr int kSpd = 3, kFirstLineAfter = 30, kWatchHold = 30;

void first_shows(Instance&) {
  g.beato = 3;
  const SoundId theme = world().sound("m_dadera"), lost = world().sound("m_lost");
  audio().set_gain(theme, g.musicvol, 1);
  audio().play(theme, true);
  audio().stop(lost);
}

ObjectDefaults dadera(const char* sprite) { return {.sprite = sprite, .depth = 4}; }

// His figures play one frame every 3 frames, from 3 frames after their creation.
const FigureRow kFigures[] = {
    // He shows himself, holds, and speaks his first line.
    {.object = "obj_mrdadera_first",
     .sprite = "spr_mrdadera_first",
     .step_frames = kSpd,
     .end_hold = kFirstLineAfter,
     .next = "obj_mrdadera_watch",
     .on_create = first_shows,
     .on_end =
         [](Instance&) {
           if (const TalkKit* it1 = talk_family("It1")) create_line(*it1, other(1), 160, 30);
         },
     .defaults = dadera("spr_mrdadera_first")},
    {.object = "obj_mrdadera_watch",
     .sprite = "spr_mrdadera_watch",
     .step_frames = kSpd,
     .back = Back::AfterAStep,
     .top_hold = kWatchHold,
     .next = "obj_mrdadera_sneakblink",
     .defaults = dadera("spr_mrdadera_watch")},
    // Blinks now and then.
    {.object = "obj_mrdadera_sneakblink",
     .sprite = "spr_mrdadera_sneakblink",
     .step_frames = kSpd,
     .again = [] { return irandom_range(60, 80) + kSpd; },
     .next = "obj_mrdadera_sneakblink",
     .defaults = dadera("spr_mrdadera_sneakblink")},
    {.object = "obj_mrdadera_sneaktalk1",
     .sprite = "spr_mrdadera_sneaktalk1",
     .step_frames = kSpd,
     .back = Back::AtOnce,
     .next = "obj_mrdadera_sneakblink",
     .defaults = dadera("spr_mrdadera_sneaktalk1")},
    // Shows its animation until the talk replaces it.
    {.object = "obj_mrdadera_sneaktalk2",
     .sprite = "spr_mrdadera_sneaktalk2",
     .step_frames = kSpd,
     .next = "obj_mrdadera_sneaktalk2",
     .defaults = dadera("spr_mrdadera_sneaktalk2")},
    // A picture, until the talk replaces it.
    {.object = "obj_mrdadera_hatoff",
     .sprite = "spr_mrdadera_hatoff",
     .speed = 0,
     .defaults = dadera("spr_mrdadera_hatoff")},
};

}  // namespace

NYLA_ROWS(figure, kFigures)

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
    c->perform_next_frame();
    c->release_in(2);
  }
  g.secondplay = 13;
  // Saved at once: a quit before the room ends must not set the trap again.
  scrSave();
  g.catstoppedmoving = 1;
  nyla::create<obj_mrdadera_walkback>(0, 0);
}

}  // namespace

namespace {
// One step of his going every 4 frames: the stage's next picture, then the next stage's.
int leave_step(Instance& self) {
  auto& leave = static_cast<dadera_leave&>(self);
  if (leave.image_index < last_frame(leave)) {
    const LeaveStage& s = kStages[leave.stage.i()];
    if (s.depth != 0) leave.depth = s.depth;
    leave.image_index = leave.image_index + 1;
    for (int at : s.at)
      if (leave.image_index == at) s.sound();
    return kLeaveSpd;
  }
  if (leave.stage.i() + 1 < static_cast<int>(std::size(kStages))) {
    leave.stage = leave.stage + 1;
    leave.sprite_index = world().sprite(kStages[leave.stage.i()].sprite);
    leave.image_index = 0;
    return kLeaveSpd;
  }
  dadera_gone();
  leave.instance_destroy();
  return 0;
}
const TickRow kLeave[] = {{.object = "obj_mrdadera_leave",
                           .defaults = {.sprite = "spr_mrdadera_leave", .depth = 4},
                           .every = kLeaveSpd,
                           .on_create =
                               [](Instance& self) {
                                 self.image_speed = 0;
                                 self.image_index = 0;
                               },
                           .tick = leave_step}};
}  // namespace
NYLA_DEFINE(dadera_leave)
NYLA_ROWS(dadera_leave, kLeave)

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
