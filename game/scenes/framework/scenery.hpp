#pragma once
// Scenery that scene rooms share and their controllers spawn: the flying ghosts of insane
// mode and the drifting dust motes.
#include "engine/world/object_def.hpp"

namespace nyla::game {

// Crosses the sky once along a path of its own, then goes.
struct obj_ch4_ziriRan : Instance {
  NYLA_OBJECT(obj_ch4_ziriRan, Instance)
  Real dirr = 1;  // 1 left to right, -1 right to left
  Real spd = 0;
  PathId mypath = kNone;
  void create() override;
  void step() override;
  void cleanup() override;
  NYLA_FIELDS(dirr, spd)
};
inline constexpr int kMostGhosts = 3;

// Drifts toward a target that itself drifts, fades in and out and leaves a new mote behind.
struct obj_lucidust_port : Instance {
  NYLA_OBJECT(obj_lucidust_port, Instance)
  Real xx = 0, yy = 0;
  Real turn = 1;  // 1 leftward, 2 rightward
  Real fade = 0;  // 0 fading in, 1 fading out
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(xx, yy, turn, fade)
};
// A lamp that rests dim and now and then flickers in a short burst, buzzing as a burst
// begins: every burst, or only the room's first.
struct FlickerRow {
  const char* object = "";
  ObjectDefaults defaults{};
  bool buzz_every_burst = true;
  double x = 0, y = 0;  // where its room places it
};
struct flicker_lamp : Instance {
  NYLA_OBJECT(flicker_lamp, Instance)
  Real amount = 0;     // flickers done in this burst
  Real maxamount = 8;  // flickers a burst
  Real once = 0;       // 1 once the buzz has played (for the burst, or for good)
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(amount, maxamount, once)
};

// Motes at random places within the box.
void spawn_dust(int n, double x1, double x2, double y1, double y2);
// The five motes a room starts with.
void spawn_room_dust();

}  // namespace nyla::game
