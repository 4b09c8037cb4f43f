#include "engine/assets/text_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_tables.hpp"
#include "engine/core/utf8.hpp"

namespace nyla {
namespace {

// Lookups are remembered by where the name lies: a buffer that holds another name later, and
// a copy that outlives the table it was made from, must still get their own answers.
TEST(NamedTable, FindsByTheNameWhateverBufferHoldsIt) {
  auto table = std::make_unique<SpriteTable>();
  ASSERT_TRUE(table->add({.name = "spr_a"}));
  ASSERT_TRUE(table->add({.name = "spr_b"}));
  std::string name = "spr_a";
  EXPECT_EQ(table->id(name), 0);
  name.replace(0, name.size(), "spr_b");  // the same buffer, another name
  EXPECT_EQ(table->id(name), 1);
  name.replace(0, name.size(), "spr_c");
  EXPECT_EQ(table->id(name), kNone);
  EXPECT_EQ(table->find("spr_b")->name, "spr_b");
  const SpriteTable copy = *table;
  table.reset();
  EXPECT_EQ(copy.id("spr_b"), 1);
  EXPECT_EQ(copy.id(name), kNone);
}

TEST(TextTable, ParsesEntriesEscapesAndEmptyTexts) {
  std::string err;
  auto t = TextTable::parse("# comment\n1 Hallo Welt\n2\n3 \n5 a\\nb\\u00ADc\\\\\n7  two spaces \n", "t.txt",
                            &err);
  ASSERT_TRUE(t) << err;
  EXPECT_EQ(t->get(1), "Hallo Welt");
  EXPECT_TRUE(t->has(2));
  EXPECT_EQ(t->get(2), "");
  EXPECT_EQ(t->get(3), "");
  EXPECT_EQ(t->get(5),
            "a\nb\xC2\xAD"
            "c\\");
  EXPECT_EQ(t->get(7), " two spaces ");
  EXPECT_FALSE(t->has(4));
  EXPECT_EQ(t->get(4), "");
  EXPECT_EQ(t->get(-1), "");
  EXPECT_EQ(t->get(100000000), "");
  EXPECT_EQ(t->size(), 5u);
  EXPECT_EQ(t->ids(), (std::vector<int>{1, 2, 3, 5, 7}));
}

TEST(TextTable, ErrorsNameFileAndLine) {
  struct Case {
    const char* content;
    const char* expect;
  };
  const Case cases[] = {
      {"1 a\nx b\n", "t.txt:2: an entry starts with its id"},
      {"1 a\n1 b\n", "t.txt:2: id 1 appears twice"},
      {"1 a\n\n3 bad\\q\n", "t.txt:3: unknown escape"},
      {"1 a\\u12\n", "t.txt:1: \\u needs four hex digits"},
      {"1 ok\n2 \xff\xfe\n", "t.txt:2: not valid UTF-8"},
      {"999999999 a\n", "t.txt:1: id out of range"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(TextTable::parse(c.content, "t.txt", &err)) << c.content;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

TEST(Utf8, CountsCodePointsNotBytes) {
  EXPECT_EQ(utf8::length("妮拉·维"), 4u);
  EXPECT_EQ(utf8::length("Найла"), 5u);
  EXPECT_EQ(utf8::prefix("Größe", 3), "Grö");
  EXPECT_EQ(utf8::prefix("……", 1), "…");
  EXPECT_EQ(utf8::prefix("ab", 9), "ab");
  EXPECT_TRUE(utf8::valid("¿Qué?"));
  EXPECT_FALSE(utf8::valid("\xC0\x80"));
  EXPECT_FALSE(utf8::valid("\xE4\xB8"));
}

// Long texts pass their plain runs eight bytes at a time: the counts hold wherever a wide
// character falls against those runs, at a run's end and past the text's end.
TEST(Utf8, LongTextsCountAcrossTheirPlainRuns) {
  struct Case {
    std::string_view text;
    std::size_t length;
    std::size_t n, offset;  // the byte offset of character n
  };
  const Case cases[] = {
      {"abcdefghijklmnopq", 17, 16, 16},
      {"abcdefghijklmnopq", 17, 40, 17},
      {"abcdefg\u00e9hijklmnop", 17, 8, 9},
      {"abcdefgh\u00e9ijklmnop", 17, 9, 10},
      {"\u5987\u62c9abcdefghij\u00e9kl", 15, 13, 18},
      {"abcdefghijklmno\u2026", 16, 16, 18},
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9abc", 13, 11, 21},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
    EXPECT_EQ(utf8::offset(c.text, c.n), c.offset) << c.text << " at " << c.n;
  }
}

}  // namespace
}  // namespace nyla
