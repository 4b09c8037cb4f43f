// The Vorur greeting in the bedroom: the girl's one line and its marker. Vorur's own bubble
// script stands ready, but nothing gives him a line. The greeting's row comes with the
// bedroom scene; the text keeps the dialogue colour of every line.
#include <limits>

#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

// The line object passes any number above 0 straight on.
constexpr int kEveryNumber = std::numeric_limits<int>::max();

const TalkFamily kVorur{
    .name = "Vorur",
    .reset = Reset::Ch5,
    .group = 1,
    .other = {.line_object = "obj_vorur_speak",
              .script = "scrVorur",
              .pieces = PieceSet::Other,
              .right_limit = 770,
              .tails = {{.choice = 1, .x = 340}}},
    .girl = {.line_object = "obj_vorur_nylaspeak",
             .builder = "obj_vorur_nylachat",
             .script = "scrNyla_Vorur",
             .texts = "scrDia_Vorur_Nyla",
             .table = {.keys = in_every_set(1), .numbers = kEveryNumber, .longest = {43, 28, 21, 22}},
             .pieces = PieceSet::Girl,
             .right_limit = 770,
             .tails = {{.choice = 1, .x = 150}, {.choice = 2, .x = 512}},
             .bubbles = {{.from = 1, .to = 20}},
             // Wherever its starter makes it, the line stands here.
             .place =
                 [](talk_line& l) {
                   l.x = 50;
                   l.y = 90;
                 }},
    .marker = "obj_nvorurclose",
};

}  // namespace

NYLA_TALK_FAMILY(kVorur)

}  // namespace nyla::game
