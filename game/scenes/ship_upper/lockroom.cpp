// The dial lock.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_lockysave : room_controller {
  NYLA_OBJECT(obj_lockysave, room_controller)
  obj_lockysave() : room_controller(Rm::lockroom) {}
};
NYLA_DEFINE(obj_lockysave)

NYLA_ROOM({
    .code = Rm::lockroom,
    .controller = &obj_lockysave::object_id,
    .blockers = closed_floor(),  // the dial lock
    .arrows = {Rm::upshiprum, Rm::none},
})

}  // namespace nyla::game
