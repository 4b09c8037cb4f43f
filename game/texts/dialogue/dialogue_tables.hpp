#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts/language.hpp"

namespace nyla::game {

// One role of a conversation: four tables, one per language set, named
// stem + "_en" / "_ger" / "_esp" / "_rus", stored as data/texts/dialogue/<name>.txt.
struct DialogueRole {
  std::string_view conversation;  // "Ziri", "It1", ..., "Vorur"
  std::string_view role;          // "lines" (the other speaker), "nyla" (the girl), "A", "B"
  std::string_view stem;          // "scrDia_It1"
  std::string_view caller;        // the line object or answer choice that looks it up
  std::array<int, 4> size;        // keys 1..size per set (ENG, GER, ESP, RUS)
  int caller_max;                 // the caller looks numbers 1..caller_max up
  std::vector<int> empty_keys;    // keys holding the empty text in every set
  std::array<int, 4> longest;     // upper bound of an entry's length, in characters, per set
};

// Every role of the registered talk families (game/dialogue): a side's lines where it has texts,
// the answer labels where it asks, as each family declares them.
std::vector<DialogueRole> all_dialogue_roles();

// What a line object or answer choice does in its draw: with language_code one of "ENG",
// "GER", "ESP", "RUS" (exact), dialog becomes the entry for number of the role's table in that
// set, or the empty text when number is outside 1..caller_max or not a key; with any other code
// dialog keeps its value.
void dialogue_lookup(std::string_view stem, std::string_view language_code, long number, std::string& dialog);

inline constexpr std::array<std::string_view, 4> kDialogueSuffix{"_en", "_ger", "_esp", "_rus"};
inline std::string dialogue_table_name(std::string_view stem, Lang l) {
  return std::string(stem) + std::string(kDialogueSuffix[static_cast<int>(l)]);
}

}  // namespace nyla::game
