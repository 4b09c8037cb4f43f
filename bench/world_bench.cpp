// The runtime's hot paths: a busy room's frame, creating and destroying, object change.
#include <benchmark/benchmark.h>

#include "engine/world/object_def.hpp"
#include "harness/harness.hpp"

namespace nyla {
namespace {

// Each instance has a counting step, a self-draw and an alarm that sets itself to 5 again, so the
// alarm work goes on for the whole run instead of ending after the first firing.
struct b_busy : Instance {
  NYLA_OBJECT(b_busy, Instance)
  Real counter = 0;
  void create() override { alarm_[0] = 5; }
  void step() override { counter += 1; }
  void alarm(int) override { alarm_[0] = 5; }
  void draw() override { draw_self(); }
};
NYLA_DEFINE(b_busy, .sprite = "spr_bench")

struct b_other : b_busy {
  // Adds no behaviour of its own, so changing between the two types measures the change and not a
  // difference in handlers.
  NYLA_OBJECT(b_other, b_busy)
};
NYLA_DEFINE(b_other, .sprite = "spr_bench")

class BenchGame final : public GameModule {
 public:
  void install(World& w, const std::filesystem::path&) override {
    // The only room has code 0, the same number that first_room() returns.
    RoomDef r;
    r.code = 0;
    r.name = "bench";
    w.set_rooms({r});
  }
  int first_room() const override { return 0; }
  void add_assets(SpriteTable& s, SoundTable&, PathTable&) override {
    s.add(SpriteInfo{"spr_bench", 4, 16, 16, 8, 8, 0, 0, 15, 15});
  }
};

std::unique_ptr<Harness> bench_harness() {
  Harness::Options o;
  o.game = std::make_shared<BenchGame>();
  auto h = std::make_unique<Harness>(o);
  h->boot();
  return h;
}

void BM_RoomOf500Instances(benchmark::State& state) {
  auto h = bench_harness();
  // With 500 instances x never wraps at 854, but y does at 480: instance 480 stands at (480, 0).
  for (int i = 0; i < 500; ++i) h->world().create<b_busy>(i % 854, i % 480);
  InputFrame in;
  for (auto _ : state) h->world().frame(in);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoomOf500Instances)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy(benchmark::State& state) {
  auto h = bench_harness();
  for (int i = 0; i < 100; ++i) h->world().create<b_busy>(i, i);
  for (auto _ : state) {
    Instance& i = h->world().create<b_busy>(10, 10);
    h->world().destroy(i);
  }
  // This frame comes after the loop, so it is not part of the measured time.
  InputFrame in;
  h->world().frame(in);
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kNanosecond);

void BM_ObjectChange(benchmark::State& state) {
  auto h = bench_harness();
  for (int i = 0; i < 100; ++i) h->world().create<b_busy>(i, i);
  Instance* inst = &h->world().create<b_busy>(10, 10);
  bool flip = false;
  int n = 0;
  InputFrame in;
  for (auto _ : state) {
    // The reference that comes back replaces inst, as the next change must start from the new
    // instance. It begins as b_busy and flip as false, so each change goes to the other type.
    inst = &h->world().change(*inst, flip ? b_busy::object_id() : b_other::object_id());
    flip = !flip;
    // Every 1000th change runs a frame with the timer stopped, which keeps replaced instances from
    // piling up without counting the frame.
    if (++n % 1000 == 0) {
      state.PauseTiming();
      h->world().frame(in);  // frees the replaced instances
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ObjectChange)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace nyla
