/*
 * Produces repeatable pseudo-random numbers: seeding sets state_ through splitmix, next advances
 * it, and the range functions scale what next returns, so the order of calls decides the results.
 */
#include "engine/core/random.hpp"

namespace nyla {

namespace {
std::uint64_t splitmix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}
}  // namespace

void Random::seed_run(std::uint64_t seed) {
  run_seed_ = seed;
  reseeds_ = 0;
  state_ = splitmix(seed);
}

void Random::reseed() { state_ = splitmix(run_seed_ ^ splitmix(++reseeds_)); }

std::uint64_t Random::next() {
  // xorshift64*: small, fast and plenty for a game.
  if (state_ == 0) state_ = 0x2545F4914F6CDD1DULL;
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1DULL;
}

int Random::irandom_range(int a, int b) {
  if (b < a) {
    int t = a;
    a = b;
    b = t;
  }
  // Counted in 64 bits, as the span of the full int range does not fit an int; -2 to 3 gives 6.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
  return static_cast<int>(a + static_cast<std::int64_t>(next() % span));
}

double Random::random_range(double a, double b) {
  // The top 53 bits, divided by 2^53, give a fraction from 0 to just below 1 that a double holds
  // exactly.
  double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return a + (b - a) * unit;
}

}  // namespace nyla
