#pragma once
#include <cstdint>
#include <initializer_list>

namespace nyla {

// One generator per run. Reseeding (a room's start) derives the new state from the
// run's seed and a counter, so a run stays reproducible.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { seed_run(seed); }
  void seed_run(std::uint64_t seed);
  void reseed();  // the game's "randomize": next derived seed
  std::uint64_t run_seed() const { return run_seed_; }

  std::uint64_t next();
  // Whole number in [a, b], both ends included.
  int irandom_range(int a, int b);
  int irandom(int n) { return irandom_range(0, n); }
  // Real in [a, b).
  double random_range(double a, double b);
  double random(double n) { return random_range(0.0, n); }
  // Each listed value has the same chance; a value listed twice has twice the chance.
  template <class T> T choose(std::initializer_list<T> values) {
    int k = irandom_range(0, static_cast<int>(values.size()) - 1);
    return *(values.begin() + k);
  }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t run_seed_ = 1;
  std::uint64_t reseeds_ = 0;
};

}  // namespace nyla
