/*
 * Pins the wording, numbering and sizes of a group of dialogue tables in four languages. The group
 * is picked once from all dialogue roles by conversation name; broad tests walk it by role,
 * language and id, while narrow ones fetch a single table by its stem. Expectations that differ by
 * language sit in arrays indexed by the Lang value, so their entries must stay in the order ENG,
 * GER, ESP, RUS. The tests leave no results for one another, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/utf8.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "game/texts/dialogue/dialogue_tables.hpp"
#include "game/texts/text_store.hpp"

namespace nyla::game {
namespace {

// Goes by stem and language alone and does not consult the role list, so it also reaches tables
// that no role lookup here asks for, such as the leave labels.
const TextTable& table(std::string_view stem, Lang l) { return texts().table(dialogue_table_name(stem, l)); }

// The conversations of the way home, the cat's and Vorur's: the tables this file's wording checks hold.
const std::vector<DialogueRole>& homecoming_roles() {
  // Built on the first call and kept for the whole run, which lets role() hand out references into
  // it.
  static const std::vector<DialogueRole> roles = [] {
    const std::set<std::string_view> conversations{"Crash",      "ZozudH",     "ZozudOS",    "Kotten",
                                                   "cat part 1", "cat part 2", "cat part 3", "Vorur"};
    std::vector<DialogueRole> out;
    // The names must match exactly. If a conversation is renamed in the registry, it has to be
    // renamed here too, or its roles drop out of every sweep below.
    for (const DialogueRole& r : all_dialogue_roles())
      if (conversations.count(r.conversation)) out.push_back(r);
    return out;
  }();
  return roles;
}

// Searches the homecoming roles only, so the stem must belong to one of the conversations listed
// above.
const DialogueRole& role(std::string_view stem) {
  const auto& roles = homecoming_roles();
  const auto it =
      std::find_if(roles.begin(), roles.end(), [&](const DialogueRole& r) { return r.stem == stem; });
  EXPECT_NE(it, roles.end()) << stem;
  return *it;
}

// Chinese marks such as U+3002 lie below this range, so an entry made of marks alone does not
// count as Chinese.
bool is_han(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool has_han(std::string_view s) {
  const auto cps = utf8::decode(s);
  return std::any_of(cps.begin(), cps.end(), is_han);
}
bool contains(std::string_view s, std::string_view part) { return s.find(part) != s.npos; }

// Names are looked for as exact substrings, so case and spelling have to agree with the tables.
constexpr std::array<std::string_view, 4> kGirl{"妮拉", "Nyla", "Nyla", "Найла"};
constexpr std::array<std::string_view, 4> kCat{"午夜", "Midnight", "Midnight", "Миднайт"};
// The family name as the thoughts and the photo write it in each set.
constexpr std::array<std::string_view, 4> kFamilyName{"维伊", "Vey", "Vey", "Вэй"};

TEST(DialogueHomecoming, RussianCemeteryTableStopsAtTheZorazsLine28) {
  const DialogueRole& r = role("scrDia_ZozudOS");
  // The registry's sizes and the tables' own sizes are both pinned, so neither can change without
  // the other. caller_max is separate: it is how far the reader counts, whatever the language.
  EXPECT_EQ(r.size, (std::array<int, 4>{36, 36, 36, 28}));
  EXPECT_EQ(r.caller_max, 36);
  EXPECT_EQ(table("scrDia_ZozudOS", Lang::RUS).size(), 28u);
  for (Lang l : {Lang::ENG, Lang::GER, Lang::ESP}) EXPECT_EQ(table("scrDia_ZozudOS", l).size(), 36u);

  // The reader still asks for 29 to 36 in every set; in "RUS" they are no keys.
  for (long n = 1; n <= r.caller_max; ++n)
    for (Lang l : kLangs) {
      // Only the eight Russian numbers from 29 to 36 are missing. There has() must be false and
      // get() must still answer, with an empty text; at 28 both find an entry.
      const bool missing = l == Lang::RUS && n > 28;
      EXPECT_EQ(table("scrDia_ZozudOS", l).has(n), !missing) << lang_code(l) << " " << n;
      EXPECT_EQ(table("scrDia_ZozudOS", l).get(n).empty(), missing) << lang_code(l) << " " << n;
    }
}

TEST(DialogueHomecoming, CatAndVorurReadersLookAnyNumberUpButOnlyKeysHoldText) {
  struct Case {
    std::string_view stem;
    long last;
  };
  for (const Case c : {Case{"scrDia_Nylamidc4p1", 24}, Case{"scrDia_Nylamidc4p2", 5},
                       Case{"scrDia_Nylamidc4p3", 5}, Case{"scrDia_Vorur_Nyla", 1}}) {
    // A bound this high means the number is not cut off before the lookup, so the table itself has
    // to cope with any value.
    EXPECT_GE(role(c.stem).caller_max, 1000000) << c.stem;
    for (Lang l : kLangs) {
      const TextTable& t = table(c.stem, l);
      EXPECT_FALSE(t.get(c.last).empty()) << c.stem;
      // Tries the number below the first key, the one right after the last and a far one. For a
      // last key of 24 these are 0, 25 and 1000000, and each must give an empty text.
      for (long n : {0L, c.last + 1, 1000000L}) EXPECT_EQ(t.get(n), "") << c.stem << " " << n;
    }
  }
}

// The ship talks of the cat and the bedroom greeting are Chinese under "ENG" like the rest.
TEST(DialogueHomecoming, EveryEngEntryIsChineseTheFormerEnglishTablesToo) {
  for (std::string_view stem : {"scrDia_Nylamidc4p2", "scrDia_Vorur_Nyla"}) {
    const TextTable& t = table(stem, Lang::ENG);
    // An empty table would pass the loop below without a single check.
    ASSERT_GT(t.size(), 0u) << stem;
    for (int id : t.ids()) {
      const std::string& s = t.get(id);
      EXPECT_TRUE(has_han(s)) << stem << " " << id;
      // Looks at bytes, which is enough to find ASCII letters, since every byte of a UTF-8 encoded
      // ideograph is 0x80 or above. The cast keeps such bytes from reaching isalpha as negative
      // values.
      EXPECT_TRUE(std::none_of(s.begin(), s.end(),
                               [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
          << stem << " " << id << ": " << s;
    }
  }
  // The whole group is only asked for some Chinese here, because a few of its entries may also
  // hold Latin letters.
  for (const DialogueRole& r : homecoming_roles()) {
    const TextTable& t = table(r.stem, Lang::ENG);
    for (int id : t.ids()) EXPECT_TRUE(has_han(t.get(id))) << r.stem << " " << id;
  }
}

// The Chinese set's only Latin letters are Zozud's and the cat's "OK": an English line with a
// Chinese word in it is still caught.
TEST(DialogueHomecoming, ChineseEntriesHoldLatinLettersOnlyInTheirThreeOks) {
  const std::set<std::pair<std::string_view, int>> oks{
      {"scrDia_ZozudH", 39}, {"scrDia_Nylamidc4p1", 11}, {"scrDia_Nylamidc4p1", 12}};
  std::size_t seen = 0;
  for (const DialogueRole& r : homecoming_roles()) {
    const TextTable& t = table(r.stem, Lang::ENG);
    for (int id : t.ids()) {
      // A copy, because the allowed letters are cut out of it before the check.
      std::string s = t.get(id);
      if (oks.count({r.stem, id})) {
        // A listed entry must really contain the letters, so the exception cannot outlast the
        // wording it was made for.
        ASSERT_TRUE(contains(s, "OK")) << r.stem << " " << id << ": " << s;
        ++seen;
        for (auto at = s.find("OK"); at != std::string::npos; at = s.find("OK")) s.erase(at, 2);
      }
      // Listed entries come here too, so any Latin letter besides the removed ones still fails.
      EXPECT_TRUE(std::none_of(s.begin(), s.end(),
                               [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
          << r.stem << " " << id << ": " << t.get(id);
    }
  }
  // Catches a listed number that no table holds any more, which the loop alone would pass over.
  EXPECT_EQ(seen, oks.size());
}

TEST(DialogueHomecoming, NoGermanEntryHoldsChinese) {
  for (const DialogueRole& r : homecoming_roles()) {
    const TextTable& t = table(r.stem, Lang::GER);
    ASSERT_GT(t.size(), 0u) << r.stem;
    for (int id : t.ids()) EXPECT_FALSE(has_han(t.get(id))) << r.stem << " " << id << ": " << t.get(id);
  }
  // The three entries that are only a name with its marks are German words too.
  EXPECT_EQ(table("scrDia_Crash_Nyla", Lang::GER).get(1), "Midnight...?");
  EXPECT_EQ(table("scrDia_Crash_Nyla", Lang::GER).get(2), "Midnight!");
  EXPECT_EQ(table("scrDia_Kotten_Nyla", Lang::GER).get(15), "Lou?!");
}

TEST(DialogueHomecoming, TheOneSoftHyphenSitsInsideAWordAndCountsAsOneCharacter) {
  // The UTF-8 form of U+00AD: one character, two bytes.
  const std::string shy = "\xC2\xAD";
  const std::string& s = table("scrDia_Nylamidc4p2", Lang::ESP).get(3);
  const std::size_t at = s.find(shy);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(s.find(shy, at + 1), std::string::npos);
  // Guards the two index accesses below, which read the bytes right before and right after the
  // hyphen.
  ASSERT_TRUE(at > 0 && at + shy.size() < s.size());
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(s[at - 1])));
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(s[at + shy.size()])));
  EXPECT_EQ(utf8::length(s), 41u);
  EXPECT_EQ(utf8::length(s), s.size() - 1);  // ASCII apart from the two-byte soft hyphen
  // Typing it out reaches the hyphen as one step, like any other character.
  const std::size_t before = utf8::length(std::string_view(s).substr(0, at));
  // One character more than the text before the hyphen must take in both of its bytes. A cut by
  // bytes would split it and leave invalid UTF-8.
  EXPECT_EQ(utf8::prefix(s, before + 1), s.substr(0, at + shy.size()));

  for (const DialogueRole& r : homecoming_roles())
    for (Lang l : kLangs) {
      const TextTable& t = table(r.stem, l);
      for (int id : t.ids()) {
        if (r.stem == "scrDia_Nylamidc4p2" && l == Lang::ESP && id == 3) continue;
        EXPECT_FALSE(contains(t.get(id), shy)) << r.stem << " " << lang_code(l) << " " << id;
      }
    }
}

// In the tables that hold both speakers, the number alone says who talks: the girl's name
// only ever comes from the cat, the cat's only from the girl.
TEST(DialogueHomecoming, CatLinesSitAtTheirNumbersInsideTheSharedTables) {
  // The set cat lists the numbers the cat speaks; every other number in the table is the girl's.
  // The flag says whether the cat uses her name at all in that part.
  struct Part {
    std::string_view stem;
    std::set<int> cat;
    bool cat_names_girl;
  };
  const Part parts[] = {
      {"scrDia_Nylamidc4p1", {3, 6, 11, 14, 16, 22, 23}, true},
      {"scrDia_Nylamidc4p2", {1, 2, 3, 4, 5}, true},
      {"scrDia_Nylamidc4p3", {2, 4, 5}, false},
  };
  for (const Part& p : parts)
    for (Lang l : kLangs) {
      const TextTable& t = table(p.stem, l);
      int girl_named = 0;
      for (int id : t.ids()) {
        const std::string& s = t.get(id);
        // In the second part all five numbers are the cat's, so the cat's own name may not appear
        // there in any language.
        const bool by_cat = p.cat.count(id) > 0;
        if (contains(s, kGirl[static_cast<int>(l)])) {
          EXPECT_TRUE(by_cat) << p.stem << " " << lang_code(l) << " " << id << ": " << s;
          ++girl_named;
        }
        if (contains(s, kCat[static_cast<int>(l)])) {
          EXPECT_FALSE(by_cat) << p.stem << " " << lang_code(l) << " " << id << ": " << s;
        }
      }
      // Without this, a table in which the girl's name was misspelt would pass, since no line
      // would be found to check. For the third part it demands the reverse: no line names her.
      EXPECT_EQ(girl_named > 0, p.cat_names_girl) << p.stem << " " << lang_code(l);
    }
}

TEST(DialogueHomecoming, TheGirlIsNamedOnlyWhereSheIsAddressedOrIntroducesHerself) {
  for (const DialogueRole& r : homecoming_roles())
    for (Lang l : kLangs) {
      const TextTable& t = table(r.stem, l);
      for (int id : t.ids()) {
        const std::string& s = t.get(id);
        // A permission, not a demand: these entries may name her, and any other may not. In the
        // cemetery talk it ends after number 24.
        const bool may = r.stem == "scrDia_Crash" || r.stem == "scrDia_ZozudH" ||
                         (r.stem == "scrDia_ZozudOS" && id <= 24) ||
                         (r.stem == "scrDia_Kotten_Nyla" && id == 1) || r.stem == "scrDia_Nylamidc4p1" ||
                         r.stem == "scrDia_Nylamidc4p2";
        if (!may) {
          EXPECT_FALSE(contains(s, kGirl[static_cast<int>(l)])) << r.stem << " " << id << ": " << s;
        }
        // Tries the spellings of all four sets in every language, so a Latin form left in a
        // Russian line is caught as well.
        for (std::string_view family : kFamilyName)
          EXPECT_FALSE(contains(s, family)) << r.stem << " " << id << ": " << s;
      }
      EXPECT_TRUE(contains(table("scrDia_Kotten_Nyla", l).get(1), kGirl[static_cast<int>(l)]));
      // The names looked for are the tables' own spelling: Dadera's story names her in full.
      const std::string& full = caption_table(CaptionFamily::CutsceneCaptions, l).get(4);
      // Shows that the spellings searched for above exist; with a wrong one the search would find
      // nothing and pass.
      EXPECT_TRUE(contains(full, kFamilyName[static_cast<int>(l)])) << lang_code(l) << ": " << full;
    }
}

TEST(DialogueHomecoming, ToolRoomLeaveLabelsRepeatExceptInRussian) {
  for (Lang l : kLangs) {
    const TextTable& b = table("scrB_kotten", l);
    // Compares two truths: labels 1 and 3 must be equal in three languages and must differ in
    // Russian.
    EXPECT_EQ(b.get(1) == b.get(3), l != Lang::RUS) << lang_code(l);
    EXPECT_NE(b.get(1), b.get(2));
    EXPECT_NE(b.get(2), b.get(4));
  }
}

// Chinese quotes with “ ”, German with ” on both sides, Spanish and Russian with '' pairs.
TEST(DialogueHomecoming, TheQuotedWordAtTheGraveIsMarkedPerSet) {
  struct Marks {
    Lang lang;
    std::string_view open, close, foreign;
  };
  for (const Marks& m : {Marks{Lang::ENG, "“", "”", "''"}, Marks{Lang::GER, "”", "”", "''"},
                         Marks{Lang::ESP, "''", "''", "”"}, Marks{Lang::RUS, "''", "''", "”"}}) {
    const std::string& s = table("scrDia_ZozudOS_Nyla", m.lang).get(4);
    const std::size_t open = s.find(m.open);
    ASSERT_NE(open, std::string::npos) << lang_code(m.lang) << ": " << s;
    // The search starts behind the opening mark. In the German, Spanish and Russian sets both
    // marks look alike, and a search from the start would find the opening one again.
    const std::size_t close = s.find(m.close, open + m.open.size());
    ASSERT_NE(close, std::string::npos) << lang_code(m.lang) << ": " << s;
    // Rules out an empty quotation, where the closing mark follows directly on the opening one.
    EXPECT_GT(close, open + m.open.size()) << lang_code(m.lang) << ": " << s;
    // No further closing mark may follow, so the line holds one quotation and no stray mark after
    // it.
    EXPECT_EQ(s.find(m.close, close + m.close.size()), std::string::npos) << lang_code(m.lang) << ": " << s;
    EXPECT_FALSE(contains(s, m.foreign)) << lang_code(m.lang) << ": " << s;
  }
  for (const DialogueRole& r : homecoming_roles())
    for (Lang l : kLangs)
      for (int id : table(r.stem, l).ids()) EXPECT_FALSE(contains(table(r.stem, l).get(id), "\"")) << r.stem;
}

}  // namespace
}  // namespace nyla::game
