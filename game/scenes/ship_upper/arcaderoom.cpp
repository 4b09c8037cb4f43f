// The arcade cabinet.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_arcadasave : room_controller {
  NYLA_OBJECT(obj_arcadasave, room_controller)
  obj_arcadasave() : room_controller(Rm::arcaderoom) {}
};
NYLA_DEFINE(obj_arcadasave)

NYLA_ROOM({
    .code = Rm::arcaderoom,
    .controller = &obj_arcadasave::object_id,
    .blockers = closed_floor(),  // the arcade screen
    .arrows = {Rm::cockpitroom, Rm::none},
})

}  // namespace nyla::game
