// One thing keeps one name within a set: the lines that speak of it use the chosen word, and
// the words it was once called by are gone from every table of the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utf8.hpp"
#include "game/texts/language.hpp"
#include "game/texts/text_store.hpp"

namespace nyla::game {
namespace {

struct Entry {
  std::string_view table;
  int id;
};

struct Term {
  std::string_view what;
  Lang lang;
  std::vector<std::string_view> forms;  // whole words; each entry holds one of them
  std::vector<Entry> entries;
  std::vector<std::string_view> rejected;  // no word of the set begins so (ASCII case ignored)
  std::vector<Entry> rejected_ok;          // entries where a rejected word means something else
};

bool is_letter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F) ||
         (c >= 0x0400 && c <= 0x04FF);
}

// The form stands as a word of its own: no letter touches it on either side.
bool holds_word(std::string_view text, std::string_view form) {
  for (auto at = text.find(form); at != std::string_view::npos; at = text.find(form, at + 1)) {
    const auto before = utf8::decode(text.substr(0, at));
    const auto after = utf8::decode(text.substr(at + form.size()));
    if ((before.empty() || !is_letter(before.back())) && (after.empty() || !is_letter(after.front())))
      return true;
  }
  return false;
}

// Some word begins with the part (a rejected stem and whatever endings follow it).
bool begins_word(std::string_view text, std::string_view part) {
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    const auto before = utf8::decode(text.substr(0, at));
    if (before.empty() || !is_letter(before.back())) return true;
  }
  return false;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool in_set(std::string_view table, Lang l) {
  const auto ends = [&](std::string_view end) {
    return table.size() >= end.size() && table.substr(table.size() - end.size()) == end;
  };
  switch (l) {
    case Lang::ENG: return ends("_en") || ends("_eng");
    case Lang::GER: return ends("_ger");
    case Lang::ESP: return ends("_esp");
    case Lang::RUS: return ends("_rus");
  }
  return false;
}

const std::vector<Term>& terms() {
  static const std::vector<Term> t{
      {"the girl's pills",
       Lang::GER,
       {"Tablette", "Tabletten"},
       {{"scrText_thoughts4_ger", 9},
        {"scrText_thoughts4_ger", 205},
        {"scrText_Items4_ger", 1},
        {"scrDia_It1_ger", 23},
        {"scrDia_It1_Nyla_ger", 14},
        {"scrDia_Nylamidc4p1_ger", 6},
        {"scrDia_Nylamidc4p1_ger", 10},
        {"scrDia_Nylamidc4p1_ger", 11},
        {"scrDia_Nylamidc4p1_ger", 12},
        {"scrDia_Nylamidc4p1_ger", 13}},
       {"pille"},
       {}},
      {"the reality beyond the others",
       Lang::GER,
       {"Ultra-Wirklichkeit"},
       {{"scrText_thoughts4_ger", 71}, {"scrDia_It3_ger", 14}, {"scrDia_It3_ger", 19}},
       {"realität"},
       {}},
      {"the plant rack by the house",
       Lang::ESP,
       {"estante"},
       {{"scrText_Items4_esp", 112},
        {"scrText_thoughts4_esp", 328},
        {"scrText_thoughts4_esp", 330},
        {"scrDia_Crash_Nyla_esp", 16}},
       {"macetero"},
       {}},
      // The cat is a he in every set.
      {"the girl's cat",
       Lang::GER,
       {"Kater"},
       {{"scrDia_It1_ger", 5},
        {"scrDia_It1_Nyla_ger", 21},
        {"scrDia_It3_ger", 6},
        {"scrDia_It3_Nyla_ger", 4},
        {"scrDia_It3_Nyla_ger", 5},
        {"scrDia_It3_Nyla_ger", 8},
        {"scrDia_It3_Nyla_ger", 12},
        {"scrText_Prologue_ger", 5}},
       {"meine katze", "deine katze", "meiner katze", "deiner katze", "meiner eigenen katze", "mieze"},
       {}},
      {"the girl's cat",
       Lang::RUS,
       {"кот", "кота"},
       {{"scrDia_It1_rus", 5},
        {"scrDia_It1_Nyla_rus", 21},
        {"scrDia_It3_rus", 6},
        {"scrDia_It3_Nyla_rus", 4},
        {"scrDia_It3_Nyla_rus", 5},
        {"scrDia_It3_Nyla_rus", 8},
        {"scrDia_It3_Nyla_rus", 12}},
       {"кошк", "Кошк"},
       {{"scrDia_ZozudH_rus", 38}}},  // cats in general land on their feet
      // The hover label names the creature as it names itself.
      {"the tool-room creature",
       Lang::ENG,
       {"卢"},
       {{"scrText_Items4_en", 104}, {"scrDia_Kotten_en", 2}, {"scrDia_Kotten_Nyla_en", 16}},
       {"武佐达佐德"},
       {}},
      {"the tool-room creature",
       Lang::RUS,
       {"Лу"},
       {{"scrText_Items4_rus", 104}, {"scrDia_Kotten_rus", 2}, {"scrDia_Kotten_Nyla_rus", 16}},
       {"Вузодазод"},
       {}},
      // The cat on the ship: the pump and the fuel are what Dadera wants.
      {"who wants the pump and the fuel", Lang::ENG, {"达德拉"}, {{"scrDia_Nylamidc4p2_en", 3}}, {}, {}},
      {"who wants the pump and the fuel", Lang::GER, {"Dadera"}, {{"scrDia_Nylamidc4p2_ger", 3}}, {}, {}},
      {"who wants the pump and the fuel", Lang::ESP, {"Dadera"}, {{"scrDia_Nylamidc4p2_esp", 3}}, {}, {}},
      {"who wants the pump and the fuel", Lang::RUS, {"Дадера"}, {{"scrDia_Nylamidc4p2_rus", 3}}, {}, {}},
  };
  return t;
}

TEST(TextTerms, TheChosenWordIsUsedAndTheOthersAreGoneFromTheSet) {
  for (const Term& term : terms()) {
    const std::string what = std::string(term.what) + " (" + std::string(lang_code(term.lang)) + ")";
    for (const Entry& e : term.entries) {
      ASSERT_TRUE(texts().has(e.table)) << what << ": no table " << e.table;
      const std::string& text = texts().table(e.table).get(e.id);
      const bool used = std::any_of(term.forms.begin(), term.forms.end(),
                                    [&](std::string_view f) { return holds_word(text, f); });
      EXPECT_TRUE(used) << what << ": " << e.table << " " << e.id << ": " << text;
    }
    for (const auto& [name, table] : texts().all()) {
      if (!in_set(name, term.lang)) continue;
      for (int id : table.ids()) {
        const bool ok =
            std::any_of(term.rejected_ok.begin(), term.rejected_ok.end(),
                        [&, name = name](const Entry& e) { return e.table == name && e.id == id; });
        const std::string text = ascii_lower(table.get(id));
        for (std::string_view r : term.rejected)
          EXPECT_TRUE(ok || !begins_word(text, ascii_lower(r)))
              << what << ": " << name << " " << id << " says \"" << r << "\": " << table.get(id);
      }
    }
  }
}

TEST(TextTerms, WordsAreFoundOnlyAtTheirBoundaries) {
  EXPECT_TRUE(holds_word("Sube por el estante y entra.", "estante"));
  EXPECT_FALSE(holds_word("La estantería no aguantaría.", "estante"));
  EXPECT_TRUE(holds_word("Игрушка для моего кота!", "кота"));
  EXPECT_FALSE(holds_word("Бедный котик.", "кот"));
  EXPECT_TRUE(holds_word("使用铁锹和卢。", "卢"));
  EXPECT_TRUE(begins_word("Eine Pillendose.", "Pille"));
  EXPECT_FALSE(begins_word("маленькое окошко", "кошк"));
}

}  // namespace
}  // namespace nyla::game
