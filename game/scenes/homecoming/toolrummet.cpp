// The tool room: the girl shakes the jammed door, forces it with the crowbar and so brings out
// a small creature; for the piece of leather it bursts the door open while she steps aside.
// Its rows: the door and the grave cross, the leather close-up, her walk aside, and the
// controller's sequences (the creature back on later visits, the burst door).
#include "game/scenes/homecoming/toolrummet.hpp"

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_closeup.hpp"
#include "game/scenes/framework/sounds.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

constexpr int kOpenAlarm = 3, kShakeAlarm = 5, kOpenStep = 3;
constexpr double kStandY = 264, kDoorStandX = 640, kNearStandX = 600;

// While the creature waits for its leather the door is not the girl's to try.
bool door_answers() { return g.plank != 30 && g.plank != 31; }
int door_state() { return g.plank >= 32 ? 1 : 0; }

const HotspotDef kDoor[] = {
    {.object = "obj_toolrum_door",
     .defaults = {.sprite = "spr_toolrum_door", .depth = 5},
     .x = 618,
     .y = 40,
     .id = 1,
     .xx = kDoorStandX,
     .yy = kStandY,
     .eye_x = 672,
     .eye_y = 152,
     .facing = kFacesRight,
     .active = door_answers,
     .state = door_state,
     .states = {{.label = 15,
                 .thoughts = {306, 307},
                 .pose = &P::pickup,
                 .refusal_pose = &P::pickup,
                 .poses = {&P::doorside, &P::wonder}},
                {.label = 15, .thoughts = {296, 308, 353}, .refusal_pose = &P::pickup}},
     .accepts = {{.item = kCrowbar, .when = [] { return g.plank < 30; }}}},
};
const HotspotDef kCross[] = {
    {.object = "obj_toolclick_kors",
     .defaults = {.sprite = "spr_toolclick_kors", .visible = false},
     .x = 366,
     .y = 100,
     .id = 14,
     .xx = 350,
     .yy = 270,
     .eye_x = 406,
     .eye_y = 128,
     .facing = kFacesRight,
     .states = {{.label = 102,
                 .thoughts = {348, 342, 343},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::gugga, &P::wonder, &P::gugga}}}},
};

// --- the door shaken and forced ---------------------------------------------------------------

// The door rattles in four nudges three frames apart and comes back where it stood; a shake
// the girl gives it has its sound first.
struct Nudge {
  double dx, dy;
};
constexpr Nudge kNudges[] = {{-2, -1}, {2, 1}, {2, 1}, {-2, -1}};

std::vector<Cue> shake(int from, bool sound) {
  std::vector<Cue> cues;
  if (sound) cues.push_back({.frame = from, .act = [](Instance&) { play_effect("snd_forcedoor"); }});
  int at = from + 2;
  for (const Nudge n : kNudges) {
    cues.push_back({.frame = at, .act = [n](Instance& door) {
                      door.x += n.dx;
                      door.y += n.dy;
                    }});
    at += 3;
  }
  return cues;
}

// The noise brings the creature out, talking, and the music turns.
void creature_comes(Instance&) {
  create_named("obj_lou_talkfriend", kCreatureX, kCreatureY);
  stop_sound("m_tombs");
  sound_gain("m_forest", g.musicvol);
  loop_sound("m_forest");
}

std::vector<Cue> forced() {
  std::vector<Cue> cues = shake(15, false);
  cues.push_back({.frame = 90, .act = creature_comes});
  return cues;
}

// Frames from the girl's arrival.
const std::vector<Cue> kShaken = shake(1, true);
const std::vector<Cue> kForced = forced();

// --- the leather close-up and the walk aside ------------------------------------------------------

// The leather in close-up; the press that closes it hands it over and the creature speaks.
struct obj_toolrum_bigclose : scene_closeup {
  NYLA_OBJECT(obj_toolrum_bigclose, scene_closeup)
  void create() override {
    scene_closeup::create();
    g.focus = 1;
    g.hideall = 1;
    play_effect("snd_sewastian");
  }

 protected:
  void pressed() override {
    if (const TalkKit* k = talk_family("Kotten")) create_line(*k, other(14), 0, 0);
    actor_becomes("obj_lou_prat1");
    instance_destroy();
    g.focus = 2;
  }
};

// From the creature's stand point to the side, where she turns to watch the door.
const WalkRow kWalkAside[] = {
    {.object = "obj_toolrum_nylawalk",
     .path = {{510, kStandY}},
     .path_speed = 3.5,
     .image_speed = 0.6,
     .becomes_mirrored = true,
     .becomes_direction = kFacesRight},
};

// --- the controller ------------------------------------------------------------------------------

// On later visits the creature waits for the leather, standing where it stood.
void creature_waits(Instance&) {
  if (g.plank == 30 || g.plank == 31) create_named("obj_lou_standblink", kCreatureX, kCreatureY);
}

// The creature has gone into the door: a crash, the well's echo, and the door bursts open
// with the creature tumbling out.
void into_the_door(Instance&) {
  play_effect("snd_breakdoor");
  set_alpha("obj_lou_goIn", 0);
}
void door_bursts(Instance&) {
  const ObjectId in_door = object_named("obj_lou_goIn");
  if (in_door == kNoObject) return;
  replace_all(in_door, "obj_lou_opendoor");
  each<toolrum_door>([](toolrum_door& d) { d.open(); });
}

void girl_marvels(Instance&) {
  if (const TalkKit* k = talk_family("Kotten")) create_line(*k, girl(14), 0, 0);
  write<player_parent>(&P::gugga, 1);
}

const SceneRow kToolRoom{
    .actors = {"obj_lou_getup", "obj_lou_goIn", "obj_lou_opendoor", "obj_lou_prat1", "obj_lou_prat2",
               "obj_lou_prat3", "obj_lou_run", "obj_lou_seenyla", "obj_lou_standup", "obj_lou_seenylablink",
               "obj_lou_standblink", "obj_lou_talkfriend"},
    .actor_name = "lou",
    .sequences = {{.name = "entry", .cues = {{.frame = 1, .act = creature_waits}}},
                  {.name = "burst",
                   .cues = {{.act = into_the_door},
                            {.frame = 50, .act = [](Instance&) { play_effect("snd_breakwell"); }},
                            {.frame = 90, .act = door_bursts}}},
                  {.name = "opened", .cues = {{.frame = 60, .act = girl_marvels}}}},
};

}  // namespace

NYLA_ROWS(toolrum_door, kDoor)
NYLA_ROWS(scene_spot, kCross)
NYLA_ROWS(scene_walk, kWalkAside)
NYLA_DEFINE(toolrum_door)
NYLA_DEFINE(obj_toolrum_bigclose, .sprite = "spr_toolrum_bigclose", .depth = kCloseupDepth)
NYLA_DEFINE(obj_toolrumsave)

const SceneRow& obj_toolrumsave::scene() const { return kToolRoom; }

void obj_toolrumsave::story_entry() {
  actor = object_named("obj_lou_standblink");
  play("entry");
}

// --- the door --------------------------------------------------------------------------------------

void toolrum_door::create() {
  scene_spot::create();
  stand_still(*this);
  if (g.plank >= 32) image_index = last_frame(*this);
}

// The girl holding an item, or the door open, she stands nearer the creature's place.
void toolrum_door::step() {
  xx = g.use4 > 0 || g.plank >= 32 ? kNearStandX : kDoorStandX;
  scene_spot::step();
}

int toolrum_door::state() const { return door_state(); }

void toolrum_door::answer() {
  const bool shakes = state() == 0 && clicked[0] == 0;
  say_next_thought();
  if (shakes) cues.start(*this, kShaken, kShakeAlarm);
  // The first look into the open store: nothing to dig with.
  if (g.plank == 40) g.plank = 32;
}

void toolrum_door::accepted(const AcceptedItem&) {
  play_effect("snd_breakdoor");
  g.hideall = 1;
  caption_no_refusal();
  g.stringpos = 0;
  g.messagetime = kCaptionTime;
  cues.start(*this, kForced, kShakeAlarm);
}

void toolrum_door::open() { alarm_[kOpenAlarm] = kOpenStep; }

void toolrum_door::alarm(int n) {
  if (cues.alarm(*this, n)) return;
  if (n != kOpenAlarm) {
    scene_spot::alarm(n);
    return;
  }
  if (image_index >= last_frame(*this)) return;
  if (image_index == 1) play_effect("snd_portaldoor");
  image_index = image_index + 1;
  alarm_[kOpenAlarm] = kOpenStep;
}

NYLA_ROOM({
    .code = Rm::toolrummet,
    .controller = &obj_toolrumsave::object_id,
    .placed = in_order({placed_rows(kDoor, kCross)}),
    .blockers = floor_band(16, 24),  // y 256..383
    .arrows = {Rm::insidesem, Rm::none},
    .music = Music::cemetery,
    .outdoor = true,
    .depth = {1, 2},
    .talks = {"Kotten"},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
