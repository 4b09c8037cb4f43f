// The boiler room.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_caleroomsave : room_controller {
  NYLA_OBJECT(obj_caleroomsave, room_controller)
  obj_caleroomsave() : room_controller(Rm::caleforoom) {}
};
NYLA_DEFINE(obj_caleroomsave)

NYLA_ROOM({
    .code = Rm::caleforoom,
    .controller = &obj_caleroomsave::object_id,
    .blockers = closed_floor(),  // the boiler
    .arrows = {Rm::enginerum, Rm::none},
})

}  // namespace nyla::game
