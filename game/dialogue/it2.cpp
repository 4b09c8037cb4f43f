// Dadera's second talks (It2), in the cockpit and the engine room: his family's settings,
// the questions his lines ask and the girl's answers that bring his reply by themselves.
// The press rows and his figure swaps come with the talks' scenes.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;

// His replies to her answers stand here.
constexpr double kReplyX = 140, kReplyY = 30;

const TalkRow kIt2Talk[] = {
    {.line = dadera(2), .moves = Moves::Choice, .next = answers(1)},
    {.line = dadera(3), .moves = Moves::Choice, .next = more_answers(2)},
    {.line = dadera(18), .moves = Moves::Choice, .next = answers(3)},
    {.line = girl(1), .moves = Moves::Step, .next = dadera(3), .x = kReplyX, .y = kReplyY},
    {.line = girl(2), .moves = Moves::Step, .next = dadera(3), .x = kReplyX, .y = kReplyY},
    {.line = girl(3), .moves = Moves::Step, .next = dadera(4), .x = kReplyX, .y = kReplyY},
    {.line = girl(4), .moves = Moves::Step, .next = dadera(4), .x = kReplyX, .y = kReplyY},
    {.line = girl(8), .moves = Moves::Step, .next = dadera(19), .x = kReplyX, .y = kReplyY},
};

const AnswerPick kIt2Picks[] = {
    {.set = 1, .choice = Choice::A, .line = 1, .pose = &P::roid, .x = 490, .y = 80},
    {.set = 1, .choice = Choice::B, .line = 2, .pose = &P::gugga, .x = 490, .y = 80},
    {.set = 2, .choice = Choice::A, .line = 3, .pose = &P::angry, .x = 490, .y = 80},
    {.set = 2, .choice = Choice::B, .line = 4, .pose = &P::unsure, .x = 490, .y = 80},
    {.set = 3, .choice = Choice::A, .line = 8, .pose = &P::wonder, .x = 490, .y = 75},
    {.set = 3, .choice = Choice::B, .line = 9, .pose = &P::talknormal, .x = 490, .y = 75},
};

// His tail: on the bicycle and in the engine room, or standing in the cockpit.
constexpr int kOnBike = 1, kStanding = 2;

// Longest entries per set (ENG, GER, ESP, RUS): his talk's lines and its answer labels.
constexpr std::array<int, 4> kIt2Line{43, 90, 90, 83}, kIt2Label{8, 25, 25, 19};

const TalkFamily kIt2{
    .name = "It2",
    .reset = Reset::Ch4,
    .group = 1,
    .other = {.line_object = "obj_it2_speak",
              .builder = "obj_it2_chat",
              .script = "scrIt2",
              .texts = "scrDia_It2",
              .table = {.keys = in_every_set(29), .numbers = 50, .longest = kIt2Line},
              .pieces = PieceSet::Other,
              .right_limit = 750,
              .tails = {{.choice = kOnBike, .x = 242}, {.choice = kStanding, .x = 320}},
              .bubbles = {{.from = 1, .to = 4, .tail = kStanding}, {.from = 5, .to = 29, .tail = kOnBike}},
              .window_down = {4, 19},
              .clears_when_window_sinks = true},
    .girl = {.line_object = "obj_it2_nylaspeak",
             .builder = "obj_it2_nylachat",
             .script = "scrIt2_Nyla",
             .texts = "scrDia_It2_Nyla",
             .table = {.keys = in_every_set(17), .numbers = 50, .longest = kIt2Line},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 17}},
             .window_down = {9},
             .place = [](talk_line& l) { l.x = read<player_parent>(&player_parent::xv) - 64; }},
    .marker = "obj_it2close",
    .choice_a = "obj_it2A",
    .choice_b = "obj_it2B",
    .answers_a = "scrA_It2",
    .answers_b = "scrB_It2",
    .answer_table = {.keys = in_every_set(3), .numbers = 5, .longest = kIt2Label},
    .picks = kIt2Picks,
    .rows = kIt2Talk,
};

}  // namespace

NYLA_TALK_FAMILY(kIt2)

}  // namespace nyla::game
