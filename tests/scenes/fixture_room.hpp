#pragma once
// The scene kit's fixture room (fixture_room.cpp): three hot spots, a talk and a timed
// sequence, written as a ship room is, as one file of rows.
#include "harness/harness.hpp"

namespace nyla::game::test {

inline constexpr const char* kFixtureRoom = "fx_sceneroom";
// The game with the fixture room added.
Harness::Options with_fixture_room();

// What the fixture room's scene did, and in which frame.
struct FixtureLog {
  long started = -1, wave_made = -1, wave_ended = -1, bow_held = -1, after_wave = -1;
  long walk_ended = -1, after_walk = -1;
  long line_gone = -1, after_line = -1;
  long value_set = -1, after_value = -1;
  int bows = 0;  // the bow figure's creations
};
FixtureLog& fixture_log();

// Where the fixture room's things stand.
inline constexpr double kGateX = 300, kGateY = 160, kBellX = 520, kBellY = 160;
inline constexpr double kStrandX = 700, kStrandY = 100;
inline constexpr double kStandX = 400, kStandY = 340;
inline constexpr int kGateId = 41, kBellId = 42;
inline constexpr int kSequenceStarts = 10;  // the frame of the room its opening begins in
// The `secondplay` of the story an entry replays a talk in, and of the bell's later state.
inline constexpr int kArrivalStory = 2, kRingStory = 3;

}  // namespace nyla::game::test
