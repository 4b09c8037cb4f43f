// The girl and her cat on the way home (the Crash family): its settings and line graph.
#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

double girl_x() { return read<player_parent>(&player_parent::xv); }
double cat_x() { return read<midnight_parent>(&midnight_parent::xv); }

// The Crash and ZozudH choices stand in the same rooms; each pair keeps out of the other's talk.
bool zozudh_talking();

const TalkRow kCrashTalk[] = {
    {.line = other(9), .moves = Moves::Choice, .next = answers(1)},
};

const AnswerPick kCrashPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 17, .pose = &P::gugga, .x = 490, .y = 80},
    {.set = 1, .choice = Choice::B, .line = 18, .pose = &P::unsure, .x = 490, .y = 80},
};

const TalkFamily kCrash{
    .name = "Crash",
    .group = 2,
    .other = {.line_object = "obj_crash_speak",
              .builder = "obj_crash_chat",
              .script = "scrCrash",
              .texts = "scrDia_Crash",
              .tails = {{.choice = 1, .at = TailAt::Cat}, {.choice = 2, .x = 354}},
              .bubbles = {{.from = 1, .to = 16}},
              .place =
                  [](talk_line& l) {
                    l.x = cat_x() - 64;
                    l.y = 120;
                  }},
    .girl = {.line_object = "obj_crash_nylaspeak",
             .builder = "obj_crash_nylachat",
             .script = "scrNylaCrash",
             .texts = "scrDia_Crash_Nyla",
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}, {.choice = 2, .at = TailAt::Cat}},
             .bubbles = {{.from = 1, .to = 25}},
             .place =
                 [](talk_line& l) {
                   if (current_room() == Rm::crashsite) return;
                   l.x = girl_x() - 64;
                   l.y = 60;
                 }},
    .marker = "obj_crashclose",
    .choice_a = "obj_crashA",
    .choice_b = "obj_crashB",
    .answers_a = "scrA_Crash",
    .answers_b = "scrB_Crash",
    .picks = kCrashPicks,
    .rows = kCrashTalk,
    .choices_disarmed = zozudh_talking,
};

}  // namespace

NYLA_TALK_FAMILY(kCrash)

namespace {

bool zozudh_talking() {
  static const TalkKit& k = *talk_family("ZozudH");
  return world().exists(k.ids.line[0]) || world().exists(k.ids.line[1]);
}

}  // namespace

}  // namespace nyla::game
