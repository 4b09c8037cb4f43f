// Two conversation families of the way home: Zozud at the home door and in his car
// (ZozudH) and Zozud at the cemetery (ZozudOS). Their line graphs come with their talks.
#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

double girl_x() { return read<player_parent>(&player_parent::xv); }

// The ZozudH and Crash choices stand in the same rooms; each pair keeps out of the other's talk.
bool crash_talking();

// Longest entries per set (ENG, GER, ESP, RUS): each talk's lines, and the answer labels (the
// bound of every homecoming conversation's labels).
constexpr std::array<int, 4> kZozudHLine{38, 91, 86, 76}, kZozudOSLine{34, 91, 85, 80},
    kLabel{11, 31, 31, 20};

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

const TalkFamily kZozudOS{
    .name = "ZozudOS",
    .group = 2,
    .other = {.line_object = "obj_zozudOS_speak",
              .builder = "obj_zozudOS_chat",
              .script = "scrZozudOS",
              .texts = "scrDia_ZozudOS",
              .table = {.keys = {36, 36, 36, 28}, .longest = kZozudOSLine},
              .tails = {{.choice = 1, .x = 220},
                        {.choice = 2, .x = 512},
                        {.choice = 3, .x = 440},
                        {.choice = 4, .x = 390}},
              .bubbles = {{.from = 1, .to = 2, .tail = 1},
                          {.from = 3, .to = 13, .tail = 2},
                          {.from = 14, .to = 24, .tail = 3},
                          {.from = 25, .to = 36, .tail = 4}},
              // In the cemetery chapel Zozud's talking figure starts again with each line (its scene's).
              .place =
                  [](talk_line& l) {
                    if (current_room() != Rm::insidesem) return;
                    l.x = 408;
                    l.y = 25;
                  }},
    .girl = {.line_object = "obj_zozudOS_nylaspeak",
             .builder = "obj_zozudOS_nylachat",
             .script = "scrNylaZozudOS",
             .texts = "scrDia_ZozudOS_Nyla",
             .table = {.keys = in_every_set(17), .numbers = 50, .longest = kZozudOSLine},
             .pieces = PieceSet::Girl,
             .right_limit = 770,
             .tails = {{.choice = 1, .at = TailAt::Girl},
                       {.choice = 2, .at = TailAt::Cat},
                       {.choice = 3, .x = 590}},
             .bubbles = {{.from = 1, .to = 15, .tail = 1}, {.from = 16, .to = 17, .tail = 3}},
             .place =
                 [](talk_line& l) {
                   if (current_room() != Rm::insidesem) return;
                   l.x = girl_x() - 90;
                   l.y = 40;
                 }},
    .marker = "obj_zozudOSclose",
    .choice_a = "obj_zozudOSA",
    .choice_b = "obj_zozudOSB",
    .answers_a = "scrA_ZozudOS",
    .answers_b = "scrB_ZozudOS",
    .answer_table = {.keys = in_every_set(2), .longest = kLabel},
    .pick_lowers_window = true,
};

}  // namespace

NYLA_TALK_FAMILY(kZozudH)
NYLA_TALK_FAMILY(kZozudOS)

namespace {

bool talking(const TalkKit& k) { return world().exists(k.ids.line[0]) || world().exists(k.ids.line[1]); }
bool crash_talking() {
  static const TalkKit& k = *talk_family("Crash");
  return talking(k);
}

}  // namespace

}  // namespace nyla::game
