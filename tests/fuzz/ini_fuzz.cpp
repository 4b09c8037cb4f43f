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
  std::fprintf(stderr, "%s\n--- first\n%.*s\n--- second\n%.*s\n", what, static_cast<int>(a.size()), a.data(),
               static_cast<int>(b.size()), b.data());
  std::abort();
}

// Walks the store's own output ("[name]" and key="value" lines, and the stray lines it keeps
// as they stood): every name and value the reader took must read back as it stands and be
// accepted by the writer too.
void check_entries(const nyla::IniFile& ini, std::string_view text) {
  nyla::IniFile rebuilt;
  std::string section;
  bool stray = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']' && ini.section_exists(line.substr(1, line.size() - 2))) {
      section = line.substr(1, line.size() - 2);
      // An empty section is made by writing a key and deleting it again.
      if (!rebuilt.write_string(section, "k", "")) fail("writer refuses a section", section);
      rebuilt.delete_key(section, "k");
      continue;
    }
    const std::size_t eq = line.find("=\"");
    const bool key_line = !section.empty() && eq != line.npos && line.back() == '"' && line.size() >= eq + 3;
    const std::string key(key_line ? line.substr(0, eq) : std::string_view());
    const std::string value(key_line ? line.substr(eq + 2, line.size() - eq - 3) : std::string_view());
    if (!key_line || !ini.key_exists(section, key) || ini.read_string(section, key, "\x01") != value) {
      if (line.find('\0') != line.npos) fail("a kept line holds a NUL", line);
      stray = true;  // kept as it stood: the writer cannot make it
      continue;
    }
    if (!rebuilt.write_string(section, key, value)) fail("writer refuses what the reader took", key, value);
  }
  if (!stray && rebuilt.serialize() != ini.serialize())
    fail("writer builds another file", ini.serialize(), rebuilt.serialize());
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
