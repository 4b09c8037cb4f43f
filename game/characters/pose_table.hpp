#pragma once
// The rows of the girl's poses, and the tracker's two lists: the objects it follows and
// the order in which it carries out pose requests.
#include <array>
#include <span>

#include "game/characters/player_parent.hpp"

namespace nyla::game {

enum class Course {
  Hold,         // plays to the last frame and holds it
  ToWalker,     // plays to the last frame, then the walking girl
  ToIdle,       // plays to the last frame, then the idle pose
  ForwardBack,  // to the last frame, back to frame 0, then the walking girl
  Loop,         // to the last frame, back to `loop_frame`, rests, plays on, endlessly
  Own,          // the pose's own class says
};
enum class Press {
  Free,        // a free press or user event 0 turns her into the walking girl
  FreeNoUser,  // a free press only
  None,        // presses do not end it
  Idle,        // a press while free or while `movable` is 1, and user event 0
  Own,
};
enum class Bottle { Both, On, No };
// With a picture other than its own, a looping pose holds (`Holds`) or never leaves frame 0.
enum class Stranger { Holds, Still };

enum Also : unsigned {
  kTakesDirection = 1,  // takes the tracker's direction as its own
  kClearsWaypoint = 2,  // the hot-spot hand-off is off
  kKeepsStopped = 4,    // leaves `stoppedmoving` as it is
  kPanics = 8,          // the tracker's `panic` turns it into the panic pose
  kClearsPills = 16,    // clears the tracker's `pills` at every frame change
  kWakes = 32,          // at its end: `movable` 1, the tracker's `nylamad` 0
  kGetsUp = 64,         // at its end the walking girl takes the tracker's direction
};

struct PoseRow {
  ObjectId (*object)();
  Real player_parent::*flag;  // the request that asks for it; none for the idle pose
  const char* sprite;
  int spd, first;  // frames between frame changes; frames before the first
  Course course;
  Press press;
  Bottle bottle;
  unsigned also = 0;
  int loop_frame = 0;
  std::array<int, 3> rests{};  // rests to choose from (0: none)
  Stranger stranger = Stranger::Holds;
};

std::span<const PoseRow> pose_rows();
const PoseRow* pose_row(ObjectId pose);
const PoseRow* pose_row_for_flag(Real player_parent::*flag);

// The objects the tracker follows, in its order (the last present one wins).
std::span<const ObjectId> followed_objects();
// The pose flags by name, in the order the tracker carries them out.
struct PoseFlag {
  const char* name;
  Real player_parent::*field;
};
std::span<const PoseFlag> pose_flags();

}  // namespace nyla::game
