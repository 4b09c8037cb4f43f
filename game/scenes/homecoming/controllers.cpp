// The room controllers of the way home.
#include "engine/world/object_def.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

// The bedroom belongs to the next chapter.
struct obj_nylahomeroomsave : room_controller {
  // The macro repeats the class and its base, so a new base has to be written here as well as on
  // the struct line. This constructor passes two numbers, while the other controllers pass one.
  NYLA_OBJECT(obj_nylahomeroomsave, room_controller)
  obj_nylahomeroomsave() : room_controller(6, 5) {}
};

struct obj_crashroomsave : room_controller {
  NYLA_OBJECT(obj_crashroomsave, room_controller)
  obj_crashroomsave() : room_controller(23) {}
};

// Nothing is overridden here, so what this controller does in its room comes from room_controller
// and the number it is given.
struct obj_carscenesave : room_controller {
  NYLA_OBJECT(obj_carscenesave, room_controller)
  obj_carscenesave() : room_controller(24) {}
};

struct obj_hazerumsave : room_controller {
  NYLA_OBJECT(obj_hazerumsave, room_controller)
  obj_hazerumsave() : room_controller(25) {}
};

struct obj_nylahomeoutsave : room_controller {
  NYLA_OBJECT(obj_nylahomeoutsave, room_controller)
  obj_nylahomeoutsave() : room_controller(26) {}
};

struct obj_outsidesemsave : room_controller {
  NYLA_OBJECT(obj_outsidesemsave, room_controller)
  obj_outsidesemsave() : room_controller(27) {}
};

// The number is fixed in the constructor, which takes no arguments, so code that creates this
// object cannot choose another.
struct obj_insidesemsave : room_controller {
  NYLA_OBJECT(obj_insidesemsave, room_controller)
  obj_insidesemsave() : room_controller(28) {}
};

struct obj_toolrumsave : room_controller {
  NYLA_OBJECT(obj_toolrumsave, room_controller)
  obj_toolrumsave() : room_controller(29) {}
};

struct obj_biggravesave : room_controller {
  NYLA_OBJECT(obj_biggravesave, room_controller)
  obj_biggravesave() : room_controller(30) {}
};

struct obj_incarbarsave : room_controller {
  NYLA_OBJECT(obj_incarbarsave, room_controller)
  obj_incarbarsave() : room_controller(31) {}
};

// Every struct above has its line here, without options such as a sprite or depth. A controller
// added above needs its own line too.
NYLA_DEFINE(obj_nylahomeroomsave)
NYLA_DEFINE(obj_crashroomsave)
NYLA_DEFINE(obj_carscenesave)
NYLA_DEFINE(obj_hazerumsave)
NYLA_DEFINE(obj_nylahomeoutsave)
NYLA_DEFINE(obj_outsidesemsave)
NYLA_DEFINE(obj_insidesemsave)
NYLA_DEFINE(obj_toolrumsave)
NYLA_DEFINE(obj_biggravesave)
NYLA_DEFINE(obj_incarbarsave)

}  // namespace nyla::game
