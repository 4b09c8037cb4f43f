// Dadera's third talks (It3), on board from the machine room to the cockpit: his family's
// settings, the questions his lines ask and the girl's answers that bring his reply by
// themselves. The press rows come with the talks' scenes. The girl's line object also
// carries the cat's three lines in the long room.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/object_names.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;

constexpr double kReplyX = 440, kReplyY = 30;

// The hiding Dadera talks his reply from behind his cover.
void cover_talks() { swap_actor(object_named("obj_hisit_coverblink"), "obj_hisit_covertalk"); }
// At the party the seated girl talks her answer.
void seated_girl_talks() { swap_actor(object_named("obj_Bnyla_blink"), "obj_Bnyla_itTalk"); }

const TalkRow kIt3Talk[] = {
    {.line = dadera(1), .moves = Moves::Choice, .next = answers(1)},
    {.line = dadera(13), .moves = Moves::Choice, .next = answers(2)},
    {.line = dadera(37), .moves = Moves::Choice, .next = answers(3)},
    {.line = girl(1),
     .moves = Moves::Step,
     .next = dadera(2),
     .x = kReplyX,
     .y = kReplyY,
     .effect = cover_talks},
    {.line = girl(2),
     .moves = Moves::Step,
     .next = dadera(2),
     .x = kReplyX,
     .y = kReplyY,
     .effect = cover_talks},
    {.line = girl(14), .moves = Moves::Step, .next = dadera(14), .x = kReplyX, .y = kReplyY},
    {.line = girl(15), .moves = Moves::Step, .next = dadera(22), .x = kReplyX, .y = kReplyY},
};

const AnswerPick kIt3Picks[] = {
    {.set = 1, .choice = Choice::A, .line = 1, .pose = &P::unsure, .x = 490, .y = 80},
    {.set = 1, .choice = Choice::B, .line = 2, .pose = &P::unsure, .x = 490, .y = 80},
    {.set = 2, .choice = Choice::A, .line = 14, .x = 440, .y = 80, .effect = seated_girl_talks},
    {.set = 2, .choice = Choice::B, .line = 15, .x = 440, .y = 80, .effect = seated_girl_talks},
    {.set = 3, .choice = Choice::A, .line = 34, .pose = &P::roid, .x = 350, .y = 80},
    {.set = 3, .choice = Choice::B, .line = 35, .pose = &P::shun, .x = 350, .y = 80},
};

// His tails, by where he stands; code 4 (242) is in no row.
constexpr int kBehindCover = 1, kAtSurprise = 2, kLongRoomLeft = 3, kSeated = 5, kCockpit = 6, kBlackout = 7,
              kLastWalk = 8;
// Hers: at the girl, at the cat in the long room, by the table, at the cat.
constexpr int kAtGirl = 1, kLongRoomCat = 2, kByTable = 3, kAtCat = 4;

// Longest entries per set (ENG, GER, ESP, RUS): his talk's lines and its answer labels.
constexpr std::array<int, 4> kIt3Line{39, 96, 88, 81}, kIt3Label{7, 21, 23, 15};

const TalkFamily kIt3{
    .name = "It3",
    .reset = Reset::Ch4,
    .group = 1,
    .other = {.line_object = "obj_it3_speak",
              .builder = "obj_it3_chat",
              .script = "scrIt3",
              .texts = "scrDia_It3",
              .table = {.keys = in_every_set(39), .numbers = 50, .longest = kIt3Line},
              .pieces = PieceSet::Other,
              .right_limit = 770,
              .tails = {{.choice = kBehindCover, .x = 655},
                        {.choice = kAtSurprise, .x = 690},
                        {.choice = kLongRoomLeft, .x = 350},
                        {.choice = 4, .x = 242},
                        {.choice = kSeated, .x = 740},
                        {.choice = kCockpit, .x = 242},
                        {.choice = kBlackout, .x = 366},
                        {.choice = kLastWalk, .x = 550}},
              .bubbles = {{.from = 1, .to = 3, .tail = kBehindCover},
                          {.from = 4, .to = 6, .tail = kAtSurprise},
                          {.from = 7, .to = 27, .tail = kSeated},
                          {.from = 28, .to = 31, .tail = kLongRoomLeft},
                          {.from = 32, .to = 33, .tail = kBlackout},
                          {.from = 34, .to = 34, .tail = kSeated},
                          {.from = 35, .to = 37, .tail = kCockpit},
                          {.from = 38, .to = 38, .tail = kLastWalk},
                          {.from = 39, .to = 39, .tail = kSeated}},
              .window_down = {2, 14, 22},
              .clears_when_window_sinks = true},
    .girl = {.line_object = "obj_it3_nylaspeak",
             .builder = "obj_it3_nylachat",
             .script = "scrIt3_Nyla",
             .texts = "scrDia_It3_Nyla",
             .table = {.keys = in_every_set(35), .numbers = 50, .empty = {29}, .longest = kIt3Line},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = kAtGirl, .at = TailAt::Girl},
                       {.choice = kLongRoomCat, .x = 368},
                       {.choice = kByTable, .x = 485},
                       {.choice = kAtCat, .at = TailAt::Cat}},
             .bubbles = {{.from = 1, .to = 8, .tail = kAtGirl},
                         {.from = 9, .to = 9, .tail = kLongRoomCat},
                         {.from = 10, .to = 10, .tail = kAtGirl},
                         {.from = 11, .to = 19, .tail = kByTable},
                         {.from = 20, .to = 20, .tail = kLongRoomCat},
                         {.from = 21, .to = 22, .tail = kByTable},
                         {.from = 23, .to = 23, .tail = kLongRoomCat},
                         {.from = 24, .to = 24, .tail = kByTable},
                         {.from = 25, .to = 25, .tail = kAtGirl},
                         {.from = 26, .to = 27, .tail = kByTable},
                         {.from = 28, .to = 28, .tail = kAtGirl},
                         {.from = 29, .to = 29, .tail = kAtCat},
                         {.from = 30, .to = 35, .tail = kAtGirl}},
             .window_down = {34, 35}},
    .marker = "obj_it3close",
    .choice_a = "obj_it3A",
    .choice_b = "obj_it3B",
    .answers_a = "scrA_It3",
    .answers_b = "scrB_It3",
    .answer_table = {.keys = in_every_set(3), .numbers = 5, .longest = kIt3Label},
    .picks = kIt3Picks,
    .rows = kIt3Talk,
};

}  // namespace

NYLA_TALK_FAMILY(kIt3)

}  // namespace nyla::game
