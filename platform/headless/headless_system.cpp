/*
 * Keeps achievements in a sorted set that is searched by view, without building a string.
 */
#include "platform/headless/headless_system.hpp"

namespace nyla {

bool RecordingAchievements::is_set(std::string_view name) const { return names.find(name) != names.end(); }

void RecordingAchievements::set(std::string_view name) {
  sets.emplace_back(name);
  if (up) names.emplace(name);
}

}  // namespace nyla
