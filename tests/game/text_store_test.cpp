#include "game/texts/text_store.hpp"

#include <gtest/gtest.h>

#include <fstream>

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
  EXPECT_FALSE(store.load_dir(dir, &error));
  EXPECT_NE(error.find("a_bad.txt:2:"), std::string::npos) << error;
  EXPECT_EQ(store.table("b_good").get(1), "hello");
  EXPECT_FALSE(store.has("a_bad"));
  EXPECT_EQ(store.table("a_bad").get(1), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nyla::game
