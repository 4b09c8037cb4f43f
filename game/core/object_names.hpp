#pragma once
// Objects by name: what a row, a table or another subsystem names. The one way to find an
// object by its name; a name that no object has gives kNoObject and is logged once as an
// error, unless it is one of the pending objects of rooms still to come.
#include <set>
#include <string>
#include <string_view>

#include "engine/world/instance.hpp"

namespace nyla::game {

ObjectId object_named(std::string_view name);
// Creates it where the object exists; nullptr otherwise.
Instance* create_named(std::string_view name, double x, double y);
bool exists_named(std::string_view name);
// The names of objects that rooms still to come will have (pending_objects.cpp).
const std::set<std::string, std::less<>>& pending_objects();
// Removes every instance of it (descendants included).
void destroy_named(std::string_view name);

}  // namespace nyla::game
