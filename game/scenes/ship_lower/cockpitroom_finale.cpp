// The cockpit's part of Dadera's third talks: the girl asks him for help while he pedals under
// the red alert, and, once the guest has left the ship, the goodbye: his last words, the
// explosion, the two hugs and his last walk, and the long fade to the crash.
#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/ship_dadera.hpp"
#include "game/scenes/framework/walk.hpp"
#include "game/scenes/ship_lower/cockpitroom.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_lastward_walk, .sprite = "spr_lastward_walk", .depth = kDaderaDepth)

namespace {

using P = player_parent;
constexpr auto dadera = other;
constexpr double kHisX = 160, kHisY = 30;

// The first instance of his current actor, or nullptr.
Instance* dadera_now() {
  const obj_bike_body* body = the<obj_bike_body>();
  return body && body->mritpit > 0 ? world().first(body->mritpit) : nullptr;
}

void shake_screen() { nyla::create<obj_twinbrate>(0, 0).shake = 1; }

void talks_sideways() { actor_becomes("obj_itpit_cykelprat"); }

void too_late() {
  actor_becomes("obj_itpit_talk1");
  g.fade_music = 1;
}
void crash_announced() {
  actor_becomes("obj_itpit_talk2");
  g.fade_music = 0;
  g.beato = 5;
}
void explosion() {
  if (g.sound_on != 1) return;
  play_effect("snd_explosion");
  static const SoundId alarm = world().sound("snd_super_alarm");
  if (audio().is_playing(alarm)) return;
  audio().set_gain(alarm, 0.5, 1);
  audio().play(alarm, false);
}
// The hug's picture shows her: she goes from the room in whatever pose she is (her scared one
// as a rule).
void her_hug() {
  destroy_all<nyla_girl>();
  create_named("obj_lasthug_nyla", 0, 0);
}
void his_hug() { actor_becomes("obj_lasthug_dadera"); }

const TalkRow kCockpitTalk[] = {
    // Asking him for help while he pedals (set 3 is offered by his line 37).
    {.line = girl(33), .next = dadera(37), .x = kHisX, .y = kHisY, .effect = talks_sideways},
    {.line = girl(34), .next = dadera(35), .x = kHisX, .y = kHisY, .effect = talks_sideways},
    {.line = girl(35), .next = dadera(36), .x = kHisX, .y = kHisY, .effect = talks_sideways},
    {.line = dadera(35), .next = end_talk(), .effect = dadera_pedals_on},
    {.line = dadera(36), .next = end_talk(), .effect = dadera_pedals_on},
    // The goodbye.
    {.line = girl(30), .next = dadera(32), .x = kHisX, .y = kHisY, .effect = too_late},
    {.line = dadera(32),
     .next = dadera(33),
     .x = 240,
     .y = kHisY,
     .pose = &P::scared,
     .effect = crash_announced},
    {.line = dadera(33), .next = girl(31), .x = 390, .y = 60, .effect = explosion},
    {.line = girl(31), .effect = her_hug},
    {.line = dadera(38), .effect = his_hug},
};
NYLA_TALK_ROWS("It3", kCockpitTalk)

constexpr int kStepAlarm = 0, kLineAlarm = 2;
constexpr int kCatGoesAt = 9;
constexpr int kAfterWalk = 2;

// Her hug shakes the ship and brings the song on; the cat goes at its tenth picture. Held on
// its last picture, 30 frames later it lets him step back and walk to the door.
void her_hug_begins(Instance& hug) {
  hug.x = hug.y = 0;
  cat_face(0);
  shake_screen();
  static const SoundId song = world().sound("m_driving");
  audio().set_gain(song, g.musicvol, 0);
  audio().play(song, true);
}
void the_cat_goes(Instance& hug) {
  if (hug.image_index != kCatGoesAt) return;
  if (const midnight_parent* cat = the<midnight_parent>(); cat && cat->catinst > 0)
    world().each(cat->catinst, [](Instance& c) { c.instance_destroy(); });
}
void he_walks_away(Instance&) {
  if (Instance* him = dadera_now()) {
    nyla::create<obj_lastward_walk>(him->x, him->y);
    him->instance_destroy();
  }
}

// His hug shakes the ship until the long fade, which comes 60 frames after its last picture.
const FigureRow kHugs[] = {
    {.object = "obj_lasthug_nyla",
     .sprite = "spr_lasthug_nyla",
     .step_frames = 4,
     .end_hold = 30,
     .on_create = her_hug_begins,
     .on_step = the_cat_goes,
     .on_end = he_walks_away,
     .defaults = {.sprite = "spr_lasthug_nyla", .depth = -20}},
    {.object = "obj_lasthug_dadera",
     .sprite = "spr_lasthug_dadera",
     .step_frames = 3,
     .first_step = 2,
     .end_hold = 60,
     .on_create =
         [](Instance& hug) {
           hug.x = hug.y = 0;
           shake_screen();
         },
     .on_end = [](Instance&) { nyla::create<obj_longfadein>(0, 0); },
     .defaults = {.sprite = "spr_lasthug_dadera", .depth = -20}},
};
NYLA_ROWS(figure, kHugs)

}  // namespace

// --- his last walk -------------------------------------------------------------------------

void obj_lastward_walk::create() {
  image_index = 0;
  image_speed = 0.5;
  spd = 2;
  alarm_[kStepAlarm] = spd.i();
  start_open_path(*this, mypath, {{500, y}, {542, 335}}, 4, true);
}

void obj_lastward_walk::alarm(int n) {
  if (n == kStepAlarm && image_xscale > 0.95) {
    image_xscale -= 0.01;
    image_yscale -= 0.01;
    alarm_[kStepAlarm] = spd.i();
  }
  if (n == kLineAlarm) {
    if (const TalkKit* k = talk_family("It3")) create_line(*k, dadera(38), 500, 30);
    create_named("obj_itpit_talk3", x, y);
    instance_destroy();
  }
}

void obj_lastward_walk::step() { dadera_metal_steps(*this); }

void obj_lastward_walk::path_end() {
  if (image_speed == 0) return;
  destroy_all<obj_twinbrate>();
  alarm_[kLineAlarm] = kAfterWalk;
  image_speed = 0;
  sprite_index = world().sprite("spr_mrdadera_blink");
}

void obj_lastward_walk::cleanup() { release_path(mypath); }

}  // namespace nyla::game
