// The port clearing, where a new game begins.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_portroomsave : room_controller {
  NYLA_OBJECT(obj_portroomsave, room_controller)
  obj_portroomsave() : room_controller(Rm::portroom) {}
};
NYLA_DEFINE(obj_portroomsave)

NYLA_ROOM({
    .code = Rm::portroom,
    .controller = &obj_portroomsave::object_id,
    .blockers = floor_band(18, 24),  // y 288..383
    .entries = {{Rm::edgeroom, 448, 336, kFacesLeft}},
    .arrows = {Rm::mooseroom, Rm::edgeroom},
    .music = Music::forest,
    .outdoor = true,
    .depth = {2, 2},
})

}  // namespace nyla::game
