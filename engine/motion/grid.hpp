#pragma once
#include <cstdint>
#include <vector>

#include "engine/motion/path.hpp"

namespace nyla {

// The walking grid of a room: square cells over a rectangle, each free or blocked, and a
// shortest-path search through the free cells.
//
// Search rules:
// - Shortest path over 8 neighbours (4 without diagonals), cost 1 straight and sqrt 2
//   diagonal: A* with the octile distance as heuristic (Manhattan without diagonals). With
//   diagonals it steps from jump point to jump point, skipping the runs of cells that
//   other paths of the same length cover, which keeps long rooms fast; the path is as short.
// - No corner cutting: a diagonal move needs both cells beside it free.
// - The start cell may be blocked: the search still leaves it, so a walker standing on the
//   edge of a blocker can walk out. A start outside the grid finds nothing.
// - A blocked goal cell, a goal outside the grid or an unreachable goal finds nothing:
//   find_path returns false and leaves `out` as it was.
// - The path is straight and open: the exact start point, the centres of the cells passed in
//   between (points on a straight run dropped) and the exact goal point. Start and goal in
//   one cell give just those two points.
// - Ties of equal cost estimate go to the cell further along, then to the one found first,
//   directions being tried in a fixed order (east, south, west, north, then the diagonals):
//   the same query on the same grid always gives the same path.
// The search keeps its arrays in the grid and marks them with a generation counter, so
// searches after the first allocate nothing.
class PathGrid {
 public:
  PathGrid(double left, double top, int cols, int rows, int cell = 16);

  double left() const { return left_; }
  double top() const { return top_; }
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int cell_size() const { return cell_; }

  // Cells outside the grid are ignored by the setters and read as blocked.
  void block_cell(int col, int row);
  void clear_cell(int col, int row);
  bool cell_blocked(int col, int row) const;
  void clear_all();

  // Every cell that the rectangle overlaps, edges included (a bounding box's right and
  // bottom are its last pixels), corners in any order.
  void add_rectangle(double x1, double y1, double x2, double y2);
  void clear_rectangle(double x1, double y1, double x2, double y2);

  bool blocked_at(double x, double y) const;  // outside the grid: blocked

  bool find_path(double xs, double ys, double xg, double yg, bool diagonal, Path& out);

 private:
  // Cells are stored with a one-cell blocked border, so neighbours need no bounds test.
  int index(int col, int row) const { return (row + 1) * stride_ + col + 1; }
  bool cell_of(double x, double y, int& col, int& row) const;
  void set_rectangle(double x1, double y1, double x2, double y2, bool blocked);
  bool search(int start, int goal, bool diagonal);
  void next_generation();
  // Costs in fixed point, a straight move being 2^32: sums of whole and diagonal moves then
  // compare exactly as their real lengths do on any grid this game makes, and the search
  // gives the same path whatever the compiler does to floating point.
  using Cost = std::int64_t;
  Cost distance(int from, int to) const;  // octile (Manhattan without diagonals), in cells
  // The first jump point from `from` in the direction, or -1: the goal, a cell with a
  // neighbour that only a path through it reaches as fast, or (diagonally) a cell from
  // which a straight run finds one.
  int jump(int from, int dx, int dy) const;
  int jump_straight(int from, int dx, int dy) const;

  // The open list: a binary heap with its keys inline and each cell's place in it kept, so
  // a cell is in it once and the heap never grows past the grid.
  struct Open {
    Cost f, g;
    std::uint32_t order;  // discovery order, for ties
    int cell;
  };
  static bool before(const Open& a, const Open& b);
  void heap_up(int at, Open item);
  int heap_pop();

  double left_, top_;
  int cols_, rows_, cell_, stride_;
  std::vector<std::uint8_t> blocked_;

  // Search state of a cell, valid only where its stamp equals the current generation.
  struct Node {
    Cost g;
    std::uint32_t seen;
    int parent;
    int place;  // index in heap_, -1 once closed
  };
  std::uint32_t generation_ = 0;
  std::vector<Node> nodes_;
  std::vector<Open> heap_;
  std::uint32_t next_order_ = 0;
  int goal_ = 0;
  bool diagonal_ = true;
  std::vector<PathPoint> points_;
};

}  // namespace nyla
