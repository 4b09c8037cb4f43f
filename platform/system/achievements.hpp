#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/system.hpp"

namespace nyla {

// Achievements kept on this machine: one name a line in achievements.txt of the save
// directory, replaced whole (a temporary file, flushed, renamed over it) as the save file is,
// so a crash never leaves half a file.
// Something there that is not a file (a FIFO, a device) or a file over kMaxBytes is neither
// read nor replaced: achievements are then kept for the run only, said once.
class LocalAchievements final : public Achievements {
 public:
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  explicit LocalAchievements(const std::filesystem::path& save_dir);
  bool available() const override { return true; }
  bool is_set(std::string_view name) const override;
  void set(std::string_view name) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  bool write() const;

  std::filesystem::path file_;
  bool writable_ = true;
  std::set<std::string, std::less<>> names_;
};

}  // namespace nyla
