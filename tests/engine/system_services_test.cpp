/*
 * Tests the services that reach outside the game: opening web addresses, the achievements file,
 * the save folder and the message box. The fixture gives each test an empty folder and collects
 * the log, because several services report refusals and failures only there. Tests therefore count
 * messages as well as read them, and clear the list when an earlier step has already logged.
 * Environment variables are changed through `Env`, which restores them at the end of its scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "platform/system/achievements.hpp"
#include "platform/system/browser.hpp"
#include "platform/system/message_box.hpp"
#include "platform/system/save_dir.hpp"

namespace nyla {
namespace {
namespace fs = std::filesystem;

// A fresh directory per test, and the log captured.
class SystemServices : public ::testing::Test {
 protected:
  // The process id and test name keep parallel runs apart. The folder is still emptied first,
  // since a process id can come round again after a run that never reached its clean-up.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("nyla_system_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The text arrives as a view, so it is copied to outlast the call.
    set_log_sink([this](LogLevel level, std::string_view m) { messages.push_back({level, std::string(m)}); });
  }
  void TearDown() override {
    // The sink holds `this`, so it has to go before the fixture does, or a later message would
    // write into a destroyed object.
    set_log_sink(nullptr);
    fs::remove_all(dir);
  }
  // A file that cannot be opened reads as an empty string, so comparing with expected text also
  // fails when the file is absent.
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Sets an environment variable for one test and puts the old value back.
  struct Env {
    // The old value is copied before the change, because `setenv` may invalidate the pointer
    // `getenv` gave. A null `value` removes the variable, which is not the same as setting it to
    // an empty string.
    Env(const char* name, const char* value) : name_(name) {
      if (const char* old = std::getenv(name)) old_ = old;
      value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Env() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    const char* name_;
    // Empty when the variable did not exist before, so the destructor removes it again instead of
    // leaving it set to "".
    std::optional<std::string> old_;
  };

  fs::path dir;
  std::vector<std::pair<LogLevel, std::string>> messages;
};

TEST_F(SystemServices, BrowserAcceptsOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://store.example.com/app/42", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/x?a=1&b=2", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"", false},
      {"--help", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--x", false},
      {"httpsx://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_web_address(c.url), c.ok) << '"' << c.url << '"';
}

TEST_F(SystemServices, BrowserRefusesOtherAddressesWithAMessage) {
  SystemBrowser browser;
  browser.open_url("file:///home/user/.ssh/id_rsa");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, LogLevel::Warning);
  EXPECT_NE(messages[0].second.find("refused"), std::string::npos);
  EXPECT_NE(messages[0].second.find("file:///home/user/.ssh/id_rsa"), std::string::npos);
}

TEST_F(SystemServices, BrowserHandsTheAddressOverAsOneArgumentWithoutAShell) {
  // A stand-in opener on PATH writes down what it was given.
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  const fs::path out = dir / "args.txt";
  {
    // The script writes to a .part file and then renames it, so the waiting loop below never finds
    // a half-written args.txt. `/bin/mv` is spelled out because PATH will hold only the test's
    // folder.
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << out.string() << ".part\"\n/bin/mv \""
           << out.string() << ".part\" \"" << out.string() << "\"\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // macOS calls its opener `open`. The copy takes the permissions along, so it comes after the
  // execute bit is set.
  fs::copy_file(bin / "xdg-open", bin / "open");
  Env path("PATH", bin.c_str());
  // The address is full of shell syntax. If a shell ever parsed it, the `$(id>...)` part would
  // create the file `pwned`.
  const std::string url = "https://example.com/a?b=1&c=$(id>" + (dir / "pwned").string() + ");d='e'`id`";
  SystemBrowser().open_url(url);
  // The opener is a separate process and may still be running, so this waits up to 200 times 10
  // ms, about two seconds.
  for (int i = 0; i < 200 && !fs::exists(out); ++i) ::usleep(10000);
  // The leading 1 is the argument count: the address arrived unsplit and with nothing beside it.
  EXPECT_EQ(read(out), "1|" + url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().first, LogLevel::Info);
}

TEST_F(SystemServices, AchievementsRoundTripThroughTheirFile) {
  {
    LocalAchievements a(dir);
    EXPECT_TRUE(a.available());
    EXPECT_FALSE(a.is_set("ACH_CHECKER"));
    a.set("ACH_CHECKER");
    a.set("ACH_MEMORIAL");
    a.set("ACH_CHECKER");  // already set: no second entry, no second message
    EXPECT_TRUE(a.is_set("ACH_CHECKER"));
    EXPECT_FALSE(a.is_set("ACH_WUNNY"));
  }
  EXPECT_EQ(read(dir / "achievements.txt"), "ACH_CHECKER\nACH_MEMORIAL\n");
  EXPECT_FALSE(fs::exists(dir / "achievements.txt.tmp"));
  // Three calls to `set`, two messages: the repeated name adds none.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].second.find("ACH_CHECKER"), std::string::npos);
  EXPECT_NE(messages[1].second.find("ACH_MEMORIAL"), std::string::npos);

  LocalAchievements again(dir);
  EXPECT_TRUE(again.is_set("ACH_CHECKER"));
  EXPECT_TRUE(again.is_set("ACH_MEMORIAL"));
  EXPECT_FALSE(again.is_set("ACH_BLUESCREEN"));
  // Names that would break the line file are refused.
  again.set("ACH_A\nACH_B");
  again.set("");
  EXPECT_FALSE(again.is_set("ACH_A"));
  EXPECT_EQ(read(dir / "achievements.txt"), "ACH_CHECKER\nACH_MEMORIAL\n");
}

TEST_F(SystemServices, AchievementsReplaceTheFileNeverWriteIntoIt) {
  { std::ofstream(dir / "achievements.txt") << "ACH_WUNNY\r\n\nACH_CHECKER\n"; }
  // A second name for the old file sees the old contents only if the new file came by rename.
  fs::create_hard_link(dir / "achievements.txt", dir / "old.txt");
  LocalAchievements a(dir);
  // The old file has a Windows line ending and a blank line. Unless the carriage return is
  // dropped, the stored name would be "ACH_WUNNY\r" and this lookup would miss.
  EXPECT_TRUE(a.is_set("ACH_WUNNY"));
  EXPECT_TRUE(a.is_set("ACH_CHECKER"));
  a.set("ACH_BLUESCREEN");
  // The whole list is written anew, sorted and with plain line ends, not appended to.
  EXPECT_EQ(read(dir / "achievements.txt"), "ACH_BLUESCREEN\nACH_CHECKER\nACH_WUNNY\n");
  EXPECT_EQ(read(dir / "old.txt"), "ACH_WUNNY\r\n\nACH_CHECKER\n");
}

// Neither read whole nor waited on, nor replaced: what is there may be someone else's.
TEST_F(SystemServices, AchievementsLeaveAFifoOrAHugeFileAlone) {
  const fs::path file = dir / "achievements.txt";
  // One byte over the limit, the smallest size that must be turned down.
  const std::string huge(LocalAchievements::kMaxBytes + 1, 'A');
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"device", [&] { fs::create_symlink("/dev/zero", file); }},
      {"huge", [&] { std::ofstream(file) << huge; }},
  };
  for (const auto& c : cases) {
    fs::remove(file);
    c.make();
    // `symlink_status` looks at the link and not at the device behind it, so a link replaced by an
    // ordinary file would show as a changed type.
    const auto type = fs::symlink_status(file).type();
    messages.clear();
    LocalAchievements a(dir);  // would block on the FIFO, or read /dev/zero for ever
    a.set("ACH_MEMORIAL");
    a.set("ACH_CHECKER");
    EXPECT_TRUE(a.is_set("ACH_MEMORIAL")) << c.what;
    EXPECT_EQ(fs::symlink_status(file).type(), type) << c.what;
    if (type == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(file), huge.size());
    }
    int warnings = 0;
    for (const auto& [level, text] : messages) warnings += level == LogLevel::Warning;
    // One warning covers loading and both `set` calls; it is not repeated for each achievement.
    EXPECT_EQ(warnings, 1) << c.what;
  }
}

// A folder gone since the start is made again, as for the save file; one that cannot be made
// (a file holds its name) keeps the achievements for the run.
TEST_F(SystemServices, AchievementsKeptForTheRunWhenTheFileCannotBeWritten) {
  // The folder does not exist yet when the object is made; `set` creates it on the way to writing.
  LocalAchievements made(dir / "missing");
  made.set("ACH_WUNNY");
  EXPECT_EQ(read(dir / "missing" / "achievements.txt"), "ACH_WUNNY\n");
  { std::ofstream(dir / "a_file") << "x"; }
  messages.clear();
  LocalAchievements a(dir / "a_file");
  a.set("ACH_MEMORIAL");
  EXPECT_TRUE(a.is_set("ACH_MEMORIAL"));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].first, LogLevel::Warning);
  EXPECT_NE(messages[1].second.find("cannot write"), std::string::npos);
  EXPECT_EQ(read(dir / "a_file"), "x");
}

TEST_F(SystemServices, SaveDirFollowsXdgDataHomeThenHome) {
  // These strings must outlive the table, which keeps only pointers into them.
  const std::string data = (dir / "data").string();
  const std::string home = (dir / "home").string();
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expect;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and HOME takes over. With neither variable
  // there is no folder to name, and the result is an empty path.
  const Case cases[] = {
      {data.c_str(), home.c_str(), dir / "data" / "nyla"},
      {"", home.c_str(), dir / "home" / ".local" / "share" / "nyla"},
      {nullptr, home.c_str(), dir / "home" / ".local" / "share" / "nyla"},
      {"relative/data", home.c_str(), dir / "home" / ".local" / "share" / "nyla"},
      {nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    Env x("XDG_DATA_HOME", c.xdg);
    Env h("HOME", c.home);
    EXPECT_EQ(default_save_dir(), c.expect) << (c.xdg ? c.xdg : "(unset)");
    std::string error;
    // With no override given, this must settle on the same folder as `default_save_dir` and create
    // it, or fill `error` when there is none.
    const fs::path got = prepare_save_dir({}, &error);
    EXPECT_EQ(got, c.expect);
    if (c.expect.empty()) {
      EXPECT_FALSE(error.empty());
    } else {
      EXPECT_TRUE(fs::is_directory(c.expect)) << c.expect;
    }
  }
}

TEST_F(SystemServices, SaveDirOverrideWinsAndFailuresSayWhy) {
  Env x("XDG_DATA_HOME", (dir / "data").c_str());
  std::string error;
  EXPECT_EQ(prepare_save_dir(dir / "given" / "deep", &error), dir / "given" / "deep");
  EXPECT_TRUE(fs::is_directory(dir / "given" / "deep"));
  // With an override the default folder is not even created.
  EXPECT_FALSE(fs::exists(dir / "data"));

  std::ofstream(dir / "a_file") << "x";
  // Failure is told by an empty path, and the error text names the path that could not be used.
  EXPECT_TRUE(prepare_save_dir(dir / "a_file", &error).empty());
  EXPECT_NE(error.find("a_file"), std::string::npos);
}

TEST_F(SystemServices, MessageBoxLogsAndForwards) {
  std::vector<std::string> shown;
  LogMessageBox box([&](std::string_view t) { shown.emplace_back(t); });
  box.show_async("The store is not running.");
  LogMessageBox quiet;
  quiet.show_async("second");
  // The callback has run by the time `show_async` returns. The second box was given none, so its
  // text reaches the log alone.
  EXPECT_EQ(shown, std::vector<std::string>{"The store is not running."});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].second.find("The store is not running."), std::string::npos);
  EXPECT_NE(messages[1].second.find("second"), std::string::npos);
}

}  // namespace
}  // namespace nyla
