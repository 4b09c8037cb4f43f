/*
 * Picks a directory from the override or the environment, makes sure it exists, and returns its
 * path, or an empty one with the reason in error.
 */
#include "platform/system/save_dir.hpp"

#include <cstdlib>
#include <system_error>

namespace nyla {
namespace fs = std::filesystem;

namespace {
// Unset, empty and relative values all give an empty path, so callers need one test.
fs::path absolute_env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return {};
  fs::path p(v);
  return p.is_absolute() ? p : fs::path{};
}
}  // namespace

fs::path default_save_dir() {
  if (fs::path data = absolute_env("XDG_DATA_HOME"); !data.empty()) return data / "nyla";
  if (fs::path home = absolute_env("HOME"); !home.empty()) return home / ".local" / "share" / "nyla";
  return {};
}

fs::path prepare_save_dir(const fs::path& override_dir, std::string* error) {
  const fs::path dir = override_dir.empty() ? default_save_dir() : override_dir;
  if (dir.empty()) {
    *error = "no save directory: neither XDG_DATA_HOME nor HOME is set";
    return {};
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // An existing directory is no error to create_directories; is_directory confirms what stands
  // there.
  if (ec || !fs::is_directory(dir)) {
    *error = "cannot make the save directory " + dir.string() + (ec ? ": " + ec.message() : "");
    return {};
  }
  return dir;
}

}  // namespace nyla
