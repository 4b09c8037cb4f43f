#include "game/core/save.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "game/core/globals.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;
using test::key_count;

// A value the key can hold other than its default, for the keys of a few values.
double other_usable(const SaveKey& k) {
  for (const double v : k.values.only)
    if (v != k.def) return v;
  return k.values.lo != k.def ? k.values.lo : k.values.hi;
}

// A run standing in the main menu, where saving writes every key.
struct SaveTest : ::testing::Test {
  void SetUp() override { h.room("mainmenu"); }
  void TearDown() override { set_inventory_slots(nullptr); }
  void write(const std::function<void(IniFile&)>& fill) {
    IniFile f(h.save_path());
    fill(f);
    ASSERT_TRUE(f.save());
  }
  Harness h;
};

TEST_F(SaveTest, SavingWritesEveryOwnKeyOnceAndLoadingReadsAllButTheWriteOnlyOnes) {
  std::set<std::pair<std::string_view, std::string_view>> keys;
  int saved = 0, loaded = 0;
  for (const SaveKey& k : save_keys()) {
    EXPECT_TRUE(keys.insert({k.section, k.key}).second) << k.section << " " << k.key << " twice";
    saved += k.saved;
    loaded += k.loaded;
  }
  EXPECT_EQ(saved, 271);
  EXPECT_EQ(loaded, 255);

  scrSave();
  EXPECT_EQ(key_count(h.save_path()), 271);
  const IniFile f = h.ini();
  for (const SaveKey& k : save_keys()) EXPECT_EQ(f.key_exists(k.section, k.key), k.saved) << k.key;
}

TEST_F(SaveTest, AForeignKeySurvivesAndEarlierChaptersGetTheirDefaults) {
  write([](IniFile& f) {
    f.write_string("save", "modded", "keep me");
    f.write_real("Mods", "level", 3);
    f.write_real("save", "dh2", 11);  // an earlier chapter's value carried through unchanged
  });
  scrLoad();
  scrSave();
  const IniFile f = h.ini();
  EXPECT_EQ(f.read_string("save", "modded", ""), "keep me");
  EXPECT_EQ(f.read_real("Mods", "level", 0), 3);
  EXPECT_EQ(key_count(h.save_path()), 271 + 2);

  // Defaults of keys from every part of the table. The "SET" volume is
  // the one current at the save: the loaded default of the options' key.
  struct Row {
    const char* section;
    const char* key;
    double value;
  };
  const Row rows[] = {
      {"save", "dh1", 8},         {"save", "dh2", 11},       {"save", "dh6", 6},
      {"save", "dh11", 3},        {"save", "twintalk", -10}, {"save", "twinpissed", -2},
      {"save", "aliens", 1},      {"save", "t3hb4lls", 3},   {"save", "treedoor", -1},
      {"save", "pursy", -2},      {"save", "105", 0},        {"save", "fberry", -10},
      {"save", "1by", -6},        {"save", "4by", 0},        {"save", "IBuffX", -1},
      {"save", "midPart", 1},     {"save", "boaty", -5},     {"save", "ritual", -1},
      {"save", "twinmirror", -2}, {"save", "sivu", 1},       {"save", "invslot14", 0},
      {"save", "lastroom", 0},    {"dat", "IBuffZ", -2},     {"Vey", "dbmax", 7},
      {"Vey", "Scroin", 1},       {"Vey", "hdmode", 1},      {"Vey", "xres", 854},
      {"SET", "music_vol", 0.3},  {"SET", "cursong", -1},    {"SET", "odakissa", -1},
      {"SHADERS", "SHADER", 1},
  };
  for (const Row& r : rows) EXPECT_EQ(f.read_real(r.section, r.key, -999), r.value) << r.key;
  EXPECT_EQ(f.read_string("Vey", "language", ""), "ENG");
  EXPECT_FALSE(f.key_exists("Vey", "music_vol"));  // only the options screen writes it
}

TEST_F(SaveTest, LoadThenSaveWritesBackEveryValueItRead) {
  // A distinct value per key shows a key read into or written from the wrong global.
  write([](IniFile& f) {
    double v = 100;
    for (const SaveKey& k : save_keys()) {
      if (k.text)
        f.write_string(k.section, k.key, "RUS");
      else
        f.write_real(k.section, k.key, usable(++v, k.values) ? v : other_usable(k));
    }
    f.write_real("Vey", "music_vol", 0.55);
  });
  const IniFile before = h.ini();
  g = Globals{};
  scrLoad();
  scrSave();
  const IniFile after = h.ini();
  for (const SaveKey& k : save_keys()) {
    if (!k.loaded || !k.saved) continue;
    EXPECT_EQ(after.read_string(k.section, k.key, "?"), before.read_string(k.section, k.key, "!")) << k.key;
  }
  // The "SET" copy takes the volume that was loaded, with its two decimals.
  EXPECT_EQ(after.read_string("SET", "music_vol", ""), "0.55");
  EXPECT_EQ(after.read_string("Vey", "music_vol", ""), "0.55");
}

TEST_F(SaveTest, LoadingKeepsTheRoomCodeAndTakesTheOptionsVolume) {
  write([](IniFile& f) {
    f.write_real("save", "lastroom", 12);
    f.write_real("save", "prevroom", 15);
    f.write_real("SET", "music_vol", 0.8);
    f.write_real("Vey", "music_vol", 0.55);
  });
  g.lastroom = 9;
  scrLoad();
  EXPECT_EQ(g.lastroom, 9);
  EXPECT_EQ(g.prevroom, 15);
  EXPECT_EQ(g.musicvol, 0.55);
}

TEST_F(SaveTest, DefaultsOfTheGlobalsAndOfTheFileAgree) {
  // A new run that loads an empty file must start where a run that never loaded starts.
  std::vector<std::pair<std::string, std::string>> fresh;
  for (const auto& [name, ref] : h.world().globals()) fresh.emplace_back(name, ref.text());
  scrLoad();
  for (const auto& [name, value] : fresh) EXPECT_EQ(h.global(name).text(), value) << name;
}

TEST_F(SaveTest, SlotsComeFromTheInventoryOutsideTheLogoRoom) {
  scrSave();
  EXPECT_EQ(ini_number(h, "save", "invslot3"), 0);  // no inventory yet
  set_inventory_slots([](int slot, const IniFile&) { return slot == 3 ? 87 : slot; });
  scrSave();
  EXPECT_EQ(ini_number(h, "save", "invslot3"), 87);
  EXPECT_EQ(ini_number(h, "save", "invslot14"), 14);

  set_inventory_slots([](int, const IniFile&) { return 99; });
  h.room("inloadroom");
  scrSave();
  EXPECT_EQ(ini_number(h, "save", "invslot3"), 87);  // untouched there
}

TEST_F(SaveTest, ALanguageOtherThanTheFourCodesReadsAsTheFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"GER", "GER"}, {"ESP", "ESP"}, {"RUS", "RUS"}, {"ENG", "ENG"},
      {"ger", "ENG"}, {"FRA", "ENG"}, {"", "ENG"},    {"GER ", "ENG"},
  };
  for (const auto& [stored, read] : cases) {
    write([stored = stored](IniFile& f) { f.write_string("Vey", "language", stored); });
    scrLoad();
    EXPECT_EQ(g.language, read) << '"' << stored << '"';
  }
}

TEST_F(SaveTest, TheFirstChaptersMusicVolumeIsReadWithoutTouchingItsFile) {
  const auto old = h.save_dir() / std::string(kOldSettingsFile);
  EXPECT_EQ(old_settings_music_vol(), 1);  // no such file
  test::write_file(old, "[SET]\nmusic_vol=\"0.45\"\n");
  EXPECT_EQ(old_settings_music_vol(), 0.45);
  test::write_file(old, "[SET]\nmusic_vol=\"0.4");
  test::LogCatcher log;
  EXPECT_EQ(old_settings_music_vol(), 1);
  EXPECT_EQ(test::read_bytes(old), "[SET]\nmusic_vol=\"0.4");
}

TEST_F(SaveTest, AnUnreadableFileThatCannotBeKeptAsideIsNotOverwritten) {
  const std::string broken("[save]\nhasrope=\"20\0", 19);
  test::write_file(h.save_path(), broken);
  // Every name for setting it aside is taken.
  for (int n = 1; n <= 9999; ++n) {
    auto p = h.save_path();
    p += ".broken-" + std::to_string(n);
    test::write_file(p, "");
  }
  test::LogCatcher log;
  scrSave();
  EXPECT_EQ(test::read_bytes(h.save_path()), broken);
  EXPECT_TRUE(log.has("not saved")) << (log.messages.empty() ? "" : log.messages.back());
}

// What each kind of key can hold, from a hand-edited file: a value the game can use reads as it
// stands, any other as the key's default, whether scrLoad or a single reader reads it.
TEST_F(SaveTest, EachKindOfKeyReadsTheValuesItCanUseAndDefaultsTheRest) {
  const struct {
    const char* kind;
    const char* section;
    const char* key;
    const char* value;
    double reads;
  } cases[] = {
      {"story stage", "save", "secondplay", "2147483647", 2147483647},
      {"story stage", "save", "larm", "-1e9", -1e9},
      {"story stage", "save", "hasrope", "-1", -1},
      {"story stage", "save", "secondplay", "3.5", 0},
      {"story stage", "save", "boaty", "2147483648", -5},
      {"story stage", "save", "pc", "1e308", 0},
      {"story stage", "save", "celldoor", "52", 52},
      {"pick-up flag", "save", "fberry", "1e9", 1e9},
      {"pick-up flag", "save", "wacket", "2.5", -1},
      {"earlier chapter", "save", "dh2", "11", 11},
      {"earlier chapter", "save", "twintalk", "0.5", -10},
      {"story stage", "save", "midPart", "4", 4},
      {"story stage", "save", "twinmirror", "2", 2},
      {"sanity", "save", "insanemode", "-1", -1},
      {"sanity", "save", "insanemode", "5", 0},
      {"switch", "Vey", "vsync", "1", 1},
      {"switch", "Vey", "vsync", "2", 0},
      {"switch", "Vey", "soundOn", "0.5", 1},
      {"switch", "SHADERS", "SHADER", "-1", 1},
      {"switch", "SET", "conspiracy", "3", 0},
      {"read above 0", "Vey", "sprauk", "2", 2},
      {"read above 0", "Vey", "sprauk", "0.5", 0},
      {"display mode", "Vey", "hdmode", "9", 9},
      {"display mode", "Vey", "hdmode", "2.5", 1},
      {"window size", "Vey", "xres", "1366", 1366},
      {"window size", "Vey", "yres", "-4.5", 480},
      {"music volume", "Vey", "music_vol", "0.45", 0.45},
      {"music volume", "Vey", "music_vol", "0.33", 0.3},
      {"music volume", "Vey", "music_vol", "4", 0.3},
      {"music volume", "SET", "music_vol", "-0.05", 1},
      {"gamepad mode", "SET", "odakissa", "1", 1},
      {"gamepad mode", "SET", "odakissa", "0", -1},
      {"frame count", "Vey", "dbmax", "12", 12},
      {"frame count", "Vey", "dbmax", "-3e9", 7},
      {"chapter reached", "Vey", "Nyla", "4.5", 0},
      {"music queue", "SET", "cursong", "0.5", -1},
      {"cat mode", "dat", "IBuffZ", "2", 2},
      {"cat mode", "dat", "IBuffZ", "two", -2},
      {"room code", "save", "prevroom", "15", 15},
      {"room code", "save", "prevroom", "99", 0},
      {"room code", "save", "lastroom", "-1", 0},
  };
  for (const auto& c : cases) {
    h.write_ini(c.section, c.key, c.value);
    const SaveKey& k = *save_key(c.section, c.key);
    EXPECT_EQ(read_number(h.ini(), c.section, c.key, k.def), c.reads)
        << c.kind << ": " << c.key << "=" << c.value;
    if (!k.loaded) continue;
    scrLoad();
    EXPECT_EQ(g.*k.number, c.reads) << c.kind << ": " << c.key << "=" << c.value;
  }
  // Read as the default, such a value is saved again as the default.
  h.write_ini("save", "pc", "1e308");
  h.write_ini("save", "superbeat", "3.5");
  h.write_ini("save", "insanemode", "7");
  h.write_ini("save", "secondplay", "10");  // a new game's arrival would raise the song selector
  h.room("portroom");
  h.step(10);
  EXPECT_EQ(g.pc, 0);
  EXPECT_EQ(g.superbeat, 0);
  EXPECT_EQ(ini_number(h, "save", "insanemode"), 0);
  EXPECT_EQ(ini_number(h, "save", "superbeat"), 0);
}

TEST_F(SaveTest, AFileOfTensOfThousandsOfForeignKeysStillEntersARoomAtOnce) {
  write([](IniFile& f) {
    for (int n = 0; n < 40000; ++n) f.write_real("mods", "k" + std::to_string(n), n);
  });
  const auto start = std::chrono::steady_clock::now();
  h.room("portroom");
  h.step(10);
  h.room("edgeroom");
  h.step(10);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 8.0);  // 11 s a room when each key was looked up through all the others
  EXPECT_EQ(h.ini().read_real("mods", "k39999", 0), 39999);
}

// What every save meets again is said once, not once a save.
TEST_F(SaveTest, ASaveFileThatIsNoFileOrReadOnlyIsSaidOnceAndLeftAsItIs) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"folder", [](const auto& p) { std::filesystem::create_directories(p / "inside"); }},
      {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"read-only",
       [](const auto& p) {
         test::write_file(p, "[save]\nlastroom=\"14\"\n");
         std::filesystem::permissions(p, std::filesystem::perms::owner_read);
       }},
  };
  for (const auto& c : cases) {
    Harness run;
    run.room("mainmenu");
    c.make(run.save_path());
    const auto type = std::filesystem::symlink_status(run.save_path()).type();
    test::LogCatcher log;
    for (int n = 0; n < 5; ++n) {
      scrSave();
      write_setting("Vey", "vsync", 1);
      read_setting("Vey", "vsync", 0);
    }
    EXPECT_LE(log.messages.size(), 2u) << c.what;  // one for reading it, one for saving
    EXPECT_TRUE(log.has("not saved")) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(run.save_path()).type(), type) << c.what;
    if (type == std::filesystem::file_type::regular) {
      EXPECT_EQ(test::read_bytes(run.save_path()), "[save]\nlastroom=\"14\"\n");
      // Once it can be written again, it is.
      std::filesystem::permissions(run.save_path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
      scrSave();
      EXPECT_EQ(key_count(run.save_path()), 271);
    }
  }
}

TEST_F(SaveTest, ASecondGameOnTheSameFolderSaysSoOnceAndLeavesTheFileToTheFirst) {
  scrSave();
  const std::string first = test::read_bytes(h.save_path());
  // Released at once by this game, then taken as another game would hold it.
  set_save_dir(h.save_dir());
  FolderLock other;
  ASSERT_TRUE(other.acquire(h.save_dir()));
  test::LogCatcher log;
  g.sivu = 9;
  for (int n = 0; n < 3; ++n) scrSave();
  EXPECT_EQ(log.messages.size(), 1u);
  EXPECT_TRUE(log.has("another game")) << (log.messages.empty() ? "" : log.messages[0]);
  EXPECT_EQ(test::read_bytes(h.save_path()), first);

  other.release();
  scrSave();
  EXPECT_EQ(h.ini().read_real("save", "sivu", 0), 9);
}

}  // namespace
}  // namespace nyla::game
