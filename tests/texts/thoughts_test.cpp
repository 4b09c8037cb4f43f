// Rules of the girl's thoughts that the shared caption checks do not cover.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utf8.hpp"
#include "game/texts/text_store.hpp"

namespace nyla::game {
namespace {

// Checks the thought tables by looping over the language sets in kSets, fetching each table by
// name from the shared text store and testing its lines by id. Most failure messages carry the set
// code and id, so a broken line can be found without a debugger. The tests only read the tables
// and keep no state between them, so they can run in any order. A change to the id range, the
// names or the clock line must be mirrored in the constants here.
constexpr int kFirstId = 1;
constexpr int kLastId = 360;
constexpr int kClock = 357;  // the shortest thought of every set

struct ThoughtSet {
  const char* code;
  const char* table;
  const char* first_name;
  const char* full_name;
  const char* family_name;
  std::size_t shortest;  // length of the clock thought, below every other
};

// The ENG row holds Chinese text, and the tests below pick their Chinese rules by comparing code
// with "ENG", so renaming that code would silently switch those rules off.
const ThoughtSet kSets[] = {
    {"ENG", "scrText_thoughts4_eng", "妮拉", "妮拉·维伊", "维伊", 5},
    {"GER", "scrText_thoughts4_ger", "Nyla", "Nyla Vey", "Vey", 9},
    {"ESP", "scrText_thoughts4_esp", "Nyla", "Nyla Vey", "Vey", 10},
    {"RUS", "scrText_thoughts4_rus", "Найла", "Найла Вэй", "Вэй", 5},
};

const TextTable& thoughts(const ThoughtSet& s) { return texts().table(s.table); }

// Matches bytes exactly and is case-sensitive: "FBR" is not found in "fbr".
bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool is_one_of(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

TEST(Thoughts, EveryIdHoldsExactlyOneLineInEverySet) {
  std::vector<int> all;
  for (int id = kFirstId; id <= kLastId; ++id) all.push_back(id);
  for (const ThoughtSet& s : kSets) {
    const TextTable& t = thoughts(s);
    // Compares whole lists, so a missing id, an extra one or a different order fails, not just a
    // wrong count.
    EXPECT_EQ(t.ids(), all) << s.code;
    for (int id = kFirstId; id <= kLastId; ++id) {
      const std::string& text = t.get(id);
      EXPECT_FALSE(text.empty()) << s.code << " " << id;
      EXPECT_FALSE(contains(text, "\n") || contains(text, "\r")) << s.code << " " << id;
      EXPECT_TRUE(utf8::valid(text)) << s.code << " " << id;
    }
  }
}

TEST(Thoughts, GlovesRemarkIsSharedButWordedTwiceInSpanish) {
  for (const ThoughtSet& s : kSets) {
    const TextTable& t = thoughts(s);
    // Two empty lines would compare equal below, so this must come first; being an ASSERT, it also
    // ends the test for the remaining sets.
    ASSERT_FALSE(t.get(99).empty()) << s.code;
    if (std::string_view(s.code) == "ESP")
      EXPECT_NE(t.get(99), t.get(204));
    else
      EXPECT_EQ(t.get(99), t.get(204)) << s.code;
  }
}

TEST(Thoughts, OnlyFiveThoughtsNameTheGirlEachInItsOwnForm) {
  for (const ThoughtSet& s : kSets) {
    const TextTable& t = thoughts(s);
    for (int id = kFirstId; id <= kLastId; ++id) {
      const std::string& text = t.get(id);
      const bool full = is_one_of(id, {84, 265});
      const bool first_only = is_one_of(id, {38, 253, 310});
      // Comparing two bools checks both directions: a name must appear where listed and nowhere
      // else. The full name includes the first name, so id 84 expects true on all three checks, id
      // 38 true only here, and id 1 false throughout.
      EXPECT_EQ(contains(text, s.first_name), full || first_only) << s.code << " " << id << ": " << text;
      EXPECT_EQ(contains(text, s.full_name), full) << s.code << " " << id << ": " << text;
      EXPECT_EQ(contains(text, s.family_name), full) << s.code << " " << id << ": " << text;
    }
  }
}

TEST(Thoughts, IngredientAbbreviationOnlyOnTheList) {
  constexpr std::string_view kAbbrev = "FBR";
  for (const ThoughtSet& s : kSets) {
    const TextTable& t = thoughts(s);
    EXPECT_TRUE(contains(t.get(101), kAbbrev)) << s.code;
    EXPECT_TRUE(contains(t.get(217), kAbbrev)) << s.code;
  }
  // Chinese and Russian carry no other Latin letter anywhere.
  for (const ThoughtSet& s : kSets) {
    const std::string_view code = s.code;
    if (code != "ENG" && code != "RUS") continue;
    const TextTable& t = thoughts(s);
    for (int id = kFirstId; id <= kLastId; ++id) {
      // A copy, because the erase below must not alter the stored line.
      std::string text = t.get(id);
      const std::size_t at = text.find(kAbbrev);
      // Removes just the first occurrence, so a second abbreviation in the same line would still
      // fail.
      if ((id == 101 || id == 217) && at != std::string::npos) text.erase(at, kAbbrev.size());
      for (char32_t c : utf8::decode(text))
        EXPECT_FALSE((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
            << s.code << " " << id << ": " << text;
    }
  }
}

TEST(Thoughts, EllipsisIsDoubledInChineseAndThreeStopsElsewhere) {
  constexpr char32_t kEllipsis = U'\u2026';
  for (const ThoughtSet& s : kSets) {
    const bool chinese = std::string_view(s.code) == "ENG";
    const TextTable& t = thoughts(s);
    for (int id = kFirstId; id <= kLastId; ++id) {
      const std::string& text = t.get(id);
      if (!chinese) {
        EXPECT_FALSE(contains(text, "\u2026")) << s.code << " " << id << ": " << text;
        continue;
      }
      EXPECT_FALSE(contains(text, "...")) << id << ": " << text;
      std::size_t run = 0;
      // The added space closes a run that ends the line; without it, a line ending in a single
      // ellipsis would never reach the check.
      for (char32_t c : utf8::decode(text + " ")) {
        if (c == kEllipsis) {
          ++run;
          continue;
        }
        EXPECT_TRUE(run == 0 || run == 2) << id << ": " << text;
        run = 0;
      }
    }
  }
}

TEST(Thoughts, SpanishQuestionsAndExclamationsOpenWithInvertedMarks) {
  const TextTable& t = texts().table("scrText_thoughts4_esp");
  for (int id = kFirstId; id <= kLastId; ++id) {
    const std::string& text = t.get(id);
    // Works as a stack, so marks must close in reverse order: "¿¡!?" passes, while "¿¡?!" fails
    // because the question mark meets "¡" on top.
    std::vector<char32_t> open;
    bool matched = true;
    for (char32_t c : utf8::decode(text)) {
      if (c == U'¿' || c == U'¡') {
        open.push_back(c);
      } else if (c == U'?' || c == U'!') {
        const char32_t want = c == U'?' ? U'¿' : U'¡';
        if (open.empty() || open.back() != want) matched = false;
        // Pops even on a mismatch, which is harmless since matched stays false for the rest of the
        // line.
        if (!open.empty()) open.pop_back();
      }
    }
    EXPECT_TRUE(matched && open.empty()) << id << ": " << text;
  }
}

TEST(Thoughts, ClockIsTheShortestThoughtOfEverySet) {
  for (const ThoughtSet& s : kSets) {
    const TextTable& t = thoughts(s);
    EXPECT_EQ(utf8::length(t.get(kClock)), s.shortest) << s.code << ": " << t.get(kClock);
    for (int id = kFirstId; id <= kLastId; ++id) {
      if (id == kClock) continue;
      // Strictly greater, so a tie fails too: with 5 for the clock, every other line in that set
      // needs at least 6.
      EXPECT_GT(utf8::length(t.get(id)), s.shortest) << s.code << " " << id << ": " << t.get(id);
    }
  }
}

}  // namespace
}  // namespace nyla::game
