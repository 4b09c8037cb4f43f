// Dadera's first talks (It1): his family's settings and the line graph of his first words
// at the net trap. Every row that names a figure swaps the one in the room controller's
// actor variable for it.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/forest/forest_controller.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;

constexpr const char* kTalk1 = "obj_mrdadera_sneaktalk1";
constexpr const char* kTalk2 = "obj_mrdadera_sneaktalk2";
constexpr double kHisX = 160, kHisY = 30, kHerY = 80;

// His line at his place in the net trap clearing, her line at hers.
TalkRow to_him(TalkLine line, int next, const char* figure, PoseRequest pose = nullptr) {
  return {.line = line, .next = dadera(next), .x = kHisX, .y = kHisY, .pose = pose, .figure = figure};
}
TalkRow to_her(TalkLine line, int next, PoseRequest pose) {
  return {.line = line, .next = girl(next), .y = kHerY, .pose = pose};
}

const TalkRow kIt1Talk[] = {
    // At the net trap, after the girl has got up.
    to_him(dadera(1), 2, kTalk1),
    to_him(dadera(2), 3, "obj_mrdadera_hatoff"),
    to_her(dadera(3), 1, &P::shun),
    to_him(girl(1), 4, kTalk2),
    to_him(dadera(4), 5, kTalk2),
    to_her(dadera(5), 21, &P::wonder),
    to_her(girl(21), 2, &P::talknormal),
    to_him(girl(2), 44, kTalk2),
    to_him(dadera(44), 45, kTalk2),
    to_her(dadera(45), 25, &P::unsure),
    to_him(girl(25), 6, kTalk2),
    to_him(dadera(6), 7, kTalk1),
    to_him(dadera(7), 8, kTalk2),
    to_him(dadera(8), 9, kTalk1),
    to_him(dadera(9), 10, kTalk2),
    to_him(dadera(10), 46, kTalk2),
    to_her(dadera(46), 3, &P::angry),
    to_him(girl(3), 11, kTalk1),
    to_him(dadera(11), 34, kTalk1),
    to_him(dadera(34), 47, kTalk1),
    to_him(dadera(47), 12, kTalk1),
    {.line = dadera(12), .moves = Moves::Choice, .next = answers(4)},
    {.line = girl(23), .moves = Moves::Step, .next = dadera(29), .x = kHisX, .y = kHisY, .figure = kTalk1},
    {.line = girl(24), .moves = Moves::Step, .next = dadera(29), .x = kHisX, .y = kHisY, .figure = kTalk1},
    to_her(dadera(29), 26, &P::angry),
    to_him(girl(26), 32, kTalk1),
    // His last line: he goes, and nothing gives the interface back before his walk is over.
    {.line = dadera(32), .pose = &P::unsure, .figure = "obj_mrdadera_leave"},
};

const AnswerPick kIt1Picks[] = {
    {.set = 1, .choice = Choice::A, .line = 4, .pose = &P::gugga, .x = 490, .y = 80},
    {.set = 1, .choice = Choice::B, .line = 5, .pose = &P::wonder, .x = 490, .y = 80},
    {.set = 2, .choice = Choice::A, .line = 8, .pose = &P::wonder, .x = 490, .y = 80},
    {.set = 2, .choice = Choice::B, .line = 9, .pose = &P::sad, .x = 490, .y = 80},
    {.set = 4, .choice = Choice::A, .line = 23, .pose = &P::angry, .x = 490, .y = 80},
    {.set = 4, .choice = Choice::B, .line = 24, .pose = &P::angry, .x = 490, .y = 80},
};

double girl_x() { return read<player_parent>(&player_parent::xv); }

// Dadera's current figure is the one the room's controller follows.
void swap_dadera(const char* figure) {
  if (const forest_controller* c = the<forest_controller>()) swap_actor(c->actor, figure);
}

const TalkFamily kIt1{
    .name = "It1",
    .reset = Reset::Ch4,
    .group = 1,
    .other = {.line_object = "obj_it1_speak",
              .builder = "obj_it1_chat",
              .script = "scrIt1",
              .texts = "scrDia_It1",
              .pieces = PieceSet::Other,
              .right_limit = 770,
              .tails = {{.choice = 1, .x = 150}},
              .bubbles = {{.from = 1, .to = 47}},
              .no_marker = {12, 13, 16},
              .window_down = {14, 17, 19, 29}},
    .girl = {.line_object = "obj_it1_nylaspeak",
             .builder = "obj_it1_nylachat",
             .script = "scrIt1_Nyla",
             .texts = "scrDia_It1_Nyla",
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 26}},
             .no_marker = {4, 5, 8, 9, 23, 24},
             .window_down = {18},
             .place = [](talk_line& l) { l.x = girl_x() - 64; }},
    .marker = "obj_it1close",
    .choice_a = "obj_it1A",
    .choice_b = "obj_it1B",
    .answers_a = "scrA_It1",
    .answers_b = "scrB_It1",
    .picks = kIt1Picks,
    .rows = kIt1Talk,
    .release_at_cat = true,
    .swap_figure = swap_dadera,
};

}  // namespace

NYLA_TALK_FAMILY(kIt1)

}  // namespace nyla::game
