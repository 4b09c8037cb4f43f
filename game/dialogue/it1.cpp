// Dadera's first talks (It1): his family's settings and its line graph, his first words at
// the net trap, then outside his ship the arrival talk, the repeat talks at the repair place
// and the two hand-overs. Every row that names a figure swaps Dadera's current actor, the one
// the room controller follows.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/framework/scene_controller.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;

constexpr const char* kSneak1 = "obj_mrdadera_sneaktalk1";
constexpr const char* kSneak2 = "obj_mrdadera_sneaktalk2";
constexpr const char* kTalk1 = "obj_oshipward_talk1";
constexpr const char* kTalk2 = "obj_oshipward_talk2";
constexpr const char* kTalk3 = "obj_oshipward_talk3";
constexpr const char* kRepairs = "obj_oshipward_fixship";
// Where his lines stand at the net trap, by the ship in the arrival talk, and at the repair place.
constexpr double kTrapX = 160, kByShipX = 300, kRepairX = 100, kHisY = 30, kHerY = 80;
// Her first words at the trap stand higher, clear of the net.
constexpr double kHerHighY = 30;

TalkRow at_trap(TalkLine line, int next, const char* figure, PoseRequest pose = nullptr) {
  return {.line = line, .next = dadera(next), .x = kTrapX, .y = kHisY, .pose = pose, .figure = figure};
}

TalkRow by_ship(TalkLine line, int next, const char* figure, Moves moves = Moves::Press) {
  return {.line = line, .moves = moves, .next = dadera(next), .x = kByShipX, .y = kHisY, .figure = figure};
}
TalkRow at_repair(TalkLine line, int next, const char* figure) {
  return {.line = line, .next = dadera(next), .x = kRepairX, .y = kHisY, .figure = figure};
}
TalkRow to_her(TalkLine line, int next, PoseRequest pose, double y = kHerY) {
  return {.line = line, .next = girl(next), .y = y, .pose = pose};
}

// He hands over his bucket, then the pills; each flyer brings the next line when it has flown.
void bucket_flies() { create_named("obj_itbucketget", 0, 0); }
void pills_fly() { create_named("obj_itpillsget", 0, 0); }

void arrival_talk_done() {
  g.superbeat = 12;
  g.haspills = 1;
  write<obj_pillbottle>(&obj_pillbottle::image_alpha, 1.0);
  g.wacket = 1;
  g.secondplay = 14;
  g.larm = 21;
  scrSave();
}

bool berry_given() { return g.winmon >= 20; }
bool water_given() { return g.hasrope >= 24; }
// The first of the two hand-overs: the gift is recorded and the item leaves the inventory
// before the save, so the file never holds the gift with the item still asked for.
void water_first() {
  g.hasrope = 24;
  g.wacket = 3;
  scrSave();
}
void berry_first() {
  g.winmon = 20;
  g.fberry = 3;
  scrSave();
}
void takes_bucket() { g.wacket = 3; }
void takes_berry() { g.fberry = 3; }

// Both given: she steps aside while he walks to the door.
void departure() {
  if (const player_parent* p = the<player_parent>()) swap_actor(p->nyla, "obj_nylashipwalk");
  for (const char* her : {"obj_nyla_stand", "obj_nyla_headright", "obj_player", "obj_nyla_blink"})
    swap_actor(object_named(her), "obj_nylashipwalk");
  g.secondplay = 15;
  scrSave();
}

const TalkRow kIt1Talk[] = {
    // At the net trap, after the girl has got up.
    at_trap(dadera(1), 2, kSneak1),
    at_trap(dadera(2), 3, "obj_mrdadera_hatoff"),
    to_her(dadera(3), 1, &P::shun, kHerHighY),
    at_trap(girl(1), 4, kSneak2),
    at_trap(dadera(4), 5, kSneak2),
    to_her(dadera(5), 21, &P::wonder, kHerHighY),
    to_her(girl(21), 2, &P::talknormal),
    at_trap(girl(2), 44, kSneak2),
    at_trap(dadera(44), 45, kSneak2),
    to_her(dadera(45), 25, &P::unsure, kHerHighY),
    at_trap(girl(25), 6, kSneak2),
    at_trap(dadera(6), 7, kSneak1),
    at_trap(dadera(7), 8, kSneak2),
    at_trap(dadera(8), 9, kSneak1),
    at_trap(dadera(9), 10, kSneak2),
    at_trap(dadera(10), 46, kSneak2),
    to_her(dadera(46), 3, &P::angry, kHerHighY),
    at_trap(girl(3), 11, kSneak1),
    at_trap(dadera(11), 34, kSneak1),
    at_trap(dadera(34), 47, kSneak1),
    at_trap(dadera(47), 12, kSneak1),
    {.line = dadera(12), .moves = Moves::Choice, .next = answers(4)},
    {.line = girl(23), .moves = Moves::Step, .next = dadera(29), .x = kTrapX, .y = kHisY, .figure = kSneak1},
    {.line = girl(24), .moves = Moves::Step, .next = dadera(29), .x = kTrapX, .y = kHisY, .figure = kSneak1},
    to_her(dadera(29), 26, &P::angry),
    at_trap(girl(26), 32, kSneak1),
    // His last line: he goes, and nothing gives the interface back before his walk is over.
    {.line = dadera(32), .pose = &P::unsure, .figure = "obj_mrdadera_leave"},
    // The arrival talk by the ship.
    {.line = dadera(13), .moves = Moves::Choice, .next = answers(1)},
    by_ship(girl(4), 14, kTalk2, Moves::Step),
    by_ship(girl(5), 14, kTalk2, Moves::Step),
    by_ship(dadera(14), 15, kTalk3),
    to_her(dadera(15), 6, &P::talknormal),
    by_ship(girl(6), 35, kTalk3),
    by_ship(dadera(35), 36, kTalk3),
    by_ship(dadera(36), 37, kTalk3),
    by_ship(dadera(37), 38, kTalk3),
    to_her(dadera(38), 17, &P::talknormal),
    to_her(girl(17), 7, &P::talknormal),
    by_ship(girl(7), 16, kTalk1),
    {.line = dadera(16), .moves = Moves::Choice, .next = answers(2)},
    by_ship(girl(8), 17, kTalk3, Moves::Step),
    by_ship(girl(9), 19, kTalk3, Moves::Step),
    to_her(dadera(19), 10, &P::gugga),
    by_ship(girl(10), 17, kTalk3),
    {.line = dadera(17), .effect = bucket_flies},
    to_her(dadera(18), 11, &P::unsure),
    by_ship(girl(11), 20, kTalk1),
    by_ship(dadera(20), 21, kTalk3),
    to_her(dadera(21), 12, &P::roid),
    by_ship(girl(12), 22, kTalk2),
    by_ship(dadera(22), 40, kTalk3),
    by_ship(dadera(40), 23, kTalk3),
    {.line = dadera(23), .effect = pills_fly},
    to_her(girl(13), 14, &P::talknormal),
    by_ship(girl(14), 39, kTalk1),
    to_her(dadera(39), 18, &P::angry),
    to_her(girl(18), 15, &P::talknormal),
    by_ship(girl(15), 24, kTalk1),
    {.line = dadera(24), .next = end_talk(), .figure = "obj_oshipward_walkship", .effect = arrival_talk_done},
    // The repeat talks at the repair place.
    at_repair(dadera(25), 26, kTalk2),
    {.line = dadera(26), .next = end_talk(), .figure = kRepairs},
    {.line = dadera(27), .next = end_talk(), .figure = kRepairs},
    // The water.
    at_repair(girl(16), 28, kTalk2),
    at_repair(dadera(28), 41, kTalk2),
    to_her(dadera(41), 20, &P::wonder),
    at_repair(girl(20), 42, kTalk2),
    at_repair(dadera(42), 43, kTalk2),
    {.line = dadera(43),
     .next = dadera(30),
     .x = kRepairX,
     .y = kHisY,
     .figure = kTalk1,
     .when = berry_given,
     .effect = takes_bucket},
    {.line = dadera(43), .next = end_talk(), .figure = kRepairs, .effect = water_first},
    // The fire berries.
    at_repair(girl(19), 31, kTalk2),
    {.line = dadera(31),
     .next = dadera(30),
     .x = kRepairX,
     .y = kHisY,
     .figure = kTalk1,
     .when = water_given,
     .effect = takes_berry},
    {.line = dadera(31), .next = end_talk(), .figure = kRepairs, .effect = berry_first},
    // Both given: the hour has come. The interface comes back when he has gone in.
    {.line = dadera(30), .figure = "obj_daderashipwalk", .effect = departure},
};

const AnswerPick kIt1Picks[] = {
    {.set = 1, .choice = Choice::A, .line = 4, .pose = &P::gugga, .x = 490, .y = 80},
    {.set = 1, .choice = Choice::B, .line = 5, .pose = &P::wonder, .x = 490, .y = 80},
    {.set = 2, .choice = Choice::A, .line = 8, .pose = &P::wonder, .x = 490, .y = 80},
    {.set = 2, .choice = Choice::B, .line = 9, .pose = &P::sad, .x = 490, .y = 80},
    {.set = 4, .choice = Choice::A, .line = 23, .pose = &P::angry, .x = 490, .y = 75},
    {.set = 4, .choice = Choice::B, .line = 24, .pose = &P::angry, .x = 490, .y = 75},
};

double girl_x() { return read<player_parent>(&player_parent::xv); }

// His tail points at him: in the net trap clearing, beside the ship, at the repair place.
constexpr int kAtTrap = 1, kByShip = 2, kAtRepair = 3;

// Longest entries per set (ENG, GER, ESP, RUS): his talk's lines and its answer labels.
constexpr std::array<int, 4> kIt1Line{41, 93, 89, 80};
// The never-offered sets 3 and 5 may run longer than the offered ones (7 / 25 / 27 / 17).
constexpr std::array<int, 4> kIt1Label{12, 34, 27, 22};

const TalkFamily kIt1{
    .name = "It1",
    .reset = Reset::Ch4,
    .group = 1,
    .other = {.line_object = "obj_it1_speak",
              .builder = "obj_it1_chat",
              .script = "scrIt1",
              .texts = "scrDia_It1",
              .table = {.keys = in_every_set(47), .numbers = 50, .longest = kIt1Line},
              .pieces = PieceSet::Other,
              .right_limit = 750,
              .tails = {{.choice = kAtTrap, .x = 242},
                        {.choice = kByShip, .x = 465},
                        {.choice = kAtRepair, .x = 260}},
              .bubbles = {{.from = 1, .to = 12, .tail = kAtTrap},
                          {.from = 13, .to = 24, .tail = kByShip},
                          {.from = 25, .to = 28, .tail = kAtRepair},
                          {.from = 29, .to = 29, .tail = kAtTrap},
                          {.from = 30, .to = 31, .tail = kAtRepair},
                          {.from = 32, .to = 34, .tail = kAtTrap},
                          {.from = 35, .to = 40, .tail = kByShip},
                          {.from = 41, .to = 43, .tail = kAtRepair},
                          {.from = 44, .to = 47, .tail = kAtTrap}},
              .window_down = {14, 17, 19, 29},
              .clears_when_window_sinks = true},
    .girl = {.line_object = "obj_it1_nylaspeak",
             .builder = "obj_it1_nylachat",
             .script = "scrIt1_Nyla",
             .texts = "scrDia_It1_Nyla",
             .table = {.keys = in_every_set(26), .numbers = 50, .longest = kIt1Line},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}},
             .bubbles = {{.from = 1, .to = 26}},
             .window_down = {18, 25, 26},
             .place = [](talk_line& l) { l.x = girl_x() - 64; }},
    .marker = "obj_it1close",
    .choice_a = "obj_it1A",
    .choice_b = "obj_it1B",
    .answers_a = "scrA_It1",
    .answers_b = "scrB_It1",
    .answer_table = {.keys = in_every_set(5), .longest = kIt1Label},
    .picks = kIt1Picks,
    .rows = kIt1Talk,
    .release_at_cat = true,
    .swap_figure = actor_becomes,
};

}  // namespace

NYLA_TALK_FAMILY(kIt1)

}  // namespace nyla::game
