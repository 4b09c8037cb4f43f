// nyla: the game's window, or a headless run of a scenario script.
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/assets/asset_tables.hpp"
#include "engine/assets/data_path.hpp"
#include "engine/assets/table_file.hpp"
#include "engine/core/log.hpp"
#include "engine/world/world.hpp"
#include "game/core/game.hpp"
#include "game/texts/text_store.hpp"
#include "harness/harness.hpp"
#include "harness/script_runner.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/system/achievements.hpp"
#include "platform/system/browser.hpp"
#include "platform/system/message_box.hpp"
#include "platform/system/save_dir.hpp"
#include "platform/system/steady_clock.hpp"
#ifdef NYLA_WITH_SDL
#include "platform/audio/openal_audio.hpp"
#include "platform/sdl/sdl_platform.hpp"
#endif

namespace {

// The defaults stated here repeat those in Options (30 frames a second, seed 1), so a change to
// one has to be made in the other.
const char* kHelp =
    "usage: nyla [options]\n"
    "  --save-dir DIR     where the settings and progress file lives (default: $XDG_DATA_HOME/nyla)\n"
    "  --assets-dir DIR   pictures and sounds (default: assets/ beside the data)\n"
    "  --data-dir DIR     the data tables (default: the source tree's data/)\n"
    "  --fps N            frames a second (default 30)\n"
    "  --windowed         never full screen\n"
    "  --headless         no window and no sound: needs --script or --frames\n"
    "  --script FILE      run a scenario; exit 0 when every expectation holds (in the window\n"
    "                     unless --headless, so that its screenshots are real)\n"
    "  --frames N         with --headless and no script: run N frames of the game and exit\n"
    "  --seed N           seed of the random generator (default 1)\n"
    "  --help             this text\n";

// This stays below 2,147,483,647, the most a 32-bit int holds, so the cast to int in run_headless
// keeps the count whole.
constexpr long kMaxFrames = 1'000'000'000;  // a frame count the headless loop can hold

// What the command line asked for. An empty path means the option was not given; frames says the
// same with -1, because 0 is a count that can be asked for.
struct Options {
  std::filesystem::path save_dir, assets_dir, script;
  int fps = 30;
  bool windowed = false, headless = false;
  long frames = -1;
  std::uint64_t seed = 1;
  // Tells a typed --seed 1 from the default 1: run_script lets only a typed seed replace the one
  // already in ScriptOptions.
  bool seed_given = false;
};

// Reads the arguments from left to right and returns false once the reason is on stderr. A
// repeated option keeps its last value. --data-dir is not kept in Options: it takes effect at once
// through set_data_dir, so load_data and the default assets path both follow it.
bool parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves i onto it, so that the loop does not read the
    // value as an option. With --fps 60 as the first two arguments, i goes from 1 to 2 here and
    // the loop goes on at 3. Null means the option came last.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "nyla: %s needs %s\n", a.c_str(), what);
        return nullptr;
      }
      return argv[++i];
    };
    long n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      // Help ends the process with success before later arguments are looked at or any table is
      // loaded.
      std::exit(0);
    } else if (a == "--windowed") {
      o->windowed = true;
    } else if (a == "--headless") {
      o->headless = true;
    } else if (a == "--save-dir" || a == "--assets-dir" || a == "--data-dir" || a == "--script") {
      const char* v = value("a path");
      if (!v) return false;
      if (a == "--save-dir") o->save_dir = v;
      if (a == "--assets-dir") o->assets_dir = v;
      if (a == "--data-dir") nyla::set_data_dir(v);
      if (a == "--script") o->script = v;
    } else if (a == "--fps" || a == "--frames" || a == "--seed") {
      const char* v = value("a whole number");
      // The frame rate starts at 1 because run_window divides a million microseconds by it. A seed
      // stops at LONG_MAX because it is parsed as a signed long before it becomes unsigned.
      const long lo = a == "--fps" ? 1 : 0, hi = a == "--fps" ? 240 : a == "--frames" ? kMaxFrames : LONG_MAX;
      if (!v || !nyla::parse_int(v, &n) || n < lo || n > hi) {
        std::fprintf(stderr, "nyla: %s needs a whole number from %ld to %ld\n", a.c_str(), lo, hi);
        return false;
      }
      if (a == "--fps") o->fps = static_cast<int>(n);
      if (a == "--frames") o->frames = n;
      if (a == "--seed") o->seed = static_cast<std::uint64_t>(n), o->seed_given = true;
    } else {
      std::fprintf(stderr, "nyla: unknown option %s (see --help)\n", a.c_str());
      return false;
    }
  }
  return true;
}

// The game cannot run on empty tables: the first missing or broken file is named in *error.
std::optional<nyla::LoadedAssets> load_data(std::string* error) {
  const std::filesystem::path dir = nyla::data_dir(), texts = dir / "texts";
  auto tables = nyla::load_assets_checked(dir, error);
  if (!tables) return std::nullopt;
  std::error_code ec;
  // With an error_code this test answers false instead of throwing, so a path that cannot be
  // examined is reported as missing too.
  if (!std::filesystem::is_directory(texts, ec)) {
    *error = texts.string() + ": missing";
    return std::nullopt;
  }
  // The store is filled only to prove that the texts load; it is dropped on return, and the caller
  // gets the asset tables alone.
  nyla::game::TextStore store;
  if (!store.load_dir(texts, error)) {
    // Cuts the message at its first newline, so that one problem is named; a message without a
    // newline keeps its full length.
    error->resize(error->find('\n') == std::string::npos ? error->size() : error->find('\n'));
    return std::nullopt;
  }
  if (store.all().empty()) {
    *error = texts.string() + ": holds no text tables";
    return std::nullopt;
  }
  return tables;
}

// Takes its options by value, so a caller can preset the real window's parts before the command
// line's save folder and seed are filled in. The runner's result becomes the exit code.
int run_script(const Options& o, nyla::ScriptOptions so) {
  so.save_dir = o.save_dir;
  if (o.seed_given) so.seed = o.seed;
  return nyla::run_script(o.script, so, std::cout, std::cerr);
}

// A script wins over --frames when both are given.
int run_headless(const Options& o) {
  if (!o.script.empty()) return run_script(o, {});
  if (o.frames < 0) {
    std::fputs("nyla: --headless needs --script FILE or --frames N\n", stderr);
    return 2;
  }
  nyla::Harness::Options ho;
  ho.seed = o.seed;
  ho.save_dir = o.save_dir;
  nyla::Harness h(ho);
  h.boot();
  // The clock starts after boot, so the printed rate covers the frames alone.
  auto t0 = std::chrono::steady_clock::now();
  h.step(static_cast<int>(o.frames));
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%ld frames in %.3f s (%.0f frames a second)\n", o.frames, s, s > 0 ? o.frames / s : 0.0);
  return 0;
}

#ifdef NYLA_WITH_SDL
// --windowed: the options screen's full-screen switch is ignored.
class WindowedDisplay final : public nyla::Display {
 public:
  // Keeps a reference and owns nothing, so the display passed in has to outlive this object.
  explicit WindowedDisplay(nyla::Display& d) : d_(d) {}
  void set_window_size(int w, int h) override { d_.set_window_size(w, h); }
  int window_width() const override { return d_.window_width(); }
  int window_height() const override { return d_.window_height(); }
  // Passes on false whatever was asked, which agrees with fullscreen() below.
  void set_fullscreen(bool) override { d_.set_fullscreen(false); }
  bool fullscreen() const override { return false; }
  void reset(bool vsync) override { d_.reset(vsync); }
  bool vsync() const override { return d_.vsync(); }
  void show_pointer(bool on) override { d_.show_pointer(on); }
  bool pointer_shown() const override { return d_.pointer_shown(); }
  nyla::OsKind os() const override { return d_.os(); }

 private:
  nyla::Display& d_;
};

// A window with nowhere to show would run the game unseen: say so, once, and stop.
bool window_can_open() {
  if (nyla::display_reachable()) return true;
  std::fputs(
      "nyla: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
      "set SDL_VIDEODRIVER to choose a video driver, or use --headless\n",
      stderr);
  return false;
}

// Services holds plain pointers to locals of this function. They are declared before the world and
// the game, and C++ destroys locals in reverse order, so the game and the world go first. Keep
// that order when adding a service.
int run_window(const Options& o, const nyla::LoadedAssets& tables) {
  if (!window_can_open()) return 2;
  std::string error;
  std::filesystem::path save_dir = nyla::prepare_save_dir(o.save_dir, &error);
  if (save_dir.empty()) {
    std::fprintf(stderr, "nyla: %s\n", error.c_str());
    return 1;
  }
  // Without --assets-dir the folder is a sibling of the data: tables in /x/data give /x/assets.
  std::filesystem::path assets =
      o.assets_dir.empty() ? nyla::data_dir().parent_path() / "assets" : o.assets_dir;

  nyla::SdlOptions so;
  so.assets_dir = assets;
  so.fullscreen = false;  // the game starts in a window; only the options screen goes full screen
  auto platform = nyla::SdlPlatform::create(so, &error);
  if (!platform) {
    std::fprintf(stderr, "nyla: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  nyla::OpenAlAudio audio(assets / "sounds");
  nyla::SystemBrowser browser;
  nyla::LocalAchievements achievements(save_dir);
  nyla::LogMessageBox message_box;
  nyla::SteadyClock clock;
  nyla::Services s;
  s.renderer = &platform->renderer();
  s.audio = &audio;
  s.input = &platform->input();
  s.images = &platform->images();
  s.browser = &browser;
  s.achievements = &achievements;
  s.message_box = &message_box;
  WindowedDisplay windowed(platform->display());
  s.display = o.windowed ? static_cast<nyla::Display*>(&windowed) : &platform->display();
  s.clock = &clock;

  // The world is given pointers into the caller's tables, which main keeps until this function
  // returns.
  nyla::World world(s, nyla::AssetTables{&tables.sprites, &tables.sounds, &tables.paths}, o.seed);
  nyla::set_world(&world);
  auto game = nyla::game::make_game();
  game->install(world, save_dir);
  // Set after install, so that --fps replaces any rate set up to here, and before the first room
  // starts.
  world.room_speed = o.fps;
  world.start(game->first_room());

  using clock_t = std::chrono::steady_clock;
  auto next = clock_t::now();
  while (!world.ended()) {
    nyla::InputFrame in;
    platform->input().poll(in);
    // A quit does not leave the loop here: this frame still runs, and the loop's condition is
    // tested after it.
    if (in.quit) world.game_end();
    world.frame(in);
    // The deadline moves on from the last deadline, not from now, so a slightly late frame is made
    // up by a shorter sleep. The rate is read again each time; 30 gives 33,333 microseconds.
    next += std::chrono::microseconds(1000000 / world.room_speed);
    auto now = clock_t::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else if (now - next > std::chrono::milliseconds(250))
      next = now;  // far behind (a stall): do not race to catch up
  }
  return 0;
}
#endif

}  // namespace

#ifdef NYLA_WITH_SDL
// A scenario in the real window: for watching it, or for real screenshots. Its achievements go
// to the save folder's file, as the game's do.
int run_script_in_window(const Options& o) {
  if (!window_can_open()) return 2;
  std::string error;
  nyla::SdlOptions so;
  so.assets_dir = o.assets_dir.empty() ? nyla::data_dir().parent_path() / "assets" : o.assets_dir;
  so.vsync = false;
  auto platform = nyla::SdlPlatform::create(so, &error);
  if (!platform) {
    std::fprintf(stderr, "nyla: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  nyla::ScriptOptions opts;
  // These pointers are borrowed from platform, which has to stay alive until run_script returns.
  opts.real_renderer = &platform->renderer();
  opts.real_display = &platform->display();
  opts.real_images = &platform->images();
  opts.achievements_on_disk = true;
  return run_script(o, opts);
}
#endif

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, &o)) return 2;
  std::string error;
  // The tables are checked for scripts and headless runs as well, so a broken data folder stops
  // every mode with exit code 2.
  auto tables = load_data(&error);
  if (!tables) {
    std::fprintf(stderr, "nyla: %s\n", error.c_str());
    return 2;
  }
#ifdef NYLA_WITH_SDL
  if (!o.headless && !o.script.empty()) return run_script_in_window(o);
#endif
  // With SDL built in, only --headless gets here; without it, a script given alone runs headless
  // too.
  if (o.headless || !o.script.empty()) return run_headless(o);
#ifdef NYLA_WITH_SDL
  return run_window(o, *tables);
#else
  std::fputs("nyla: built without a window; use --headless\n", stderr);
  return 2;
#endif
}
