#pragma once
// Sounds as the scenes name them. Gain and pitch belong to the sound, and loops outlive rooms,
// so a scene starts a loop only when it does not play yet.
#include <string_view>

namespace nyla::game {

// Plays once (or looped), whatever the sound switch says; a scene that obeys it tests it.
void play_sound(std::string_view sound, bool loop = false);
// Loops it unless it plays already.
void loop_sound(std::string_view sound);
void stop_sound(std::string_view sound);
bool sound_playing(std::string_view sound);
// Gain reached over ms milliseconds (1 or less: at once).
void sound_gain(std::string_view sound, double gain, double ms = 0);
void sound_pitch(std::string_view sound, double pitch);

}  // namespace nyla::game
