// Zozud at the cemetery (the ZozudOS family), and at its gate the monster's words: where its
// lines stand, how their bubbles are laid out, and the answers of the graveside talk. The
// talks' rows sit with the rooms whose figures they move, outside and inside the cemetery.
#include <array>

#include "engine/world/api.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/homecoming/homecoming.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/figure.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

double girl_x() { return read<player_parent>(&player_parent::xv); }

// Inside, Zozud's talking figure at the grave plays its talk once more for each of his lines.
void talk_again() {
  world().each(object_named("obj_insem_ZozudTalk"), [](Instance& z) {
    if (auto* f = dynamic_cast<figure*>(&z)) f->restart(0);
  });
}

// The graveside talk's two questions: the answer she gives and the pose she gives it in.
const AnswerPick kPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 2, .pose = &P::shun},
    {.set = 1, .choice = Choice::B, .line = 3, .pose = &P::sad},
    {.set = 2, .choice = Choice::A, .line = 4, .pose = &P::wonder},
    {.set = 2, .choice = Choice::B, .line = 5, .pose = &P::roid},
};

// Longest entries per set (ENG, GER, ESP, RUS): the lines, and the answer labels.
constexpr std::array<int, 4> kZozudOSLine{34, 91, 85, 80};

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
              // His answers keep the window going down under them.
              .window_down = {4, 6, 8},
              .place =
                  [](talk_line& l) {
                    if (current_room() != Rm::insidesem) return;
                    talk_again();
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
    .answer_table = {.keys = in_every_set(2), .longest = kHomecomingAnswerLabels},
    .picks = kPicks,
    .pick_lowers_window = true,
};

}  // namespace

NYLA_TALK_FAMILY(kZozudOS)

}  // namespace nyla::game
