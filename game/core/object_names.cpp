/*
 * Looks objects up by name and creates, tests or destroys them; every operation goes through
 * object_named, so an unknown name ends in nullptr, false or no action.
 */
#include "game/core/object_names.hpp"

#include "engine/core/log.hpp"
#include "engine/world/world.hpp"

namespace nyla::game {

ObjectId object_named(std::string_view name) {
  const ObjectId obj = ObjectRegistry::get().find(name);
  if (obj == kNoObject && !pending_objects().count(name)) {
    // Static, so it lasts the whole run: a missing name asked for every frame is logged only once.
    static std::set<std::string, std::less<>> told;
    if (told.insert(std::string(name)).second) log_error("no object " + std::string(name));
  }
  return obj;
}

Instance* create_named(std::string_view name, double x, double y) {
  const ObjectId obj = object_named(name);
  return obj == kNoObject ? nullptr : &world().create(obj, x, y);
}

bool exists_named(std::string_view name) {
  const ObjectId obj = object_named(name);
  return obj != kNoObject && world().exists(obj);
}

void destroy_named(std::string_view name) {
  if (const ObjectId obj = object_named(name); obj != kNoObject)
    world().each(obj, [](Instance& i) { i.instance_destroy(); });
}

}  // namespace nyla::game
