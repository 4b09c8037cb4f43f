#include "game/texts/dialogue/dialogue_tables.hpp"

#include <unordered_map>

#include "game/texts/text_store.hpp"

namespace nyla::game {

namespace {

struct RoleTables {
  std::string_view stem;
  long caller_max = 0;
  // Found at the first lookup in each set, so that a run reads only its language's tables.
  mutable std::array<const TextTable*, 4> table{};
  const TextTable& in(Lang l) const {
    const TextTable*& t = table[static_cast<int>(l)];
    if (!t) t = &texts().table(dialogue_table_name(stem, l));
    return *t;
  }
};

// Built once: every draw of every line looks up here, so it must not build names or search.
const std::unordered_map<std::string_view, RoleTables>& role_index() {
  static const auto index = [] {
    std::unordered_map<std::string_view, RoleTables> m;
    for (const DialogueRole& r : all_dialogue_roles()) {
      RoleTables& t = m[r.stem];
      t.stem = r.stem;
      t.caller_max = r.caller_max;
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
  dialog = it->second.in(*lang).get(number);
}

}  // namespace nyla::game
