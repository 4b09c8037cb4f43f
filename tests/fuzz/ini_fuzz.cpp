// Built only as the fuzz target; the unit-test build globs this folder and must see nothing.
#ifdef NYLA_FUZZ_TARGET

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/services/ini_file.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view a, std::string_view b = {}) {
  std::fprintf(stderr, "%s\n--- first\n%.*s\n--- second\n%.*s\n", what, static_cast<int>(a.size()),
               a.data(), static_cast<int>(b.size()), b.data());
  std::abort();
}

// Walks the store's own output ("[name]" and key="value" lines): every name and value the
// reader took must read back as it stands and be accepted by the writer too.
void check_entries(const nyla::IniFile& ini, std::string_view text) {
  nyla::IniFile rebuilt;
  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line.substr(1, line.size() - 2);
      if (!ini.section_exists(section)) fail("section lost", section);
      // An empty section is made by writing a key and deleting it again.
      if (!rebuilt.write_string(section, "k", "")) fail("writer refuses a section", section);
      rebuilt.delete_key(section, "k");
      continue;
    }
    const std::size_t eq = line.find("=\"");
    if (eq == line.npos || line.back() != '"') fail("unexpected output line", line);
    const std::string key(line.substr(0, eq));
    const std::string value(line.substr(eq + 2, line.size() - eq - 3));
    if (ini.read_string(section, key, "\x01") != value) fail("value differs", key, value);
    if (!rebuilt.write_string(section, key, value)) fail("writer refuses what the reader took", key, value);
  }
  if (rebuilt.serialize() != ini.serialize()) fail("writer builds another file", ini.serialize(), rebuilt.serialize());
}

// Numbers written and read back stay within the six decimals that are written.
void check_number(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return;
  double v;
  std::memcpy(&v, data, sizeof v);
  nyla::IniFile ini;
  if (!ini.write_real("n", "v", v)) fail("number refused", nyla::format_real(v));
  const double back = ini.read_real("n", "v", 12345);
  if (!std::isfinite(v)) {
    if (back != 0) fail("non-number not written as 0", nyla::format_real(v));
  } else if (std::fabs(back - v) > 5e-7 + std::fabs(v) * 1e-15) {
    fail("number does not read back", nyla::format_real(v));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (nyla::set_log_sink([](nyla::LogLevel, std::string_view) {}), true);
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_number(data, size);

  nyla::IniFile ini;
  std::string error;
  if (!ini.parse(bytes, &error)) {
    if (error.rfind("line ", 0) != 0) fail("parse failed without a line number", error);
    if (!ini.serialize().empty()) fail("a failed parse left content", ini.serialize());
    return 0;
  }

  // What was written must read back, and write again the same.
  const std::string first = ini.serialize();
  nyla::IniFile again;
  if (!again.parse(first, &error)) fail("serialized text does not parse", first, error);
  const std::string second = again.serialize();
  if (second != first) fail("serialization is not stable", first, second);
  check_entries(ini, first);
  return 0;
}

#endif  // NYLA_FUZZ_TARGET
