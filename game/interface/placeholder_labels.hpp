#pragma once
// What the generated stand-in art cannot know and the game writes on it, in the current
// language, so that a person can play before the real pictures come: a room's hot spots on
// its background, their labels on their own pictures, and the names of the items' close-ups
// and pages. Nothing of it is drawn over real art, nor where nobody sees the frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/instance.hpp"

namespace nyla::game {

// The room painters (World::set_room_painters). The backdrop outlines each hot spot that the
// room's background would show (one not drawn as a picture of its own) at its box; `over`
// writes a close-up's item name on its picture; the front writes every hot spot's hover
// label inside its box, while hot spots take presses.
void paint_backdrop();
void paint_over(Instance& i);
// By object id, the objects `over` writes on (the close-ups): the others are not asked.
std::vector<std::uint8_t> painted_over_objects();
void paint_front();

// The text centred on the box on a dark plate, in lines of whole words that fit its width.
void draw_label(const Box& box, std::string_view text);

// A pulsing marker, as the continue marker looks, just above the instance's box: where a scene
// waits for a first press. On stand-in art only.
void draw_press_hint(const Instance& i);

// The name of an item in the current language; empty for an unknown one.
std::string item_name(int item);

}  // namespace nyla::game
