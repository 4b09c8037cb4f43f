#pragma once
// Shared by the game's tests: a harness on the game itself, and a log catcher.
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/services/ini_file.hpp"
#include "harness/harness.hpp"

namespace nyla::game::test {

// Keeps every logged message while it lives.
class LogCatcher {
 public:
  LogCatcher() {
    set_log_sink([this](LogLevel, std::string_view m) { messages.emplace_back(m); });
  }
  ~LogCatcher() { set_log_sink(nullptr); }
  LogCatcher(const LogCatcher&) = delete;
  LogCatcher& operator=(const LogCatcher&) = delete;
  bool has(std::string_view part) const {
    for (const std::string& m : messages)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> messages;
};

inline double ini_number(const Harness& h, std::string_view section, std::string_view key,
                         double def = -12345) {
  return h.ini().read_real(section, key, def);
}

inline void write_file(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How many keys a file holds, over every section.
inline int key_count(const std::filesystem::path& p) {
  int n = 0;
  const std::string text = read_bytes(p);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = std::min(text.find('\n', i), text.size());
    const std::string_view line(text.data() + i, end - i);
    if (!line.empty() && line.front() != '[' && line.find('=') != line.npos) ++n;
    i = end + 1;
  }
  return n;
}

}  // namespace nyla::game::test
