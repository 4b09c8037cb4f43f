#include "game/texts/dialogue/dialogue_tables.hpp"

#include <unordered_map>

#include "game/texts/text_store.hpp"

namespace nyla::game {

namespace {

struct RoleTables {
  long caller_max = 0;
  std::array<const TextTable*, 4> table{};
};

// Built once: every draw of every line looks up here, so it must not build names or search.
const std::unordered_map<std::string_view, RoleTables>& role_index() {
  static const auto index = [] {
    std::unordered_map<std::string_view, RoleTables> m;
    for (const DialogueRole& r : all_dialogue_roles()) {
      RoleTables& t = m[r.stem];
      t.caller_max = r.caller_max;
      for (Lang l : kLangs) t.table[static_cast<int>(l)] = &texts().table(dialogue_table_name(r.stem, l));
    }
    return m;
  }();
  return index;
}

}  // namespace

void dialogue_lookup(std::string_view stem, std::string_view language_code, long number,
                     std::string& dialog) {
  const std::optional<Lang> lang = lang_from_code(language_code);
  if (!lang) return;
  const auto& index = role_index();
  const auto it = index.find(stem);
  if (it == index.end() || number < 1 || number > it->second.caller_max) {
    dialog.clear();
    return;
  }
  dialog = it->second.table[static_cast<int>(*lang)]->get(number);
}

}  // namespace nyla::game
