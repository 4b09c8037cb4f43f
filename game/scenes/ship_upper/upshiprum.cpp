// The upper deck.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_upshiproomsave : room_controller {
  NYLA_OBJECT(obj_upshiproomsave, room_controller)
  obj_upshiproomsave() : room_controller(Rm::upshiprum) {}
};
NYLA_DEFINE(obj_upshiproomsave)

NYLA_ROOM({
    .code = Rm::upshiprum,
    .controller = &obj_upshiproomsave::object_id,
    .blockers = floor_band(16, 24),  // y 256..383
    .entries = {{Rm::lockroom, 416, 300, kFacesRight},
                {Rm::gardhissrom, 158, 352, kFacesRight},
                {Rm::itlongroom, 416, 300, kFacesLeft}},
    .steps = Steps::metal,
    .music = Music::upper_ship,
    .depth = {2, 2},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
