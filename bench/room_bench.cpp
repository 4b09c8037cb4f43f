// Every room's frame in its busiest state, and the forest's five stretches played in one run.
// The goals: 100,000 frames a second headless in a room's busiest state, and the stretches at
// 8 µs a frame or less.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/assets/table_file.hpp"
#include "game/core/room_codes.hpp"
#include "harness/harness.hpp"
#include "harness/script_runner.hpp"

namespace nyla {
namespace {

constexpr int kFrames = 20'000;        // measured frames a round
constexpr double kRoomGoal = 100'000;  // frames a second
constexpr double kStretchGoalUs = 8;   // µs a frame

// One row a room in its busiest state: a room's row names it as the room table does, brings
// the state by scenario lines (the README's language; `stretch` first plays a scenario of
// tests/scripts up to and including its line `through`), then runs `settle` frames before
// the measured ones. A room with no row is measured as it stands 60 frames after entry: when
// a room gets its scenes, give it a row here.
struct BusyRoom {
  const char* room = "";
  const char* state = "";  // what is going on, for the reader
  const char* stretch = "";
  const char* through = "";
  const char* lines = "";
  int settle = 60;
};

const BusyRoom kBusyRooms[] = {
    {.room = "portroom",
     .state = "insane, the ghosts about, Ziri's first talk with the answer window up",
     .lines = R"(seed 9
ini save secondplay 11
ini save haspills 1
room portroom
wait 10
set insanemode 1
wait 20
click obj_portghost_click
until exists obj_ziri_nylaspeak within 300
until obj_luciclose.click == 1 within 120
wait 10
click 60 60
until global dialog == 3 within 120
until obj_ziriA.draw == 1 within 30
)",
     .settle = 10},
    {.room = "edgeroom",
     .state = "insane, the fog drifting, her thought on the water",
     .lines = R"(seed 7
ini save secondplay 11
ini save haspills 1
room edgeroom
wait 10
set insanemode 1
wait 20
click obj_edview_water
)",
     .settle = 10},
    {.room = "mooseroom",
     .state = "insane, Death shown over the skeleton, asking with the answer window up",
     .stretch = "forest_bucket_and_berry",
     .through = "ini dat IBuffZ 1",
     .lines = R"(room mooseroom
wait 10
set insanemode 1
wait 30
click obj_moose_moose
until exists obj_death_speak within 300
until obj_deathclose.click == 1 within 80
click 600 300
until obj_deathclose.click == 1 within 80
click 600 300
until obj_death_speak.messagetime == 0 within 120
wait 1
click obj_deathA
until obj_death_speak.speak == 3 within 120
until obj_death_speak.messagetime == 0 within 120
wait 1
click obj_deathA
until obj_death_speak.speak == 4 within 120
until obj_death_speak.messagetime == 0 within 120
wait 1
click obj_deathA
until obj_death_speak.speak == 5 within 120
until obj_deathclose.click == 1 within 80
click 600 300
until obj_deathclose.click == 1 within 80
click 600 300
until obj_deathclose.click == 1 within 80
click 600 300
until exists obj_deadlee_moves within 60
until obj_death_speak.speak == 7 within 40
until obj_death_speak.messagetime == 0 within 120
)",
     .settle = 10},
    {.room = "traproom",
     .state = "Dadera's question to the freed girl, the answer window up, the cat beside her",
     .stretch = "forest_moose_and_net_trap",
     .through = "expect obj_it1_speak.speak == 12",
     .lines = "until obj_it1_speak.messagetime == 0 within 120\n",
     .settle = 10},
    {.room = "outsideship",
     .state = "Dadera at his repair loop saying his repeat line, the cat about",
     .stretch = "forest_bucket_and_berry",
     .through = "ini dat IBuffZ 1",
     .lines = R"(room outsideship
until exists obj_oshipward_fixship within 300
wait 3
click obj_oshipward_fixship
until exists obj_it1_speak within 200
)",
     .settle = 60},
    {.room = "itlongroom",
     .state = "the party at the table: the seated host and girl, the cat, the candle, her line typing",
     .stretch = "ship_long_room_party",
     .through = "until obj_it3_nylaspeak.nyladialog == 18 within 400",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "enginerum",
     .state = "Dadera's visit: his first line typing where he stopped, the girl facing him",
     .stretch = "ship_engine_room_visit",
     .through = "screenshot engine_room_visit.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "pitviewroom",
     .state = "the landscape drifting past for 20,000 frames, the clouds in their lanes",
     .lines = "seed 5\nroom pitviewroom\n",
     .settle = 20000},
    {.room = "gardhissrom",
     .state = "Dadera's plea from behind his cover, the girl's answer typing",
     .stretch = "ship_machine_room",
     .through = "expect exists obj_hisit_covertalk",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "upshiprum",
     .state = "insane at the red alert, the sprinkler's first jet at the guest",
     .stretch = "ship_deck_guest",
     .through = "until global hideall == 1 within 300",
     .lines = "wait 1\n",
     .settle = 30},
    {.room = "pupshowroom",
     .state = "the show's fifth scene, the puppets playing and the verse typing",
     .stretch = "ship_puppet_show",
     .through = "screenshot puppet_show_scene5.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "arcaderoom",
     .state = "the cabinet's final boss shooting at the player's ship",
     .stretch = "ship_arcade_blue_screen",
     .through = "screenshot arcade_final_boss.png",
     .lines = "wait 1\n",
     .settle = 30},
    {.room = "crashsite",
     .state = "the wake-up talk with the cat beside her",
     .stretch = "home_crash_and_haze",
     .through = "screenshot crashsite_cat_talk.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "hazerum",
     .state = "the talk on the haze road",
     .stretch = "home_crash_and_haze",
     .through = "screenshot hazerum_talk.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "nylahomeout",
     .state = "the first rack talk, the cat waiting at the rack, the lamp and the curtain going",
     .stretch = "home_pots_and_doctor",
     .through = "screenshot home_rack_talk.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "insidecar",
     .state = "the vision: the blood pulsing, his crazed portrait, the figure, the whispers",
     .stretch = "home_car_talk",
     .through = "screenshot car_vision.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "incarbig",
     .state = "his notes close up in the parked car, their spots over the page",
     .lines = R"(seed 3
ini save emc5 34
ini save venty 32
ini dat IBuffZ 1
room incarbig
wait 30
click obj_incar_noteclick
until exists obj_carscene_bignotes within 60
)",
     .settle = 10},
    {.room = "outsidesem",
     .state = "the attack: the monster hovering in the frost and mist, its first words to her",
     .stretch = "home_cemetery_to_the_end",
     .through = "screenshot attack.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "insidesem",
     .state = "Zozud digging behind the memorial's close-up, its candle lit and flickering",
     .stretch = "home_cemetery_to_the_end",
     .through = "screenshot memorial_closeup.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "biggrave",
     .state = "the three coffins opened, the lamp flickering",
     .stretch = "home_cemetery_to_the_end",
     .through = "screenshot biggrave_open.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "nylahomeroom",
     .state = "her greeting to Vorur, the clock and the wind going",
     .stretch = "home_cemetery_to_the_end",
     .through = "screenshot bedroom_greeting.png",
     .lines = "wait 1\n",
     .settle = 10},
    {.room = "toolrummet",
     .state = "the creature's first question after the forced door, the answer window up",
     .stretch = "home_tool_room",
     .through = "until obj_kotten_speak.speak == 2 within 200",
     .lines = "until obj_kotten_speak.messagetime == 0 within 200\n",
     .settle = 10},
    {.room = "caleforoom",
     .state = "the stove burning, its glow flickering, the hose off and water dripping from it",
     .stretch = "ship_boiler",
     .through = "until global head == 19 within 2",
     .lines = "wait 1\n",
     .settle = 60},
    {.room = "chemroom",
     .state = "the bench solved: the success's stages, the burner's glow, the bubbles of five sources",
     .stretch = "ship_chemistry",
     .through = "expect exists obj_chem_testgreen",
     .lines = "wait 1\n",
     .settle = 60},
};

std::string read_or_exit(const std::string& path) {
  std::string error;
  auto text = read_file(path, &error);
  if (!text) {
    std::cerr << error << "\n";
    std::exit(1);
  }
  return *text;
}

std::string script_file(std::string_view name) {
  return read_or_exit(std::string(NYLA_SOURCE_DIR) + "/tests/scripts/" + std::string(name) + ".nyla");
}

// The lines of a scenario up to and including the first that reads `through`.
std::string lines_through(std::string_view stretch, std::string_view through) {
  std::istringstream in(script_file(stretch));
  std::string out, line;
  while (std::getline(in, line)) {
    out += line + "\n";
    if (line == through) return out;
  }
  std::cerr << stretch << " has no line \"" << through << "\"\n";
  std::exit(1);
}

bool play(Harness& h, const std::string& text, const std::string& name, benchmark::State& state) {
  std::ostringstream out, err;
  if (run_script_text(text, name, h, out, err) == 0) return true;
  state.SkipWithError((name + ": " + err.str()).c_str());
  return false;
}

// This thread's own processor time, the system's work for it aside: the machine is shared, and
// a stretch's saves flush the disk, which the wall figure of the stretches shows.
double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) * 1e-6;
}

void report_frames(benchmark::State& state, double seconds, double frames) {
  const double us = frames > 0 ? seconds * 1e6 / frames : 0;
  state.counters["us_a_frame"] = us;
  state.counters["frames_a_s"] = us > 0 ? 1e6 / us : 0;
}

// With NYLA_BENCH_RECORD=DIR each room also writes DIR/ROOM.txt: every draw call of 100 frames
// after its settle frames, and after each frame what the random generator would give next, so
// that two builds can be compared call for call.
void record(Harness& h, const BusyRoom& row) {
  const char* dir = std::getenv("NYLA_BENCH_RECORD");
  if (!dir || !*dir) return;
  std::ofstream out(std::string(dir) + "/" + row.room + ".txt");
  out.precision(17);
  for (int f = 0; f < 100 && h.running(); ++f) {
    h.step();
    Random next = h.world().random();
    out << "frame " << h.world().frame_count() << " random " << next.next() << "\n";
    for (const DrawCall& c : h.renderer().last_frame())
      out << static_cast<int>(c.kind) << " " << static_cast<int>(c.layer) << " " << c.sprite << " " << c.image
          << " " << c.frame << " " << c.x << " " << c.y << " " << c.x2 << " " << c.y2 << " " << c.xscale
          << " " << c.yscale << " " << c.angle << " " << int(c.colour.r) << "," << int(c.colour.g) << ","
          << int(c.colour.b) << " " << c.alpha << " " << static_cast<int>(c.align) << " " << c.text << "\n";
  }
}

// Apart, so that a profile can take these frames alone (callgrind --toggle-collect='*measured_frames*').
[[gnu::noinline]] double measured_frames(benchmark::State& state, Harness& h) {
  const double t0 = cpu_seconds();
  for (auto _ : state) h.step();
  return cpu_seconds() - t0;
}

void room_frames(benchmark::State& state, const BusyRoom& row) {
  Harness h;
  std::string text = *row.stretch ? lines_through(row.stretch, row.through) : "";
  text += *row.lines ? std::string(row.lines) : "room " + std::string(row.room) + "\n";
  if (!play(h, text, row.room, state)) return;
  h.step(row.settle);
  if (!h.running()) return state.SkipWithError("the game ended");
  record(h, row);
  const double seconds = measured_frames(state, h);
  report_frames(state, seconds, static_cast<double>(state.iterations()));
  state.counters["of_goal"] = state.counters["frames_a_s"] / kRoomGoal;
  state.counters["instances"] = static_cast<double>(h.world().instances().size());
}

// The forest's stretches of the chapter's list, as the chain check plays them: the first
// stretch whole, each later one after its room line.
void BM_ForestStretchesInOneRun(benchmark::State& state) {
  std::string text;
  std::istringstream list(read_or_exit(std::string(NYLA_SOURCE_DIR) + "/tests/scripts/chapter_chain.list"));
  for (std::string stretch; std::getline(list, stretch);) {
    if (!stretch.starts_with("forest_")) continue;
    std::istringstream in(script_file(stretch));
    bool on = text.empty();
    for (std::string line; std::getline(in, line);) {
      if (on) text += line + "\n";
      on = on || line.starts_with("room ");
    }
  }
  double seconds = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    Harness h;
    const double t0 = cpu_seconds();
    const auto w0 = std::chrono::steady_clock::now();
    if (!play(h, text, "the forest stretches", state)) return;
    seconds += cpu_seconds() - t0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    frames += static_cast<double>(h.world().frame_count());
  }
  report_frames(state, seconds, frames);
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["wall_us_a_frame"] = frames > 0 ? wall * 1e6 / frames : 0;  // with the saves' flushes
  state.counters["of_goal"] = kStretchGoalUs / state.counters["us_a_frame"];
}
BENCHMARK(BM_ForestStretchesInOneRun)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Every room of the room list: its row's state, or as it stands after entry.
const bool kRegistered = [] {
  static std::deque<BusyRoom> plain;
  for (int r = 0; r < game::code(game::Rm::count); ++r) {
    const std::string_view name = game::room_name(static_cast<game::Rm>(r));
    const BusyRoom* row = nullptr;
    for (const BusyRoom& b : kBusyRooms)
      if (name == b.room) row = &b;
    if (!row) row = &plain.emplace_back(BusyRoom{.room = name.data(), .state = "as entered"});
    benchmark::RegisterBenchmark(("BM_Room/" + std::string(name)).c_str(), room_frames, *row)
        ->Iterations(kFrames)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace nyla
