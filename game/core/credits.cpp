// A stand-in for the credits roll.
#include "engine/world/object_def.hpp"
#include "engine/world/api.hpp"

namespace nyla::game {

struct obj_drawcreditsy : Instance {
  NYLA_OBJECT(obj_drawcreditsy, Instance)
  void draw_gui() override {
    TextStyle style;
    style.align = Align::Center;
    renderer().draw_text(427, 230, "Credits", style);
  }
};
NYLA_DEFINE(obj_drawcreditsy)

}  // namespace nyla::game
