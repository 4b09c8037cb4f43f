/*
 * Checks instance motion, collision boxes, hit tests and path following against positions worked
 * out by hand, then the tolerant comparisons of Real and the repeatability of Random. The motion
 * tests build a one-room harness, create small test objects in its world, set their motion and
 * step whole frames before reading positions back. Each harness belongs to one test or table row,
 * so instances don't carry over between them. The number tests need no world, but one of them
 * changes the tolerance shared by every Real and has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/real.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::test {
namespace {

// Counts its path_end events, so a test can tell an event that fired once from one that repeated
// or never came.
struct t_mover : Instance {
  NYLA_OBJECT(t_mover, Instance)
  int ends = 0;
  void path_end() override { ++ends; }
};
NYLA_DEFINE(t_mover, .sprite = "spr_box")

struct t_wall : Instance {
  NYLA_OBJECT(t_wall, Instance)
};
// The solid flag is what the move_outside_solid and place_free checks rely on; t_mover is defined
// without it.
NYLA_DEFINE(t_wall, .sprite = "spr_box", .solid = true)

struct t_wall_kid : t_wall {
  // Exists so that a query for t_wall has a descendant to find.
  NYLA_OBJECT(t_wall_kid, t_wall)
};
NYLA_DEFINE(t_wall_kid, .sprite = "spr_box", .solid = true)

std::unique_ptr<Harness> empty_room() {
  return start([] { return std::vector<RoomDef>{room(0, "r0")}; });
}

TEST(Motion, SpeedDirectionAndTheirParts) {
  auto h = empty_room();
  auto& m = h->world().create<t_mover>(100, 100);
  m.motion_set(90, 4);  // up
  EXPECT_EQ(m.hspeed(), 0);
  EXPECT_EQ(m.vspeed(), -4);
  // Changing one component keeps the other: (3, -4) gives speed 5, and the direction is about
  // 53.13 degrees because y grows downwards while angles grow upwards.
  m.set_hspeed(3);
  EXPECT_EQ(m.speed(), 5);
  EXPECT_NEAR(m.direction().v, std::atan2(4, 3) * 180 / M_PI, 1e-9);
  h->step();
  EXPECT_EQ(m.x, 103);
  EXPECT_EQ(m.y, 96);
  EXPECT_EQ(m.xprevious, 100);
  m.friction = 2;
  // The last step would take 1 down to -1; friction stops at zero instead of reversing the motion.
  h->step(3);  // 5 -> 3 -> 1 -> 0
  EXPECT_EQ(m.speed(), 0);
  double x0 = m.x, y0 = m.y;
  // The target is 50 away, so the unit vector is (0.6, 0.8). Friction is still 2, which leaves
  // speed 8 and a move of (4.8, 6.4).
  m.move_towards_point(x0 + 30, y0 + 40, 10);
  h->step();
  EXPECT_EQ(m.x, x0 + 6 - 2 * 0.6);  // friction applies before the move
  EXPECT_EQ(m.y, y0 + 8 - 2 * 0.8);
}

// Starts at speed 2 to the right in its create event.
struct t_runner : Instance {
  NYLA_OBJECT(t_runner, Instance)
  void create() override { set_hspeed(2); }
};
NYLA_DEFINE(t_runner, .sprite = "spr_box")

// Movement looks only at the instances that were given a speed or a path; whichever way the
// motion came, it moves them, and one that stood still moves again when it is given a speed.
TEST(Motion, WhateverGivesItMotionMovesIt) {
  struct Case {
    const char* what;
    std::function<Instance&(World&)> make;
    // Runs once, after the first of the three frames; an empty function is skipped.
    std::function<void(Instance&)> after_a_frame;
    double x_after_three;
  };
  const Case cases[] = {
      {"a speed in its create event", [](World& w) -> Instance& { return w.create<t_runner>(0, 0); }, {}, 6},
      {"a speed set after creation",
       [](World& w) -> Instance& {
         Instance& i = w.create<t_mover>(0, 0);
         i.motion_set(0, 3);
         return i;
       },
       {},
       9},
      {"stopped at once, given a speed a frame later",
       [](World& w) -> Instance& {
         // Frame one passes at speed 0, then two frames at speed 1 end at x = 2.
         Instance& i = w.create<t_runner>(0, 0);
         i.set_speed(0);
         return i;
       },
       [](Instance& i) { i.set_hspeed(1); }, 2},
      {"changed into another object while moving",
       [](World& w) -> Instance& { return w.change(w.create<t_runner>(0, 0), t_mover::object_id()); },
       {},
       6},
      {"on the table's path from (0, 0) to (100, 0)",
       [](World& w) -> Instance& {
         Instance& i = w.create<t_mover>(0, 0);
         i.path_start(w.assets().paths->id("path_line"), 4, PathEnd::Stop, true);
         return i;
       },
       {},
       12},
  };
  for (const Case& c : cases) {
    auto h = empty_room();
    World& w = h->world();
    // Keeps the id, not the reference, and looks the instance up again after the frames have run.
    const InstanceId id = c.make(w).id();
    h->step();
    if (c.after_a_frame) c.after_a_frame(*w.find(id));
    h->step(2);
    EXPECT_EQ(w.find(id)->x, c.x_after_three) << c.what;
  }
}

TEST(Motion, CollisionBoxesFollowOriginScaleAndMirroring) {
  auto h = empty_room();
  auto& m = h->world().create<t_mover>(100, 100);  // 32 x 32, origin at the centre
  Box b = m.bbox();
  // Edges are inclusive pixels: 100 - 16 = 84, and 32 pixels from there end at 115.
  EXPECT_EQ(b.left, 84);
  EXPECT_EQ(b.right, 115);
  // Mirroring about a centred origin leaves the box centred, so only the doubled width shows: 68
  // to 131.
  m.image_xscale = -2;
  b = m.bbox();
  EXPECT_EQ(b.left, 100 - 32);
  EXPECT_EQ(b.right, 100 + 32 - 1);
  m.sprite_index = h->world().sprite("spr_other");  // 10 x 20, origin top-left, box x 2..7
  m.image_xscale = 1;
  b = m.bbox();
  EXPECT_EQ(b.left, 102);
  EXPECT_EQ(b.right, 107);
  // The mask's box and origin replace those of the sprite, so the left edge is back at 84.
  m.mask_index = h->world().sprite("spr_box");
  EXPECT_EQ(m.bbox().left, 84);
}

// The point test answers as the whole box does, edges, mirroring and fractions included.
TEST(Motion, ThePointTestAgreesWithTheBox) {
  auto h = empty_room();
  World& w = h->world();
  struct Look {
    const char* what;
    double x, y, xscale, yscale;
    const char* sprite;  // nullptr: none
    const char* mask;    // nullptr: the sprite's own box
  };
  const Look looks[] = {
      {"plain", 100, 100, 1, 1, "spr_box", nullptr},
      {"mirrored and stretched", 100.25, 99.5, -2, 1.5, "spr_box", nullptr},
      {"flipped", 40.75, 60, 1, -1, "spr_other", nullptr},
      {"masked", 100, 100, 1, 1, "spr_other", "spr_box"},
      {"no picture", 100, 100, 1, 1, nullptr, nullptr},
  };
  for (const Look& l : looks) {
    auto& m = w.create<t_mover>(l.x, l.y);
    m.sprite_index = l.sprite ? w.sprite(l.sprite) : kNone;
    m.mask_index = l.mask ? w.sprite(l.mask) : kNone;
    m.image_xscale = l.xscale;
    m.image_yscale = l.yscale;
    const Box b = m.bbox();
    int inside = 0;
    // Quarter steps are exact in binary, so the samples don't drift and can land right on the
    // edges of boxes placed at fractions such as 100.25.
    for (double px = 30; px <= 170; px += 0.25)
      for (double py = 30; py <= 170; py += 0.25) {
        ASSERT_EQ(m.bbox_contains(px, py), b.contains(px, py)) << l.what << " at " << px << ", " << py;
        inside += b.contains(px, py);
      }
    // Guards against empty agreement: two tests that both always said no would pass the loop
    // above. With neither sprite nor mask, no point may be inside.
    EXPECT_EQ(inside > 0, l.sprite != nullptr) << l.what;
    m.instance_destroy();
  }
}

TEST(Motion, HitTestsIncludeDescendantsAndSkipSelf) {
  auto h = empty_room();
  World& w = h->world();
  auto& m = w.create<t_mover>(100, 100);
  auto& kid = w.create<t_wall_kid>(200, 100);
  EXPECT_EQ(w.instance_position(200, 100, t_wall::object_id()), &kid);
  EXPECT_EQ(w.instance_position(300, 100, t_wall::object_id()), nullptr);
  EXPECT_FALSE(w.place_meeting(m, 100, 100, t_wall::object_id()));
  // At x = 170 the mover's box reaches 185 and the wall's starts at 184, so they overlap.
  EXPECT_TRUE(w.place_meeting(m, 170, 100, t_wall::object_id()));
  EXPECT_FALSE(w.place_meeting(m, 100, 100, t_mover::object_id()));  // never itself
  // The gap runs from the mover's right edge, 115, to the wall's left edge, 184, which is 69.
  EXPECT_NEAR(w.distance_to_object(m, t_wall::object_id()), 200 - 16 - 115, 1e-9);
  // With no other t_mover in the room, the distance comes back as a huge number.
  EXPECT_GT(w.distance_to_object(m, t_mover::object_id()), 1e6);
}

TEST(Motion, MoveOutsideSolidIsBounded) {
  auto h = empty_room();
  World& w = h->world();
  w.create<t_wall>(100, 100);
  auto& m = w.create<t_mover>(110, 100);
  // The wall covers 84 to 115, so the mover's left edge must reach 116, which puts x at 132. A
  // limit of 10 fails, yet the partial move to 120 is kept.
  EXPECT_FALSE(w.move_outside_solid(m, 0, 10));  // needs 22 pixels
  EXPECT_EQ(m.x, 120);
  EXPECT_TRUE(w.move_outside_solid(m, 0, 100));
  EXPECT_EQ(m.x, 132);
  EXPECT_TRUE(w.place_free(m, m.x.v, m.y.v));
}

TEST(Motion, PathFollowingEndsWithItsEvent) {
  auto h = empty_room();
  World& w = h->world();
  auto& m = w.create<t_mover>(10, 10);
  const PathId line = w.assets().paths->id("path_line");  // (0,0) to (100,0)
  ASSERT_NE(line, kNone);
  m.path_start(line, 25, PathEnd::Stop, true);
  // The absolute start takes the mover off (10, 10) and onto the path; 25 of its 100 pixels is
  // position 0.25.
  h->step();
  EXPECT_NEAR(m.path_position.v, 0.25, 1e-9);
  EXPECT_EQ(m.x, 25);
  EXPECT_EQ(m.y, 0);
  h->step(3);
  EXPECT_EQ(m.x, 100);
  EXPECT_EQ(m.ends, 1);
  EXPECT_EQ(m.path_index, kNone);
  // Relative placement and a run-time path.
  PathId p = w.path_add();
  w.path(p)->add_point(0, 0);
  w.path(p)->add_point(0, 50);
  // Relative placement starts the path at the mover's current (100, 0), so five steps of 10 end at
  // (100, 50).
  m.path_start(p, 10, PathEnd::Stop, false);
  h->step(5);
  EXPECT_EQ(m.x, 100);
  EXPECT_EQ(m.y, 50);
  m.path_start(p, 10, PathEnd::Stop, true);
  // Half of 50 is y = 25, and the next step adds 10 to reach 35.
  m.path_position = 0.5;  // writable
  h->step();
  EXPECT_EQ(m.y, 35);
}

TEST(Numbers, RealsCompareWithTheGameTolerance) {
  Real v = 0;
  // Ten additions of 0.1 in doubles fall just short of 1, so a plain comparison would call the sum
  // less than 1.
  for (int i = 0; i < 10; ++i) v += 0.1;
  EXPECT_TRUE(v == 1);
  EXPECT_FALSE(v < 1);
  EXPECT_TRUE(v >= 1);
  Real a = 0.5;
  EXPECT_TRUE(a + 0.000001 == 0.5);  // inside the default tolerance
  // The tolerance is static, so it is restored before the test ends; the check in between is an
  // EXPECT, which doesn't return early.
  double saved = Real::epsilon;
  Real::epsilon = 0.000001;
  EXPECT_FALSE(Real(0.5) == Real(0.50001));
  Real::epsilon = saved;
  EXPECT_TRUE(Real(19) < 20);
  EXPECT_EQ(Real(2.6).i(), 3);
}

TEST(Numbers, SeededRandomIsReproducible) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
  int lo = 0, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    int r = a.irandom_range(3, 5);
    ASSERT_GE(r, 3);
    ASSERT_LE(r, 5);
    // Both ends of the range can be drawn. Three equal chances give about 667 each in 2000 draws,
    // well above the 500 asked for below.
    lo += r == 3;
    hi += r == 5;
    double d = a.random_range(1, 2);
    ASSERT_GE(d, 1);
    ASSERT_LT(d, 2);
  }
  EXPECT_GT(lo, 500);
  EXPECT_GT(hi, 500);
  // A value listed twice has twice the chance.
  int ones = 0;
  for (int i = 0; i < 3000; ++i) ones += a.choose({1, 1, 2}) == 1;
  EXPECT_NEAR(ones / 3000.0, 2.0 / 3, 0.05);
  // Reseeding derives from the run's seed: two runs with the same seed agree after it.
  a.seed_run(7);
  b.seed_run(7);
  a.reseed();
  b.reseed();
  EXPECT_EQ(a.next(), b.next());
}

}  // namespace
}  // namespace nyla::test
