#pragma once
// What the cemetery's tests share: the ZozudOS lines of both sides, the first instance of an
// object, a song started looped, and a press on a continue marker once it takes presses.
#include <string_view>

#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game::test {

inline int zozud_line() { return line_no("ZozudOS", Side::Other); }
inline int girl_line() { return line_no("ZozudOS", Side::Girl); }
inline Instance* first_of(std::string_view object) { return world().first(object_named(object)); }
inline double field_of(std::string_view object, std::string_view name) {
  Instance* i = first_of(object);
  return i ? World::field(*i, name).number() : -1;
}

// The sound's last start asked for a loop.
inline bool started_looped(Harness& h, std::string_view sound) {
  const SoundId s = world().sound(sound);
  bool looped = false;
  for (const AudioCall& c : h.audio().calls())
    if (c.kind == AudioCall::Kind::Play && c.sound == s) looped = c.loop;
  return looped;
}
inline double gain_of(Harness& h, std::string_view sound) { return h.audio().gain(world().sound(sound)); }
inline bool playing(Harness& h, std::string_view sound) { return h.audio().is_playing(world().sound(sound)); }

// A press anywhere on the talk's next continue marker, then the line it brings.
inline bool next_line(Scene& s) { return s.go_on(); }

}  // namespace nyla::game::test
