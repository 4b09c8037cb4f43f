#pragma once
// Shared by the tests of the moose and net trap clearings: entering them with the cat along,
// the story where a test needs it, and a player's presses on a conversation.
#include <string>

#include "game/dialogue/talk.hpp"
#include "game/dialogue/talk_objects.hpp"
#include "tests/game/cat_fixture.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game::test {

// Enters the room with the saved story lines given as (key, value) in section "save".
inline void enter_forest(Harness& h, Rm room, std::initializer_list<std::pair<const char*, double>> story,
                         Rm from = Rm::none, int frames = 6) {
  for (const auto& [key, value] : story) h.write_ini("save", key, std::to_string(value));
  h.write_ini("dat", "IBuffZ", "1");
  h.write_ini("save", "prevroom", std::to_string(from == Rm::none ? 0 : code(from)));
  h.room(std::to_string(code(room)));
  h.step(frames);
}

// The first instance of a family's line object of one side, or nullptr.
inline talk_line* line_of(const char* family, Side s) {
  const TalkKit* k = talk_family(family);
  return k ? static_cast<talk_line*>(world().first(k->ids.line[static_cast<int>(s)])) : nullptr;
}
inline int line_no(const char* family, Side s) {
  talk_line* l = line_of(family, s);
  return l ? l->line() : 0;
}

// A press anywhere once the continue marker takes presses.
inline bool go_on(Harness& h) {
  if (!h.until(
          [] {
            const talk_marker* m = the<talk_marker>();
            return m && m->click == 1;
          },
          300))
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

}  // namespace nyla::game::test
