#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/text_table.hpp"
#include "engine/core/name_map.hpp"

namespace nyla::game {

// Every text table of the game, from data/texts/{captions,dialogue}/NAME.txt, found by its
// script name ("scrText_thoughts4_eng", "scrDia_It1_ger").
class TextStore {
 public:
  // Loads every table file under dir; a bad file is skipped and named in *error (file and
  // line), and the result is false, while every other table still loads.
  bool load_dir(const std::filesystem::path& dir, std::string* error);
  // Lists the table files under dir and reads each at its first use: a run reads only the
  // tables of its language and its scenes. A bad file is then logged and reads as missing.
  void list_dir(const std::filesystem::path& dir);
  // The table, or an empty one when no such file was loaded.
  const TextTable& table(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // Every table, the listed ones read first.
  const NameMap<TextTable>& all() const;

 private:
  static std::vector<std::filesystem::path> table_files(const std::filesystem::path& dir);
  // Reads the files of a name in their sorted order: the last good one holds; false
  // when one was bad, named in *error.
  bool read_listed(std::string_view name, std::vector<std::filesystem::path> files, std::string* error) const;
  const TextTable* find(std::string_view name) const;

  // Reading on first use changes what a const store holds: one thread uses it.
  mutable NameMap<TextTable> tables_;
  mutable NameMap<std::vector<std::filesystem::path>> listed_;  // by name, files not read yet
};

// The store of the running game, listed from data_dir()/texts on first use.
const TextStore& texts();

}  // namespace nyla::game
