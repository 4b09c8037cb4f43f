/*
 * Checks the dialogue texts against the role registry that describes them. The tests walk the
 * registry, turn each role's stem and a language into a table name, and compare the loaded table
 * with the sizes, blank keys, length limits and caller recorded for that role. Lookups by number
 * are then compared with direct reads of the same tables, so both routes must agree. Later tests
 * hold a subset of conversations to stricter rules on punctuation and fixed wording. The
 * per-language arrays are all indexed by the numeric value of the language, so their order must
 * follow the enumerators.
 */
#include "game/texts/dialogue/dialogue_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/utf8.hpp"
#include "game/core/object_names.hpp"
#include "game/dialogue/talk_family.hpp"
#include "game/texts/text_store.hpp"

namespace nyla::game {
namespace {

const TextTable& table_of(const DialogueRole& r, Lang l) {
  return texts().table(dialogue_table_name(r.stem, l));
}
int set_index(Lang l) { return static_cast<int>(l); }

// Chinese punctuation lies outside this range, so a text made only of marks such as "？！" does not
// count as holding Han.
bool is_han(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool is_latin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool is_cyrillic(char32_t c) { return c >= 0x0410 && c <= 0x044F; }  // no ё
bool in(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

constexpr std::u32string_view kAsciiMarks = U" !',-.:?";
constexpr std::u32string_view kGerman = U"äöüÄÖÜß";
constexpr std::u32string_view kSpanish = U"áéíóúüñÁ¡¿";
constexpr std::u32string_view kChineseMarks = U"！，？：、。";
// The last member is the soft hyphen, an invisible break hint that still counts as one code point
// wherever lengths are measured.
constexpr std::u32string_view kTypographic = U"…—“”’\u00AD";

// Every character any dialogue text may hold.
bool in_repertoire(char32_t c) {
  return is_latin(c) || (c >= U'0' && c <= U'9') || in(c, kAsciiMarks) || in(c, kGerman) || in(c, kSpanish) ||
         is_cyrillic(c) || is_han(c) || in(c, kChineseMarks) || in(c, kTypographic);
}

// The forest and ship conversations, whose wording this table set fixes.
const std::vector<DialogueRole>& forest_ship_roles() {
  // Built on the first call and kept for the whole run, so references to its elements stay valid
  // between tests. Registry order is preserved.
  static const std::vector<DialogueRole> roles = [] {
    const std::set<std::string_view> conversations{"Ziri", "It1", "It2", "It3", "Death"};
    std::vector<DialogueRole> out;
    for (const DialogueRole& r : all_dialogue_roles())
      if (conversations.count(r.conversation)) out.push_back(r);
    return out;
  }();
  return roles;
}

TEST(DialogueTables, RegistryNamesEveryRoleOnceWithLoadedTables) {
  const auto roles = all_dialogue_roles();
  ASSERT_GE(roles.size(), forest_ship_roles().size());
  std::set<std::string_view> stems;
  for (const DialogueRole& r : roles) {
    // The second member of the insert result is false when the stem is already in the set, which
    // is how a duplicate shows.
    EXPECT_TRUE(stems.insert(r.stem).second) << r.stem << " listed twice";
    for (Lang l : kLangs)
      EXPECT_TRUE(texts().has(dialogue_table_name(r.stem, l))) << dialogue_table_name(r.stem, l);
    // The caller's upper bound must reach the end of the longest language's table, or its last
    // entries could not be shown.
    EXPECT_GE(r.caller_max, *std::max_element(r.size.begin(), r.size.end())) << r.stem;
  }
}

// The roles are the families' own: every dialogue table on disk belongs to a side or the
// answers of one family, and each role is looked up by that family's object.
TEST(DialogueTables, EveryDialogueTableIsARoleOfTheFamilyThatShowsIt) {
  // Names on disk lose their language suffix before going into the set, so the language versions
  // of one table collapse into one stem: "scrDia_It1_ger" and "scrDia_It1_rus" both give
  // "scrDia_It1".
  std::set<std::string> on_disk, of_families;
  for (const auto& [name, table] : texts().all())
    for (std::string_view prefix : {"scrDia_", "scrA_", "scrB_"})
      if (name.rfind(prefix, 0) == 0)
        for (std::string_view suffix : kDialogueSuffix)
          if (name.size() > suffix.size() &&
              name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            on_disk.insert(name.substr(0, name.size() - suffix.size()));
  for (const DialogueRole& r : all_dialogue_roles()) {
    of_families.insert(std::string(r.stem));
    const TalkKit* k = talk_family(r.conversation);
    // A fatal assertion, because the pointer is dereferenced on the next line.
    ASSERT_NE(k, nullptr) << r.stem;
    const TalkFamily& f = *k->def;
    // Roles "A" and "B" belong to the two choice objects and "nyla" to the girl's line object; any
    // other role name falls through to the other speaker.
    const std::string_view caller = r.role == "A"      ? f.choice_a
                                    : r.role == "B"    ? f.choice_b
                                    : r.role == "nyla" ? f.girl.line_object
                                                       : f.other.line_object;
    EXPECT_EQ(r.caller, caller) << r.stem;
    EXPECT_NE(object_named(r.caller), kNoObject) << r.caller;
  }
  // Set equality works both ways: a table without a role fails, and so does a role without a
  // table.
  EXPECT_EQ(of_families, on_disk);
}

TEST(DialogueTables, KeysAreDenseAndEmptyExactlyWhereListed) {
  for (const DialogueRole& r : all_dialogue_roles()) {
    for (Lang l : kLangs) {
      const TextTable& t = table_of(r, l);
      const std::string name = dialogue_table_name(r.stem, l);
      // Builds the expected keys 1 to size, so a size of 3 gives {1, 2, 3}. A gap, an extra key or
      // a key 0 in the table makes the comparison fail.
      std::vector<int> dense(r.size[set_index(l)]);
      std::iota(dense.begin(), dense.end(), 1);
      EXPECT_EQ(t.ids(), dense) << name;
      std::vector<int> empty;
      for (int id : t.ids())
        if (t.get(id).empty()) empty.push_back(id);
      // The role has one list of blank keys for all languages, so an entry must be blank in every
      // language or in none.
      EXPECT_EQ(empty, r.empty_keys) << name;
    }
  }
}

TEST(DialogueTables, LookupGivesTheEntryInsideTheTableAndEmptyBeyond) {
  for (const DialogueRole& r : all_dialogue_roles()) {
    for (Lang l : kLangs) {
      const TextTable& t = table_of(r, l);
      const int size = r.size[set_index(l)];
      for (long n : {-1L, 0L}) {
        // The non-empty start value tells a lookup that clears the string from one that leaves it
        // untouched.
        std::string dialog = "stale";
        dialogue_lookup(r.stem, lang_code(l), n, dialog);
        EXPECT_EQ(dialog, "") << r.stem << " " << lang_code(l) << " " << n;
      }
      // Callers without an upper bound (the cat talks) are tried a little past the table.
      const long last = std::min<long>(r.caller_max, size + 10) + 1;
      // With 47 lines and a caller bound of 50, the last number tried is min(50, 57) + 1 = 51,
      // which covers the gap between the two limits and one step past both. With a very large
      // bound it stops at 58.
      for (long n = 1; n <= last; ++n) {
        std::string dialog = "stale";
        dialogue_lookup(r.stem, lang_code(l), n, dialog);
        EXPECT_EQ(dialog, n <= size && n <= r.caller_max ? t.get(n) : "")
            << r.stem << " " << lang_code(l) << " " << n;
      }
    }
  }
}

TEST(DialogueTables, TextsAreOneLineWithinBoundsInTheirSetsCharacters) {
  for (const DialogueRole& r : all_dialogue_roles()) {
    for (Lang l : kLangs) {
      const TextTable& t = table_of(r, l);
      const std::string name = dialogue_table_name(r.stem, l);
      for (int id : t.ids()) {
        const std::string& text = t.get(id);
        const std::string where = name + " " + std::to_string(id) + ": " + text;
        // Fatal, because the length and decoding steps below rely on well-formed UTF-8.
        ASSERT_TRUE(utf8::valid(text)) << where;
        // The limit is compared with code points, not bytes: a Cyrillic letter takes two bytes but
        // counts once.
        EXPECT_LE(utf8::length(text), static_cast<std::size_t>(r.longest[set_index(l)])) << where;
        const auto cps = utf8::decode(text);
        const auto any = [&](auto pred) { return std::any_of(cps.begin(), cps.end(), pred); };
        for (char32_t c : cps) EXPECT_TRUE(in_repertoire(c)) << where << " holds U+" << std::hex << int(c);
        // Listed blank entries are legal and hold no Han, so they would fail the Chinese check
        // below.
        if (text.empty()) continue;
        EXPECT_EQ(any(is_han), l == Lang::ENG) << where;  // "ENG" is the Chinese set
        if (l == Lang::RUS) {
          EXPECT_FALSE(any(is_latin)) << where;
        } else {
          EXPECT_FALSE(any(is_cyrillic)) << where;
        }
      }
    }
  }
}

TEST(DialogueTables, AnswerLabelsOfOneSetDiffer) {
  const auto roles = all_dialogue_roles();
  int pairs = 0;
  for (const DialogueRole& a : roles) {
    if (a.role != "A") continue;
    const auto b = std::find_if(roles.begin(), roles.end(), [&](const DialogueRole& r) {
      return r.role == "B" && r.conversation == a.conversation;
    });
    // Fatal, because the iterator is dereferenced below.
    ASSERT_NE(b, roles.end()) << a.conversation << " has no B labels";
    ++pairs;
    // Equal sizes let the loop use one set number for both tables.
    EXPECT_EQ(a.size, b->size) << a.conversation;
    for (Lang l : kLangs)
      for (int set = 1; set <= a.size[set_index(l)]; ++set) {
        const std::string& la = table_of(a, l).get(set);
        EXPECT_FALSE(la.empty()) << a.stem << " " << lang_code(l) << " " << set;
        EXPECT_NE(la, table_of(*b, l).get(set)) << a.conversation << " " << lang_code(l) << " set " << set;
      }
  }
  // Guards against an empty pass: if no role matched "A", the loop would check nothing and still
  // succeed.
  EXPECT_GE(pairs, 5);
}

TEST(DialogueTables, OnlyTheFourExactCodesLookUp) {
  for (std::string_view code : {"eng", "", "Ger", "ENG ", "FRA", "ESPX"}) {
    std::string dialog = "kept";
    dialogue_lookup("scrDia_It1", code, 1, dialog);
    // An unknown code must leave the caller's string as it was, unlike an out-of-range number with
    // a known code, which clears it.
    EXPECT_EQ(dialog, "kept") << "'" << code << "'";
  }
  for (Lang l : kLangs) {
    std::string dialog = "stale";
    dialogue_lookup("scrDia_It1", lang_code(l), 1, dialog);
    EXPECT_FALSE(dialog.empty()) << lang_code(l);
    for (long n : {48L, 50L, 51L}) {  // in Dadera's list up to 50, but past his 47 lines
      dialog = "stale";
      dialogue_lookup("scrDia_It1", lang_code(l), n, dialog);
      EXPECT_EQ(dialog, "") << lang_code(l) << " " << n;
    }
  }
}

// The checks below hold for the forest and ship conversations, whose wording this table set fixes.

const DialogueRole& forest_role(std::string_view stem) {
  // The stem must belong to one of the filtered conversations, since the search result is
  // dereferenced directly.
  const auto& roles = forest_ship_roles();
  return *std::find_if(roles.begin(), roles.end(), [&](const DialogueRole& r) { return r.stem == stem; });
}

TEST(DialogueTables, ForestShipSetsKeepToTheirOwnMarks) {
  // Narrower than the general repertoire: Latin letters are refused in the Chinese set, and the
  // soft hyphen is refused in all four.
  const auto allowed = [](Lang l, char32_t c) {
    const bool digit = c >= U'0' && c <= U'9';
    switch (l) {
      case Lang::ENG: return is_han(c) || digit || in(c, kChineseMarks) || in(c, U"…—“”");
      case Lang::GER: return is_latin(c) || digit || in(c, kAsciiMarks) || in(c, kGerman) || c == U'’';
      case Lang::ESP: return is_latin(c) || digit || in(c, kAsciiMarks) || in(c, kSpanish);
      case Lang::RUS: return is_cyrillic(c) || digit || in(c, kAsciiMarks);
    }
    return false;
  };
  for (const DialogueRole& r : forest_ship_roles())
    for (Lang l : kLangs) {
      const TextTable& t = table_of(r, l);
      for (int id : t.ids()) {
        const std::string& text = t.get(id);
        const std::string where = dialogue_table_name(r.stem, l) + " " + std::to_string(id) + ": " + text;
        const auto cps = utf8::decode(text);
        for (char32_t c : cps) EXPECT_TRUE(allowed(l, c)) << where << " holds U+" << std::hex << int(c);
        const auto count = [&](char32_t c) { return std::count(cps.begin(), cps.end(), c); };
        if (l == Lang::ENG) {
          EXPECT_EQ(count(U'“'), count(U'”')) << where;
          // The Chinese ellipsis comes in pairs.
          const std::string ell = "…";
          for (std::size_t p = text.find(ell); p != std::string::npos;) {
            // The search has already found one mark at p, so the run is at least 1 and the scan
            // moves forward. For "……" at offset 0, the run is 2 and the search resumes at byte 6,
            // since each mark takes three bytes.
            std::size_t run = 0;
            while (text.compare(p + run * ell.size(), ell.size(), ell) == 0) ++run;
            EXPECT_EQ(run % 2, 0u) << where;
            p = text.find(ell, p + run * ell.size());
          }
        } else {
          // Two apostrophes together act as a double quotation mark. Three in a row would leave it
          // unclear which two form the pair, so they are refused before the pairs are counted.
          EXPECT_EQ(text.find("'''"), std::string::npos) << where;
          std::size_t quotes = 0;
          // Stepping by two bytes counts each pair once; an even total means that every opened
          // quotation is closed.
          for (std::size_t p = text.find("''"); p != std::string::npos; p = text.find("''", p + 2)) ++quotes;
          EXPECT_EQ(quotes % 2, 0u) << where;
        }
        if (l == Lang::ESP) {
          EXPECT_EQ(count(U'¿'), count(U'?')) << where;
          EXPECT_EQ(count(U'¡'), count(U'!')) << where;
        }
      }
    }
}

TEST(DialogueTables, ForestShipFixedEntries) {
  const DialogueRole& it1 = forest_role("scrDia_It1");
  const DialogueRole& it1_labels = forest_role("scrA_It1");
  const DialogueRole& it1_labels_b = forest_role("scrB_It1");
  // Limits in code points, in language order: 7 for Chinese, 25 for German, 27 for Spanish and 17
  // for Russian.
  const std::array<int, 4> offered_label_bound{7, 25, 27, 17};
  constexpr std::array<std::string_view, 4> kName{"妮拉", "Nyla", "Nyla", "Найла"};
  struct Clock {
    std::string_view stem;
    int key;
  };
  const Clock clocks[] = {
      {"scrDia_It1", 1}, {"scrDia_It1", 15}, {"scrDia_It1", 30}, {"scrDia_It1_Nyla", 6}, {"scrDia_It2", 1}};
  for (Lang l : kLangs) {
    const TextTable& lines = table_of(it1, l);
    EXPECT_EQ(lines.get(33), lines.get(32)) << lang_code(l);
    // Sets 3 and 5 are never offered; the offered ones stay within the tighter bound.
    for (int set : {1, 2, 4})
      for (const DialogueRole* labels : {&it1_labels, &it1_labels_b})
        EXPECT_LE(utf8::length(table_of(*labels, l).get(set)),
                  static_cast<std::size_t>(offered_label_bound[set_index(l)]))
            << labels->stem << " " << set;
    for (const Clock& c : clocks) {
      // Scanning bytes is enough here, because every byte of a multi-byte UTF-8 character is 0x80
      // or above and cannot look like an ASCII digit. A time spelled out in words fails.
      const std::string& text = table_of(forest_role(c.stem), l).get(c.key);
      EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
          << c.stem << " " << c.key << " " << lang_code(l) << " shows no clock time: " << text;
    }
    for (std::string_view conversation : {"It1", "It2", "It3", "Death"}) {
      // One mention anywhere in the conversation is enough, whichever role speaks it. The match is
      // exact, so an inflected Russian form such as "Найлу" does not count.
      bool named = false;
      for (const DialogueRole& r : forest_ship_roles()) {
        if (r.conversation != conversation) continue;
        const TextTable& t = table_of(r, l);
        for (int id : t.ids()) named = named || t.get(id).find(kName[set_index(l)]) != std::string::npos;
      }
      EXPECT_TRUE(named) << conversation << " never names the girl in " << lang_code(l);
    }
    // These keys must hold text in every language, even if the role's list of blank keys were
    // changed to include them.
    for (int cat : {9, 20, 23}) EXPECT_FALSE(table_of(forest_role("scrDia_It3_Nyla"), l).get(cat).empty());
  }
}

}  // namespace
}  // namespace nyla::game
