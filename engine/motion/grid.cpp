#include "engine/motion/grid.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nyla {

namespace {

constexpr std::int64_t kStraight = std::int64_t{1} << 32;
constexpr std::int64_t kDiagonal = static_cast<std::int64_t>(std::numbers::sqrt2 * kStraight + 0.5);

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

PathGrid::PathGrid(double left, double top, int cols, int rows, int cell)
    : left_(left),
      top_(top),
      cols_(std::max(cols, 0)),
      rows_(std::max(rows, 0)),
      cell_(std::max(cell, 1)),
      stride_(cols_ + 2) {
  const std::size_t n = static_cast<std::size_t>(stride_) * (rows_ + 2);
  blocked_.assign(n, 1);
  clear_all();
  nodes_.assign(n, Node{0, 0, -1, -1});
  heap_.reserve(n);
  points_.reserve(n + 2);
}

void PathGrid::block_cell(int col, int row) {
  if (col >= 0 && col < cols_ && row >= 0 && row < rows_) blocked_[index(col, row)] = 1;
}

void PathGrid::clear_cell(int col, int row) {
  if (col >= 0 && col < cols_ && row >= 0 && row < rows_) blocked_[index(col, row)] = 0;
}

bool PathGrid::cell_blocked(int col, int row) const {
  return col < 0 || col >= cols_ || row < 0 || row >= rows_ || blocked_[index(col, row)] != 0;
}

void PathGrid::clear_all() {
  for (int r = 0; r < rows_; ++r) std::fill_n(blocked_.begin() + index(0, r), cols_, std::uint8_t{0});
}

bool PathGrid::cell_of(double x, double y, int& col, int& row) const {
  const double c = std::floor((x - left_) / cell_), r = std::floor((y - top_) / cell_);
  if (!(c >= 0 && c < cols_ && r >= 0 && r < rows_)) return false;  // also rejects NaN
  col = static_cast<int>(c);
  row = static_cast<int>(r);
  return true;
}

bool PathGrid::blocked_at(double x, double y) const {
  int col, row;
  return !cell_of(x, y, col, row) || blocked_[index(col, row)] != 0;
}

void PathGrid::set_rectangle(double x1, double y1, double x2, double y2, bool blocked) {
  // Cell spans in doubles first, so far-off rectangles cannot overflow an int.
  const double c1 = std::floor((std::min(x1, x2) - left_) / cell_);
  const double c2 = std::floor((std::max(x1, x2) - left_) / cell_);
  const double r1 = std::floor((std::min(y1, y2) - top_) / cell_);
  const double r2 = std::floor((std::max(y1, y2) - top_) / cell_);
  if (!(c2 >= 0 && c1 < cols_ && r2 >= 0 && r1 < rows_)) return;
  const int cf = static_cast<int>(std::max(c1, 0.0)), cl = static_cast<int>(std::min(c2, cols_ - 1.0));
  const int rf = static_cast<int>(std::max(r1, 0.0)), rl = static_cast<int>(std::min(r2, rows_ - 1.0));
  for (int r = rf; r <= rl; ++r)
    std::fill(blocked_.begin() + index(cf, r), blocked_.begin() + index(cl, r) + 1, std::uint8_t{blocked});
}

void PathGrid::add_rectangle(double x1, double y1, double x2, double y2) {
  set_rectangle(x1, y1, x2, y2, true);
}
void PathGrid::clear_rectangle(double x1, double y1, double x2, double y2) {
  set_rectangle(x1, y1, x2, y2, false);
}

void PathGrid::next_generation() {
  if (++generation_ == 0) {
    for (Node& node : nodes_) node.seen = 0;
    generation_ = 1;
  }
  heap_.clear();
  next_order_ = 0;
}

inline PathGrid::Cost PathGrid::distance(int from, int to) const {
  const int dx = std::abs(from % stride_ - to % stride_), dy = std::abs(from / stride_ - to / stride_);
  if (!diagonal_) return (dx + dy) * kStraight;
  return std::abs(dx - dy) * kStraight + std::min(dx, dy) * kDiagonal;
}

// Lower f first; at equal f the cell further along (higher g), then the one found first.
inline bool PathGrid::before(const Open& a, const Open& b) {
  if (a.f != b.f) return a.f < b.f;
  if (a.g != b.g) return a.g > b.g;
  return a.order < b.order;
}

// Puts item into the hole at `at`, moving it up past every entry it comes before.
inline void PathGrid::heap_up(int at, Open item) {
  while (at > 0) {
    const int up = (at - 1) / 2;
    if (!before(item, heap_[up])) break;
    heap_[at] = heap_[up];
    nodes_[heap_[at].cell].place = at;
    at = up;
  }
  heap_[at] = item;
  nodes_[item.cell].place = at;
}

// The hole left at the top sinks along the lesser children to a leaf, and the last entry
// is put into it from there: fewer comparisons than sifting the last entry down.
inline int PathGrid::heap_pop() {
  const int top = heap_.front().cell;
  nodes_[top].place = -1;
  const Open last = heap_.back();
  heap_.pop_back();
  const int size = static_cast<int>(heap_.size());
  if (size == 0) return top;
  int at = 0;
  for (int child = 1; child < size; child = 2 * at + 1) {
    if (child + 1 < size && before(heap_[child + 1], heap_[child])) ++child;
    heap_[at] = heap_[child];
    nodes_[heap_[at].cell].place = at;
    at = child;
  }
  heap_up(at, last);
  return top;
}

int PathGrid::jump_straight(int from, int dx, int dy) const {
  const int step = dy * stride_ + dx;
  const int side = dx != 0 ? stride_ : 1;
  for (int c = from;;) {
    if (blocked_[c + step]) return -1;
    c += step;
    if (c == goal_) return c;
    // A side cell that the diagonal from the cell behind cannot reach, that one being blocked.
    if ((!blocked_[c - side] && blocked_[c - step - side]) ||
        (!blocked_[c + side] && blocked_[c - step + side]))
      return c;
  }
}

int PathGrid::jump(int from, int dx, int dy) const {
  if (dx == 0 || dy == 0) return jump_straight(from, dx, dy);
  const int step = dy * stride_ + dx;
  for (int c = from;;) {
    if (blocked_[c + step] || blocked_[c + dx] || blocked_[c + dy * stride_]) return -1;
    c += step;
    if (c == goal_ || jump_straight(c, dx, 0) >= 0 || jump_straight(c, 0, dy) >= 0) return c;
  }
}

bool PathGrid::search(int start, int goal, bool diagonal) {
  next_generation();
  diagonal_ = diagonal;
  goal_ = goal;
  // Straight directions first, then the diagonals.
  static constexpr int kDx[8] = {1, 0, -1, 0, 1, -1, -1, 1};
  static constexpr int kDy[8] = {0, 1, 0, -1, 1, 1, -1, -1};

  nodes_[start] = {0, generation_, -1, -1};
  heap_.push_back({});
  heap_up(0, {distance(start, goal), 0, next_order_++, start});

  while (!heap_.empty()) {
    const int cur = heap_pop();
    if (cur == goal) return true;
    const Node& node_cur = nodes_[cur];

    // Directions worth trying from here: all from the start (and without diagonals); after a
    // diagonal run its two straight parts and itself; after a straight run itself and the
    // sides that the blocked cell beside the last step makes this cell's own.
    int dirs[8][2];
    int count = 0;
    auto add = [&](int x, int y) {
      dirs[count][0] = x;
      dirs[count][1] = y;
      ++count;
    };
    if (!diagonal || node_cur.parent < 0) {
      for (int k = 0; k < (diagonal ? 8 : 4); ++k) add(kDx[k], kDy[k]);
    } else {
      const int px = sign(cur % stride_ - node_cur.parent % stride_);
      const int py = sign(cur / stride_ - node_cur.parent / stride_);
      if (px != 0 && py != 0) {
        add(px, 0);
        add(0, py);
        add(px, py);
      } else {
        add(px, py);
        const int back = cur - (py * stride_ + px);
        for (const int s : {1, -1}) {
          const int sx = px != 0 ? 0 : s, sy = px != 0 ? s : 0;
          const int side = sy * stride_ + sx;
          if (!blocked_[cur + side] && blocked_[back + side]) {
            add(sx, sy);
            add(px + sx, py + sy);
          }
        }
      }
    }

    const Cost g_cur = node_cur.g;
    for (int k = 0; k < count; ++k) {
      const int dx = dirs[k][0], dy = dirs[k][1];
      int next;
      if (diagonal) {
        next = jump(cur, dx, dy);
      } else {
        next = cur + dy * stride_ + dx;
        if (blocked_[next]) next = -1;
      }
      if (next < 0) continue;
      const Cost g = g_cur + distance(cur, next);
      Node& node = nodes_[next];
      if (node.seen == generation_) {
        if (node.place < 0 || g >= node.g) continue;  // closed, or no shorter
        node.g = g;
        node.parent = cur;
        // Same heuristic, lower g: the entry only moves up.
        heap_up(node.place, {g + distance(next, goal), g, heap_[node.place].order, next});
      } else {
        node = {g, generation_, cur, -1};
        heap_.push_back({});
        heap_up(static_cast<int>(heap_.size()) - 1, {g + distance(next, goal), g, next_order_++, next});
      }
    }
  }
  return false;
}

bool PathGrid::find_path(double xs, double ys, double xg, double yg, bool diagonal, Path& out) {
  int sc, sr, gc, gr;
  if (!cell_of(xs, ys, sc, sr) || !cell_of(xg, yg, gc, gr)) return false;
  const int start = index(sc, sr), goal = index(gc, gr);
  if (blocked_[goal]) return false;
  if (start != goal && !search(start, goal, diagonal)) return false;

  // Goal back to start along the runs between jump points, then read forwards: exact start,
  // the centre of every cell passed, exact goal.
  points_.clear();
  points_.push_back({xg, yg, 100});
  const double half = cell_ / 2.0;
  auto add_centre = [&](int c) {
    points_.push_back(
        {left_ + (c % stride_ - 1) * cell_ + half, top_ + (c / stride_ - 1) * cell_ + half, 100});
  };
  for (int c = goal; c != start;) {
    const int p = nodes_[c].parent;
    const int step = sign(p % stride_ - c % stride_) + sign(p / stride_ - c / stride_) * stride_;
    for (int x = c + step; x != p; x += step) add_centre(x);
    if (p != start) add_centre(p);
    c = p;
  }
  points_.push_back({xs, ys, 100});
  std::reverse(points_.begin(), points_.end());

  out.clear();
  out.set_smooth(false);
  out.set_closed(false);
  const std::size_t n = points_.size();
  PathPoint kept = points_[0];
  out.add_point(kept.x, kept.y);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const PathPoint& b = points_[i];
    const PathPoint& c = points_[i + 1];
    const double ax = b.x - kept.x, ay = b.y - kept.y, bx = c.x - b.x, by = c.y - b.y;
    if (std::fabs(ax * by - ay * bx) <= 1e-9 && ax * bx + ay * by > 0) continue;  // on a straight run
    kept = b;
    out.add_point(kept.x, kept.y);
  }
  out.add_point(points_[n - 1].x, points_[n - 1].y);
  return true;
}

}  // namespace nyla
