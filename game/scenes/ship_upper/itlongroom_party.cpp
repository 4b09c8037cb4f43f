// The birthday party's actors: chains of state figures that play their pictures and become
// the next, or wait until a line of the talk swaps them. The host jumps out, stands, sits
// down with the girl, talks seated and runs out; the girl walks to her seat, sits, talks
// towards him or the cat, blows the candles out, is frightened by the blackout, gets up and
// walks away; the small host speaks from the doorway; the cat jumps off the table.
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"
#include "game/scenes/ship_upper/itlongroom.hpp"
#include "game/scenes/ship_upper/itlongroom_party.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
constexpr auto dadera = other;

// The host's seated pictures and his surprise stand here, the standing host by his feet.
constexpr double kSeatedX = -7, kSeatedY = -2, kStandingX = 740, kStandingY = 416;

void say(TalkLine line, double lx, double ly) {
  if (const TalkKit* k = talk_family("It3")) create_line(*k, line, lx, ly);
}
void music_at_volume(const char* song, bool looped) {
  const SoundId s = world().sound(song);
  audio().set_gain(s, g.musicvol, 0);
  audio().play(s, looped);
}

// A blink, then a rest of 60 to 90 frames before the next.
int blinks_again() { return irandom_range(60, 90); }

void seated_place(Instance& self) {
  self.x = kSeatedX;
  self.y = kSeatedY;
}
void standing_place(Instance& self) {
  self.x = kStandingX;
  self.y = kStandingY;
  self.image_xscale = -1;
}
void small_host_place(Instance& self) {
  self.x = kSmallHostX;
  self.y = kSmallHostY;
  self.image_xscale = self.image_yscale = kSmallHostScale;
}

// The lights are on: the host jumps out to his song, the fire crackles, the world is sane.
void surprise_starts(Instance& self) {
  seated_place(self);
  play_effect("snd_birthdayprice");
  play_effect("snd_fireplace");
  g.insanemode = 0;
  music_at_volume("m_dadera", true);
}
void surprise_over(Instance&) {
  say(dadera(4), 550, 30);
  write<player_parent>(&P::shun, 1);
}

const FigureRow kHost[] = {
    {.object = "obj_itbirth_suprise",
     .sprite = "spr_itbirth_suprise",
     .step_frames = 3,
     .first_step = 3,
     .on_create = surprise_starts,
     .on_end = surprise_over,
     .defaults = {.depth = 1}},
    {.object = "obj_itbirth_afterprise",
     .sprite = "spr_itbirth_afterprise",
     .step_frames = 3,
     .first_step = 3,
     .next = "obj_itbirth_blink",
     .on_create = seated_place,
     .defaults = {.depth = 1}},
    {.object = "obj_itbirth_blink",
     .sprite = "spr_itbirth_blink",
     .step_frames = 3,
     .again = blinks_again,
     .next = "obj_itbirth_blink",
     .on_create = standing_place,
     .defaults = {.depth = 1}},
    {.object = "obj_itbirth_talk2",
     .sprite = "spr_itbirth_talk2",
     .step_frames = 3,
     .next = "obj_itbirth_blink",
     .on_create = standing_place,
     .defaults = {.depth = 1}},
    {.object = "obj_itbirth_sittalk1",
     .sprite = "spr_itbirth_sittalk1",
     .step_frames = 3,
     .next = "obj_itbirth_sitblink",
     .defaults = {.depth = 1}},
    {.object = "obj_itbirth_sittalk2",
     .sprite = "spr_itbirth_sittalk2",
     .step_frames = 3,
     .next = "obj_itbirth_sitblink",
     .defaults = {.depth = 1}},
    {.object = "obj_itbirth_run1",
     .sprite = "spr_itbirth_run1",
     .step_frames = 4,
     .first_step = 4,
     .next = "obj_itbirth_run2",
     .defaults = {.depth = 1}},
};
NYLA_ROWS(figure, kHost)

}  // namespace

// --- the seated host ----------------------------------------------------------------------

NYLA_DEFINE(seated_host)
NYLA_DEFINE(obj_itbirth_sitdown, .sprite = "spr_itbirth_sitdown", .depth = 1)
NYLA_DEFINE(running_host)

namespace {
const FigureRow kSeated[] = {
    {.object = "obj_itbirth_sitblink",
     .sprite = "spr_itbirth_sitblink",
     .step_frames = 3,
     .again = blinks_again,
     .next = "obj_itbirth_sitblink",
     .defaults = {.depth = 1}},
};
NYLA_ROWS(seated_host, kSeated)
}  // namespace

// A leftover of the picture's fitting: the arrow keys move him a pixel.
void seated_host::key_press(Key k) {
  switch (k) {
    case Key::Left: x -= 1; break;
    case Key::Right: x += 1; break;
    case Key::Up: y -= 1; break;
    case Key::Down: y += 1; break;
    default: break;
  }
}

namespace {
enum SitAlarm { kSitsDown = 0, kGetsUp = 1 };
constexpr int kSitSpd = 3;
}  // namespace

void obj_itbirth_sitdown::create() {
  image_speed = 0;
  image_index = 0;
  seated_place(*this);
}

void obj_itbirth_sitdown::sit_down() { alarm_[kSitsDown] = kSitSpd; }

void obj_itbirth_sitdown::get_up() {
  image_index = last_frame(*this);
  alarm_[kGetsUp] = kSitSpd;
}

void obj_itbirth_sitdown::alarm(int n) {
  if (n == kSitsDown && play_forward(*this, kSitsDown, kSitSpd)) {
    say(dadera(7), 600, 30);
    if (const ObjectId talks = object_named("obj_itbirth_sittalk1"); talks != kNoObject)
      world().change(*this, talks);
  } else if (n == kGetsUp && play_backward(*this, kGetsUp, kSitSpd)) {
    replace_by(*this, "obj_itbirth_run1");
  }
}

// The host runs out: a footstep as he leaves his second picture, his last picture fading.
namespace {
void host_footstep() { play_effect("snd_daderametalwalk", random().random_range(0.7, 0.8)); }
void footstep_off_the_second(Instance& self) {
  if (self.image_index == 1) host_footstep();
}

void runs_out_of_the_door(Instance&) {
  if (long_door* d = front_door()) d->open_in(2);
  replace_all("obj_Bnyla_Blowscared", "obj_Bnyla_turnMid");
}

const FigureRow kRunning[] = {
    {.object = "obj_itbirth_run2",
     .sprite = "spr_itbirth_run2",
     .step_frames = 3,
     .first_step = 3,
     .next = "obj_itbirth_run3",
     .on_step = footstep_off_the_second,
     .defaults = {.depth = 1}},
    {.object = "obj_itbirth_run3",
     .sprite = "spr_itbirth_run3",
     .step_frames = 3,
     .first_step = 3,
     .on_create = runs_out_of_the_door,
     .on_step = footstep_off_the_second,
     .on_end =
         [](Instance& self) {
           host_footstep();
           self.instance_destroy();
         },
     .defaults = {.depth = 1}},
};
NYLA_ROWS(running_host, kRunning)
}  // namespace

// His last picture fades out in 10 frames; the rest of it plays unseen.
void running_host::step() {
  figure::step();
  static const ObjectId last_run = object_named("obj_itbirth_run3");
  if (object_index() == last_run && image_alpha > 0) image_alpha -= 0.1;
}

// --- the seated girl ----------------------------------------------------------------------

namespace {

// She has sat down: the host's chair is taken too.
void girl_sits(Instance&) {
  for (const char* standing : {"obj_itbirth_blink", "obj_itbirth_talk2"})
    world().each(object_named(standing), [](Instance& host) {
      if (auto* sits = dynamic_cast<obj_itbirth_sitdown*>(replace_by(host, "obj_itbirth_sitdown")))
        sits->sit_down();
    });
}
void girl_sat(Instance&) {
  if (obj_itlongsave* c = long_room()) c->is_nono = 1;
}

const FigureRow kGirl[] = {
    {.object = "obj_Bnyla_sitdown",
     .sprite = "spr_Bnyla_sitdown",
     .step_frames = 3,
     .first_step = 3,
     .next = "obj_Bnyla_blink",
     .on_create = girl_sits,
     .on_end = girl_sat},
    {.object = "obj_Bnyla_blink",
     .sprite = "spr_Bnyla_blink",
     .step_frames = 3,
     .again = [] { return irandom_range(50, 90); },
     .next = "obj_Bnyla_blink"},
    {.object = "obj_Bnyla_itTalk",
     .sprite = "spr_Bnyla_itTalk",
     .step_frames = 3,
     .back = Back::AtOnce,
     .next = "obj_Bnyla_blink"},
    {.object = "obj_Bnyla_midTalk",
     .sprite = "spr_Bnyla_midTalk",
     .step_frames = 3,
     .back = Back::AtOnce,
     .next = "obj_Bnyla_midblink"},
    {.object = "obj_Bnyla_midblink",
     .sprite = "spr_Bnyla_midblink",
     .step_frames = 3,
     .again = blinks_again,
     .next = "obj_Bnyla_midblink"},
    {.object = "obj_Bnyla_sadtalk",
     .sprite = "spr_Bnyla_sadtalk",
     .step_frames = 3,
     .again = blinks_again,
     .next = "obj_Bnyla_sadtalk"},
    {.object = "obj_Bnyla_turnMid",
     .sprite = "spr_Bnyla_turnMid",
     .step_frames = 4,
     .next = "obj_Bnyla_midTalk",
     .on_end = [](Instance&) { say(girl(19), 400, 80); }},
    {.object = "obj_Bnyla_getup", .sprite = "spr_Bnyla_getup", .step_frames = 3, .next = "obj_Bgran_walk2"},
    // The cat jumps off the table and is free again.
    {.object = "obj_midjumptable",
     .sprite = "spr_midjumptable",
     .step_frames = 2,
     .first_step = 2,
     .on_create =
         [](Instance& self) {
           self.image_index = 10;
           self.image_xscale = -1;
         },
     .on_end =
         [](Instance& self) {
           if (midnight_parent* c = cat_controller()) {
             c->state = "UP";
             c->activity = "EXAMINE";
             c->catinst = obj_midnight::object_id();
             c->alarm_at(kCatPerformAlarm) = 1;
           }
           nyla::create<obj_midnight>(464, 280);
           self.instance_destroy();
         }},
};
NYLA_ROWS(figure, kGirl)

}  // namespace

// --- the candles and the blackout's fright ---------------------------------------------

NYLA_DEFINE(obj_Bnyla_blows, .sprite = "spr_Bnyla_blows")
NYLA_DEFINE(scared_girl)

namespace {
constexpr int kBlowSpd = 3, kBlowBreath = 4, kBlowPause = 20;
}  // namespace

void obj_Bnyla_blows::create() {
  image_speed = 0;
  image_index = 0;
  play_effect("snd_blowcandol");
  alarm_[0] = kBlowSpd;
}

// Up to her breath, a pause, then on to the end: the flames turn to smoke.
void obj_Bnyla_blows::alarm(int n) {
  if (n != 0 || image_index >= last_frame(*this)) return;
  image_index = image_index + 1;
  if (image_index >= last_frame(*this)) {
    replace_all("obj_itlong_candlefire", "obj_itlong_blowi");
    return;
  }
  alarm_[0] = image_index == kBlowBreath ? kBlowPause : kBlowSpd;
}

namespace {
enum ScaredAlarm { kShakeStops = 1, kHostCries = 2 };
constexpr int kShakeFrames = 30, kCryFrames = 10;

const FigureRow kScared[] = {
    {.object = "obj_Bnyla_Blowscared",
     .sprite = "spr_Bnyla_Blowscared",
     .step_frames = 3,
     .on_create = [](Instance&) { nyla::create<obj_twinbrate>(0, 0).shake = 1; },
     .on_end = [](Instance& self) { self.alarm_[kShakeStops] = kShakeFrames; }},
};
NYLA_ROWS(scared_girl, kScared)
}  // namespace

void scared_girl::alarm(int n) {
  if (n == kShakeStops) {
    destroy_all<obj_twinbrate>();
    view_back();
    alarm_[kHostCries] = kCryFrames;
  } else if (n == kHostCries) {
    say(dadera(27), 600, 30);
    replace_all("obj_itbirth_sitblink", "obj_itbirth_sittalk1");
  } else {
    figure::alarm(n);
  }
}

// --- the small host in the doorway ----------------------------------------------------------

namespace {
const FigureRow kSmallHost[] = {
    {.object = "obj_mrdadera_talk3",
     .sprite = "spr_mrdadera_talk3",
     .step_frames = 3,
     .back = Back::AtOnce,
     .next = "obj_engit_blink",
     .on_create = small_host_place,
     .defaults = {.depth = 5}},
};
NYLA_ROWS(figure, kSmallHost)
}  // namespace

// --- the girl's two walks -------------------------------------------------------------------

NYLA_DEFINE(party_walk)

namespace {

constexpr double kSizeStep = 0.015, kArrived = 0.99, kWalkSpeed = 4.5;
enum WalkAlarm { kGrow = 0, kEnds = 1 };

// To her seat: she grows to full size as she comes forward; seated, the pill bottle goes.
void to_her_seat(Instance& self) {
  create_named("obj_Bnyla_sitdown", 0, 0);
  write<obj_pillbottle>(&obj_pillbottle::image_alpha, 0.0);
  self.instance_destroy();
}

// Away from the table: the cat jumps down, the girl is free and the party is over.
void leaves_the_table(Instance&) {
  write<player_parent>(&P::direction, kFacesLeft);
  world().each(object_named("obj_itlong_midchair"), [](Instance& chair) { chair.depth = -4; });
  if (const midnight_parent* c = cat_controller(); c && c->catinst > 0)
    replace_all(c->catinst, "obj_midjumptable");
}
void party_over(Instance& self) {
  const double size = depth_value(1);
  Instance& girl = nyla::create<obj_nyla_blink>(330, 290);
  girl.image_xscale = girl.image_yscale = size;
  g.pc = 25;
  g.grabber = 20;
  g.hideall = 0;
  if (obj_itlongsave* c = long_room()) c->is_nono = 0;
  scrSave();
  self.instance_destroy();
  write<obj_pillbottle>(&obj_pillbottle::image_alpha, 1.0);
}

const PartyWalkRow kWalks[] = {
    {.object = "obj_Bnyla_walk",
     .defaults = {.sprite = "spr_Bnyla_walk"},
     .to_x = 424,
     .to_y = 344,
     .mirrored = true,
     .size_to = 1,
     .on_end = to_her_seat},
    {.object = "obj_Bgran_walk2",
     .defaults = {.sprite = "spr_Bgran_walk2"},
     .from_x = 424,
     .from_y = 344,
     .to_x = 330,
     .to_y = 290,
     .size_from = 1,
     .size_to = 0.77,
     .on_create = leaves_the_table,
     .on_end = party_over},
};
NYLA_ROWS(party_walk, kWalks)

}  // namespace

void party_walk::create() {
  const PartyWalkRow& r = *row<PartyWalkRow>();
  if (r.from_x >= 0) {
    x = r.from_x;
    y = r.from_y;
  }
  image_index = 0;
  image_speed = 0.8;
  spd = 2;
  g.stoppedmoving = 1;
  write<obj_eye>(&obj_eye::destroy, 1);
  size = r.size_from > 0 ? r.size_from : depth_value(1);
  image_xscale = r.mirrored ? -size : size;
  image_yscale = size;
  start_open_path(*this, mypath, {{r.to_x, r.to_y}}, kWalkSpeed, true);
  alarm_[kGrow] = spd.i();
  if (r.on_create) r.on_create(*this);
}

void party_walk::alarm(int n) {
  const PartyWalkRow& r = *row<PartyWalkRow>();
  if (n == kGrow) {
    const bool grows = r.size_to > size;
    if (grows ? size < r.size_to : size > r.size_to) size = size + (grows ? kSizeStep : -kSizeStep);
    image_xscale = r.mirrored ? -size : size;
    image_yscale = size;
    alarm_[kGrow] = spd.i();
  } else if (n == kEnds && r.on_end) {
    r.on_end(*this);
  }
}

void party_walk::step() {
  if (path_index != kNone && path_position >= kArrived) {
    path_end_now();
    alarm_[kEnds] = 1;
  }
  // Her steps on the metal floor, each at a pitch of its own.
  static const SoundId steps = world().sound("snd_metalnylawalk");
  if (g.sound_on == 1 && !audio().is_playing(steps)) {
    audio().set_pitch(steps, choose({0.85, 0.89, 0.91, 0.95, 0.97, 1.0}));
    audio().play(steps, false);
  }
}

void party_walk::cleanup() { release_path(mypath); }

}  // namespace nyla::game
