// The room controllers of the ship's upper decks.
#include "engine/world/object_def.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

struct obj_itlongsave : room_controller {
  NYLA_OBJECT(obj_itlongsave, room_controller)
  obj_itlongsave() : room_controller(12) {}
};

struct obj_lockysave : room_controller {
  NYLA_OBJECT(obj_lockysave, room_controller)
  obj_lockysave() : room_controller(13) {}
};

struct obj_upshiproomsave : room_controller {
  NYLA_OBJECT(obj_upshiproomsave, room_controller)
  obj_upshiproomsave() : room_controller(14) {}
};

struct obj_arcadasave : room_controller {
  NYLA_OBJECT(obj_arcadasave, room_controller)
  obj_arcadasave() : room_controller(16) {}
};

struct obj_hissromsave : room_controller {
  NYLA_OBJECT(obj_hissromsave, room_controller)
  obj_hissromsave() : room_controller(17) {}
};

// The puppet theatre neither loads nor saves on entry, only at room end.
struct obj_pupshow_bg : room_controller {
  NYLA_OBJECT(obj_pupshow_bg, room_controller)
  obj_pupshow_bg() : room_controller(22, 4, Entry::RecordOnly) {}
};

NYLA_DEFINE(obj_itlongsave)
NYLA_DEFINE(obj_lockysave)
NYLA_DEFINE(obj_upshiproomsave)
NYLA_DEFINE(obj_arcadasave)
NYLA_DEFINE(obj_hissromsave)
NYLA_DEFINE(obj_pupshow_bg)

}  // namespace nyla::game
