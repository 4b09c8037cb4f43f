#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/text_table.hpp"

namespace nyla::game {

// Every text table of the game, loaded once at start from data/texts/{captions,dialogue}/NAME.txt
// and found by its script name ("scrText_thoughts4_eng", "scrDia_It1_ger").
class TextStore {
 public:
  // Loads every table file under dir; a bad file is skipped and named in *error (file and
  // line), and the result is false, while every other table still loads.
  bool load_dir(const std::filesystem::path& dir, std::string* error);
  // The table, or an empty one when no such file was loaded.
  const TextTable& table(std::string_view name) const;
  bool has(std::string_view name) const { return tables_.count(std::string(name)) > 0; }
  const std::unordered_map<std::string, TextTable>& all() const { return tables_; }

 private:
  std::unordered_map<std::string, TextTable> tables_;
};

// The store of the running game, loaded from data_dir()/texts on first use.
const TextStore& texts();

}  // namespace nyla::game
