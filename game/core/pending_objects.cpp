// Objects that rooms still to come will have: the conversation tables and the scenes already
// name them. A lookup of one of these finds nothing, quietly; take a name off when its object
// lands (the names test fails while a listed name exists).
#include <set>
#include <string>

#include "game/core/object_names.hpp"

namespace nyla::game {

const std::set<std::string, std::less<>>& pending_objects() {
  static const std::set<std::string, std::less<>> names = {
      // the long room's party figures and shadow
      "obj_Bnyla_blink",
      "obj_Bnyla_midblink",
      "obj_Bnyla_sadtalk",
      "obj_Bnyla_itTalk",
      "obj_itlong_shadow",
      // the cat climbing the plant rack outside the home
      "obj_nhome_midclimb",
  };
  return names;
}

}  // namespace nyla::game
