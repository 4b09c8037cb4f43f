#pragma once
// The first line of a talk with the cat, chosen by the part of the chapter (`midPart`) and
// the story so far, and its start.
#include <array>
#include <span>

#include "engine/core/real.hpp"

namespace nyla::game {

struct player_parent;

struct CatTalkStart {
  int part;                             // `midPart`: 1 forest, 2 ship, 3 homecoming
  bool (*holds)();                      // the story state of the row
  const char* line_object;              // the part's line object
  std::array<int, 2> lines;             // the first line; two when it is drawn between them
  bool at_cat;                          // the line stands at the cat's x - 32, else at the girl's
  Real player_parent::*pose = nullptr;  // the girl's pose asked for with it
};

std::span<const CatTalkStart> cat_talk_starts();
// The row for the present story state, or nullptr when no talk fits it.
const CatTalkStart* first_cat_line();
// Creates the row's first line object (line drawn when the row has two) and asks for its pose.
void begin_cat_talk(const CatTalkStart& row);

}  // namespace nyla::game
