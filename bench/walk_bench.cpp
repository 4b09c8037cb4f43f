// The walking girl's costs: a playable room's whole frame while she walks, and a grid search
// across a room on its real blockers (every playable room is one screen wide).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/motion/grid.hpp"
#include "engine/world/api.hpp"
#include "game/characters/blockers.hpp"
#include "game/characters/player.hpp"
#include "game/characters/room_grid.hpp"
#include "harness/harness.hpp"

namespace nyla::game {
namespace {

void report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
}

// The port clearing with everything a playable room holds; she walks from one end of the
// floor to the other and back, a press whenever she stands.
void BM_PortClearingFrameWhileSheWalks(benchmark::State& state) {
  Harness h;
  h.room("10");
  h.step(10);
  World& w = h.world();
  bool right = true;
  double walking = 0, frames = 0;
  std::vector<double> micros;
  micros.reserve(1 << 20);
  for (auto _ : state) {
    InputFrame in;
    if (!exists<obj_player>()) {
      in.mouse_x = right ? 740 : 120;
      in.mouse_y = right ? 300 : 370;
      in.pressed[0] = in.down[0] = true;
      right = !right;
    }
    const auto t0 = std::chrono::steady_clock::now();
    w.frame(in);
    const auto t1 = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    walking += exists<obj_player>() ? 1 : 0;
    frames += 1;
  }
  report(state, micros);
  state.counters["walking"] = frames > 0 ? walking / frames : 0;  // share of frames she walked
}
BENCHMARK(BM_PortClearingFrameWhileSheWalks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

struct Query {
  double xs, ys, xg, yg;
};

// The machine room's floor with its lift blocker raised in the middle of it: the searches
// run from end to end of the floor, round it.
void BM_GridSearchAcrossARoom(benchmark::State& state) {
  PathGrid grid(0, 0, 854 / kGridCell, 480 / kGridCell);
  for (const BlockerRect& b : room_blockers(17))
    grid.add_rectangle(b.col * 16, b.row * 16, (b.col + b.cols) * 16 - 1, (b.row + b.rows) * 16 - 1);
  grid.add_rectangle(160, 272, 303, 319);  // the raised lift
  grid.add_rectangle(400, 288, 431, 399);  // and a wall with a gap at the front
  const Query queries[] = {{100, 400, 760, 290}, {760, 290, 100, 400}, {100, 290, 760, 400},
                           {230, 400, 700, 300}, {700, 410, 150, 330}, {120, 300, 740, 300}};
  Path path;
  for (const Query& q : queries)
    if (!grid.find_path(q.xs, q.ys, q.xg, q.yg, true, path)) {
      state.SkipWithError("a query found no path");
      return;
    }
  std::vector<double> micros;
  micros.reserve(1 << 20);
  std::size_t i = 0;
  for (auto _ : state) {
    const Query& q = queries[i++ % std::size(queries)];
    const auto t0 = std::chrono::steady_clock::now();
    const bool found = grid.find_path(q.xs, q.ys, q.xg, q.yg, true, path);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(found);
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  report(state, micros);
}
BENCHMARK(BM_GridSearchAcrossARoom)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace nyla::game
