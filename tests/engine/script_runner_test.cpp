/*
 * Runs short scripts given as text and checks the exit code and what lands on the output and error
 * streams. Three codes are pinned down: 0 for a script that runs through, 1 for a well-formed line
 * that fails while running, and 2 for a line or file that cannot be run at all. Most tests go
 * through `run`; the two that need a real path or options call `run_script` themselves. Several
 * scripts end in a line that must fail, since the line number in the error then proves that each
 * line before it held.
 */
#include "harness/script_runner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace nyla {
namespace {

struct RunResult {
  int code;
  std::string out, err;
};

// Fresh streams and default options for each call. The name "t.nyla" is what error messages put
// before the line number, so the tests look for text such as "t.nyla:5:".
RunResult run(const std::string& text) {
  std::ostringstream out, err;
  int code = run_script_text(text, "t.nyla", ScriptOptions{}, out, err);
  return {code, out.str(), err.str()};
}

TEST(ScriptRunner, FailingExpectationNamesItsLineAndWhatItSaw) {
  RunResult r =
      run("game fixture\nboot\n\n# comment\nexpect fx_button.presses == 5\nexpect room == fx_room\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("t.nyla:5:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("fx_button.presses = 0"), std::string::npos) << r.err;
}

// Each form of condition says what it last saw when it fails, and the checks of "not" and
// "until" say the same.
TEST(ScriptRunner, EveryFailedConditionSaysWhatItSaw) {
  // `lines` follow a started fixture game, so they may set things up before the one condition that
  // fails. `saw` is the whole explanation expected for it.
  const struct {
    const char *lines, *saw;
  } cases[] = {
      {"expect room == fx_other", "saw room fx_room"},
      {"expect room == 1", "saw room fx_room"},
      {"expect global score > 2", "saw score = 0"},
      {"set score 2.5\nexpect global score == 3", "saw score = 2.5"},
      {"expect not exists fx_button", "saw fx_button exists"},
      {"room fx_other\nexpect exists fx_button", "saw no fx_button"},
      {"expect count fx_button > 1", "saw count fx_button = 1"},
      {"expect ini Vey nothing == 1", "saw [Vey] nothing missing"},
      {"ini Vey something 2\nexpect ini Vey something == 1", "saw [Vey] something = 2"},
      {"ini Vey something 2\nexpect ini Vey something missing", "saw [Vey] something = 2"},
      {"expect playing snd_fx", "saw snd_fx not playing"},
      {"expect achievement FX_ONE", "saw FX_ONE not set"},
      {"expect drawn \"nothing at all\"", "saw not drawn"},
      {"expect fx_button.presses == 5", "saw fx_button.presses = 0"},
      {"expect not fx_button.presses == 0", "saw fx_button.presses = 0"},
      {"room fx_other\nexpect fx_button.presses == 0", "saw no fx_button"},
      {"until fx_button.presses == 1 within 2", "never held within 2 frames, saw fx_button.presses = 0"},
      {"until not exists fx_button within 2", "never held within 2 frames, saw fx_button exists"},
  };
  for (const auto& c : cases) {
    RunResult r = run(std::string("game fixture\nboot\n") + c.lines + "\n");
    EXPECT_EQ(r.code, 1) << c.lines << "\n" << r.err;
    // The line break and indent before the text and the line break after it make this a match of a
    // whole line. "saw score = 2.5" would not pass on a longer number that merely starts the same.
    EXPECT_NE(r.err.find(std::string("\n  ") + c.saw + "\n"), std::string::npos) << c.lines << "\n" << r.err;
  }
}

TEST(ScriptRunner, UntilGivesUpAfterItsFrames) {
  // Nothing in the script presses the button, so the count stays 0 and the wait has to run out.
  RunResult r = run("game fixture\nboot\nuntil fx_button.presses == 1 within 5\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("never held within 5 frames"), std::string::npos) << r.err;
}

TEST(ScriptRunner, MalformedLinesAreReportedNotRun) {
  // In each script the last line is the bad one. The lines before it only bring the runner to the
  // state in which that line is met.
  const char* cases[] = {
      "bogus 1 2\n",
      "game fixture\nboot\nexpect fx_button.presses ~ 1\n",
      "game fixture\nboot\nclick 1\n",
      "game fixture\nboot\nexpect drawn \"unclosed\n",
      "game fixture\nboot\nkey f13\n",
      "game fixture\nboot\nspawn no_such_object 1 2\n",
      "game fixture\nroom nowhere\n",
      "press 10 10\n",
      "game fixture\nboot\nset score abc\n",
      "game fixture\nboot\nset score nan\n",
      "game fixture\nboot\nsetf fx_button presses 1x\n",
      // numbers out of their range, or not whole
      "game fixture\nboot\nwait abc\n",
      "game fixture\nboot\nwait -1\n",
      "game fixture\nboot\nwait 2.5\n",
      "game fixture\nboot\nhold 99999999999\n",
      "game fixture\nseed -3\n",
      "game fixture\nseed 1e3\n",
      "game fixture\nseed 99999999999999999999999\n",
      "game fixture\nboot\nuntil room == fx_room within -1\n",
      "game fixture\nboot\nuntil room == fx_room within soon\n",
      "game fixture\nboot\nmove nan 3\n",
      "game fixture\nboot\nclick 1e300 3\n",
      // conditions of no known shape, or naming nothing
      "game fixture\nboot\nexpect not\n",
      "game fixture\nboot\nexpect count fx_nothing == 0\n",
      "game fixture\nboot\nexpect not exists fx_nothing\n",
      "game fixture\nboot\nexpect not playing snd_nothing\n",
      "game fixture\nboot\nexpect gain snd_nothing < 1\n",
      "game fixture\nboot\nexpect gain snd_fx ~ 1\n",
      "game fixture\nboot\nexpect gain snd_fx < loud\n",
      "game fixture\nboot\nexpect achievement\n",
      "game fixture\nboot\nexpect achievement ACH_A ACH_B\n",
      "game fixture\nboot\nexpect ini Vey key mising\n",
      "game fixture\nboot\nrrelease 1\n",
      "game fixture\nboot\ngame fixture\n",
      "game nowhere\n",
      // a global before any game: no world to read it from
      "game fixture\nini Vey a 1\nprint global score\n",
      "game fixture\nini Vey a 1\nexpect global score == 0\n",
      "game fixture\nini Vey a 1\nwait 1\n",
  };
  for (const char* c : cases) {
    RunResult r = run(c);
    // Code 2 matters most for unknown names. `expect count fx_nothing == 0` and `expect not exists
    // fx_nothing` would hold if an unknown name merely counted as absent, and a misspelt script
    // would then pass.
    EXPECT_EQ(r.code, 2) << c << r.err;
    EXPECT_NE(r.err.find("bad line"), std::string::npos) << r.err;
  }
}

TEST(ScriptRunner, AGoneInstanceFailsItsLine) {
  // The spawned button is lost by leaving the room in the first script and by a second boot in the
  // other. After that boot the room has a button of its own again, so `setf` must not fall back on
  // it and hide the loss.
  const char* cases[] = {
      "game fixture\nboot\nspawn fx_button 300 300\nroom fx_other\nwait 1\nsetf fx_button presses 1\n",
      "game fixture\nboot\nspawn fx_button 300 300\nboot\nsetf fx_button presses 1\n",
  };
  for (const char* c : cases) {
    RunResult r = run(c);
    EXPECT_EQ(r.code, 1) << c;
    EXPECT_NE(r.err.find("the spawned fx_button (instance"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("is gone"), std::string::npos) << r.err;
  }
}

TEST(ScriptRunner, LinesBeforeAnyStartNeedNoWorld) {
  // The script begins with a UTF-8 byte order mark, which must not become part of the first word.
  // Before `boot`, a count is 0 and a field prints as (none), while a score of 7 set there is
  // still 7 after the start.
  RunResult r =
      run("\xEF\xBB\xBFgame fixture\nini Vey a 1\nexpect count fx_button == 0\nexpect not exists fx_button\n"
          "print fx_button.presses\nset score 7\nprint global score\nboot\nexpect global score == 7\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("fx_button.presses (none)\nscore 7\n"), std::string::npos) << r.out;
}

TEST(ScriptRunner, NotIniMissingAndTheRightButton) {
  // The right releases are followed step by step: 0 after the press alone, 1 after the release,
  // and 2 after the pair in interface coordinates, tested as `not ... != 2`. A doubled `not`
  // cancels out.
  RunResult r =
      run("game fixture\nboot\nexpect not room == fx_other\nexpect not playing snd_fx\n"
          "expect ini Vey nothing missing\nexpect not ini Vey nothing == 1\nini Vey something 1\n"
          "expect not ini Vey something missing\nrpress 5 5\nexpect fx_button.right_releases == 0\n"
          "rrelease 5 5\nexpect fx_button.right_releases == 1\nrpress gui 5 5\nrrelease gui 5 5\n"
          "expect not fx_button.right_releases != 2\nexpect not not exists fx_button\n"
          "expect not exists fx_button\n");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("t.nyla:17:"), std::string::npos) << r.err;
}

// Headless, an achievement lives in memory: the condition sees it, the save folder gets no file.
TEST(ScriptRunner, AHeadlessRunKeepsItsAchievementsInMemory) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "nyla_script_achievements";
  // A file left by an earlier run would make the check for a missing achievements.txt fail.
  std::filesystem::remove_all(dir);
  std::ostringstream out, err;
  ScriptOptions o;
  o.save_dir = dir;
  EXPECT_EQ(run_script(std::filesystem::path(NYLA_SOURCE_DIR) / "tests/scripts/fixture_achievement.nyla", o,
                       out, err),
            0)
      << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "achievements.txt"));
  RunResult r = run("game fixture\nboot\nexpect gain snd_fx == 1\nexpect achievement ACH_FIXTURE\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("t.nyla:4:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ACH_FIXTURE not set"), std::string::npos) << r.err;
}

TEST(ScriptRunner, AFolderIsNotAScript) {
  std::ostringstream out, err;
  // On Linux a folder can be opened like a file and only reading it fails, so without a check of
  // its own it could pass for an empty script.
  EXPECT_EQ(run_script(std::filesystem::temp_directory_path(), ScriptOptions{}, out, err), 2);
  EXPECT_NE(err.str().find("is a folder"), std::string::npos) << err.str();
}

TEST(ScriptRunner, PrintsAndDumps) {
  RunResult r = run("game fixture\nboot\nset score 4.5\nprint global score\nprint fx_button.presses\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("score 4.5\n"), std::string::npos);
  EXPECT_NE(r.out.find("fx_button.presses 0\n"), std::string::npos);
  EXPECT_NE(r.out.find("{\"object\":\"fx_button\""), std::string::npos) << r.out;
}

TEST(ScriptRunner, IniLinesWriteTheSaveFileBeforeTheStart) {
  RunResult r =
      run("game fixture\nini Vey language GER\nini Vey hdmode 4\nboot\nexpect ini Vey language == \"GER\"\n"
          "expect ini Vey hdmode == 4\nexpect ini Vey missing == 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(":7:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace nyla
