#include <gtest/gtest.h>

#include "tests/engine/world_fixture.hpp"

namespace nyla::test {
namespace {

struct t_facer : Instance {
  NYLA_OBJECT(t_facer, Instance)
};
NYLA_DEFINE(t_facer, .sprite = "spr_box")

std::unique_ptr<Harness> empty_room() {
  return start([] { return std::vector<RoomDef>{room(0, "r0")}; });
}

double turned(double d) { return d >= 180 ? d - 180 : d + 180; }

// Read now and then, over a curve walked there and back, the direction is that of the
// segment under the instance at the time, turned round on the way back.
TEST(Facing, PathStepsFaceTheirSegmentWheneverRead) {
  auto h = empty_room();
  World& w = h->world();
  auto& m = w.create<t_facer>(0, 0);
  const PathId id = w.path_add();
  Path& p = *w.path(id);
  p.set_smooth(true);
  for (const PathPoint& at :
       std::initializer_list<PathPoint>{{0, 0}, {30, -10}, {20, -40}, {50, -60}, {40, -90}})
    p.add_point(at.x, at.y);
  m.path_start(id, 3, PathEnd::Reverse, true);
  int reads = 0, back = 0;
  for (int step = 1; step <= 120; ++step) {
    h->step();
    if (step % 4 != 0 && step % 7 != 0) continue;
    const double d = p.sample(m.path_position.v).direction;
    const bool backwards = m.path_speed.v < 0;
    EXPECT_EQ(m.direction().v, backwards ? turned(d) : d) << "step " << step;
    ++reads;
    back += backwards;
  }
  EXPECT_GT(back, 0);
  EXPECT_LT(back, reads);
}

// The direction set outright wins until the next step on a path, which faces the path again
// even on the segment it faced before; speeds set meanwhile go the way the path faced.
TEST(Facing, OutrightDirectionsAndPathStepsTakeTurns) {
  auto h = empty_room();
  World& w = h->world();
  auto& m = w.create<t_facer>(0, 0);
  const PathId line = w.assets().paths->id("path_line");  // (0,0) to (100,0)
  m.set_direction(90);
  m.path_start(line, 10, PathEnd::Stop, true);
  h->step();
  m.set_speed(5);  // along the path's 0 degrees, not the 90 set before it
  EXPECT_EQ(m.hspeed(), 5);
  EXPECT_EQ(m.vspeed(), 0);

  m.set_direction(90);
  EXPECT_EQ(m.direction(), 90);
  h->step();
  EXPECT_EQ(m.direction().v, 0);

  m.set_hspeed(0);
  m.set_vspeed(-2);
  EXPECT_EQ(m.direction(), 90);
  h->step();
  EXPECT_EQ(m.direction().v, 0);

  m.path_start(line, -10, PathEnd::Stop, true);
  h->step();
  EXPECT_EQ(m.direction().v, 180);

  // A step that does not move the instance leaves its direction alone.
  const double at = m.path_position.v;
  m.set_direction(45);
  m.path_start(line, 0, PathEnd::Stop, true);
  m.path_position = at;
  h->step();
  EXPECT_EQ(m.x.v, 90);
  EXPECT_EQ(m.direction(), 45);
}

}  // namespace
}  // namespace nyla::test
