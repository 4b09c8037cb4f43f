/*
 * Turns each family's static data into registered game objects and answers questions about its
 * line graph. Registration builds a kit, gives each new object a part pointing back to it, and
 * lists the kit for lookup by name. Rows added by rooms wait under the family's name until the
 * first query merges them behind the family's own. All registration therefore has to be done
 * before the first row query of a family.
 */
#include "game/dialogue/talk_family.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "game/dialogue/talk_objects.hpp"

namespace nyla::game {

namespace {

// Stable addresses: instances keep pointers to their parts for the program's life.
std::deque<TalkKit>& kits() {
  // A static inside the function is built on first use, so registrations run by other files'
  // static initialisers find it ready whatever their order.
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
  // The part is stored before registering because the object keeps its address. An object already
  // known by name keeps the part, and so the kit, of the family that registered it first.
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
// Rows added by rooms, by family name: the rooms' files may register before the family's.
std::map<std::string, std::vector<std::span<const TalkRow>>, std::less<>>& added_rows() {
  static std::map<std::string, std::vector<std::span<const TalkRow>>, std::less<>> m;
  return m;
}
}  // namespace

bool add_talk_rows(const char* family, std::span<const TalkRow> rows) {
  added_rows()[family].push_back(rows);
  return true;
}

// Merges once per family; rows added after that first call are not seen. The merged vector then
// stays unchanged, so pointers to its rows remain valid.
const std::vector<TalkRow>& rows_of(const TalkFamily& f) {
  static std::map<const TalkFamily*, std::vector<TalkRow>> merged;
  auto [it, fresh] = merged.try_emplace(&f);
  if (fresh) {
    it->second.assign(f.rows.begin(), f.rows.end());
    if (const auto added = added_rows().find(std::string_view(f.name)); added != added_rows().end())
      for (std::span<const TalkRow> rows : added->second)
        it->second.insert(it->second.end(), rows.begin(), rows.end());
  }
  return it->second;
}

// The first match wins, so a row with a `when` must stand before an unconditional row of the same
// line.
const TalkRow* row_of(const TalkFamily& f, TalkLine line) {
  for (const TalkRow& r : rows_of(f))
    if (r.line == line && (!r.when || r.when())) return &r;
  return nullptr;
}

// Ignores `when`: a Step, Choice or Holds row hides the marker even while its condition fails. A
// line without rows shows it.
bool shows_marker(const TalkFamily& f, Side side, int line) {
  const TalkLine l = side == Side::Other ? other(line) : girl(line);
  return std::none_of(rows_of(f).begin(), rows_of(f).end(),
                      [&](const TalkRow& r) { return r.line == l && r.moves != Moves::Press; });
}
bool keeps_window_down(const TalkSide& s, int line) { return in(s.window_down, line); }

}  // namespace nyla::game
