// A conversation frame in the port clearing: Ziri's line and the girl's typing in their
// bubbles, the answer window up with the face, its markers and two choices showing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"
#include "harness/harness.hpp"

namespace nyla::game {
namespace {

void BM_ConversationFrame(benchmark::State& state) {
  Harness h;
  h.room("10");
  h.step(10);
  for (const char* name :
       {"obj_dialogwin", "obj_mininylaface", "obj_diaA", "obj_diaB", "obj_ziriA", "obj_ziriB"})
    h.spawn(name, 0, 0);
  g.dialog = 1;
  h.step(12);
  const TalkKit& ziri = *talk_family("Ziri");
  offer_answers(ziri, 1, false);
  World& w = h.world();
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int frame = 0;
  const InputFrame in;
  for (auto _ : state) {
    // Fresh lines every 40 frames, so both are always typing; those frames are not counted.
    const bool fresh = frame++ % 40 == 0;
    if (fresh) {
      scrCh4CHAT(3);
      create_line(ziri, other(6), 0, 0);
      create_line(ziri, girl(10), 0, 0);
    }
    const auto t0 = std::chrono::steady_clock::now();
    w.frame(in);
    const auto t1 = std::chrono::steady_clock::now();
    if (!fresh && micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_ConversationFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace nyla::game
