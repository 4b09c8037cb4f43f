#pragma once
// The tool room off the cemetery: a jammed door to a store, a grave cross and, once the girl
// has forced the door with the crowbar, a small creature that will burst it open for a piece
// of shiny leather. The controller's actor (`lou`) is the creature's current look. The room's
// rows are in toolrummet.cpp, the creature and its friend in toolrummet_lou.cpp.
#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

struct obj_toolrumsave : scene_controller {
  NYLA_OBJECT(obj_toolrumsave, scene_controller)
  obj_toolrumsave() : scene_controller(Rm::toolrummet) {}

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
};

// The jammed door (`obj_toolrum_door`): shaken by the girl, forced with the crowbar, burst open
// by the creature. `clicked` counts the looks at it while it is shut, `clicked1` afterwards.
struct toolrum_door : scene_spot {
  NYLA_OBJECT(toolrum_door, scene_spot)
  CuePlayer cues;
  void create() override;
  void alarm(int n) override;
  void step() override;
  int state() const override;
  void answer() override;
  void accepted(const AcceptedItem& a) override;
  // The opening frames, one every 3 frames from 3 frames on.
  void open();
};

// Where the creature stands until it gets up.
inline constexpr double kCreatureX = 8, kCreatureY = -22;

}  // namespace nyla::game
