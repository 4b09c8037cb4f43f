/*
 * Drives the ini store through its whole life: parsing, typed reads, writes, the atomic save and
 * what becomes of files it cannot use. Most tests put raw bytes into a folder of their own with
 * the fixture's write, open them in a store, change something, save, and compare the raw bytes
 * again, so the reading and writing halves check each other. The log is captured in messages, and
 * many tests count it, since a refusal or failed save is expected to log once. Tests that provoke
 * a message after setting up clear the list first. The state after opening decides whether a later
 * save is allowed: a file set aside may be written anew, an unreadable one or a FIFO may not.
 */
#include "engine/services/ini_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

// The suite is named like the store, so the store goes by another name in here.
namespace nyla_ini_test {
namespace fs = std::filesystem;
using Ini = nyla::IniFile;
using nyla::format_real;
using nyla::LogLevel;
using nyla::set_log_sink;

// A fresh folder per test and the log captured.
class IniFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folders.
    // The removal that follows clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("nyla_ini_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "savedata4.ini";
    // The sink holds this fixture's address, so TearDown has to take it out before the fixture
    // goes. Each message is copied into a string because a view says nothing about how long its
    // text lasts.
    set_log_sink([this](LogLevel, std::string_view m) { messages.emplace_back(m); });
  }
  void TearDown() override {
    set_log_sink(nullptr);
    // A test can end with the folder still read-only, for instance by skipping halfway. Without
    // the rights added back, its contents could not be removed.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  static std::string read(const fs::path& p) {
    // Binary mode keeps line breaks as they are in the file. A file that cannot be opened comes
    // back as an empty string, not as an error.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Everything in the folder but the file itself, as names.
  std::vector<std::string> others() const {
    // Compared with an empty list, this shows that no temporary or broken copy was left. Names are
    // sorted because a directory lists its entries in no fixed order.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != file) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir, file;
  std::vector<std::string> messages;
};

// --- numbers as text ---------------------------------------------------------------------

TEST_F(IniFile, FormatRealWritesWholeNumbersWholeAndTrimsDecimals) {
  // At most six decimals are written and trailing zeros dropped: a third becomes 0.333333, and
  // 7.9999999999 rounds up to a plain 8. What rounds to zero loses its minus sign, so -1e-9 gives
  // 0 and not -0.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {8, "8"},
      {-10, "-10"},
      {0, "0"},
      {-0.0, "0"},
      {854, "854"},
      {0.75, "0.75"},
      {0.5, "0.5"},
      {0.55, "0.55"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333"},
      {-2.5, "-2.5"},
      {7.9999999999, "8"},
      {-1e-9, "0"},
      {123456789012345.0, "123456789012345"},
      {2147483648.0, "2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_real(c.value), c.text) << c.value;
}

TEST_F(IniFile, FormatRealKeepsHugeValuesExactAndWritesZeroForNonNumbers) {
  for (double huge : {1e15, -1e300, 9007199254740993.0, std::numeric_limits<double>::max()}) {
    Ini ini;
    ASSERT_TRUE(ini.write_real("save", "k", huge));
    EXPECT_EQ(ini.read_real("save", "k", 0), huge) << format_real(huge);
  }
  // Checked before the non-numbers so that the count of three below belongs to them: one message
  // each, and none for values that are merely huge.
  EXPECT_TRUE(messages.empty());
  for (double bad :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(format_real(bad), "0");
  EXPECT_EQ(messages.size(), 3u);
}

// --- round trips through the file ----------------------------------------------------------

TEST_F(IniFile, NumbersAndStringsRoundTripThroughTheFile) {
  const struct {
    const char* section;
    const char* key;
    double value;
  } numbers[] = {
      {"Vey", "hdmode", 8},     {"save", "fberry", -10},    {"save", "boaty", -5},
      {"Vey", "xres", 854},     {"Vey", "music_vol", 0.75}, {"SET", "music_vol", 0.55},
      {"SHADERS", "SHADER", 0}, {"save", "1by", -6},        {"save", "105", 2147483647},
  };
  const struct {
    const char* key;
    const char* value;
  } strings[] = {
      {"language", "GER"},      {"utf8", "Grüße – 猫 🐈"},
      {"quoted", "say \"hi\""}, {"quote", "\""},
      {"two_quotes", "\"\""},   {"empty", ""},
      {"spaces", "  padded  "}, {"comment_like", "; not a comment"},
      {"hash", "#1"},           {"equals", "a=b=c"},
      {"bracket", "[save]"},    {"tab", "a\tb"},
  };
  {
    // The block ends this store before the file is read back, so the values further down come from
    // a second store opened on the file.
    Ini ini(file);
    for (const auto& n : numbers) ASSERT_TRUE(ini.write_real(n.section, n.key, n.value));
    for (const auto& s : strings) ASSERT_TRUE(ini.write_string("Vey", s.key, s.value));
    EXPECT_TRUE(ini.dirty());
    ASSERT_TRUE(ini.save());
    EXPECT_FALSE(ini.dirty());
  }
  // Looking at the raw text pins the format itself: numbers are quoted like strings. A round trip
  // alone would pass with any format the store can read.
  const std::string text = read(file);
  EXPECT_NE(text.find("language=\"GER\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("hdmode=\"8\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("music_vol=\"0.75\"\n"), std::string::npos) << text;

  Ini back(file);
  EXPECT_FALSE(back.set_aside());
  for (const auto& n : numbers) EXPECT_EQ(back.read_real(n.section, n.key, -999), n.value) << n.key;
  for (const auto& s : strings) EXPECT_EQ(back.read_string("Vey", s.key, "?"), s.value) << s.key;
  EXPECT_EQ(back.read_string("Vey", "hdmode", "?"), "8");
  EXPECT_TRUE(messages.empty());
}

TEST_F(IniFile, ReadsQuotedOrBareValuesAndSkipsComments) {
  Ini ini;
  std::string error;
  // A byte-order mark, both kinds of line end, and blanks around names and values are all dropped.
  // Quotes are taken off when they enclose the whole value, so those inside a "b" c stay.
  ASSERT_TRUE(
      ini.parse("\xEF\xBB\xBF; written by hand\r\n"
                "# another comment\n"
                "\n"
                "  [ Vey ]  \n"
                "hdmode=3\r\n"
                "  xres = \"1280\"  \n"
                "\tlanguage\t=\tESP\n"
                "music_vol=0.55\n"
                "quirk=a \"b\" c\n"
                "tail=end",  // no line break at the end
                &error))
      << error;
  EXPECT_EQ(ini.read_real("Vey", "hdmode", 0), 3);
  EXPECT_EQ(ini.read_real("Vey", "xres", 0), 1280);
  EXPECT_EQ(ini.read_string("Vey", "language", ""), "ESP");
  EXPECT_EQ(ini.read_real("Vey", "music_vol", 0), 0.55);
  EXPECT_EQ(ini.read_string("Vey", "quirk", ""), "a \"b\" c");
  EXPECT_EQ(ini.read_string("Vey", "tail", ""), "end");
  // The header was written as [ Vey ] with blanks inside the brackets; the section is known by the
  // trimmed name and not by the padded one.
  EXPECT_FALSE(ini.section_exists(" Vey "));
}

TEST_F(IniFile, ReadingANumberFromOtherTextGivesTheDefault) {
  // The whole text has to be one finite decimal number, blanks around it allowed. So 8abc gives
  // the default 7 and not 8, 1e400 overflows and gives 7 too, and the quotes in the last case are
  // part of the stored value.
  const struct {
    const char* value;
    double expected;
  } cases[] = {
      {"GER", 7}, {"", 7},         {"8abc", 7},  {"inf", 7},       {"nan", 7},    {"1e400", 7}, {"0x10", 7},
      {"- 1", 7}, {"8.000000", 8}, {" 12 ", 12}, {"-0.25", -0.25}, {"1e3", 1000}, {"\"5\"", 7},
  };
  for (const auto& c : cases) {
    Ini ini;
    ASSERT_TRUE(ini.write_string("save", "k", c.value));
    EXPECT_EQ(ini.read_real("save", "k", 7), c.expected) << '"' << c.value << '"';
  }
  Ini empty;
  EXPECT_EQ(empty.read_real("save", "missing", -1), -1);
  EXPECT_EQ(empty.read_string("Vey", "language", "ENG"), "ENG");
}

TEST_F(IniFile, NamesAreCaseSensitive) {
  Ini ini;
  ASSERT_TRUE(ini.parse("[Vey]\nhdmode=2\nHDMODE=5\n[vey]\nhdmode=4\n", nullptr));
  EXPECT_EQ(ini.read_real("Vey", "hdmode", 0), 2);
  EXPECT_EQ(ini.read_real("Vey", "HDMODE", 0), 5);
  EXPECT_EQ(ini.read_real("vey", "hdmode", 0), 4);
  EXPECT_FALSE(ini.key_exists("VEY", "hdmode"));
  EXPECT_FALSE(ini.key_exists("Vey", "Hdmode"));
}

TEST_F(IniFile, RepeatedSectionsContinueAndRepeatedKeysReplace) {
  Ini ini;
  ASSERT_TRUE(ini.parse("[save]\na=1\nb=2\n[Vey]\nx=1\n[save]\na=3\nc=4\n", nullptr));
  // The second [save] is folded into the first: a takes the later value but keeps its first place,
  // and c goes to the end of that section.
  EXPECT_EQ(ini.serialize(), "[save]\na=\"3\"\nb=\"2\"\nc=\"4\"\n\n[Vey]\nx=\"1\"\n");
}

// --- what the game does not know stays ------------------------------------------------------

TEST_F(IniFile, ForeignKeysAndSectionsAreKeptInOrderOnRewrite) {
  write(file,
        "[mods]\nskin=dark\n"
        "[save]\nancient=\"42\"\nsuperbeat=\"10\"\nzz_custom=hello world\n"
        "[Vey]\nlanguage=\"RUS\"\n"
        "[zeta]\n");
  Ini ini(file);
  ASSERT_FALSE(ini.set_aside());
  ini.write_real("save", "superbeat", 12);
  ini.write_real("save", "fberry", -10);
  ini.write_string("Vey", "language", "GER");
  ini.write_real("dat", "IBuffZ", -2);
  ASSERT_TRUE(ini.save());
  // Bare values gain quotes, fberry goes to the end of its existing section and the new section
  // dat to the end of the file. The empty section zeta survives as a header alone.
  EXPECT_EQ(read(file),
            "[mods]\nskin=\"dark\"\n\n"
            "[save]\nancient=\"42\"\nsuperbeat=\"12\"\nzz_custom=\"hello world\"\nfberry=\"-10\"\n\n"
            "[Vey]\nlanguage=\"GER\"\n\n"
            "[zeta]\n\n"
            "[dat]\nIBuffZ=\"-2\"\n");
  Ini again(file);
  // Writing out what was just read gives the same bytes, so repeated saves do not slowly reshape
  // the file.
  EXPECT_EQ(again.serialize(), read(file));
}

TEST_F(IniFile, DeleteAndTestSectionsAndKeys) {
  Ini ini;
  ASSERT_TRUE(ini.parse("[save]\nlastroom=14\ninvslot0=85\n[dat]\nIBuffZ=1\n[Vey]\nhdmode=2\n", nullptr));
  EXPECT_TRUE(ini.section_exists("save"));
  EXPECT_TRUE(ini.key_exists("save", "invslot0"));
  EXPECT_FALSE(ini.key_exists("save", "invslot1"));
  EXPECT_FALSE(ini.key_exists("nope", "invslot0"));
  // Asking whether something exists does not mark the store as changed; the deletions that follow
  // do.
  EXPECT_FALSE(ini.dirty());

  // What a new game does: progress goes, settings stay.
  ini.delete_section("save");
  ini.delete_section("dat");
  EXPECT_TRUE(ini.dirty());
  EXPECT_FALSE(ini.section_exists("save"));
  EXPECT_FALSE(ini.key_exists("save", "lastroom"));
  EXPECT_EQ(ini.read_real("save", "invslot0", 0), 0);
  EXPECT_EQ(ini.read_real("Vey", "hdmode", 0), 2);

  ini.delete_key("Vey", "hdmode");
  EXPECT_FALSE(ini.key_exists("Vey", "hdmode"));
  EXPECT_TRUE(ini.section_exists("Vey"));  // an emptied section stays until it is deleted
  // Deleting what is not there is no error and changes nothing, so callers need not check first.
  ini.delete_key("Vey", "missing");
  ini.delete_section("missing");
  EXPECT_EQ(ini.serialize(), "[Vey]\n");

  ini.write_real("save", "lastroom", 0);
  // The section comes back at the end, behind Vey, although it stood first in the parsed text:
  // deletion gives up its place.
  EXPECT_EQ(ini.serialize(), "[Vey]\n\n[save]\nlastroom=\"0\"\n");
}

TEST_F(IniFile, WritesThatCannotBeStoredAreRefused) {
  // Most of these would read back as something else. A key a=b would split at its first equals
  // sign, [k would look like a header, ;k like a comment, and "k " would lose its blank. The NUL
  // case gives its length because a plain literal would end at the NUL.
  const struct {
    const char* section;
    const char* key;
    std::string value;
  } cases[] = {
      {"", "k", "v"},
      {"sa]ve", "k", "v"},
      {" save", "k", "v"},
      {"sa\nve", "k", "v"},
      {"save", "", "v"},
      {"save", "a=b", "v"},
      {"save", "[k", "v"},
      {"save", ";k", "v"},
      {"save", "#k", "v"},
      {"save", "k ", "v"},
      {"save", "k", "two\nlines"},
      {"save", "k", "cr\r"},
      {"save", "k", std::string("nul\0", 4)},
      {"save", "k", "\xff"},
      {"save", "\xc3", "v"},
      {"save", "\xEF\xBB\xBFk", "v"},  // reading drops a byte-order mark opening a line
  };
  Ini ini;
  ASSERT_TRUE(ini.write_string("save", "kept", "1"));
  for (const auto& c : cases)
    EXPECT_FALSE(ini.write_string(c.section, c.key, c.value)) << c.section << '/' << c.key;
  EXPECT_EQ(messages.size(), std::size(cases));
  // A refused write leaves no trace, not even a new empty section.
  EXPECT_EQ(ini.serialize(), "[save]\nkept=\"1\"\n");
}

// --- files that are not ini -------------------------------------------------------------------

TEST_F(IniFile, FilesThatAreNotTextAreSetAsideWithTheirBytesAndTheStoreStartsEmpty) {
  // The value alone is as long as a line may be, so the key and quotes around it take the line
  // over the bound. The cases with a NUL in them state their length, 16 and 15 bytes, or the
  // string would be cut short there.
  const std::string long_value = "[Vey]\nlanguage=\"" + std::string(Ini::kMaxLineBytes, 'x') + "\"\n";
  const struct {
    const char* name;
    std::string bytes;
    int line;
  } cases[] = {
      {"binary", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16), 1},
      {"NUL in a value", std::string("[save]\nsivu=1\0\n", 15), 2},
      {"invalid UTF-8", "[Vey]\nlanguage=\xff\xfe\n", 2},
      {"overlong UTF-8", "[Vey]\nlanguage=\xc0\xaf\n", 2},
      {"surrogate", "[Vey]\nlanguage=\xed\xa0\x80\n", 2},
      {"cut UTF-8", "[Vey]\nlanguage=Gr\xc3", 2},
      {"a value over the bound", long_value, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    Ini parsed;
    EXPECT_FALSE(parsed.parse(c.bytes, &error));
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // error begins with the line number.
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error;
    // Sections and keys from the lines before the bad one are dropped too; a failed parse leaves
    // nothing half read.
    EXPECT_EQ(parsed.serialize(), "");

    write(file, c.bytes);
    messages.clear();
    Ini ini;
    // Opening reports failure, yet the store is usable afterwards: it is empty and hands out
    // defaults. The bytes have moved to the numbered name, and the old name is free for the next
    // save.
    EXPECT_FALSE(ini.open(file));
    EXPECT_EQ(ini.state(), Ini::State::SetAside);
    const fs::path aside = dir / "savedata4.ini.broken-1";
    ASSERT_TRUE(ini.set_aside());
    EXPECT_EQ(*ini.set_aside(), aside);
    EXPECT_EQ(read(aside), c.bytes);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(ini.section_exists("save"));
    EXPECT_FALSE(ini.section_exists("Vey"));
    EXPECT_EQ(ini.serialize(), "");
    EXPECT_EQ(ini.read_real("save", "sivu", 1), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(aside.string()), std::string::npos) << messages[0];
    // Without this the next case would find number 1 taken and be set aside as number 2.
    fs::remove(aside);
  }
}

// One line the store does not understand costs that line, not the settings around it.
TEST_F(IniFile, StrayLinesAreReadPastAndWrittenBackWhereTheyStood) {
  // The last case is split into two literals because \x takes in all the hex digits that follow,
  // so the 3 would otherwise become part of the control character.
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"garbage line", "this line is junk"},
      {"truncated header", "[Ve"},
      {"header without name", "[]"},
      {"text after header", "[save] x"},
      {"unclosed quote", "language=\"GE"},
      {"key without name", "=5"},
      {"stray carriage return", "sivu=1\rwsivu=2"},
      {"control character",
       "hdmode=\x01"
       "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first line stands before any header and is kept as it is, without quotes. The line under
    // test sits between two good keys of Vey, and both must still read as that section's.
    const std::string bytes =
        std::string("stray before=1\n[Vey]\nhdmode=3\n") + c.line + "\nxres=1280\n[save]\nlastroom=14\n";
    write(file, bytes);
    messages.clear();
    Ini ini;
    EXPECT_TRUE(ini.open(file));
    EXPECT_EQ(ini.state(), Ini::State::Read);
    EXPECT_FALSE(ini.set_aside());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ini.read_real("Vey", "hdmode", 0), 3);
    EXPECT_EQ(ini.read_real("Vey", "xres", 0), 1280);
    EXPECT_EQ(ini.read_real("save", "lastroom", 0), 14);
    EXPECT_FALSE(ini.dirty());

    ini.write_real("Vey", "hdmode", 4);
    // The new key goes after xres, the last in its section, and not behind the stray line, which
    // keeps its place between hdmode and xres. Even "[save] x" starts no section, so vsync still
    // lands in Vey.
    ini.write_real("Vey", "vsync", 1);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(read(file), std::string("stray before=1\n\n[Vey]\nhdmode=\"4\"\n") + c.line +
                              "\nxres=\"1280\"\nvsync=\"1\"\n\n[save]\nlastroom=\"14\"\n");
    Ini again(file);
    EXPECT_EQ(again.serialize(), read(file));
  }
}

TEST_F(IniFile, AFileOverTheBoundIsSetAsideUnread) {
  std::string big = "[save]\nlastroom=\"14\"\n";
  // Line breaks are harmless padding, so the size alone makes this file unacceptable. Its first
  // lines are valid, but the value 14 in them must not be read.
  big.resize(Ini::kMaxFileBytes + 1, '\n');
  write(file, big);
  Ini ini(file);
  EXPECT_EQ(ini.state(), Ini::State::SetAside);
  EXPECT_EQ(ini.read_real("save", "lastroom", 0), 0);
  EXPECT_EQ(fs::file_size(dir / "savedata4.ini.broken-1"), big.size());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("larger than"), std::string::npos) << messages[0];

  // Nor does a value or a section name that large ever get in.
  Ini store;
  messages.clear();
  EXPECT_FALSE(store.write_string("save", "k", std::string(Ini::kMaxLineBytes, 'x')));
  EXPECT_FALSE(store.write_string(std::string(Ini::kMaxLineBytes - 1, 's'), "k", "1"));
  // The two brackets of the header count towards the line, so a name two bytes short of the bound
  // just fits and one byte more does not.
  EXPECT_TRUE(store.write_string(std::string(Ini::kMaxLineBytes - 2, 's'), "k", "1"));
  EXPECT_EQ(messages.size(), 2u);
}

// The file is read at the size it had when opened; one that grew since is read on, and one that
// grew past the bound shows it by one byte more than the bound.
TEST_F(IniFile, TheFileIsReadAtItsSizeAndGrowingPastTheBoundShows) {
  // The file holds 100 bytes in each case; size is what the caller believed it to be, and got is
  // how much must arrive. With size 10 and bound 50, reading goes on to 51 bytes, and that one
  // extra byte tells too large from exactly full.
  struct Case {
    const char* what;
    std::size_t size, bound, got;
  };
  const Case cases[] = {
      {"as large as it was", 100, 200, 100},      {"grown since", 10, 200, 100},
      {"grown since, from nothing", 0, 200, 100}, {"grown past the bound", 10, 50, 51},
      {"exactly at the bound", 0, 100, 100},      {"over the bound as it was", 100, 99, 100},
  };
  const std::string bytes(100, 'x');
  write(file, bytes);
  for (const Case& c : cases) {
    // Each case opens the file anew, because a descriptor keeps its position and a second read
    // would begin at the end.
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The earlier contents must be replaced, not added to.
    std::string text = "left over";
    EXPECT_TRUE(nyla::read_bounded(fd, c.size, c.bound, &text)) << c.what;
    ::close(fd);
    EXPECT_EQ(text, bytes.substr(0, c.got)) << c.what;
  }
}

TEST_F(IniFile, TensOfThousandsOfForeignKeysReadAndWriteInLinearTime) {
  std::string text = "[Vey]\nlanguage=\"GER\"\n[mods]\n";
  for (int n = 0; n < 80000; ++n) text += "k" + std::to_string(n) + "=\"" + std::to_string(n) + "\"\n";
  write(file, text);
  // The clock starts after the test has written its own input, so it times reading, a thousand
  // writes and the save. Scanning the earlier keys for each new one would take about 3.2 billion
  // comparisons for 80000 keys.
  const auto start = std::chrono::steady_clock::now();
  Ini ini(file);
  for (int n = 0; n < 1000; ++n) ini.write_real("save", "s" + std::to_string(n), n);
  ASSERT_TRUE(ini.save());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(ini.read_real("mods", "k79999", 0), 79999);
  EXPECT_EQ(ini.read_string("Vey", "language", ""), "GER");
  EXPECT_LT(seconds, 3.0);
}

TEST_F(IniFile, SettingAsideNeverOverwritesEarlierBrokenFiles) {
  write(dir / "savedata4.ini.broken-1", "first");
  write(dir / "savedata4.ini.broken-2", "second");
  // The NUL is what makes this file count as not text; the length of 6 keeps it in the string.
  // Names 1 and 2 are taken, so it must go to 3.
  write(file, std::string("third\0", 6));
  Ini ini(file);
  ASSERT_TRUE(ini.set_aside());
  EXPECT_EQ(*ini.set_aside(), dir / "savedata4.ini.broken-3");
  EXPECT_EQ(read(dir / "savedata4.ini.broken-1"), "first");
  EXPECT_EQ(read(dir / "savedata4.ini.broken-2"), "second");
  EXPECT_EQ(read(dir / "savedata4.ini.broken-3"), std::string("third\0", 6));

  // The game goes on from defaults and its next save makes a good file again.
  ini.write_string("Vey", "language", "ENG");
  ASSERT_TRUE(ini.save());
  Ini again(file);
  EXPECT_FALSE(again.set_aside());
  EXPECT_EQ(again.read_string("Vey", "language", ""), "ENG");
}

TEST_F(IniFile, AMissingFileReadsDefaultsAndCreatesNothing) {
  Ini ini;
  // A missing file is a normal start, not a failure: opening succeeds and logs nothing. The reads
  // below hand out defaults without storing them, so no section appears.
  EXPECT_TRUE(ini.open(file));
  EXPECT_EQ(ini.path(), file);
  EXPECT_FALSE(ini.set_aside());
  EXPECT_EQ(ini.read_real("save", "lastroom", 0), 0);
  EXPECT_EQ(ini.read_real("Vey", "music_vol", 0.3), 0.3);
  EXPECT_EQ(ini.read_string("Vey", "language", "ENG"), "ENG");
  EXPECT_FALSE(ini.section_exists("save"));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(others().empty());
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(IniFile, OpenReplacesWhatTheStoreHeld) {
  write(file, "[Vey]\nhdmode=4\n");
  Ini ini;
  // This unsaved value is lost on purpose: opening drops it together with the mark that something
  // changed.
  ini.write_real("save", "sivu", 3);
  ASSERT_TRUE(ini.open(file));
  EXPECT_FALSE(ini.dirty());
  EXPECT_FALSE(ini.section_exists("save"));
  EXPECT_EQ(ini.read_real("Vey", "hdmode", 0), 4);
}

// --- reading again what was read or saved ------------------------------------------------------

// Rewritten in place at once (the same inode and size, most likely within one tick of the file
// clock, so nothing but the bytes tells), a file this process read or saved reads as it now stands.
TEST_F(IniFile, AFileChangedBehindItsBackReadsAsItNowStands) {
  // Both texts have the same length and differ in the order of two digits, so a comparison by size
  // cannot tell them apart.
  const std::string first = "[save]\nlastroom=\"14\"\n", second = "[save]\nlastroom=\"41\"\n";
  auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_ino;
  };
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved here" : "read here");
    if (saved) {
      Ini ini;
      ini.open(file);
      ini.write_real("save", "lastroom", 14);
      ASSERT_TRUE(ini.save());
    } else {
      write(file, first);
      EXPECT_EQ(Ini(file).read_real("save", "lastroom", 0), 14);
    }
    // Confirms that both ways, written by the test and saved by the store, start from the same
    // bytes; otherwise the swap below could change the size as well.
    ASSERT_EQ(read(file), first);
    const auto before = inode();
    write(file, second);
    // The test's own write truncates the file in place. If the inode changed, the reading could be
    // renewed for that reason, and this test would prove nothing.
    ASSERT_EQ(inode(), before);
    EXPECT_EQ(Ini(file).read_real("save", "lastroom", 0), 41);
    write(file, first);
    EXPECT_EQ(Ini(file).read_real("save", "lastroom", 0), 14);
  }
}

// A file saved here reads back as the store that saved it, kept text and all. A value read bare
// near the line bound, which its quotes would take past it, stays bare, so that the saved file
// does not go aside at the next start.
TEST_F(IniFile, AFileSavedHereReadsBackAsTheStoreThatSavedIt) {
  // With "k=" in front the line is exactly at the bound. Two quotes would make it two bytes too
  // long, and the next start would set the whole file aside.
  const std::string long_value(Ini::kMaxLineBytes - 2, 'x');
  const struct {
    const char* name;
    std::string text;  // what the store is read from
  } cases[] = {
      {"an ordinary file", "junk\n[Vey]\n; note\nhdmode=3\n[ x ]\nbad line\n"},
      {"a bare value its quotes would take past the line bound", "[save]\nk=" + long_value + "\n"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const fs::path path = dir / ("case" + std::to_string(i) + ".ini");
    write(path, c.text);
    Ini ini(path);
    ASSERT_EQ(ini.state(), Ini::State::Read);
    ASSERT_TRUE(ini.write_string("save", "lastroom", "1"));
    ASSERT_TRUE(ini.save());
    // The saved bytes are checked twice, parsed directly here and opened by path below, so that a
    // reading kept from the save cannot hide a difference from the bytes on disk.
    Ini fresh;
    EXPECT_TRUE(fresh.parse(read(path), nullptr));
    EXPECT_EQ(fresh.serialize(), ini.serialize());
    Ini again(path);
    EXPECT_EQ(again.state(), Ini::State::Read);
    EXPECT_EQ(again.serialize(), ini.serialize());
  }
  // The name depends on the order of the cases: the long value is the second one, index 1.
  EXPECT_EQ(Ini(dir / "case1.ini").read_string("save", "k", ""), long_value);
}

// Bare values within the file's bound that their quotes would take past it: the save is refused
// and the file stays as it was, readable.
TEST_F(IniFile, ASaveThatWouldNotReadBackIsRefusedAndTheFileStays) {
  std::string text = "[save]\n";
  // Stops about 12 bytes short of the bound, which leaves room for the last line. Writing the
  // values quoted adds two bytes a line, so the same contents come out far over it.
  for (int n = 0; text.size() + 12 < Ini::kMaxFileBytes; ++n) text += "k" + std::to_string(n) + "=1\n";
  write(file, text);
  Ini ini(file);
  ASSERT_EQ(ini.state(), Ini::State::Read);
  ASSERT_TRUE(ini.write_string("save", "lastroom", "2"));
  std::string error;
  EXPECT_FALSE(ini.save(&error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  // The size has to be checked before the old file is touched, since by then it would be the only
  // readable copy.
  EXPECT_EQ(read(file), text);
  EXPECT_EQ(Ini(file).state(), Ini::State::Read);
}

// The reading kept for the next one is a copy: what a store changes after it read or saved does
// not reach it.
TEST_F(IniFile, ChangesAfterAReadingOrASaveStayOutOfTheNextReading) {
  write(file, "[save]\nlastroom=\"14\"\n");
  Ini ini(file);
  // Not saved, so a second store must still read 14 from the file.
  ini.write_real("save", "lastroom", 15);
  EXPECT_EQ(Ini(file).read_real("save", "lastroom", 0), 14);
  ini.write_real("save", "lastroom", 16);
  ASSERT_TRUE(ini.save());
  // These three changes come after the save and must not show: the next reading has 16, no sivu,
  // and the section still in place.
  ini.write_real("save", "lastroom", 17);
  ini.write_real("save", "sivu", 1);
  ini.delete_section("save");
  const Ini again(file);
  EXPECT_EQ(again.read_real("save", "lastroom", 0), 16);
  EXPECT_FALSE(again.key_exists("save", "sivu"));
  EXPECT_EQ(again.serialize(), read(file));
}

// A copy shares what its original read until either writes: each write reaches only the store
// that made it, and a number read before a write is read afresh after it.
TEST_F(IniFile, ACopyAndItsOriginalChangeApart) {
  write(file, "[save]\nlastroom=\"14\"\nname=\"Vey\"\n");
  Ini a(file);
  // Reading the number before the copy is deliberate: a converted number kept from here must not
  // outlive the writes below, in this store or in the copies.
  EXPECT_EQ(a.read_real("save", "lastroom", 0), 14);
  Ini b = a;
  b.write_real("save", "lastroom", 15);
  b.write_string("save", "name", "Ziri");
  Ini c = b;
  // The text is no longer a number, so reading it gives the default of -1; a stale 14 would mean
  // the earlier reading was reused.
  a.write_string("save", "lastroom", "twelve");
  a.delete_key("save", "name");
  c.delete_section("save");
  EXPECT_EQ(a.read_real("save", "lastroom", -1), -1);
  EXPECT_FALSE(a.key_exists("save", "name"));
  EXPECT_EQ(b.read_real("save", "lastroom", -1), 15);
  EXPECT_EQ(b.read_string("save", "name", ""), "Ziri");
  EXPECT_FALSE(c.section_exists("save"));
  EXPECT_TRUE(a.dirty() && b.dirty() && c.dirty());
  const Ini again(file);
  EXPECT_EQ(again.read_real("save", "lastroom", -1), 14);
  EXPECT_EQ(again.read_string("save", "name", ""), "Vey");
  // The save of b changes the file but not a, which goes on with its own edited contents.
  ASSERT_TRUE(b.save());
  EXPECT_EQ(Ini(file).serialize(), b.serialize());
  EXPECT_EQ(a.serialize(), "[save]\nlastroom=\"twelve\"\n");
}

// Lookups try the entry after the last one found first: whatever came before, each finds its own.
TEST_F(IniFile, EachLookupFindsItsKeyWhateverCameBefore) {
  Ini ini;
  ASSERT_TRUE(ini.parse("[a]\nk\nk=1\nj=2\n[b]\nj=3\nk=4\n[c]\nk=5\n", nullptr));
  // The first four follow the order of the text, where trying the next entry succeeds; after that
  // the order jumps back and across sections. The last asks for a key that c does not have, though
  // a and b do.
  const struct {
    const char *section, *key;
    double value;
  } order[] = {{"a", "k", 1}, {"a", "j", 2}, {"b", "j", 3}, {"b", "k", 4}, {"a", "k", 1},
               {"c", "k", 5}, {"a", "j", 2}, {"b", "k", 4}, {"b", "j", 3}, {"c", "j", -1}};
  for (const auto& o : order) EXPECT_EQ(ini.read_real(o.section, o.key, -1), o.value) << o.section << o.key;
  ini.delete_key("a", "k");
  ini.delete_section("b");
  // The same list again after deletions, when entries have moved or gone: a remembered position
  // must not lead to a neighbour's value.
  for (const auto& o : order) {
    const bool gone =
        o.section == std::string_view("b") || (o.section == std::string_view("a") && o.key[0] == 'k');
    EXPECT_EQ(ini.read_real(o.section, o.key, -1), gone ? -1 : o.value) << o.section << o.key;
  }
  // The bare k line stays although the key k was deleted, because a line without an equals sign is
  // kept text and not a key.
  EXPECT_EQ(ini.serialize(), "[a]\nk\nj=\"2\"\n\n[c]\nk=\"5\"\n");
}

// --- atomic save --------------------------------------------------------------------------------

TEST_F(IniFile, SaveCreatesMissingFoldersAndLeavesNoTemporary) {
  // Neither folder exists when the store is opened; they are made by the save.
  const fs::path deep = dir / "a" / "b" / "savedata4.ini";
  Ini ini(deep);
  ini.write_string("Vey", "language", "GER");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(read(deep), "[Vey]\nlanguage=\"GER\"\n");
  EXPECT_FALSE(fs::exists(dir / "a" / "b" / "savedata4.ini.tmp"));
}

TEST_F(IniFile, SaveReplacesALeftoverTemporary) {
  // Stands for a save cut off partway. The next one must write over it and not add to it, and the
  // old half must not end up in the real file.
  write(dir / "savedata4.ini.tmp", "half a file from a crash");
  Ini ini(file);
  ini.write_real("save", "sivu", 2);
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(read(file), "[save]\nsivu=\"2\"\n");
  EXPECT_TRUE(others().empty());
}

TEST_F(IniFile, ASaveIntoALockedFolderFailsAndLeavesTheOldFile) {
  const std::string old_bytes = "[save]\nlastroom=\"14\"\n; hand note\n";
  write(file, old_bytes);
  Ini ini(file);
  ini.write_real("save", "lastroom", 20);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // Root may write despite the folder's rights, and then the save would succeed. The folder is
  // left read-only on this way out, and TearDown gives the rights back.
  if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "these rights write into a read-only folder";
  messages.clear();
  EXPECT_FALSE(ini.save());
  // The change still counts as unsaved after the failure, so a later save can try again.
  EXPECT_TRUE(ini.dirty());
  EXPECT_EQ(messages.size(), 1u);
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(read(file), old_bytes);
  EXPECT_TRUE(others().empty());
}

TEST_F(IniFile, AFailedSaveRemovesItsTemporaryAndNothingElse) {
  // The target is a folder: the temporary is written but cannot replace it.
  const fs::path folder = dir / "taken.ini";
  fs::create_directories(folder);
  write(folder / "inside", "x");
  Ini over;
  EXPECT_FALSE(over.open(folder));
  over.write_real("save", "lastroom", 20);
  messages.clear();
  EXPECT_FALSE(over.save());
  EXPECT_EQ(messages.size(), 1u);
  // The folder and the file inside it must both outlast the failed save.
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(read(folder / "inside"), "x");
  EXPECT_FALSE(fs::exists(dir / "taken.ini.tmp"));

  // Something that is not ours sits where the temporary goes: it is left alone.
  const std::string old_bytes = "[save]\nlastroom=\"14\"\n";
  write(file, old_bytes);
  Ini ini(file);
  ini.write_real("save", "lastroom", 20);
  // A folder with a file in it sits at the temporary's name. The failed save must not clear it
  // away as if it were its own leftover.
  fs::create_directories(dir / "savedata4.ini.tmp");
  write(dir / "savedata4.ini.tmp" / "keep", "y");
  messages.clear();
  EXPECT_FALSE(ini.save());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(read(file), old_bytes);
  EXPECT_EQ(read(dir / "savedata4.ini.tmp" / "keep"), "y");
}

// --- what the file is ---------------------------------------------------------------------------

// Runs check in a child process without root's rights (root opens any file), its exit code
// the number of failed expectations.
int without_root(const fs::path& dir, const std::function<int()>& check) {
  // The child works on a copy of memory, so failures it recorded with the test macros would be
  // lost; its exit code is the one thing that gets back. It ends with _exit, which skips
  // destructors and exit handlers, so it does not tear down the parent's fixture.
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0) {
      // The order matters. The folder is handed over and the group changed while the process is
      // still root, because after setuid it has the right to do neither. Owning the folder lets
      // the child create files there, so a refused save is due to the file.
      if (::chown(dir.c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        ::_exit(100);
    }
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that was ended by a signal has no exit code and counts as 200, so it reads as failed
  // too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(IniFile, ASaveThroughALinkReachesTheFileItNames) {
  const fs::path real = dir / "elsewhere" / "mine.ini";
  fs::create_directories(real.parent_path());
  write(real, "[Vey]\nlanguage=\"RUS\"\n");
  // The target is relative and so counts from the link's own folder, not from the working
  // directory.
  fs::create_symlink("elsewhere/mine.ini", file);
  Ini ini(file);
  EXPECT_EQ(ini.read_string("Vey", "language", ""), "RUS");
  ini.write_real("save", "lastroom", 14);
  ASSERT_TRUE(ini.save());
  // symlink_status looks at the link itself. A save that renamed its temporary over the link would
  // leave a plain file here and the real one unchanged.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
  EXPECT_EQ(read(real), "[Vey]\nlanguage=\"RUS\"\n\n[save]\nlastroom=\"14\"\n");
  EXPECT_FALSE(fs::exists(dir / "savedata4.ini.tmp"));
  EXPECT_FALSE(fs::exists(real.parent_path() / "mine.ini.tmp"));

  // A link to nothing yet makes its file.
  fs::remove(real);
  // Nothing has changed since the last save, yet this one must still write: the link now points at
  // nothing, and its file has to come back.
  ASSERT_TRUE(ini.save());
  EXPECT_TRUE(fs::is_regular_file(real));
}

TEST_F(IniFile, AReadOnlyFileIsNotReplacedAndAWritableOneKeepsItsRights) {
  const std::string bytes = "[save]\nlastroom=\"14\"\n";
  write(file, bytes);
  // The folder stays writable, so a rename could replace this file all the same. The refusal has
  // to come from looking at the file's own rights.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  Ini ini(file);
  ini.write_real("save", "lastroom", 20);
  messages.clear();
  EXPECT_FALSE(ini.save());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("read-only"), std::string::npos) << messages[0];
  EXPECT_EQ(read(file), bytes);
  EXPECT_TRUE(others().empty());

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  // The same store succeeds on its second try, still holding the value written before the refusal.
  // The new file must take over the old one's rights and not the defaults for new files.
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IniFile, AnIntactFileThatCannotBeOpenedStaysAndIsNotWrittenOver) {
  const std::string bytes = "[save]\nlastroom=\"14\"\n";
  write(file, bytes);
  fs::permissions(file, fs::perms::none);
  // Each failed check adds one to bad, as a true condition counts as 1. Calls that must fail are
  // added directly, so a returned true is the error.
  const int failures = without_root(dir, [&] {
    int bad = 0;
    std::string said;
    Ini ini;
    bad += ini.open(file, &said);
    bad += ini.state() != Ini::State::Unreadable;
    bad += said.find("could not be opened") == said.npos;
    bad += ini.read_real("save", "lastroom", 0) != 0;
    // The store itself takes the write; the save is what must refuse, since putting 20 into a
    // fresh file would wipe out a good one whose contents were never seen.
    ini.write_real("save", "lastroom", 20);
    bad += ini.save(&said);
    bad += said.find("not saved") == said.npos;
    return bad;
  });
  EXPECT_EQ(failures, 0);
  // The parent needs these rights back to read the bytes when it is not running as root.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read(file), bytes);
  EXPECT_TRUE(others().empty());
}

TEST_F(IniFile, AFifoOrAFolderIsNeitherOpenedNorReplaced) {
  // Opening a FIFO for reading waits until someone opens it for writing, which nobody does here,
  // so the kind of file has to be found out before opening.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  Ini ini(file);  // would block here if it were opened
  EXPECT_EQ(ini.state(), Ini::State::NotAFile);
  ini.write_real("save", "lastroom", 20);
  messages.clear();
  EXPECT_FALSE(ini.save());
  EXPECT_EQ(messages.size(), 1u);
  // A save by rename would have put a regular file in the FIFO's place.
  EXPECT_EQ(fs::status(file).type(), fs::file_type::fifo);
  EXPECT_TRUE(others().empty());
}

}  // namespace nyla_ini_test
