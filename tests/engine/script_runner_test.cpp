#include "tests/support/script_runner.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace nyla {
namespace {

struct RunResult {
  int code;
  std::string out, err;
};

RunResult run(const std::string& text) {
  std::ostringstream out, err;
  int code = run_script_text(text, "t.nyla", ScriptOptions{}, out, err);
  return {code, out.str(), err.str()};
}

TEST(ScriptRunner, FailingExpectationNamesItsLineAndWhatItSaw) {
  RunResult r = run("game fixture\nboot\n\n# comment\nexpect fx_button.presses == 5\nexpect room == fx_room\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("t.nyla:5:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("fx_button.presses = 0"), std::string::npos) << r.err;
}

TEST(ScriptRunner, UntilGivesUpAfterItsFrames) {
  RunResult r = run("game fixture\nboot\nuntil fx_button.presses == 1 within 5\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("never held within 5 frames"), std::string::npos) << r.err;
}

TEST(ScriptRunner, MalformedLinesAreReportedNotRun) {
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
      "game fixture\nboot\nsetf fx_button presses 1x\n",
  };
  for (const char* c : cases) {
    RunResult r = run(c);
    EXPECT_EQ(r.code, 2) << c;
    EXPECT_NE(r.err.find("t.nyla:"), std::string::npos) << r.err;
  }
}

TEST(ScriptRunner, PrintsAndDumps) {
  RunResult r = run("game fixture\nboot\nset score 4.5\nprint global score\nprint fx_button.presses\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("score 4.5\n"), std::string::npos);
  EXPECT_NE(r.out.find("fx_button.presses 0\n"), std::string::npos);
  EXPECT_NE(r.out.find("{\"object\":\"fx_button\""), std::string::npos) << r.out;
}

TEST(ScriptRunner, IniLinesWriteTheSaveFileBeforeTheStart) {
  RunResult r = run("game fixture\nini Vey language GER\nini Vey hdmode 4\nboot\nexpect ini Vey language == \"GER\"\n"
              "expect ini Vey hdmode == 4\nexpect ini Vey missing == 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(":7:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace nyla
