// Random play over every room: presses, releases, right presses, holds, moves and keys. It
// shares its time between jumping to each room of the room table in turn from a default save,
// and starting each room afresh from every save state of the chapter chain (the states its
// stretches start from, and the one the last ends with). It fails on a frame that does not
// end, an instance count above its bound, a second click marker or exit loader, and a
// probable soft lock; under the sanitizer build any report fails it too. A failure prints the
// seed and writes the scenario that replays it.
//
// NYLA_SOAK_SECONDS bounds the run (default 3; every room is visited at least once from each
// kind of start and each state whatever the bound, and a pass starts only while it fits),
// NYLA_SOAK_SEED picks the first seed (default 1).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/world/object.hpp"
#include "game/core/rooms.hpp"
#include "harness/harness.hpp"
#include "harness/script_runner.hpp"
#include "tests/soak/chain_states.hpp"
#include "tests/soak/hidden_watch.hpp"

namespace nyla {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxInstances = 1000;
constexpr double kFrameLimitSeconds = 10;
// A stay in a room long enough to see a soft lock, and the stays of a visit from a save state.
constexpr long kLongStay = HiddenWatch::kFrames + 1500;
constexpr long kVisitMin = 60, kVisitMax = 400;
// One pass in this many from a save state has a long stay, in turn over the states.
constexpr std::size_t kLongStayPasses = 3;

double env_number(const char* name, double def) {
  const char* v = std::getenv(name);
  if (!v || !*v) return def;
  char* end = nullptr;
  const double d = std::strtod(v, &end);
  return end && *end == '\0' && d >= 0 ? d : def;
}

// The scenario so far, kept where a crash handler can still write it out.
std::string g_scenario;
std::string g_scenario_file;

void write_scenario_now() {
  if (g_scenario_file.empty()) return;
  const int fd = ::open(g_scenario_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const char* p = g_scenario.data();
  std::size_t left = g_scenario.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n, left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
  const char note[] = "\nsoak: the scenario of the failing seed is in ";
  (void)!::write(2, note, sizeof note - 1);
  (void)!::write(2, g_scenario_file.data(), g_scenario_file.size());
  (void)!::write(2, "\n", 1);
}

extern "C" void on_fatal_signal(int sig) {
  write_scenario_now();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace
}  // namespace nyla

// The sanitizers call this before they end the process on a report.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define NYLA_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NYLA_SANITIZED 1
#endif
#ifdef NYLA_SANITIZED
extern "C" void __sanitizer_set_death_callback(void (*)(void));
#endif

namespace nyla {
namespace {

class Soak {
 public:
  // A run on a fresh save folder; from a save state, its keys are written before the start.
  // The stream tells apart the runs of one seed.
  explicit Soak(std::uint64_t seed, const SaveState* from = nullptr, std::uint64_t stream = 0)
      : seed_(seed), rng_(seed + stream * 0x9E3779B97F4A7C15ull), h_(options(seed)) {
    eye_ = ObjectRegistry::get().find("obj_eye");
    exit_loader_ = ObjectRegistry::get().find("obj_exitloader");
    line("seed " + std::to_string(seed));
    if (!from) return;
    from_ = from->name;
    std::vector<Harness::IniWrite> writes;
    for (const std::string& l : from->lines) {
      line(l);
      const std::string_view w = std::string_view(l).substr(4);  // after "ini "
      const std::size_t a = w.find(' '), b = w.find(' ', a + 1);
      writes.push_back({w.substr(0, a), w.substr(a + 1, b - a - 1), w.substr(b + 1)});
    }
    h_.write_ini(writes);
  }

  // One pass: every room of the table once, in an order of the seed's, with random play.
  // Returns "" when everything held, else what went wrong.
  std::string pass() {
    line("boot");
    h_.boot();
    wait(pick(1, 60));
    std::vector<int> codes;
    for (const RoomDef& r : rooms()) codes.push_back(r.code);
    std::shuffle(codes.begin(), codes.end(), rng_);
    int stays = 0;
    for (const int code : codes) {
      jump(code);
      // Now and then a stay long enough to see a soft lock.
      const bool long_stay = game::is_playable_code(code) && ++stays % 6 == 1;
      const long frames = long_stay ? kLongStay : pick(150, 1200);
      const long end = frame_ + frames;
      while (frame_ < end && failure_.empty()) act();
      if (!failure_.empty()) return failure_;
    }
    return failure_;
  }

  // One room from the save state: it starts there and is played until the frames are done or
  // the game is quit. Returns "" when everything held, else what went wrong.
  std::string visit(int code, bool long_stay) {
    jump(code);
    const long end = frame_ + (long_stay ? kLongStay : pick(kVisitMin, kVisitMax));
    while (frame_ < end && failure_.empty() && h_.running()) act();
    return failure_.empty() || from_.empty() ? failure_ : failure_ + " from " + from_;
  }

  long frames() const { return frame_; }
  double slowest_frame() const { return slowest_; }
  std::size_t most_instances() const { return most_instances_; }
  Harness& harness() { return h_; }

 private:
  static Harness::Options options(std::uint64_t seed) {
    Harness::Options o;
    o.seed = seed;
    return o;
  }
  const std::vector<RoomDef>& rooms() { return h_.world().rooms(); }

  long pick(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }
  void line(const std::string& l) {
    g_scenario += l;
    g_scenario += '\n';
  }

  void jump(int code) {
    // A game that was quit starts again, as a player would start it.
    if (h_.has_world() && h_.world().started() && !h_.running()) {
      line("boot");
      h_.boot();
      frame();
    }
    line("room " + std::to_string(code));
    const bool started = h_.has_world() && h_.world().started();
    h_.room(std::to_string(code));
    if (started) frame();
  }

  // One random thing a player does, and the frames it takes. A game that ends halfway (its
  // quit button) takes no more lines, as the script runner would refuse them.
  void act() {
    if (!h_.running()) {
      jump(static_cast<int>(pick(0, static_cast<long>(rooms().size()) - 1)));
      return;
    }
    const long x = pick(0, kGuiWidth - 1), y = pick(0, kGuiHeight - 1);
    const std::string at = " gui " + std::to_string(x) + " " + std::to_string(y);
    const long what = pick(0, 99);
    if (what < 20) {  // a click, with a few frames between press and release
      press(at, x, y, Button::Left);
      wait(pick(0, 3));
      release(at, x, y);
    } else if (what < 35) {
      press(at, x, y, Button::Left);
    } else if (what < 47) {
      release(at, x, y);
    } else if (what < 54) {
      press(at, x, y, Button::Right);
    } else if (what < 62) {
      const long n = pick(1, 90);
      if (!emit("hold " + std::to_string(n))) return;
      h_.input().button(Button::Left, true);
      for (long i = 0; i < n && failure_.empty(); ++i) step();
    } else if (what < 76) {
      if (!emit("move" + at)) return;
      h_.move_gui(x, y);
      wait(1);
    } else if (what < 90) {
      const Key k = static_cast<Key>(pick(0, kKeyCount - 1));
      if (!emit("key " + std::string(key_name(k)))) return;
      h_.key(k);
      frame();
      frame();
    } else {
      wait(pick(1, 60));
    }
  }

  bool emit(const std::string& l) {
    if (!h_.running() || !failure_.empty()) return false;
    line(l);
    return true;
  }
  void press(const std::string& at, long x, long y, Button b) {
    if (!emit((b == Button::Right ? "rpress" : "press") + at)) return;
    h_.press_gui(x, y, b);
    frame();
  }
  void release(const std::string& at, long x, long y) {
    if (!emit("release" + at)) return;
    h_.release_gui(x, y);
    frame();
  }
  void wait(long n) {
    if (n <= 0 || !emit("wait " + std::to_string(n))) return;
    for (long i = 0; i < n && failure_.empty(); ++i) step();
  }
  void step() {
    const auto start = Clock::now();
    h_.step();
    slowest_ = std::max(slowest_, std::chrono::duration<double>(Clock::now() - start).count());
    frame();
  }

  // After each frame: the bounds that must hold whatever was pressed.
  void frame() {
    ++frame_;
    beat.store(Clock::now().time_since_epoch().count());
    if (!h_.running()) return;
    World& w = h_.world();
    const std::size_t n = w.instances().size();
    most_instances_ = std::max(most_instances_, n);
    if (n > kMaxInstances) return fail(std::to_string(n) + " instances");
    if (eye_ != kNoObject && w.count(eye_) > 1) return fail(std::to_string(w.count(eye_)) + " click markers");
    if (exit_loader_ != kNoObject && w.count(exit_loader_) > 1)
      return fail(std::to_string(w.count(exit_loader_)) + " exit loaders");

    if (std::string lock = hidden_.frame(w); !lock.empty()) return fail(lock);
  }

  void fail(const std::string& what) {
    failure_ = what + " at frame " + std::to_string(frame_) + " (seed " + std::to_string(seed_) + ")";
  }

 public:
  static inline std::atomic<Clock::rep> beat{0};

 private:
  std::uint64_t seed_;
  std::mt19937_64 rng_;
  Harness h_;
  std::string from_;  // the save state's name, for a visit
  HiddenWatch hidden_;
  ObjectId eye_ = kNoObject, exit_loader_ = kNoObject;
  long frame_ = 0;
  double slowest_ = 0;
  std::size_t most_instances_ = 0;
  std::string failure_;
};

// Ends the process with the scenario written out when a frame does not end.
class Watchdog {
 public:
  Watchdog()
      : thread_([](std::stop_token stop) {
          while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto last = Clock::time_point(Clock::duration(Soak::beat.load()));
            if (std::chrono::duration<double>(Clock::now() - last).count() > kFrameLimitSeconds) {
              std::fprintf(stderr, "soak: a frame did not end within %.0f s\n", kFrameLimitSeconds);
              write_scenario_now();
              std::_Exit(3);
            }
          }
        }) {}

 private:
  std::jthread thread_;
};

void begin_scenario(std::uint64_t seed) {
  g_scenario.clear();
  g_scenario_file =
      (std::filesystem::current_path() / ("soak-seed-" + std::to_string(seed) + ".nyla")).string();
  Soak::beat.store(Clock::now().time_since_epoch().count());
}

struct Totals {
  long frames = 0;
  double slowest = 0;
  std::size_t most = 0;
  void add(const Soak& s) {
    frames += s.frames();
    slowest = std::max(slowest, s.slowest_frame());
    most = std::max(most, s.most_instances());
  }
};

// A failure writes its scenario and ends the test.
bool failed(const std::string& failure) {
  if (failure.empty()) return false;
  g_scenario += "# " + failure + "\n";
  write_scenario_now();
  ADD_FAILURE() << failure << "; replay: nyla --headless --script " << g_scenario_file;
  return true;
}

// Every room of the table from a default save, in one run.
bool default_pass(std::uint64_t seed, Totals& t) {
  begin_scenario(seed);
  std::cerr << "soak: seed " << seed << "\n";
  Soak soak(seed);
  const std::string failure = soak.pass();
  t.add(soak);
  return failed(failure);
}

// Every room of the table from a save state, each room in a run of its own; with a long stay,
// one playable room, picked by the seed, stays long enough to see a soft lock.
bool state_pass(std::uint64_t seed, const SaveState& state, bool with_long_stay, Totals& t) {
  std::cerr << "soak: seed " << seed << " from " << state.name << "\n";
  std::mt19937_64 rng(seed);
  std::vector<int> codes(static_cast<std::size_t>(game::code(game::Rm::count)));
  std::iota(codes.begin(), codes.end(), 0);
  std::shuffle(codes.begin(), codes.end(), rng);
  const int long_stay =
      with_long_stay ? *std::find_if(codes.begin(), codes.end(), game::is_playable_code) : -1;
  for (const int code : codes) {
    begin_scenario(seed);
    Soak visit(seed, &state, static_cast<std::uint64_t>(code));
    const std::string failure = visit.visit(code, code == long_stay);
    t.add(visit);
    if (failed(failure)) return true;
  }
  return false;
}

// The time one kind of start has had, over its passes.
struct Share {
  double seconds = 0;
  int passes = 0;
  double mean() const { return passes > 0 ? seconds / passes : 0; }
};

TEST(Soak, RandomPlayOverEveryRoomHoldsItsBounds) {
  const double budget = env_number("NYLA_SOAK_SECONDS", 3);
  const auto first_seed = static_cast<std::uint64_t>(env_number("NYLA_SOAK_SEED", 1));
  std::string error;
  const std::vector<SaveState> states = chain_states(&error);
  ASSERT_FALSE(states.empty()) << error;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, on_fatal_signal);
#ifdef NYLA_SANITIZED
  __sanitizer_set_death_callback(write_scenario_now);
#endif
  Watchdog watchdog;
  const auto start = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  Totals t;
  std::uint64_t seed = first_seed;
  std::size_t next_state = 0;
  Share from_default, from_states;
  const auto run = [&](bool deep) {
    Share& share = deep ? from_states : from_default;
    const double began = elapsed();
    // The long stays move on by one state each time round.
    const bool long_stay = (next_state + next_state / states.size()) % kLongStayPasses == 0;
    const bool failure =
        deep ? state_pass(seed++, states[next_state % states.size()], long_stay, t) : default_pass(seed++, t);
    if (deep) ++next_state;
    share.seconds += elapsed() - began;
    ++share.passes;
    return failure;
  };
  // Every room once from each kind of start, whatever the time; then the time left goes to the
  // kind that has had less, as long as a pass of it still fits.
  if (run(false)) return;
  while (next_state < states.size())
    if (run(true)) return;
  for (;;) {
    const bool deep = from_states.seconds < from_default.seconds;
    if (elapsed() + (deep ? from_states : from_default).mean() > budget) break;
    if (run(deep)) return;
  }
  g_scenario_file.clear();
  std::cerr << "soak: " << t.frames << " frames over " << seed - first_seed << " seeds, slowest frame "
            << t.slowest * 1000 << " ms, at most " << t.most << " instances\n";
}

// The scenario a failure writes must replay the run it came from: a pass from a default save,
// and a visit from a save state of the chain.
void expect_replays(Soak& soak, const std::string& what) {
  Harness& h = soak.harness();
  ASSERT_TRUE(h.running()) << what;
  std::string script = g_scenario;
  g_scenario_file.clear();
  script += "expect room == " + std::to_string(h.world().room()) + "\n";
  for (const char* name : {"prevroom", "lastroom", "hideinv", "insanemode", "secondplay", "wacket"})
    script += "expect global " + std::string(name) + " == " + h.global(name).text() + "\n";
  std::ostringstream out, err;
  EXPECT_EQ(run_script_text(script, "soak-seed-7", ScriptOptions{}, out, err), 0) << what << err.str();
}

TEST(Soak, TheWrittenScenarioReplaysTheSameRun) {
  begin_scenario(7);
  Soak soak(7);
  ASSERT_EQ(soak.pass(), "");
  expect_replays(soak, "default pass");

  std::string error;
  const std::vector<SaveState> states = chain_states(&error);
  ASSERT_FALSE(states.empty()) << error;
  begin_scenario(7);
  Soak visit(7, &states.back());
  ASSERT_EQ(visit.visit(game::code(game::Rm::outsideship), false), "");
  expect_replays(visit, states.back().name);
}

}  // namespace
}  // namespace nyla
