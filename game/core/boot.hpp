#pragma once
#include "engine/world/object_def.hpp"

namespace nyla::game {

// The boot room's creation code: the window from the stored display mode, then the logo.
void ini_room_creation();

// The game's own pointer picture in place of the system's, until the game ends.
void use_game_cursor();

// What the boot road reads and sets up, for a run that starts directly in a later room.
void prepare_direct_start();

// The logo: reads the language and display settings, silences the music tracks and goes
// on to the language pick on the first run, else to the main menu.
struct obj_duskhollow : Instance {
  NYLA_OBJECT(obj_duskhollow, Instance)
  void create() override;
  void alarm(int n) override;
};

}  // namespace nyla::game
