#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nyla {

// The settings and progress store: sections of keys with UTF-8 values.
//
// - A missing file reads as empty (every read gives its default).
// - A file that cannot be parsed as ini is kept aside under a new name (never overwritten)
//   and reads as empty; one clear message is logged.
// - Unknown sections and keys are kept, in their order, when the file is written again.
// - save() is atomic: a temporary file is written and flushed, then renamed over the file,
//   so a crash or a failed write never leaves a half file and loses nothing already saved.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::filesystem::path path) { open(std::move(path)); }

  // Reads the file at path. False when it existed but could not be parsed (it was set aside).
  bool open(std::filesystem::path path);
  const std::filesystem::path& path() const { return path_; }
  // Where a broken file was put, when open() set one aside.
  const std::optional<std::filesystem::path>& set_aside() const { return set_aside_; }

  // Parses text into this store; false (and *error "line N: what") when it is not ini.
  bool parse(std::string_view text, std::string* error);
  std::string serialize() const;

  double read_real(std::string_view section, std::string_view key, double def) const;
  std::string read_string(std::string_view section, std::string_view key, std::string_view def) const;
  void write_real(std::string_view section, std::string_view key, double value);
  void write_string(std::string_view section, std::string_view key, std::string_view value);
  bool section_exists(std::string_view section) const;
  bool key_exists(std::string_view section, std::string_view key) const;
  void delete_section(std::string_view section);
  void delete_key(std::string_view section, std::string_view key);

  // Writes the file atomically; false (and a logged message) when it could not be written.
  bool save() const;
  bool dirty() const { return dirty_; }

 private:
  struct Entry { std::string key, value; };
  struct Section { std::string name; std::vector<Entry> entries; };
  const Entry* find(std::string_view section, std::string_view key) const;
  Section& section(std::string_view name);

  std::filesystem::path path_;
  std::optional<std::filesystem::path> set_aside_;
  std::vector<Section> sections_;
  mutable bool dirty_ = false;
};

// How numbers are written: whole numbers as whole numbers ("8", "-10"), others with up to
// six decimals and no trailing zeros ("0.75").
std::string format_real(double value);

}  // namespace nyla
