#pragma once
// The save states of the chapter chain: the ones its stretches start from (their `ini` lines)
// and the one its last stretch ends with (the save file of its run), in the chain's order. A
// stretch added to the chain's list adds its states here.
#include <string>
#include <vector>

namespace nyla {

struct SaveState {
  std::string name;                // "forest_outside_ship start", "forest_boarding end"
  std::vector<std::string> lines;  // "ini SECTION KEY VALUE", as a scenario writes the file
};

// The stretches of tests/scripts/chapter_chain.list, in playing order.
std::vector<std::string> chain_stretches();
// Every stretch's starting state, then the last one's end state; empty when a stretch cannot
// be read or the last one does not play through (*error says which).
std::vector<SaveState> chain_states(std::string* error);

}  // namespace nyla
