// The puppet theatre.
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

// The puppet theatre neither loads nor saves on entry, only at room end.
struct obj_pupshow_bg : room_controller {
  NYLA_OBJECT(obj_pupshow_bg, room_controller)
  obj_pupshow_bg() : room_controller(Rm::pupshowroom, 4, Entry::RecordOnly) {}
};
NYLA_DEFINE(obj_pupshow_bg)

NYLA_ROOM({
    .code = Rm::pupshowroom,
    .controller = &obj_pupshow_bg::object_id,
    .blockers = closed_floor(),  // the puppet stage
    .arrows = {Rm::itlongroom, Rm::none},
})

}  // namespace nyla::game
