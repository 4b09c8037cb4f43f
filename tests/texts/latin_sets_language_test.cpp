// The German and Spanish sets share their script with each other and with English, so the
// script checks cannot tell a line left in the wrong language. These read the words instead.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utf8.hpp"
#include "game/texts/text_store.hpp"

namespace nyla::game {
namespace {

constexpr std::size_t kShortest = 12;  // shorter entries are names and cries any set may share
// A name or a noun phrase of one or two words has no small word to tell its language by.
constexpr std::size_t kSentenceWords = 3;

bool is_word_char(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || c == 0xAD;
}
char32_t lower(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
}

// The words of a text, lower-cased, soft hyphens dropped.
std::vector<std::u32string> words(std::string_view text) {
  std::vector<std::u32string> out(1);
  for (char32_t c : utf8::decode(text)) {
    if (!is_word_char(c)) {
      if (!out.back().empty()) out.emplace_back();
    } else if (c != 0xAD) {
      out.back() += lower(c);
    }
  }
  if (out.back().empty()) out.pop_back();
  return out;
}

// Placeholders of an unwritten entry, in their usual capitals.
bool has_placeholder(std::string_view text) {
  for (std::string_view p : {"TODO", "FIXME", "TBD", "XXX", "Lorem"})
    if (text.find(p) != std::string_view::npos) return true;
  return false;
}

using Words = std::set<std::u32string>;

Words operator+(Words a, const Words& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Small words of English that neither German nor Spanish writes.
const Words kEnglish{U"the",  U"and", U"you", U"your",  U"is",    U"are",    U"of",   U"with", U"this",
                     U"that", U"it",  U"to",  U"what",  U"have",  U"my",     U"for",  U"be",   U"she",
                     U"they", U"we",  U"yes", U"there", U"where", U"please", U"just", U"i"};

struct LatinSet {
  std::string_view name;
  std::string_view suffix;         // of every table of the set
  std::u32string_view marks;       // letters only this set writes
  Words own;                       // its small words (some shared with others: they only mark)
  Words foreign;                   // small words of English and the other set it never writes
  std::set<std::string> unmarked;  // "table id": sentences of the set without its marks
};

const LatinSet kGerman{
    "German",
    "_ger",
    U"äöüß",
    {U"und",   U"der",     U"die",   U"das",   U"den",    U"dem",  U"des",   U"ein",   U"eine",  U"einen",
     U"einem", U"einer",   U"ich",   U"du",    U"er",     U"sie",  U"es",    U"wir",   U"ihr",   U"ihn",
     U"ihm",   U"mich",    U"dich",  U"mir",   U"dir",    U"ist",  U"bin",   U"bist",  U"sind",  U"war",
     U"hat",   U"habe",    U"hast",  U"nicht", U"nichts", U"kein", U"keine", U"mit",   U"auf",   U"aus",
     U"zu",    U"von",     U"was",   U"wer",   U"wie",    U"wo",   U"ob",    U"als",   U"noch",  U"schon",
     U"auch",  U"nur",     U"aber",  U"doch",  U"hier",   U"da",   U"mein",  U"meine", U"dein",  U"deine",
     U"sein",  U"kann",    U"muss",  U"will",  U"ja",     U"nein", U"nie",   U"immer", U"dann",  U"wenn",
     U"dass",  U"im",      U"zum",   U"ins",   U"man",    U"mal",  U"so",    U"sehr",  U"viele", U"mehr",
     U"ganz",  U"einfach", U"danke", U"eins",  U"zwei",   U"drei"},
    kEnglish + Words{U"a",    U"el",   U"la",   U"que",   U"y",       U"de",      U"del",  U"en",
                     U"un",   U"una",  U"por",  U"con",   U"para",    U"pero",    U"muy",  U"yo",
                     U"lo",   U"le",   U"me",   U"te",    U"se",      U"al",      U"mi",   U"tu",
                     U"su",   U"eso",  U"esto", U"este",  U"esta",    U"como",    U"nada", U"todo",
                     U"algo", U"bien", U"hay",  U"ahora", U"siempre", U"gracias", U"sin",  U"no"},
    // A question of two nouns, and the girl's engine noises.
    {"scrText_thoughts4_ger 111", "scrText_thoughts4_ger 272"}};

const LatinSet kSpanish{
    "Spanish",
    "_esp",
    U"áéíóúñ¡¿",
    {U"el",    U"la",      U"los",   U"las",     U"que",  U"y",    U"a",    U"de",   U"del",  U"en",  U"un",
     U"una",   U"es",      U"no",    U"por",     U"con",  U"para", U"se",   U"lo",   U"le",   U"me",  U"mi",
     U"tu",    U"te",      U"ti",    U"su",      U"yo",   U"al",   U"pero", U"muy",  U"ya",   U"si",  U"hay",
     U"eso",   U"esto",    U"este",  U"esta",    U"como", U"nada", U"todo", U"algo", U"bien", U"ni",  U"sin",
     U"ahora", U"siempre", U"hasta", U"gracias", U"voy",  U"has",  U"pues", U"uno",  U"dos",  U"tres"},
    kEnglish + Words{U"in",     U"an",   U"und",  U"der",   U"die",  U"den",   U"dem",    U"ein",  U"eine",
                     U"einen",  U"ich",  U"du",   U"er",    U"sie",  U"wir",   U"ihr",    U"ihn",  U"ihm",
                     U"ihnen",  U"mich", U"dich", U"sich",  U"mir",  U"dir",   U"ist",    U"bin",  U"bist",
                     U"sind",   U"war",  U"hat",  U"habe",  U"hast", U"nicht", U"nichts", U"kein", U"keine",
                     U"keinen", U"mit",  U"auf",  U"aus",   U"zu",   U"von",   U"was",    U"wer",  U"wie",
                     U"wo",     U"wann", U"als",  U"ob",    U"noch", U"schon", U"auch",   U"nur",  U"aber",
                     U"doch",   U"hier", U"mein", U"meine", U"dein", U"deine", U"sein",   U"kann", U"muss",
                     U"will",   U"nein", U"nie",  U"immer", U"dann", U"wenn",  U"dass",   U"im",   U"zum",
                     U"ins",    U"man",  U"sehr", U"viele", U"mehr", U"danke"},
    {}};

const LatinSet* const kSets[] = {&kGerman, &kSpanish};

struct Reading {
  std::size_t words = 0;
  bool marked = false;     // a letter or a small word of the set
  std::u32string foreign;  // the first small word of another language, if any
};

Reading read(const LatinSet& s, std::string_view text) {
  Reading r;
  for (char32_t c : utf8::decode(text))
    r.marked = r.marked || s.marks.find(lower(c)) != std::u32string_view::npos;
  for (const std::u32string& w : words(text)) {
    ++r.words;
    r.marked = r.marked || s.own.count(w) > 0;
    if (r.foreign.empty() && s.foreign.count(w)) r.foreign = w;
  }
  return r;
}

bool reads_as(const LatinSet& s, std::string_view text) {
  const Reading r = read(s, text);
  return r.foreign.empty() && !has_placeholder(text) && (r.marked || r.words < kSentenceWords);
}

std::string narrow(const std::u32string& w) {
  std::string out;
  for (char32_t c : w) utf8::append(out, c);
  return out;
}

bool ends_with(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

class LatinSetLanguage : public ::testing::TestWithParam<const LatinSet*> {};

TEST_P(LatinSetLanguage, LongEntriesHoldNoOtherLanguagesWordsAndSentencesTheirSetsMarks) {
  const LatinSet& s = *GetParam();
  std::size_t checked = 0;
  std::set<std::string> unmarked;
  for (const auto& [name, table] : texts().all()) {
    if (!ends_with(name, s.suffix)) continue;
    for (int id : table.ids()) {
      const std::string& text = table.get(id);
      if (utf8::length(text) < kShortest) continue;
      ++checked;
      const std::string where = name + " " + std::to_string(id);
      const Reading r = read(s, text);
      EXPECT_EQ(narrow(r.foreign), "") << where << " is not " << s.name << ": " << text;
      if (r.words >= kSentenceWords && !r.marked) unmarked.insert(where);
    }
  }
  EXPECT_GT(checked, 1000u) << s.name << ": its tables were not found";
  EXPECT_EQ(unmarked, s.unmarked) << s.name << " sentences without a mark of the set";
}

INSTANTIATE_TEST_SUITE_P(Sets, LatinSetLanguage, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<const LatinSet*>& p) {
                           return std::string(p.param->name);
                         });

// The reading itself: a line of the wrong language or a placeholder is caught, a good one is not.
TEST(LatinSetLanguage, CatchesEnglishTheOtherSetAndPlaceholders) {
  struct Case {
    const LatinSet* set;
    std::string_view text;
    bool reads_right;
  };
  const Case cases[] = {
      {&kGerman, "Ich glaube, ich bin noch ganz, Nyla.", true},
      {&kGerman, "Blauer Schlauch", true},
      {&kGerman, "I think I'm still in one piece, Nyla.", false},
      {&kGerman, "Where is my cat?", false},
      {&kGerman, "Creo que sigo entera, Nyla.", false},
      {&kGerman, "TODO: Zeile fehlt noch", false},
      {&kSpanish, "Creo que sigo entera, Nyla.", true},
      {&kSpanish, "Bomba y luego com\u00ADbustible, exige Dadera.", true},
      {&kSpanish, "Dadera wants both, the pump and the fuel.", false},
      {&kSpanish, "Erst die Pumpe, dann der Treibstoff.", false},
      {&kSpanish, "Wrench in hand, ready.", false},
      {&kSpanish, "TODO traducir esta línea", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reads_as(*c.set, c.text), c.reads_right) << c.set->name << ": " << c.text;
}

// Placeholders are caught in every set and at any length, where the script checks let them by.
TEST(LatinSetLanguage, NoEntryOfAnySetIsAPlaceholder) {
  for (const auto& [name, table] : texts().all())
    for (int id : table.ids())
      EXPECT_FALSE(has_placeholder(table.get(id))) << name << " " << id << ": " << table.get(id);
}

}  // namespace
}  // namespace nyla::game
