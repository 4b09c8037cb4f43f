/*
 * Writes small text files into a directory under the system's temporary path and reads them back
 * through TextStore, either all at once with load_dir or table by table after list_dir. Each test
 * clears its own directory first, so leftovers of an interrupted run cannot add tables, and
 * removes it at the end.
 */
#include "game/texts/text_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace nyla::game {
namespace {

TEST(TextStore, ABrokenFileCostsOnlyItsOwnTable) {
  auto dir = std::filesystem::temp_directory_path() / "nyla_text_store_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "captions");
  std::ofstream(dir / "captions" / "a_bad.txt") << "1 fine\nnot an entry\n";
  std::ofstream(dir / "captions" / "b_good.txt") << "1 hello\n";
  TextStore store;
  std::string error;
  // One bad line makes the whole call return false, but the error names the file and line and the
  // other table stays usable.
  EXPECT_FALSE(store.load_dir(dir, &error));
  EXPECT_NE(error.find("a_bad.txt:2:"), std::string::npos) << error;
  EXPECT_EQ(store.table("b_good").get(1), "hello");
  // The valid entry 1 of a_bad.txt is dropped too, so a file counts whole or not at all; asking
  // for its table still gives an empty string.
  EXPECT_FALSE(store.has("a_bad"));
  EXPECT_EQ(store.table("a_bad").get(1), "");
  std::filesystem::remove_all(dir);
}

// A store that reads each table at its first use answers as one that read them all at once:
// the broken table missing, and of two files with one name the later in sorted order.
TEST(TextStore, TablesReadAtFirstUseAnswerAsThoseReadAtOnce) {
  auto dir = std::filesystem::temp_directory_path() / "nyla_text_store_lazy_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "captions");
  std::filesystem::create_directories(dir / "dialogue");
  std::ofstream(dir / "captions" / "bad.txt") << "1 fine\nnot an entry\n";
  std::ofstream(dir / "captions" / "good.txt") << "1 hello\n2 there\n";
  std::ofstream(dir / "captions" / "twice.txt") << "1 first\n";
  std::ofstream(dir / "dialogue" / "twice.txt") << "1 second\n";
  TextStore at_once, at_use;
  std::string error;
  EXPECT_FALSE(at_once.load_dir(dir, &error));
  at_use.list_dir(dir);
  for (const std::string_view name : {"good", "twice", "bad", "missing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(at_use.has(name), at_once.has(name));
    for (int line : {1, 2}) EXPECT_EQ(at_use.table(name).get(line), at_once.table(name).get(line));
  }
  // Agreement alone would pass if both stores picked the wrong file, so the winner is pinned:
  // captions sorts before dialogue, and the later "second" replaces "first".
  EXPECT_EQ(at_use.table("twice").get(1), "second");
  std::vector<std::string> names_at_use, names_at_once;
  for (const auto& [name, table] : at_use.all()) names_at_use.push_back(name);
  for (const auto& [name, table] : at_once.all()) names_at_once.push_back(name);
  // Only the set of names has to agree, not the order in which all() yields them.
  std::sort(names_at_use.begin(), names_at_use.end());
  std::sort(names_at_once.begin(), names_at_once.end());
  EXPECT_EQ(names_at_use, names_at_once);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nyla::game
