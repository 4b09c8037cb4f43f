#pragma once
// The bubble script every side runs, standing in its builder's place: build 1 lays the
// bubble out for the side's line (begin, 32-pixel middles, end, the right limit, the tail,
// the continue marker); build 0 takes the side's bubble away. The second number is ignored.
#include "game/dialogue/talk_family.hpp"

namespace nyla::game {

// A bubble for a text of this width, from the builder's x: the begin piece there, `middles`
// middle pieces 32 apart, the end piece on the last of them, and the continue marker's centre
// (46, 10) from the end piece. The text starts 10 pixels right of the begin piece. The width
// over 32 is rounded to the nearest (cut off, a text ending just short of a whole piece ran
// under the marker).
struct BubbleSpan {
  int middles = 0;
  double end_x = 0;
};
BubbleSpan bubble_span(double x, double text_width);
inline constexpr double kBubbleTextDx = 10, kMarkerDx = 46, kMarkerDy = 10;

void bubble_script(const TalkKit& k, Side side, Instance& builder, int build, int ignored, int tail,
                   int marker);
// The side's right limit now (the cat talks count it from the view).
double bubble_right_limit(const TalkSide& s);

}  // namespace nyla::game
