#include "game/dialogue/talk_family.hpp"

#include <algorithm>
#include <deque>
#include <string>

#include "game/dialogue/talk_objects.hpp"

namespace nyla::game {

namespace {

// Stable addresses: instances keep pointers to their parts for the program's life.
std::deque<TalkKit>& kits() {
  static std::deque<TalkKit> k;
  return k;
}
std::deque<TalkPart>& parts() {
  static std::deque<TalkPart> p;
  return p;
}
std::vector<const TalkKit*>& kit_list() {
  static std::vector<const TalkKit*> l;
  return l;
}

template <class T>
ObjectId add(const char* name, const TalkKit& kit, Side side, Choice choice, ObjectDefaults defaults = {}) {
  if (!name || !*name) return kNoObject;
  // Families share markers only by name (a family may reuse another's), so register once.
  if (const ObjectId known = ObjectRegistry::get().find(name); known != kNoObject) return known;
  parts().push_back(TalkPart{.kit = &kit, .side = side, .choice = choice});
  return register_row_object<T>(name, &parts().back(), defaults);
}

bool in(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

}  // namespace

const TalkKit& register_talk_family(const TalkFamily& f) {
  kits().push_back(TalkKit{.def = &f});
  TalkKit& k = kits().back();
  TalkObjects& ids = k.ids;
  const ObjectDefaults line{.depth = kLineDepth}, hidden{.visible = false};
  ids.line[0] = add<speak_line>(f.other.line_object, k, Side::Other, Choice::A, line);
  ids.line[1] = add<nyla_line>(f.girl.line_object, k, Side::Girl, Choice::A, line);
  ids.builder[0] = add<talk_builder>(f.other.builder, k, Side::Other, Choice::A, hidden);
  ids.builder[1] = add<talk_builder>(f.girl.builder, k, Side::Girl, Choice::A, hidden);
  ids.marker = add<talk_marker>(f.marker, k, Side::Other, Choice::A,
                                {.sprite = "spr_speakclose", .depth = kMarkerDepth});
  const ObjectDefaults choice{.sprite = "spr_answerchoice", .depth = kChoiceDepth};
  ids.choice_a = add<answer_choice>(f.choice_a, k, Side::Other, Choice::A, choice);
  ids.choice_b = add<answer_choice>(f.choice_b, k, Side::Other, Choice::B, choice);
  kit_list().push_back(&k);
  return k;
}

const std::vector<const TalkKit*>& talk_families() { return kit_list(); }

const TalkKit* talk_family(std::string_view name) {
  for (const TalkKit* k : kit_list())
    if (name == k->def->name) return k;
  return nullptr;
}

namespace {
struct AddedRows {
  std::string family;
  std::span<const TalkRow> rows;
};
std::vector<AddedRows>& added_rows() {
  static std::vector<AddedRows> a;
  return a;
}
}  // namespace

bool add_talk_rows(std::string_view family, std::span<const TalkRow> rows) {
  added_rows().push_back({std::string(family), rows});
  return true;
}

std::vector<std::span<const TalkRow>> talk_rows(const TalkFamily& f) {
  std::vector<std::span<const TalkRow>> out{f.rows};
  for (const AddedRows& a : added_rows())
    if (a.family == f.name) out.push_back(a.rows);
  return out;
}

const TalkRow* row_of(const TalkFamily& f, TalkLine line) {
  for (std::span<const TalkRow> rows : talk_rows(f))
    for (const TalkRow& r : rows)
      if (r.line == line && (!r.when || r.when())) return &r;
  return nullptr;
}

bool shows_marker(const TalkSide& s, int line) { return !in(s.no_marker, line); }
bool keeps_window_down(const TalkSide& s, int line) { return in(s.window_down, line); }

}  // namespace nyla::game
