// Outside the cemetery.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

// Binds the shared scene_controller behaviour to this room by passing its code to the base and
// overriding nothing; the room's row points back through object_id, so the code here and the row's
// `.code` have to stay the same.
struct obj_outsidesemsave : scene_controller {
  NYLA_OBJECT(obj_outsidesemsave, scene_controller)
  obj_outsidesemsave() : scene_controller(Rm::outsidesem) {}
};
NYLA_DEFINE(obj_outsidesemsave)

NYLA_ROOM({
    .code = Rm::outsidesem,
    .controller = &obj_outsidesemsave::object_id,
    .blockers = floor_band(16, 24),  // y 256..383
    .entries = {{Rm::insidesem, 558, 262, kFacesLeft}, {Rm::incarbig, 220, 332, kFacesLeft}},
    .steps = Steps::hard,
    .music = Music::cemetery,
    .outdoor = true,
    .depth = {6, 2},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
