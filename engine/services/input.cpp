/*
 * Maps keys to names and back through one table indexed by the enumerator's value.
 */
#include "engine/services/input.hpp"

namespace nyla {

namespace {
// Must keep the order of Key, since a swapped pair would give both keys wrong names.
constexpr std::string_view kNames[kKeyCount] = {"backspace", "enter", "escape", "space", "left", "right",
                                                "up",        "down",  "0",      "1",     "2",    "3",
                                                "4",         "5",     "6",      "7",     "8",    "9"};
}

std::string_view key_name(Key k) { return kNames[static_cast<int>(k)]; }

bool key_from_name(std::string_view name, Key* out) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kNames[i] == name) {
      *out = static_cast<Key>(i);
      // *out stays untouched when nothing matches.
      return true;
    }
  return false;
}

}  // namespace nyla
