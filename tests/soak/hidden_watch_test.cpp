// The soak's soft-lock check fires on a room that hides the interface with nothing to give
// it back, and stays quiet through the longest talks, however long they wait for a press.
#include "tests/soak/hidden_watch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/harness.hpp"
#include "harness/script_runner.hpp"

namespace nyla {
namespace {

struct Watched {
  int code;
  std::string failure, err;
  long frames = 0, fired_at = -1;
};

// Plays a scenario with the watch looking at every frame.
Watched watch(const std::string& text) {
  Watched w;
  HiddenWatch watch;
  ScriptOptions o;
  o.after_frame = [&](Harness& h) {
    ++w.frames;
    if (!w.failure.empty()) return;
    w.failure = watch.frame(h.world());
    if (!w.failure.empty()) w.fired_at = w.frames;
  };
  std::ostringstream out, err;
  w.code = run_script_text(text, "watched", o, out, err);
  w.err = err.str();
  return w;
}

std::string script(const char* name) {
  std::ifstream in(std::filesystem::path(NYLA_SOURCE_DIR) / "tests/scripts" / name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A quiet room with the interface hidden and nothing that could bring it back: the caption
// line that every playable room has does not count. (Not the cockpit: its rocking lever walks
// a path without end.)
TEST(HiddenWatch, FiresOnAHiddenInterfaceWithNothingToBringItBack) {
  for (const char* room : {"edgeroom", "outsideship", "lockroom", "nylahomeout"}) {
    const Watched w =
        watch(std::string("room ") + room + "\nwait 60\nexpect exists obj_text4\nset hideall 1\nwait " +
              std::to_string(HiddenWatch::kFrames + 10) + "\n");
    ASSERT_EQ(w.code, 0) << room << w.err;
    EXPECT_EQ(w.fired_at, 60 + HiddenWatch::kFrames) << room;
    EXPECT_NE(w.failure.find(room), std::string::npos) << w.failure;
  }
  const Watched given_back = watch(
      "room edgeroom\nwait 60\nset hideall 1\nwait 9000\nset hideall 0\nwait 1\n"
      "set hideall 1\nwait 9000\n");
  EXPECT_EQ(given_back.failure, "") << "each hidden stretch counts afresh";
}

// Dadera's talk outside the ship, and Ziri's: each waits twice as long as the check allows, on a
// line with its continue marker and on the answer window's choices.
TEST(HiddenWatch, StaysQuietWhileTheLongestTalksWaitForAPress) {
  const struct {
    const char* script;
    const char* after;  // the waits follow each of these lines, the first time it comes
  } talks[] = {
      {"forest_outside_ship.nyla", "until obj_it1A.draw == 1 within 30\n"},
      {"forest_outside_ship.nyla", "until exists obj_it1close within 300\n"},
      {"forest_ziri_exchange.nyla", "until obj_ziriA.draw == 1 within 30\n"},
      {"forest_ziri_exchange.nyla", "until obj_luciclose.click == 1 within 120\n"},
  };
  const std::string wait = "wait " + std::to_string(2 * HiddenWatch::kFrames) + "\n";
  for (const auto& t : talks) {
    std::string text = script(t.script);
    const std::size_t at = text.find(t.after);
    ASSERT_NE(at, std::string::npos) << t.script << ": " << t.after;
    const std::size_t line_end = text.find('\n', at) + 1;
    text.insert(line_end, wait);
    const Watched w = watch(text);
    EXPECT_EQ(w.code, 0) << t.script << w.err;
    EXPECT_EQ(w.failure, "") << t.script << " after " << t.after;
  }
}

}  // namespace
}  // namespace nyla
