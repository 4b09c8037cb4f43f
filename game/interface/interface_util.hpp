#pragma once
// Small helpers the interface's objects share.
#include <string_view>

#include "engine/world/instance.hpp"
#include "game/core/object_names.hpp"

namespace nyla::game {

// Plays a sound of the interface while sounds are on.
void play_ui_sound(std::string_view sound);

// Whether the pointer is over the instance's box, in the coordinates it is hit in.
bool pointer_over(const Instance& i);
// Whether it is over any instance of the object (or a descendant); false for no object.
bool pointer_over_any(ObjectId obj);

// The standing pose, when the girl's tracker exists.
void ask_stand();

// The frame of a picture with one frame per language: "ENG" 0, "GER" 1, "RUS" 2, "ESP" 3.
int language_frame();
// The column of a word table in the order "ENG", "GER", "ESP", "RUS"; an unknown code reads "ENG".
int language_column();

}  // namespace nyla::game
