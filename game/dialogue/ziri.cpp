// The talks with Ziri in the port clearing: her family's settings and line graph. Ziri's
// figures and hair are the clearing's; the talk reaches them through the kit.
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
// Another name for other(), so that the rows below read as her lines.
constexpr auto ziri = other;

// The value is set before the save, or the saved game would miss it. Only girl(6) runs this, so a
// first talk broken off at girl(3) or girl(5) leaves g.officekey alone.
void first_talk_had() {
  g.officekey = 20;
  scrSave();
}
// Both last lines of the full-bucket talk, girl(14) and girl(15), run this, so either answer
// finishes it.
void full_bucket_talk_done() {
  g.hasrope = 22;
  scrSave();
}

// Each row leads from one line to the next. In the first talk girl(1) brings ziri(1) and answer
// set 1. Choice A says girl(2), then ziri(2) offers set 2, where A goes on through girl(4),
// ziri(3) and girl(6) to the end. Choice B in either set ends the talk at once, by girl(3) or
// girl(5). firing_row() takes Press rows only, so the Step and Choice rows do not answer to the
// marker's press. Girl 8 and Ziri 9 have no row, and both are listed as empty in the family below.
const TalkRow kZiriTalk[] = {
    // The first talk.
    {.line = girl(1), .next = ziri(1)},
    {.line = ziri(1), .moves = Moves::Choice, .next = answers(1)},
    {.line = girl(2), .moves = Moves::Step, .next = ziri(2)},
    {.line = ziri(2), .moves = Moves::Choice, .next = more_answers(2)},
    {.line = girl(3), .next = end_talk()},
    {.line = girl(4), .moves = Moves::Step, .next = ziri(3)},
    {.line = ziri(3), .next = girl(6), .pose = &P::gugga},
    {.line = girl(5), .next = end_talk()},
    {.line = girl(6), .next = end_talk(), .effect = first_talk_had},
    // The brush-off.
    {.line = ziri(4), .next = end_talk()},
    // The bucket talk; the last row hands the bucket to the hair, whose chain releases.
    {.line = girl(7), .next = ziri(5)},
    {.line = ziri(5), .next = girl(9), .pose = &P::unsure},
    {.line = girl(9), .next = girl(10), .pose = &P::unsure},
    {.line = girl(10), .next = ziri(6)},
    {.line = ziri(6), .next = girl(11), .pose = &P::gugga},
    {.line = girl(11), .pose = &P::pickup, .effect = [] { play_sequence("hand_hair_over"); }},
    // The full-bucket talk.
    {.line = ziri(7), .next = girl(12), .pose = &P::bow},
    {.line = girl(12), .next = ziri(8)},
    {.line = ziri(8), .moves = Moves::Choice, .next = answers(3)},
    {.line = girl(13), .moves = Moves::Step, .next = ziri(10)},
    {.line = ziri(10), .next = ziri(11)},
    {.line = ziri(11), .next = girl(15), .pose = &P::gugga},
    {.line = girl(14), .next = end_talk(), .effect = full_bucket_talk_done},
    {.line = girl(15), .next = end_talk(), .effect = full_bucket_talk_done},
};

// `line` is a line of the girl's and needs a row of its own in kZiriTalk, or the talk would stop
// there. Set 3 shows both ways: A says girl(13) and goes on to ziri(10), B says girl(14) and ends.
const AnswerPick kZiriPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 2, .pose = &P::talknormal, .x = 150, .y = 200},
    {.set = 1, .choice = Choice::B, .line = 3, .pose = &P::unsure, .x = 150, .y = 200},
    {.set = 2, .choice = Choice::A, .line = 4, .pose = &P::gugga, .x = 150, .y = 200},
    {.set = 2, .choice = Choice::B, .line = 5, .pose = &P::hello, .x = 150, .y = 200},
    {.set = 3, .choice = Choice::A, .line = 13, .pose = &P::shun, .x = 150, .y = 200},
    {.set = 3, .choice = Choice::B, .line = 14, .pose = &P::talknormal, .x = 150, .y = 200},
};

// Longest entries per set (ENG, GER, ESP, RUS): her talk's lines and its answer labels.
constexpr std::array<int, 4> kZiriLine{36, 88, 85, 74}, kZiriLabel{8, 23, 27, 17};

const TalkFamily kZiri{
    .name = "Ziri",
    .reset = Reset::Ch4,
    .group = 3,
    .other = {.line_object = "obj_ziri_speak",
              .builder = "obj_ziri_chat",
              .script = "scrZiri",
              .texts = "scrDia_Ziri",
              .table = {.keys = in_every_set(11), .empty = {9}, .longest = kZiriLine},
              .tails = {{.choice = 1, .x = 336}},
              .bubbles = {{.from = 1, .to = 8}, {.from = 10, .to = 11}},
              .window_down = {3, 10},
              .created = [](talk_line&) { actor_becomes("obj_portluci_talk"); },
              .place =
                  [](talk_line& l) {
                    // The rows give no x or y, so the place of her lines is set here.
                    l.x = 280;
                    l.y = 25;
                  },
              .clears_when_window_sinks = true},
    .girl = {.line_object = "obj_ziri_nylaspeak",
             .builder = "obj_ziri_nylachat",
             .script = "scrNyla_ziri",
             .texts = "scrDia_Ziri_Nyla",
             .table = {.keys = in_every_set(15), .empty = {8}, .longest = kZiriLine},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 7}, {.from = 9, .to = 15}},
             .window_down = {3, 5, 13, 14},
             .place =
                 [](talk_line& l) {
                   // The girl's lines likewise have one place for the whole talk, lower than
                   // Ziri's.
                   l.x = 200;
                   l.y = 70;
                 }},
    .marker = "obj_luciclose",
    .choice_a = "obj_ziriA",
    .choice_b = "obj_ziriB",
    .answers_a = "scrA_Ziri",
    .answers_b = "scrB_Ziri",
    .answer_table = {.keys = in_every_set(3), .longest = kZiriLabel},
    .picks = kZiriPicks,
    .rows = kZiriTalk,
};

}  // namespace

// The family sits in an unnamed namespace, so this registration is how the kit gets to it.
NYLA_TALK_FAMILY(kZiri)

}  // namespace nyla::game
