#pragma once
// The words a cue list is written in, each an action on the instance that plays the list:
//   const Cue kBang[] = {{90, start_caption(2, 60)}, {180, spawn("objCut_Crash_2BG")}, {180, remove_self()}};
// and the waits a cue may hold for (Cue::until):
//   {.act = become("obj_deadlee_moves"), .until = anim_end("obj_deadlee_enter")},
//   {.frame = 30, .act = say_line("Death", other(7), 0, 0)},
//   {.act = play("departure"), .until = global_is(&Globals::secondplay, 16)},
// Objects named by a string are found when the cue runs, so a list may name row objects.
#include <string>
#include <string_view>

#include "engine/world/api.hpp"
#include "engine/world/cues.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/talk_family.hpp"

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
// Creates a line of a talk family at (x, y).
CueAction say_line(const char* family, TalkLine line, double x, double y);
// Starts another sequence of the room's controller by name (this list gives way to it).
CueAction play(const char* sequence);

// --- waits ----------------------------------------------------------------------------

// The object's picture has ended: none of it is left (its chain moved on), or its first
// instance rests on its end (a figure that holds its last frame, or a picture stopped there).
// Name the figure that plays now: a wait on one not made yet holds at once.
CueWait anim_end(std::string_view object);
// The object is there and its first instance rests on its end: for a figure that a chain
// makes later, so that the wait does not hold before it has begun.
CueWait at_end(std::string_view object);
// The object's walk is over: none of it is left, or its first instance follows no path.
CueWait path_end(std::string_view object);
// The family's line of that side is gone (cleared, or never made).
CueWait line_end(const char* family, Side side);
// The global holds the value (with the game's tolerance).
CueWait global_is(Real Globals::*global, double value);

}  // namespace nyla::game
