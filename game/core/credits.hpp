#pragma once
// The credits: eight role cards, then a long roll with three logos moving up the screen.
// Escape, a press after the first 600 frames or the end of the count go to the main menu.
#include <string>
#include <string_view>

#include "engine/world/object_def.hpp"

namespace nyla::game {

// Lines are parted by "\r\n".
std::string credits_card(int n);  // 1..8; anything else is empty
const std::string& credits_roll();

struct obj_drawcreditsy : Instance {
  NYLA_OBJECT(obj_drawcreditsy, Instance)
  Real firsty = 0;  // 0 before the first card, 1..8 the card shown, 10 the roll
  std::string text;
  std::string resttext;
  Real strHajt = 0;  // the roll's height in pixels
  Real velisa = 0;   // 30-frame periods since creation
  Real canclick = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  void key_press(Key k) override;
  void global_press(Button b) override;
  NYLA_FIELDS(firsty, text, resttext, strHajt, velisa, canclick)
};

}  // namespace nyla::game
