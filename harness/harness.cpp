/*
 * Runs a whole game on recording or real services, one frame at a time, and feeds it scripted
 * input. The constructor loads the asset tables, new_world builds a World on them and installs the
 * game, and boot or room starts it. Clicks, keys and until advance the game only through step,
 * which polls the input, runs one frame and moves the clock. Parsed tables pass from one harness
 * to the next through static slots that have no lock, so harnesses belong on one thread.
 */
#include "harness/harness.hpp"

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/assets/asset_tables.hpp"
#include "engine/assets/data_path.hpp"
#include "engine/assets/table_file.hpp"
#include "engine/core/log.hpp"
#include "game/core/game.hpp"

namespace nyla {

namespace {

// create_directories gives true only when it made the directory, so a name already taken is drawn
// again instead of shared. Other failures throw, so they do not keep the loop going.
std::filesystem::path make_temp_dir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("nyla-test-" + std::to_string(rd()));
    if (std::filesystem::create_directories(p)) return p;
  }
}

template <class Table>
using ParseTable = std::optional<Table> (*)(std::string_view, std::string_view, std::string*);

// The text of a data table parsed last and what it gave, and a harness's copy of it handed back.
template <class Table> struct LastParsed {
  std::string text;
  Table table;
  int parse = 0;
  std::optional<Table> returned;
};
// One slot for each Table type, so a parse of one kind does not push out another kind's.
template <class Table> std::optional<LastParsed<Table>>& last_parsed() {
  static std::optional<LastParsed<Table>> last;
  return last;
}

// A table of the data folder as the game loads it: empty when the file is missing, or (logged)
// when it cannot be read or parsed. Tests make thousands of harnesses on the same files: each
// reads its file again, but a text byte for byte the one parsed last gives that table again,
// the copy the last harness handed back where there is one. *parse_number numbers the parse the
// table comes from among those of its kind (0: none).
template <class Table>
Table data_table(const std::filesystem::path& file, ParseTable<Table> parse, int* parse_number) {
  // Numbering starts at 1, which leaves 0 for a table that came from no parse. A first harness
  // gets parse 1, a second on the same text gets 1 again, and a changed file gives 2.
  static int parses = 0;
  auto& last = last_parsed<Table>();
  *parse_number = 0;
  if (!std::filesystem::exists(file)) return Table{};
  std::string error;
  std::optional<std::string> text = read_file(file, &error);
  if (text && last && last->text == *text) {
    *parse_number = last->parse;
    if (!last->returned) return last->table;
    Table t = std::move(*last->returned);
    // A moved-from optional still counts as filled, so without the reset the next harness would be
    // given the emptied table.
    last->returned.reset();
    return t;
  }
  std::optional<Table> table = text ? parse(*text, file.string(), &error) : std::nullopt;
  if (!table) {
    log_error(error);
    return Table{};
  }
  *parse_number = ++parses;
  // The slot keeps its own copy, exactly as parsed, because the caller's table may gain rows from
  // the game and hand_back measures against the parsed row count.
  last =
      LastParsed<Table>{.text = std::move(*text), .table = *table, .parse = parses, .returned = std::nullopt};
  return std::move(*table);
}

// Tables only ever gain rows: a harness's copy of the last parse with as many rows as it is that
// table, and the next harness takes it instead of a copy.
template <class Table> void hand_back(Table& table, int parse_number) {
  // A table is dropped when it comes from an older parse, when a copy is already waiting, or when
  // it grew: 300 parsed rows that became 302 are not handed back.
  auto& last = last_parsed<Table>();
  if (last && last->parse == parse_number && !last->returned && table.size() == last->table.size())
    last->returned = std::move(table);
}

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)) {
  game_ = options_.game ? options_.game : default_game();
  save_dir_ = options_.save_dir;
  if (save_dir_.empty()) {
    save_dir_ = make_temp_dir();
    // Marks the directory for removal in the destructor; one given in the options is left in
    // place.
    own_dir_ = true;
  }
  if (options_.achievements_on_disk) disk_achievements_ = std::make_unique<LocalAchievements>(save_dir_);
  const std::filesystem::path data = data_dir();
  sprites_ = data_table<SpriteTable>(data / "sprites.tsv", parse_sprite_table, &parses_[0]);
  sounds_ = data_table<SoundTable>(data / "sounds.tsv", parse_sound_table, &parses_[1]);
  paths_ = data_table<PathTable>(data / "paths.tsv", parse_path_table, &parses_[2]);
  game_->add_assets(sprites_, sounds_, paths_);
}

Harness::~Harness() {
  // The world holds pointers to the three tables, so it goes before they are moved away.
  world_.reset();
  hand_back(sprites_, parses_[0]);
  hand_back(sounds_, parses_[1]);
  hand_back(paths_, parses_[2]);
  if (own_dir_) {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(save_dir_, ec);
  }
}

void Harness::new_world() {
  Services s;
  if (options_.real_renderer) {
    tee_ = std::make_unique<TeeRenderer>(renderer_, *options_.real_renderer);
    s.renderer = tee_.get();
  } else {
    s.renderer = &renderer_;
  }
  s.audio = &audio_;
  s.input = &input_;
  s.images = options_.real_images ? options_.real_images : &images_;
  s.browser = &browser_;
  s.achievements = &achievement_store();
  s.message_box = &message_box_;
  s.display = options_.real_display ? options_.real_display : &display_;
  s.clock = &clock_;
  // Destroyed before the next one is built, since assigning the new world directly would have both
  // alive for a while.
  world_.reset();
  world_ = std::make_unique<World>(s, AssetTables{&sprites_, &sounds_, &paths_}, options_.seed);
  ++world_serial_;
  set_world(world_.get());
  game_->install(*world_, save_dir_);
}

void Harness::prepare() {
  if (!world_) new_world();
}

void Harness::boot() {
  // A world from prepare that has not started is kept, with the globals set on it; a started one
  // is replaced.
  if (!world_ || world_->started()) new_world();
  world_->start(game_->first_room());
}

void Harness::seed(std::uint64_t s) {
  // Kept for worlds made later. A world already started goes on with the random numbers it has.
  options_.seed = s;
  if (world_ && !world_->started()) world_->random().seed_run(s);
}

bool Harness::room(std::string_view name_or_code) {
  prepare();
  int r = world_->room_index(name_or_code);
  if (r < 0) {
    // Not a room name, so it is tried as an index. The range is checked before narrowing to int:
    // with 12 rooms, 11 is taken, while 12 and -1 give false.
    long code = 0;
    if (!parse_int(name_or_code, &code) || code < 0 ||
        static_cast<std::size_t>(code) >= world_->rooms().size())
      return false;
    r = static_cast<int>(code);
  }
  // A fresh start returns before any frame has run, while a change in a started game is followed
  // by one frame.
  if (!world_->started()) {
    game_->prepare_direct_start(*world_);
    world_->start(r);
  } else {
    world_->room_goto(r);
    step();
  }
  return true;
}

void Harness::step(int frames) {
  if (!world_) return;
  // Another harness may have made its own world current since the last step.
  set_world(world_.get());
  for (int i = 0; i < frames && running(); ++i) {
    InputFrame f;
    input_.poll(f);
    world_->frame(f);
    // The speed is read after the frame, so a frame that changes it is timed by the new one. At a
    // room_speed of 60 the clock moves 1/60.
    clock_.advance(1.0 / world_->room_speed);
    if (options_.after_frame) options_.after_frame(*this);
  }
}

bool Harness::until(const std::function<bool()>& cond, int max_frames) {
  // The condition is looked at once more than frames are run: max_frames 2 gives check, step,
  // check, step, check, and 0 gives a single check. It is also checked after a frame that ends the
  // game.
  for (int i = 0; i <= max_frames; ++i) {
    if (cond()) return true;
    if (i == max_frames || !running()) break;
    step();
  }
  return false;
}

void Harness::move(double x, double y) {
  // Input is in interface coordinates, so the view is taken off: room x 500 with the view at 300
  // becomes 200. Without a world the view counts as 0.
  double vx = world_ ? world_->view_x.v : 0, vy = world_ ? world_->view_y.v : 0;
  input_.move(x - vx, y - vy);
}
void Harness::move_gui(double gx, double gy) { input_.move(gx, gy); }

void Harness::button_frame(Button b, bool down) {
  input_.button(b, down);
  step();
}
void Harness::press(double x, double y, Button b) { move(x, y), button_frame(b, true); }
void Harness::release(double x, double y, Button b) { move(x, y), button_frame(b, false); }
// The release works out its position anew, because the view may have moved during the frame of the
// press.
void Harness::click(double x, double y) { press(x, y), release(x, y); }
void Harness::press_gui(double gx, double gy, Button b) { move_gui(gx, gy), button_frame(b, true); }
void Harness::release_gui(double gx, double gy, Button b) { move_gui(gx, gy), button_frame(b, false); }
void Harness::click_gui(double gx, double gy) { press_gui(gx, gy), release_gui(gx, gy); }
// The button stays down after the last frame, until a release.
void Harness::hold(int frames) {
  input_.button(Button::Left, true);
  step(frames);
}
void Harness::key(Key k) {
  input_.key(k, true);
  step();
  input_.key(k, false);
  step();
}

bool Harness::at_object(std::string_view object, double* x, double* y, bool* gui) {
  Instance* i = find(object);
  if (!i) return false;
  Box b = i->bbox();
  // An instance with an empty box is aimed at by its own position.
  if (b.empty()) b = Box{i->x.v, i->y.v, i->x.v, i->y.v};
  *x = (b.left + b.right) / 2;
  *y = (b.top + b.bottom) / 2;
  *gui = i->gui;
  return true;
}

// True tells that an instance was found and clicked, not that it reacted.
bool Harness::click_object(std::string_view object) {
  double x, y;
  bool gui;
  if (!at_object(object, &x, &y, &gui)) return false;
  gui ? click_gui(x, y) : click(x, y);
  return true;
}

bool Harness::press_object(std::string_view object) {
  double x, y;
  bool gui;
  if (!at_object(object, &x, &y, &gui)) return false;
  gui ? press_gui(x, y) : press(x, y);
  return true;
}

// Null covers three cases alike: no world yet, an unknown object name, and no instance of a known
// one.
Instance* Harness::find(std::string_view object) {
  if (!world_) return nullptr;
  ObjectId id = ObjectRegistry::get().find(object);
  return id == kNoObject ? nullptr : world_->first(id);
}

// Unlike find, this needs a world: prepare, boot or room comes first.
Instance& Harness::spawn(std::string_view object, double x, double y) {
  ObjectId id = ObjectRegistry::get().find(object);
  return world_->create(id, x, y);
}

VarRef Harness::field(std::string_view object, std::string_view name) {
  Instance* i = find(object);
  return i ? World::field(*i, name) : VarRef{};
}

std::shared_ptr<GameModule> default_game() { return game::make_game(); }

std::filesystem::path Harness::save_path() const { return save_dir_ / game_->save_file(); }

int Harness::plays(std::string_view sound) {
  const SoundId id = world().sound(sound);
  int n = 0;
  for (const AudioCall& c : audio_.calls())
    if (c.kind == AudioCall::Kind::Play && c.sound == id) ++n;
  return n;
}

void Harness::write_ini(std::span<const IniWrite> writes) {
  // Keys are collected in one IniFile and reach the disk together at save. A value that parses as
  // a number, such as 12, goes through write_real, other text through write_string.
  IniFile f(save_path());
  for (const IniWrite& w : writes) {
    double d = 0;
    if (parse_double(w.value, &d))
      f.write_real(w.section, w.key, d);
    else
      f.write_string(w.section, w.key, w.value);
  }
  f.save();
}

}  // namespace nyla
