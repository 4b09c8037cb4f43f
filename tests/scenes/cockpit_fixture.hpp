#pragma once
// The cockpit entered with a story, and a talk there played on by presses as a player would:
// the answers picked in turn where a set is offered, a press wherever the marker waits, and
// every line that comes up recorded where it stands, with Dadera's actor of that moment.
#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/ship_lower/cockpitroom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game::test {

// Back on board after the forest: the arrival scene is behind her.
inline const Story kOnBoard{{"secondplay", 16}, {"haspills", 1}};

struct Cockpit : Scene {
  explicit Cockpit(const Story& story, Rm from = Rm::pitviewroom, int frames = 6) {
    enter(Rm::cockpitroom, story, from, frames);
    g.hideinv = 1;
  }
  int frame() { return static_cast<int>(h.world().frame_count()); }
  double ini(const char* key) { return ini_number(h, "save", key); }
  Instance* first(const char* object) { return h.find(object); }
  // Dadera's current actor, as the bicycle's body keeps it.
  std::string dadera() const {
    const obj_bike_body* b = the<obj_bike_body>();
    return b && b->mritpit > 0 ? ObjectRegistry::get().info(b->mritpit).name : "";
  }
};

struct SeenLine {
  TalkLine line;
  double x = 0, y = 0;
  std::string dadera;  // his actor as the bicycle's body has it a frame after the line came up
};

// Plays the family's talk from where it stands until the interface comes back (or `within`
// frames pass); `answers` holds one letter, A or B, for each set offered, in turn.
inline std::vector<SeenLine> play_talk(Cockpit& s, const char* family, std::string_view answers,
                                       int within = 6000) {
  const TalkKit& k = *talk_family(family);
  std::vector<SeenLine> seen;
  int last[2] = {0, 0};
  std::size_t next_answer = 0;
  std::size_t unseen_actor = 0;
  for (int f = 0; f < within; ++f) {
    for (; unseen_actor < seen.size(); ++unseen_actor) seen[unseen_actor].dadera = s.dadera();
    for (Side side : {Side::Other, Side::Girl}) {
      talk_line* l = line_of(family, side);
      const int n = l ? l->line() : 0;
      if (n > 0 && n != last[static_cast<int>(side)])
        seen.push_back({side == Side::Other ? game::other(n) : game::girl(n), l->x, l->y, ""});
      last[static_cast<int>(side)] = n;
    }
    if (!seen.empty() && g.hideall == 0) return seen;
    const talk_line* his = line_of(family, Side::Other);
    const auto* a = static_cast<const answer_choice*>(world().first(k.ids.choice_a));
    if (his && his->messagetime == 0 && g.buttonpressed == 0 && a && a->switch1 > 0 && a->show == 1 &&
        next_answer < answers.size()) {
      s.h.step();
      s.press(answers[next_answer++] == 'A' ? k.def->choice_a : k.def->choice_b);
      continue;
    }
    if (const talk_marker* m = the<talk_marker>(); m && m->click == 1) {
      s.h.click(600, 300);
      continue;
    }
    s.h.step();
  }
  return seen;
}

}  // namespace nyla::game::test
