#pragma once
// What the homecoming's talk families share.
#include <array>

namespace nyla::game {

// The longest answer label of every homecoming answer table, in characters per set (ENG, GER,
// ESP, RUS).
inline constexpr std::array<int, 4> kHomecomingAnswerLabels{11, 31, 31, 20};

}  // namespace nyla::game
