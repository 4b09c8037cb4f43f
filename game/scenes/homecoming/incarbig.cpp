// Inside the doctor's car at the cemetery.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

struct obj_incarbarsave : scene_controller {
  NYLA_OBJECT(obj_incarbarsave, scene_controller)
  obj_incarbarsave() : scene_controller(Rm::incarbig) {}
};
NYLA_DEFINE(obj_incarbarsave)

NYLA_ROOM({
    .code = Rm::incarbig,
    .controller = &obj_incarbarsave::object_id,
    .blockers = closed_floor(),  // the car's inside
    .arrows = {Rm::outsidesem, Rm::none},
    .music = Music::cemetery,
    .outdoor = true,
})

}  // namespace nyla::game
