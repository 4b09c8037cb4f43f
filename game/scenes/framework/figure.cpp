#include "game/scenes/framework/figure.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/world/world.hpp"

namespace nyla::game {

NYLA_DEFINE(figure)

void figure::create() {
  const FigureRow* r = row<FigureRow>();
  if (!r) return;
  if (*r->sprite) sprite_index = world().sprite(r->sprite);
  image_index = 0;
  image_speed = r->speed;
}

void figure::animation_end() {
  const FigureRow* r = row<FigureRow>();
  if (!r) return;
  const ObjectId self = object_index();
  if (r->on_end) r->on_end(*this);
  if (removed() || object_index() != self) return;  // the end hook took the figure elsewhere
  if (r->next) {
    if (const ObjectId next = object_named(r->next); next != kNoObject) world().change(*this, next);
    return;
  }
  image_speed = 0;
  image_index = image_number() - 1;
}

}  // namespace nyla::game
