#include "game/scenes/framework/cue_actions.hpp"

#include "game/core/object_names.hpp"

namespace nyla::game {

CueAction spawn_at(std::string_view object, double x, double y) {
  return [name = std::string(object), x, y](Instance&) { create_named(name, x, y); };
}

CueAction remove_all(std::string_view object) {
  return [name = std::string(object)](Instance&) { destroy_named(name); };
}

CueAction remove_self() {
  return [](Instance& self) { self.instance_destroy(); };
}

CueAction become(std::string_view object) {
  return [name = std::string(object)](Instance& self) {
    if (const ObjectId obj = object_named(name); obj != kNoObject) world().change(self, obj);
  };
}

CueAction each_of(std::string_view object, void (*f)(Instance&)) {
  return [name = std::string(object), f](Instance&) {
    if (const ObjectId obj = object_named(name); obj != kNoObject) world().each(obj, f);
  };
}

CueAction go_to(Rm room) {
  return [room](Instance&) { room_goto(room); };
}

}  // namespace nyla::game
