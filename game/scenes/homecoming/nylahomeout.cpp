// Outside the girl's home: she and her cat talk on arrival and at the locked door, the cat
// hints at the plant rack, three flower pots hide a note (nylahomeout_pots.cpp), and with the
// note found the cat climbs the rack into the house. Then the door brings the doctor Zozud by
// car: he talks with the girl, takes her away, and the long fade leads to the car scene.
#include <algorithm>
#include <string>

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
#include "game/scenes/framework/scenery.hpp"
#include "game/scenes/framework/story_entry.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// The stories of the door and of the plant rack; each thought cycle keeps its own counter.
enum DoorState { kDoorShut, kDoorTalk, kDoorThoughts, kDoorHouseTalk };
int door_state() {
  if (g.rem_5 == 32) return kDoorTalk;
  if (g.rem_5 == 33) return kDoorThoughts;
  return g.rem_5 == 34 ? kDoorHouseTalk : kDoorShut;
}
enum RackState { kRackEarly, kRackHinted, kRackClimbed, kRackTalk };
int rack_state() {
  if (g.rem_5 <= 32) return kRackEarly;
  if (g.venty < 30 || g.venty == 31) return kRackTalk;
  return g.venty == 30 ? kRackHinted : kRackClimbed;
}

const HotspotDef kPots[] = {
    {.object = "obj_nhomeclick_pots",
     .defaults = {.sprite = "spr_nhomeclick_pots", .visible = false},
     .x = 150,
     .y = 236,
     .id = 1,
     .xx = 248,
     .yy = 300,
     .eye_x = 220,
     .eye_y = 260,
     .facing = kFacesLeft,
     .states = {{.label = 111, .pose = &P::wonder, .refusal_pose = &P::pickup}}},
};

const HotspotDef kRack[] = {
    {.object = "obj_nhomeclick_climb",
     .defaults = {.sprite = "spr_nhomeclick_climb", .visible = false},
     .x = 492,
     .y = 110,
     .id = 2,
     .xx = 462,
     .yy = 300,
     .eye_x = 522,
     .eye_y = 210,
     .facing = kFacesRight,
     .state = rack_state,
     .states = {{.label = 112,
                 .thoughts = {326, 327, 328},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::roid, &P::unsure, &P::wonder}},
                {.label = 112,
                 .thoughts = {242, 243, 245},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::roid, &P::unsure, &P::wonder}},
                {.label = 112,
                 .thoughts = {329, 330, 331},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::roid, &P::unsure, &P::wonder}},
                {.label = 112, .refusal_pose = &P::pickup}}},
};

const HotspotDef kWindows[] = {
    {.object = "obj_nhomeclick_winLeft",
     .defaults = {.sprite = "spr_nhomeclick_winLeft", .visible = false},
     .x = 160,
     .y = 150,
     .id = 3,
     .xx = 248,
     .yy = 300,
     .eye_x = 199,
     .eye_y = 196,
     .facing = kFacesLeft,
     .states = {{.label = 97, .thoughts = {241}, .pose = &P::angry, .refusal_pose = &P::pickup}},
     // Taken only while she is sane.
     .presses_when = [] { return g.insanemode == 0; }},
    {.object = "obj_nhomeclick_winMid",
     .defaults = {.sprite = "spr_nhomeclick_winMid", .visible = false},
     .x = 280,
     .y = 160,
     .id = 4,
     .xx = 336,
     .yy = 300,
     .eye_x = 310,
     .eye_y = 208,
     .facing = kFacesLeft,
     .states = {{.label = 97, .thoughts = {244}, .pose = &P::angry, .refusal_pose = &P::pickup}}},
    {.object = "obj_nhomeclick_winRajt",
     .defaults = {.sprite = "spr_nhomeclick_winRajt", .visible = false},
     .x = 420,
     .y = 168,
     .id = 6,
     .xx = 416,
     .yy = 300,
     .eye_x = 439,
     .eye_y = 210,
     .facing = kFacesRight,
     .states = {{.label = 97, .thoughts = {247}, .pose = &P::shun, .refusal_pose = &P::pickup}}},
    {.object = "obj_nhomeclick_winOpen",
     .defaults = {.sprite = "spr_nhomeclick_winOpen", .visible = false},
     .x = 316,
     .y = 46,
     .id = 7,
     .xx = 392,
     .yy = 300,
     .eye_x = 348,
     .eye_y = 84,
     .facing = kFacesLeft,
     .states = {{.label = 97,
                 .thoughts = {250, 251, 252},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::unsure, &P::gugga}}}},
    {.object = "obj_nhomeclick_winupRajt",
     .defaults = {.sprite = "spr_nhomeclick_winupRajt", .visible = false},
     .x = 396,
     .y = 46,
     .id = 10,
     .xx = 416,
     .yy = 300,
     .eye_x = 402,
     .eye_y = 80,
     .facing = kFacesRight,
     .states = {{.label = 97, .thoughts = {282}, .pose = &P::shun, .refusal_pose = &P::pickup}}},
};

const HotspotDef kDoor[] = {
    {.object = "obj_nhomeclick_door",
     .defaults = {.sprite = "spr_nhomeclick_door", .visible = false},
     .x = 350,
     .y = 150,
     .id = 5,
     .xx = 384,
     .yy = 300,
     .eye_x = 375,
     .eye_y = 216,
     .facing = kFacesLeft,
     .state = door_state,
     .states = {{.label = 15, .refusal_pose = &P::pickup},
                {.label = 15,
                 .pose = &P::doorback,
                 .refusal_pose = &P::pickup,
                 .talk = {.family = "Crash", .first = girl(12), .x = 384, .y = 60}},
                {.label = 15,
                 .thoughts = {246, 248, 249},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::sad, &P::wonder, &P::angry}},
                {.label = 15,
                 .pose = &P::doorback,
                 .refusal_pose = &P::pickup,
                 .talk = {.family = "ZozudH", .first = girl(1), .x = 300, .y = 140}}}},
};

}  // namespace

// --- the hot spots with ways of their own --------------------------------------------------

// The flower pots open their close-up.
struct home_pots_spot : scene_spot {
  NYLA_OBJECT(home_pots_spot, scene_spot)
  void answer() override;
};

// The plant rack: a press sends the cat to it, and its two talks start once the girl and the
// cat both stand in their places, whichever comes last.
struct home_rack_spot : scene_spot {
  NYLA_OBJECT(home_rack_spot, scene_spot)
  // Where the cat point sent from here came to rest: the talks wait for the cat there.
  Real xxx = kRackPointX, yyy = kRackPointY;
  void press(Button b) override;
  void step() override;
  void alarm(int n) override;
  bool arrival_waits() const override { return g.use4 == 0 && state() == kRackTalk; }
  NYLA_FIELDS(xxx, yyy)
};

// The door: with each talk she knocks and the cat is held.
struct home_door_spot : scene_spot {
  NYLA_OBJECT(home_door_spot, scene_spot)
  void answer() override;
  void alarm(int n) override;
};

NYLA_DEFINE(home_pots_spot)
NYLA_DEFINE(home_rack_spot)
NYLA_DEFINE(home_door_spot)
NYLA_ROWS(home_pots_spot, kPots)
NYLA_ROWS(home_rack_spot, kRack)
NYLA_ROWS(home_door_spot, kDoor)
NYLA_ROWS(scene_spot, kWindows)

// --- the controller ------------------------------------------------------------------------

struct obj_nylahomeoutsave : scene_controller {
  NYLA_OBJECT(obj_nylahomeoutsave, scene_controller)
  obj_nylahomeoutsave() : scene_controller(Rm::nylahomeout) {}
  Real gegga = 0;  // 1 once the car has come: the right fence stays behind its figures
  void alarm(int n) override;
  NYLA_FIELDS(gegga)

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
};
NYLA_DEFINE(obj_nylahomeoutsave)

// --- the fences, drawn over whoever stands behind their line -------------------------------

struct FenceRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double line = 0;                // who stands above it stands behind the fence
  int cat_depth = 0;              // the cat's, while she stands in front of a girl behind it
  bool gives_way_to_car = false;  // behind everyone once the car has come
  double x = 0, y = 0;            // where the room places it
};
struct home_fence : Instance {
  NYLA_OBJECT(home_fence, Instance)
  Real onTop = 0;  // 1 while both the girl and the cat stand behind the line
  void end_step() override;
  NYLA_FIELDS(onTop)
};
NYLA_DEFINE(home_fence)

// --- the figures that show in the empty yard -----------------------------------------------

struct YardFigureRow {
  const char* object = "";
  ObjectDefaults defaults{};
  int wait = 0;  // frames from the car's going to its first step into sight
  double x = 0, y = 0;
};
struct home_yard_figure : Instance {
  NYLA_OBJECT(home_yard_figure, Instance)
  Real fade = 0;  // 1 while it comes into sight
  Real fade_speed = 0.01, max_fade = 0.8;
  void create() override { image_alpha = 0; }
  void alarm(int n) override;
  void step() override;
  // Its row's wait, and then it comes into sight.
  void appear();
  NYLA_FIELDS(fade, fade_speed, max_fade)
};
NYLA_DEFINE(home_yard_figure)

// The curtain in the open window upstairs, stirring all the while.
struct obj_nhome_gardin : Instance {
  NYLA_OBJECT(obj_nhome_gardin, Instance)
  void create() override { image_speed = 0.4; }
};
NYLA_DEFINE(obj_nhome_gardin, .sprite = "spr_nhome_gardin", .depth = 6)

namespace {

constexpr int kSoundAlarm = 5, kRackTalkAlarm = 6, kRackSendAlarm = 2;
constexpr double kZozudX = 175, kZozudY = 390, kZozudLineX = 80, kZozudLineY = 120;
// Zozud and the grab stand in front of the fences; the car drives up behind them.
constexpr int kZozudDepth = -5, kCarDepth = 2, kGrabDepth = -5, kCarOverGrab = -7, kCarPieceDepth = -8;

const TalkKit& zozudh() { return *talk_family("ZozudH"); }
const TalkKit& crash() { return *talk_family("Crash"); }

void zozud_steps() {
  if (!audio().is_playing(world().sound("snd_zozudstep")))
    play_effect("snd_zozudstep", choose({0.83, 0.85, 0.9, 0.95, 0.89}));
}

// Removes every instance of the girl's present figure.
void girl_goes() {
  const int nyla = read<player_parent>(&P::nyla, int(kNoObject));
  if (nyla > 0) world().each(nyla, [](Instance& i) { i.instance_destroy(); });
}

// Zozud's figure plays its talk again with each line of his.
void zozud_talks_again() {
  world().each(object_named("obj_nhome_zozud_talk"), [](Instance& i) {
    if (auto* f = dynamic_cast<figure*>(&i)) f->restart(0);
  });
}

// The fences, their lines and the cat's depths; the left fence's line lies a little higher.
const FenceRow kFences[] = {
    {.object = "obj_nhome_staket_r",
     .defaults = {.sprite = "spr_nhome_staket_r"},
     .line = 342,
     .cat_depth = -5,
     .gives_way_to_car = true,
     .x = 560,
     .y = 292},
    {.object = "obj_nhome_staket_l",
     .defaults = {.sprite = "spr_nhome_staket_l"},
     .line = 338,
     .cat_depth = -9,
     .x = 0,
     .y = 292},
};

const FlickerRow kLamp[] = {
    {.object = "obj_nhome_lamplajt",
     .defaults = {.sprite = "spr_nhome_lamplajt", .depth = 5},
     .buzz_every_burst = false,
     .x = 452,
     .y = 118},
};

const YardFigureRow kYardFigures[] = {
    {.object = "obj_nhome_kamala1",
     .defaults = {.sprite = "spr_nhome_kamala1", .depth = 3},
     .wait = 10,
     .x = 96,
     .y = 300},
    {.object = "obj_nhome_kamala2",
     .defaults = {.sprite = "spr_nhome_kamala2", .depth = 3},
     .wait = 20,
     .x = 210,
     .y = 296},
    {.object = "obj_nhome_kamala3",
     .defaults = {.sprite = "spr_nhome_kamala3", .depth = 3},
     .wait = 30,
     .x = 300,
     .y = 330},
    {.object = "obj_nhome_kamala4",
     .defaults = {.sprite = "spr_nhome_kamala4", .depth = 3},
     .wait = 40,
     .x = 540,
     .y = 300},
    {.object = "obj_nhome_kamala5",
     .defaults = {.sprite = "spr_nhome_kamala5", .depth = 3},
     .wait = 50,
     .x = 680,
     .y = 340},
    {.object = "obj_nhome_valokas1",
     .defaults = {.sprite = "spr_nhome_valokas1", .depth = 3},
     .wait = 40,
     .x = 150,
     .y = 110},
    {.object = "obj_nhome_valokas2",
     .defaults = {.sprite = "spr_nhome_valokas2", .depth = 3},
     .wait = 20,
     .x = 440,
     .y = 84},
    {.object = "obj_nhome_valokas3",
     .defaults = {.sprite = "spr_nhome_valokas3", .depth = 3},
     .wait = 35,
     .x = 720,
     .y = 100},
};

// The cat up the rack into the house, the car's coming and going, Zozud's
// figures and the grab. Figures placed at (0, 0) are pictures drawn where the art has them.
const FigureRow kFigures[] = {
    {.object = "obj_nhome_midclimb",
     .sprite = "spr_nhome_midclimb",
     .step_frames = 3,
     .next = "obj_nhome_midclimb2",
     .on_create =
         [](Instance& f) {
           f.x = -4;
           f.y = 4;
         }},
    {.object = "obj_nhome_midclimb2",
     .sprite = "spr_nhome_midclimb2",
     .step_frames = 3,
     .on_end =
         [](Instance& f) {
           g.hideall = 0;
           g.venty = 32;
           g.rem_5 = 34;
           f.instance_destroy();
         }},
    {.object = "obj_nhome_carIn1",
     .sprite = "spr_nhome_carIn1",
     .speed = 0,
     .on_create =
         [](Instance& f) {
           f.image_alpha = 0;
           play_effect("snd_cararrive");
         },
     .defaults = {.depth = kCarDepth}},
    {.object = "obj_nhome_carIn2",
     .sprite = "spr_nhome_carIn2",
     .step_frames = 3,
     .next = "obj_nhome_carIn3",
     .defaults = {.depth = kCarDepth}},
    {.object = "obj_nhome_carIn3",
     .sprite = "spr_nhome_carIn3",
     .step_frames = 3,
     .next = "obj_nhome_carIn4",
     .defaults = {.depth = kCarDepth}},
    {.object = "obj_nhome_carIn4",
     .sprite = "spr_nhome_carIn4",
     .step_frames = 3,
     .next = "obj_nhome_carIn5",
     .defaults = {.depth = kCarDepth}},
    // It draws up and stands; the girl turns to it.
    {.object = "obj_nhome_carIn5",
     .sprite = "spr_nhome_carIn5",
     .step_frames = 3,
     .on_end = [](Instance&) { write<player_parent>(&P::stand, 1); },
     .defaults = {.depth = kCarDepth}},
    {.object = "obj_nhome_zozudOut",
     .sprite = "spr_nhome_zozudOut",
     .step_frames = 3,
     .on_create =
         [](Instance& f) {
           f.image_index = 4;
           play_effect("snd_cardooropen");
         },
     .defaults = {.depth = kZozudDepth}},
    {.object = "obj_nhome_zozud_talk",
     .sprite = "spr_nhome_zozud_talk",
     .step_frames = 2,
     .on_create =
         [](Instance& f) {
           f.x = kZozudX;
           f.y = kZozudY;
           create_line(zozudh(), other(1), kZozudLineX, kZozudLineY);
         },
     .defaults = {.depth = kZozudDepth}},
    {.object = "obj_nhome_grab1",
     .sprite = "spr_nhome_grab1",
     .step_frames = 3,
     .next = "obj_nhome_grab2",
     .on_create = [](Instance&) { girl_goes(); },
     .defaults = {.depth = kGrabDepth}},
    {.object = "obj_nhome_grab2",
     .sprite = "spr_nhome_grab2",
     .step_frames = 3,
     .next = "obj_nhome_grab3",
     .on_step = [](Instance&) { zozud_steps(); },
     .defaults = {.depth = kGrabDepth}},
    {.object = "obj_nhome_grab3",
     .sprite = "spr_nhome_grab3",
     .step_frames = 3,
     .next = "obj_nhome_grab4",
     .defaults = {.depth = kGrabDepth}},
    {.object = "obj_nhome_grab4",
     .sprite = "spr_nhome_grab4",
     .step_frames = 3,
     .defaults = {.depth = kGrabDepth}},
    {.object = "obj_nhome_carsmink",
     .sprite = "spr_nhome_carsmink",
     .speed = 0,
     .on_create =
         [](Instance& f) {
           f.x = 116;
           f.y = 254;
         },
     .defaults = {.depth = kCarPieceDepth}},
    {.object = "obj_nhome_carOut1",
     .sprite = "spr_nhome_carOut1",
     .step_frames = 4,
     .next = "obj_nhome_carOut2",
     .defaults = {.depth = kCarDepth}},
    {.object = "obj_nhome_carOut2",
     .sprite = "spr_nhome_carOut2",
     .step_frames = 4,
     .defaults = {.depth = kCarDepth}},
};

// The girl steps aside for Zozud and faces him; his walk up to her ends in the grab.
const WalkRow kWalks[] = {
    {.object = "obj_nhome_nylawalk",
     .path = {{418, 368}},
     .path_speed = 3.5,
     .image_speed = 0.6,
     .steps = true,
     .becomes_direction = kFacesLeft,
     .on_create = [](Instance& w) { w.image_xscale = -w.image_xscale; },
     .on_end = [](Instance&) { offer_answers(zozudh(), 1, true); },
     .step_sound = "snd_nyla_walk_hard",
     // The fences lie behind her on her way; their own sorting follows.
     .on_step = [](Instance&) { each<home_fence>([](home_fence& f) { f.depth = 1; }); }},
    {.object = "obj_nhome_zozudWalk",
     .defaults = {.sprite = "spr_nhome_zozudWalk", .depth = kZozudDepth},
     .path = {{336, 356}},
     .path_speed = 4,
     .image_speed = 0.5,
     .scale = 1,
     .steps = true,
     .becomes = "obj_nhome_grab1",
     .becomes_at = {0, 0},
     .step_sound = "snd_zozudstep",
     .step_pitches = {0.83, 0.85, 0.9, 0.95, 0.89}},
};

// --- the talks -------------------------------------------------------------------------------

// The house talk: Zozud's lines stand at (80, 120), hers at (300, 70).
const TalkRow kHouseTalk[] = {
    {.line = girl(1), .effect = [] { play_sequence("car"); }},
    {.line = other(1),
     .moves = Moves::Step,
     .effect = [] { swap_actor(read<player_parent>(&P::nyla, int(kNoObject)), "obj_nhome_nylawalk"); }},
    {.line = girl(2), .moves = Moves::Step, .next = other(2), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = girl(3), .moves = Moves::Step, .next = other(2), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = other(2), .moves = Moves::Choice, .next = more_answers(2)},
    {.line = girl(4), .moves = Moves::Step, .next = other(3), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = girl(5), .moves = Moves::Step, .next = other(3), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = other(3), .next = girl(6), .x = 300, .y = 70, .pose = &P::unsure},
    {.line = girl(6), .next = girl(7), .x = 300, .y = 70, .pose = &P::talknormal},
    {.line = girl(7), .next = other(4), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = other(4), .next = girl(8), .x = 300, .y = 70, .pose = &P::angry},
    {.line = girl(8), .next = other(5), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = other(5), .next = girl(9), .x = 300, .y = 70, .pose = &P::sad},
    {.line = girl(9), .next = other(6), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = other(6), .next = girl(10), .x = 300, .y = 70, .pose = &P::roid},
    {.line = girl(10), .next = other(7), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = other(7), .next = girl(11), .x = 300, .y = 70, .pose = &P::angry},
    {.line = girl(11), .next = other(8), .x = 80, .y = 120, .effect = zozud_talks_again},
    {.line = other(8), .figure = "obj_nhome_zozudWalk", .effect = [] { play_sequence("departure"); }},
};

// --- the car comes, and goes with her ----------------------------------------------------------

void set_alpha(Instance& i) { i.image_alpha = 1; }

const Sequence kCarComes{
    .name = "car",
    .cues = {{.frame = 30,
              .act =
                  [](Instance& c) {
                    create_named("obj_nhome_carIn1", 0, 0);
                    static_cast<obj_nylahomeoutsave&>(c).gegga = 1;
                  }},
             {.frame = 60, .act = each_of("obj_nhome_carIn1", set_alpha)},
             {.frame = 63, .act = [](Instance&) { replace_all("obj_nhome_carIn1", "obj_nhome_carIn2"); }},
             // It stands: 30 frames later Zozud gets out.
             {.until = at_end("obj_nhome_carIn5")},
             {.frame = 30,
              .act =
                  [](Instance&) {
                    create_named("obj_nhome_zozudOut", 0, 0);
                    world().each(object_named("obj_nhome_carIn5"), [](Instance& car) {
                      car.sprite_index = world().sprite("spr_nhome_carStop");
                    });
                  }},
             {.until = at_end("obj_nhome_zozudOut")},
             {.frame = 15,
              .act = [](Instance&) { replace_all("obj_nhome_zozudOut", "obj_nhome_zozud_talk"); }}},
};

// The grab's picture has left this one.
CueWait grab_past(int picture) {
  return [picture](Instance&) {
    const Instance* grab = world().first(object_named("obj_nhome_grab4"));
    return grab && grab->image_index > picture;
  };
}

void car_piece_over_grab(Instance&) {
  create_named("obj_nhome_carsmink", 0, 0);
  world().each(object_named("obj_nhome_carIn5"), [](Instance& car) { car.depth = kCarOverGrab; });
}

void car_drives_off(Instance&) {
  destroy_named("obj_nhome_carsmink");
  replace_all("obj_nhome_carIn5", "obj_nhome_carOut1");
  destroy_named("obj_nhome_grab4");
}

const Sequence kDeparture{
    .name = "departure",
    .cues = {{.act = car_piece_over_grab, .until = grab_past(2)},
             {.act = [](Instance&) { play_effect("snd_cardoorshut"); }, .until = grab_past(10)},
             {.act = [](Instance&) { play_effect("snd_caraway"); }, .until = at_end("obj_nhome_grab4")},
             {.frame = 40, .act = car_drives_off},
             // The car has gone: the song fades and the yard fills.
             {.act =
                  [](Instance&) {
                    destroy_named("obj_nhome_carOut2");
                    audio().set_gain(world().sound("mcut_intro"), 0, 3000);
                  },
              .until = at_end("obj_nhome_carOut2")},
             {.frame = 50,
              .act = [](Instance&) { each<home_yard_figure>([](home_yard_figure& f) { f.appear(); }); }},
             {.frame = 80,
              .act =
                  [](Instance&) {
                    for (const char* s : {"snd_redsw1", "snd_valokas2", "snd_c3wisp2"}) play_effect(s);
                  }},
             {.frame = 110, .act = [](Instance&) { nyla::create<obj_longfadein>(0, 0); }}},
};

const SceneRow kHome{
    .actors = {"obj_nhome_zozud_talk"},
    .cat_turn = kFacesLeft,
    .sequences = {arrival_talk("arrival", "Crash", girl(10), &P::talknormal), kCarComes, kDeparture},
    .song = "mcut_intro",
};

}  // namespace

NYLA_ROWS(home_fence, kFences)
NYLA_ROWS(flicker_lamp, kLamp)
NYLA_ROWS(home_yard_figure, kYardFigures)
NYLA_ROWS(figure, kFigures)
NYLA_ROWS(scene_walk, kWalks)
NYLA_TALK_ROWS("ZozudH", kHouseTalk)

const SceneRow& obj_nylahomeoutsave::scene() const { return kHome; }

void obj_nylahomeoutsave::story_entry() {
  gegga = 0;
  alarm_[kRackSendAlarm] = 1;
  if (g.rem_5 == 31) {
    fade_in_for_story();
    play("arrival");
  }
}

// With the note found the cat goes to wait at the rack as soon as the room has her.
void obj_nylahomeoutsave::alarm(int n) {
  if (n == kRackSendAlarm && g.venty == 31) send_cat_to(kRackPointX, kRackPointY, true);
  scene_controller::alarm(n);
}

// --- the hot spots ---------------------------------------------------------------------------

void home_pots_spot::answer() {
  for (const char* part : {"pot_parent", "obj_nhome_ground", "obj_nhome_flower1", "obj_nhome_flower2",
                           "obj_nhome_flower3", "obj_nhome_keyclose"})
    create_named(part, x, y);
}

void home_rack_spot::press(Button b) {
  const bool taken = b == Button::Left && takes_press() && g.hideinv == 1 && g.hideall == 0;
  scene_spot::press(b);
  if (!taken || g.rem_5 <= 32) return;
  const obj_catpoint& point = send_cat_to(kRackPointX, kRackPointY, false);
  xxx = point.x;
  yyy = point.y;
}

void home_rack_spot::step() {
  scene_spot::step();
  if (!arrival_waits() || g.clicked != def().id || g.stoppedmoving != 1) return;
  midnight_parent* cat = cat_controller();
  if (!cat || cat->xv != xxx || cat->yv != yyy) return;
  if (!girl_stands_at(xx, yy)) {
    g.catstoppedmoving = 1;  // she came, the girl did not: back to her own ways
    return;
  }
  cat->state = "STATIST";
  start_talk(crash(), girl(g.venty == 31 ? 21 : 15), 300, 120);
  write<player_parent>(&P::direction, kFacesRight);
  alarm_[kRackTalkAlarm] = 1;
}

void home_rack_spot::alarm(int n) {
  if (n == kRackTalkAlarm) {
    write<player_parent>(&P::angry, 1);
    cat_face(kFacesLeft);
    return;
  }
  scene_spot::alarm(n);
}

void home_door_spot::answer() {
  scene_spot::answer();
  const int s = state();
  if (s == kDoorTalk) {
    write<midnight_parent>(&midnight_parent::state, std::string("STATIST"));
    g.catstoppedmoving = 1;
  }
  if (s == kDoorTalk || s == kDoorHouseTalk) alarm_[kSoundAlarm] = 1;
}

void home_door_spot::alarm(int n) {
  if (n == kSoundAlarm) {
    play_effect("snd_forcedoor");
    return;
  }
  scene_spot::alarm(n);
}

// --- the fences --------------------------------------------------------------------------------

void home_fence::end_step() {
  const FenceRow* r = row<FenceRow>();
  if (!r) return;
  if (r->gives_way_to_car && read<obj_nylahomeoutsave>(&obj_nylahomeoutsave::gegga) == 1) {
    depth = 6;
    return;
  }
  const double girl = read<player_parent>(&P::yv).v, cat = read<midnight_parent>(&midnight_parent::yv).v;
  const double line = r->line;
  auto set_depth = [](int obj, int d) {
    if (obj > 0) world().each(obj, [&](Instance& i) { i.depth = d; });
  };
  if (onTop == 0) {
    if (girl < cat) {
      if (girl <= line) {
        depth = -3;
        set_depth(read<midnight_parent>(&midnight_parent::catinst, int(kNoObject)), r->cat_depth);
      } else {
        depth = 6;
      }
    } else if (girl > cat) {
      if (cat <= line) {
        depth = -3;
        set_depth(read<player_parent>(&P::nyla, int(kNoObject)), -5);
      } else {
        depth = 6;
      }
    }
  }
  if (cat < line && girl < line) {
    onTop = 1;
    depth = -6;
  } else {
    onTop = 0;
  }
}

// --- the yard's figures --------------------------------------------------------------------------

void home_yard_figure::appear() {
  if (const YardFigureRow* r = row<YardFigureRow>()) alarm_[0] = r->wait;
}

void home_yard_figure::alarm(int n) {
  if (n == 0) fade = 1;
}

void home_yard_figure::step() {
  if (fade == 1 && image_alpha < max_fade) image_alpha = std::min(max_fade.v, image_alpha.v + fade_speed.v);
}

NYLA_ROOM({
    .code = Rm::nylahomeout,
    .controller = &obj_nylahomeoutsave::object_id,
    .placed = in_order({placed_rows(kPots, kRack, kWindows, kDoor, kFences, kLamp, kYardFigures),
                        {{"obj_nhome_gardin", 330, 56}}}),
    .blockers = floor_band(18, 27),  // y 288..431
    .entries = {{Rm::hazerum, 620, 370, kFacesLeft}},
    .arrows = {Rm::none, Rm::hazerum},
    .steps = Steps::hard,
    .outdoor = true,
    .depth = {6, 6},
    .talks = {"Crash", "ZozudH"},
    .cat = {.start = CatPlace{490, 380},
            .entries = {{.from = Rm::hazerum, .x = 608, .y = 408, .facing = kFacesLeft}}},
})

}  // namespace nyla::game
