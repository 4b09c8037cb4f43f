/*
 * Writes the new content beside the target and renames it into place. Once the temporary file is
 * open, a failed write, flush, close or rename goes through undo, which removes that file and
 * reports the step. The data is flushed before the rename, since otherwise a crash could leave the
 * new name on incomplete content.
 */
#include "engine/core/file_replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace nyla {

namespace fs = std::filesystem;

namespace {

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // A signal came before any byte was written, so the same data is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may take less than it was given: if 4 of 10 bytes go out, the next pass sends the
    // other 6.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string errno_text(int e) { return std::error_code(e, std::generic_category()).message(); }

std::optional<ReplaceFailure> replace_file(const fs::path& file, std::string_view data,
                                           std::optional<unsigned> mode) {
  const fs::path dir = file.parent_path();
  std::error_code ec;
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) return ReplaceFailure{"creating " + dir.string(), ec.message()};

  fs::path tmp = file;
  tmp += ".tmp";
  // O_EXCL makes sure the file written is ours alone, so a failure removes only what this
  // call made.
  ::unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return ReplaceFailure{"creating " + tmp.string(), errno_text(errno)};
  // Unlike the mode given to open, fchmod is not narrowed by the process's umask.
  if (mode) ::fchmod(fd, *mode & 07777);

  // The error number comes in as an argument, so close and unlink cannot overwrite it before it is
  // turned into text.
  auto undo = [&](std::string step, int e, bool still_open) {
    if (still_open) ::close(fd);
    ::unlink(tmp.c_str());
    return ReplaceFailure{std::move(step), errno_text(e)};
  };
  if (!write_all(fd, data)) return undo("writing " + tmp.string(), errno, true);
  if (::fsync(fd) != 0) return undo("flushing " + tmp.string(), errno, true);
  // After a failed close the descriptor is not closed again, as its number may already belong to
  // another file.
  if (::close(fd) != 0) return undo("closing " + tmp.string(), errno, false);
  if (::rename(tmp.c_str(), file.c_str()) != 0) return undo("replacing the file", errno, false);

  // The rename itself reaches the disk with the folder; not every system lets a folder sync.
  const fs::path folder = dir.empty() ? fs::path(".") : dir;
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return std::nullopt;
}

}  // namespace nyla
