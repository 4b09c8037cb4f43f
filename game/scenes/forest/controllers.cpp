// The forest's room controllers.
#include "engine/world/object_def.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

// The five controllers in this file add no behaviour of their own. Each hands room_controller one
// fixed number, 7 here and then 8, 9, 10 and 11 in order of declaration, and leaves the rest to
// the base, so that number is all that tells them apart there.
struct obj_traproomsave : room_controller {
  NYLA_OBJECT(obj_traproomsave, room_controller)
  obj_traproomsave() : room_controller(7) {}
};

struct obj_outsideshipsave : room_controller {
  NYLA_OBJECT(obj_outsideshipsave, room_controller)
  obj_outsideshipsave() : room_controller(8) {}
};

struct obj_mooseroomsave : room_controller {
  NYLA_OBJECT(obj_mooseroomsave, room_controller)
  obj_mooseroomsave() : room_controller(9) {}
};

struct obj_portroomsave : room_controller {
  NYLA_OBJECT(obj_portroomsave, room_controller)
  obj_portroomsave() : room_controller(10) {}
};

struct obj_edgeroomsave : room_controller {
  NYLA_OBJECT(obj_edgeroomsave, room_controller)
  obj_edgeroomsave() : room_controller(11) {}
};

// One define for each struct above, in the same order.
NYLA_DEFINE(obj_traproomsave)
NYLA_DEFINE(obj_outsideshipsave)
NYLA_DEFINE(obj_mooseroomsave)
NYLA_DEFINE(obj_portroomsave)
NYLA_DEFINE(obj_edgeroomsave)

}  // namespace nyla::game
