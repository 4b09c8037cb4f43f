// Inside the cemetery.
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

struct obj_insidesemsave : scene_controller {
  NYLA_OBJECT(obj_insidesemsave, scene_controller)
  obj_insidesemsave() : scene_controller(Rm::insidesem) {}
};
NYLA_DEFINE(obj_insidesemsave)

NYLA_ROOM({
    .code = Rm::insidesem,
    .controller = &obj_insidesemsave::object_id,
    .blockers = floor_band(15, 24),  // y 240..383
    .entries = {{Rm::biggrave, 436, 260, kFacesRight, PlankRule::Below32},
                {Rm::biggrave, 730, 300, kFacesLeft, PlankRule::From32},
                {Rm::toolrummet, 725, 355, kFacesLeft}},
    .arrows = {Rm::outsidesem, Rm::toolrummet},
    .music = Music::cemetery,
    .outdoor = true,
    .depth = {2, 2},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
