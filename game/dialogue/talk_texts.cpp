// The dialogue text roles follow from the families: each side that declares what its texts
// hold is a role of lines, its answer stems roles of labels, looked up by the side's line
// object or the choice. A family that borrows another's texts (a test's) declares nothing and
// adds no role: the tables stay the declaring family's.
#include <algorithm>
#include <set>

#include "game/dialogue/talk_family.hpp"
#include "game/texts/dialogue/dialogue_tables.hpp"

namespace nyla::game {

namespace {

DialogueRole role(const TalkFamily& f, std::string_view role, const char* stem, const char* caller,
                  const TalkTexts& t) {
  const int largest = *std::max_element(t.keys.begin(), t.keys.end());
  return {.conversation = f.name,
          .role = role,
          .stem = stem,
          .caller = caller,
          .size = t.keys,
          .caller_max = t.numbers > 0 ? t.numbers : largest,
          .empty_keys = t.empty,
          .longest = t.longest};
}

}  // namespace

std::vector<DialogueRole> all_dialogue_roles() {
  std::vector<DialogueRole> roles;
  std::set<std::string_view> stems;
  const auto add = [&](const TalkFamily& f, std::string_view r, const char* stem, const char* caller,
                       const TalkTexts& t) {
    const bool declared = std::any_of(t.keys.begin(), t.keys.end(), [](int n) { return n > 0; });
    if (*stem && declared && stems.insert(stem).second) roles.push_back(role(f, r, stem, caller, t));
  };
  for (const TalkKit* k : talk_families()) {
    const TalkFamily& f = *k->def;
    add(f, "lines", f.other.texts, f.other.line_object, f.other.table);
    add(f, "nyla", f.girl.texts, f.girl.line_object, f.girl.table);
    add(f, "A", f.answers_a, f.choice_a, f.answer_table);
    add(f, "B", f.answers_b, f.choice_b, f.answer_table);
  }
  return roles;
}

}  // namespace nyla::game
