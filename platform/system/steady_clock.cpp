/*
 * Turns the steady time since start_ into fractional seconds.
 */
#include "platform/system/steady_clock.hpp"

namespace nyla {

double SteadyClock::seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace nyla
