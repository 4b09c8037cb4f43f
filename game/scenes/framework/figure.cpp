#include "game/scenes/framework/figure.hpp"

#include <algorithm>

#include "engine/world/api.hpp"

namespace nyla::game {

NYLA_DEFINE(figure)

void figure::create() {
  done = 0;
  back = 0;
  const FigureRow* r = row<FigureRow>();
  if (!r) return;
  if (*r->sprite) sprite_index = world().sprite(r->sprite);
  const int last = std::max(0, image_number() - 1);
  image_index = r->backward ? last : 0;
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
  if (r->and_back && back == 0 && image_index >= last) back = 1;
  const bool backward = r->backward || back == 1;
  const bool at_end = backward ? image_index <= 0 : image_index >= last;
  if (at_end) {
    if (r->rest_max > 0) {
      back = 0;
      image_index = 0;
      alarm_[kFigureStepAlarm] = irandom_range(r->rest_min, r->rest_max);
      return;
    }
    ended();
    return;
  }
  image_index = image_index + (backward ? -1 : 1);
  alarm_[kFigureStepAlarm] = r->step_frames;
}

void figure::animation_end() {
  const FigureRow* r = row<FigureRow>();
  if (r && r->step_frames <= 0) ended();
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
  image_index = r->backward || r->and_back ? 0 : std::max(0, image_number() - 1);
}

}  // namespace nyla::game
