/*
 * Picks the opening line of a talk with the cat from a table of story conditions and puts it on
 * screen. first_cat_line reads the globals at the moment of the call and returns a row of the
 * static table; begin_cat_talk turns that row into a line object and, for some rows, a pose of the
 * girl. The condition is not tested again there, so both calls belong in the same story state.
 */
#include "game/characters/cat_talk.hpp"

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/interface/interface_util.hpp"

namespace nyla::game {

namespace {

constexpr const char* kForest = "obj_mid_nylaspeak_ch4";
constexpr const char* kShip = "obj_mid_nylaspeak_ch4p2";
constexpr const char* kHome = "obj_mid_nylaspeak_ch4p3";
constexpr double kLineLeft = 32;  // a line stands this far left of its speaker
constexpr double kLineY = 60;
bool in_room(Rm r) { return g.lastroom == r; }
// Stage 5 in Rm::outsideship has a row of its own; the rows built on this test leave that room out
// and so cannot compete with it.
bool stage5_elsewhere() { return g.midtalky == 5 && !in_room(Rm::outsideship); }

const CatTalkStart kStarts[] = {
    {.part = 1,
     .holds = [] { return g.midtalky < 4; },
     .line_object = kForest,
     .lines = {10},
     .at_cat = false},
    {.part = 1,
     .holds = [] { return g.midtalky == 4 && g.secondplay < 13; },
     .line_object = kForest,
     .lines = {13},
     .at_cat = false},
    {.part = 1,
     .holds = [] { return g.midtalky == 4 && g.secondplay == 13; },
     .line_object = kForest,
     .lines = {19},
     .at_cat = false},
    {.part = 1,
     .holds = [] { return g.midtalky == 5 && in_room(Rm::outsideship); },
     .line_object = kForest,
     .lines = {15},
     .at_cat = false},
    {.part = 1,
     .holds = [] { return stage5_elsewhere() && g.larm == 21 && g.hasdonut < 20; },
     .line_object = kForest,
     .lines = {18, 21},
     .at_cat = false},
    {.part = 1,
     .holds = [] { return stage5_elsewhere() && g.larm == 21 && g.hasdonut == 20 && g.fberry >= 1; },
     .line_object = kForest,
     .lines = {20},
     .at_cat = false},
    {.part = 1,
     .holds = [] { return stage5_elsewhere() && g.larm < 21 && g.secondplay < 13; },
     .line_object = kForest,
     .lines = {13},
     .at_cat = false},
    {.part = 1,
     .holds = [] { return stage5_elsewhere() && g.larm < 21 && g.secondplay >= 13; },
     .line_object = kForest,
     .lines = {19},
     .at_cat = false},
    {.part = 2, .holds = [] { return g.pc >= 25; }, .line_object = kShip, .lines = {2}, .at_cat = true},
    {.part = 2,
     .holds = [] { return g.pc < 25 && !in_room(Rm::enginerum); },
     .line_object = kShip,
     .lines = {1},
     .at_cat = true},
    {.part = 2,
     .holds = [] { return g.pc < 25 && in_room(Rm::enginerum) && (g.head < 20 || g.pillskap2 < 20); },
     .line_object = kShip,
     .lines = {3},
     .at_cat = true},
    {.part = 2,
     .holds = [] { return g.pc < 25 && in_room(Rm::enginerum) && g.head >= 20 && g.pillskap2 >= 20; },
     .line_object = kShip,
     .lines = {4, 5},
     .at_cat = true},
    {.part = 3, .holds = [] { return g.rem_5 >= 33; }, .line_object = kHome, .lines = {5}, .at_cat = true},
    {.part = 3,
     .holds = [] { return g.rem_5 < 33 && (in_room(Rm::crashsite) || in_room(Rm::hazerum)); },
     .line_object = kHome,
     .lines = {1},
     .at_cat = false,
     .pose = &player_parent::gugga},
    {.part = 3,
     .holds = [] { return g.rem_5 < 33 && in_room(Rm::nylahomeout); },
     .line_object = kHome,
     .lines = {3},
     .at_cat = false,
     .pose = &player_parent::smile},
};

}  // namespace

std::span<const CatTalkStart> cat_talk_starts() { return kStarts; }

// Part 1 with midtalky 6 fits no row, for example, so a caller has to be ready for nullptr.
const CatTalkStart* first_cat_line() {
  for (const CatTalkStart& r : kStarts)
    if (r.part == g.midPart && r.holds()) return &r;
  return nullptr;
}

void begin_cat_talk(const CatTalkStart& row) {
  // A row written with one line leaves the second entry 0, so 0 means "no second line" and cannot
  // be used as one. {18, 21} draws one of the two.
  const int line = row.lines[1] ? choose({row.lines[0], row.lines[1]}) : row.lines[0];
  const midnight_parent* cat = cat_controller();
  player_parent* girl = the<player_parent>();
  // A speaker who is not there counts as x 0, which puts the line at -32; one at 200 puts it at
  // 168.
  const double speaker_x = row.at_cat ? (cat ? cat->xv.v : 0) : (girl ? girl->xv.v : 0);
  // When no line object comes back, only its number is skipped; the pose below is still asked for.
  if (Instance* l = create_named(row.line_object, speaker_x - kLineLeft, kLineY))
    World::field(*l, "nyladialog").set_number(line);
  if (row.pose && girl) girl->*row.pose = 1;
}

}  // namespace nyla::game
