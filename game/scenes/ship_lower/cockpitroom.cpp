// The cockpit.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_cockpitsave : room_controller {
  NYLA_OBJECT(obj_cockpitsave, room_controller)
  obj_cockpitsave() : room_controller(Rm::cockpitroom) {}
};
NYLA_DEFINE(obj_cockpitsave)

NYLA_ROOM({
    .code = Rm::cockpitroom,
    .controller = &obj_cockpitsave::object_id,
    .blockers = floor_band(18, 26),  // y 288..415
    .entries = {{Rm::pitviewroom, 259, 304, kFacesRight},
                {Rm::enginerum, 528, 300, kFacesLeft},
                {Rm::itlongroom, 706, 362, kFacesLeft},
                {Rm::arcaderoom, 355, 304, kFacesRight}},
    .steps = Steps::metal,
    .depth = {2, 0},
    .cat = {.start = CatPlace{490, 370}, .wander = {440, 660, 312, 370}},
})

}  // namespace nyla::game
