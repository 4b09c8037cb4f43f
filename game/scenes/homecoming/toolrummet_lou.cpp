// The tool room's small creature (`obj_lou_*`) and its friend (`obj_varod_*`): one object a
// look, each stepping its pictures one every 3 frames unless its row says otherwise. The
// talks swap the creature's looks through the controller's actor; the looks start the lines
// that wait for their pictures. Its standing look is also its hot spot.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/sounds.hpp"
#include "game/scenes/homecoming/toolrummet.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

constexpr int kSpd = 3, kCreatureDepth = 2, kFriendDepth = 1;
constexpr double kCreatureSpeed = 5, kFriendSpeed = 6;

void say(TalkLine line) {
  if (const TalkKit* k = talk_family("Kotten")) create_line(*k, line, 0, 0);
}

// The small steps of the two while they run, each at a pitch of its own.
void patter() {
  if (!sound_playing("snd_kottestep")) play_effect("snd_kottestep", random().random_range(0.7, 0.89));
}

// --- the creature standing: its hot spot ----------------------------------------------------------

// Plays its blink, rests on its first picture a while, and blinks again. A press opens the
// talk its story has reached, and a frame later it turns to talk; the leather opens the
// close-up that hands it over.
struct lou_standing : scene_spot {
  NYLA_OBJECT(lou_standing, scene_spot)
  void create() override;
  void alarm(int n) override;
  void answer() override;
};

constexpr int kBlinkAlarm = 5, kTurnAlarm = 6;

void offer_leather(hotspot&) {
  caption_no_refusal();
  g.stringpos = 0;
  g.messagetime = kCaptionTime;
  create_named("obj_toolrum_bigclose", 0, 0);
}

const HotspotDef kStanding[] = {
    {.object = "obj_lou_standblink",
     .defaults = {.sprite = "spr_lou_standblink", .depth = kCreatureDepth},
     .id = 2,
     .xx = 600,
     .yy = 264,
     .eye_x = 668,
     .eye_y = 202,
     .facing = kFacesRight,
     .state = [] { return g.plank == 31 ? 1 : 0; },
     .states = {{.label = 104, .talk = {.family = "Kotten", .first = other(1)}},
                {.label = 104, .talk = {.family = "Kotten", .first = other(12)}}},
     .accepts = {{.item = kLeather, .effect = offer_leather}}},
};

void lou_standing::create() {
  scene_spot::create();
  stand_still(*this);
  alarm_[kBlinkAlarm] = kSpd;
}

void lou_standing::alarm(int n) {
  if (n == kBlinkAlarm) {
    if (image_index >= last_frame(*this)) {
      image_index = 0;
      alarm_[kBlinkAlarm] = irandom_range(60, 90);
    } else {
      image_index = image_index + 1;
      alarm_[kBlinkAlarm] = kSpd;
    }
    return;
  }
  if (n == kTurnAlarm) {
    replace_by(*this, state() == 1 ? "obj_lou_prat3" : "obj_lou_prat2");
    return;
  }
  scene_spot::alarm(n);
}

void lou_standing::answer() {
  if (start_state_talk()) alarm_[kTurnAlarm] = 1;
}

// --- the creature's other looks ------------------------------------------------------------------

ObjectDefaults creature(const char* sprite) { return {.sprite = sprite, .depth = kCreatureDepth}; }

// Where the creature stands once it has got up from its fall.
constexpr double kRisenX = -45, kRisenY = -30;

const FigureRow kLooks[] = {
    // Drawn out by the noise, it talks to its friend and holds there until the girl answers.
    {.object = "obj_lou_talkfriend",
     .step_frames = kSpd,
     .on_create =
         [](Instance& f) {
           f.x = kCreatureX;
           f.y = kCreatureY;
         },
     .on_end = [](Instance&) { say(other(1)); },
     .defaults = creature("spr_lou_talkfriend")},
    {.object = "obj_lou_seenyla",
     .step_frames = kSpd,
     .next = "obj_lou_seenylablink",
     .defaults = creature("spr_lou_seenyla")},
    {.object = "obj_lou_seenylablink",
     .step_frames = kSpd,
     .hold = [] { return irandom_range(30, 90); },
     .next = "obj_lou_seenylablink",
     .defaults = creature("spr_lou_seenylablink")},
    {.object = "obj_lou_standup",
     .step_frames = kSpd,
     .on_end =
         [](Instance& f) {
           say(other(2));
           replace_by(f, "obj_lou_standblink");
         },
     .defaults = creature("spr_lou_standup")},
    // A short gesture at an answer, there and back.
    {.object = "obj_lou_prat1",
     .step_frames = kSpd,
     .back = Back::AtOnce,
     .next = "obj_lou_standblink",
     .defaults = creature("spr_lou_prat1")},
    // Into the jammed door, while the girl steps aside; the room's controller takes it from
    // its last picture.
    {.object = "obj_lou_goIn",
     .step_frames = kSpd,
     .on_create = [](Instance&) { girl_becomes("obj_toolrum_nylawalk"); },
     .on_end = [](Instance&) { play_sequence("burst"); },
     .defaults = creature("spr_lou_goIn")},
    // Out of the burst door in a tumble; the girl shies, then marvels.
    {.object = "obj_lou_opendoor",
     .step_frames = kSpd,
     .first_step = 6,
     .on_create = [](Instance&) { play_effect("snd_breakwell"); },
     .on_step =
         [](Instance& f) {
           if (f.image_index == 5) play_effect("snd_babyfall");
         },
     .on_end =
         [](Instance&) {
           write<player_parent>(&P::shun, 1);
           play_sequence("opened");
         },
     .defaults = creature("spr_lou_opendoor")},
    {.object = "obj_lou_getup",
     .step_frames = kSpd,
     .on_end =
         [](Instance& f) {
           say(other(16));
           f.instance_destroy();
           create_named("obj_lou_prat3", kRisenX, kRisenY);
         },
     .defaults = creature("spr_lou_getup")},
    // The friend jumps down and runs.
    {.object = "obj_varod_jump",
     .step_frames = kSpd,
     .next = "obj_varod_run",
     .on_step =
         [](Instance& f) {
           if (f.image_index == 5) play_effect("snd_kottestep");
         },
     .defaults = {.sprite = "spr_varod_jump", .depth = kFriendDepth}},
};

// The two talking looks: pictures the talk swaps.
const PictureRow kTalking[] = {
    {.object = "obj_lou_prat2", .defaults = creature("spr_lou_prat2")},
    {.object = "obj_lou_prat3", .defaults = creature("spr_lou_prat3")},
};

// --- the friend arriving and the two running off ------------------------------------------------

// The friend peeps out, rests on its last picture a while, and looks again from its sixth.
struct obj_varod_arrive : Instance {
  NYLA_OBJECT(obj_varod_arrive, Instance)
  void create() override {
    play_effect("snd_tinybush");
    stand_still(*this);
    alarm_[0] = kSpd;
  }
  void alarm(int n) override {
    if (n == 1) {
      image_index = kLooksAgainFrom;
      alarm_[0] = kSpd;
      return;
    }
    if (image_index >= last_frame(*this)) {
      alarm_[1] = irandom_range(60, 90);
      return;
    }
    image_index = image_index + 1;
    alarm_[0] = kSpd;
  }
  static constexpr int kLooksAgainFrom = 5;
};

// The friend's run across the floor; at its end the creature turns and speaks.
struct obj_varod_run : Instance {
  NYLA_OBJECT(obj_varod_run, Instance)
  void create() override {
    x = 468;
    y = 404;
    image_speed = 0.5;
    if (const PathId way = path_named("vuzodazod_path"); way != kNone)
      path_start(way, kFriendSpeed, PathEnd::Stop, true);
  }
  void step() override { patter(); }
  void path_end() override {
    instance_destroy();
    actor_becomes("obj_lou_prat2");
    say(other(18));
  }
};

// The creature's run off: the girl is free at once, the leather is its, and it runs on its
// small steps to the end of its way, where it stays until she leaves.
struct obj_lou_run : Instance {
  NYLA_OBJECT(obj_lou_run, Instance)
  void create() override {
    x = 0;
    y = 0;
    if (scene_controller* c = scene_room()) c->release_in(2);
    image_speed = 0.5;
    if (const PathId way = path_named("vuvar_path"); way != kNone)
      path_start(way, kCreatureSpeed, PathEnd::Stop, false);
    g.plank = 40;
    g.lader = kRemoveRequest;
  }
  void step() override {
    if (path_index != kNone) patter();
  }
};

}  // namespace

NYLA_ROWS(lou_standing, kStanding)
NYLA_ROWS(figure, kLooks)
NYLA_ROWS(picture, kTalking)
NYLA_DEFINE(lou_standing)
NYLA_DEFINE(obj_varod_arrive, .sprite = "spr_varod_arrive", .depth = kFriendDepth)
NYLA_DEFINE(obj_varod_run, .sprite = "spr_varod_run", .depth = kFriendDepth)
NYLA_DEFINE(obj_lou_run, .sprite = "spr_lou_run", .depth = kCreatureDepth)

}  // namespace nyla::game
