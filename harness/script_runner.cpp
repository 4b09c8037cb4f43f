/*
 * Runs a scenario text line by line: run_lines cuts each line into tokens, Runner::run looks the
 * command up in kCommands, checks its argument count and whether a game must be running, and calls
 * its function. The functions share one Runner, which holds the harness, the options it is made
 * from and the instances spawned so far. The harness is made by the first command that asks for
 * it, so the choice of game has to come earlier. A bad line travels up as a LineError, and the
 * first one ends the script with its kind as the result.
 */
#include "harness/script_runner.hpp"

#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/assets/table_file.hpp"
#include "harness/harness.hpp"
#include "harness/script_conditions.hpp"
#include "harness/script_line.hpp"

namespace nyla {

namespace {

using script::coordinate;
using script::failed;
using script::Line;
using script::LineError;
using script::malformed;
using script::Token;
using script::whole;

// Frame counts are read as long and cast to int; under this limit the cast loses nothing.
constexpr long kMaxFrames = 10'000'000;  // about four days of play at 30 frames a second

// A static inside the function is built on first use, so a register_script_game call made during
// another file's static initialisation still finds the list ready.
std::vector<std::pair<std::string, GameFactory>>& games() {
  static std::vector<std::pair<std::string, GameFactory>> rows{{"nyla", default_game}};
  return rows;
}

class Runner {
 public:
  Runner(const ScriptOptions& o, std::ostream& stream) : out(stream) {
    options.save_dir = o.save_dir;
    options.real_renderer = o.real_renderer;
    options.real_display = o.real_display;
    options.real_images = o.real_images;
    options.achievements_on_disk = o.achievements_on_disk;
    options.after_frame = o.after_frame;
    if (o.seed) options.seed = *o.seed;
  }

  void run(const Line& line);  // throws LineError

  // The caller's harness wins. Otherwise one is made from options on the first call, which is why
  // game asks has_harness() before it changes them.
  Harness& h() {
    if (kept) return *kept;
    if (!harness) harness = std::make_unique<Harness>(options);
    return *harness;
  }
  bool has_harness() const { return kept || harness; }
  // An instance the script spawned, found again by its id in the world it was spawned in.
  struct Spawned {
    ObjectId object;
    InstanceId id;
    // The world's serial at the time of the spawn. The id is looked up only while this still
    // matches, as another world could use the same id for something else.
    int world;
  };
  Instance& spawned_or_first(const Token& object);

  Harness::Options options;
  std::unique_ptr<Harness> harness;
  Harness* kept = nullptr;  // the caller's, when it goes on with the game after the script
  std::vector<Spawned> spawned;
  std::ostream& out;
};

// A misspelt name is a fault of the script (exit 2), unlike a known object with no instance, which
// the callers report as failed (exit 1).
ObjectId object(const Token& t) {
  ObjectId id = ObjectRegistry::get().find(t.text);
  if (id == kNoObject) malformed("no object " + t.text);
  return id;
}

Instance& Runner::spawned_or_first(const Token& t) {
  ObjectId obj = object(t);
  auto& reg = ObjectRegistry::get();
  // Newest spawn first: after spawning the same object twice, setf reaches the second. A match
  // that is gone, or belongs to an earlier world, fails the line instead of falling back to some
  // other instance the script did not mean.
  for (auto s = spawned.rbegin(); s != spawned.rend(); ++s) {
    if (!reg.is_a(s->object, obj)) continue;
    Instance* i = s->world == h().world_serial() ? h().world().find(s->id) : nullptr;
    if (!i || !i->is(obj))
      failed("the spawned " + t.text + " (instance " + std::to_string(s->id) + ") is gone");
    return *i;
  }
  Instance* i = h().world().first(obj);
  if (!i) failed("no " + t.text);
  return *i;
}

// Writes a global or a field; a number where the variable holds text is kept as text.
void assign(VarRef v, const Token& value, const std::string& what) {
  // A text variable takes any token, quoted or not. The callers have checked before this that v is
  // valid.
  if (v.is_string()) {
    v.set_text(value.text);
    return;
  }
  double d = 0;
  if (value.quoted || !parse_double(value.text, &d) || !std::isfinite(d))
    malformed(what + " holds a number, not \"" + value.text + "\"");
  v.set_number(d);
}

struct Point {
  double x, y;
  bool gui;
};
// [gui] X Y
Point point(const Line& l) {
  // Two words are X and Y. Runner::run lets through no more than three, and press and click take
  // the one-word form away before coming here.
  bool gui = l.size() == 3;
  if (gui && l.text(0) != "gui") malformed(l.command() + " [gui] X Y");  // three words: gui first
  std::size_t i = gui ? 1 : 0;
  return {coordinate(l.arg(i)), coordinate(l.arg(i + 1)), gui};
}

// press OBJECT, click OBJECT: at the centre of its first instance.
void at_object(Runner& r, const Line& l, bool (Harness::*act)(std::string_view)) {
  // Called for its check alone: an unknown object ends as malformed, before act can report it as
  // merely absent.
  object(l.arg(0));
  if (!(r.h().*act)(l.text(0))) failed("no " + l.text(0) + " to " + l.command());
}

// A text such as a"b comes out as a\"b, and a line break inside a value does not split the record.
std::string escape_json(const std::string& s) {
  std::string o;
  for (char ch : s) {
    if (ch == '\n') {
      o += "\\n";
      continue;
    }
    if (ch == '"' || ch == '\\') o += '\\';
    o += ch;
  }
  return o;
}

// One JSON object a line, globals first, then instances. Values of globals and fields are written
// as strings, even where they hold numbers.
void dump_all(Runner& r) {
  for (const auto& [name, ref] : r.h().world().globals())
    r.out << "{\"global\":\"" << escape_json(name) << "\",\"value\":\"" << escape_json(ref.text()) << "\"}\n";
  struct Fields : FieldVisitor {
    std::ostringstream s;
    void field(std::string_view nm, VarRef ref) override {
      s << ",\"" << nm << "\":\"" << escape_json(ref.text()) << "\"";
    }
  };
  for (Instance* i : r.h().world().instances()) {
    Fields f;
    World::visit_fields(*i, f);
    r.out << "{\"object\":\"" << i->object_name() << "\",\"id\":" << i->id()
          << ",\"active\":" << (i->active() ? "true" : "false") << f.s.str() << "}\n";
  }
}

void until(Runner& r, const Line& l) {
  std::size_t n = l.size();
  long within = 600;
  // The limit is peeled off the end only if a condition word is left before it: with A B within
  // 30, n goes from 4 to 2 and within becomes 30.
  if (n >= 3 && l.text(n - 2) == "within") {
    within = whole(l.arg(n - 1), 0, kMaxFrames);
    n -= 2;
  }
  script::Check check = script::parse_condition(l.args().first(n), r.h());
  script::Seen seen;
  // Each look overwrites seen, so a timeout reports the last one. check has to outlive the
  // message, as seen.label belongs to it.
  if (!r.h().until([&] { return (seen = check()).holds; }, static_cast<int>(within)))
    failed("never held within " + std::to_string(within) + " frames, saw " + seen.saw());
}

void print(Runner& r, const Line& l) {
  if (l.size() == 2 && l.text(0) == "global") {
    if (!r.h().has_world()) malformed("print global needs a game: boot, room or set first");
    VarRef v = r.h().global(l.text(1));
    r.out << l.text(1) << " " << (v.valid() ? v.text() : "(none)") << "\n";
    return;
  }
  // Split at the first dot: a.b.c asks object a for field b.c. Two words that do not start with
  // global leave dot at npos, and the line is malformed.
  std::size_t dot = l.size() == 1 ? l.text(0).find('.') : std::string::npos;
  if (dot == std::string::npos) malformed("print global NAME | OBJECT.FIELD");
  VarRef v = r.h().field(l.text(0).substr(0, dot), l.text(0).substr(dot + 1));
  r.out << l.text(0) << " " << (v.valid() ? v.text() : "(none)") << "\n";
}

// The commands (see README), one function each.

void game(Runner& r, const Line& l) {
  // True for a caller's harness as well as for one already made; for both, a change to
  // options.game would come too late.
  if (r.has_harness()) malformed("game must come before anything else");
  for (const auto& [name, make] : games())
    if (name == l.text(0)) {
      r.options.game = make();
      return;
    }
  std::string known;
  for (const auto& g : games()) known += (known.empty() ? "" : ", ") + g.first;
  malformed("no game " + l.text(0) + " (there is " + known + ")");
}

// Before a harness exists the seed waits in options, so seed may stand ahead of game; afterwards
// it is passed to the harness directly.
void seed(Runner& r, const Line& l) {
  r.options.seed = static_cast<std::uint64_t>(whole(l.arg(0), 0, LONG_MAX));
  if (r.has_harness()) r.h().seed(r.options.seed);
}

void ini(Runner& r, const Line& l) { r.h().write_ini(l.text(0), l.text(1), l.text(2)); }
void boot(Runner& r, const Line&) { r.h().boot(); }

void room(Runner& r, const Line& l) {
  if (!r.h().room(l.text(0))) malformed("no room " + l.text(0));
}

// Before any start the value is kept in the waiting world until boot or room starts it.
void set(Runner& r, const Line& l) {
  r.h().prepare();
  VarRef v = r.h().global(l.text(0));
  if (!v.valid()) malformed("no global " + l.text(0));
  assign(v, l.arg(1), l.text(0));
}

void setf(Runner& r, const Line& l) {
  VarRef v = World::field(r.spawned_or_first(l.arg(0)), l.text(1));
  if (!v.valid()) malformed(l.text(0) + " has no field " + l.text(1));
  assign(v, l.arg(2), l.text(1));
}

// A button going down or up at [gui] X Y.
using ButtonAt = void (Harness::*)(double, double, Button);
// The two member pointers are the same action in room and in gui coordinates; point decides which
// one runs.
void button(Runner& r, const Line& l, ButtonAt in_room, ButtonAt in_gui, Button b) {
  Point p = point(l);
  (r.h().*(p.gui ? in_gui : in_room))(p.x, p.y, b);
}

void move(Runner& r, const Line& l) {
  Point p = point(l);
  p.gui ? r.h().move_gui(p.x, p.y) : r.h().move(p.x, p.y);
}
void press(Runner& r, const Line& l) {
  if (l.size() == 1) return at_object(r, l, &Harness::press_object);
  button(r, l, &Harness::press, &Harness::press_gui, Button::Left);
}
void release(Runner& r, const Line& l) {
  button(r, l, &Harness::release, &Harness::release_gui, Button::Left);
}
void rpress(Runner& r, const Line& l) { button(r, l, &Harness::press, &Harness::press_gui, Button::Right); }
void rrelease(Runner& r, const Line& l) {
  button(r, l, &Harness::release, &Harness::release_gui, Button::Right);
}
void click(Runner& r, const Line& l) {
  if (l.size() == 1) return at_object(r, l, &Harness::click_object);
  Point p = point(l);
  p.gui ? r.h().click_gui(p.x, p.y) : r.h().click(p.x, p.y);
}

void hold(Runner& r, const Line& l) { r.h().hold(static_cast<int>(whole(l.arg(0), 0, kMaxFrames))); }
void wait(Runner& r, const Line& l) { r.h().step(static_cast<int>(whole(l.arg(0), 0, kMaxFrames))); }

void key(Runner& r, const Line& l) {
  Key k;
  if (!key_from_name(l.text(0), &k)) malformed("no key " + l.text(0));
  r.h().key(k);
}

void spawn(Runner& r, const Line& l) {
  ObjectId obj = object(l.arg(0));
  Instance& i = r.h().spawn(l.text(0), coordinate(l.arg(1)), coordinate(l.arg(2)));
  r.spawned.push_back({obj, i.id(), r.h().world_serial()});
}

void expect(Runner& r, const Line& l) {
  script::Check check = script::parse_condition(l.args(), r.h());
  script::Seen seen = check();
  if (!seen.holds) failed("saw " + seen.saw());
}

void screenshot(Runner& r, const Line& l) {
  if (!r.h().screenshot(l.text(0))) failed("the screenshot could not be written");
}

void dump(Runner& r, const Line&) { dump_all(r); }

// One row of kCommands. The defaults describe a command with no arguments that may run before the
// game does, so a row names only what differs.
struct Command {
  std::string_view name;
  std::string_view shape{};      // the arguments, for the message of a malformed line
  std::size_t min = 0, max = 0;  // how many arguments
  bool needs_game = false;       // a running game: boot or room first
  void (*run)(Runner&, const Line&);
};

// No upper limit; parse_condition judges the words of a condition itself.
constexpr std::size_t kAny = SIZE_MAX;

const Command kCommands[] = {
    {.name = "game", .shape = "nyla (or a test world)", .min = 1, .max = 1, .run = game},
    {.name = "seed", .shape = "N", .min = 1, .max = 1, .run = seed},
    {.name = "ini", .shape = "SECTION KEY VALUE", .min = 3, .max = 3, .run = ini},
    {.name = "boot", .run = boot},
    {.name = "room", .shape = "NAME|CODE", .min = 1, .max = 1, .run = room},
    {.name = "set", .shape = "NAME VALUE", .min = 2, .max = 2, .run = set},
    {.name = "setf", .shape = "OBJECT FIELD VALUE", .min = 3, .max = 3, .needs_game = true, .run = setf},
    {.name = "move", .shape = "[gui] X Y", .min = 2, .max = 3, .needs_game = true, .run = move},
    {.name = "press", .shape = "OBJECT | [gui] X Y", .min = 1, .max = 3, .needs_game = true, .run = press},
    {.name = "release", .shape = "[gui] X Y", .min = 2, .max = 3, .needs_game = true, .run = release},
    {.name = "click", .shape = "OBJECT | [gui] X Y", .min = 1, .max = 3, .needs_game = true, .run = click},
    {.name = "rpress", .shape = "[gui] X Y", .min = 2, .max = 3, .needs_game = true, .run = rpress},
    {.name = "rrelease", .shape = "[gui] X Y", .min = 2, .max = 3, .needs_game = true, .run = rrelease},
    {.name = "hold", .shape = "N", .min = 1, .max = 1, .needs_game = true, .run = hold},
    {.name = "wait", .shape = "N", .min = 1, .max = 1, .needs_game = true, .run = wait},
    {.name = "key", .shape = "NAME", .min = 1, .max = 1, .needs_game = true, .run = key},
    {.name = "spawn", .shape = "OBJECT X Y", .min = 3, .max = 3, .needs_game = true, .run = spawn},
    {.name = "until", .shape = "CONDITION [within N]", .min = 1, .max = kAny, .run = until},
    {.name = "expect", .shape = "CONDITION", .min = 1, .max = kAny, .run = expect},
    {.name = "screenshot", .shape = "FILE", .min = 1, .max = 1, .needs_game = true, .run = screenshot},
    {.name = "print", .shape = "global NAME | OBJECT.FIELD", .min = 1, .max = 2, .run = print},
    {.name = "dump", .needs_game = true, .run = dump},
};

// The checks run in a fixed order: name, argument count, running game. The command functions then
// index their arguments without looking at the count themselves, so min and max in the table must
// agree with what they read.
void Runner::run(const Line& l) {
  for (const Command& c : kCommands) {
    if (c.name != l.command()) continue;
    if (l.size() < c.min || l.size() > c.max)
      malformed(c.max == 0 ? l.command() + " takes no arguments" : l.command() + " " + std::string(c.shape));
    if (c.needs_game && !h().running()) malformed(l.command() + " needs a running game: boot or room first");
    c.run(*this, l);
    return;
  }
  malformed("unknown command " + l.command());
}

int run_lines(Runner& runner, const std::string& text, const std::string& name, std::ostream& err) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a byte-order mark
    // getline drops only the \n, so a file with CRLF endings would leave a \r on the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Token> tokens;
    std::string error;
    if (!script::tokenize(line, &tokens, &error)) {
      err << name << ":" << number << ": bad line: " << line << "\n  " << error << "\n";
      return 2;
    }
    // Blank and comment lines end here, since Line::command reads the first token unchecked.
    if (tokens.empty()) continue;
    try {
      runner.run(Line(std::move(tokens)));
    } catch (const LineError& e) {
      bool bad = e.kind == LineError::Malformed;
      err << name << ":" << number << ": " << (bad ? "bad line: " : "failed: ") << line << "\n  " << e.message
          << "\n";
      return e.kind;
    } catch (const std::exception& e) {
      // LineError is no std::exception, so what arrives here came from deeper down; it counts as a
      // failed line, not a malformed one.
      err << name << ":" << number << ": failed: " << line << "\n  " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

int run_script_text(const std::string& text, const std::string& name, const ScriptOptions& options,
                    std::ostream& out, std::ostream& err) {
  Runner runner(options, out);
  return run_lines(runner, text, name, err);
}

int run_script_text(const std::string& text, const std::string& name, Harness& harness, std::ostream& out,
                    std::ostream& err) {
  // These default options make no harness: kept is set before the first line runs, and h() returns
  // it.
  Runner runner(ScriptOptions{}, out);
  runner.kept = &harness;
  return run_lines(runner, text, name, err);
}

// The lookup takes the first row that matches, so a name already in the list keeps its earlier
// game.
void register_script_game(std::string_view name, GameFactory make) { games().emplace_back(name, make); }

int run_script(const std::filesystem::path& file, const ScriptOptions& options, std::ostream& out,
               std::ostream& err) {
  std::string error;
  auto text = read_file(file, &error);
  if (!text) {
    err << error << "\n";
    return 2;
  }
  return run_script_text(*text, file.string(), options, out, err);
}

}  // namespace nyla
