/*
 * Passes each new picture to its row's creation hook, if any.
 */
#include "game/scenes/framework/picture.hpp"

namespace nyla::game {

NYLA_DEFINE(picture)

void picture::create() {
  if (const PictureRow* r = row<PictureRow>(); r && r->on_create) r->on_create(*this);
}

}  // namespace nyla::game
