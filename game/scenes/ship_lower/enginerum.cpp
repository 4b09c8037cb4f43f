// The engine room.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_enginesave : room_controller {
  NYLA_OBJECT(obj_enginesave, room_controller)
  obj_enginesave() : room_controller(Rm::enginerum) {}
};
NYLA_DEFINE(obj_enginesave)

NYLA_ROOM({
    .code = Rm::enginerum,
    .controller = &obj_enginesave::object_id,
    .blockers = floor_band(20, 26),  // y 320..415
    .entries = {{Rm::cockpitroom, 160, 380, kFacesRight},
                {Rm::chemroom, 505, 328, kFacesLeft},
                {Rm::caleforoom, 670, 330, kFacesRight}},
    .arrows = {Rm::cockpitroom, Rm::none},
    .steps = Steps::metal,
    .cat = {.start = CatPlace{490, 380},
            .entries = {{.from = Rm::cockpitroom, .x = 312, .y = 376, .facing = kFacesRight}}},
})

}  // namespace nyla::game
