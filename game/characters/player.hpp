#pragma once
// The walking girl.
#include "game/characters/girl.hpp"

namespace nyla::game {

struct obj_player : nyla_girl {
  NYLA_OBJECT(obj_player, nyla_girl)
  Real xx = 0, yy = 0;  // stand point of the current hot-spot request, written by the hot spot
  Real waypoint = 0;    // 1 once the stand-point walk has been planned
  Real thething = 0;    // `clicked` kept across a press and its release
  Real gogo = 1;        // presses start walks only while 1

  void create() override;
  void alarm(int n) override;
  void begin_step() override;
  void step() override;
  void global_press(Button b) override;
  void global_release(Button b) override;
  NYLA_FIELDS(xx, yy, waypoint, thething, gogo)

 private:
  void footsteps();
  bool pad_down_ = false;
};

}  // namespace nyla::game
