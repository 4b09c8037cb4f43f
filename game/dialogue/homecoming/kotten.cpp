// The tool-room creature and the girl (the Kotten family): its settings and the line graph of
// its four talks: the first meeting after the door was forced, a repeat meeting and the short
// reminder from the creature's spot, and the leather talk from the close-up. The rows move the
// creature through the room controller's actor variable; the figures start the lines that
// follow their own pictures. The talks write `plank` and `superbeat`; nothing here saves.
#include <array>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/dialogue/homecoming/homecoming.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// The creature's current look is the tool room's actor.
void swap_creature(const char* figure) {
  if (const scene_controller* c = scene_room()) swap_actor(c->actor, figure);
}

bool repeat_meeting() { return g.plank == 30; }
bool first_meeting() { return !repeat_meeting(); }

// The girl's line 1 in the first meeting: the creature stands up, whether its noticing has
// reached its blink loop yet or still plays.
void creature_stands_up() {
  replace_all("obj_lou_seenyla", "obj_lou_standup");
  replace_all("obj_lou_seenylablink", "obj_lou_standup");
}

// An A answer while the creature stands: a short gesture.
void creature_gestures() { replace_all("obj_lou_standblink", "obj_lou_prat1"); }

void declined() {
  g.superbeat = 16;
  g.plank = 30;
}
void bargain_struck() {
  g.superbeat = 16;
  g.plank = 31;
}

const TalkRow kKottenTalk[] = {
    // The first meeting and the repeat meeting.
    {.line = other(1),
     .next = girl(1),
     .pose = &P::gugga,
     .effect = [] { replace_all("obj_lou_talkfriend", "obj_lou_seenyla"); }},
    {.line = girl(1), .when = first_meeting, .effect = creature_stands_up},
    {.line = girl(1), .next = other(2), .figure = "obj_lou_prat3", .when = repeat_meeting},
    {.line = other(2), .moves = Moves::Choice, .next = answers(1)},
    {.line = girl(2), .moves = Moves::Step, .next = other(3), .effect = creature_gestures},
    {.line = other(3), .moves = Moves::Choice, .next = more_answers(2)},
    {.line = girl(4), .moves = Moves::Step, .next = other(4), .effect = creature_gestures},
    {.line = other(4), .moves = Moves::Choice, .next = more_answers(3)},
    {.line = girl(6), .moves = Moves::Step, .next = other(5), .effect = creature_gestures},
    {.line = other(5), .next = other(6), .figure = "obj_lou_prat3"},
    {.line = other(6), .moves = Moves::Choice, .next = answers(4)},
    {.line = girl(8), .moves = Moves::Step, .next = other(7), .effect = creature_gestures},
    // A B answer at any of the four questions: she takes her leave.
    {.line = girl(3), .next = end_talk(), .effect = declined},
    {.line = girl(5), .next = end_talk(), .effect = declined},
    {.line = girl(7), .next = end_talk(), .effect = declined},
    {.line = girl(9), .next = end_talk(), .effect = declined},
    // The long exchange: the tribe needs shiny leather, and the creature opens the door for it.
    {.line = other(7), .next = other(8), .figure = "obj_lou_prat2"},
    {.line = other(8), .next = girl(10), .pose = &P::unsure},
    {.line = girl(10), .next = girl(11), .pose = &P::unsure},
    {.line = girl(11), .next = other(9), .figure = "obj_lou_prat2"},
    {.line = other(9), .next = girl(12), .pose = &P::talknormal},
    {.line = girl(12), .next = other(10), .figure = "obj_lou_prat2"},
    {.line = other(10), .next = other(11), .figure = "obj_lou_prat2"},
    {.line = other(11), .next = girl(13), .pose = &P::shun},
    {.line = girl(13), .next = end_talk(), .effect = bargain_struck},
    // The reminder.
    {.line = other(12), .next = other(13), .figure = "obj_lou_prat2"},
    {.line = other(13), .next = end_talk()},
    // The leather talk: the creature bursts the door, the friend comes, and both run off.
    {.line = other(14), .next = other(15), .figure = "obj_lou_prat2"},
    {.line = other(15), .figure = "obj_lou_goIn"},
    {.line = girl(14), .next = girl(15), .pose = &P::shun},
    {.line = girl(15), .figure = "obj_lou_getup"},
    {.line = other(16), .next = girl(16), .pose = &P::gugga},
    {.line = girl(16),
     .next = other(17),
     .figure = "obj_lou_prat2",
     .effect = [] { create_named("obj_varod_arrive", 0, 0); }},
    {.line = other(17), .effect = [] { replace_all("obj_varod_arrive", "obj_varod_jump"); }},
    {.line = other(18), .next = other(19), .figure = "obj_lou_prat3"},
    {.line = other(19), .figure = "obj_lou_run"},
};

const AnswerPick kKottenPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 2, .pose = &P::gugga},
    {.set = 1, .choice = Choice::B, .line = 3, .pose = &P::shun},
    {.set = 2, .choice = Choice::A, .line = 4, .pose = &P::magskratt},
    {.set = 2, .choice = Choice::B, .line = 5, .pose = &P::hello},
    {.set = 3, .choice = Choice::A, .line = 6, .pose = &P::gugga},
    {.set = 3, .choice = Choice::B, .line = 7, .pose = &P::talknormal},
    {.set = 4, .choice = Choice::A, .line = 8, .pose = &P::wonder},
    {.set = 4, .choice = Choice::B, .line = 9, .pose = &P::hello},
};

// Longest entries per set (ENG, GER, ESP, RUS): the lines, and the answer labels.
constexpr std::array<int, 4> kKottenLine{30, 85, 82, 78};

const TalkFamily kKotten{
    .name = "Kotten",
    .group = 6,
    .other = {.line_object = "obj_kotten_speak",
              .builder = "obj_kotten_chat",
              .script = "scrKotten",
              .texts = "scrDia_Kotten",
              .table = {.keys = in_every_set(19), .longest = kKottenLine},
              .tails = {{.choice = 1, .x = 664}, {.choice = 2, .x = 614}},
              .bubbles = {{.from = 1, .to = 15, .tail = 1}, {.from = 16, .to = 19, .tail = 2}},
              .window_down = {5, 7},
              .place =
                  [](talk_line& l) {
                    l.x = 580;
                    l.y = 25;
                  }},
    .girl = {.line_object = "obj_kotten_nylaspeak",
             .builder = "obj_kotten_nylachat",
             .script = "scrNylaKotten",
             .texts = "scrDia_Kotten_Nyla",
             .table = {.keys = in_every_set(16), .numbers = 50, .longest = kKottenLine},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}, {.choice = 2, .at = TailAt::Cat}},
             .bubbles = {{.from = 1, .to = 17}},
             .window_down = {3, 5, 7, 9},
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
    .answer_table = {.keys = in_every_set(4), .numbers = 5, .longest = kHomecomingAnswerLabels},
    .picks = kKottenPicks,
    .rows = kKottenTalk,
    .swap_figure = swap_creature,
};

}  // namespace

NYLA_TALK_FAMILY(kKotten)

}  // namespace nyla::game
