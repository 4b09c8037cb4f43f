// Dadera in the cockpit: a chain of actors on and by his bicycle, each playing its frames and
// giving way to the next, the hot spot on him while he pedals, and the flyer of the items he
// gives back.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"
#include "game/scenes/ship_lower/cockpitroom.hpp"

namespace nyla::game {

// Dadera is always replaced, never switched: each actor plays its pictures on alarms and, at the
// last one, creates its successor and destroys itself. Getting on leads through a turn into talk;
// from the sideways seat he loops between two idle actors until a turn backwards puts him on the
// pedals again. The turning actor joins these stages and needs a direction from its creator before
// it moves. The globals insanemode and pillskap1 carry state across the changes, the first
// choosing the pictures and, while he pedals, his answers. The flyer at the end runs on its own
// path and then hands over to the talking rider.
NYLA_DEFINE(obj_itpit_cyklar, .sprite = "spr_daderai_cyklar")
NYLA_DEFINE(obj_itpit_cykelturn)
NYLA_DEFINE(turned_rider)
NYLA_DEFINE(obj_itpit_sidebike)
NYLA_DEFINE(obj_itpit_cykeltalkblink)
NYLA_DEFINE(obj_daderai_getonbike, .sprite = "spr_daderai_getonbike")
NYLA_DEFINE(obj_getstuffback, .sprite = "spr_getstuffback", .depth = kCloseupDepth)

namespace {

using P = player_parent;

// Alarm 0 plays pictures forwards and alarm 1 backwards, except in obj_itpit_cyklar, where alarm 1
// is the hot spot's hand-off. Keep the two meanings apart when moving code between actors.
constexpr int kPlayAlarm = 0, kBackAlarm = 1, kGetOffAlarm = 3;
constexpr int kGetOffWait = 10;
// Where the standing Dadera lands when he has climbed off.
constexpr double kStandX = 330, kStandY = 354;

// The standing actors and the one that talks sideways from the bicycle.
const FigureRow kFigures[] = {
    {.object = "obj_itpit_standblink",
     .sprite = "spr_itpit_standblink",
     .step_frames = 2,
     .again = [] { return irandom_range(60, 90); },  // a rest on his first picture between blinks
     .next = "obj_itpit_standblink",
     .on_create =
         [](Instance& a) {
           seat_beside_bike(a);
           g.pillskap1 = 19;  // off the bicycle: its wheels stop
         }},
    // Without the depth rule on creation: the body's rule takes it from its next step.
    {.object = "obj_itpit_talk1",
     .sprite = "spr_itpit_talk1",
     .step_frames = 2,
     .back = Back::AtOnce,
     .next = "obj_itpit_standblink"},
    {.object = "obj_itpit_talk2", .sprite = "spr_itpit_talk2", .speed = 0, .on_create = seat_beside_bike},
    {.object = "obj_itpit_talk3", .sprite = "spr_itpit_talk3", .speed = 0, .on_create = seat_beside_bike},
    {.object = "obj_itpit_cykelprat",
     .sprite = "spr_daderai_cykelprat",
     .step_frames = 3,
     .back = Back::AtOnce,
     .next = "obj_itpit_sidebike",
     .on_create = seat_on_bike},
};
NYLA_ROWS(figure, kFigures)

// A picture for each mind, found once.
struct Pictures {
  // Both ids are looked up once, but now() reads insanemode on each call, so a caller that asks
  // every step follows a change at once. Any value other than 1 gives the sane picture.
  SpriteId sane, mad;
  Pictures(const char* s, const char* m) : sane(world().sprite(s)), mad(world().sprite(m)) {}
  SpriteId now() const { return g.insanemode == 1 ? mad : sane; }
};

// Dadera's pedalling loop, once.
void pedalling_sound() {
  // Mounting starts the loop and the pedalling actor asks for it again on creation; the is_playing
  // test keeps a second copy from sounding over the first.
  static const SoundId loop = world().sound("snd_itcyklar");
  if (g.sound_on == 1 && !audio().is_playing(loop)) audio().play(loop, true);
}

// Setting the chain is enough: the bike parts whose row follows the chain copy its image_speed in
// their own step.
void set_wheels(double speed) {
  static const ObjectId chain = object_named("obj_bike_chain");
  world().each(chain, [&](Instance& c) { c.image_speed = speed; });
}

const Pictures& pedalling() {
  static const Pictures p("spr_daderai_cyklar", "spr_itcrazy_cykfront");
  return p;
}

// The new actor stands still until turn_to_girl or turn_back arms one of its alarms, so call one
// of them on the result. The caller also has to destroy the old actor itself.
obj_itpit_cykelturn& turn_at(const Instance& from) {
  return nyla::create<obj_itpit_cykelturn>(from.x, from.y);
}

}  // namespace

// --- pedalling, and the hot spot on him ------------------------------------------------

namespace {
constexpr int kHandOffAlarm = 1, kGuggaAlarm = 2, kRefusalAlarm = 4, kLaughAlarm = 5, kTurnAlarm = 6;
constexpr int kTurnAfterLaugh = 10, kTurnDelay = 2;
// The values are indexes into the states of kDaderaSpot, so both lists must keep the same order:
// kHelpTalk is 2 and picks the entry that starts with girl(33).
enum CyklarState { kRepeatTalk, kFinaleTalk, kHelpTalk, kLaughs, kNothing };

// His talks start with her line at (330, 80); the state picks which.
const HotspotDef kDaderaSpot{
    .object = "obj_itpit_cyklar",
    .id = 17,
    .xx = 480,
    .yy = 340,
    .eye_x = 272,
    .eye_y = 158,
    .facing = kFacesLeft,
    .states = {{.label = 22,
                .pose = &P::gugga,
                .refusal_pose = &P::pickup,
                .talk = {.family = "It2", .first = girl(11), .x = 330, .y = 80}},
               {.label = 22,
                .pose = &P::gugga,
                .refusal_pose = &P::pickup,
                .talk = {.family = "It3", .first = girl(30), .x = 330, .y = 80}},
               {.label = 22,
                .refusal_pose = &P::pickup,
                .talk = {.family = "It3", .first = girl(33), .x = 330, .y = 80}},
               {.label = 22, .refusal_pose = &P::pickup},
               {.label = 22, .refusal_pose = &P::pickup}},
    .hand_off_alarm = kHandOffAlarm,
    .pose_alarm = kGuggaAlarm,
    .refusal_alarm = kRefusalAlarm,
};
}  // namespace

const HotspotDef& obj_itpit_cyklar::def() const { return kDaderaSpot; }

void obj_itpit_cyklar::fields(FieldVisitor& v) {
  scene_spot::fields(v);
  v("spd", spd);
}

// image_speed is 0 because alarm 0 turns the pictures, one every 3 frames; the bicycle's body
// copies this image_index to the pedal, which keeps his feet and the pedal together.
void obj_itpit_cyklar::create() {
  scene_spot::create();
  seat_on_bike(*this);
  spd = 3;
  image_speed = 0;
  image_index = 0;
  sprite_index = pedalling().now();
  alarm_[kPlayAlarm] = spd.i();
  set_wheels(0.4);
  g.pillskap1 = 21;
  pedalling_sound();
}

// The order of the tests is the priority. With insanemode 0, hasfish 24 and pc 25 the result is
// kFinaleTalk, because hasfish is asked first; an insanemode of 1 overrides all the later tests.
int obj_itpit_cyklar::state() const {
  if (g.insanemode == 1) return kLaughs;
  if (g.insanemode != 0) return kNothing;
  if (g.hasfish >= 24) return kFinaleTalk;
  if (g.pc == 25) return kHelpTalk;
  if (g.head == 20 && g.pillskap2 == 20) return kNothing;
  return kRepeatTalk;
}

// The usual answer runs first; only the help talk and the laughing state add the chain of alarm 5,
// which laughs, and alarm 6, which turns him.
void obj_itpit_cyklar::answer() {
  write<obj_text4>(&obj_text4::textdraw, 0);
  scene_spot::answer();
  const int s = state();
  if (s == kHelpTalk || s == kLaughs) alarm_[kLaughAlarm] = 1;
}

void obj_itpit_cyklar::alarm(int n) {
  switch (n) {
    case kPlayAlarm:
      // Wraps by hand: with 8 pictures, index 7 goes to 0 rather than 8.
      image_index = image_index + 1 >= image_number() ? 0.0 : image_index.v + 1;
      alarm_[kPlayAlarm] = spd.i();
      return;
    case kLaughAlarm: {
      write<player_parent>(&P::unsure, 1);
      static const SoundId laugh = world().sound("snd_clownlaugh");
      if (g.sound_on == 1 && !audio().is_playing(laugh)) {
        audio().set_pitch(laugh, random().random_range(0.85, 1));
        audio().play(laugh, false);
      }
      // Armed outside the sound test, so he turns 10 frames later even when the sound is off or
      // the laugh is still playing.
      alarm_[kTurnAlarm] = kTurnAfterLaugh;
      return;
    }
    case kTurnAlarm:
      turn_at(*this).turn_to_girl(kTurnDelay, false);
      instance_destroy();
      return;
    // The hand-off, pose and refusal alarms named in kDaderaSpot are handled by the base; dropping
    // this line would leave them unanswered.
    default: scene_spot::alarm(n);
  }
}

void obj_itpit_cyklar::step() {
  // Chosen anew every step, so a change of mind swaps the picture while he pedals, without
  // restarting the cycle.
  sprite_index = pedalling().now();
  scene_spot::step();
}

// --- turning toward her and back -------------------------------------------------------

void obj_itpit_cykelturn::create() {
  seat_on_bike(*this);
  spd = 3;
  talking = 0;
  static const Pictures turning("spr_daderai_cykelturn", "spr_itcrazy_turn");
  sprite_index = turning.now();
  image_speed = 0;
  image_index = 0;
  g.pillskap1 = 21;
}

// The delay is the wait before the first change of picture. The flag decides the end of the turn:
// a spoken line and the talking actor, or the silent blinking one.
void obj_itpit_cykelturn::turn_to_girl(int delay, bool talks) {
  talking = talks ? 1 : 0;
  alarm_[kPlayAlarm] = delay;
}

// With from_turned the turn starts at its last picture; otherwise it starts from the current one,
// which is 0 straight after create().
void obj_itpit_cykelturn::turn_back(int delay, bool from_turned) {
  if (from_turned) image_index = last_frame(*this);
  alarm_[kBackAlarm] = delay;
}

void obj_itpit_cykelturn::alarm(int n) {
  if (n == kPlayAlarm && play_forward(*this, kPlayAlarm, spd.i())) {
    if (talking == 1) {
      // Only the line depends on finding the talk family; he changes into the talking actor either
      // way.
      if (const TalkKit* k = talk_family("It2")) create_line(*k, other(5), 160, 30);
      replace_by(*this, "obj_itpit_cykelprat");
    } else {
      replace_by(*this, obj_itpit_cykeltalkblink::object_id());
    }
  }
  if (n == kBackAlarm && play_backward(*this, kBackAlarm, spd.i())) replace_by(*this, "obj_itpit_cyklar");
}

// Works on whatever actor the body last noted in mritpit, and does nothing without a body or a
// noted actor. Each turn is created before its actor goes, since it takes its position from him.
void dadera_pedals_on() {
  const obj_bike_body* body = the<obj_bike_body>();
  if (!body || body->mritpit <= 0) return;
  world().each(body->mritpit, [](Instance& a) {
    turn_at(a).turn_back(3);
    a.instance_destroy();
  });
}

// --- seated sideways -------------------------------------------------------------------

const Pictures& turned_pictures(const Instance& rider) {
  // Sane, the two sideways actors have different pictures; mad, they share one.
  static const Pictures side("spr_daderai_sidecykel", "spr_itcrazy_cyklar");
  static const Pictures blink("spr_daderai_bikenylablink", "spr_itcrazy_cyklar");
  return rider.is<obj_itpit_sidebike>() ? side : blink;
}

void turned_rider::create() {
  seat_on_bike(*this);
  sprite_index = turned_pictures(*this).now();
  spd = 3;
  image_speed = 0;
  image_index = 0;
  alarm_[kPlayAlarm] = spd.i();
}

void turned_rider::step() {
  const Pictures& p = turned_pictures(*this);
  // The world has just turned sane: he goes back to pedalling.
  if (g.insanemode == 0 && sprite_index == p.mad) {
    turn_at(*this).turn_back(kTurnDelay, false);
    instance_destroy();
    return;
  }
  // Has to follow the test above, which recognises the change by the mad picture left from the
  // previous step. Assigned earlier, it would hide the change and he would stay seated sideways.
  sprite_index = p.now();
}

void obj_itpit_sidebike::create() {
  turned_rider::create();
  amount = 0;
  maxamount = irandom_range(5, 10);
}

// One call in which play_forward returns true counts as one run. With maxamount 5, runs 1 to 4
// start again from picture 0 and the fifth hands over to the blinking actor.
void obj_itpit_sidebike::alarm(int n) {
  if (n != kPlayAlarm || !play_forward(*this, kPlayAlarm, spd.i())) return;
  amount += 1;
  if (amount >= maxamount) {
    replace_by(*this, obj_itpit_cykeltalkblink::object_id());
    return;
  }
  image_index = 0;
  alarm_[kPlayAlarm] = spd.i();
}

// Sane, one blink leads back to the sideways seat, which draws a new number of runs. Mad, he turns
// back to the pedals after a single run, so the laugh's detour ends by itself.
void obj_itpit_cykeltalkblink::alarm(int n) {
  if (n != kPlayAlarm || !play_forward(*this, kPlayAlarm, spd.i())) return;
  if (g.insanemode == 1) {
    turn_at(*this).turn_back(spd.i());
    instance_destroy();
  } else {
    replace_by(*this, obj_itpit_sidebike::object_id());
  }
}

// --- getting on and off ----------------------------------------------------------------

void obj_daderai_getonbike::create() {
  seat_on_bike(*this);
  spd = 3;
  offin = 0;
  image_speed = 0;
  image_index = 0;
  alarm_[kPlayAlarm] = spd.i();
}

// Call it after create(), which has already armed the mounting. It reverses that: last picture
// first, a wait of 10 frames on alarm 3, one more frame, then alarm 1 plays backwards.
void obj_daderai_getonbike::get_off() {
  offin = 1;
  image_index = last_frame(*this);
  alarm_[kPlayAlarm] = 0;
  alarm_[kGetOffAlarm] = kGetOffWait;
}

// Mounting ends with the loop sounding and a turn that talks. Dismounting ends by stopping the
// loop and creating the standing actor, whose own creation sets pillskap1 to 19.
void obj_daderai_getonbike::alarm(int n) {
  if (n == kPlayAlarm && play_forward(*this, kPlayAlarm, spd.i())) {
    pedalling_sound();
    turn_at(*this).turn_to_girl(3, true);
    instance_destroy();
  }
  if (n == kGetOffAlarm) alarm_[kBackAlarm] = 1;
  if (n == kBackAlarm && play_backward(*this, kBackAlarm, spd.i())) {
    audio().stop(world().sound("snd_itcyklar"));
    create_named("obj_itpit_standblink", kStandX, kStandY);
    instance_destroy();
  }
}

// --- the items he gives back -----------------------------------------------------------

namespace {
constexpr int kFlightAlarm = 0;
constexpr int kFlightWait = 30;
constexpr double kFlightSpeed = 12, kInventoryX = 28, kInventoryY = 420;
}  // namespace

void obj_getstuffback::create() {
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  g.focus = 1;
  alarm_[kFlightAlarm] = kFlightWait;
  image_index = 0;
  image_speed = 0;
  play_effect("snd_pickupstuff");
}

void obj_getstuffback::alarm(int n) {
  if (n != kFlightAlarm) return;
  start_open_path(*this, mypath, {{kInventoryX, kInventoryY}}, kFlightSpeed, true);
  g.focus = 2;
}

void obj_getstuffback::step() {
  // The fade waits for the second half of the path, then takes 0.1 a step, about ten steps from
  // full opacity. Only when nothing is left to see do the line, the change of actor and the
  // release of the focus follow, once, since the flyer then destroys itself.
  if (path_position <= 0.5) return;
  image_alpha -= 0.1;
  if (image_alpha > 0) return;
  if (const TalkKit* k = talk_family("It2")) create_line(*k, other(14), 100, 30);
  actor_becomes("obj_itpit_cykelprat");
  g.focus = 0;
  menu_button_fade(0);
  instance_destroy();
}

void obj_getstuffback::cleanup() { release_path(mypath); }

}  // namespace nyla::game
