#include "platform/system/achievements.hpp"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"

namespace nyla {
namespace fs = std::filesystem;

LocalAchievements::LocalAchievements(const fs::path& save_dir) : file_(save_dir / "achievements.txt") {
  std::ifstream in(file_);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names_.insert(line);
  }
}

bool LocalAchievements::is_set(std::string_view name) const { return names_.find(name) != names_.end(); }

void LocalAchievements::set(std::string_view name) {
  if (name.empty() || name.find_first_of("\r\n") != std::string_view::npos) {
    log_warning("achievements: refused a name that is empty or spans lines");
    return;
  }
  if (is_set(name)) return;
  names_.emplace(name);
  log_info("achievements: set " + std::string(name));
  if (!write()) log_warning("achievements: cannot write " + file_.string() + "; kept for this run only");
}

bool LocalAchievements::write() const {
  fs::path tmp = file_;
  tmp += ".tmp";
  {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (const std::string& n : names_) ok = ok && std::fprintf(f, "%s\n", n.c_str()) >= 0;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, file_, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

}  // namespace nyla
