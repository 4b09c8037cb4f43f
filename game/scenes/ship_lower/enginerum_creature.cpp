// The creature in the engine after the party, seen only in insane mode: the full bucket
// drenches it; a close view of it, then it is hurt, shakes, and escapes through the engine,
// leaving its oil; the bucket is gone and the girl says her line. It waits on the deck next.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_closeup.hpp"
#include "game/scenes/ship_lower/enginerum.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

constexpr int kCloseViewAlarm = 5;
constexpr int kEmptyBucket = 323;
constexpr double kGirlLineDx = -64, kGirlLineY = 80;

bool bucket_is_full() { return g.hasrope >= 23; }

// The full bucket over it: the screen is the scene's until the girl's line has been said.
void drench(hotspot& creature) {
  g.hideall = 1;
  g.hasrope = 22;
  inv_show_bucket(false);
  caption_no_refusal();
  creature.alarm_[kCloseViewAlarm] = 1;
}

const HotspotDef kCreature[] = {
    {.object = "obj_kamen_standloop",
     .defaults = {.sprite = "spr_kamen_standloop", .depth = 5},
     .id = 66,
     .xx = 342,
     .yy = 342,
     .eye_x = 220,
     .eye_y = 170,
     .facing = 180,
     .states = {{.label = 77,
                 .thoughts = {218, 219, 220},
                 .refusal_pose = &P::wonder,
                 .poses = {&P::wonder, &P::wonder, &P::wonder}}},
     .accepts = {{.item = kBucket, .when = bucket_is_full, .effect = drench},
                 {.item = kBucket, .thought = kEmptyBucket}}},
};

// The close view: it fades in over the dimmed room and, after a moment, any press ends it.
struct obj_engkamala_big : scene_closeup {
  NYLA_OBJECT(obj_engkamala_big, scene_closeup)
  void create() override {
    scene_closeup::create();
    g.focus = 1;
    g.hideall = 1;
    play_effect("snd_potiondone");
    play_effect("snd_kamahurt", 1);
  }

 protected:
  void pressed() override {
    play_sequence("creature hurt");
    instance_destroy();
    g.focus = 2;
  }
};

void scared(Instance&) { write<player_parent>(&P::scared, 1); }

// Through the engine: the oil oozes at the end of its own picture, and drips again later.
void oozes(Instance&, int ended) {
  constexpr int kFirstDrop = 0, kSecondDrop = 3;  // after its own picture, after the fourth
  const char* drop = ended == kFirstDrop    ? "obj_kam_oljadrop1"
                     : ended == kSecondDrop ? "obj_kam_oljadrop2"
                                            : nullptr;
  if (ended == kFirstDrop)
    if (obj_enginesave* c = engine_room()) c->das_oil = 1;
  if (!drop) return;
  set_active(drop, true);
  world().each(object_named(drop), [](Instance& d) { static_cast<kam_oil_drop&>(d).drip(2); });
}

void got_away(Instance& self) {
  g.wacket = kRemoveRequest;
  g.hasfish = 21;
  write<player_parent>(&P::roid, 1);
  if (const TalkKit* it3 = talk_family("It3"))
    create_line(*it3, girl(25), read<player_parent>(&P::xv) + kGirlLineDx, kGirlLineY);
  self.instance_destroy();
}

const FigureRow kEscape[] = {
    {.object = "obj_kamen_hurt",
     .sprite = "spr_kamen_hurt",
     .step_frames = 3,
     .next = "obj_kamen_hurtloop",
     .on_end = scared,
     .defaults = {.depth = 5},
     .then = {"spr_kam_scare2"},
     .then_keeps_frame = true,
     .on_picture = [](Instance& self, int) { scared(self); }},
    {.object = "obj_kamen_hurtloop",
     .sprite = "spr_kamen_hurtloop",
     .step_frames = 3,
     .next = "obj_kamen_engbye",
     .on_end = [](Instance&) { write<player_parent>(&P::direction, 0.0); },
     .defaults = {.depth = 5},
     .plays = 2},
    {.object = "obj_kamen_engbye",
     .sprite = "spr_kamen_engbye",
     .step_frames = 3,
     .on_create = [](Instance&) { play_effect("snd_kamahurt", 1.1); },
     .on_end = got_away,
     .defaults = {.depth = 5},
     .then = {"spr_kam_getaway2", "spr_kam_getaway3", "spr_kam_getaway4", "spr_kam_getaway5",
              "spr_kam_getaway6", "spr_kam_getaway7"},
     .then_keeps_frame = true,
     .on_picture = oozes},
};
NYLA_ROWS(figure, kEscape)

// Her line after the get-away gives the screen back.
const TalkRow kGone[] = {
    {.line = girl(25), .next = end_talk()},
};
NYLA_TALK_ROWS("It3", kGone)

}  // namespace

NYLA_DEFINE(engine_creature)
NYLA_ROWS(engine_creature, kCreature)
NYLA_DEFINE(obj_engkamala_big, .sprite = "spr_engkamala_big", .depth = -90)
NYLA_DEFINE(kam_oil_drop)

const Sequence kCreatureHurt{
    .name = "creature hurt",
    .cues = {{.frame = 15,
              .act =
                  [](Instance&) {
                    replace_all("obj_kamen_standloop", "obj_kamen_hurt");
                    play_effect("snd_c3wisphauka");
                    play_effect("snd_explosion");
                  }}},
};

// Its frames in a loop, one every 3 frames.
void engine_creature::create() {
  engine_spot::create();
  image_speed = 1.0 / 3;
}

void engine_creature::alarm(int n) {
  if (n == kCloseViewAlarm) {
    nyla::create<obj_engkamala_big>(0, 0);
    return;
  }
  engine_spot::alarm(n);
}

// The empty bucket makes her wonder; the full one starts the drenching (no pose).
void engine_creature::accepted(const AcceptedItem& a) {
  hotspot::accepted(a);
  if (a.when != bucket_is_full) ask_pose(&P::wonder, def().pose_alarm);
}

// Transparent until it drips; one that has dripped before shows again at entry.
void kam_oil_drop::create() {
  image_alpha = 0;
  if (const obj_enginesave* c = engine_room(); c && c->das_oil == 1) alarm_[0] = 1;
}

void kam_oil_drop::alarm(int n) {
  if (n != 0) return;
  image_alpha += 0.1;
  if (image_alpha >= 1)
    image_alpha = 1;
  else
    alarm_[0] = 1;
}

}  // namespace nyla::game
