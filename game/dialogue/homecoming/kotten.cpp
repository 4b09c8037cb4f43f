// The tool-room creature and the girl (the Kotten family): its settings. Its lines stand at
// fixed points whoever creates them.
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

const TalkFamily kKotten{
    .name = "Kotten",
    .group = 6,
    .other = {.line_object = "obj_kotten_speak",
              .builder = "obj_kotten_chat",
              .script = "scrKotten",
              .texts = "scrDia_Kotten",
              .tails = {{.choice = 1, .x = 664}, {.choice = 2, .x = 614}},
              .bubbles = {{.from = 1, .to = 15, .tail = 1}, {.from = 16, .to = 19, .tail = 2}},
              .place =
                  [](talk_line& l) {
                    l.x = 580;
                    l.y = 25;
                  }},
    .girl = {.line_object = "obj_kotten_nylaspeak",
             .builder = "obj_kotten_nylachat",
             .script = "scrNylaKotten",
             .texts = "scrDia_Kotten_Nyla",
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}, {.choice = 2, .at = TailAt::Cat}},
             .bubbles = {{.from = 1, .to = 16}},
             .place =
                 [](talk_line& l) {
                   l.x = 490;
                   l.y = 70;
                 }},
    .marker = "obj_kottenclose",
    .choice_a = "obj_kottenA",
    .choice_b = "obj_kottenB",
    .answers_a = "scrA_kotten",
    .answers_b = "scrB_kotten",
};

}  // namespace

NYLA_TALK_FAMILY(kKotten)

}  // namespace nyla::game
