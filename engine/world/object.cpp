/*
 * Keeps the table of object kinds, in which an id is a row number. Adding an object copies its
 * parent's chain of ancestors behind its own id, so a kinship test is a walk along one list. A
 * parent must therefore be added before its children.
 */
#include "engine/world/object.hpp"

namespace nyla {

ObjectRegistry& ObjectRegistry::get() {
  static ObjectRegistry registry;
  return registry;
}

ObjectRegistry::ObjectRegistry() { objects_.push_back(nullptr); }  // id 0 is "no object"

ObjectId ObjectRegistry::add(ObjectInfo info) {
  // A name already known gives back its first id, and the new info is dropped.
  if (auto it = by_name_.find(info.name); it != by_name_.end()) return it->second;
  auto id = static_cast<ObjectId>(objects_.size());
  info.id = id;
  info.ancestors.push_back(id);
  if (valid(info.parent))
    for (ObjectId a : objects_[info.parent]->ancestors) info.ancestors.push_back(a);
  by_name_.emplace(info.name, id);
  objects_.push_back(std::make_unique<ObjectInfo>(std::move(info)));
  return id;
}

ObjectId ObjectRegistry::find(std::string_view name) const {
  const ObjectId* id = memo_.find(by_name_, name);
  return id ? *id : kNoObject;
}

bool ObjectRegistry::is_a(ObjectId obj, ObjectId ancestor) const {
  if (!valid(obj) || !valid(ancestor)) return false;
  for (ObjectId a : objects_[obj]->ancestors)
    if (a == ancestor) return true;
  return false;
}

ObjectId ObjectRegistry::common_ancestor(ObjectId a, ObjectId b) const {
  if (!valid(a) || !valid(b)) return kNoObject;
  // The chain runs from a upwards, so the first match is the nearest.
  for (ObjectId x : objects_[a]->ancestors)
    if (is_a(b, x)) return x;
  return kNoObject;
}

}  // namespace nyla
