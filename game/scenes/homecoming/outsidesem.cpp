// Outside the cemetery: on the first arrival, after the car, Zozud speaks and walks ahead
// through the gate; then the car leads into its inside, the gate into the cemetery (at once
// on a double press), and the statue has two thoughts. Coming back out after Zozud has left
// the grave, the girl meets the monster instead (outsidesem_attack.cpp).
#include "game/scenes/homecoming/outsidesem.hpp"
#include "engine/world/api.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
#include "game/scenes/framework/story_entry.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

constexpr double kZozudX = 470, kZozudY = 292;  // where he stands and talks on the first arrival
constexpr int kFirstLine = 150;                 // frames after entry
constexpr int kGateFrontDepth = -4;

// The gate: a second press within `dbmax` frames of the first leaves at once.
struct gate_spot : scene_spot {
  NYLA_OBJECT(gate_spot, scene_spot)
  Real dbclick = 0;  // frames left of the double-press window; `dbmax` while none is open
  void create() override;
  void alarm(int n) override;
  void press(Button b) override;
  NYLA_FIELDS(dbclick)
};
constexpr int kDoubleAlarm = 6;

const HotspotDef kSpots[] = {
    {.object = "obj_outsem_car",
     .defaults = {.sprite = "spr_outsem_car", .visible = false},
     .x = 40,
     .y = 222,
     .id = 2,
     .xx = 220,
     .yy = 332,
     .eye_x = 168,
     .eye_y = 318,
     .facing = kFacesLeft,
     .states = {{.label = 99, .refusal_pose = &P::pickup, .sequence = "car"}}},
    {.object = "obj_outsem_statue",
     .defaults = {.sprite = "spr_outsem_statue", .visible = false},
     .x = 280,
     .y = 90,
     .id = 3,
     .xx = 400,
     .yy = 296,
     .eye_x = 326,
     .eye_y = 98,
     .facing = kFacesLeft,
     .states = {{.label = 103,
                 .thoughts = {288, 289},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::gugga, &P::wonder}}}},
};
const HotspotDef kGate[] = {
    {.object = "obj_outsem_goIn",
     .defaults = {.sprite = "spr_outsem_goin", .visible = false},
     .x = 540,
     .y = 100,
     .id = 1,
     .xx = 568,
     .yy = 256,
     .eye_x = 606,
     .eye_y = 154,
     .facing = kFacesRight,
     .states = {{.label = 105, .refusal_pose = &P::pickup, .sequence = "gate"}}},
};

// Zozud at the car, mirrored to face her; his talk's frames play once from his first line on.
const FigureRow kZozudTalks[] = {
    {.object = "obj_outSem_zozudTalk",
     .sprite = "spr_outsem_zozudtalk",
     .step_frames = 3,
     .first_step = kFirstLine + 1,
     .x = kZozudX,
     .y = kZozudY},
};

void zozud_gone(Instance&) {
  g.superbeat = 15;
  const SoundId tombs = world().sound("m_tombs");
  audio().set_gain(tombs, g.musicvol, 0);
  if (!audio().is_playing(tombs)) audio().play(tombs, true);
  g.hideall = 0;
  g.firstplay = 30;
  scrSave();
}

const WalkRow kWalks[] = {
    // Zozud ahead through the gate, out of sight past four fifths of his way.
    {.object = "obj_outSem_zozudWalk",
     .defaults = {.sprite = "spr_outsem_zozudwalk"},
     .path = {{612, 240}},
     .path_speed = 4,
     .image_speed = 0.6,
     .scale = 1,
     .steps = true,
     .becomes = nullptr,
     .on_end = zozud_gone,
     .fade = 0.1,
     .step_sound = "snd_zozudstep",
     .step_pitches = kZozudPitches,
     .fade_from = 0.8,
     .ends_faded = true},
    // The girl in through the gate, mirrored to face it, behind its front piece.
    {.object = "obj_outsem_Nylago",
     .defaults = {.sprite = "spr_nyla_gatewalk"},
     .path = {{660, 240}},
     .path_speed = 3.5,
     .image_speed = 0.6,
     .steps = true,
     .becomes = nullptr,
     .on_create =
         [](Instance& walk) {
           if (g.boaty == 5) walk.sprite_index = world().sprite("spr_nyla_walk");
           walk.image_xscale = -walk.image_xscale;
         },
     .fade = 0.1,
     .step_sound = "snd_nyla_walk_hard",
     .on_step =
         [](Instance&) {
           world().each(object_named("obj_outcem_fg"), [](Instance& fg) { fg.depth = kGateFrontDepth; });
         }},
};

const PictureRow kPictures[] = {
    {.object = "obj_outcem_fg", .defaults = {.sprite = "spr_outcem_fg"}, .x = 560, .y = 190},
};

// The arrival talk: Zozud's two lines about her, and he walks ahead.
const TalkRow kArrivalTalk[] = {
    {.line = other(1), .next = girl(1), .x = 100, .y = 40, .pose = &P::sad},
    {.line = girl(1), .next = other(2), .x = 160, .y = 40},
    {.line = other(2), .effect = [] { replace_all("obj_outSem_zozudTalk", "obj_outSem_zozudWalk"); }},
};

// Two frames after entry: the first arrival's fade from black under a hidden interface, or
// Zozud gone already; and once he has left the grave, the attack.
void place_story() {
  if (g.firstplay < 30) {
    each<obj_nyla_blink>([](obj_nyla_blink& b) { b.set_direction(kFacesLeft); });
    g.hideall = 1;
    fade_in_for_story();
  } else {
    destroy_named("obj_outSem_zozudTalk");
  }
  if (g.st_4 >= 32) set_up_attack();
}

void through_the_gate() {
  g.hideall = 1;
  replace_all(obj_nyla_blink::object_id(), "obj_outsem_Nylago");
  replace_all(obj_player::object_id(), "obj_outsem_Nylago");
  fade_to_room(14);
}

const SceneRow kOutside{
    .sequences = {{.name = "entry", .cues = {{.frame = 2, .act = [](Instance&) { place_story(); }}}},
                  {.name = "arrival",
                   .cues = {{.frame = 2, .act = [](Instance&) { place_story(); }},
                            {.frame = kFirstLine, .act = say_line("ZozudOS", other(1), 160, 40)}}},
                  {.name = "car",
                   .cues = {{.act = [](Instance&) { g.hideall = 1; }},
                            {.frame = 1,
                             .act =
                                 [](Instance&) {
                                   write<player_parent>(&player_parent::pickup, 1);
                                   play_effect("snd_cardooropen");
                                 }},
                            {.frame = 1 + 15, .act = [](Instance&) { exit_to_room(Rm::incarbig); }}}},
                  {.name = "gate", .cues = {{.act = [](Instance&) { through_the_gate(); }}}},
                  {.name = "attack", .cues = {{.frame = 1, .act = [](Instance&) { start_attack(); }}}},
                  {.name = "hand down",
                   .cues = {{.frame = 3,
                             .act =
                                 [](Instance&) {
                                   replace_all("obj_mrZoraz_attackLoop", "obj_mrZoraz_handdown");
                                 }}}}},
};

}  // namespace

NYLA_ROWS(scene_spot, kSpots)
NYLA_ROWS(gate_spot, kGate)
NYLA_ROWS(figure, kZozudTalks)
NYLA_ROWS(scene_walk, kWalks)
NYLA_ROWS(picture, kPictures)
NYLA_TALK_ROWS("ZozudOS", kArrivalTalk)

NYLA_DEFINE(gate_spot)

void gate_spot::create() {
  scene_spot::create();
  dbclick = g.dbmax;
}

void gate_spot::press(Button b) {
  if (b == Button::Left && g.hideinv == 1 && g.hideall == 0 && takes_press()) {
    if (dbclick == g.dbmax)
      alarm_[kDoubleAlarm] = 1;
    else if (dbclick < g.dbmax)
      exit_to_room(Rm::insidesem);
  }
  scene_spot::press(b);
}

void gate_spot::alarm(int n) {
  if (n != kDoubleAlarm) {
    scene_spot::alarm(n);
    return;
  }
  if (dbclick > 0) {
    dbclick -= 1;
    alarm_[kDoubleAlarm] = 1;
  } else {
    dbclick = g.dbmax;
  }
}

struct obj_outsidesemsave : scene_controller {
  NYLA_OBJECT(obj_outsidesemsave, scene_controller)
  obj_outsidesemsave() : scene_controller(Rm::outsidesem) {}

 protected:
  const SceneRow& scene() const override { return kOutside; }
  void story_entry() override { play(g.firstplay < 30 ? "arrival" : "entry"); }
};
NYLA_DEFINE(obj_outsidesemsave)

NYLA_ROOM({
    .code = Rm::outsidesem,
    .controller = &obj_outsidesemsave::object_id,
    .placed = in_order({placed_rows(kSpots, kGate, kZozudTalks, kPictures)}),
    .blockers = floor_band(16, 24),  // y 256..383
    .entries = {{Rm::insidesem, 558, 262, kFacesLeft}, {Rm::incarbig, 220, 332, kFacesLeft}},
    .steps = Steps::hard,
    .music = Music::cemetery,
    .outdoor = true,
    .depth = {6, 2},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
