// The attack at the cemetery gate: the girl frozen, Zozud walking up to her, the monster's
// first strike that seizes him and makes him vanish, its hand lowered and its words to her,
// its second strike, the girl hurt and taken, and the long fade to the finale. Frost and mist
// cover the street from the first strike on. Every actor steps a picture every 3 frames and
// at its end becomes the next of its chain; from Zozud's sight of the monster on they stand at
// the room's corner and are drawn where the art shows them.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/walk.hpp"
#include "game/scenes/homecoming/outsidesem.hpp"

namespace nyla::game {

namespace {

constexpr int kSpd = 3;
constexpr double kCarAside = 132;
constexpr double kHoverSpeed = 0.5;
constexpr int kHurtRest = 30, kFaintFrame = 29;
constexpr int kBlinkRestMin = 60, kBlinkRestMax = 90;
constexpr double kVanish = 0.02;
constexpr int kHoldBeforeVanish = 60;

Instance* first_of(const char* object) { return world().first(object_named(object)); }

void shake_hard() { nyla::create<obj_twinbrate>(0, 0).shake = 1; }

// The frost, the cold tint and the mist, as the first strike makes them.
void frost_and_mist();

void attack_frame(Instance& taken) {
  if (const Instance* strike = first_of("obj_mrZoraz_attack")) taken.image_index = strike->image_index;
}
void loop_frame(Instance& held) {
  if (const Instance* loop = first_of("obj_mrZoraz_attackLoop")) held.image_index = loop->image_index;
}

// The hand is down: the shake stops and the monster speaks to the girl, who turns back.
void hand_down(Instance&) {
  destroy_all<obj_twinbrate>();
  create_line(*talk_family("ZozudOS"), other(25), 200, 50);
  replace_all("obj_BeastNyla_scared", "obj_BeastNyla_back");
}

const FigureRow kMonster[] = {
    {.object = "obj_mrZoraz_attack",
     .sprite = "spr_mrzoraz_attack",
     .step_frames = kSpd,
     .next = "obj_mrZoraz_attackLoop",
     .on_create =
         [](Instance&) {
           shake_hard();
           frost_and_mist();
         },
     .on_end = [](Instance&) { replace_all("obj_BeastZozud_taken", "obj_BeastZozud_takeloop"); },
     .leaving = {{.frame = 6,
                  .act = [](Instance&) { replace_all("obj_BeastZozud_see", "obj_BeastZozud_taken"); }}}},
    {.object = "obj_mrZoraz_attackLoop",
     .sprite = "spr_mrzoraz_attackloop",
     .step_frames = kSpd,
     .next = "obj_mrZoraz_attackLoop"},
    {.object = "obj_mrZoraz_handdown",
     .sprite = "spr_mrzoraz_handdown",
     .step_frames = kSpd,
     .next = "obj_mrZoraz_loop",
     .on_end = hand_down},
    {.object = "obj_mrZoraz_attack2",
     .sprite = "spr_mrzoraz_attack2",
     .step_frames = kSpd,
     .next = "obj_mrZoraz_attackLoop",
     .on_create = [](Instance&) { shake_hard(); },
     .on_end = [](Instance&) { replace_all("obj_BeastNyla_blink", "obj_BeastNyla_ont"); }},
    // Zozud, from his sight of the monster to its hold.
    {.object = "obj_outbeast_zozud",
     .sprite = "spr_outbeast_zozud",
     .speed = 0,
     .on_create = [](Instance& z) { z.image_xscale = -1; }},
    {.object = "obj_BeastZozud_see", .sprite = "spr_beastzozud_see", .step_frames = kSpd},
    {.object = "obj_BeastZozud_taken",
     .sprite = "spr_beastzozud_taken",
     .speed = 0,
     .each_frame = attack_frame},
};

// Hovering, it rises and sways along a short path from where it stands, back and forth.
const FigureRow kHover[] = {
    {.object = "obj_mrZoraz_loop",
     .sprite = "spr_mrzoraz_loop",
     .step_frames = kSpd,
     .next = "obj_mrZoraz_loop"},
};
const std::vector<PathPoint> kHoverPath{{0, 0}, {12, -14}, {26, -6}, {38, -18}};

const FigureRow kGirl[] = {
    {.object = "obj_BeastNyla_back",
     .sprite = "spr_nyla_beast_back",
     .step_frames = kSpd,
     .next = "obj_BeastNyla_blink"},
    {.object = "obj_BeastNyla_blink",
     .sprite = "spr_nyla_beast_blink",
     .step_frames = kSpd,
     .hold = [] { return irandom_range(kBlinkRestMin, kBlinkRestMax); },
     .next = "obj_BeastNyla_blink"},
    {.object = "obj_BeastNyla_skriker",
     .sprite = "spr_nyla_beast_skriker",
     .step_frames = kSpd,
     .back = Back::AtOnce,
     .next = "obj_BeastNyla_blink"},
    {.object = "obj_BeastNyla_ont",
     .sprite = "spr_nyla_beast_ont",
     .step_frames = kSpd,
     .end_hold = kHurtRest,
     .next = "obj_BeastNyla_taken",
     .on_create = [](Instance&) { play_effect("snd_kamahurt", 1); }},
    {.object = "obj_BeastNyla_taken",
     .sprite = "spr_nyla_beast_taken",
     .step_frames = kSpd,
     .end_hold = kHurtRest,
     .on_end = [](Instance&) { nyla::create<obj_longfadein>(0, 0); },
     .leaving = {{.frame = kFaintFrame, .sound = "snd_ch1_nylafaint"}}},
};

const PictureRow kFrozen[] = {
    {.object = "obj_BeastNyla_scared", .defaults = {.sprite = "spr_nyla_beast_scared"}}};

// Zozud walks up to her and stops; a frame later the monster strikes.
const WalkRow kWalkUp[] = {
    {.object = "obj_outbeast_zozudwalk",
     .defaults = {.sprite = "spr_outbeast_zozudwalk"},
     .start_x = 588,
     .start_y = 288,
     .path = {{456, 320}},
     .path_speed = 4,
     .image_speed = 0.6,
     .scale = 1,
     .steps = true,
     .becomes = "obj_outbeast_zozud",
     .on_create =
         [](Instance& walk) {
           walk.image_xscale = -1;
           g.beato = 10;
         },
     .on_end = [](Instance&) { play_sequence("attack"); },
     .step_sound = "snd_zozudstep",
     .step_pitches = kZozudPitches},
};

// The monster's words at the gate: she screams at the first, and its last brings the second strike.
const TalkRow kGateTalk[] = {
    {.line = other(25),
     .next = girl(16),
     .x = 400,
     .y = 30,
     .effect = [] { replace_all("obj_BeastNyla_blink", "obj_BeastNyla_skriker"); }},
    {.line = girl(16), .next = other(26), .x = 250, .y = 30},
    {.line = other(26), .next = other(27), .x = 250, .y = 30},
    {.line = other(27), .next = other(28), .x = 250, .y = 30},
    {.line = other(28), .effect = [] { replace_all("obj_mrZoraz_loop", "obj_mrZoraz_attack2"); }},
};

}  // namespace

struct zoraz_hover : figure {
  NYLA_OBJECT(zoraz_hover, figure)
  PathId catwaterpath = kNone;
  void create() override {
    figure::create();
    if (catwaterpath != kNone) return;  // looping, it becomes itself again
    catwaterpath = world().path_add();
    Path* p = world().path(catwaterpath);
    p->set_closed(false);
    for (const PathPoint& pt : kHoverPath) p->add_point(pt.x, pt.y, pt.speed);
    path_start(catwaterpath, kHoverSpeed, PathEnd::Reverse, false);
  }
  void cleanup() override { release_path(catwaterpath); }
};
NYLA_DEFINE(zoraz_hover)
NYLA_ROWS(zoraz_hover, kHover)

// Held by the monster, Zozud fades; three frames after he is gone its hand comes down.
struct obj_BeastZozud_takeloop : Instance {
  NYLA_OBJECT(obj_BeastZozud_takeloop, Instance)
  Real fade = 0;  // 1 once he fades
  void create() override {
    image_speed = 0;
    alarm_[0] = kHoldBeforeVanish;
  }
  void alarm(int) override { fade = 1; }
  void step() override {
    loop_frame(*this);
    if (fade == 1 && image_alpha > 0) image_alpha -= kVanish;
    if (image_alpha > 0) return;
    play_sequence("hand down");
    instance_destroy();
  }
  NYLA_FIELDS(fade)
};
NYLA_DEFINE(obj_BeastZozud_takeloop, .sprite = "spr_beastzozud_takeloop")

// Frost and mist that fade in and drift, and stay until the room ends.
struct FrostRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;  // mirrored below 0
  double rise = 0.01, top = 1;    // alpha a frame while below `top`
  bool clamps = false;            // the alpha stops at `top` exactly
  double hspeed = 0;
};
struct cemetery_frost : Instance {
  NYLA_OBJECT(cemetery_frost, Instance)
  void create() override;
  void step() override;
};
NYLA_DEFINE(cemetery_frost)

namespace {

const FrostRow kFrost[] = {
    {.object = "obj_outsem_iceground",
     .defaults = {.sprite = "spr_outsem_iceground", .depth = 8},
     .x = 266,
     .y = 340,
     .rise = 0.1,
     .clamps = true},
    {.object = "obj_outcem_iceblock",
     .defaults = {.sprite = "spr_outcem_iceblock", .depth = -20},
     .xscale = 27,
     .yscale = 15,
     .rise = 0.005,
     .top = 0.35},
    {.object = "obj_outcem_dimgrund1",
     .defaults = {.sprite = "spr_outcem_dimgrund", .depth = -10},
     .x = 32,
     .y = 304,
     .hspeed = 0.4},
    {.object = "obj_outcem_dimgrund2",
     .defaults = {.sprite = "spr_outcem_dimgrund", .depth = -10},
     .x = 896,
     .y = 256,
     .xscale = -1,
     .hspeed = -0.3},
    {.object = "obj_outcem_dimgrund3",
     .defaults = {.sprite = "spr_outcem_dimgrund", .depth = -10},
     .x = 96,
     .y = 196,
     .hspeed = 0.3},
    {.object = "obj_outcem_dimgrund4",
     .defaults = {.sprite = "spr_outcem_dimgrund", .depth = -10},
     .x = 568,
     .y = 256,
     .xscale = -1,
     .hspeed = 0.2},
    {.object = "obj_ocem_dim1",
     .defaults = {.sprite = "spr_ocem_dim", .depth = -11},
     .x = 32,
     .y = 128,
     .hspeed = 0.3},
    {.object = "obj_ocem_dim2",
     .defaults = {.sprite = "spr_ocem_dim", .depth = -11},
     .x = 496,
     .y = 64,
     .hspeed = -0.4},
    {.object = "obj_ocem_dim3",
     .defaults = {.sprite = "spr_ocem_dim", .depth = -11},
     .x = -64,
     .y = 32,
     .hspeed = -0.3},
    {.object = "obj_ocem_dim4",
     .defaults = {.sprite = "spr_ocem_dim", .depth = -11},
     .x = -160,
     .y = 160,
     .hspeed = 0.4},
};

void frost_and_mist() {
  for (const FrostRow& r : kFrost) create_named(r.object, 0, 0);
}

}  // namespace

NYLA_ROWS(figure, kMonster)
NYLA_ROWS(figure, kGirl)
NYLA_ROWS(picture, kFrozen)
NYLA_ROWS(scene_walk, kWalkUp)
NYLA_ROWS(cemetery_frost, kFrost)
NYLA_TALK_ROWS("ZozudOS", kGateTalk)

void cemetery_frost::create() {
  const FrostRow& r = *row<FrostRow>();
  x = r.x;
  y = r.y;
  image_xscale = r.xscale;
  image_yscale = r.yscale;
  image_alpha = 0;
}

void cemetery_frost::step() {
  const FrostRow& r = *row<FrostRow>();
  if (image_alpha < r.top)
    image_alpha = r.clamps ? std::min(r.top, image_alpha.v + r.rise) : image_alpha.v + r.rise;
  set_hspeed(r.hspeed);
}

void set_up_attack() {
  world().each(object_named("obj_outsem_car"), [](Instance& car) { car.x -= kCarAside; });
  create_named("obj_outbeast_zozudwalk", 0, 0);
  remove_girl();
  create_named("obj_BeastNyla_scared", 0, 0);
  g.hideall = 1;
}

void start_attack() {
  create_named("obj_mrZoraz_attack", 0, 0);
  create_named("obj_BeastZozud_see", 0, 0);
  destroy_named("obj_outbeast_zozud");
  nyla::create<obj_bloodfx>(-4, -4);
  nyla::create<obj_blackborderup>(-8, -16);
  nyla::create<obj_blackborderright>(838, -8);
  nyla::create<obj_vibrate>(0, 0);
  if (g.sound_on == 1) {
    audio().stop(world().sound("snd_ch2amb_insects"));
    audio().play(world().sound("snd_zorazBg"), true);
    audio().play(world().sound("snd_zorazBang"), false);
    nyla::create<horror_sfx>(0, 0);
  }
  // The music plays whether sounds are on or not.
  const SoundId bridge = world().sound("m_bridgehard");
  audio().set_gain(bridge, g.musicvol, 0);
  audio().play(bridge, false);
  audio().stop(world().sound("m_doom"));
}

}  // namespace nyla::game
