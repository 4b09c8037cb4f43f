// The river edge: a still view of the river, reached from the port clearing's view.
#include "game/scenes/forest/edgeroom.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

namespace {
// The river loop is named twice, here for stopping and in story_entry() for starting. The two
// names have to stay the same, or the loop that was started is not the one listed to be stopped.
const SceneRow kEdge{
    .insane_only = {"obj_c3_blood_bg"},
    .sane_only = {"obj_edview_randshine", "obj_edview_viewshine"},
    .dust = DustAt::None,
    .bottle = BottleRule::FromHandOver,
    .loops_stopped_at_end = {"snd_calmriver"},
};
}  // namespace

struct obj_edgeroomsave : scene_controller {
  NYLA_OBJECT(obj_edgeroomsave, scene_controller)
  obj_edgeroomsave() : scene_controller(Rm::edgeroom) {}

 protected:
  const SceneRow& scene() const override { return kEdge; }
  // The fog is created here because the room's placed list holds no fog layers. The river is
  // started with the loop flag, and sound_on is read just this once, so switching sounds on later
  // does not start the river from here.
  void story_entry() override {
    spawn_fog();
    if (g.sound_on == 1) audio().play(world().sound("snd_calmriver"), true);
  }
};
NYLA_DEFINE(obj_edgeroomsave)

NYLA_ROOM(clearing({
    .code = Rm::edgeroom,
    .controller = &obj_edgeroomsave::object_id,
    .placed = {{"obj_edview_viewshine", 0, 0},
               {"obj_edview_moonwater", 430, 300},
               {"obj_edview_randshine", 600, 330},
               {"obj_edview_rootshine", 40, 250},
               {"obj_edview_roots", 0, 200},
               {"obj_edview_moonshine", 380, 40},
               {"obj_edview_water", 250, 290},
               {"obj_edview_boots", 660, 380},
               {"obj_c3_blood_bg", 0, 0}},
    .blockers = closed_floor(),  // the river seen close
    .arrows = {Rm::portroom, Rm::none},
}))

}  // namespace nyla::game
