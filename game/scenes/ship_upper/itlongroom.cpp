// The long party room.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_itlongsave : room_controller {
  NYLA_OBJECT(obj_itlongsave, room_controller)
  obj_itlongsave() : room_controller(Rm::itlongroom) {}
};
NYLA_DEFINE(obj_itlongsave)

NYLA_ROOM({
    .code = Rm::itlongroom,
    .controller = &obj_itlongsave::object_id,
    .blockers = floor_band(16, 24),  // y 256..383
    .entries = {{Rm::pupshowroom, 418, 265, kFacesRight},
                {Rm::upshiprum, 385, 264, kFacesRight},
                {Rm::cockpitroom, 330, 262, kFacesLeft},
                {Rm::gardhissrom, 176, 324, kFacesRight}},
    .steps = Steps::metal,
    .music = Music::upper_ship,
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
