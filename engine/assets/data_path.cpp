/*
 * Picks the data folder anew at each call: the one given to set_data_dir, else a non-empty
 * NYLA_DATA_DIR, else data/ under the source directory.
 */
#include "engine/assets/data_path.hpp"

#include <cstdlib>

namespace nyla {

namespace {
std::filesystem::path& override_dir() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

// An empty path removes the override.
void set_data_dir(const std::filesystem::path& dir) { override_dir() = dir; }

std::filesystem::path data_dir() {
  if (!override_dir().empty()) return override_dir();
  if (const char* env = std::getenv("NYLA_DATA_DIR"); env && *env) return env;
  return std::filesystem::path(NYLA_SOURCE_DIR) / "data";
}

}  // namespace nyla
