// The window view.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_pitviewsave : room_controller {
  NYLA_OBJECT(obj_pitviewsave, room_controller)
  obj_pitviewsave() : room_controller(Rm::pitviewroom) {}
};
NYLA_DEFINE(obj_pitviewsave)

NYLA_ROOM({
    .code = Rm::pitviewroom,
    .controller = &obj_pitviewsave::object_id,
    .blockers = closed_floor(),  // the window view
    .arrows = {Rm::none, Rm::cockpitroom},
})

}  // namespace nyla::game
