#pragma once
// Screen effects of insane mode, the film grain and the close-up dimmer. The gameplay
// controller and the girl's panic pose create, switch and end them; their looks and
// motion are their own.
#include "engine/world/object_def.hpp"

namespace nyla::game {

// An effect that another object ends by setting `destroy` to 1.
struct effect_base : Instance {
  NYLA_OBJECT(effect_base, Instance)
  Real destroy = 0;
  NYLA_FIELDS(destroy)
};

struct obj_grain : Instance {
  NYLA_OBJECT(obj_grain, Instance)
};
struct obj_darkfade : Instance {
  NYLA_OBJECT(obj_darkfade, Instance)
};
struct obj_vibrate : effect_base {
  NYLA_OBJECT(obj_vibrate, effect_base)
};
struct obj_blackvibrateright : effect_base {
  NYLA_OBJECT(obj_blackvibrateright, effect_base)
};
struct obj_blackvibrateup : effect_base {
  NYLA_OBJECT(obj_blackvibrateup, effect_base)
};
struct obj_redeffect : effect_base {
  NYLA_OBJECT(obj_redeffect, effect_base)
};
struct obj_redeffect2 : effect_base {
  NYLA_OBJECT(obj_redeffect2, effect_base)
};
// The blood flash of a change of mind: it shakes the view for 9 frames and fades out in 11,
// so the next change can make its own.
struct obj_bloodfx : Instance {
  NYLA_OBJECT(obj_bloodfx, Instance)
  Real shake = 0;  // frames of shaking left
  void create() override;
  void step() override;
  NYLA_FIELDS(shake)
};
// The short strips that come with a blood flash: they go by themselves after 10 frames.
struct short_border : effect_base {
  NYLA_OBJECT(short_border, effect_base)
  void create() override { alarm_[0] = 10; }
  void alarm(int n) override {
    if (n == 0) instance_destroy();
  }
};
struct obj_blackborderup : short_border {
  NYLA_OBJECT(obj_blackborderup, short_border)
};
struct obj_blackborderright : short_border {
  NYLA_OBJECT(obj_blackborderright, short_border)
};

// Blood over the screen and on the floor, shown only while the girl is insane.
struct obj_blood : Instance {
  NYLA_OBJECT(obj_blood, Instance)
};
struct obj_in_floorblood : Instance {
  NYLA_OBJECT(obj_in_floorblood, Instance)
};
struct obj_floorblood2 : Instance {
  NYLA_OBJECT(obj_floorblood2, Instance)
};
struct obj_floorblood3 : Instance {
  NYLA_OBJECT(obj_floorblood3, Instance)
};
struct obj_floorblood5 : Instance {
  NYLA_OBJECT(obj_floorblood5, Instance)
};

}  // namespace nyla::game
