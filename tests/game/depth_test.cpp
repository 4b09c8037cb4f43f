// The depth tables of the girl and the cat, at their boundaries.
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/depth_scale.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/gameplay.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {
namespace {

constexpr double kBefore = 0.123;  // the scale a y without a value keeps

struct Case {
  Scaled who;
  int mode;
  double y, want;
};
constexpr Scaled G = Scaled::Girl, C = Scaled::Cat;

const Case kCases[] = {
    // Mode 1, both: an exact band of even y.
    {G, 1, 400, 1},
    {G, 1, 368, 1},
    {G, 1, 367, kBefore},
    {G, 1, 366, 0.994},
    {G, 1, 364, 0.991},
    {G, 1, 306, 0.904},
    {G, 1, 305, kBefore},
    {G, 1, 304, 0.901},
    {G, 1, 100, 0.901},
    {C, 1, 366, 0.994},
    {C, 1, 336, 0.949},
    {C, 1, 301, 0.901},
    // Girl mode 2: a cascade; odd y take the next even value, 336 steps back up.
    {G, 2, 358, 0.9},
    {G, 2, 357, kBefore},
    {G, 2, 356, 0.895},
    {G, 2, 355, 0.895},
    {G, 2, 340, 0.855},
    {G, 2, 339, 0.855},
    {G, 2, 338, 0.85},
    {G, 2, 337, 0.85},
    {G, 2, 336, 0.855},
    {G, 2, 335, 0.855},
    {G, 2, 334, 0.85},
    {G, 2, 302, 0.77},
    {G, 2, 301, 0.77},
    {G, 2, 200, 0.77},
    // Cat mode 2: an exact band; 314 and 312 both 0.79.
    {C, 2, 358, 0.9},
    {C, 2, 357, kBefore},
    {C, 2, 356, 0.895},
    {C, 2, 314, 0.79},
    {C, 2, 313, kBefore},
    {C, 2, 312, 0.79},
    {C, 2, 310, 0.785},
    {C, 2, 304, 0.77},
    {C, 2, 303, kBefore},
    {C, 2, 302, 0.77},
    // Mode 3, both: steps of 0.006 and 0.004 at 364/362 and 352/350.
    {G, 3, 380, 0.78},
    {G, 3, 379, kBefore},
    {G, 3, 378, 0.777},
    {G, 3, 364, 0.756},
    {G, 3, 362, 0.75},
    {G, 3, 352, 0.735},
    {G, 3, 350, 0.731},
    {G, 3, 336, 0.71},
    {G, 3, 335, kBefore},
    {G, 3, 334, 0.707},
    {C, 3, 364, 0.756},
    {C, 3, 362, 0.75},
    // Girl mode 6: steps of 4 pixels, 11 at most.
    {G, 6, 320, 0.72},
    {G, 6, 319, kBefore},
    {G, 6, 318, 0.71},
    {G, 6, 315, 0.71},
    {G, 6, 314, 0.70},
    {G, 6, 300, 0.67},
    {G, 6, 298, 0.66},
    {G, 6, 278, 0.61},
    {G, 6, 275, 0.61},
    {G, 6, 274, 0.6},
    {G, 6, 100, 0.6},
    // Cat mode 6: steps of 2 pixels, 9 at most.
    {C, 6, 320, 0.6},
    {C, 6, 319, kBefore},
    {C, 6, 318, 0.594},
    {C, 6, 317, 0.594},
    {C, 6, 316, 0.588},
    {C, 6, 301, 0.546},
    {C, 6, 300, 0.54},
    {C, 6, 250, 0.54},
    // Modes without a table keep the scale.
    {G, 4, 300, kBefore},
    {C, 5, 300, kBefore},
};

TEST(Depth, EveryTableModeAtItsBoundaries) {
  for (const Case& c : kCases)
    EXPECT_DOUBLE_EQ(depth_scale(c.who, c.mode, c.y, kBefore), c.want)
        << (c.who == G ? "girl" : "cat") << " mode " << c.mode << " y " << c.y;
}

TEST(Depth, OddYKeepsTheScaleOfTheEvenYLastPassed) {
  double s = 1;
  for (const double y : {368.0, 367.0, 366.0, 365.0}) s = depth_scale(G, 1, y, s);
  EXPECT_EQ(s, 0.994);
}

// The girl and the cat are asked every frame, mostly the same: each answer follows every part
// of its question, and the two are kept apart.
TEST(Depth, AQuestionAskedAgainWithOnePartChangedGetsItsOwnAnswer) {
  struct Ask {
    const char* what;
    Scaled who;
    int mode;
    double y, current, want;
  } const asks[] = {
      {"no test holds", G, 1, 367, kBefore, kBefore},
      {"the same, another scale kept", G, 1, 367, 0.5, 0.5},
      {"another y", G, 1, 366, 0.5, 0.994},
      {"another mode", G, 2, 366, 0.5, 0.9},
      {"the girl's mode 6", G, 6, 320, 0.5, 0.72},
      {"the cat's mode 6", C, 6, 320, 0.5, 0.6},
      {"the girl again after the cat", G, 6, 320, 0.5, 0.72},
  };
  for (const Ask& a : asks) EXPECT_EQ(depth_scale(a.who, a.mode, a.y, a.current), a.want) << a.what;
  // A scale kept is handed back to the bit, its sign too.
  EXPECT_FALSE(std::signbit(depth_scale(G, 99, 320, 0.0)));
  EXPECT_TRUE(std::signbit(depth_scale(G, 99, 320, -0.0)));
}

TEST(Depth, TheRoutinesWriteTheControllersFromTheWholePixelPositions) {
  Harness h;
  test::enter(h, 12);
  destroy_all<nyla_girl>();  // the tracker keeps her last place
  the<player_parent>()->yv = 366;
  scrSize(1);
  EXPECT_EQ(the<obj_gameplay>()->value, 0.994);
  the<midnight_parent>()->yv = 301;
  scrSizeMidnight(6);
  EXPECT_EQ(the<midnight_parent>()->size, 0.546);
  destroy_all<player_parent>();
  the<obj_gameplay>()->value = 0.5;
  scrSize(1);
  EXPECT_EQ(the<obj_gameplay>()->value, 0.5) << "nothing without a tracker";
}

TEST(Depth, AGirlFirstPlacedAtAnOddYKeepsTheRoomStartScale) {
  Harness h;
  h.write_ini("save", "emc5", "30");  // awake: no intro holds her
  h.room("23");                       // crash site: mode 1
  test::girl()->y = 335;
  h.step(4);
  EXPECT_EQ(the<obj_gameplay>()->value, 1);
  test::girl()->y = 334;
  h.step(2);
  EXPECT_EQ(the<obj_gameplay>()->value, 0.946);
}

}  // namespace
}  // namespace nyla::game
