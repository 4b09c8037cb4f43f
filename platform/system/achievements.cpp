/*
 * Reads a set of names from a text file once, at construction, and answers every query from memory
 * afterwards. Adding a new name changes the set first and then rewrites the whole file, so a
 * failed write still leaves the name set for the run. What the constructor finds at the path
 * decides whether later writes are attempted at all.
 */
#include "platform/system/achievements.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "engine/core/file_replace.hpp"
#include "engine/core/log.hpp"

namespace nyla {
namespace fs = std::filesystem;

LocalAchievements::LocalAchievements(const fs::path& save_dir) : file_(save_dir / "achievements.txt") {
  // Without blocking: a FIFO opened for reading would wait for a writer.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;  // none yet (or unreadable: the first write says so)
  struct stat st {};
  std::string why;
  // Asks the open descriptor, not the path, so the thing checked is the thing read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    why = "is not a file";
  else if (static_cast<std::size_t>(st.st_size) > kMaxBytes)
    why = "is larger than " + std::to_string(kMaxBytes / 1024) + " KB";
  std::string text;
  if (why.empty()) {
    char buf[4096];
    ssize_t n;
    // The size is checked again while reading because the file can grow after fstat; an
    // interrupted read is retried.
    while (text.size() <= kMaxBytes && ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)))
      if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > kMaxBytes) why = "is larger than " + std::to_string(kMaxBytes / 1024) + " KB";
  }
  ::close(fd);
  if (!why.empty()) {
    writable_ = false;
    log_warning("achievements: " + file_.string() + " " + why +
                "; not read, and achievements are kept for this run only");
    return;
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline takes all that is left.
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) names_.emplace(line);
  }
}

bool LocalAchievements::is_set(std::string_view name) const { return names_.find(name) != names_.end(); }

void LocalAchievements::set(std::string_view name) {
  // A line break inside a name would read back as two names.
  if (name.empty() || name.find_first_of("\r\n") != std::string_view::npos) {
    log_warning("achievements: refused a name that is empty or spans lines");
    return;
  }
  if (is_set(name)) return;
  names_.emplace(name);
  log_info("achievements: set " + std::string(name));
  // Each write carries the whole set, so it also saves names whose own write failed.
  if (writable_ && !write())
    log_warning("achievements: cannot write " + file_.string() + "; kept for this run only");
}

bool LocalAchievements::write() const {
  std::string text;
  for (const std::string& n : names_) text += n + "\n";
  return !replace_file(file_, text);
}

}  // namespace nyla
