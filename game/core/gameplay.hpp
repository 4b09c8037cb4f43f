#pragma once
// The gameplay controller, placed first in every playable room: it resets the interface,
// reloads the progress, creates what every playable room needs, starts the room's music,
// switches the blood with insane mode, decides each frame whether a press may walk the
// girl and which depth table scales the girl and the cat.
#include "engine/world/object_def.hpp"
#include "game/core/room_content.hpp"

namespace nyla::game {

struct obj_gameplay : Instance {
  NYLA_OBJECT(obj_gameplay, Instance)
  Real value = 1;         // the girl's depth scale
  Real start = 0;         // 1 once the girl has been placed at her entrance
  Real chugga = -1;       // blood latch: -1 shown, 0 hidden once
  Real music_volume = 0;  // `musicvol` as the room began

  void create() override;
  void alarm(int n) override;
  void step() override;
  void room_end() override;
  void key_press(Key k) override;
  NYLA_FIELDS(value, start, chugga, music_volume)
};

// The depth tables of a room, by its code: the girl's mode, and the cat's mode (0: the cat's
// scale is fixed instead).
DepthChoice depth_choice(int room_code);
inline constexpr double kFixedCatScale = 0.7;

// Sets the chapter and puts the interface into its playable state.
void scrCrashScript(int chapter);

}  // namespace nyla::game
