// A conversation family of the way home: Zozud at the home door and in his car (ZozudH).
// Its line graphs come with its talks.
#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// The ZozudH and Crash choices stand in the same rooms; each pair keeps out of the other's talk.
bool crash_talking();

// Longest entries per set (ENG, GER, ESP, RUS): each talk's lines, and the answer labels (the
// bound of every homecoming conversation's labels).
constexpr std::array<int, 4> kZozudHLine{38, 91, 86, 76}, kLabel{11, 31, 31, 20};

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
    .answer_table = {.keys = in_every_set(2), .longest = kLabel},
    .choices_disarmed = crash_talking,
};

}  // namespace

NYLA_TALK_FAMILY(kZozudH)

namespace {

bool talking(const TalkKit& k) { return world().exists(k.ids.line[0]) || world().exists(k.ids.line[1]); }
bool crash_talking() {
  static const TalkKit& k = *talk_family("Crash");
  return talking(k);
}

}  // namespace

}  // namespace nyla::game
