#pragma once
// The shared fixture of the scene tests: a room entered with its saved story and the cat
// along, then presses in and outcomes out. A test writes no alarm and spawns nothing the room
// should place: what a scene needs first is a story state, entered like a player would.
//
//   struct Case { const char* name; Story story; const char* spot; int thought; };
//   for (const Case& c : kCases) {
//     Scene s;
//     s.enter(Rm::mooseroom, c.story, Rm::portroom);
//     ASSERT_TRUE(s.walk_to(c.spot)) << c.name;
//     EXPECT_EQ(s.thought(), c.thought) << c.name;
//   }
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"
#include "game/dialogue/talk_objects.hpp"
#include "tests/game/cat_fixture.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game::test {

// A saved story: keys of the save file's "save" section and their values.
using Story = std::vector<std::pair<const char*, double>>;

// The first instance of a family's line object of one side, or nullptr.
inline talk_line* line_of(const char* family, Side s) {
  const TalkKit* k = talk_family(family);
  return k ? static_cast<talk_line*>(world().first(k->ids.line[static_cast<int>(s)])) : nullptr;
}
inline int line_no(const char* family, Side s) {
  talk_line* l = line_of(family, s);
  return l ? l->line() : 0;
}

// Enters the room with the story written to the save file first, as if from `from`; the cat
// comes along unless `cat` is false (she is left where the save file has her).
inline void enter_room(Harness& h, std::string_view room, const Story& story, Rm from = Rm::none,
                       int frames = 6, bool cat = true) {
  for (const auto& [key, value] : story) h.write_ini("save", key, std::to_string(value));
  if (cat) h.write_ini("dat", "IBuffZ", "1");
  h.write_ini("save", "prevroom", std::to_string(from == Rm::none ? 0 : code(from)));
  h.room(room);
  h.step(frames);
}
inline void enter_forest(Harness& h, Rm room, const Story& story, Rm from = Rm::none, int frames = 6) {
  enter_room(h, std::to_string(code(room)), story, from, frames);
}

// A press anywhere once the continue marker takes presses.
inline bool go_on(Harness& h, int within = 300) {
  if (!h.until(
          [] {
            const talk_marker* m = the<talk_marker>();
            return m && m->click == 1;
          },
          within))
    return false;
  h.click(600, 300);
  return true;
}

// A pick once the offering line has run out and the choices show.
inline bool pick(Harness& h, const char* family, const char* choice) {
  const bool shown = h.until(
      [&] {
        const talk_line* l = line_of(family, Side::Other);
        return l && l->messagetime == 0 && g.buttonpressed == 0;
      },
      300);
  if (!shown) return false;
  h.step();
  return h.click_object(choice);
}

// The item in hand, marked, as the inventory gives it for use.
inline void hold(int item) {
  g.use4 = g.useswitch4 = 1;
  g.marked = g.equip4 = item;
}

// A press on a hot spot, then the girl's walk to it until it has answered.
inline bool walk_to(Harness& h, std::string_view spot, int within = 400) {
  if (!h.click_object(spot)) return false;
  return h.until([] { return g.clicked == 0; }, within);
}

// A scene under test.
struct Scene {
  explicit Scene(Harness::Options options = {}) : h(std::move(options)) {}
  Harness h;
  bool cat_along = true;  // enter() brings the cat along

  Scene& enter(std::string_view room, const Story& story = {}, Rm from = Rm::none, int frames = 6) {
    enter_room(h, room, story, from, frames, cat_along);
    return *this;
  }
  Scene& enter(Rm room, const Story& story = {}, Rm from = Rm::none, int frames = 6) {
    return enter(std::to_string(code(room)), story, from, frames);
  }

  // --- presses ------------------------------------------------------------------------
  bool press(std::string_view object) { return h.click_object(object); }
  bool walk_to(std::string_view spot, int within = 400) { return test::walk_to(h, spot, within); }
  bool go_on(int within = 300) { return test::go_on(h, within); }
  bool pick(const char* family, const char* choice) { return test::pick(h, family, choice); }
  void hold(int item) { test::hold(item); }
  void wait(int frames) { h.step(frames); }
  bool until(const std::function<bool()>& cond, int within = 600) { return h.until(cond, within); }
  // Frames until the condition holds, or -1 past `within`.
  int frames_until(const std::function<bool()>& cond, int within = 600) {
    for (int f = 0; f <= within; ++f) {
      if (cond()) return f;
      h.step();
    }
    return -1;
  }

  // --- outcomes -----------------------------------------------------------------------
  int thought() const { return g.message4.i(); }
  int line(const char* family, Side side) const { return line_no(family, side); }
  bool shows(std::string_view object) const { return exists_named(object); }
  double field(std::string_view object, std::string_view name, double none = -1) {
    const VarRef r = h.field(object, name);
    return r.valid() ? r.number() : none;
  }
};

}  // namespace nyla::game::test
