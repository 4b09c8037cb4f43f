#include "harness/script_conditions.hpp"

#include <string_view>

#include "engine/assets/table_file.hpp"
#include "engine/services/ini_file.hpp"
#include "harness/harness.hpp"

namespace nyla::script {

namespace {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

Op parse_op(const Token& t) {
  static const std::pair<std::string_view, Op> ops[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                        {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (const auto& row : ops)
    if (!t.quoted && t.text == row.first) return row.second;
  malformed("\"" + t.text + "\" is not one of == != < <= > >=");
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
  double a = 0, b = 0;
  if (!want.quoted && !seen_is_text && parse_double(seen, &a) && parse_double(want.text, &b))
    return compare(Real(a), op, Real(b));
  return compare(seen, op, want.text);
}

ObjectId object(const Token& t) {
  ObjectId id = ObjectRegistry::get().find(t.text);
  if (id == kNoObject) malformed("no object " + t.text);
  return id;
}

using Words = std::span<const Token>;

Check room_is(Words w, Harness& h) {
  Op op = parse_op(w[1]);
  return [&h, op, want = w[2]] {
    int r = h.running() ? h.world().room() : -1;
    std::string name = r >= 0 ? h.world().rooms()[r].name : "";
    long code = 0;
    bool by_code = !want.quoted && parse_int(want.text, &code);
    return Seen{by_code ? compare(static_cast<long>(r), op, code) : compare(name, op, want.text),
                "room " + name};
  };
}

Check global_is(Words w, Harness& h) {
  std::string name = w[1].text;
  Op op = parse_op(w[2]);
  return [&h, name, op, want = w[3]] {
    if (!h.has_world()) malformed("global " + name + " needs a game: boot, room or set first");
    VarRef v = h.global(name);
    if (!v.valid()) malformed("no global " + name);
    return Seen{compare_value(v.text(), v.is_string(), op, want), name + " = " + v.text()};
  };
}

Check exists(Words w, Harness& h) {
  ObjectId id = object(w[1]);
  std::string name = w[1].text;
  return [&h, id, name] {
    bool there = h.has_world() && h.world().first(id) != nullptr;
    return Seen{there, there ? name + " exists" : "no " + name};
  };
}

Check count_is(Words w, Harness& h) {
  ObjectId id = object(w[1]);
  Op op = parse_op(w[2]);
  double want = number(w[3]);
  std::string name = w[1].text;
  return [&h, id, op, want, name] {
    int c = h.has_world() ? h.world().count(id) : 0;
    return Seen{compare(Real(c), op, Real(want)), "count " + name + " = " + std::to_string(c)};
  };
}

std::string ini_seen(const IniFile& f, const std::string& section, const std::string& key) {
  return "[" + section + "] " + key +
         (f.key_exists(section, key) ? " = " + f.read_string(section, key, "") : " missing");
}

Check ini_is(Words w, Harness& h) {
  std::string section = w[1].text, key = w[2].text;
  Op op = parse_op(w[3]);
  return [&h, section, key, op, want = w[4]] {
    IniFile f(h.save_path());
    bool has = f.key_exists(section, key);
    return Seen{has && compare_value(f.read_string(section, key, ""), false, op, want),
                ini_seen(f, section, key)};
  };
}

Check ini_missing(Words w, Harness& h) {
  if (w[3].quoted || w[3].text != "missing")
    malformed("ini SECTION KEY missing, or ini SECTION KEY OP VALUE");
  std::string section = w[1].text, key = w[2].text;
  return [&h, section, key] {
    IniFile f(h.save_path());
    return Seen{!f.key_exists(section, key), ini_seen(f, section, key)};
  };
}

SoundId sound(const Token& t, Harness& h) {
  SoundId s = h.sounds().id(t.text);
  if (s == kNone) malformed("no sound " + t.text);
  return s;
}

Check playing(Words w, Harness& h) {
  SoundId s = sound(w[1], h);
  std::string name = w[1].text;
  return [&h, s, name] {
    bool on = h.audio().is_playing(s);
    return Seen{on, name + (on ? " playing" : " not playing")};
  };
}

// The current gain of the sound's voices, fades included.
Check gain_is(Words w, Harness& h) {
  SoundId s = sound(w[1], h);
  Op op = parse_op(w[2]);
  double want = number(w[3]);
  std::string name = w[1].text;
  return [&h, s, op, want, name] {
    double now = h.audio().gain(s);
    return Seen{compare(Real(now), op, Real(want)), "gain " + name + " = " + format_real(now)};
  };
}

// Whatever store the run keeps them in: memory headless, the save folder's file in a window.
Check achievement(Words w, Harness& h) {
  std::string name = w[1].text;
  return [&h, name] {
    bool set = h.achievement_store().is_set(name);
    return Seen{set, name + (set ? " set" : " not set")};
  };
}

Check drawn(Words w, Harness& h) {
  std::string text = w[1].text;
  return [&h, text] {
    bool on = h.renderer().drawn_text_contains(text);
    return Seen{on, on ? "drawn" : "not drawn"};
  };
}

// OBJECT.FIELD OP VALUE, on the first instance.
Check field_is(Words w, Harness& h) {
  const std::string& head = w[0].text;
  std::size_t dot = head.find('.');
  Token obj{head.substr(0, dot)};
  ObjectId id = object(obj);
  std::string name = head.substr(dot + 1), what = head;
  Op op = parse_op(w[1]);
  return [&h, id, obj, name, what, op, want = w[2]] {
    Instance* i = h.has_world() ? h.world().first(id) : nullptr;
    if (!i) return Seen{false, "no " + obj.text};
    VarRef v = World::field(*i, name);
    if (!v.valid()) malformed(obj.text + " has no field " + name);
    return Seen{compare_value(v.text(), v.is_string(), op, want), what + " = " + v.text()};
  };
}

struct Form {
  std::string_view head;  // the first word; "OBJECT.FIELD" for a field
  std::size_t words;      // with the head
  std::string_view shape;
  Check (*parse)(Words, Harness&);
};

constexpr std::string_view kField = "OBJECT.FIELD";

const Form kForms[] = {
    {.head = "room", .words = 3, .shape = "room OP NAME|CODE", .parse = room_is},
    {.head = "global", .words = 4, .shape = "global NAME OP VALUE", .parse = global_is},
    {.head = "exists", .words = 2, .shape = "exists OBJECT", .parse = exists},
    {.head = "count", .words = 4, .shape = "count OBJECT OP N", .parse = count_is},
    {.head = "ini", .words = 5, .shape = "ini SECTION KEY OP VALUE", .parse = ini_is},
    {.head = "ini", .words = 4, .shape = "ini SECTION KEY missing", .parse = ini_missing},
    {.head = "playing", .words = 2, .shape = "playing SOUND", .parse = playing},
    {.head = "gain", .words = 4, .shape = "gain SOUND OP VALUE", .parse = gain_is},
    {.head = "achievement", .words = 2, .shape = "achievement NAME", .parse = achievement},
    {.head = "drawn", .words = 2, .shape = "drawn \"TEXT\"", .parse = drawn},
    {.head = kField, .words = 3, .shape = "OBJECT.FIELD OP VALUE", .parse = field_is},
};

}  // namespace

Check parse_condition(Words w, Harness& h) {
  if (w.empty()) malformed("a condition is missing");
  if (!w[0].quoted && w[0].text == "not") {
    Check inner = parse_condition(w.subspan(1), h);
    return [inner] {
      Seen s = inner();
      s.holds = !s.holds;
      return s;
    };
  }
  const std::string& first = w[0].text;
  std::size_t dot = first.find('.');
  std::string_view head = !w[0].quoted && dot != std::string::npos && dot > 0 && dot + 1 < first.size()
                              ? kField
                              : std::string_view(first);
  std::string shapes;
  for (const Form& f : kForms) {
    if (f.head != head) continue;
    if (f.words == w.size()) return f.parse(w, h);
    shapes += (shapes.empty() ? "" : ", or ") + std::string(f.shape);
  }
  malformed(shapes.empty() ? "unknown condition " + first : "the condition is " + shapes);
}

}  // namespace nyla::script
