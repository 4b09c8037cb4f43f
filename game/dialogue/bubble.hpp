#pragma once
// The bubble script every side runs, standing in its builder's place: build 1 lays the
// bubble out for the side's line (begin, 32-pixel middles, end, the right limit, the tail,
// the continue marker); build 0 takes the side's bubble away. The second number is ignored.
#include "game/dialogue/talk_family.hpp"

namespace nyla::game {

void bubble_script(const TalkKit& k, Side side, Instance& builder, int build, int ignored, int tail,
                   int marker);
// The side's right limit now (the cat talks count it from the view).
double bubble_right_limit(const TalkSide& s);

}  // namespace nyla::game
