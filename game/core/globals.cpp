/*
 * Defines `g` and registers a pointer to each member under its own name; the .def lists drive both
 * struct and registration, so they cannot drift apart.
 */
#include "game/core/globals.hpp"

#include "engine/world/world.hpp"

namespace nyla::game {

Globals g;

void register_globals(World& w) {
#define NYLA_GLOBAL(name, def) w.register_global(#name, VarRef{&g.name});
#define NYLA_GLOBAL_TEXT(name, def) w.register_global(#name, VarRef{&g.name});
#include "game/core/globals_characters.def"
#include "game/core/globals_core.def"
#include "game/core/globals_interface.def"
#include "game/core/globals_scenes.def"
#include "game/core/globals_story.def"
#undef NYLA_GLOBAL
#undef NYLA_GLOBAL_TEXT
}

}  // namespace nyla::game
