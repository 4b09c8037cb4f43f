// Outside the ship.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_outsideshipsave : room_controller {
  NYLA_OBJECT(obj_outsideshipsave, room_controller)
  obj_outsideshipsave() : room_controller(Rm::outsideship) {}
};
NYLA_DEFINE(obj_outsideshipsave)

NYLA_ROOM({
    .code = Rm::outsideship,
    .controller = &obj_outsideshipsave::object_id,
    .blockers = floor_band(21, 26),  // y 336..415
    .entries = {{Rm::traproom, 690, 370, kFacesLeft}},
    .arrows = {Rm::none, Rm::traproom},
    .music = Music::outside_ship,
    .outdoor = true,
})

}  // namespace nyla::game
