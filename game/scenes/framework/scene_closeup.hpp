#pragma once
// A scene's close-up (the berries, the fall from the net): it fades in over the room and,
// 60 frames after it opens, a press anywhere closes it with the scene's own outcome.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct scene_closeup : Instance {
  NYLA_OBJECT(scene_closeup, Instance)
  Real click = 0;  // 1 once presses count
  void create() override;
  void alarm(int n) override;
  void step() override;
  void global_press(Button b) override;
  void user_event(int n) override;
  NYLA_FIELDS(click)

 protected:
  // The press that closes it, once presses count.
  virtual void pressed() {}
};

}  // namespace nyla::game
