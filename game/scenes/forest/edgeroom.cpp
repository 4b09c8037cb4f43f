// The river edge.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_edgeroomsave : room_controller {
  NYLA_OBJECT(obj_edgeroomsave, room_controller)
  obj_edgeroomsave() : room_controller(Rm::edgeroom) {}
};
NYLA_DEFINE(obj_edgeroomsave)

NYLA_ROOM({
    .code = Rm::edgeroom,
    .controller = &obj_edgeroomsave::object_id,
    .blockers = closed_floor(),  // the river seen close
    .arrows = {Rm::portroom, Rm::none},
    .music = Music::forest,
    .outdoor = true,
})

}  // namespace nyla::game
