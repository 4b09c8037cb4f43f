// The room controllers of the ship's lower decks.
#include "engine/world/object_def.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

// Gives five rooms a controller type each, and all of them work alike: the constructor hands one
// number to room_controller and adds nothing else. What a controller does while its room runs
// therefore comes from that base class, and the number is what sets one type's construction apart
// from the next.
struct obj_cockpitsave : room_controller {
  NYLA_OBJECT(obj_cockpitsave, room_controller)
  obj_cockpitsave() : room_controller(15) {}
};

struct obj_caleroomsave : room_controller {
  NYLA_OBJECT(obj_caleroomsave, room_controller)
  obj_caleroomsave() : room_controller(18) {}
};

struct obj_pitviewsave : room_controller {
  NYLA_OBJECT(obj_pitviewsave, room_controller)
  obj_pitviewsave() : room_controller(19) {}
};

struct obj_enginesave : room_controller {
  NYLA_OBJECT(obj_enginesave, room_controller)
  obj_enginesave() : room_controller(20) {}
};

struct obj_chemroomsave : room_controller {
  NYLA_OBJECT(obj_chemroomsave, room_controller)
  obj_chemroomsave() : room_controller(21) {}
};

NYLA_DEFINE(obj_cockpitsave)
NYLA_DEFINE(obj_caleroomsave)
NYLA_DEFINE(obj_pitviewsave)
NYLA_DEFINE(obj_enginesave)
NYLA_DEFINE(obj_chemroomsave)

}  // namespace nyla::game
