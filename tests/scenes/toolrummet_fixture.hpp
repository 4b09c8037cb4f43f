#pragma once
// The tool room entered from the inside of the cemetery with a story, and the presses its
// talks are made of: the crowbar on the door, the creature pressed, the continue marker and
// the Kotten family's choices.
#include <string>

#include "engine/world/api.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/homecoming/toolrummet.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game::test {

inline constexpr const char* kKotten = "Kotten";

// The cemetery's song plays, Zozud has sent her off to find a shovel, and she carries the
// crowbar and the leather from his car.
inline Story tool_room_story(double plank, Story more = {}) {
  Story s{{"plank", plank}, {"superbeat", 15}, {"st4", 29},     {"cbar", 2},
          {"lader", 2},     {"invslot0", 98},  {"invslot1", 99}};
  for (const auto& kv : more) s.push_back(kv);
  return s;
}

struct ToolRoom : Scene {
  ToolRoom& visit(double plank, Story more = {}) {
    enter(Rm::toolrummet, tool_room_story(plank, std::move(more)), Rm::insidesem);
    return *this;
  }

  int creature() const { return line(kKotten, Side::Other); }
  int girl() const { return line(kKotten, Side::Girl); }
  // The object of the creature's current look, as the controller follows it.
  std::string lou() const {
    const scene_controller* c = scene_room();
    return c && ObjectRegistry::get().valid(c->actor) ? ObjectRegistry::get().info(c->actor).name
                                                      : std::string();
  }

  // The crowbar forced into the door; waits for the creature's first line.
  bool force_door() {
    hold(kCrowbar);
    return walk_to("obj_toolrum_door") && until([this] { return creature() == 1; }, 400);
  }
  // The creature pressed at plank 30 or 31; waits for its first line.
  bool talk_to_creature(int first) {
    return walk_to("obj_lou_standblink") && until([this, first] { return creature() == first; }, 10);
  }
  // Through the girl's first line to the creature's first question, in either meeting.
  bool to_first_question() {
    return go_on() && girl() == 1 && go_on() && until([this] { return creature() == 2; }, 400);
  }
  bool answer(const char* choice) { return pick(kKotten, choice); }
  // A continue press shows this line next (on its side).
  bool press_to(Side side, int n) {
    return go_on() && until([this, side, n] { return line(kKotten, side) == n; }, 400);
  }
};

inline constexpr const char* kA = "obj_kottenA";
inline constexpr const char* kB = "obj_kottenB";

}  // namespace nyla::game::test
