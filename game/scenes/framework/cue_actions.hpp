#pragma once
// The words a cue list is written in, each an action on the instance that plays the list:
//   const Cue kBang[] = {{90, start_caption(2, 60)}, {180, spawn("objCut_Crash_2BG")}, {180, remove_self()}};
// Objects named by a string are found when the cue runs, so a list may name row objects.
#include <string>
#include <string_view>

#include "engine/world/api.hpp"
#include "engine/world/cues.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

// Creates the object at (x, y); a row object places itself from its row when created at (0, 0).
template <class T> CueAction spawn_at(double x, double y) {
  return [=](Instance&) { world().create<T>(x, y); };
}
CueAction spawn_at(std::string_view object, double x, double y);
inline CueAction spawn(std::string_view object) { return spawn_at(object, 0, 0); }
// Removes every instance of the object, or the one playing the list.
CueAction remove_all(std::string_view object);
CueAction remove_self();
// The one playing the list becomes the object (a figure chain's next state).
CueAction become(std::string_view object);
// Runs f on every instance of the object (descendants included).
CueAction each_of(std::string_view object, void (*f)(Instance&));
CueAction go_to(Rm room);

}  // namespace nyla::game
