// The girl's bedroom, where the chapter ends; it belongs to the next chapter.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

struct obj_nylahomeroomsave : scene_controller {
  NYLA_OBJECT(obj_nylahomeroomsave, scene_controller)
  obj_nylahomeroomsave() : scene_controller(Rm::nylahomeroom, 5) {}
};
NYLA_DEFINE(obj_nylahomeroomsave)

NYLA_ROOM({
    .code = Rm::nylahomeroom,
    .controller = &obj_nylahomeroomsave::object_id,
    .blockers = closed_floor(),  // full-screen figures
})

}  // namespace nyla::game
