#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nyla {

// What stopped a file from being replaced: the step ("writing FILE.tmp") and the system's word.
struct ReplaceFailure {
  std::string step, what;
};

// Replaces the file whole: the data goes to FILE.tmp (created afresh, so a leftover or a
// link there is never written through), is flushed to the disk and renamed over the file,
// and the folder is flushed after it, so a crash leaves the old file or the new one, never
// half of one. A missing folder is made. `mode` gives the new file its rights (an existing
// file's, to keep them). On failure the temporary file is gone and the old file untouched.
std::optional<ReplaceFailure> replace_file(const std::filesystem::path& file, std::string_view data,
                                           std::optional<unsigned> mode = std::nullopt);

std::string errno_text(int e);

}  // namespace nyla
