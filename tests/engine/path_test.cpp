#include "engine/motion/path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace nyla {
namespace {

Path make_path(std::initializer_list<PathPoint> points, bool smooth = false, bool closed = false,
               int precision = 4) {
  PathInfo info;
  info.name = "test";
  info.smooth = smooth;
  info.closed = closed;
  info.precision = precision;
  info.points = points;
  return Path(info);
}

// Arc length of the quadratic from (50,0) over (100,0) to (100,50), in closed form.
const double kCornerArc =
    100 * std::sqrt(2.0) *
    (0.5 * std::sqrt(0.5) + 0.125 * std::log((0.5 + std::sqrt(0.5)) / (std::sqrt(0.5) - 0.5)));

TEST(Path, StraightOpenSamplesByLength) {
  const Path p = make_path({{0, 0, 100}, {100, 0, 50}, {100, 50, 200}});
  EXPECT_DOUBLE_EQ(p.length(), 150);
  struct Case {
    double pos, x, y, speed, dir;
  };
  const Case cases[] = {
      {-0.5, 0, 0, 1.0, 0},  // clamped
      {0, 0, 0, 1.0, 0},
      {1.0 / 3, 50, 0, 0.75, 0},
      {2.0 / 3, 100, 0, 0.5, 270},  // a corner belongs to the segment after it
      {0.8, 100, 20, 0.5 + 1.5 * 0.4, 270},
      {1, 100, 50, 2.0, 270},
      {7, 100, 50, 2.0, 270},
  };
  for (const Case& c : cases) {
    const PathSample s = p.sample(c.pos);
    EXPECT_NEAR(s.x, c.x, 1e-9) << c.pos;
    EXPECT_NEAR(s.y, c.y, 1e-9) << c.pos;
    EXPECT_NEAR(s.speed, c.speed, 1e-9) << c.pos;
    EXPECT_NEAR(s.direction, c.dir, 1e-9) << c.pos;
  }
}

TEST(Path, DirectionIsScreenDegrees) {
  struct Case {
    double dx, dy, dir;
  };
  const Case cases[] = {{10, 0, 0},   {10, -10, 45}, {0, -10, 90},  {-10, 0, 180},
                        {0, 10, 270}, {10, 10, 315}, {-10, 10, 225}};
  for (const Case& c : cases) {
    const Path p = make_path({{5, 5, 100}, {5 + c.dx, 5 + c.dy, 100}});
    EXPECT_NEAR(p.sample(0.5).direction, c.dir, 1e-9) << c.dx << "," << c.dy;
  }
}

TEST(Path, ClosedStraightLoopsBackToTheStart) {
  const Path p = make_path({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}}, false, true);
  EXPECT_DOUBLE_EQ(p.length(), 400);
  const PathSample end = p.sample(1), back = p.sample(0.875);
  EXPECT_NEAR(end.x, 0, 1e-9);
  EXPECT_NEAR(end.y, 0, 1e-9);
  EXPECT_NEAR(end.direction, 90, 1e-9);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 50, 1e-9);
}

TEST(Path, SmoothOpenKeepsItsEndPointsAndCurvesThroughMidpoints) {
  const Path fine = make_path({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}}, true, false, 8);
  EXPECT_DOUBLE_EQ(fine.sample(0).x, 0);
  EXPECT_DOUBLE_EQ(fine.sample(0).y, 0);
  EXPECT_DOUBLE_EQ(fine.sample(1).x, 100);
  EXPECT_DOUBLE_EQ(fine.sample(1).y, 100);
  EXPECT_NEAR(fine.length(), 100 + kCornerArc, 0.01);
  // The curve is symmetric, so its middle is the quadratic's middle, which cuts the corner.
  const PathSample mid = fine.sample(0.5);
  EXPECT_NEAR(mid.x, 87.5, 1e-6);
  EXPECT_NEAR(mid.y, 12.5, 1e-6);
  EXPECT_NEAR(mid.direction, 315, 1.0);
  EXPECT_NEAR(fine.sample(0.1).direction, 0, 1e-9);    // straight to the first midpoint
  EXPECT_NEAR(fine.sample(0.9).direction, 270, 1e-9);  // and from the last

  // Precision 1: two steps per curve, through its middle.
  const Path coarse = make_path({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}}, true, false, 1);
  EXPECT_NEAR(coarse.length(), 100 + 2 * std::hypot(37.5, 12.5), 1e-9);
}

TEST(Path, SmoothClosedLoopsWithoutCorners) {
  const Path p = make_path({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}}, true, true, 8);
  EXPECT_NEAR(p.length(), 4 * kCornerArc, 0.04);
  const PathSample start = p.sample(0), end = p.sample(1);
  EXPECT_NEAR(start.x, 50, 1e-9);
  EXPECT_NEAR(start.y, 0, 1e-9);
  EXPECT_NEAR(end.x, start.x, 1e-9);
  EXPECT_NEAR(end.y, start.y, 1e-9);
  // Each corner is cut at the quadratic's middle, a quarter of the loop further on.
  const double cx[] = {87.5, 87.5, 12.5, 12.5}, cy[] = {12.5, 87.5, 87.5, 12.5};
  for (int i = 0; i < 4; ++i) {
    const PathSample s = p.sample(0.125 + 0.25 * i);
    EXPECT_NEAR(s.x, cx[i], 1e-6) << i;
    EXPECT_NEAR(s.y, cy[i], 1e-6) << i;
  }
}

TEST(Path, SmoothSpeedFollowsTheCurve) {
  const Path p = make_path({{0, 0, 100}, {100, 0, 300}, {100, 100, 100}}, true, false, 8);
  // At the curve's middle: (mid speed 2 + 2 * 3 + mid speed 2) / 4.
  EXPECT_NEAR(p.sample(0.5).speed, 2.5, 1e-6);
  EXPECT_NEAR(p.sample(0).speed, 1, 1e-9);
  EXPECT_NEAR(p.sample(1).speed, 1, 1e-9);
}

// The flattened curve worked out the long way, every parameter from its own division and the
// steps' lengths summed in order: a smooth path's length is that sum to the bit, at every
// precision, open and closed.
TEST(Path, SmoothLengthIsTheFlattenedCurvesToTheBit) {
  const std::vector<PathPoint> points = {
      {3.7, 1.1, 100}, {50.3, -20.9, 40}, {96.1, 40.7, 100}, {10.9, 77.3, 250}, {-5.5, 30.1, 100}};
  const std::size_t n = points.size();
  auto at = [&](std::size_t i) { return points[i % n]; };
  auto mid = [&](std::size_t i) {
    return PathPoint{(at(i).x + at(i + 1).x) / 2, (at(i).y + at(i + 1).y) / 2};
  };
  for (const bool closed : {false, true}) {
    for (int precision = Path::kMinPrecision; precision <= Path::kMaxPrecision; ++precision) {
      std::vector<PathPoint> line;
      if (!closed) line.push_back(at(0));
      line.push_back(mid(0));
      const int steps = 1 << precision;
      for (std::size_t i = 0; i < (closed ? n : n - 2); ++i) {
        const PathPoint a = mid(i), c = at(i + 1), b = mid(i + 1);
        for (int k = 1; k <= steps; ++k) {
          const double t = static_cast<double>(k) / steps, u = 1.0 - t;
          line.push_back(
              {u * u * a.x + 2.0 * u * t * c.x + t * t * b.x, u * u * a.y + 2.0 * u * t * c.y + t * t * b.y});
        }
      }
      if (!closed) line.push_back(at(n - 1));
      double total = 0;
      for (std::size_t i = 1; i < line.size(); ++i)
        total = total + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);

      Path p;
      for (const PathPoint& pt : points) p.add_point(pt.x, pt.y, pt.speed);
      p.set_smooth(true);
      p.set_closed(closed);
      p.set_precision(precision);
      EXPECT_EQ(p.length(), total) << (closed ? "closed" : "open") << ", precision " << precision;
    }
  }
}

// On a path of length 1 the position is the fraction along it: the speed factor and the place
// are lerp's between the two points to the bit, equal ends and signed zeros included, and a
// position of -0 is not answered as 0.
TEST(Path, SpeedAndPlaceAreLerpsToTheBit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double from, to;
  } const speeds[] = {{100, 100}, {-50, -50},   {0, 0},     {-0.0, -0.0}, {-0.0, 0},
                      {0, -0.0},  {kInf, kInf}, {100, 300}, {-100, 100}};
  const double positions[] = {0.0, -0.0, 0.3, 0.75, 1.0, -0.0, std::nan("")};
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const Case& c : speeds) {
    const Path p = make_path({{-0.0, 0, c.from}, {1, 0, c.to}});
    for (const double pos : positions) {
      const double t = std::clamp(pos, 0.0, 1.0);
      EXPECT_EQ(bits(p.speed_at(pos)), bits(std::lerp(c.from / 100, c.to / 100, t)))
          << c.from << ".." << c.to << " at " << pos;
      EXPECT_EQ(bits(p.sample(pos).x), bits(std::lerp(-0.0, 1.0, t))) << " at " << pos;
    }
  }
}

TEST(Path, RebuildsWhenPointsOrKindChange) {
  Path p;
  EXPECT_EQ(p.length(), 0);
  EXPECT_EQ(p.sample(0.5).x, 0);
  p.add_point(10, 10);
  EXPECT_EQ(p.length(), 0);
  EXPECT_EQ(p.sample(0.5).x, 10);
  p.add_point(110, 10);
  EXPECT_DOUBLE_EQ(p.length(), 100);
  p.add_point(110, 60);
  EXPECT_DOUBLE_EQ(p.length(), 150);
  p.set_closed(true);
  EXPECT_NEAR(p.length(), 150 + std::hypot(100, 50), 1e-9);
  p.set_smooth(true);
  EXPECT_LT(p.length(), 150 + std::hypot(100, 50));
  p.clear();
  EXPECT_EQ(p.length(), 0);
  EXPECT_TRUE(p.points().empty());

  p.set_precision(20);
  EXPECT_EQ(p.precision(), Path::kMaxPrecision);
  p.set_precision(0);
  EXPECT_EQ(p.precision(), Path::kMinPrecision);
}

// Follow ------------------------------------------------------------------------------------

TEST(Path, EndActions) {
  // An open line from (10,20) to (110,20), followed absolutely, one step of 30 pixels.
  const Path line = make_path({{10, 20, 100}, {110, 20, 100}});
  struct Case {
    PathEnd end;
    double from, speed;
    double position, x, new_speed, dir;
    bool ended;
  };
  const Case cases[] = {
      {PathEnd::Stop, 0.5, 30, 0.8, 90, 30, 0, false},
      {PathEnd::Stop, 0.9, 30, 1.0, 110, 30, 0, true},
      {PathEnd::Restart, 0.9, 30, 0.2, 30, 30, 0, true},
      {PathEnd::Continue, 0.9, 30, 0.2, 130, 30, 0, true},
      {PathEnd::Reverse, 0.9, 30, 0.8, 90, -30, 180, true},
      {PathEnd::Stop, 0.1, -30, 0.0, 10, -30, 180, true},
      {PathEnd::Restart, 0.1, -30, 0.8, 90, -30, 180, true},
      {PathEnd::Continue, 0.1, -30, 0.8, -10, -30, 180, true},
      {PathEnd::Reverse, 0.1, -30, 0.2, 30, 30, 0, true},
  };
  for (const Case& c : cases) {
    PathFollow f;
    f.absolute = true;
    f.end = c.end;
    f.position = c.from;
    f.speed = c.speed;
    const PathStep s = advance(line, f);
    const std::string what = std::to_string(static_cast<int>(c.end)) + " from " + std::to_string(c.from);
    EXPECT_NEAR(f.position, c.position, 1e-9) << what;
    EXPECT_NEAR(s.x, c.x, 1e-9) << what;
    EXPECT_NEAR(s.y, 20, 1e-9) << what;
    EXPECT_EQ(f.speed, c.new_speed) << what;
    EXPECT_NEAR(s.direction, c.dir, 1e-9) << what;
    EXPECT_EQ(s.ended, c.ended) << what;
  }
}

TEST(Path, ContinueKeepsGoingAcrossEnds) {
  const Path line = make_path({{0, 0, 100}, {40, 0, 100}});
  PathFollow f;
  f.end = PathEnd::Continue;
  f.speed = 10;
  double x = 0;
  int ends = 0;
  for (int i = 0; i < 12; ++i) {
    const PathStep s = advance(line, f);
    EXPECT_NEAR(s.x, x + 10, 1e-9) << i;
    x = s.x;
    ends += s.ended;
  }
  EXPECT_EQ(ends, 3);

  // A closed path has no offset to go on by: continue is a restart.
  const Path loop = make_path({{0, 0, 100}, {30, 0, 100}, {30, 30, 100}, {0, 30, 100}}, false, true);
  PathFollow g;
  g.end = PathEnd::Continue;
  g.position = 0.9;
  g.speed = 24;
  const PathStep s = advance(loop, g);
  EXPECT_TRUE(s.ended);
  EXPECT_NEAR(s.x, 12, 1e-9);
  EXPECT_NEAR(s.y, 0, 1e-9);
}

TEST(Path, RelativeAndScaledPlacement) {
  const Path p = make_path({{10, 20, 100}, {110, 20, 100}, {110, 70, 100}});
  struct Case {
    bool absolute;
    double scale, x, y;
  };
  // 150 pixels at scale 2 are 75 pixels of the path: (85, 20).
  const Case cases[] = {{false, 1, 300 + 100, 400 + 50},
                        {false, 2, 300 + 150, 400},
                        {true, 1, 110, 70},
                        {true, 2, 10 + 150, 20}};
  for (const Case& c : cases) {
    PathFollow f;
    f.absolute = c.absolute;
    f.scale = c.scale;
    f.xstart = 300;
    f.ystart = 400;
    const PathStep at = locate(p, f);
    EXPECT_NEAR(at.x, c.absolute ? 10 : 300, 1e-9);
    EXPECT_NEAR(at.y, c.absolute ? 20 : 400, 1e-9);
    f.speed = 150;
    const PathStep s = advance(p, f);
    EXPECT_NEAR(s.x, c.x, 1e-9) << c.absolute << " " << c.scale;
    EXPECT_NEAR(s.y, c.y, 1e-9) << c.absolute << " " << c.scale;
  }
}

TEST(Path, PointSpeedScalesTheStep) {
  const Path p = make_path({{0, 0, 50}, {100, 0, 50}});
  PathFollow f;
  f.absolute = true;
  f.speed = 10;
  EXPECT_NEAR(advance(p, f).x, 5, 1e-9);
  EXPECT_NEAR(advance(p, f).x, 10, 1e-9);
}

TEST(Path, PositionIsWritable) {
  const Path p = make_path({{0, 0, 100}, {100, 0, 100}});
  PathFollow f;
  f.absolute = true;
  f.position = 0.5;
  EXPECT_NEAR(locate(p, f).x, 50, 1e-9);
  EXPECT_NEAR(advance(p, f).x, 50, 1e-9);  // no speed, no move
  f.speed = 10;
  EXPECT_NEAR(advance(p, f).x, 60, 1e-9);
  f.position = 0.25;
  EXPECT_NEAR(advance(p, f).x, 35, 1e-9);
  EXPECT_NEAR(f.position, 0.35, 1e-9);
}

TEST(Path, PathOfNoLengthEndsAtOnce) {
  const Path p = make_path({{40, 30, 100}, {40, 30, 100}});
  PathFollow f;
  f.absolute = true;
  f.speed = 4.5;
  const PathStep s = advance(p, f);
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(f.position, 1);
  EXPECT_EQ(s.x, 40);
  EXPECT_EQ(s.y, 30);

  // Standing still there, even at scale 0, is no step at all.
  const Path dot = make_path({{40, 30, 100}});
  EXPECT_EQ(dot.length(), 0);
  PathFollow still;
  still.absolute = true;
  still.scale = 0;
  const PathStep at = advance(dot, still);
  EXPECT_FALSE(at.ended);
  EXPECT_EQ(still.position, 0);
  EXPECT_EQ(at.x, 40);
  EXPECT_EQ(at.y, 30);
}

TEST(Path, WalkEndsExactlyOnTheLastPoint) {
  const Path p = make_path({{3.25, 7.5, 100}, {40, 23, 100}, {97.75, 23, 100}});
  PathFollow f;
  f.xstart = 3.25;
  f.ystart = 7.5;
  f.speed = 4.5;
  PathStep s;
  int steps = 0;
  while (!(s = advance(p, f)).ended) ASSERT_LT(++steps, 1000);
  EXPECT_EQ(steps + 1, static_cast<int>(std::ceil(p.length() / 4.5)));
  EXPECT_DOUBLE_EQ(s.x, 97.75);
  EXPECT_DOUBLE_EQ(s.y, 23);
  EXPECT_NEAR(s.direction, 0, 1e-9);
}

// Step by step a follower stands where the path samples its position, facing the same way, to
// the bit: on curves of one speed and of many, wherever the points lie (either side of the
// axes, on them, far out), forward and back, and across points given twice.
TEST(Path, StepsLandWhereThePathSamples) {
  struct Case {
    const char* name;
    std::initializer_list<PathPoint> points;
    bool smooth;
  } const cases[] = {
      {"rising, right of and below the axes", {{30, 200}, {20, 180}, {40, 160}, {20, 140}, {40, 120}}, true},
      {"left of and above the axes", {{-30, -200}, {-20, -180}, {-40, -160}, {-20, -140}}, true},
      {"across both axes", {{-30, 20}, {25, -10}, {-15, -40}, {20, 35}}, true},
      {"on an axis", {{0, 50}, {0, 10}, {0, -30}}, false},
      {"speeds along it", {{10, 200, 100}, {0, 180, 40}, {20, 160, 250}, {0, 140, 100}}, true},
      {"a point given twice", {{5, 5}, {50, 5}, {50, 5}, {50, 40}}, false},
      {"far out", {{1e15, 3e15}, {1e15 + 7, 3e15 - 3}, {1e15 + 2, 3e15 - 11}}, true},
      {"right of an axis by a hair", {{1e-305, 200}, {3e-306, 180}, {2e-305, 160}, {1e-307, 140}}, true},
  };
  auto turned = [](double d) { return d >= 180 ? d - 180 : d + 180; };
  for (const Case& c : cases) {
    const Path p = make_path(c.points, c.smooth, false, 6);
    for (const double speed : {0.37, -0.37, 1.6}) {
      PathFollow f;
      f.absolute = true;
      f.speed = speed;
      f.position = speed < 0 ? 1 : 0;
      int steps = 0;
      for (PathStep s; !s.ended; ++steps) {
        ASSERT_LT(steps, 100000) << c.name;
        s = advance(p, f);
        const PathSample at = p.sample(f.position);
        ASSERT_EQ(s.x, at.x) << c.name << ", speed " << speed << ", step " << steps;
        ASSERT_EQ(s.y, at.y) << c.name << ", speed " << speed << ", step " << steps;
        ASSERT_EQ(s.direction, speed < 0 ? turned(at.direction) : at.direction)
            << c.name << ", speed " << speed << ", step " << steps;
      }
      EXPECT_GT(steps, 10) << c.name;
    }
  }
}

// What a step keeps from the last one (the follower's speed and scale and what comes of them)
// is the path's, not the follower's: followers taking turns on one path, changing speed or
// scale on the way, and the path given a point meanwhile, step as each would on a path of
// its own, to the bit.
TEST(Path, FollowersTakingTurnsStepAsIfAlone) {
  struct Case {
    double speed, scale;
    bool absolute;
  } const cases[] = {{0.4, 1, true}, {0.4, 2, true}, {0.9, 1, false}, {0.4, 1, false}, {0.25, 0.5, true}};
  auto smooth = [] {
    return make_path({{30, 200}, {20, 180}, {40, 160}, {20, 140}, {40, 120}}, true, false, 6);
  };
  Path shared = smooth();
  std::vector<Path> own;
  std::vector<PathFollow> on_shared, on_own;
  for (const Case& c : cases) {
    own.push_back(smooth());
    PathFollow f;
    f.speed = c.speed;
    f.scale = c.scale;
    f.absolute = c.absolute;
    f.xstart = 300;
    f.ystart = 100;
    on_shared.push_back(f);
    on_own.push_back(f);
  }
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (int step = 0; step < 400; ++step) {
    if (step == 150) {
      for (PathFollow* f : {&on_shared[1], &on_own[1]}) f->speed = 0.7;
      for (PathFollow* f : {&on_shared[3], &on_own[3]}) f->scale = 1.5;
    }
    if (step == 250) {
      shared.add_point(20, 100);
      for (Path& p : own) p.add_point(20, 100);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const PathStep a = advance(shared, on_shared[i]), b = advance(own[i], on_own[i]);
      ASSERT_EQ(bits(a.x), bits(b.x)) << "follower " << i << ", step " << step;
      ASSERT_EQ(bits(a.y), bits(b.y)) << "follower " << i << ", step " << step;
      ASSERT_EQ(bits(a.direction), bits(b.direction)) << "follower " << i << ", step " << step;
      ASSERT_EQ(bits(on_shared[i].position), bits(on_own[i].position))
          << "follower " << i << ", step " << step;
      ASSERT_EQ(a.ended, b.ended) << "follower " << i << ", step " << step;
    }
  }
}

// A follower asks near where it asked last; whatever order the questions come in (forward in
// small steps, back, leaps, across points given twice, at the very end), the answers are
// those of a path asked once.
TEST(Path, SamplesInAnyOrderAnswerAsAFreshPath) {
  struct Case {
    const char* name;
    std::initializer_list<PathPoint> points;
    bool smooth, closed;
  } const cases[] = {
      {"straight, a point given twice", {{0, 0, 100}, {50, 0, 50}, {50, 0, 70}, {50, 40, 200}}, false, false},
      {"a smooth rising curve",
       {{10, 200, 100}, {0, 180, 100}, {20, 160, 30}, {0, 140, 100}, {20, 120, 100}},
       true,
       false},
      {"a smooth loop", {{0, 0, 100}, {100, 0, 100}, {100, 100, 50}, {0, 100, 100}}, true, true},
      {"straight, one speed all along", {{0, 0, 70}, {50, 0, 70}, {50, 40, 70}}, false, false},
      {"a smooth curve, one speed all along",
       {{10, 200, 70}, {0, 180, 70}, {20, 160, 70}, {0, 140, 70}},
       true,
       false},
  };
  std::vector<double> asked;
  for (int k = 0; k <= 400; ++k) asked.push_back(k / 400.0);
  for (int k = 400; k >= 0; k -= 7) asked.push_back(k / 400.0);
  for (const double leap : {0.9, 0.1, 1.0, 0.0, 0.5, 1.0, 0.333, 0.334, -1.0, 2.0}) asked.push_back(leap);
  for (const Case& c : cases) {
    const Path used = make_path(c.points, c.smooth, c.closed, 6);
    EXPECT_EQ(used.start().x, make_path(c.points, c.smooth, c.closed, 6).sample(0).x) << c.name;
    EXPECT_EQ(used.start().y, make_path(c.points, c.smooth, c.closed, 6).sample(0).y) << c.name;
    for (const double at : asked) {
      const PathSample fresh = make_path(c.points, c.smooth, c.closed, 6).sample(at);
      const double speed = used.speed_at(at);
      const PathSample s = used.sample(at);
      EXPECT_EQ(s.x, fresh.x) << c.name << " at " << at;
      EXPECT_EQ(s.y, fresh.y) << c.name << " at " << at;
      EXPECT_EQ(s.speed, fresh.speed) << c.name << " at " << at;
      EXPECT_EQ(speed, fresh.speed) << c.name << " at " << at;
      EXPECT_EQ(s.direction, fresh.direction) << c.name << " at " << at;
    }
  }
}

}  // namespace
}  // namespace nyla
