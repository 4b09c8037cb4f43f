#pragma once
// The forest's actors play their pictures one frame per firing of an alarm, forward or back,
// and are replaced by their next state at an end: a chain of small state objects.
#include <string_view>

#include "engine/world/object_def.hpp"

namespace nyla::game {

// One firing of a play alarm: steps a frame and re-arms the alarm `spd` frames on; true,
// with nothing changed, once the picture already stands at its end.
bool play_forward(Instance& self, int alarm, int spd);
bool play_backward(Instance& self, int alarm, int spd);
int last_frame(const Instance& self);

// Destroys `self` and creates `next` at its place; nullptr when no such object exists.
Instance* replace_by(Instance& self, ObjectId next);
Instance* replace_by(Instance& self, std::string_view next);

// A sound effect of a scene, only while sounds are on; with a pitch first when given.
void play_effect(std::string_view sound, double pitch = 0);

// An open path of straight legs through the points, started at `spd` pixels a frame;
// the instance keeps its id in `owned` and gives it back with release_path().
struct Point {
  double x, y;
};
void start_open_path(Instance& who, PathId& owned, std::initializer_list<Point> points, double spd);

}  // namespace nyla::game
