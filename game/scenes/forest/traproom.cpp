// The net trap clearing.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_traproomsave : room_controller {
  NYLA_OBJECT(obj_traproomsave, room_controller)
  obj_traproomsave() : room_controller(Rm::traproom) {}
};
NYLA_DEFINE(obj_traproomsave)

NYLA_ROOM({
    .code = Rm::traproom,
    .controller = &obj_traproomsave::object_id,
    .blockers = floor_band(18, 24),  // y 288..383
    .entries = {{Rm::mooseroom, 670, 330, kFacesLeft}, {Rm::outsideship, 125, 314, kFacesRight}},
    .arrows = {Rm::outsideship, Rm::mooseroom},
    .music = Music::forest,
    .outdoor = true,
    .depth = {2, 2},
})

}  // namespace nyla::game
