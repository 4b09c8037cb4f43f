// The car scene.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

// Binds the room to a controller that overrides nothing, so scene_controller's defaults run it;
// the room row adds only a closed floor, with no arrows or entries.
struct obj_carscenesave : scene_controller {
  NYLA_OBJECT(obj_carscenesave, scene_controller)
  obj_carscenesave() : scene_controller(Rm::insidecar) {}
};
NYLA_DEFINE(obj_carscenesave)

NYLA_ROOM({
    .code = Rm::insidecar,
    .controller = &obj_carscenesave::object_id,
    .blockers = closed_floor(),  // the car ride
})

}  // namespace nyla::game
