// The tool room.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

struct obj_toolrumsave : scene_controller {
  NYLA_OBJECT(obj_toolrumsave, scene_controller)
  obj_toolrumsave() : scene_controller(Rm::toolrummet) {}
};
NYLA_DEFINE(obj_toolrumsave)

NYLA_ROOM({
    .code = Rm::toolrummet,
    .controller = &obj_toolrumsave::object_id,
    .blockers = floor_band(16, 24),  // y 256..383
    .arrows = {Rm::insidesem, Rm::none},
    .music = Music::cemetery,
    .outdoor = true,
    .depth = {1, 2},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
