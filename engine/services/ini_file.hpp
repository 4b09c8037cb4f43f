#pragma once
#include <filesystem>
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
//   Comment lines (";" or "#" first) are read past and not written back.
// - Section and key names are case-sensitive, as the game's own files spell them exactly;
//   a repeated section continues the first one, a repeated key replaces the earlier value.
// - Values are written in double quotes (key="GER"); read quoted or bare. Only the outer
//   quotes are taken off, so a value may itself hold quotes. A value runs to the end of its
//   line: there are no trailing comments.
// - save() is atomic: a temporary file is written and flushed, then renamed over the file,
//   so a crash or a failed write never leaves a half file and loses nothing already saved.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::filesystem::path path) { open(std::move(path)); }

  // Reads the file at path. False when it existed but could not be read (it was set aside).
  bool open(std::filesystem::path path);
  const std::filesystem::path& path() const { return path_; }
  // Where a broken file was put, when open() set one aside.
  const std::optional<std::filesystem::path>& set_aside() const { return set_aside_; }

  // Parses text into this store, replacing what it held; false (and *error "line N: what")
  // when it is not ini, and the store is then empty.
  bool parse(std::string_view text, std::string* error);
  std::string serialize() const;

  // A missing key, and for read_real a value that is not a finite number, give def.
  double read_real(std::string_view section, std::string_view key, double def) const;
  std::string read_string(std::string_view section, std::string_view key, std::string_view def) const;
  // False (logged, nothing changed) for what a line cannot hold: an empty name, a line
  // break or other control character, invalid UTF-8, "]" in a section name, "=" in a key.
  bool write_real(std::string_view section, std::string_view key, double value);
  bool write_string(std::string_view section, std::string_view key, std::string_view value);
  bool section_exists(std::string_view section) const;
  bool key_exists(std::string_view section, std::string_view key) const;
  void delete_section(std::string_view section);
  void delete_key(std::string_view section, std::string_view key);

  // Writes the file atomically, creating missing parent folders; false (and a logged
  // message) when it could not be written, and the file on disk is then as it was.
  bool save() const;
  bool dirty() const { return dirty_; }

 private:
  struct Entry { std::string key, value; };
  struct Section { std::string name; std::vector<Entry> entries; };
  const Section* find_section(std::string_view name) const;
  const Entry* find(std::string_view section, std::string_view key) const;
  Section& section(std::string_view name);
  void put(std::string_view section, std::string_view key, std::string_view value);

  std::filesystem::path path_;
  std::optional<std::filesystem::path> set_aside_;
  std::vector<Section> sections_;
  mutable bool dirty_ = false;
};

// How numbers are written: whole numbers as whole numbers ("8", "-10"), others with up to
// six decimals and no trailing zeros ("0.75"). NaN and infinities are written as "0" (logged);
// magnitudes from 1e15 up in the shortest form that reads back as the same number.
std::string format_real(double value);

}  // namespace nyla
