// The family grave.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

// Adds only the room code to scene_controller. The room entry below points to this object and
// repeats the code, so the two must change together.
struct obj_biggravesave : scene_controller {
  NYLA_OBJECT(obj_biggravesave, scene_controller)
  obj_biggravesave() : scene_controller(Rm::biggrave) {}
};
NYLA_DEFINE(obj_biggravesave)

NYLA_ROOM({
    .code = Rm::biggrave,
    .controller = &obj_biggravesave::object_id,
    .blockers = closed_floor(),  // the family grave
    .arrows = {Rm::insidesem, Rm::none},
    .outdoor = true,
})

}  // namespace nyla::game
