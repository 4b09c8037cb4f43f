// The haze road.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_hazerumsave : room_controller {
  NYLA_OBJECT(obj_hazerumsave, room_controller)
  obj_hazerumsave() : room_controller(Rm::hazerum) {}
};
NYLA_DEFINE(obj_hazerumsave)

NYLA_ROOM({
    .code = Rm::hazerum,
    .controller = &obj_hazerumsave::object_id,
    .blockers = floor_band(18, 25),  // y 288..399
    .entries = {{Rm::crashsite, 686, 376, kFacesLeft}, {Rm::nylahomeout, 120, 320, kFacesRight}},
    .arrows = {Rm::nylahomeout, Rm::none},
    .steps = Steps::hard,
    .outdoor = true,
    .depth = {3, 6},
    .cat = {.start = CatPlace{490, 370},
            .entries = {{.from = Rm::nylahomeout, .x = 180, .y = 336, .facing = kFacesRight},
                        {.from = Rm::crashsite, .x = 620, .y = 372, .facing = kFacesLeft}}},
})

}  // namespace nyla::game
