// Outside the home.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

// Ties a room code to a controller that adds nothing to scene_controller but that code, and to a
// table row of plain data: the blocked floor, the entry from hazerum, the arrows and the cat's
// places.
struct obj_nylahomeoutsave : scene_controller {
  NYLA_OBJECT(obj_nylahomeoutsave, scene_controller)
  obj_nylahomeoutsave() : scene_controller(Rm::nylahomeout) {}
};
NYLA_DEFINE(obj_nylahomeoutsave)

NYLA_ROOM({
    .code = Rm::nylahomeout,
    .controller = &obj_nylahomeoutsave::object_id,
    .blockers = floor_band(18, 27),  // y 288..431
    .entries = {{Rm::hazerum, 620, 370, kFacesLeft}},
    .arrows = {Rm::none, Rm::hazerum},
    .steps = Steps::hard,
    .outdoor = true,
    .depth = {6, 6},
    .cat = {.start = CatPlace{490, 380},
            .entries = {{.from = Rm::hazerum, .x = 608, .y = 408, .facing = kFacesLeft}}},
})

}  // namespace nyla::game
