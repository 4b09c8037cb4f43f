#pragma once
// The river edge: a still view of the river that the girl only looks at.
#include "game/scenes/forest/forest_effects.hpp"

namespace nyla::game {

// One of the five fog layers: drifts left, and past its limit leaves a successor fading in
// at its start while it fades out.
struct fog_layer : Instance {
  NYLA_OBJECT(fog_layer, Instance)
  Real fade = 0;  // 1 once past its limit
  void create() override;
  void step() override;
  NYLA_FIELDS(fade)
};
// The five layers at their start points, half shown.
void spawn_fog();

// The shining water and roots: an animation speed and an alpha of their own.
struct edview_shine : Instance {
  NYLA_OBJECT(edview_shine, Instance)
  void create() override;
};

struct obj_edview_water : scene_spot {
  NYLA_OBJECT(obj_edview_water, scene_spot)
  const HotspotDef& def() const override;
  void alarm(int n) override;
};

}  // namespace nyla::game
