// Dadera's second talks (It2): his family's settings and its whole line graph. In the
// cockpit he greets the girl standing, gets on his bicycle, gives her the fire berries and the
// bucket back and sets her the ship's task; pressed while he pedals he repeats the task; in
// the engine room, with both puzzles solved, he thanks her and leads her on. Every row that
// names a figure swaps his current actor, the one the room's controller follows; what only the
// cockpit can do (the item flyer, the turn back to pedalling) it does by its named sequences.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/inv.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/ship_dadera.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;

// His lines stand at (160, 30), his replies to her answers at (140, 30); hers at y 80.
constexpr double kHisX = 160, kHisY = 30, kReplyX = 140, kHerY = 80;
constexpr const char* kStandsTalking = "obj_itpit_talk1";
constexpr const char* kTalksOnBike = "obj_itpit_cykelprat";

TalkRow on_bike(TalkLine line, int next) {
  return {.line = line, .next = dadera(next), .x = kHisX, .y = kHisY, .figure = kTalksOnBike};
}
TalkRow in_engine_room(TalkLine line, int next, const char* figure) {
  return {.line = line, .next = dadera(next), .x = kHisX, .y = kHisY, .figure = figure};
}
TalkRow to_her(TalkLine line, int next, PoseRequest pose) {
  return {.line = line, .next = girl(next), .y = kHerY, .pose = pose};
}
TalkRow reply(TalkLine answer, int line, const char* figure) {
  return {
      .line = answer, .moves = Moves::Step, .next = dadera(line), .x = kReplyX, .y = kHisY, .figure = figure};
}

// The end of the first cockpit talk: the bucket comes back full and the fire berries with it.
void first_talk_done() {
  g.pc = 20;
  g.wacket = 1;
  if (g.fberry == 6 || g.fberry == 0)
    g.fberry = 1;
  else if (g.fberry == 3)
    g.fberry = 2;
  inv_show_bucket(true);
  g.hasrope = 23;
  scrSave();
  play_sequence("pedal on");
}
void pedals_on() { play_sequence("pedal on"); }
void items_fly_back() { play_sequence("items back"); }

// He walks out of the engine room the way he came; the walk's end moves the story on.
void leaves_engine_room() {
  const scene_controller* c = scene_room();
  if (!c || c->actor <= 0) return;
  world().each(c->actor, [](Instance& a) {
    dadera_walk(a.x, a.y, -50, a.y, 4, DaderaWalkEnd::LeavesEngineRoom).image_xscale = -1;
    a.instance_destroy();
  });
}

const TalkRow kIt2Talk[] = {
    // The cockpit talk: he greets her standing and asks twice.
    {.line = dadera(1), .next = dadera(2), .x = kHisX, .y = kHisY, .figure = kStandsTalking},
    {.line = dadera(2), .moves = Moves::Choice, .next = answers(1)},
    reply(girl(1), 3, kStandsTalking),
    reply(girl(2), 3, kStandsTalking),
    {.line = dadera(3), .moves = Moves::Choice, .next = more_answers(2)},
    reply(girl(3), 4, kStandsTalking),
    reply(girl(4), 4, kStandsTalking),
    // He gets on his bicycle; his turn to her brings line 5.
    {.line = dadera(4), .figure = "obj_daderai_getonbike"},
    to_her(dadera(5), 5, &P::shun),
    on_bike(girl(5), 6),
    on_bike(dadera(6), 7),
    on_bike(dadera(7), 8),
    on_bike(dadera(8), 9),
    to_her(dadera(9), 6, &P::gugga),
    on_bike(girl(6), 10),
    on_bike(dadera(10), 11),
    to_her(dadera(11), 7, &P::unsure),
    on_bike(girl(7), 12),
    on_bike(dadera(12), 13),
    // The berries and the bucket fly back; the flyer brings line 14.
    {.line = dadera(13), .effect = items_fly_back},
    on_bike(dadera(14), 15),
    on_bike(dadera(15), 16),
    on_bike(dadera(16), 17),
    on_bike(dadera(17), 18),
    {.line = dadera(18), .moves = Moves::Choice, .next = answers(3)},
    reply(girl(8), 19, nullptr),
    to_her(dadera(19), 10, &P::smile),
    {.line = girl(9), .next = end_talk(), .effect = first_talk_done},
    {.line = girl(10), .next = end_talk(), .effect = first_talk_done},
    // The short repeat while he pedals.
    on_bike(girl(11), 20),
    on_bike(dadera(20), 21),
    {.line = dadera(21), .next = end_talk(), .effect = pedals_on},
    // The engine room.
    to_her(dadera(22), 12, &P::gugga),
    in_engine_room(girl(12), 23, "obj_engit_talk2"),
    to_her(dadera(23), 13, &P::unsure),
    in_engine_room(girl(13), 24, "obj_engit_talk3"),
    in_engine_room(dadera(24), 25, "obj_engit_talk3"),
    in_engine_room(dadera(25), 26, "obj_engit_talk2"),
    to_her(dadera(26), 14, &P::unsure),
    to_her(girl(14), 15, &P::wonder),
    to_her(girl(15), 16, &P::unsure),
    in_engine_room(girl(16), 27, "obj_engit_talk2"),
    in_engine_room(dadera(27), 28, "obj_engit_talk3"),
    to_her(dadera(28), 17, &P::unsure),
    in_engine_room(girl(17), 29, "obj_engit_talk1"),
    {.line = dadera(29), .effect = leaves_engine_room},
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
    .swap_figure = actor_becomes,
};

}  // namespace

NYLA_TALK_FAMILY(kIt2)

}  // namespace nyla::game
