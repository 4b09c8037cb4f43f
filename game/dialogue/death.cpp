// The talks with Death at the moose skeleton: his family's settings and line graph. His
// figures and the girl's way up the tree are the moose clearing's rows; the talk reaches them
// by their names and the clearing's sequences.
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto death = other;

// The girl's line 8: no line and no marker while Death shows himself; his line 7 follows.
void pause_for_death() { play_sequence("death_enters"); }
// Death leaves wherever he stands, idle or talking.
void death_leaves() { play_sequence("death_leaves"); }
// His line has come: an idle figure makes its gesture.
void death_gestures() { replace_all("obj_deadlee_moves", "obj_deadlee_talk"); }
void girl_goes_to_tree() { girl_becomes("obj_deadlenyla_walk"); }
// The end of the whole first talk: up the tree, and the later visits begin.
void first_talk_done() {
  girl_goes_to_tree();
  g.sawtoilet = 20;
  scrSave();
  death_leaves();
}
void up_the_tree_again() {
  girl_goes_to_tree();
  death_leaves();
}

const TalkRow kDeathTalk[] = {
    // The first talk: three chained questions, Death's entrance, a fourth question.
    {.line = death(1), .next = girl(1), .pose = &P::shun},
    {.line = girl(1), .next = death(2)},
    {.line = death(2), .moves = Moves::Choice, .next = answers(1)},
    {.line = girl(2), .moves = Moves::Step, .next = death(3)},
    {.line = girl(3), .next = end_talk(), .effect = death_leaves},
    {.line = death(3), .moves = Moves::Choice, .next = more_answers(2)},
    {.line = girl(4), .moves = Moves::Step, .next = death(4)},
    {.line = girl(5), .next = end_talk(), .effect = death_leaves},
    {.line = death(4), .moves = Moves::Choice, .next = more_answers(3)},
    {.line = girl(6), .moves = Moves::Step, .next = death(5)},
    {.line = girl(7), .next = end_talk(), .effect = death_leaves},
    {.line = death(5), .next = death(6)},
    {.line = death(6), .next = girl(8), .pose = &P::wonder},
    {.line = girl(8), .effect = pause_for_death},
    {.line = death(7), .moves = Moves::Choice, .next = answers(4)},
    {.line = girl(9), .moves = Moves::Step, .next = death(8)},
    {.line = girl(10), .next = end_talk(), .effect = death_leaves},
    {.line = death(8), .next = death(9)},
    {.line = death(9), .next = girl(11), .pose = &P::angry},
    {.line = girl(11), .next = death(10)},
    {.line = death(10), .next = death(11)},
    {.line = death(11), .next = girl(12), .pose = &P::gugga},
    {.line = girl(12), .next = death(12)},
    {.line = death(12), .next = girl(13), .pose = &P::bow},
    {.line = girl(13), .effect = first_talk_done},
    // The later visit.
    {.line = death(13), .moves = Moves::Choice, .next = answers(5)},
    {.line = girl(14), .next = death(14), .pose = &P::gugga},
    {.line = death(14), .effect = up_the_tree_again},
    {.line = girl(15), .next = death(15)},
    {.line = death(15), .next = girl(16)},
    {.line = girl(16), .next = girl(17), .pose = &P::gugga},
    {.line = girl(17), .next = death(16)},
    {.line = death(16), .next = end_talk(), .effect = death_leaves},
};

const AnswerPick kDeathPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 2, .pose = &P::shun},
    {.set = 1, .choice = Choice::B, .line = 3, .pose = &P::hello},
    {.set = 2, .choice = Choice::A, .line = 4, .pose = &P::unsure},
    {.set = 2, .choice = Choice::B, .line = 5, .pose = &P::wonder},
    {.set = 3, .choice = Choice::A, .line = 6, .pose = &P::wonder},
    {.set = 3, .choice = Choice::B, .line = 7, .pose = &P::hello},
    {.set = 4, .choice = Choice::A, .line = 9, .pose = &P::gugga},
    {.set = 4, .choice = Choice::B, .line = 10, .pose = &P::unsure},
    {.set = 5, .choice = Choice::A, .line = 14, .pose = &P::hello},
    {.set = 5, .choice = Choice::B, .line = 15, .pose = &P::sad},
};

// Longest entries per set (ENG, GER, ESP, RUS): his talk's lines and its answer labels.
constexpr std::array<int, 4> kDeathLine{31, 86, 86, 76}, kDeathLabel{9, 25, 27, 19};

const TalkFamily kDeath{
    .name = "Death",
    .reset = Reset::Ch4,
    .group = 2,
    .other = {.line_object = "obj_death_speak",
              .builder = "obj_death_chat",
              .script = "scrDeath",
              .texts = "scrDia_Death",
              .table = {.keys = in_every_set(16), .longest = kDeathLine},
              .tails = {{.choice = 1, .x = 212}},
              .bubbles = {{.from = 1, .to = 16}},
              .window_down = {5, 8},
              .created = [](talk_line&) { death_gestures(); },
              .place =
                  [](talk_line& l) {
                    l.x = 140;
                    l.y = 90;
                  }},
    .girl = {.line_object = "obj_death_nylaspeak",
             .builder = "obj_death_nylachat",
             .script = "scrNylaDeath",
             .texts = "scrDia_Death_Nyla",
             .table = {.keys = in_every_set(17), .numbers = 50, .longest = kDeathLine},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 17}},
             .window_down = {3, 5, 7, 10, 14, 15},
             .place =
                 [](talk_line& l) {
                   l.x = 250;
                   l.y = 150;
                 }},
    .marker = "obj_deathclose",
    .choice_a = "obj_deathA",
    .choice_b = "obj_deathB",
    .answers_a = "scrA_Death",
    .answers_b = "scrB_Death",
    .answer_table = {.keys = in_every_set(5), .longest = kDeathLabel},
    .picks = kDeathPicks,
    .rows = kDeathTalk,
    .release_at_cat = true,
};

}  // namespace

NYLA_TALK_FAMILY(kDeath)

}  // namespace nyla::game
