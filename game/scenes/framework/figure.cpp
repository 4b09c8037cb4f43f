#include "game/scenes/framework/figure.hpp"

#include <algorithm>

#include "engine/world/world.hpp"

namespace nyla::game {

NYLA_DEFINE(figure)

void figure::create() {
  done = 0;
  picture = 0;
  pass = 0;
  const FigureRow* r = row<FigureRow>();
  if (!r) return;
  if (*r->sprite) sprite_index = world().sprite(r->sprite);
  const int last = std::max(0, image_number() - 1);
  image_index = r->backward ? last : 0;
  returning_ = false;
  if (r->step_frames > 0) {
    image_speed = 0;
    alarm_[kFigureStepAlarm] = r->first_step > 0 ? r->first_step : r->step_frames;
  } else {
    image_speed = r->backward ? -r->speed : r->speed;
  }
  if (r->on_create) r->on_create(*this);
}

void figure::alarm(int n) {
  const FigureRow* r = row<FigureRow>();
  if (!r || n != kFigureStepAlarm || r->step_frames <= 0) return;
  const int last = std::max(0, image_number() - 1);
  if (r->and_back && !r->backward && !returning_ && image_index >= last) returning_ = true;
  const bool down = r->backward || returning_;
  if (down ? image_index <= 0 : image_index >= last) {
    returning_ = false;
    picture_ended();
    return;
  }
  image_index = image_index + (down ? -1 : 1);
  alarm_[kFigureStepAlarm] = r->step_frames;
}

void figure::step() {
  if (const FigureRow* r = row<FigureRow>()) follow_depth_line(*this, r->depth_line);
}

void figure::animation_end() {
  const FigureRow* r = row<FigureRow>();
  if (r && r->step_frames <= 0) picture_ended();
}

void figure::picture_ended() {
  const FigureRow* r = row<FigureRow>();
  const std::size_t next = static_cast<std::size_t>(picture.i());
  const bool more_pictures = next < r->then.size();
  if (!more_pictures && pass + 1 >= r->plays) {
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
    if (*r->sprite) sprite_index = world().sprite(r->sprite);
    picture = 0;
    pass = pass + 1;
  }
  const int last = std::max(0, image_number() - 1);
  if (more_pictures && r->then_keeps_frame)
    image_index = std::min<double>(image_index.v, last);
  else
    image_index = r->backward ? last : 0;
  if (r->step_frames > 0) alarm_[kFigureStepAlarm] = r->step_frames;
}

void figure::ended() {
  const FigureRow* r = row<FigureRow>();
  const ObjectId self = object_index();
  if (r->on_end) r->on_end(*this);
  if (removed() || object_index() != self) return;  // the end hook took the figure elsewhere
  if (r->next) {
    if (const ObjectId next = object_named(r->next); next != kNoObject) world().change(*this, next);
    return;
  }
  done = 1;
  image_speed = 0;
  image_index = r->backward ? 0 : std::max(0, image_number() - 1);
}

}  // namespace nyla::game
