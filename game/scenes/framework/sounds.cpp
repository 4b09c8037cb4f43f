/*
 * Each function looks the sound's name up in the world and passes the result to the audio system.
 * Nothing is stored here, so the name is looked up afresh at every call.
 */
#include "game/scenes/framework/sounds.hpp"

#include "engine/world/api.hpp"

namespace nyla::game {

void play_sound(std::string_view sound, bool loop) { audio().play(world().sound(sound), loop); }

void loop_sound(std::string_view sound) {
  // Without this test, a repeated call would ask for another play of a loop that already sounds.
  if (!sound_playing(sound)) play_sound(sound, true);
}

void stop_sound(std::string_view sound) { audio().stop(world().sound(sound)); }

bool sound_playing(std::string_view sound) { return audio().is_playing(world().sound(sound)); }

void sound_gain(std::string_view sound, double gain, double ms) {
  audio().set_gain(world().sound(sound), gain, ms);
}

void sound_pitch(std::string_view sound, double pitch) { audio().set_pitch(world().sound(sound), pitch); }

}  // namespace nyla::game
