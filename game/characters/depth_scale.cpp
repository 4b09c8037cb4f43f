#include "game/characters/depth_scale.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/gameplay.hpp"

namespace nyla::game {

namespace {

enum class Test { AtLeast, Equal, AtMost };

// A run of `count` tests of one kind from `from` in steps of `step` pixels; the first gives
// `value`, each next one `delta` more. A single test is a run of one.
struct Run {
  Test test;
  int from, step, count;
  double value, delta;
};

struct Mode {
  Scaled who;
  int mode;
  std::vector<Run> runs;
};

// Even-y bands ("exact": odd y keep their scale) and at-or-below cascades (every y takes
// the value of the smallest threshold at or above it).
const std::vector<Mode>& modes() {
  static const std::vector<Mode> table = {
      {Scaled::Girl,
       1,
       {{Test::AtLeast, 368, 0, 1, 1, 0},
        {Test::Equal, 366, -2, 31, 0.994, -0.003},
        {Test::AtMost, 304, 0, 1, 0.901, 0}}},
      {Scaled::Cat,
       1,
       {{Test::AtLeast, 368, 0, 1, 1, 0},
        {Test::Equal, 366, -2, 31, 0.994, -0.003},
        {Test::AtMost, 304, 0, 1, 0.901, 0}}},
      {Scaled::Girl,
       2,
       {{Test::AtLeast, 358, 0, 1, 0.9, 0},
        {Test::AtMost, 356, -2, 10, 0.895, -0.005},
        {Test::AtMost, 336, -2, 18, 0.855, -0.005}}},
      {Scaled::Cat,
       2,
       {{Test::AtLeast, 358, 0, 1, 0.9, 0},
        {Test::Equal, 356, -2, 22, 0.895, -0.005},
        {Test::Equal, 312, -2, 5, 0.79, -0.005},
        {Test::AtMost, 302, 0, 1, 0.77, 0}}},
      {Scaled::Girl,
       3,
       {{Test::AtLeast, 380, 0, 1, 0.78, 0},
        {Test::Equal, 378, -2, 8, 0.777, -0.003},
        {Test::Equal, 362, -2, 6, 0.75, -0.003},
        {Test::Equal, 350, -2, 8, 0.731, -0.003},
        {Test::AtMost, 334, 0, 1, 0.707, 0}}},
      {Scaled::Cat,
       3,
       {{Test::AtLeast, 380, 0, 1, 0.78, 0},
        {Test::Equal, 378, -2, 8, 0.777, -0.003},
        {Test::Equal, 362, -2, 6, 0.75, -0.003},
        {Test::Equal, 350, -2, 8, 0.731, -0.003},
        {Test::AtMost, 334, 0, 1, 0.707, 0}}},
      {Scaled::Girl, 6, {{Test::AtLeast, 320, 0, 1, 0.72, 0}, {Test::AtMost, 318, -4, 12, 0.71, -0.01}}},
      {Scaled::Cat, 6, {{Test::AtLeast, 320, 0, 1, 0.6, 0}, {Test::AtMost, 318, -2, 10, 0.594, -0.006}}},
  };
  return table;
}

bool holds(Test t, double y, double threshold) {
  switch (t) {
    case Test::AtLeast: return y >= threshold;
    case Test::Equal: return y == threshold;
    case Test::AtMost: return y <= threshold;
  }
  return false;
}

// The tables' values are decimals of three places; keep them exact as written.
double decimal(double v) { return std::round(v * 1000) / 1000; }

// The last of a run's tests that holds at y, or -1. Its thresholds are monotone, so the tests
// that hold are all, none, one (equality), or a first or a last stretch of the run.
int last_holding(const Run& r, double y) {
  auto at = [&](int k) { return holds(r.test, y, r.from + k * r.step); };
  if (r.count <= 0) return -1;
  if (at(r.count - 1)) return r.count - 1;
  if (r.test == Test::Equal) {
    if (r.step == 0) return -1;
    const double k = std::floor((y - r.from) / r.step);
    for (const double c : {k, k + 1})  // the quotient may round either way
      if (c >= 0 && c < r.count && at(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
  }
  // The last does not hold: those that do are a first stretch, if any.
  if (!at(0)) return -1;
  int lo = 0, hi = r.count - 1;  // at(lo) holds, at(hi) does not
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    (at(mid) ? lo : hi) = mid;
  }
  return lo;
}

double look_up_scale(Scaled who, int mode, double y, double current) {
  for (const Mode& m : modes()) {
    if (m.who != who || m.mode != mode) continue;
    double out = current;
    for (const Run& r : m.runs)
      if (const int k = last_holding(r, y); k >= 0) out = decimal(r.value + k * r.delta);
    return out;
  }
  return current;
}

// What was asked last for one of the two, and the answer: the girl and the cat are asked
// every frame, mostly standing where they stood.
struct Asked {
  int mode = 0;
  std::uint64_t y = 0, current = 0;  // the bits, so that the answer is the same to the bit
  double scale = 0;
  bool known = false;
};
}  // namespace

double depth_scale(Scaled who, int mode, double y, double current) {
  static std::array<Asked, 2> last{};
  Asked& a = last[who == Scaled::Girl ? 0 : 1];
  const auto yb = std::bit_cast<std::uint64_t>(y), cb = std::bit_cast<std::uint64_t>(current);
  if (!a.known || a.mode != mode || a.y != yb || a.current != cb)
    a = {.mode = mode, .y = yb, .current = cb, .scale = look_up_scale(who, mode, y, current), .known = true};
  return a.scale;
}

void scrSize(int mode) {
  // In a room's first frame the tracker has not seen her yet: its 0 is no place of hers.
  const player_parent* t = the<player_parent>();
  if (!t || !t->has_followed()) return;
  each<obj_gameplay>([&](obj_gameplay& gp) { gp.value = depth_scale(Scaled::Girl, mode, t->yv, gp.value); });
}

void scrSizeMidnight(int mode) {
  each<midnight_parent>([&](midnight_parent& c) { c.size = depth_scale(Scaled::Cat, mode, c.yv, c.size); });
}

}  // namespace nyla::game
