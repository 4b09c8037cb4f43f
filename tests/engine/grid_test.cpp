/*
 * Checks the grid path finder from three sides: exact expected points on small hand-drawn maps,
 * refusals that must change nothing, and a slow reference search on random mazes. Maps drawn as
 * strings become a PathGrid through grid_from, find_path fills a Path, and expect_walkable samples
 * that path against the same grid. The random test compares path lengths with brute_distance,
 * which counts in cells, so its result is multiplied by kCell. The shared helpers put the grid
 * origin at (0,0); a test with another origin has to do its own arithmetic.
 */
#include "engine/motion/grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace nyla {
namespace {

constexpr int kCell = 16;

// Cell n covers 16n up to but not including 16n + 16, so centre(1) is 24 and centre(7) is 120.
double centre(int cell) { return cell * kCell + kCell / 2.0; }

// '#' blocked, anything else free; 'S' and 'G' mark cells for the test to find.
PathGrid grid_from(const std::vector<std::string>& map) {
  // The width comes from the first row alone, so the other rows must be at least that long, or
  // map[r][c] reads past their end.
  PathGrid g(0, 0, static_cast<int>(map[0].size()), static_cast<int>(map.size()), kCell);
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c)
      if (map[r][c] == '#') g.block_cell(c, r);
  return g;
}

// The mark's position is handed back through the loop variables themselves, which are references
// to the caller's. FAIL needs a function returning void, and it ends this helper, not the test
// that called it.
void find_mark(const std::vector<std::string>& map, char mark, int& col, int& row) {
  for (row = 0; row < static_cast<int>(map.size()); ++row)
    for (col = 0; col < static_cast<int>(map[row].size()); ++col)
      if (map[row][col] == mark) return;
  FAIL() << "no " << mark;
}

std::string blocked_map(const PathGrid& g) {
  std::string s;
  for (int r = 0; r < g.rows(); ++r) {
    for (int c = 0; c < g.cols(); ++c) s += g.cell_blocked(c, r) ? '#' : '.';
    s += '\n';
  }
  return s;
}

// Walks the polyline in small steps: once out of the start cell, every step is on a free cell.
void expect_walkable(const PathGrid& g, const Path& p) {
  // The start cell is found without subtracting a grid origin, so this helper fits grids at (0,0).
  // The path must have at least one point.
  const auto& pts = p.points();
  const int sc = static_cast<int>(std::floor(pts.front().x / kCell));
  const int sr = static_cast<int>(std::floor(pts.front().y / kCell));
  bool left_start = false;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const double len = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // Four samples to the pixel: a diagonal step of 22.6 pixels gets 90. The minimum of 1 keeps a
    // segment of zero length from dividing by zero in k / n.
    const int n = std::max(1, static_cast<int>(len * 4));
    for (int k = 0; k <= n; ++k) {
      const double x = std::lerp(pts[i - 1].x, pts[i].x, static_cast<double>(k) / n);
      const double y = std::lerp(pts[i - 1].y, pts[i].y, static_cast<double>(k) / n);
      const bool in_start =
          static_cast<int>(std::floor(x / kCell)) == sc && static_cast<int>(std::floor(y / kCell)) == sr;
      // Once set, this stays set, so a path that leaves a blocked start cell and later crosses it
      // again fails. The exemption covers the walk out and nothing after it.
      left_start = left_start || !in_start;
      if (left_start) {
        ASSERT_FALSE(g.blocked_at(x, y)) << "segment " << i << " at " << x << "," << y;
      }
    }
  }
}

// Plain Dijkstra over the same moves, in cell units; infinity when unreachable.
double brute_distance(const PathGrid& g, int sc, int sr, int gc, int gr, bool diagonal) {
  // Picking the nearest open cell by scanning them all makes this quadratic in the number of
  // cells, which is fine for the 216 of the mazes. The start cell is not tested for being blocked,
  // and a goal equal to the start gives 0 at once, so the caller must rule out a blocked goal
  // itself.
  const int w = g.cols(), h = g.rows();
  std::vector<double> dist(static_cast<std::size_t>(w) * h, std::numeric_limits<double>::infinity());
  std::vector<bool> done(dist.size(), false);
  dist[sr * w + sc] = 0;
  for (;;) {
    int best = -1;
    for (int i = 0; i < w * h; ++i)
      if (!done[i] && std::isfinite(dist[i]) && (best < 0 || dist[i] < dist[best])) best = i;
    if (best < 0) return std::numeric_limits<double>::infinity();
    if (best == gr * w + gc) return dist[best];
    done[best] = true;
    const int c = best % w, r = best / w;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
        // Cells outside the grid count as blocked, so this line also keeps the index n below
        // within dist; it has to come before it.
        if (g.cell_blocked(c + dx, r + dy)) continue;
        // A diagonal needs both cells beside it free, the same rule find_path is held to. Without
        // it the reference would cut corners and come out shorter.
        if (dx != 0 && dy != 0 && (g.cell_blocked(c + dx, r) || g.cell_blocked(c, r + dy))) continue;
        const int n = (r + dy) * w + c + dx;
        // Settled cells need no check here: steps cost at least 1, so a cell taken later cannot
        // lower the distance of one taken earlier.
        dist[n] = std::min(dist[n], dist[best] + (dx != 0 && dy != 0 ? std::sqrt(2.0) : 1.0));
      }
  }
}

TEST(PathGrid, GoesAroundAWallThroughItsGap) {
  const std::vector<std::string> map = {
      "..........", "....#.....", ".S..#..G..", "....#.....", "....#.....", "..........",
  };
  PathGrid g = grid_from(map);
  int sc, sr, gc, gr;
  find_mark(map, 'S', sc, sr);
  find_mark(map, 'G', gc, gr);
  Path p;
  ASSERT_TRUE(g.find_path(centre(sc), centre(sr), centre(gc), centre(gr), true, p));
  expect_walkable(g, p);
  // Two diagonals up, two cells along row 0 and two diagonals down. The way round the bottom would
  // need 4 diagonals and 4 straight steps, two cells more, so the top is the one shortest side.
  EXPECT_NEAR(p.length(), kCell * (4 * std::sqrt(2.0) + 2), 1e-9);  // over the top gap
  // The wall's side cells forbid the diagonals at its end: the path runs along row 0.
  const std::vector<PathPoint> want = {
      {centre(1), centre(2)}, {centre(3), centre(0)}, {centre(5), centre(0)}, {centre(7), centre(2)}};
  // The seven cells passed shrink to four points, since centres in the middle of a straight run
  // are left out.
  ASSERT_EQ(p.points().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(p.points()[i].x, want[i].x) << i;
    EXPECT_EQ(p.points()[i].y, want[i].y) << i;
  }
  EXPECT_FALSE(p.smooth());
  EXPECT_FALSE(p.closed());
}

TEST(PathGrid, DiagonalNeedsBothSideCellsFree) {
  Path p;
  PathGrid closed = grid_from({"S#", "#G"});
  EXPECT_FALSE(closed.find_path(centre(0), centre(0), centre(1), centre(1), true, p));

  // With one side cell blocked the diagonal from (0,0) to (1,1) is still refused. The path goes
  // down one cell and right two, 3 cells in all, with its single turn at (0,1).
  PathGrid one_side = grid_from({"S#.", "..G"});
  ASSERT_TRUE(one_side.find_path(centre(0), centre(0), centre(2), centre(1), true, p));
  ASSERT_EQ(p.points().size(), 3u);
  EXPECT_EQ(p.points()[1].x, centre(0));
  EXPECT_EQ(p.points()[1].y, centre(1));
  EXPECT_NEAR(p.length(), 3.0 * kCell, 1e-9);
}

TEST(PathGrid, BlockedStartCellWalksOut) {
  PathGrid g = grid_from({
      "......",
      ".###..",
      ".###..",
      ".###..",
      "......",
  });
  Path p;
  // Standing just inside the blocker's right edge.
  ASSERT_TRUE(g.find_path(62, 30, centre(5), centre(4), true, p));
  // The start (62,30) lies in the blocked cell (3,1), which has free neighbours to the right and
  // above. The path begins at that exact point, not at the nearest free centre.
  EXPECT_EQ(p.points().front().x, 62);
  EXPECT_EQ(p.points().front().y, 30);
  expect_walkable(g, p);

  // Deep inside, with only blocked cells around: nowhere to go.
  EXPECT_FALSE(g.find_path(centre(2), centre(2), centre(5), centre(4), true, p));
  EXPECT_FALSE(g.find_path(centre(2), centre(2), centre(5), centre(4), false, p));
}

TEST(PathGrid, FailureLeavesTheOutputAlone) {
  PathGrid g = grid_from({
      "....#...",
      "....#...",
      "....#...",
      "....#...",
  });
  struct Case {
    const char* what;
    double xs, ys, xg, yg;
  };
  // These are the first coordinates past the grid, 128 and 64. The last column ends just before
  // 128, so a goal exactly on the edge is outside.
  const double right = 8 * kCell, bottom = 4 * kCell;
  const Case cases[] = {
      {"goal blocked", centre(0), centre(0), centre(4), centre(2)},
      {"goal behind the wall", centre(0), centre(0), centre(6), centre(0)},
      {"goal left of the grid", centre(0), centre(0), -0.5, centre(0)},
      {"goal on the right edge", centre(0), centre(0), right, centre(0)},
      {"goal below the grid", centre(0), centre(0), centre(1), bottom},
      {"goal not a number", centre(0), centre(0), std::nan(""), centre(0)},
      {"start outside", -1, centre(0), centre(1), centre(1)},
      {"start below", centre(0), bottom + 3, centre(1), centre(1)},
  };
  for (const Case& c : cases) {
    // The output is filled beforehand with values a successful search would replace, the smooth
    // flag included, so even a partial reset before the refusal shows.
    Path out;
    out.add_point(1, 2, 30);
    out.add_point(3, 4, 40);
    out.set_smooth(true);
    EXPECT_FALSE(g.find_path(c.xs, c.ys, c.xg, c.yg, true, out)) << c.what;
    ASSERT_EQ(out.points().size(), 2u) << c.what;
    EXPECT_EQ(out.points()[1].x, 3) << c.what;
    EXPECT_EQ(out.points()[1].speed, 40) << c.what;
    EXPECT_TRUE(out.smooth()) << c.what;
  }
}

TEST(PathGrid, PathRunsFromExactStartToExactGoal) {
  PathGrid g(0, 0, 20, 10, kCell);
  // Covers columns 3 to 5 and rows 0 to 7, which leaves rows 8 and 9 as the way under it. The
  // start is in cell (0,0) and the goal in cell (12,4), so the path has to turn at least once.
  g.add_rectangle(60, 0, 90, 120);
  const double xs = 5.5, ys = 9.25, xg = 200.3, yg = 70.9;
  Path p;
  ASSERT_TRUE(g.find_path(xs, ys, xg, yg, true, p));
  const auto& pts = p.points();
  ASSERT_GE(pts.size(), 3u);
  EXPECT_EQ(pts.front().x, xs);
  EXPECT_EQ(pts.front().y, ys);
  EXPECT_EQ(pts.back().x, xg);
  EXPECT_EQ(pts.back().y, yg);
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
    // Points between the ends are cell centres, so the remainder by 16 is 8. Exact comparison
    // works because such small multiples of 8 have exact doubles.
    EXPECT_EQ(std::fmod(pts[i].x, kCell), kCell / 2.0) << i;
    EXPECT_EQ(std::fmod(pts[i].y, kCell), kCell / 2.0) << i;
    EXPECT_EQ(pts[i].speed, 100);
  }
  expect_walkable(g, p);

  // Off-centre ends join the run of centres at the first and last cell passed.
  PathGrid row(0, 0, 8, 1, kCell);
  // Start and goal lie in cells 0 and 7, but off the centre line, so neither merges with the
  // straight run. The run shrinks to its ends, the centres of cells 1 and 6.
  Path along;
  ASSERT_TRUE(row.find_path(3, 3, 120, 14, true, along));
  const std::vector<PathPoint> want = {{3, 3}, {centre(1), centre(0)}, {centre(6), centre(0)}, {120, 14}};
  ASSERT_EQ(along.points().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(along.points()[i].x, want[i].x) << i;
    EXPECT_EQ(along.points()[i].y, want[i].y) << i;
  }

  // Walked as a path that begins where she stands, the last step lands on the goal to the bit.
  PathFollow f;
  f.xstart = xs;
  f.ystart = ys;
  f.speed = 4.5;
  PathStep s;
  // Nothing here changes f between calls, so advance has to carry the progress in it. The bound of
  // 1000 turns a walk that would not end into a failure instead of a hang.
  for (int steps = 0; !(s = advance(p, f)).ended; ++steps) ASSERT_LT(steps, 1000);
  EXPECT_EQ(s.x, xg);
  EXPECT_EQ(s.y, yg);
}

TEST(PathGrid, SameCellGivesTheTwoPoints) {
  PathGrid g(0, 0, 4, 4, kCell);
  Path p;
  // Both points lie in cell (1,1), and no centre is put between them, which would make her walk a
  // detour. Standing right on the goal still succeeds, with two equal points and length 0.
  ASSERT_TRUE(g.find_path(17, 18, 30.5, 29, true, p));
  ASSERT_EQ(p.points().size(), 2u);
  EXPECT_EQ(p.points()[0].x, 17);
  EXPECT_EQ(p.points()[0].y, 18);
  EXPECT_EQ(p.points()[1].x, 30.5);
  EXPECT_EQ(p.points()[1].y, 29);

  ASSERT_TRUE(g.find_path(17, 18, 17, 18, true, p));  // standing on the goal
  EXPECT_EQ(p.points().size(), 2u);
  EXPECT_EQ(p.length(), 0);

  // Start and goal share this cell. A blocked start is tolerated, but a blocked goal is not, so
  // the search now fails.
  g.block_cell(1, 1);
  EXPECT_FALSE(g.find_path(17, 18, 30.5, 29, true, p));  // the goal cell is blocked
}

TEST(PathGrid, SameQueryGivesTheSamePath) {
  // An open field has many shortest paths; the choice among them must not drift.
  auto build = [] {
    PathGrid g(0, 0, 30, 20, kCell);
    g.add_rectangle(100, 40, 140, 200);
    return g;
  };
  PathGrid a = build(), b = build();
  Path first, again, other, fresh;
  ASSERT_TRUE(a.find_path(10, 300, 470, 12, true, first));
  // A different query between the two equal ones: anything the grid kept from it would show in the
  // third search. Grid b has answered nothing before, so its result must not depend on earlier use
  // either.
  ASSERT_TRUE(a.find_path(400, 20, 30, 30, false, other));
  ASSERT_TRUE(a.find_path(10, 300, 470, 12, true, again));
  ASSERT_TRUE(b.find_path(10, 300, 470, 12, true, fresh));
  for (const Path* p : {&again, &fresh}) {
    ASSERT_EQ(p->points().size(), first.points().size());
    for (std::size_t i = 0; i < first.points().size(); ++i) {
      EXPECT_EQ(p->points()[i].x, first.points()[i].x) << i;
      EXPECT_EQ(p->points()[i].y, first.points()[i].y) << i;
    }
  }
}

TEST(PathGrid, RectanglesBlockEveryCellTheyOverlap) {
  struct Case {
    double x1, y1, x2, y2;
    const char* blocked;
  };
  const Case cases[] = {
      {16, 16, 31, 31, "....\n.#..\n....\n"},     {16, 16, 32, 32, "....\n.##.\n.##.\n"},
      {31.5, 31.5, 16, 16, "....\n.#..\n....\n"},  // corners in any order
      {-50, -50, 0, 0, "#...\n....\n....\n"},      // clipped to the grid
      {40, 0, 500, 1, "..##\n....\n....\n"},      {15.99, 0, 16, 100, "##..\n##..\n##..\n"},
      {64, 0, 80, 40, "....\n....\n....\n"},  // wholly outside
      {0, 48, 63, 60, "....\n....\n....\n"},
  };
  // Both corners count as inside, each by the cell it falls in: 31 is still cell 1, while 32 is
  // cell 2 and so blocks one column and row more. For x from 15.99 to 16 that means columns 0 and
  // 1.
  for (const Case& c : cases) {
    PathGrid g(0, 0, 4, 3, kCell);
    g.add_rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(blocked_map(g), c.blocked) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }

  PathGrid g(0, 0, 4, 3, kCell);
  g.add_rectangle(0, 0, 63, 47);
  // Clearing uses the same inclusive corners: x from 16 to 47 is columns 1 and 2, y 16 is row 1.
  g.clear_rectangle(16, 16, 47, 16);
  EXPECT_EQ(blocked_map(g), "####\n#..#\n####\n");
  g.clear_all();
  EXPECT_EQ(blocked_map(g), "....\n....\n....\n");
}

TEST(PathGrid, CellsFollowTheGridOrigin) {
  // The grid spans x from 100 to 148 and y from 50 to 82, the far edges excluded. Points outside
  // read as blocked, so 99.9 and 148 are blocked although no rectangle touches them.
  PathGrid g(100, 50, 3, 2, kCell);
  g.add_rectangle(100, 50, 115, 65);
  struct Case {
    double x, y;
    bool blocked;
  };
  const Case cases[] = {{100, 50, true},  {115.9, 65.9, true},  {116, 50, false}, {100, 66, false},
                        {99.9, 60, true}, {147.9, 81.9, false}, {148, 60, true},  {120, 82, true}};
  for (const Case& c : cases) EXPECT_EQ(g.blocked_at(c.x, c.y), c.blocked) << c.x << "," << c.y;
  EXPECT_TRUE(g.cell_blocked(-1, 0));
  EXPECT_TRUE(g.cell_blocked(3, 0));
  g.block_cell(7, 7);  // outside: ignored
  EXPECT_EQ(blocked_map(g), "#..\n...\n");
}

TEST(PathGrid, FourNeighbourPathsTurnOnlyAtRightAngles) {
  PathGrid g(0, 0, 12, 12, kCell);
  // Blocks column 3 in rows 0 to 9, so the way leads through row 10: 9 cells down, 9 across and 7
  // up, 25 in all.
  g.add_rectangle(48, 0, 63, 150);
  Path p;
  ASSERT_TRUE(g.find_path(centre(1), centre(1), centre(10), centre(3), false, p));
  const auto& pts = p.points();
  for (std::size_t i = 1; i < pts.size(); ++i)
    EXPECT_TRUE(pts[i].x == pts[i - 1].x || pts[i].y == pts[i - 1].y) << i;
  EXPECT_NEAR(p.length(), kCell * (2 + 9 + 7 + 7), 1e-9);
  expect_walkable(g, p);
}

TEST(PathGrid, ShortestOnRandomMazes) {
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    // Unsigned arithmetic wraps, so the same mazes and queries come out on every run and platform.
    // The low bits of such a generator repeat quickly, so the lowest eight are dropped.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  int found = 0, missing = 0;
  for (const std::uint32_t density : {10u, 25u, 40u}) {
    for (int maze = 0; maze < 40; ++maze) {
      const int w = 18, h = 12;
      PathGrid g(0, 0, w, h, kCell);
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
          if (next(100) < density) g.block_cell(c, r);
      for (int q = 0; q < 8; ++q) {
        // Any start cell, blocked ones too.
        const int sc = static_cast<int>(next(w)), sr = static_cast<int>(next(h));
        const int gc = static_cast<int>(next(w)), gr = static_cast<int>(next(h));
        // Queries 3 and 7 of each maze go without diagonals, the other six with them.
        const bool diagonal = q % 4 != 3;
        Path p;
        const bool ok = g.find_path(centre(sc), centre(sr), centre(gc), centre(gr), diagonal, p);
        // A blocked goal is settled here because brute_distance would give 0 when it is also the
        // start, where find_path must refuse.
        const double want = g.cell_blocked(gc, gr) ? std::numeric_limits<double>::infinity()
                                                   : brute_distance(g, sc, sr, gc, gr, diagonal);
        const std::string what = "density " + std::to_string(density) + " maze " + std::to_string(maze) +
                                 " query " + std::to_string(q);
        ASSERT_EQ(ok, std::isfinite(want)) << what;
        if (!ok) {
          ++missing;
          continue;
        }
        ++found;
        EXPECT_NEAR(p.length(), want * kCell, 1e-9) << what;
        expect_walkable(g, p);
      }
    }
  }
  // The mazes must exercise both outcomes.
  EXPECT_GT(found, 400);
  // There are 3 densities, 40 mazes each and 8 queries a maze, 960 in all. The two bounds keep the
  // test from passing on mazes that are nearly all open or all shut.
  EXPECT_GT(missing, 100);
}

}  // namespace
}  // namespace nyla
