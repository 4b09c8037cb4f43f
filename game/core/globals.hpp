#pragma once
#include <string>

#include "engine/core/real.hpp"

namespace nyla {
class World;
}

namespace nyla::game {

// The game's global variables: one typed struct, its members listed per subsystem in the
// .def files beside this header, so that each subsystem owns its own list.
//   NYLA_GLOBAL(name, default)       a number
//   NYLA_GLOBAL_TEXT(name, default)  a text
struct Globals {
#define NYLA_GLOBAL(name, def) Real name = def;
#define NYLA_GLOBAL_TEXT(name, def) std::string name = def;
#include "game/core/globals_characters.def"
#include "game/core/globals_core.def"
#include "game/core/globals_interface.def"
#include "game/core/globals_scenes.def"
#include "game/core/globals_story.def"
#undef NYLA_GLOBAL
#undef NYLA_GLOBAL_TEXT
};

// The globals of the running game, set back to their defaults at each new run.
extern Globals g;

// Puts every global under its name into the world's named state (scripts, tests, dumps).
void register_globals(World& w);

}  // namespace nyla::game
