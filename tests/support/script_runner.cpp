/*
 * Plays a text scenario against a game and reports the first line that does not hold. Each line is
 * split into tokens, and one Runner carries out the first token as a command, keeping a single
 * Harness and the last spawned instance from line to line. The until and expect commands share one
 * evaluator, which gives a verdict and a text of what was seen for the error message. Settings
 * such as the game must be chosen before the harness is made. A run returns 0 when every line
 * held, 1 when a line failed and 2 when a line was malformed or the file unreadable.
 */
#include "tests/support/script_runner.hpp"

#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/assets/table_file.hpp"
#include "engine/services/ini_file.hpp"
#include "tests/support/harness.hpp"

namespace nyla {

namespace {

// The quoted flag outlives the quote marks because it changes meaning later: 5 may compare as a
// number, "5" compares as text.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits on spaces and tabs: set name "a b" # note gives set, name and a b, the last one quoted. A
// blank or comment line gives no tokens and still succeeds; only an unclosed quote fails. Quoted
// text has no escapes, so it cannot hold a quote mark.
bool tokenize(const std::string& line, std::vector<Token>* out, std::string* error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A # opens a comment only where a token would start, so a#b stays one token and a quoted # is
    // kept.
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      std::size_t j = line.find('"', i + 1);
      if (j == std::string::npos) {
        *error = "a quoted text is not closed";
        return false;
      }
      out->push_back({line.substr(i + 1, j - i - 1), true});
      // Scanning resumes right behind the closing quote, so "a"b becomes two tokens even without a
      // space.
      i = j + 1;
    } else {
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
      out->push_back({line.substr(i, j - i), false});
      i = j;
    }
  }
  return true;
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
// Leaves *op untouched when it returns false, so callers must test the result before they read it.
bool parse_op(const std::string& s, Op* op) {
  static const std::pair<const char*, Op> ops[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                   {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (auto& [name, o] : ops)
    if (s == name) {
      *op = o;
      return true;
    }
  return false;
}

template <class T> bool compare(const T& a, Op op, const T& b) {
  switch (op) {
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    case Op::Lt: return a < b;
    case Op::Le: return a <= b;
    case Op::Gt: return a > b;
    case Op::Ge: return a >= b;
  }
  return false;
}

// A value compares as a number unless it was quoted or the field holds text.
bool compare_value(const std::string& seen, bool seen_is_text, Op op, const Token& want) {
  // Both sides must parse for a numeric comparison, otherwise the order is that of strings: 10 < 9
  // is false as numbers but true as text.
  double a = 0, b = 0;
  if (!want.quoted && !seen_is_text && parse_double(seen, &a) && parse_double(want.text, &b))
    return compare(Real(a), op, Real(b));
  return compare(seen, op, want.text);
}

class Runner {
 public:
  // Only copies settings; no harness is made here, so that the first lines of a scenario can still
  // change the game and the seed.
  Runner(const ScriptOptions& o, std::ostream& out) : out_(out) {
    options_.save_dir = o.save_dir;
    options_.real_renderer = o.real_renderer;
    options_.real_display = o.real_display;
    options_.real_images = o.real_images;
    if (o.seed) options_.seed = *o.seed;
  }

  // false with *error when the line fails; *bad set when the line itself is malformed.
  bool run(const std::vector<Token>& t, std::string* error, bool* bad);

 private:
  // The first call makes the harness from the options as they stand then. Code that must not cause
  // this tests harness_ itself.
  Harness& h() {
    if (!harness_) harness_ = std::make_unique<Harness>(options_);
    return *harness_;
  }
  bool condition(const std::vector<Token>& t, std::size_t from, std::size_t to, bool* result, std::string* saw,
                 std::string* error);
  // Sets *error but not the malformed mark, which is left to the caller.
  bool number(const Token& t, double* v, std::string* error) {
    if (parse_double(t.text, v)) return true;
    *error = "\"" + t.text + "\" is not a number";
    return false;
  }

  Harness::Options options_;
  std::unique_ptr<Harness> harness_;
  // What the last spawn line made, not owned here; setf prefers it over other instances of the
  // same object.
  Instance* spawned_ = nullptr;
  std::vector<std::tuple<std::string, std::string, std::string>> pending_ini_;
  std::ostream& out_;
};

// Evaluates the tokens from from up to, but not including, to. Returning false means the condition
// itself is malformed, with *error set; a condition that merely does not hold returns true with
// *result false. Forms are matched by first word and token count together, so a known word with
// the wrong count ends as an unknown condition.
bool Runner::condition(const std::vector<Token>& t, std::size_t from, std::size_t to, bool* result,
                       std::string* saw, std::string* error) {
  std::size_t n = to - from;
  auto at = [&](std::size_t k) -> const Token& { return t[from + k]; };
  Op op;
  if (n == 0) {
    *error = "a condition is missing";
    return false;
  }
  const std::string& head = at(0).text;
  if (head == "room" && n == 3 && parse_op(at(1).text, &op)) {
    // With no game running the room is -1 with an empty name, so the comparison still gives a
    // verdict instead of an error. The room number also indexes the table, which relies on each
    // room standing at the position of its code.
    int r = h().running() ? h().world().room() : -1;
    std::string name = r >= 0 ? h().world().rooms()[r].name : "";
    *saw = "room " + name;
    long code = 0;
    // An unquoted whole number is compared with the room's code and anything else with its name,
    // so a room whose name is digits must be quoted.
    bool by_code = !at(2).quoted && parse_int(at(2).text, &code);
    *result = by_code ? compare(static_cast<long>(r), op, code) : compare(name, op, at(2).text);
    return true;
  }
  if (head == "global" && n == 4 && parse_op(at(2).text, &op)) {
    VarRef v = h().running() || harness_ ? h().global(at(1).text) : VarRef{};
    // An unknown global is an error and not a false condition, so until stops on a misspelt name
    // instead of waiting for it.
    if (!v.valid()) {
      *error = "no global " + at(1).text;
      return false;
    }
    *saw = at(1).text + " = " + v.text();
    *result = compare_value(v.text(), v.is_string(), op, at(3));
    return true;
  }
  if (head == "exists" && n == 2) {
    *result = h().find(at(1).text) != nullptr;
    *saw = *result ? at(1).text + " exists" : "no " + at(1).text;
    return true;
  }
  if (head == "not" && n == 3 && at(1).text == "exists") {
    *result = h().find(at(2).text) == nullptr;
    *saw = *result ? "no " + at(2).text : at(2).text + " exists";
    return true;
  }
  if (head == "count" && n == 4 && parse_op(at(2).text, &op)) {
    ObjectId id = ObjectRegistry::get().find(at(1).text);
    // A name that belongs to no object counts as zero, so count NAME == 0 holds for it too.
    int c = id == kNoObject || !harness_ ? 0 : h().world().count(id);
    double want = 0;
    if (!number(at(3), &want, error)) return false;
    *saw = "count " + at(1).text + " = " + std::to_string(c);
    *result = compare(Real(c), op, Real(want));
    return true;
  }
  if (head == "ini" && n == 5 && parse_op(at(3).text, &op)) {
    // Built afresh at each check, so an until line can wait for the game to write its save.
    IniFile f(h().save_path());
    // A missing key makes the condition false under every operator, != included.
    bool has = f.key_exists(at(1).text, at(2).text);
    std::string v = f.read_string(at(1).text, at(2).text, "");
    *saw = "[" + at(1).text + "] " + at(2).text + (has ? " = " + v : " missing");
    *result = has && compare_value(v, false, op, at(4));
    return true;
  }
  if (head == "playing" && n == 2) {
    SoundId s = h().sounds().id(at(1).text);
    *result = s != kNone && h().audio().is_playing(s);
    *saw = at(1).text + (*result ? " playing" : " not playing");
    return true;
  }
  if (head == "drawn" && n == 2) {
    *result = h().renderer().drawn_text_contains(at(1).text);
    *saw = *result ? "drawn" : "not drawn";
    return true;
  }
  if (n == 3 && parse_op(at(1).text, &op)) {
    std::size_t dot = head.find('.');
    if (dot != std::string::npos) {
      std::string obj = head.substr(0, dot), name = head.substr(dot + 1);
      // An absent object makes the condition false, again even for !=, so until can wait for it to
      // appear. A missing field on an object that is there is an error, since waiting would not
      // help.
      if (!h().find(obj)) {
        *saw = "no " + obj;
        *result = false;
        return true;
      }
      VarRef v = h().field(obj, name);
      if (!v.valid()) {
        *error = obj + " has no field " + name;
        return false;
      }
      *saw = head + " = " + v.text();
      *result = compare_value(v.text(), v.is_string(), op, at(2));
      return true;
    }
  }
  *error = "unknown condition";
  return false;
}

// Needs at least one token; run_script_text skips empty lines before calling. Every branch
// returns, so a command that matches none falls through to the error at the end.
bool Runner::run(const std::vector<Token>& t, std::string* error, bool* bad) {
  const std::string& c = t[0].text;
  const std::size_t n = t.size();
  // The wanted count includes the command word: ini passes 4 and the message says it takes 3.
  auto args = [&](std::size_t want) {
    if (n == want) return true;
    *error = c + " takes " + std::to_string(want - 1) + " argument(s)";
    *bad = true;
    return false;
  };
  double a = 0, b = 0;
  // Reads t[i] and t[i + 1] into a and b without a bounds check, so args must have passed first.
  auto nums = [&](std::size_t i) {
    if (number(t[i], &a, error) && number(t[i + 1], &b, error)) return true;
    *bad = true;
    return false;
  };
  auto world_needed = [&]() {
    if (h().running()) return true;
    *error = c + " needs a running game: boot or room first";
    *bad = true;
    return false;
  };

  if (c == "game") {
    if (!args(2)) return false;
    // Once the harness exists its game is settled, and even an ini or seed-independent line such
    // as boot will have made it.
    if (harness_) {
      *error = "game must come before anything else";
      *bad = true;
      return false;
    }
    if (t[1].text == "fixture") options_.game = fixture_game();
    else if (t[1].text != "nyla") {
      *error = "game is nyla or fixture";
      *bad = true;
      return false;
    }
    return true;
  }
  if (c == "seed") {
    if (!args(2) || !number(t[1], &a, error)) return *bad = true, false;
    // Stored for a harness still to be made, and also passed to one that already exists, so seed
    // works at any point of a scenario.
    options_.seed = static_cast<std::uint64_t>(a);
    if (harness_) h().seed(options_.seed);
    return true;
  }
  if (c == "ini") {
    if (!args(4)) return false;
    h().write_ini(t[1].text, t[2].text, t[3].text);
    return true;
  }
  if (c == "boot") {
    if (!args(1)) return false;
    h().boot();
    return true;
  }
  if (c == "room") {
    if (!args(2)) return false;
    if (!h().room(t[1].text)) {
      *error = "no room " + t[1].text;
      *bad = true;
      return false;
    }
    return true;
  }
  if (c == "set") {
    if (!args(3)) return false;
    // Starts the first room when no game has started, so a scenario may open with a set line.
    if (!harness_ || !h().world().started()) h().room(std::to_string(h().game().first_room()));
    VarRef v = h().global(t[1].text);
    if (!v.valid()) {
      *error = "no global " + t[1].text;
      *bad = true;
      return false;
    }
    if (!v.set_text(t[2].text)) {
      *error = t[1].text + " holds a number, not \"" + t[2].text + "\"";
      *bad = true;
      return false;
    }
    return true;
  }
  if (c == "setf") {
    if (!args(4) || !world_needed()) return false;
    // Takes the last spawned instance if it is of the named object, else whatever find gives.
    // After spawn fx_counter 0 0, a setf on fx_counter changes the new counter and not the one the
    // room placed.
    Instance* i = spawned_ ? spawned_ : h().find(t[1].text);
    if (spawned_ && !spawned_->is(ObjectRegistry::get().find(t[1].text))) i = h().find(t[1].text);
    if (!i) {
      *error = "no " + t[1].text;
      return false;
    }
    VarRef v = World::field(*i, t[2].text);
    if (!v.valid()) {
      *error = t[1].text + " has no field " + t[2].text;
      *bad = true;
      return false;
    }
    if (!v.set_text(t[3].text)) {
      *error = t[2].text + " holds a number, not \"" + t[3].text + "\"";
      *bad = true;
      return false;
    }
    return true;
  }
  // The word gui moves the coordinates along by one: press 10 20 reads them from token 1, press
  // gui 10 20 from token 2.
  bool gui = n > 1 && t[1].text == "gui";
  std::size_t xy = gui ? 2 : 1;
  if (c == "move" || c == "press" || c == "release" || c == "click" || c == "rpress") {
    if (!world_needed()) return false;
    if ((c == "press" || c == "click") && n == 2) {
      // A name no object has is a malformed line, while a known object that cannot be pressed is
      // an ordinary failure.
      if (ObjectRegistry::get().find(t[1].text) == kNoObject) {
        *error = "no object " + t[1].text;
        *bad = true;
        return false;
      }
      bool ok = c == "press" ? h().press_object(t[1].text) : h().click_object(t[1].text);
      if (!ok) *error = "no " + t[1].text + " to " + c;
      return ok;
    }
    if (!args(xy + 2) || !nums(xy)) return false;
    if (c == "move") gui ? h().move_gui(a, b) : h().move(a, b);
    if (c == "press") gui ? h().press_gui(a, b) : h().press(a, b);
    if (c == "release") gui ? h().release_gui(a, b) : h().release(a, b);
    if (c == "click") gui ? h().click_gui(a, b) : h().click(a, b);
    if (c == "rpress") gui ? h().press_gui(a, b, Button::Right) : h().press(a, b, Button::Right);
    return true;
  }
  if (c == "hold" || c == "wait") {
    if (!args(2) || !number(t[1], &a, error) || !world_needed()) return *bad = !error->empty() && *bad, false;
    // The count is cut to a whole number, so wait 2.9 steps 2 frames.
    c == "hold" ? h().hold(static_cast<int>(a)) : h().step(static_cast<int>(a));
    return true;
  }
  if (c == "key") {
    Key k;
    if (!args(2) || !world_needed()) return false;
    if (!key_from_name(t[1].text, &k)) {
      *error = "no key " + t[1].text;
      *bad = true;
      return false;
    }
    h().key(k);
    return true;
  }
  if (c == "spawn") {
    if (!args(4) || !nums(2) || !world_needed()) return false;
    if (ObjectRegistry::get().find(t[1].text) == kNoObject) {
      *error = "no object " + t[1].text;
      *bad = true;
      return false;
    }
    spawned_ = &h().spawn(t[1].text, a, b);
    return true;
  }
  if (c == "until" || c == "expect") {
    std::size_t end = n;
    int within = 600;
    // Takes within N off the end so that the condition sees only its own tokens: until exists
    // obj_a within 30 has five, end becomes 3, and exists obj_a is evaluated. Without it the limit
    // is 600 frames.
    if (c == "until" && n >= 3 && t[n - 2].text == "within") {
      if (!number(t[n - 1], &a, error)) return *bad = true, false;
      within = static_cast<int>(a);
      end = n - 2;
    }
    bool result = false;
    std::string saw;
    if (c == "expect") {
      if (!condition(t, 1, end, &result, &saw, error)) return *bad = true, false;
    } else {
      bool ok = true;
      // The callback also returns true on a malformed condition, which ends the wait at once. ok
      // stays false from then on, so the error is kept and the condition is not evaluated again.
      h().until([&] {
        ok = ok && condition(t, 1, end, &result, &saw, error);
        return !ok || result;
      }, within);
      if (!ok) return *bad = true, false;
    }
    // For until, saw holds what the last check found.
    if (!result) *error = (c == "until" ? "never held within " + std::to_string(within) + " frames, saw " : "saw ") + saw;
    return result;
  }
  if (c == "screenshot") {
    if (!args(2) || !world_needed()) return false;
    if (!h().screenshot(t[1].text)) {
      *error = "the screenshot could not be written";
      return false;
    }
    return true;
  }
  if (c == "print") {
    if (n == 3 && t[1].text == "global") {
      VarRef v = h().global(t[2].text);
      // A missing global prints (none) and the scenario goes on, unlike in a condition.
      out_ << t[2].text << " " << (v.valid() ? v.text() : "(none)") << "\n";
      return true;
    }
    if (n == 2 && t[1].text.find('.') != std::string::npos) {
      std::string obj = t[1].text.substr(0, t[1].text.find('.')), f = t[1].text.substr(t[1].text.find('.') + 1);
      VarRef v = h().field(obj, f);
      out_ << t[1].text << " " << (v.valid() ? v.text() : "(none)") << "\n";
      return true;
    }
    *error = "print global NAME or print OBJECT.FIELD";
    *bad = true;
    return false;
  }
  // Writes one JSON object per line, first the globals and then the instances. Global and field
  // values are written as strings, numbers too.
  if (c == "dump") {
    if (!world_needed()) return false;
    auto esc = [](const std::string& s) {
      std::string o;
      for (char ch : s) {
        if (ch == '"' || ch == '\\') o += '\\';
        // A newline inside a value becomes two characters, or it would break the record over two
        // lines.
        if (ch == '\n') { o += "\\n"; continue; }
        o += ch;
      }
      return o;
    };
    for (const auto& [name, ref] : h().world().globals())
      out_ << "{\"global\":\"" << esc(name) << "\",\"value\":\"" << esc(ref.text()) << "\"}\n";
    for (Instance* i : h().world().instances()) {
      // Made anew for each instance, so the collected fields of one do not run into the next.
      struct Dump : FieldVisitor {
        std::ostringstream s;
        std::string (*e)(const std::string&);
        // Each field brings its own leading comma, so the text can follow the active member
        // directly and an instance without fields adds nothing.
        void field(std::string_view nm, VarRef r) override { s << ",\"" << nm << "\":\"" << e(r.text()) << "\""; }
      } d;
      // A local struct cannot use the enclosing function's esc variable, so it is handed over as a
      // plain function pointer; the unary plus makes that conversion.
      d.e = +esc;
      World::visit_fields(*i, d);
      out_ << "{\"object\":\"" << i->object_name() << "\",\"id\":" << i->id() << ",\"active\":" << (i->active() ? "true" : "false") << d.s.str() << "}\n";
    }
    return true;
  }
  *error = "unknown command " + c;
  *bad = true;
  return false;
}

}  // namespace

// One Runner serves the whole text, so its game and state last exactly as long as the scenario.
// The name is used only in messages.
int run_script_text(const std::string& text, const std::string& name, const ScriptOptions& options, std::ostream& out,
                    std::ostream& err) {
  Runner runner(options, out);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so reported numbers match the text.
    ++number;
    // getline leaves the carriage return of a CRLF ending, which would otherwise stick to the last
    // token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, &tokens, &error)) {
      err << name << ":" << number << ": " << error << "\n";
      return 2;
    }
    if (tokens.empty()) continue;
    bool bad = false;
    if (!runner.run(tokens, &error, &bad)) {
      err << name << ":" << number << ": " << (bad ? "bad line: " : "failed: ") << line << "\n  " << error << "\n";
      return bad ? 2 : 1;
    }
  }
  return 0;
}

int run_script(const std::filesystem::path& file, const ScriptOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  auto text = read_file(file, &error);
  if (!text) {
    err << error << "\n";
    return 2;
  }
  return run_script_text(*text, file.string(), options, out, err);
}

}  // namespace nyla
