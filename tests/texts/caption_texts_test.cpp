// Checks every caption family through its registry row, so a table added later (the
// thoughts) is held to the same rules as soon as its files exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/data_path.hpp"
#include "engine/core/utf8.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "game/texts/text_store.hpp"

namespace nyla::game {
namespace {

using F = CaptionFamily;

std::string_view code(Lang l) { return lang_code(l); }

// These are the two blocks of ideographs. Chinese marks such as U+3002 lie outside both, so a text
// of marks alone does not count as holding Han.
bool is_han(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }
bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_cyrillic(char32_t c) { return c >= 0x0410 && c <= 0x044F; }  // no Ё/ё, which lie outside
// U+00C9 is the one accented capital that counts here. The first 32 Cyrillic letters, U+0410 to
// U+042F, are the capitals, and the small ones begin at U+0430.
bool is_capital(char32_t c) {
  return (c >= 'A' && c <= 'Z') || c == U'\u00C9' || (c >= 0x0410 && c < 0x0430);
}
// The range from U+00C0 takes in the accented Latin letters but leaves out the inverted marks
// U+00A1 and U+00BF. A Spanish label that opens with such a mark, or with an ellipsis, therefore
// does not start with a word and escapes the capital check.
bool starts_word(Lang l, char32_t c) {
  return l == Lang::RUS ? is_cyrillic(c) : is_ascii_letter(c) || (c >= 0xC0 && c <= 0xFF);
}
bool has_han(std::string_view s) {
  for (char32_t c : utf8::decode(s))
    if (is_han(c)) return true;
  return false;
}

bool contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Characters each set may use besides its letters. Latin letters of the Chinese and Russian
// sets are left to the abbreviation test.
constexpr std::u32string_view kPlainMarks = U" !',.:;?-";
// The list is closed: a character that no case names is rejected, digits included. The plain marks
// and the space are missing from the ENG case, so a Chinese text that slips in an ASCII comma or a
// space fails.
bool in_repertoire(Lang l, char32_t c) {
  switch (l) {
    case Lang::ENG:
      return is_han(c) || is_ascii_letter(c) ||
             contains(U"\uFF01\uFF0C\u3002\uFF1F\uFF1A\u3001\u201C\u201D\u2026\u00B7\u2014", c);
    case Lang::GER:
      return is_ascii_letter(c) || contains(kPlainMarks, c) ||
             contains(U"\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00DF\u00E9\u00F3\u201D\u2019", c);
    case Lang::ESP:
      return is_ascii_letter(c) || contains(kPlainMarks, c) ||
             contains(U"\u00E1\u00E9\u00ED\u00F1\u00F3\u00FA\u00C9\u00FC\u00A1\u00BF", c);
    case Lang::RUS:
      return is_cyrillic(c) || is_ascii_letter(c) || contains(kPlainMarks, c) || contains(U"\u201C\u201D", c);
  }
  return false;
}

// The shown text: a prompt head without its name slot.
std::string shown(const CaptionFamilyInfo& f, std::string text) {
  // Only prompt rows carry the slot. It has to go before the repertoire check, which would
  // otherwise judge the slot's own characters. The text is taken by value, so the table's entry
  // stays whole.
  if (f.prompt)
    for (auto at = text.find(kPromptNameSlot); at != std::string::npos; at = text.find(kPromptNameSlot))
      text.erase(at, kPromptNameSlot.size());
  return text;
}

// A family is checked once any of its four tables exists; until then it is still being written.
bool loaded(const CaptionFamilyInfo& f) {
  // One table in one language is enough. From then on the other three are required as well,
  // because the domain test asserts that each of them exists.
  for (Lang l : kLangs)
    if (texts().has(f.script[static_cast<int>(l)])) return true;
  return false;
}

// Walks the ids the table really holds, not the ids of the registry row, so an unexpected extra
// text is checked too, while a missing one is left to the domain test. A failed ASSERT inside fn
// returns from that one call only, and the walk goes on with the next text.
template <class Fn> void for_each_text(const CaptionFamilyInfo& f, Fn fn) {
  for (Lang l : kLangs) {
    const TextTable& t = caption_table(f.family, l);
    for (int id : t.ids()) fn(l, id, t.get(id));
  }
}

std::string where(const CaptionFamilyInfo& f, Lang l, int id) {
  std::ostringstream out;
  out << f.name << " " << code(l) << " " << id;
  return out.str();
}

// The parameter is a family, not a family and a language, so each test loops over the languages
// itself and names the language and id in its failure message.
class CaptionTextsFamily : public ::testing::TestWithParam<CaptionFamily> {
 protected:
  // A skip raised in SetUp keeps the test body from running, so the bodies may take for granted
  // that at least one table of the family exists.
  void SetUp() override {
    if (!loaded(info())) GTEST_SKIP() << info().name << ": no table written yet";
  }
  const CaptionFamilyInfo& info() const { return caption_family(GetParam()); }
};

// Compares the id lists as a whole, so a missing, extra or reordered id fails in any language.
// Emptiness is then checked both ways: an id in empty_ids must be empty in all four sets, and any
// other id must hold text.
TEST_P(CaptionTextsFamily, EverySetHoldsExactlyTheDomainEmptyOnlyWhereListed) {
  const CaptionFamilyInfo& f = info();
  for (Lang l : kLangs) {
    // Fatal on purpose, since comparing ids against a table that does not exist would only repeat
    // the same failure for every id.
    ASSERT_TRUE(texts().has(f.script[static_cast<int>(l)])) << f.name << " has no " << code(l) << " table";
    const TextTable& t = caption_table(f.family, l);
    EXPECT_EQ(t.ids(), f.ids) << f.name << " " << code(l);
    for (int id : f.ids) {
      const bool listed_empty = std::count(f.empty_ids.begin(), f.empty_ids.end(), id) > 0;
      EXPECT_EQ(t.get(id).empty(), listed_empty) << where(f, l, id);
    }
  }
}

TEST_P(CaptionTextsFamily, TextsAreOneLineWithinTheirBound) {
  const CaptionFamilyInfo& f = info();
  for_each_text(f, [&](Lang l, int id, const std::string& text) {
    EXPECT_TRUE(utf8::valid(text)) << where(f, l, id);
    // The one verse that the theatre's Spanish table ends with a carriage return and line feed.
    const bool spanish_verse = f.family == F::PuppetVerses && l == Lang::ESP && id == 14;
    // A view, so that the line end can be cut off for the checks below without touching the text
    // itself.
    std::string_view body = text;
    if (spanish_verse) {
      // The size must be above 2 so that something stands before the line end. Once these two
      // bytes are cut, any further line break in the verse is still caught by the search below.
      ASSERT_TRUE(body.size() > 2 && body.substr(body.size() - 2) == "\r\n") << where(f, l, id);
      body.remove_suffix(2);
    }
    EXPECT_EQ(body.find_first_of("\r\n"), std::string_view::npos) << where(f, l, id) << ": " << text;
    // The length is taken from text, not from body, and the bound is the row's own for this
    // language.
    EXPECT_LE(caption_length(f.family, text), static_cast<std::size_t>(f.longest[static_cast<int>(l)]))
        << where(f, l, id) << ": " << text;
    EXPECT_EQ(body.find("  "), std::string_view::npos) << where(f, l, id) << ": " << text;
  });
}

TEST_P(CaptionTextsFamily, ChineseUnderEngAndNoHanElsewhere) {
  const CaptionFamilyInfo& f = info();
  for_each_text(f, [&](Lang l, int id, const std::string& text) {
    // Outside ENG the rule is the strict opposite, so the callback ends here and the Chinese rule
    // below never sees those texts.
    if (l != Lang::ENG) {
      EXPECT_FALSE(has_han(text)) << where(f, l, id) << ": " << text;
      return;
    }
    // The unseen thing in the dark is only an ellipsis and a question mark.
    const bool marks_only = f.family == F::HoverLabels && id == 78;
    // Empty texts pass here because the domain test already decides which ids may be empty.
    EXPECT_TRUE(text.empty() || marks_only || has_han(text)) << where(f, l, id) << ": " << text;
  });
}

TEST_P(CaptionTextsFamily, CharactersComeFromTheirSetsRepertoire) {
  const CaptionFamilyInfo& f = info();
  for_each_text(f, [&](Lang l, int id, const std::string& text) {
    for (char32_t c : utf8::decode(shown(f, text))) {
      if (c == '\r' || c == '\n') continue;  // checked by the one-line test
      // std::hex affects the code point only: where() has already turned the id into text in
      // decimal.
      EXPECT_TRUE(in_repertoire(l, c))
          << where(f, l, id) << ": U+" << std::hex << static_cast<unsigned>(c) << " in " << text;
    }
    // Searches the text as stored, name slot included, while the loop above sees it without the
    // slot.
    EXPECT_EQ(text.find('"'), std::string::npos) << where(f, l, id);
  });
}

TEST_P(CaptionTextsFamily, EllipsesQuotesAndInvertedMarksFollowEachSet) {
  const CaptionFamilyInfo& f = info();
  for_each_text(f, [&](Lang l, int id, const std::string& text) {
    const std::vector<char32_t> s = utf8::decode(text);
    // Runs of ellipsis characters (Chinese, always two) and of full stops (elsewhere, one or three).
    for (std::size_t i = 0; i < s.size();) {
      // Cuts the text into runs of one repeated character, each looked at once. "Hm..." gives H, m
      // and a run of three full stops, which passes; two or four full stops fail.
      std::size_t j = i;
      while (j < s.size() && s[j] == s[i]) ++j;
      const std::size_t run = j - i;
      // Both checks read as "if it is this character, then its run must fit", so all other
      // characters pass. ASCII full stops in Chinese pass here too, because the repertoire test
      // already rejects them.
      EXPECT_TRUE(s[i] != U'\u2026' || (l == Lang::ENG && run == 2)) << where(f, l, id) << ": " << text;
      EXPECT_TRUE(s[i] != U'.' || l == Lang::ENG || run == 1 || run == 3) << where(f, l, id) << ": " << text;
      i = j;
    }
    if (l == Lang::ENG) {
      // Compares the numbers of opening and closing quotes, not their order.
      EXPECT_EQ(std::count(s.begin(), s.end(), U'\u201C'), std::count(s.begin(), s.end(), U'\u201D'))
          << where(f, l, id) << ": " << text;
    } else {
      std::size_t pairs = 0;
      // Stepping on by two keeps pairs from overlapping: four apostrophes in a row are two pairs,
      // three are one. A quotation needs one pair to open and one to close, hence the even count,
      // and a single apostrophe does not take part.
      for (auto at = text.find("''"); at != std::string::npos; at = text.find("''", at + 2)) ++pairs;
      EXPECT_EQ(pairs % 2, 0u) << where(f, l, id) << ": " << text;
    }
    if (l == Lang::ESP) {
      // Every ! and ? closes a ¡ or ¿ opened before it.
      int open_excl = 0, open_quest = 0;
      // The counters are tested after every character, so a closing mark ahead of its opening one
      // fails at once although the totals would balance. "¡¿Qué?!" runs through 1/0, 1/1, 1/0 and
      // 0/0 and passes. The two kinds are counted apart, so their nesting order is free.
      for (char32_t c : s) {
        if (c == U'\u00A1') ++open_excl;
        if (c == U'\u00BF') ++open_quest;
        if (c == U'!') --open_excl;
        if (c == U'?') --open_quest;
        EXPECT_TRUE(open_excl >= 0 && open_quest >= 0) << where(f, l, id) << ": " << text;
      }
      EXPECT_EQ(open_excl, 0) << where(f, l, id) << ": " << text;
      EXPECT_EQ(open_quest, 0) << where(f, l, id) << ": " << text;
    }
  });
}

// "hover labels" -> "HoverLabels"
std::string family_name(const ::testing::TestParamInfo<CaptionFamily>& p) {
  std::string n;
  bool upper = true;
  for (char c : caption_family(p.param).name) {
    // GoogleTest takes only letters, digits and underscores in a parameter name, so any other
    // character is dropped and the next one kept is raised. The cast is needed because isalnum is
    // undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      upper = true;
      continue;
    }
    n += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return n;
}

// Takes the parameters from the registry itself, so a new row runs through every parameterised
// test without a change here.
std::vector<CaptionFamily> all_families() {
  std::vector<CaptionFamily> v;
  for (const auto& f : caption_families()) v.push_back(f.family);
  return v;
}

INSTANTIATE_TEST_SUITE_P(CaptionTexts, CaptionTextsFamily, ::testing::ValuesIn(all_families()), family_name);

TEST(CaptionTexts, RegistryRowsFollowTheEnumAndEveryFileIsAFamilysTable) {
  std::set<std::string_view> scripts;
  for (int i = 0; i < kCaptionFamilyCount; ++i) {
    const CaptionFamilyInfo& f = caption_family(static_cast<F>(i));
    // The row is fetched by its number and must carry that same number, which fails if rows and
    // enum values fall out of step.
    EXPECT_EQ(static_cast<int>(f.family), i) << f.name;
    EXPECT_TRUE(std::is_sorted(f.ids.begin(), f.ids.end())) << f.name;
    // Together with the sort check this makes the ids strictly ascending. The binary search on the
    // next line relies on that order.
    EXPECT_EQ(std::adjacent_find(f.ids.begin(), f.ids.end()), f.ids.end()) << f.name;
    for (int id : f.empty_ids) EXPECT_TRUE(std::binary_search(f.ids.begin(), f.ids.end(), id)) << f.name;
    for (Lang l : kLangs) {
      EXPECT_EQ(caption_script(f.family, l), f.script[static_cast<int>(l)]);
      // insert reports false when the name is already in the set, so no two families or languages
      // can share a table.
      EXPECT_TRUE(scripts.insert(f.script[static_cast<int>(l)]).second) << f.script[static_cast<int>(l)];
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(data_path("texts/captions"))) {
    if (entry.path().extension() != ".txt") continue;
    // Needs the full set from the loop above. A .txt file whose stem no row names is an error,
    // while files with other extensions are passed over.
    EXPECT_TRUE(scripts.count(entry.path().stem().string())) << "stray table " << entry.path();
  }
}

// Chinese and Russian may hold Latin letters only in the one three-letter ingredient
// abbreviation of the chemistry list's two thoughts.
TEST(CaptionTexts, LatinLettersOfChineseAndRussianAreTheOneAbbreviation) {
  // Gathers the distinct spellings over both languages and all families, so a Russian text that
  // spelled the abbreviation differently from the Chinese one would make two.
  std::set<std::u32string> abbreviations;
  for (const auto& f : caption_families()) {
    for_each_text(f, [&](Lang l, int id, const std::string& text) {
      if (l != Lang::ENG && l != Lang::RUS) return;
      const std::vector<char32_t> s = utf8::decode(text);
      for (std::size_t i = 0; i < s.size();) {
        if (!is_ascii_letter(s[i])) {
          ++i;
          continue;
        }
        std::size_t j = i;
        while (j < s.size() && is_ascii_letter(s[j])) ++j;
        // The whole stretch of letters is judged as one word, so three capitals inside a longer
        // Latin word do not pass.
        const std::u32string run(s.begin() + i, s.begin() + j);
        const bool capitals =
            std::all_of(run.begin(), run.end(), [](char32_t c) { return c >= 'A' && c <= 'Z'; });
        EXPECT_TRUE(run.size() == 3 && capitals) << where(f, l, id) << ": " << text;
        EXPECT_TRUE(f.family == F::Thoughts && (id == 101 || id == 217)) << where(f, l, id) << ": " << text;
        abbreviations.insert(run);
        i = j;
      }
    });
  }
  // At most one, not exactly one, so the test also holds while the thoughts have no tables.
  EXPECT_LE(abbreviations.size(), 1u);
}

TEST(CaptionTexts, AnItemHasOneNameAsMarkedAndAsHovered) {
  for (Lang l : kLangs) {
    const TextTable& marked = caption_table(F::ItemNames, l);
    const TextTable& hovered = caption_table(F::HoveredItemNames, l);
    for (int id : caption_family(F::ItemNames).ids) {
      // Checked first because a lookup of an absent id gives an empty text, and two absent names
      // would compare equal.
      ASSERT_TRUE(marked.has(id)) << code(l) << " " << id;
      EXPECT_EQ(marked.get(id), hovered.get(id)) << code(l) << " " << id;
    }
  }
}

TEST(CaptionTexts, PromptHeadsHoldTheirWordsAroundTheName) {
  struct Case {
    F family;
    Lang lang;
    std::string_view prefix, connector;
  };
  const Case cases[] = {
      {F::CombinePrompt, Lang::ENG, "组合", "和"},
      {F::CombinePrompt, Lang::GER, "Kombiniere ", " mit "},
      {F::CombinePrompt, Lang::ESP, "Combinar ", " con "},
      {F::CombinePrompt, Lang::RUS, "Объединить предмет ", " с предметом "},
      {F::UsePrompt, Lang::ENG, "使用", "和"},
      {F::UsePrompt, Lang::GER, "Benutze ", " mit "},
      {F::UsePrompt, Lang::ESP, "Usar ", " con "},
      {F::UsePrompt, Lang::RUS, "Использовать предмет ", " с "},
  };
  for (const Case& c : cases) {
    const std::string name(caption_table(F::ItemNames, c.lang).get(42));
    ASSERT_FALSE(name.empty());
    // The Chinese parts join without spaces, while the others bring their own. The head ends with
    // the connector, ready for the second name to be appended.
    const std::string expect = std::string(c.prefix) + name + std::string(c.connector);
    EXPECT_EQ(caption_prompt(c.family, c.lang, name), expect) << code(c.lang);
    // Starts with other content so that the lookup has to replace it, not append to it.
    std::string field = "old";
    caption_lookup(c.family, c.lang, 1, field, name);
    EXPECT_EQ(field, expect) << code(c.lang);
    // The field still holds the full head from id 1. Passing "x" as the name would make any
    // rewrite visible, so equality proves that id 2 left the field alone.
    caption_lookup(c.family, c.lang, 2, field, "x");
    EXPECT_EQ(field, expect) << code(c.lang) << ": only id 1 is a prompt";
  }
  // Matches marked, the shovel pointed at: the whole German combine line.
  const std::string matches = caption_table(F::ItemNames, Lang::GER).get(42);
  // Fetched through the lookup of the hovered names, then compared with the marked name of the
  // same item, so the line also ties the two families together.
  std::string intro;
  caption_lookup(F::HoveredItemNames, Lang::GER, 100, intro);
  EXPECT_EQ(caption_prompt(F::CombinePrompt, Lang::GER, matches) + intro,
            "Kombiniere " + matches + " mit " + caption_table(F::ItemNames, Lang::GER).get(100));
}

// Three outcomes exist for an id without text: hover labels fall back to the default dots, some
// families clear the field, and others leave it as it was. The hover label ids run from 1 to 117,
// so 0, 118 and -1 lie just outside or below.
TEST(CaptionTexts, LookupDefaultsPerFamily) {
  struct Case {
    F family;
    long id;
    const char* expect;  // nullptr: the field keeps "old"
  };
  // Held as a string because the cases keep pointers into it; it must outlive them.
  const std::string dots(kHoverLabelDefault);
  const Case cases[] = {
      {F::HoverLabels, 0, dots.c_str()},
      {F::HoverLabels, 118, dots.c_str()},
      {F::HoverLabels, -1, dots.c_str()},
      {F::ItemRemarks, 22, ""},
      {F::ItemRemarks, 0, ""},
      {F::ItemRemarks, 23, ""},
      {F::CutsceneCaptions, 0, ""},
      {F::CutsceneCaptions, 14, ""},
      {F::RefusalRemarks, 0, ""},
      {F::RefusalRemarks, 21, ""},
      {F::OlderCutsceneCaptions, 4, ""},
      {F::PrologueCaptions, 52, ""},
      {F::ItemNames, 5, nullptr},
      {F::ItemNames, 0, nullptr},
      {F::HoveredItemNames, 0, nullptr},
      {F::CloseUpRemarks, 7, nullptr},
      {F::CloseUpRemarks, 401, nullptr},
      {F::ChantLines, 5, nullptr},
      {F::PuppetVerses, 40, nullptr},
      {F::Thoughts, 361, nullptr},
  };
  for (Lang l : kLangs) {
    for (const Case& c : cases) {
      std::string field = "old";
      caption_lookup(c.family, l, c.id, field);
      EXPECT_EQ(field, c.expect ? c.expect : "old")
          << caption_family(c.family).name << " " << code(l) << " " << c.id;
    }
  }
  // The cases above follow the constant wherever it goes, so its value is pinned here once.
  EXPECT_EQ(kHoverLabelDefault, "\u2026\u2026");
}

TEST(CaptionTexts, LookupWritesTheTableTextOverTheOldField) {
  for (Lang l : kLangs) {
    for (const auto& f : caption_families()) {
      // Prompts are left out because their text is built around a name and differs from the
      // table's entry.
      if (f.prompt || !loaded(f)) continue;
      // The ids are sorted, so this is the lowest one. The row must have at least one id.
      const int id = f.ids.front();
      std::string field = "old";
      caption_lookup(f.family, l, id, field);
      EXPECT_EQ(field, caption_table(f.family, l).get(id)) << where(f, l, id);
      EXPECT_NE(field, "old") << where(f, l, id);
    }
  }
}

TEST(CaptionTexts, HoverLabelsCompleteTheUsePrompt) {
  // Names, which keep their capital in the Spanish and Russian sets.
  const std::set<int> esp_names{21, 22, 46, 77};
  const std::set<int> rus_names{21, 22, 46, 77, 104};
  // One entry per language in the order of the Lang values. The Chinese stop takes three bytes,
  // which is why the code below works with its size and not with a single character.
  const std::string_view stop[] = {"\u3002", ".", ".", "."};
  for (Lang l : kLangs) {
    const TextTable& t = caption_table(F::HoverLabels, l);
    for (int id = 1; id <= 117; ++id) {
      const std::string& label = t.get(id);
      ASSERT_FALSE(label.empty()) << code(l) << " " << id;
      const std::string_view s = label;
      const std::string_view full_stop = stop[static_cast<int>(l)];
      const bool ends_in_stop =
          s.size() >= full_stop.size() && s.substr(s.size() - full_stop.size()) == full_stop;
      // The two exceptions must not end in a stop. Every other label must, with no space right
      // before it.
      if (id == 38 || id == 78)
        EXPECT_FALSE(ends_in_stop) << code(l) << " " << id << ": " << label;
      else
        EXPECT_TRUE(ends_in_stop && !s.substr(0, s.size() - full_stop.size()).ends_with(" "))
            << code(l) << " " << id << ": " << label;
      // Safe to take because the label was asserted to be non-empty above.
      const char32_t first = utf8::decode(label).front();
      // ENG and GER also land on the Russian list here, without effect, since checked is false for
      // them.
      const bool named = (l == Lang::ESP ? esp_names : rus_names).count(id) > 0;
      const bool checked = (l == Lang::ESP || l == Lang::RUS) && starts_word(l, first);
      // Works in both directions: a name must start with a capital and any other label with a
      // small letter. Label 104, for example, needs a capital in Russian and a small letter in
      // Spanish if it opens with a letter.
      EXPECT_TRUE(!checked || is_capital(first) == named) << code(l) << " " << id << ": " << label;
    }
    // Each pair of ids must carry the same text within a language, so a change to one label has to
    // be made to its twin.
    for (auto [a, b] : {std::pair{8, 69}, {11, 31}, {15, 20}}) EXPECT_EQ(t.get(a), t.get(b)) << code(l);
    EXPECT_TRUE(t.get(78).find('?') != std::string::npos || t.get(78).find("\uFF1F") != std::string::npos)
        << code(l) << ": label 78 asks";
  }
}

TEST(CaptionTexts, CutsceneCaptionsOpenWithDashOrEllipsisWhereTheyShould) {
  const std::string_view dash[] = {"\u2014\u2014", "- ", "- ", "- "};
  const std::string_view ellipsis[] = {"\u2026\u2026", "...", "...", "..."};
  for (Lang l : kLangs) {
    const TextTable& t = caption_table(F::CutsceneCaptions, l);
    const int i = static_cast<int>(l);
    for (int id = 1; id <= 13; ++id) {
      const std::string_view s = t.get(id);
      const bool speech = id == 3 || id == 4 || id == 6 || id == 7;
      const bool continues = id == 12 || (id == 1 && l != Lang::ESP);
      // Equality with the flag checks both directions: the spoken captions must open with the dash
      // and all others must not. The ellipsis on the next line is held the same way, with caption
      // 1 exempt in Spanish.
      EXPECT_EQ(s.starts_with(dash[i]), speech) << code(l) << " " << id << ": " << s;
      EXPECT_EQ(s.starts_with(ellipsis[i]), continues) << code(l) << " " << id << ": " << s;
    }
  }
}

TEST(CaptionTexts, ChantLinesTrailOffAndTheLastVerseIsTheShortest) {
  const std::string_view ellipsis[] = {"\u2026\u2026", "...", "...", "..."};
  for (Lang l : kLangs) {
    for (int id = 1; id <= 4; ++id)
      EXPECT_TRUE(
          std::string_view(caption_table(F::ChantLines, l).get(id)).ends_with(ellipsis[static_cast<int>(l)]))
          << code(l) << " " << id;
    const TextTable& verses = caption_table(F::PuppetVerses, l);
    // Counted in characters, not bytes. Verse 39 must be strictly shorter than each of the others,
    // so a tie fails.
    const std::size_t closing = utf8::length(verses.get(39));
    for (int id = 1; id <= 38; ++id) EXPECT_LT(closing, utf8::length(verses.get(id))) << code(l) << " " << id;
  }
}

}  // namespace
}  // namespace nyla::game
