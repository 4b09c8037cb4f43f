// The moose clearing.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_mooseroomsave : room_controller {
  NYLA_OBJECT(obj_mooseroomsave, room_controller)
  obj_mooseroomsave() : room_controller(Rm::mooseroom) {}
};
NYLA_DEFINE(obj_mooseroomsave)

NYLA_ROOM({
    .code = Rm::mooseroom,
    .controller = &obj_mooseroomsave::object_id,
    .blockers = floor_band(21, 26),  // y 336..415
    .entries = {{Rm::portroom, 677, 342, kFacesLeft}, {Rm::traproom, 136, 376, kFacesRight}},
    .arrows = {Rm::traproom, Rm::portroom},
    .music = Music::forest,
    .outdoor = true,
})

}  // namespace nyla::game
