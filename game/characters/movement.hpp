#pragma once
// Starting the walk of a press.

namespace nyla::game {

struct obj_player;

// Plans from where the girl stands to the stand-point marker, or, with none, to a new
// click target at the mouse follower, and starts her on the path. Without a path a walk
// under way goes on and a standing girl stays.
void scrMovement(obj_player& self);

}  // namespace nyla::game
