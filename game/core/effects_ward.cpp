/*
 * Plays the transformation on a single alarm: create() places the figure, saves and starts the
 * sounds, each alarm shows the next image, and the last one clears `marked` and `clicked` and sets
 * the circle's `fade`, which starts its fade-out.
 */
#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_mrward_circle, .sprite = "spr_mrward_circle")
NYLA_DEFINE(obj_firstward, .sprite = "spr_firstward")

namespace {
constexpr int kFrameAlarm = 0;
constexpr int kStill = 30, kFrameTime = 3;
}  // namespace

void obj_mrward_circle::create() { image_speed = 0.4; }

void obj_mrward_circle::step() {
  if (g.insanemode == 0) {
    instance_destroy();
    return;
  }
  if (fade != 1) return;
  fade_out(*this, 0.1);
}

void obj_firstward::create() {
  x = 360;
  y = 72;
  image_alpha = 0.8;
  image_speed = 0;
  nyla::create<obj_mrward_circle>(356, 272);
  g.firstward = 1;
  // `firstward` is set before this call so that the save can include it.
  scrSave();
  if (g.sound_on == 1) {
    audio().play(world().sound("snd_wizardtransform"), false);
    audio().play(world().sound("snd_cogshop"), true);
  }
  alarm_[kFrameAlarm] = kStill;
}

void obj_firstward::alarm(int n) {
  if (n != kFrameAlarm) return;
  // The alarm turns the images because image_speed is 0. Ten images would end after 30 + 9 * 3 =
  // 57 frames.
  if (image_index < image_number() - 1) {
    image_index += 1;
    alarm_[kFrameAlarm] = kFrameTime;
    return;
  }
  audio().stop(world().sound("snd_cogshop"));
  write<obj_mrward_circle>(&obj_mrward_circle::fade, 1);
  g.marked = 0;
  g.clicked = 0;
  instance_destroy();
}

void obj_firstward::step() {
  if (g.insanemode == 0) instance_destroy();
}

}  // namespace nyla::game
