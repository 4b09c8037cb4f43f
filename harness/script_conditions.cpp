/*
 * Turns the words of a condition into a Check, a callable that can be run again and again and
 * returns a Seen: whether it held, with a label and the value found. parse_condition picks a row
 * of kForms by first word and word count, and that row's function reads operators, numbers,
 * objects and sounds once, so a misspelt one fails at parsing. The game's state is read only when
 * the check runs, through a reference to the harness, so a check survives a change of world but
 * must not outlive the harness. Names of globals and fields are also looked up then.
 */
#include "harness/script_conditions.hpp"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/assets/table_file.hpp"
#include "engine/services/ini_file.hpp"
#include "harness/harness.hpp"

namespace nyla::script {

namespace {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// A quoted operator is text and is refused. The functions here count on malformed not returning.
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

// The value a condition compares with, read once: unquoted and a number, it compares as one.
struct Want {
  // Kept beside the number for the case where the value found turns out to be text.
  Token token;
  bool is_number = false;
  double number = 0;
};

Want wanted(const Token& t) {
  double number = 0;
  const bool is_number = !t.quoted && parse_double(t.text, &number);
  return Want{.token = t, .is_number = is_number, .number = number};
}

// A value compares as a number unless it was quoted or the field holds text.
bool compare_value(const std::string& seen, bool seen_is_text, Op op, const Want& want) {
  // A seen 10 against an unquoted 9 compares as numbers, so > holds. Against a quoted 9 it
  // compares as text, where "10" sorts before "9" and > fails. A field holding the text 5.0 does
  // not equal an unquoted 5.
  double a = 0;
  if (want.is_number && !seen_is_text && parse_double(seen, &a))
    return compare(Real(a), op, Real(want.number));
  return compare(seen, op, want.token.text);
}

// Resolved while parsing, so a wrong object name is reported even if the check would never run.
ObjectId object(const Token& t) {
  ObjectId id = ObjectRegistry::get().find(t.text);
  if (id == kNoObject) malformed("no object " + t.text);
  return id;
}

using Words = std::span<const Token>;

// The labels of a condition that holds or not, as in "NAME set" and "NAME not set".
struct Either {
  std::string yes, no;
  std::string_view of(bool b) const { return b ? yes : no; }
};

Check room_is(Words w, Harness& h) {
  Op op = parse_op(w[1]);
  long code = 0;
  // An unquoted number means the room's index, and a quoted one is compared with room names.
  const bool by_code = !w[2].quoted && parse_int(w[2].text, &code);
  return [&h, op, want = w[2].text, by_code, code] {
    // Without a running game the index is -1 and the name empty, so a test such as room != 3 holds
    // then.
    int r = h.running() ? h.world().room() : -1;
    Seen s{.label = "room ", .value = r >= 0 ? h.world().rooms()[r].name : ""};
    s.holds = by_code ? compare(static_cast<long>(r), op, code) : compare(s.value, op, want);
    return s;
  };
}

// What a number variable last held and what it gave. Its text is spelt out and read back for
// the comparison, and a check made every frame mostly finds the number it found last.
struct LastSeen {
  // Empty until the first look, so that a first value of 0, whose bits are all zero, is still
  // compared.
  std::optional<std::uint64_t> bits;
  bool holds = false;
  std::string value;
};

// A variable's value as text against the wanted one.
Seen value_seen(VarRef v, const std::string& label, Op op, const Want& want, LastSeen& last) {
  if (!v.is_string()) {
    // Bits are compared instead of numbers because NaN never equals itself and would be spelt out
    // again at every check.
    const auto bits = std::bit_cast<std::uint64_t>(v.number());
    if (last.bits != bits) {
      last.bits = bits;
      last.value = v.text();
      last.holds = compare_value(last.value, false, op, want);
    }
    // The kept result depends only on the bits, as the operator and the wanted value are fixed for
    // the life of a check. It therefore stays right even if the variable held text in between.
    return Seen{.holds = last.holds, .label = label, .value = last.value};
  }
  Seen s{.label = label, .value = v.text()};
  s.holds = compare_value(s.value, true, op, want);
  return s;
}

Check global_is(Words w, Harness& h) {
  std::string name = w[1].text;
  Op op = parse_op(w[2]);
  // Mutable because the memory of the last value lives inside the check itself; each copy of the
  // check has its own.
  return [&h, name, label = name + " = ", op, want = wanted(w[3]), last = LastSeen{}]() mutable {
    // A missing world or global is an error, not a false result, since false would let a misspelt
    // name pass under "not".
    if (!h.has_world()) malformed("global " + name + " needs a game: boot, room or set first");
    // Looked up at every check, because a boot may have replaced the world since the last one.
    VarRef v = h.global(name);
    if (!v.valid()) malformed("no global " + name);
    return value_seen(v, label, op, want, last);
  };
}

Check exists(Words w, Harness& h) {
  ObjectId id = object(w[1]);
  const std::string& name = w[1].text;
  return [&h, id, labels = Either{name + " exists", "no " + name}] {
    // No world counts as no instance, so "not exists OBJECT" already holds before the first boot.
    bool there = h.has_world() && h.world().first(id) != nullptr;
    return Seen{.holds = there, .label = labels.of(there), .value = {}};
  };
}

Check count_is(Words w, Harness& h) {
  ObjectId id = object(w[1]);
  Op op = parse_op(w[2]);
  double want = number(w[3]);
  return [&h, id, op, want, label = "count " + w[1].text + " = "] {
    // Likewise 0 before there is a world, so "count OBJECT == 0" holds.
    int c = h.has_world() ? h.world().count(id) : 0;
    return Seen{.holds = compare(Real(c), op, Real(want)), .label = label, .value = std::to_string(c)};
  };
}

// A key of the save file: "[SECTION] KEY = VALUE", or "[SECTION] KEY missing".
struct IniKey {
  std::string section, key;
  Either labels;
};

IniKey ini_key(Words w) {
  // For section Save and key room the labels are "[Save] room = " and "[Save] room missing".
  std::string head = "[" + w[1].text + "] " + w[2].text;
  return {.section = w[1].text, .key = w[2].text, .labels = {head + " = ", head + " missing"}};
}

// Here holds only says that the key is there; ini_is narrows that by the value and ini_missing
// turns it round.
Seen ini_seen(const IniFile& f, const IniKey& k) {
  const bool has = f.key_exists(k.section, k.key);
  return Seen{
      .holds = has, .label = k.labels.of(has), .value = has ? f.read_string(k.section, k.key, "") : ""};
}

Check ini_is(Words w, Harness& h) {
  Op op = parse_op(w[3]);
  return [&h, k = ini_key(w), op, want = wanted(w[4])] {
    // The save file is read afresh at each check, so what the game saved in the meantime is seen.
    Seen s = ini_seen(IniFile(h.save_path()), k);
    // A missing key fails under every operator, != included.
    s.holds = s.holds && compare_value(s.value, false, op, want);
    return s;
  };
}

Check ini_missing(Words w, Harness& h) {
  // Four words lead here, so "ini SECTION KEY ==" with its value forgotten does too; the message
  // therefore names both shapes.
  if (w[3].quoted || w[3].text != "missing")
    malformed("ini SECTION KEY missing, or ini SECTION KEY OP VALUE");
  return [&h, k = ini_key(w)] {
    Seen s = ini_seen(IniFile(h.save_path()), k);
    s.holds = !s.holds;
    return s;
  };
}

SoundId sound(const Token& t, Harness& h) {
  // Sounds come from the harness's own table, which is loaded before any world exists.
  SoundId s = h.sounds().id(t.text);
  if (s == kNone) malformed("no sound " + t.text);
  return s;
}

Check playing(Words w, Harness& h) {
  SoundId s = sound(w[1], h);
  return [&h, s, labels = Either{w[1].text + " playing", w[1].text + " not playing"}] {
    bool on = h.audio().is_playing(s);
    return Seen{.holds = on, .label = labels.of(on), .value = {}};
  };
}

// The current gain of the sound's voices, fades included.
Check gain_is(Words w, Harness& h) {
  SoundId s = sound(w[1], h);
  Op op = parse_op(w[2]);
  double want = number(w[3]);
  return [&h, s, op, want, label = "gain " + w[1].text + " = "] {
    double now = h.audio().gain(s);
    return Seen{.holds = compare(Real(now), op, Real(want)), .label = label, .value = format_real(now)};
  };
}

// Whatever store the run keeps them in: memory headless, the save folder's file in a window.
Check achievement(Words w, Harness& h) {
  // The name is not checked against a list, so a misspelt achievement simply reads as not set.
  return [&h, name = w[1].text, labels = Either{w[1].text + " set", w[1].text + " not set"}] {
    bool set = h.achievement_store().is_set(name);
    return Seen{.holds = set, .label = labels.of(set), .value = {}};
  };
}

Check drawn(Words w, Harness& h) {
  return [&h, text = w[1].text, labels = Either{"drawn", "not drawn"}] {
    bool on = h.renderer().drawn_text_contains(text);
    return Seen{.holds = on, .label = labels.of(on), .value = {}};
  };
}

// OBJECT.FIELD OP VALUE, on the first instance.
Check field_is(Words w, Harness& h) {
  const std::string& head = w[0].text;
  // parse_condition sends only heads with a dot inside them. The first dot splits: obj_a.b.c is
  // field b.c of obj_a.
  std::size_t dot = head.find('.');
  Token obj{head.substr(0, dot)};
  ObjectId id = object(obj);
  std::string name = head.substr(dot + 1);
  Op op = parse_op(w[1]);
  return [&h, id, obj, name, none = "no " + obj.text, label = head + " = ", op, want = wanted(w[2]),
          last = LastSeen{}]() mutable {
    Instance* i = h.has_world() ? h.world().first(id) : nullptr;
    // Without an instance the condition fails whatever the operator, so != does not hold for an
    // object that is not there.
    if (!i) return Seen{.holds = false, .label = none, .value = {}};
    VarRef v = World::field(*i, name);
    // Fields are looked up on an instance, so a wrong field name shows only once one exists.
    if (!v.valid()) malformed(obj.text + " has no field " + name);
    return value_seen(v, label, op, want, last);
  };
}

struct Form {
  std::string_view head;  // the first word; "OBJECT.FIELD" for a field
  // Must match exactly. Rows that share a head, as the two for ini do with 5 and 4 words, need
  // different counts, because the first match is taken.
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
  // The rest is parsed as a condition of its own, so "not" may be repeated. Only the result is
  // turned round: label and value stay those of the inner check.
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
  // A dot at either end makes no field: "obj." and ".x" are looked up as plain heads and end as
  // unknown conditions.
  std::string_view head = !w[0].quoted && dot != std::string::npos && dot > 0 && dot + 1 < first.size()
                              ? kField
                              : std::string_view(first);
  std::string shapes;
  for (const Form& f : kForms) {
    if (f.head != head) continue;
    if (f.words == w.size()) return f.parse(w, h);
    // Shapes gather for heads that match with the wrong word count. "ini a b" has 3 words, so the
    // message offers both ini shapes, joined by ", or ".
    shapes += (shapes.empty() ? "" : ", or ") + std::string(f.shape);
  }
  malformed(shapes.empty() ? "unknown condition " + first : "the condition is " + shapes);
}

}  // namespace nyla::script
