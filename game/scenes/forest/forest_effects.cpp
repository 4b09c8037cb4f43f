/*
 * Runs the pill that flees from the girl in three clearings, and builds room content the clearings
 * share. The pill's step() waits until she has walked to it, then arrive_here() hides the
 * interface and starts a list of timed cues that pose her, send the pill off to the left and at
 * last save the game and destroy it. The story counter `secondplay` decides whether a pill still
 * belongs in its clearing. In the net trap clearing step() also watches for the cat, whose arrival
 * there lets the alarm replace girl and cat with the trapped figure.
 */
#include "game/scenes/forest/forest_effects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_codes.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_ch2red_ground, .sprite = "spr_ch2red_ground", .depth = 8)
NYLA_DEFINE(obj_ch2red_veins, .sprite = "spr_ch2red_veins", .depth = 6)
NYLA_DEFINE(obj_duotinechase, .sprite = "spr_duotinechase")

// --- the runaway pill -----------------------------------------------------------------

namespace {

constexpr int kPillId = 1, kPillLabel = 1;
// Alarm 0 is taken too, by hand_off(), and kRunCues belongs to the cue list, so a new alarm needs
// another number.
enum PillAlarm { kRun = 1, kRunCues = 2, kTrapSprings = 5, kRefusalPose = 6 };
constexpr double kPillRun = 5;
constexpr double kTrapCatX = 402, kTrapCatY = 296;

// What the pill does once the girl has reached it, counted from her arrival.
CueAction run_off() {
  return [](Instance& pill) { pill.set_hspeed(-kPillRun); };
}
CueAction pickup_pose() {
  return [](Instance&) { write<player_parent>(&player_parent::pickup, 1); };
}
// Order matters: the story writes come before scrSave() so that the save holds them, and the pill
// destroys itself last. hideall, set on the girl's arrival, is released here, except in the net
// trap clearing while obj_mid_nylaspeak_ch4 exists.
CueAction gone(Rm room, void (*writes)()) {
  return [room, writes](Instance& pill) {
    if (room != Rm::traproom || !exists_named("obj_mid_nylaspeak_ch4")) g.hideall = 0;
    if (writes) writes();
    scrSave();
    pill.instance_destroy();
  };
}

// The clearings the pill waits in: where the girl stands to reach it, where the eye shows,
// the thought on her arrival (none in the net trap clearing, where it waits for the cat),
// the last `secondplay` it stays for, and its run.
struct PillRoom {
  Rm room;
  PathPoint stand, eye;
  int thought;
  double stays_up_to;
  std::vector<Cue> run;
};

// A cue's number is its frame. In the port clearing the pill starts at 10 and is gone at 90, so it
// covers about 80 * 5 = 400 pixels. The last cue there and in the moose clearing sets `secondplay`
// one above stays_up_to (11 against 10, 12 against 11), which keeps the pill from staying when the
// room is entered again.
const PillRoom kPillRooms[] = {
    {.room = Rm::portroom,
     .stand = {300, 308},
     .eye = {252, 300},
     .thought = 9,
     .stays_up_to = 10,
     .run = {{1, pickup_pose()},
             {10, run_off()},
             {90, gone(Rm::portroom,
                       [] {
                         g.secondplay = 11;
                         g.midtalky = 4;
                       })}}},
    {.room = Rm::mooseroom,
     .stand = {466, 386},
     .eye = {414, 362},
     .thought = 205,
     .stays_up_to = 11,
     .run = {{1, pickup_pose()}, {10, run_off()}, {100, gone(Rm::mooseroom, [] { g.secondplay = 12; })}}},
    {.room = Rm::traproom,
     .stand = {418, 298},
     .eye = {362, 292},
     .thought = 0,
     .stays_up_to = 12,
     .run = {{30, run_off()}, {120, gone(Rm::traproom, nullptr)}}},
};

const HotspotDef kPill{.id = kPillId, .facing = 180, .states = {{.label = kPillLabel}}};

const PillRoom& pill_room() {
  for (const PillRoom& r : kPillRooms)
    if (g.lastroom == r.room) return r;
  // In a room without a row the port clearing's values apply, so callers need no check.
  return kPillRooms[0];
}

}  // namespace

const HotspotDef& obj_duotinechase::def() const { return kPill; }

void obj_duotinechase::create() {
  scene_spot::create();
  // Set after the base create() so that these values stand. arrive_here() compares the girl's
  // place with them.
  xx = pill_room().stand.x;
  yy = pill_room().stand.y;
  stand_still(*this);
  spd = 2;
  katten = 0;
}

void obj_duotinechase::depth_against_girl_and_cat() {
  if (!exists<player_parent>()) return;
  take_depth_near(*this, {.girl = -3, .cat = -1, .both = -1, .behind = 3});
}

void obj_duotinechase::arrive_here() {
  const PillRoom& r = pill_room();
  // The click stays pending until she has stopped exactly at the stand point, so this is tried
  // again each step.
  if (g.clicked != kPillId || g.stoppedmoving != 1 || !girl_stands_at(xx, yy)) return;
  // An item in use but none marked: wait, with the click kept.
  if (g.use4 > 0 && g.marked <= 0) return;
  write<player_parent>(&player_parent::direction, 180);
  // With a marked item in use the pill refuses it and does not run. Her pose follows one frame
  // later by alarm.
  if (g.use4 > 0) {
    caption_refusal();
    g.clicked = 0;
    alarm_[kRefusalPose] = 1;
    return;
  }
  play_effect("snd_theredpill");
  play_effect("snd_bushmovement");
  // While textdraw is 1 the caption line clears message4 in its step. The trap branch below never
  // calls caption_thought(), so the refusal has to be ended here.
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.clicked = 0;
  g.hideall = 1;
  alarm_[kRun] = 1;
  run_.start(*this, r.run, kRunCues);
  // No thought: the caption is emptied instead, and katten 1 makes step() look out for the cat.
  if (r.thought == 0) {
    // In the net trap clearing the pill waits for the cat.
    katten = 1;
    g.stringpos = 0;
    g.message4 = 0;
    g.messagetime = 0;
    return;
  }
  caption_thought(r.thought);
}

void obj_duotinechase::step() {
  item_parent4::step();
  // Tested before anything else, so a pill whose time has passed goes in its first step and cannot
  // be clicked.
  if (g.secondplay > pill_room().stays_up_to) {
    instance_destroy();
    return;
  }
  depth_against_girl_and_cat();
  if (g.clicked == kPillId && !exists<obj_eye>()) nyla::create<obj_eye>(pill_room().eye.x, pill_room().eye.y);
  if (pointer_over(*this)) g.item4 = kPillLabel;
  arrive_here();
  // The cat must stand on this point exactly. Moving katten on to 2 lets the trap spring just
  // once.
  if (katten == 1 && read<midnight_parent>(&midnight_parent::xv) == kTrapCatX &&
      read<midnight_parent>(&midnight_parent::yv) == kTrapCatY) {
    katten = 2;
    alarm_[kTrapSprings] = 2;
    cat_face(180);
  }
}

void obj_duotinechase::alarm(int n) {
  // The cue list gets each alarm first; what it does not claim falls through to the switch.
  if (run_.alarm(*this, n)) return;
  switch (n) {
    case 0: hand_off(); break;
    case kRun:
      // Plays the picture backward in a loop, going from frame 0 to the last one. With spd 2 it
      // changes every second frame.
      image_index = image_index <= 0 ? Real(last_frame(*this)) : image_index - 1;
      alarm_[kRun] = spd.i();
      break;
    case kRefusalPose: write<player_parent>(&player_parent::pickup, 1); break;
    case kTrapSprings: {
      // The girl and the cat are caught together: both give way to the net's figure.
      const ObjectId trapped = object_named("obj_nylatrap_trapped");
      // Checked before anyone is removed: replace_by() destroys the girl even without a successor,
      // and the cat would be lost as well.
      if (trapped == kNoObject) break;
      const ObjectId cat = read<midnight_parent>(&midnight_parent::catinst, kNoObject);
      if (cat > 0) world().each(cat, [](Instance& c) { c.instance_destroy(); });
      // The girl is replaced only if she is in one of these two poses.
      each<obj_nyla_blink>([&](obj_nyla_blink& girl) { replace_by(girl, trapped); });
      each<obj_nyla_headright>([&](obj_nyla_headright& girl) { replace_by(girl, trapped); });
      break;
    }
    default: break;
  }
}

// `light_creation` is used only when `light` is true; otherwise it is dropped.
std::vector<Placed> red_layers(bool light, std::function<void(Instance&)> light_creation) {
  std::vector<Placed> p = {{"obj_redsky", 0, 0}, {"obj_ch2red_ground", 0, 280}, {"obj_ch2red_veins", 0, 0}};
  if (light) p.push_back({"obj_ch2red_veinlight", 0, 0, std::move(light_creation)});
  return p;
}

// Music and outdoor are overwritten whatever the caller set; the other members pass through
// unchanged.
RoomContent clearing(RoomContent c) {
  c.music = Music::forest;
  c.outdoor = true;
  return c;
}

// The berry plants no clearing places.
namespace {
const HotspotDef kUnplacedBerries[] = {berry_plant("obj_c4berries_bush2", "spr_c4berries_bush2"),
                                       berry_plant("obj_c4berries_tree2", "spr_c4berries_tree2")};
}  // namespace
NYLA_ROWS(scene_spot, kUnplacedBerries)

}  // namespace nyla::game
