/*
 * Plays a figure's row from creation to its end. Stepped figures advance on an alarm and the
 * others on the runtime's animation, and both meet in picture_ended(), which picks the next
 * picture, another pass or the end. ended() then turns the figure into the next object or leaves
 * it holding a frame. Hooks may remove or change the figure at several points, so the code checks
 * for that before touching it again.
 */
#include "game/scenes/framework/figure.hpp"

#include <algorithm>

#include "engine/world/world.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

NYLA_DEFINE(figure)

namespace {
// A picture without frames gives 0 rather than -1.
int last_of(const Instance& f) { return std::max(0, f.image_number() - 1); }
}  // namespace

int figure::step_frames() const {
  const FigureRow* r = figure_row();
  return r ? r->step_frames : 0;
}

bool figure::backward() const {
  const FigureRow* r = figure_row();
  return r && r->backward;
}

// on_create runs last, so it can override the sprite, speed, frame and alarm set here.
void figure::create() {
  done = 0;
  returning = 0;
  picture = 0;
  pass = 0;
  const FigureRow* r = figure_row();
  if (!r) return;
  if (*r->sprite) sprite_index = world().sprite(r->sprite);
  image_speed = step_frames() > 0 ? 0 : (r->backward ? -r->speed : r->speed);
  restart(r->first_step);
  if (r->on_create) r->on_create(*this);
}

void figure::restart(int first_step) {
  done = 0;
  returning = 0;
  image_index = backward() ? last_of(*this) : 0;
  if (step_frames() > 0) alarm_[kFigureStepAlarm] = first_step > 0 ? first_step : step_frames();
}

// Each call leaves one frame. With 4 frames and a step of 3, frames 0, 1 and 2 are left at 3, 6
// and 9, and the call at 12 finds the last frame already shown and ends the picture.
void figure::alarm(int n) {
  const FigureRow* r = figure_row();
  if (!r || n != kFigureStepAlarm || step_frames() <= 0) return;
  if (done == 2) {  // its end has held
    ended();
    return;
  }
  const bool down = backward() || returning == 1;
  const bool at_end = down ? image_index <= 0 : image_index >= last_of(*this);
  if (at_end && !down && r->back != Back::Never) {
    returning = 1;
    if (r->back == Back::AfterAStep) {
      alarm_[kFigureStepAlarm] = step_frames() + r->top_hold;
      return;
    }
  } else if (at_end) {
    picture_ended();
    return;
  }
  // Once a hook has changed the object, the row in r is no longer this figure's, so the step is
  // dropped.
  const ObjectId self = object_index();
  if (r->on_step) {
    r->on_step(*this);
    if (removed() || object_index() != self) return;
  }
  for (const FrameAct& a : r->leaving) {
    if (image_index != a.frame) continue;
    if (a.sound) play_effect(a.sound);
    if (a.act) a.act(*this);
    if (removed() || object_index() != self) return;
  }
  image_index = image_index + (backward() || returning == 1 ? -1 : 1);
  const bool now_at_end = backward() || returning == 1 ? image_index <= 0 : image_index >= last_of(*this);
  if (r->ends_on_last && now_at_end && r->back == Back::Never) {
    picture_ended();
    return;
  }
  alarm_[kFigureStepAlarm] = step_frames();
}

void figure::step() {
  const FigureRow* r = figure_row();
  if (!r) return;
  follow_depth_line(*this, r->depth_line);
  if (r->each_frame) r->each_frame(*this);
}

// Stepped figures end through their alarm, so they are kept out here.
void figure::animation_end() {
  if (step_frames() <= 0 && figure_row()) picture_ended();
}

// picture counts the figure's own picture as 0, so the same number indexes the following one in
// then. With one extra picture and plays 2, the order is own, extra, own, extra, end.
void figure::picture_ended() {
  const FigureRow* r = figure_row();
  const std::size_t next = static_cast<std::size_t>(picture.i());
  const bool more_pictures = next < r->then.size();
  if (!more_pictures && pass + 1 >= r->plays) {
    if (const int hold = r->hold ? r->hold() : r->end_hold; hold > 0 && step_frames() > 0) {
      done = 2;
      alarm_[kFigureStepAlarm] = hold;
      return;
    }
    ended();
    return;
  }
  const ObjectId self = object_index();
  if (r->on_picture) r->on_picture(*this, picture.i());
  if (removed() || object_index() != self) return;  // the hook took the figure elsewhere
  if (more_pictures) {
    sprite_index = world().sprite(r->then[next]);
    picture = picture + 1;
  } else {
    sprite_index = world().sprite(*r->sprite ? r->sprite : r->defaults.sprite);
    picture = 0;
    pass = pass + 1;
  }
  returning = 0;
  // The new sprite may be shorter: frame 6 carried into a picture of 4 frames becomes 3.
  if (more_pictures && r->then_keeps_frame)
    image_index = std::min<double>(image_index.v, last_of(*this));
  else
    image_index = backward() ? last_of(*this) : 0;
  if (step_frames() > 0) alarm_[kFigureStepAlarm] = step_frames();
}

void figure::ended() {
  const FigureRow* r = figure_row();
  const ObjectId self = object_index();
  if (r->on_end) r->on_end(*this);
  if (removed() || object_index() != self) return;  // the end hook took the figure elsewhere
  if (r->next) {
    const ObjectId next = object_named(r->next);
    if (next == kNoObject) return;
    Instance& fresh = world().change(*this, next);
    // A loop restarts with its own delay, which replaces the usual first step.
    if (next == self && r->again)
      if (auto* f = dynamic_cast<figure*>(&fresh)) f->restart(r->again());
    return;
  }
  done = 1;
  image_speed = 0;
  image_index = r->holds_at >= 0 ? r->holds_at : backward() || returning == 1 ? 0 : last_of(*this);
}

}  // namespace nyla::game
