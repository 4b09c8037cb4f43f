/*
 * Decides when a scene's hot spot takes a press and what answers it, and builds the rows for two
 * kinds of spot that rooms share. An immediate spot needs the whole screen free, while others are
 * held back only by the return menu or by being disabled.
 */
#include "game/scenes/framework/scene_spot.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

NYLA_DEFINE(scene_spot)

bool scene_press_free() {
  return g.hideinv == 1 && g.hideall == 0 && g.focus == 0 && !exists_named("obj_returnmenu");
}

bool scene_spot::takes_press() const {
  if (!enabled()) return false;
  if (def().kind == HotspotKind::Immediate) return scene_press_free();
  return !exists_named("obj_returnmenu");
}

void scene_spot::answer() {
  // A state's sequence replaces the usual answer entirely: the base answer is not tried even if
  // the room has no sequence of that name.
  if (const char* s = current().sequence) {
    play_sequence(s);
    return;
  }
  hotspot::answer();
}

namespace {
using P = player_parent;
constexpr int kStrandLabel = 93, kBerryLabel = 92;
}  // namespace

// Thoughts and poses are listed in step, 226 beside shun and 227 beside sad; keep the two lists
// the same length when adding one.
HotspotDef strand(const char* object, const char* sprite, double x, double y, int depth) {
  return {.object = object,
          .defaults = {.sprite = sprite, .depth = depth},
          .x = x,
          .y = y,
          .kind = HotspotKind::Immediate,
          .states = {{.label = kStrandLabel,
                      .thoughts = {226, 227},
                      .refusal_pose = &P::pickup,
                      .poses = {&P::shun, &P::sad}}},
          .still_for_items = true};
}

// Takes no depth, unlike strand(), so the plant keeps the default of ObjectDefaults.
HotspotDef berry_plant(const char* object, const char* sprite, double x, double y) {
  return {.object = object,
          .defaults = {.sprite = sprite},
          .x = x,
          .y = y,
          .kind = HotspotKind::Immediate,
          .states = {{.label = kBerryLabel,
                      .thoughts = {223, 224, 225},
                      .refusal_pose = &P::pickup,
                      .poses = {&P::shun, &P::sad, &P::pickup}}},
          .still_for_items = true};
}

}  // namespace nyla::game
