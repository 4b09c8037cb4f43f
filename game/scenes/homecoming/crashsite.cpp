// The crash site.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_crashroomsave : room_controller {
  NYLA_OBJECT(obj_crashroomsave, room_controller)
  obj_crashroomsave() : room_controller(Rm::crashsite) {}
};
NYLA_DEFINE(obj_crashroomsave)

NYLA_ROOM({
    .code = Rm::crashsite,
    .controller = &obj_crashroomsave::object_id,
    .blockers = floor_band(17, 24),  // y 272..383
    .arrows = {Rm::hazerum, Rm::none},
    .outdoor = true,
    .depth = {1, 3},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
