// The girl and her cat on the way home (the Crash family): its settings and the line graph
// of its talks on the haze road and outside the home. The wake-up talk's rows sit with the
// crash site, whose figures they move. The talks move the story on through `rem_5` (30 to
// 33) and `venty` (30); nothing here saves: the room controllers do.
#include <string>

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/homecoming/homecoming.hpp"
#include "game/dialogue/talk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

double girl_x() { return read<player_parent>(&player_parent::xv); }
double cat_x() { return read<midnight_parent>(&midnight_parent::xv); }

// The Crash and ZozudH choices stand in the same rooms; each pair keeps out of the other's talk.
bool zozudh_talking();

void meow() { write<midnight_parent>(&midnight_parent::meow, 1); }
void cat_up() { write<midnight_parent>(&midnight_parent::state, std::string("UP")); }
void haze_road_talk_done() {
  g.rem_5 = 31;
  cat_up();
}

// With the note already found, the cat goes straight to the rack; else back to her ways.
void home_arrival_talk_done() {
  g.rem_5 = 32;
  const bool to_rack = g.venty == 31;
  if (to_rack) send_cat_to(kRackPointX, kRackPointY, true);
  each<midnight_parent>([&](midnight_parent& c) {
    if (!to_rack) {
      c.state = "UP";
      c.perform_next_frame();
    }
    c.release_in(1);
  });
}

void cat_faces_girl() {
  const bool girl_left =
      read<midnight_parent>(&midnight_parent::xv) > read<player_parent>(&player_parent::xv);
  write<midnight_parent>(&midnight_parent::direction, girl_left ? 180.0 : 0.0);
  write<midnight_parent>(&midnight_parent::choosedirr, 1.0);
  meow();
}

void front_door_talk_done() {
  g.rem_5 = 33;
  cat_up();
}

void first_rack_talk_done() {
  cat_up();
  g.venty = 30;
}

// Up the rack and into the house; the climb frees the interface when it ends.
void cat_climbs() {
  swap_actor(read<midnight_parent>(&midnight_parent::catinst, int(kNoObject)), "obj_nhome_midclimb");
}

// A girl row bringing a cat line creates it at (360, 105), the auto-advance at (300, 30); the
// cat's lines stand over the cat and the girl's over her outside the crash site, wherever made.
const TalkRow kCrashTalk[] = {
    // The haze road.
    {.line = girl(9), .next = other(5), .x = 360, .y = 105, .effect = meow},
    {.line = other(5), .next = end_talk(), .effect = haze_road_talk_done},
    // Arriving outside the home.
    {.line = girl(10), .next = girl(11), .pose = &P::smile},
    {.line = girl(11), .effect = home_arrival_talk_done},
    // At the locked front door.
    {.line = girl(12), .next = other(6), .x = 360, .y = 105, .effect = cat_faces_girl},
    {.line = other(6), .next = girl(13), .pose = &P::wonder},
    {.line = girl(13), .next = girl(14), .pose = &P::smile},
    {.line = girl(14), .next = other(7), .x = 360, .y = 105, .effect = meow},
    {.line = other(7), .next = end_talk(), .effect = front_door_talk_done},
    // At the plant rack, the first time: the cat's hint.
    {.line = girl(15), .next = other(8), .x = 360, .y = 105, .effect = meow},
    {.line = other(8), .next = girl(16), .pose = &P::wonder},
    {.line = girl(16), .next = other(9), .x = 360, .y = 105, .effect = meow},
    {.line = other(9), .moves = Moves::Choice, .next = answers(1)},
    {.line = girl(17), .moves = Moves::Step, .next = other(10), .x = 300, .y = 30, .effect = meow},
    {.line = girl(18), .moves = Moves::Step, .next = other(11), .x = 300, .y = 30, .effect = meow},
    {.line = other(10), .next = girl(19), .pose = &P::unsure},
    {.line = other(11), .next = girl(19), .pose = &P::wonder},
    {.line = girl(19), .next = other(12), .x = 360, .y = 105, .effect = meow},
    {.line = other(12), .next = girl(20), .pose = &P::wonder},
    {.line = girl(20), .next = other(13), .x = 360, .y = 105, .effect = meow},
    {.line = other(13), .next = end_talk(), .effect = first_rack_talk_done},
    // At the rack again, with the note found: the cat climbs.
    {.line = girl(21), .next = girl(22), .pose = &P::wonder},
    {.line = girl(22), .next = other(14), .x = 360, .y = 105, .effect = meow},
    {.line = other(14), .next = girl(23), .pose = &P::wonder},
    {.line = girl(23), .next = girl(24), .pose = &P::wonder},
    {.line = girl(24), .next = other(15), .x = 360, .y = 105, .effect = meow},
    {.line = other(15), .next = girl(25), .pose = &P::wonder},
    {.line = girl(25), .effect = cat_climbs},
};

const AnswerPick kCrashPicks[] = {
    {.set = 1, .choice = Choice::A, .line = 17, .pose = &P::gugga, .x = 490, .y = 80},
    {.set = 1, .choice = Choice::B, .line = 18, .pose = &P::unsure, .x = 490, .y = 80},
};

// Longest entries per set (ENG, GER, ESP, RUS): the talks' lines and the answer labels (the
// bound of every homecoming conversation's labels).
constexpr std::array<int, 4> kCrashLine{31, 90, 85, 77};

const TalkFamily kCrash{
    .name = "Crash",
    .group = 2,
    .other = {.line_object = "obj_crash_speak",
              .builder = "obj_crash_chat",
              .script = "scrCrash",
              .texts = "scrDia_Crash",
              .table = {.keys = in_every_set(16), .longest = kCrashLine},
              .tails = {{.choice = 1, .at = TailAt::Cat}, {.choice = 2, .x = 354}},
              .bubbles = {{.from = 1, .to = 16}},
              .window_down = {5, 8},
              .place =
                  [](talk_line& l) {
                    l.x = cat_x() - 64;
                    l.y = 120;
                  }},
    .girl = {.line_object = "obj_crash_nylaspeak",
             .builder = "obj_crash_nylachat",
             .script = "scrNylaCrash",
             .texts = "scrDia_Crash_Nyla",
             .table = {.keys = in_every_set(25), .numbers = 50, .longest = kCrashLine},
             .pieces = PieceSet::Girl,
             .right_limit = 750,
             .tails = {{.choice = 1, .at = TailAt::Girl}, {.choice = 2, .at = TailAt::Cat}},
             .bubbles = {{.from = 1, .to = 25}},
             .window_down = {17, 18},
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
    .answer_table = {.keys = in_every_set(1), .numbers = 5, .longest = kHomecomingAnswerLabels},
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
