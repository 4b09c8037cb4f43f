// The machine room.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_hissromsave : room_controller {
  NYLA_OBJECT(obj_hissromsave, room_controller)
  obj_hissromsave() : room_controller(Rm::gardhissrom) {}
};
NYLA_DEFINE(obj_hissromsave)

NYLA_ROOM({
    .code = Rm::gardhissrom,
    .controller = &obj_hissromsave::object_id,
    .blockers = floor_band(18, 26),  // y 288..415
    .entries = {{Rm::upshiprum, 224, 288, kFacesRight}, {Rm::itlongroom, 700, 354, kFacesLeft}},
    .steps = Steps::metal,
    .music = Music::machine_room,
    .depth = {2, 2},
    .cat = {.start = CatPlace{490, 380}, .wander = {300, 336, 368, 400}},
})

}  // namespace nyla::game
