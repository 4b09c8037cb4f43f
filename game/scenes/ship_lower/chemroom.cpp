// The chemistry room.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_chemroomsave : room_controller {
  NYLA_OBJECT(obj_chemroomsave, room_controller)
  obj_chemroomsave() : room_controller(Rm::chemroom) {}
};
NYLA_DEFINE(obj_chemroomsave)

NYLA_ROOM({
    .code = Rm::chemroom,
    .controller = &obj_chemroomsave::object_id,
    .blockers = closed_floor(),  // the chemistry bench
    .arrows = {Rm::enginerum, Rm::none},
})

}  // namespace nyla::game
