// Zozud at the home door and in his car (the ZozudH family): its settings and the two answer
// sets of the house talk. The line graphs sit with the rooms whose figures they move: the
// house talk outside the home, the car talk in the car scene. A row's figure is what Zozud's
// figure becomes, through the room's actor variable.
#include <array>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/homecoming/homecoming.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// The ZozudH and Crash choices stand in the same rooms; each pair keeps out of the other's talk.
bool crash_talking();

// Longest entries per set (ENG, GER, ESP, RUS): the talk's lines, and the answer labels (the
// bound of every homecoming conversation's labels).
constexpr std::array<int, 4> kZozudHLine{38, 91, 86, 76};

// Both answers of a set lead to the same reply; only her line and her pose differ.
const AnswerPick kZozudHPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 2, .pose = &P::shun, .x = 300, .y = 70},
    {.set = 1, .choice = Choice::B, .line = 3, .pose = &P::angry, .x = 300, .y = 70},
    {.set = 2, .choice = Choice::A, .line = 4, .pose = &P::angry, .x = 300, .y = 70},
    {.set = 2, .choice = Choice::B, .line = 5, .pose = &P::roid, .x = 300, .y = 70},
};

const TalkFamily kZozudH{
    .name = "ZozudH",
    .group = 2,
    .other = {.line_object = "obj_zozudH_speak",
              .builder = "obj_zozudH_chat",
              .script = "scrZozudH",
              .texts = "scrDia_ZozudH",
              .table = {.keys = in_every_set(43), .longest = kZozudHLine},
              .tails = {{.choice = 1, .x = 175}, {.choice = 2, .x = 592}},
              .bubbles = {{.from = 1, .to = 8, .tail = 1}, {.from = 9, .to = 43, .tail = 2}},
              .window_down = {3, 8, 19},
              // In the car his lines stand over his portrait.
              .place =
                  [](talk_line& l) {
                    if (g.lastroom == Rm::insidecar) l.x = 540;
                  }},
    .girl = {.line_object = "obj_zozudH_nylaspeak",
             .builder = "obj_zozudH_nylachat",
             .script = "scrNylaZozudH",
             .texts = "scrDia_ZozudH_Nyla",
             .table = {.keys = in_every_set(37), .numbers = 50, .longest = kZozudHLine},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}, {.choice = 2, .x = 242}},
             .bubbles = {{.from = 1, .to = 11, .tail = 1}, {.from = 12, .to = 37, .tail = 2}}},
    .marker = "obj_zozudHclose",
    .choice_a = "obj_zozudHA",
    .choice_b = "obj_zozudHB",
    .answers_a = "scrA_ZozudH",
    .answers_b = "scrB_ZozudH",
    .answer_table = {.keys = in_every_set(2), .longest = kHomecomingAnswerLabels},
    .picks = kZozudHPicks,
    .swap_figure =
        [](const char* figure) {
          if (const scene_controller* c = scene_room()) swap_actor(c->actor, figure);
        },
    .choices_disarmed = crash_talking,
};

}  // namespace

NYLA_TALK_FAMILY(kZozudH)

namespace {

bool crash_talking() {
  static const TalkKit& k = *talk_family("Crash");
  return world().exists(k.ids.line[0]) || world().exists(k.ids.line[1]);
}

}  // namespace

}  // namespace nyla::game
