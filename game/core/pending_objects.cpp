// Objects that rooms still to come will have: the conversation tables and the scenes already
// name them. A lookup of one of these finds nothing, quietly; take a name off when its object
// lands (the names test fails while a listed name exists).
#include <set>
#include <string>

#include "game/core/object_names.hpp"

namespace nyla::game {

const std::set<std::string, std::less<>>& pending_objects() {
  static const std::set<std::string, std::less<>> names = {};
  return names;
}

}  // namespace nyla::game
