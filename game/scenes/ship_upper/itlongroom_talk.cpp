// Dadera's birthday talk with the girl and her cat: one row a line pressed past, with the
// swaps of the party's actors that come with it. His seated lines stand at (600, 30); the
// seated actors talk while a line is said and return to rest by themselves, so a row swaps
// a resting one only. The rows that move the party on by an actor's picture (her walk to the
// seat, the candles, his running out, her getting up) take the actor in whatever state it is.
#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/dadera_standing.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/itlongroom.hpp"
#include "game/scenes/ship_upper/itlongroom_party.hpp"
#include "game/scenes/ship_upper/party_flyers.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;
constexpr double kSeatedX = 600, kSeatedY = 30, kHerY = 80, kFromHer = -64;

// --- what the rows swap -------------------------------------------------------------------

void standing_host_talks() { replace_all("obj_itbirth_blink", "obj_itbirth_talk2"); }
void seated_host_talks1() { replace_all("obj_itbirth_sitblink", "obj_itbirth_sittalk1"); }
void seated_host_talks2() { replace_all("obj_itbirth_sitblink", "obj_itbirth_sittalk2"); }
void girl_talks_to_him() { replace_all("obj_Bnyla_blink", "obj_Bnyla_itTalk"); }
void girl_talks_to_the_cat() { replace_all("obj_Bnyla_blink", "obj_Bnyla_midTalk"); }
void girl_turns_to_him() { replace_all("obj_Bnyla_midblink", "obj_Bnyla_itTalk"); }
void girl_turns_to_the_cat() {
  replace_all("obj_Bnyla_midblink", "obj_Bnyla_midTalk");
  replace_all("obj_Bnyla_sadtalk", "obj_Bnyla_midTalk");
}
void small_host_talks() { replace_all("obj_engit_blink", "obj_mrdadera_talk3"); }

void cat_high_five() {
  if (midnight_parent* c = cat_controller()) {
    c->activity = "STATIST_HI5";
    c->alarm_at(kCatPerformAlarm) = 1;
  }
}

void surprise_over() { replace_all("obj_itbirth_suprise", "obj_itbirth_afterprise"); }

// The seated girl, whichever picture she shows.
constexpr const char* kSeatedGirl[] = {"obj_Bnyla_blink", "obj_Bnyla_itTalk", "obj_Bnyla_midblink",
                                       "obj_Bnyla_midTalk", "obj_Bnyla_sadtalk"};
void seated_girl_becomes(const char* next) {
  for (const char* state : kSeatedGirl) replace_all(state, next);
}

// She walks to her seat from wherever she stands, in whatever pose.
void girl_walks_to_her_seat() {
  each<nyla_girl>([](nyla_girl& her) { replace_by(her, "obj_Bnyla_walk"); });
}
void girl_blows_the_candles() { seated_girl_becomes("obj_Bnyla_blows"); }
void girl_gets_up() { seated_girl_becomes("obj_Bnyla_getup"); }

// He gets up and runs out, from rest or from his cry.
void host_runs_out() {
  for (const char* state : {"obj_itbirth_sitblink", "obj_itbirth_sittalk1", "obj_itbirth_sittalk2"})
    world().each(object_named(state), [](Instance& host) {
      if (auto* up = dynamic_cast<obj_itbirth_sitdown*>(replace_by(host, "obj_itbirth_sitdown")))
        up->get_up();
    });
}

void gift_comes() { nyla::create<obj_biggift>(0, 0); }
void gift_line_done() {
  if (obj_itlongsave* c = long_room()) c->gift_line_done();
}

// The cat has answered: the small host fades in at the doorway and speaks a while later.
void small_host_comes() {
  if (obj_itlongsave* c = long_room()) c->small_host_speaks_later();
  Instance* host = create_named("obj_engit_blink", kSmallHostX, kSmallHostY);
  if (!host) return;
  host->image_xscale = host->image_yscale = kSmallHostScale;
  host->image_alpha = 0;
}
void small_host_goes() {
  replace_all("obj_mrdadera_talk3", "obj_engit_blink");
  each<dadera_standing>([](dadera_standing& host) {
    host.x = kSmallHostX;
    host.y = kSmallHostY;
    host.image_xscale = host.image_yscale = kSmallHostScale;
    host.fade_away();
  });
}

// --- rows ---------------------------------------------------------------------------------

// His seated line brings the next one with his talk of variant 1 or 2.
TalkRow seated(int line, int next, void (*talks)()) {
  return {.line = dadera(line), .next = dadera(next), .x = kSeatedX, .y = kSeatedY, .effect = talks};
}
TalkRow to_her(TalkLine line, int next, void (*swap)()) {
  return {.line = line, .next = girl(next), .x = kFromHer, .y = kHerY, .effect = swap, .x_from_girl = true};
}
TalkRow to_the_cat(TalkLine line, int next) {
  return {.line = line,
          .next = girl(next),
          .x = kFromHer,
          .y = kHerY,
          .effect = cat_high_five,
          .x_from_cat = true};
}

const TalkRow kPartyTalk[] = {
    // The surprise.
    {.line = dadera(4),
     .next = girl(8),
     .x = kFromHer,
     .y = kHerY,
     .pose = &P::angry,
     .effect = surprise_over,
     .x_from_girl = true},
    {.line = girl(8), .next = dadera(5), .x = 530, .y = 30, .effect = standing_host_talks},
    {.line = dadera(5), .next = dadera(6), .x = kSeatedX, .y = kSeatedY, .effect = standing_host_talks},
    to_the_cat(dadera(6), 9),
    {.line = girl(9), .next = girl(10), .x = kFromHer, .y = kHerY, .pose = &P::gugga, .x_from_girl = true},
    {.line = girl(10), .effect = girl_walks_to_her_seat},
    // At the table: the cake, and the gift.
    seated(7, 8, seated_host_talks2),
    seated(8, 9, seated_host_talks1),
    seated(9, 10, seated_host_talks2),
    {.line = dadera(10), .effect = gift_comes},
    {.line = girl(11), .next = dadera(11), .x = 590, .y = 30, .effect = seated_host_talks2},
    {.line = dadera(11), .effect = gift_line_done},
    {.line = girl(12), .next = dadera(12), .x = kSeatedX, .y = kSeatedY, .effect = seated_host_talks1},
    to_her(dadera(12), 13, girl_talks_to_him),
    {.line = girl(13), .next = dadera(13), .x = kSeatedX, .y = kSeatedY, .effect = seated_host_talks2},
    // The explanation she asked for (answer A), or the short one (answer B).
    seated(14, 15, seated_host_talks2),
    seated(15, 16, seated_host_talks1),
    seated(16, 17, seated_host_talks1),
    seated(17, 18, seated_host_talks2),
    seated(18, 19, seated_host_talks2),
    seated(19, 20, seated_host_talks1),
    seated(20, 39, seated_host_talks2),
    seated(39, 21, seated_host_talks2),
    seated(21, 34, seated_host_talks2),
    to_her(dadera(34), 16, girl_talks_to_him),
    seated(22, 23, seated_host_talks2),
    to_her(dadera(23), 16, girl_talks_to_him),
    // The candles.
    {.line = girl(16), .next = dadera(24), .x = kSeatedX, .y = kSeatedY, .effect = seated_host_talks2},
    seated(24, 25, seated_host_talks2),
    to_her(dadera(25), 17, girl_talks_to_the_cat),
    {.line = girl(17), .next = dadera(26), .x = kSeatedX, .y = kSeatedY, .effect = seated_host_talks2},
    {.line = dadera(26), .next = girl(18), .x = 440, .y = kHerY, .effect = girl_turns_to_him},
    {.line = girl(18), .effect = girl_blows_the_candles},
    // The blackout: he runs out, and speaks from afar.
    {.line = dadera(27), .effect = host_runs_out},
    to_the_cat(girl(19), 20),
    {.line = girl(20), .effect = small_host_comes},
    {.line = dadera(28), .next = dadera(29), .x = 130, .y = 20, .effect = small_host_talks},
    {.line = dadera(29), .next = dadera(30), .x = 130, .y = 20, .effect = small_host_talks},
    {.line = dadera(30), .next = girl(21), .x = 390, .y = 125, .effect = girl_turns_to_the_cat},
    {.line = girl(21), .next = dadera(31), .x = 120, .y = 20, .effect = small_host_talks},
    {.line = dadera(31), .effect = small_host_goes},
    // The end.
    to_the_cat(girl(22), 23),
    to_her(girl(23), 24, girl_turns_to_the_cat),
    {.line = girl(24), .effect = girl_gets_up},
};

}  // namespace

NYLA_TALK_ROWS("It3", kPartyTalk)

}  // namespace nyla::game
