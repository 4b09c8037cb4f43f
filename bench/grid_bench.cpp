// Grid searches across a one-screen room and a long scrolling room with walls and boxes.
// Each benchmark cycles through its queries, one search an iteration; besides the mean it
// reports the median and the 99th percentile of single searches in microseconds (the very
// slowest is the scheduler's, not the search's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/motion/grid.hpp"

namespace {

struct Rect {
  double x1, y1, x2, y2;
};
struct Query {
  double xs, ys, xg, yg;
};
struct Room {
  int width, height;
  std::vector<Rect> blockers;
  std::vector<Query> queries;
};

const Room kScreen = {
    854,
    480,
    {
        {400, 0, 431, 399},    // wall, gap at the bottom
        {150, 100, 250, 180},  // boxes
        {600, 250, 700, 330},
        {100, 300, 180, 420},
        {520, 60, 560, 200},
    },
    {
        {20, 20, 830, 460},
        {20, 460, 830, 20},
        {830, 240, 20, 240},
        {300, 240, 500, 100},
        {200, 60, 650, 400},
        {760, 40, 60, 250},
    },
};

const Room kLong = {
    2500,
    480,
    {
        {800, 0, 831, 399},     // wall, gap at the bottom
        {1600, 80, 1631, 479},  // wall, gap at the top
        {300, 100, 420, 200},
        {1100, 250, 1300, 330},
        {1900, 150, 2050, 300},
        {2200, 0, 2231, 300},
    },
    {
        {20, 20, 2480, 460},
        {20, 460, 2480, 20},
        {2480, 240, 20, 240},
        {700, 300, 1700, 40},
        {1200, 100, 2400, 400},
        {40, 240, 1500, 240},
    },
};

void search_room(benchmark::State& state, const Room& room) {
  nyla::PathGrid grid(0, 0, room.width / 16, room.height / 16);
  for (const Rect& r : room.blockers) grid.add_rectangle(r.x1, r.y1, r.x2, r.y2);
  nyla::Path path;
  for (const Query& q : room.queries)
    if (!grid.find_path(q.xs, q.ys, q.xg, q.yg, true, path)) {
      state.SkipWithError("a query found no path");
      return;
    }

  std::vector<double> micros;
  micros.reserve(1 << 20);
  std::size_t i = 0;
  for (auto _ : state) {
    const Query& q = room.queries[i++ % room.queries.size()];
    const auto t0 = std::chrono::steady_clock::now();
    const bool found = grid.find_path(q.xs, q.ys, q.xg, q.yg, true, path);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(found);
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
  state.counters["cells"] = grid.cols() * grid.rows();
}

void BM_GridSearch854x480(benchmark::State& state) { search_room(state, kScreen); }
void BM_GridSearch2500x480(benchmark::State& state) { search_room(state, kLong); }

BENCHMARK(BM_GridSearch854x480)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridSearch2500x480)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
