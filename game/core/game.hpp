#pragma once
#include <memory>

#include "engine/world/game_module.hpp"

namespace nyla::game {

// The game as the runtime sees it: its rooms, globals and save file.
std::shared_ptr<GameModule> make_game();

}  // namespace nyla::game
