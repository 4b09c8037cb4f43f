#pragma once
// Moving the girl by the player's input.

namespace nyla {
class Instance;
}

namespace nyla::game {

struct obj_player;

// Plans from where the girl stands to the stand-point marker, or, with none, to a new
// click target at the mouse follower, and starts her on the path. Without a path a walk
// under way goes on and a standing girl stays.
void scrMovement(obj_player& self);

// Moves an instance a pixel a frame while a digit key is held: 4 left, 6 right, 8 up, 5 down
// (the keypad's digits read as the number row's).
void scrMoveAround(Instance& self);

}  // namespace nyla::game
