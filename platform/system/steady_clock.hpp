#pragma once
#include <chrono>

#include "engine/services/system.hpp"

namespace nyla {

// Seconds of real time since the clock was made; never goes back.
class SteadyClock final : public Clock {
 public:
  double seconds() const override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace nyla
