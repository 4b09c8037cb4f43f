#pragma once
// The hot spots of scene rooms: the press guard they share, and the rows several rooms hold
// alike (the strands of Ziri's hair, the berry plants).
#include "engine/world/object_def.hpp"
#include "game/interface/hotspot.hpp"

namespace nyla::game {

// Every scene hot spot takes presses under one guard: none behind the return-to-menu dialog,
// and an immediate one only with the inventory closed, the interface shown and no close-up
// open (a walking one still loses its eye to a press the scene refuses). Rows register with
// NYLA_ROWS(scene_spot, kRows); a spot with behaviour of its own derives from scene_spot.
struct scene_spot : hotspot {
  NYLA_OBJECT(scene_spot, hotspot)
  bool takes_press() const override;
  // A state with a sequence plays it; otherwise the talk or the next thought.
  void answer() override;
};
// The screen is free for a press on an immediate hot spot.
bool scene_press_free();

// A strand of Ziri's hair: a picture that answers at once with her two thoughts in turn.
HotspotDef strand(const char* object, const char* sprite, double x, double y, int depth = 0);
// An ordinary berry plant (not the fire berries): three thoughts in turn, each with its pose.
HotspotDef berry_plant(const char* object, const char* sprite, double x = 0, double y = 0);

}  // namespace nyla::game
