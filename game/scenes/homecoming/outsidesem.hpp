#pragma once
// Outside the cemetery: what its controller and the attack at its gate share.
#include <vector>

namespace nyla::game {

// On an entry after Zozud has left the grave: the car's spot aside, Zozud walking up to the
// girl, who stands frozen, and the interface hidden for good.
void set_up_attack();
// One frame after Zozud stops: the monster's first strike.
void start_attack();

// Zozud's pitches as he walks, one drawn a step.
inline const std::vector<double> kZozudPitches{0.83, 0.85, 0.9, 0.95, 0.89};

}  // namespace nyla::game
