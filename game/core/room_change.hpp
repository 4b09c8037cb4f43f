#pragma once
#include <array>

#include "engine/world/object_def.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

// A short fade on the interface layer to the room whose code it holds.
struct obj_exitloader : Instance {
  NYLA_OBJECT(obj_exitloader, Instance)
  Real GoToRoom = 0;
  Real loodin = 0;
  void create() override;
  void draw() override {}  // it draws on the interface layer only
  void draw_gui() override;
  NYLA_FIELDS(GoToRoom, loodin)
};

// A fade over the view to one of three rooms named by its own target number.
struct obj_roomfader : Instance {
  NYLA_OBJECT(obj_roomfader, Instance)
  Real rm = -1;
  Real fade = 1;
  void create() override;
  void begin_step() override;
  void step() override;
  void draw() override;
  NYLA_FIELDS(rm, fade)
};

// A long fade whose way on follows from the room it was made in; before the two cut scenes
// it fades sounds out first.
struct obj_longfadein : Instance {
  NYLA_OBJECT(obj_longfadein, Instance)
  Real fade = 0;
  Real gugga = 0;
  std::array<double, 6> ambience_gain{};  // the six ambience sounds' gains at creation
  void create() override;
  void alarm(int n) override;
  void begin_step() override;
  void draw() override;
  NYLA_FIELDS(fade, gugga)

 private:
  void route();
};

// The exit to a coded room: a second exit asked for while one fades is ignored.
void exit_to_room(int code);
inline void exit_to_room(Rm r) { exit_to_room(code(r)); }
// The fade to a fader room: 12 the haze road, 13 the upper deck, 14 inside the cemetery.
void fade_to_room(int rm);

}  // namespace nyla::game
