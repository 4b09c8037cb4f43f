// The girl's talks with her cat, one family for each stretch of the chapter: the forest, the
// ship and the way home. One line object per part shows both speakers' lines, in the girl's
// bubbles with the tail at whoever speaks; there are no answers. Each press on the marker
// runs one row: the next line at its speaker, the poses asked of the two, or an end.
#include <limits>

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/interface_util.hpp"
#include "game/scenes/framework/ticker.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
using Mid = midnight_parent;

constexpr double kLineLeft = 32;  // a line stands this far left of its speaker
constexpr double kLineY = 60;
constexpr int kArrivalFigureDelay = 2;
constexpr double kHomeCatPointX = 545, kHomeCatPointY = 295;

enum class At { Girl, Cat };

double girl_x() { return read<player_parent>(&player_parent::xv); }
double cat_x() { return read<midnight_parent>(&midnight_parent::xv); }

const TalkKit& part_kit(int part);

// The next line of the part at its speaker, with what the cat is asked to do with it.
template <int Part, int Line, At where, Real Mid::*ask = nullptr> void next_line() {
  create_line(part_kit(Part), girl(Line), (where == At::Cat ? cat_x() : girl_x()) - kLineLeft, kLineY);
  if constexpr (ask != nullptr) write<midnight_parent>(ask, Real(1));
}

// Back to the cat's own ways: both alarms in one frame, the activity first, so the cat
// acts while the interface is still hidden.
void hand_back(const char* state) {
  each<midnight_parent>([&](midnight_parent& c) {
    c.state = state;
    c.perform_next_frame();
    c.release_in(1);
  });
}
void seated_end() {
  each<midnight_parent>([](midnight_parent& c) { c.activity = "GETUP"; });
  hand_back("SIT");
}
void standing_end() { hand_back("UP"); }

// Outside the home, once the hidden note is found, the cat walks off to the door.
void homecoming_end() {
  if (!(g.venty == 31 && current_room() == Rm::nylahomeout)) {
    standing_end();
    return;
  }
  g.catstoppedmoving = -1;
  nyla::create<obj_catpoint>(kHomeCatPointX, kHomeCatPointY);
  each<midnight_parent>([](midnight_parent& c) {
    c.state = "STATIST";
    c.release_in(1);
  });
}

// The first half of the arrival talk hands over to the girl stepping out of the portal.
void arrival_half() { start_ticking("obj_portrom_nyla", kArrivalFigureDelay); }

void arrival_end() {
  Audio& a = audio();
  const SoundId song = world().sound("m_lost");
  a.set_gain(song, g.musicvol, 1);
  a.play(song, true);
  g.superbeat = 11;
  hand_back("UP");
  g.secondplay = 10;
  scrSave();
}

void trapped_girl_end() { g.hideall = 0; }

// --- the forest ------------------------------------------------------------------------

const TalkRow kForestTalk[] = {
    {.line = girl(1), .effect = next_line<1, 2, At::Girl>},
    {.line = girl(2), .effect = arrival_half},
    {.line = girl(3), .pose = &P::wonder, .effect = next_line<1, 4, At::Girl>},
    {.line = girl(4), .pose = &P::gugga, .effect = next_line<1, 5, At::Girl>},
    {.line = girl(5), .effect = next_line<1, 6, At::Cat, &Mid::meow>},
    {.line = girl(6), .pose = &P::angry, .effect = next_line<1, 7, At::Girl>},
    {.line = girl(7), .effect = arrival_end},
    {.line = girl(8), .effect = trapped_girl_end},
    {.line = girl(9), .effect = trapped_girl_end},
    {.line = girl(10), .effect = next_line<1, 11, At::Cat, &Mid::sitmeow>},
    {.line = girl(11), .pose = &P::gugga, .effect = next_line<1, 12, At::Girl>},
    {.line = girl(12), .effect = seated_end},
    {.line = girl(13), .effect = next_line<1, 14, At::Cat, &Mid::sitmeow>},
    {.line = girl(14), .effect = seated_end},
    {.line = girl(15), .effect = next_line<1, 16, At::Cat, &Mid::sitmeow>},
    {.line = girl(16), .effect = next_line<1, 17, At::Cat, &Mid::sitmeow>},
    {.line = girl(17), .effect = seated_end},
    {.line = girl(18), .effect = seated_end},
    {.line = girl(19), .effect = next_line<1, 22, At::Cat, &Mid::sitmeow>},
    {.line = girl(20), .effect = seated_end},
    {.line = girl(21), .effect = seated_end},
    {.line = girl(22), .effect = next_line<1, 23, At::Cat, &Mid::sitmeow>},
    {.line = girl(23), .pose = &P::gugga, .effect = next_line<1, 24, At::Girl>},
    {.line = girl(24), .effect = seated_end},
};

// --- the ship: five talks of one line each ----------------------------------------------

const TalkRow kShipTalk[] = {
    {.line = girl(1), .effect = standing_end}, {.line = girl(2), .effect = standing_end},
    {.line = girl(3), .effect = standing_end}, {.line = girl(4), .effect = standing_end},
    {.line = girl(5), .effect = standing_end},
};

// --- the way home ------------------------------------------------------------------------

const TalkRow kHomeTalk[] = {
    {.line = girl(1), .effect = next_line<3, 2, At::Cat, &Mid::meow>},
    {.line = girl(2), .effect = standing_end},
    {.line = girl(3), .effect = next_line<3, 4, At::Cat, &Mid::meow>},
    {.line = girl(4), .effect = homecoming_end},
    {.line = girl(5), .effect = homecoming_end},
};

// A cat line stands at y 60 wherever it was made along the floor.
void at_line_height(talk_line& l) { l.y = kLineY; }

// Tail 1 points at the girl, 2 at the cat, 3 at the portal door the girl stands in.
const std::vector<Tail> kTails = {
    {.choice = 1, .at = TailAt::Girl}, {.choice = 2, .at = TailAt::Cat}, {.choice = 3, .x = 527}};

// The cat's line objects pass any number above 0 straight on.
constexpr int kEveryNumber = std::numeric_limits<int>::max();
// Longest entries per set (ENG, GER, ESP, RUS) of each part. Part 2 is Chinese under "ENG" like
// every other table, so it takes the Chinese bound of the set.
constexpr std::array<int, 4> kPart1Longest{33, 97, 83, 86}, kPart2Longest{43, 53, 61, 45},
    kPart3Longest{28, 85, 66, 66};

TalkSide cat_side(const char* line_object, const char* builder, const char* script, const char* texts,
                  TalkTexts table, std::vector<BubbleLines> bubbles) {
  table.numbers = kEveryNumber;
  return {.line_object = line_object,
          .builder = builder,
          .script = script,
          .texts = texts,
          .table = std::move(table),
          .pieces = PieceSet::Girl,
          .right_limit = 750,
          .limit_from_view = true,
          .tails = kTails,
          .bubbles = std::move(bubbles),
          .place = at_line_height};
}

const TalkFamily kForest{
    .name = "cat part 1",
    .reset = Reset::Own,
    .other = {},
    .girl = cat_side("obj_mid_nylaspeak_ch4", "obj_mid_nylachat_ch4p1", "scrNyla_Midnight_ch4",
                     "scrDia_Nylamidc4p1", {.keys = in_every_set(24), .longest = kPart1Longest},
                     {{.from = 1, .to = 2, .tail = 3},
                      {.from = 3, .to = 3, .tail = 2},
                      {.from = 4, .to = 5, .tail = 1},
                      {.from = 6, .to = 6, .tail = 2},
                      {.from = 7, .to = 10, .tail = 1},
                      {.from = 11, .to = 11, .tail = 2},
                      {.from = 12, .to = 13, .tail = 1},
                      {.from = 14, .to = 14, .tail = 2},
                      {.from = 15, .to = 15, .tail = 1},
                      {.from = 16, .to = 16, .tail = 2},
                      {.from = 17, .to = 21, .tail = 1},
                      {.from = 22, .to = 23, .tail = 2},
                      {.from = 24, .to = 24, .tail = 1}}),
    .marker = "obj_midch4close",
    .rows = kForestTalk,
};

const TalkFamily kShip{
    .name = "cat part 2",
    .reset = Reset::Own,
    .other = {},
    .girl = cat_side("obj_mid_nylaspeak_ch4p2", "obj_mid_nylachat_ch4p2", "scrNyla_Midnight_ch4p2",
                     "scrDia_Nylamidc4p2", {.keys = in_every_set(5), .longest = kPart2Longest},
                     {{.from = 1, .to = 5, .tail = 2}}),
    .marker = "obj_ch4p2close",
    .rows = kShipTalk,
};

const TalkFamily kHome{
    .name = "cat part 3",
    .reset = Reset::Own,
    .other = {},
    .girl = cat_side("obj_mid_nylaspeak_ch4p3", "obj_mid_nylachat_ch4p3", "scrNyla_Midnight_ch4p3",
                     "scrDia_Nylamidc4p3", {.keys = in_every_set(5), .longest = kPart3Longest},
                     {{.from = 1, .to = 1, .tail = 1},
                      {.from = 2, .to = 2, .tail = 2},
                      {.from = 3, .to = 3, .tail = 1},
                      {.from = 4, .to = 5, .tail = 2}}),
    .marker = "obj_ch4p3close",
    .rows = kHomeTalk,
};

const TalkKit& kForestKit = register_talk_family(kForest);
const TalkKit& kShipKit = register_talk_family(kShip);
const TalkKit& kHomeKit = register_talk_family(kHome);

const TalkKit& part_kit(int part) { return part == 2 ? kShipKit : part == 3 ? kHomeKit : kForestKit; }

}  // namespace

}  // namespace nyla::game
