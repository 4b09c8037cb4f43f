#include "game/characters/player.hpp"

namespace nyla::game {

NYLA_DEFINE(nyla_girl)
NYLA_DEFINE(obj_player)

void obj_player::create() {}
void obj_player::alarm(int) {}
void obj_player::begin_step() {}
void obj_player::step() {}
void obj_player::global_press(Button) {}
void obj_player::global_release(Button) {}
void obj_player::room_end() {}

}  // namespace nyla::game
