// Outside the ship: its controller with the girl's first arrival, the insane-mode scenery and
// the ship's sounds, the strand of Ziri's hair and the whispers of insane mode.
#include "game/scenes/forest/outsideship.hpp"

#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/outsideship_parts.hpp"

namespace nyla::game {

// Runs the clearing where the ship stands. On entry the controller reads g.secondplay to decide
// which scene with Dadera to set up; on the first arrival a chain follows, in which the arrival
// sequence swaps the girl for a walking figure, and that figure's path end puts her back and
// starts Dadera's first line. Insane mode cuts across all this: the scene row swaps the scenery,
// world_mode() silences the ship, and obj_outship_bg, itself unseen, begins to whisper.
NYLA_DEFINE(obj_outsideshipsave)
NYLA_DEFINE(obj_outsideship_nylawalk, .sprite = "spr_nyla_walk")
NYLA_DEFINE(obj_outship_bg, .visible = false)
NYLA_DEFINE(obj_lucis_smallball, .sprite = "spr_lucis_smallball", .depth = 2)

using namespace outside;

namespace {

constexpr int kGhostAlarm = 3;
// Where Dadera is created: the first pair on the girl's first arrival, the second while he repairs
// the ship.
constexpr double kBlinkX = 424, kBlinkY = 404, kRepairX = 214, kRepairY = 370;

// The girl walks in 60 frames after the interface has gone.
const Sequence kArrival{.name = "arrival",
                        .cues = {{2,
                                  [](Instance&) {
                                    // Set at frame 2, 60 frames before the walk begins at 62, so
                                    // the interface is out of the way for the whole walk-in.
                                    g.hideall = 1;
                                    g.beato = 1;
                                  }},
                                 {62, [](Instance&) {
                                    // Here `nyla` names the figure the girl has at that moment, so
                                    // the swap works whichever one it is. Without a player nothing
                                    // is replaced, and the first line, which the walking figure
                                    // starts, does not follow.
                                    if (const player_parent* p = the<player_parent>())
                                      replace_all(p->nyla, "obj_outsideship_nylawalk");
                                  }}}};

// Dadera's first line 60 frames after the girl has walked in.
const Sequence kFirstLine{.name = "first_line", .cues = {{60, [](Instance&) {
                                                            // If the talk family is not found only the line is
                                                            // dropped; Dadera still changes to his talking
                                                            // figure below.
                                                            if (const TalkKit* k = talk_family("It1"))
                                                              create_line(*k, other(13), 300, 24);
                                                            replace_all("obj_oshipward_blink",
                                                                        "obj_oshipward_talk1");
                                                          }}}};
// He waits by the opened door, then goes in.
const Sequence kDaderaIn{
    .name = "dadera_in",
    .cues = {{20, [](Instance&) { replace_all("obj_oshipward_blink", "obj_daderashipwalk2"); }}}};

// The cat gone in, 30 frames on: shake and whistle, the smoke a while later, then the ship
// lifts off.
constexpr int kShakes = 30;
// The frames count from the start of the sequence, not from the cue before: shake and whistle at
// 30, smoke at 30 + 60 = 90, lift-off at 30 + 140 = 170. Moving kShakes moves all three together.
const Sequence kDeparture{
    .name = "departure",
    .cues = {{kShakes,
              [](Instance& self) {
                nyla::create<obj_twinbrate>(self.x, self.y).shake = 1;
                play_effect("snd_trainvissle");
              }},
             {kShakes + 60, [](Instance&) { create_named("obj_c4ship_smoke", 0, 0); }},
             {kShakes + 140, [](Instance&) { create_named("obj_shipgoodbye", 0, 0); }}}};

}  // namespace

const SceneRow& obj_outsideshipsave::scene() const {
  // Built on the first call and kept, so the returned reference stays valid. The vent, door and
  // eye are drawn but are scene_spot rows, not ship_parent ones, so sane_only has to name them one
  // by one. A drawn hot spot added to the ship needs the same, or it would hang in the air while
  // insane.
  static const SceneRow room{
      .insane_only = {"obj_lucis_smallball", "obj_lucis_skeep", "obj_outship_kamalas", "obj_c4ship_kam1",
                      "obj_c4ship_kam2", "obj_c4ship_tunga", "obj_c4ship_nyla", NYLA_RED_LAYERS},
      .sane_only = {"ship_parent", kCurrentActor, "obj_itshipout_vent", "obj_itshipout_door",
                    "obj_itshipout_eyebas"},
      .dust = DustAt::BeforeLoad,
      .ghost_alarm = kGhostAlarm,
      .bottle = BottleRule::WhilePills,
      .actors = {"obj_oshipward_blink", "obj_oshipward_talk1", "obj_oshipward_talk2", "obj_oshipward_talk3",
                 "obj_oshipward_fixship", "obj_oshipward_hitship"},
      .actor_name = "dadera",
      .loops_stopped_at_end = {std::begin(kShipLoops), std::end(kShipLoops)},
      .sequences = {kArrival, kFirstLine, kDaderaIn, kDeparture},
  };
  return room;
}

// Sets up the room by how far the story is: at 13 Dadera waits and the girl's arrival plays, at 14
// he is at his repairs, and from 15 on neither figure is created here.
void obj_outsideshipsave::story_entry() {
  g.haspills = 1;  // here the girl has her pills
  // The cat's talks move on from here; written with the entry, so the entry save keeps it.
  if (g.midtalky < 5) g.midtalky = 5;
  // The long fade and Dadera come before the sequence, so he is already standing there when the
  // girl walks in.
  if (g.secondplay == 13) {
    nyla::create<obj_longerfadein>(0, 0);
    create_named("obj_oshipward_blink", kBlinkX, kBlinkY);
    play("arrival");
  }
  // Strictly between 13 and 15, so in whole steps this means 14.
  if (g.secondplay > 13 && g.secondplay < 15) create_named("obj_oshipward_fixship", kRepairX, kRepairY);
  clicked = 0;
  actor = object_named("obj_oshipward_blink");
  // Started without asking about insane mode; world_mode() stops the loops when it is called with
  // insane set.
  if (g.sound_on == 1)
    for (const SoundId s : ship_loops()) audio().play(s, true);
}

// Looks the sound names up once and keeps the ids, since world_mode() may ask for them again and
// again. The span points into the controller's own array, so it must not be kept longer than the
// controller lives.
std::span<const SoundId> obj_outsideshipsave::ship_loops() {
  if (!loops_found_) {
    // Writes one id for each name with no check of the room left, so loops_ must have at least as
    // many places as kShipLoops has names. Keep the two in step when adding a loop.
    std::transform(std::begin(kShipLoops), std::end(kShipLoops), loops_.begin(),
                   [](const char* loop) { return world().sound(loop); });
    loops_found_ = true;
  }
  return loops_;
}

// The ship's sounds stop while the ship is gone and come back with it.
void obj_outsideshipsave::world_mode(bool insane) {
  // With the sound off nothing is started or stopped here.
  if (g.sound_on != 1) return;
  for (const SoundId s : ship_loops()) {
    // Acts only where the sound and the mode disagree, so repeated calls are harmless: a loop
    // already playing in sane mode is neither restarted nor doubled.
    const bool playing = audio().is_playing(s);
    if (insane && playing) audio().stop(s);
    if (!insane && !playing) audio().play(s, true);
  }
}

// --- the girl's walk-in ------------------------------------------------------------------

void obj_outsideship_nylawalk::create() {
  // The same point as the room's entry from the net trap clearing. It is set here because the
  // figure replaces another and would otherwise depend on where that one stood.
  x = 690;
  y = 370;
  image_index = 0;
  image_speed = 0.6;
  g.stoppedmoving = 1;
  // Only the end point is given, so x and y must be set before this. The walk goes 128 pixels left
  // and 15 down.
  start_open_path(*this, mypath, {{562, 385}}, 3.5, true);
  image_xscale = image_yscale = depth_value(1);
}

// Hands over from the walking figure to the ordinary girl, at the spot and size the walk ended
// with, and starts the next part of the arrival.
void obj_outsideship_nylawalk::path_end() {
  image_alpha = 0;
  // The method goes on reading x and y after this, so the instance must stay in memory until the
  // call returns.
  instance_destroy();
  const double value = depth_value(1);
  auto& girl = nyla::create<obj_nyla_blink>(x, y);
  girl.image_xscale = girl.image_yscale = value;
  girl.set_direction(0);
  // Found by name, so this must match the name given in kFirstLine, and the sequence must be
  // listed in the scene row.
  play_sequence("first_line");
  write<player_parent>(&player_parent::direction, 180);
}

// The path is released both here and in cleanup(), so it goes whether the room ends or the figure
// is destroyed first. One figure may get both calls, so releasing twice has to be harmless.
void obj_outsideship_nylawalk::room_end() { release_path(mypath); }
void obj_outsideship_nylawalk::cleanup() { release_path(mypath); }

// --- the strand of Ziri's hair -------------------------------------------------------------

namespace {
// Needs no behaviour of its own, hence a plain scene_spot; the scene row shows it only while
// insane.
const HotspotDef kSkeep[] = {strand("obj_lucis_skeep", "spr_lucis_skeep", 600, 150, 2)};
}  // namespace
NYLA_ROWS(scene_spot, kSkeep)

// --- the ship's rows ---------------------------------------------------------------------

namespace {

using P = player_parent;
// These three are the `active` tests of the ship's rows. The lights, bird and lever ask only for a
// sane girl and so answer before 15 too; the vent and door wait for 15 and leave insane mode to
// the sane_only list.
bool from15() { return g.secondplay >= 15; }
bool sane() { return g.insanemode == 0; }
bool sane_from15() { return sane() && from15(); }

// The vent, panel, button, horn and cogwheels share one stand point; so do the lights, the
// horn's other end and the bird, and the eye and the door.
constexpr double kVentX = 330, kVentY = 390, kLightsX = 450, kLightsY = 350;

// Pictures without a hot spot. Being ship_parent rows, they go and come with insane mode through
// that one name in sane_only. The depths layer them, from the shadow at 21 at the back to the
// eye's light at 14 in front.
const ShipPicture kPictures[] = {
    {.object = "obj_itshipout_shadow",
     .defaults = {.sprite = "spr_itshipout_shadow", .depth = 21},
     .x = 20,
     .y = 340},
    {.object = "obj_itshipout_bas",
     .defaults = {.sprite = "spr_itshipout_bas", .depth = 20},
     .x = 20,
     .y = 50},
    {.object = "obj_shipleg_1", .defaults = {.sprite = "spr_shipleg_1", .depth = 19}, .x = 60, .y = 330},
    {.object = "obj_itshipout_trappa",
     .defaults = {.sprite = "spr_itshipout_trappa", .depth = 19},
     .x = 240,
     .y = 300},
    {.object = "obj_itshipout_shine",
     .defaults = {.sprite = "spr_itshipout_shine", .depth = 16},
     .x = 150,
     .y = 80},
    {.object = "obj_itshipout_cog3",
     .defaults = {.sprite = "spr_itshipout_cog", .depth = 18},
     .x = 140,
     .y = 268},
    {.object = "obj_itshipout_cog4",
     .defaults = {.sprite = "spr_itshipout_cog", .depth = 18},
     .x = 176,
     .y = 280},
    {.object = "obj_itshipout_eyelamp",
     .defaults = {.sprite = "spr_itshipout_eyelamp", .depth = 16},
     .x = 256,
     .y = 138},
    {.object = "obj_itshipout_eyelajt",
     .defaults = {.sprite = "spr_itshipout_eyelajt", .depth = 14},
     .x = 256,
     .y = 138},
};

// Each label owns a block of three thoughts starting at three times its number: label 10 starts at
// 30, label 16 at 48 and uses 48, 49 and 50. Rows with a single thought use the first of their
// block. The ids run from 1 to 11 without a repeat across this table, the horn, the lever and the
// door, so a new spot needs a number outside those.
const HotspotDef kShipSpots[] = {
    {.object = "obj_itshipout_vent",
     .defaults = {.sprite = "spr_itshipout_vent", .depth = 18},
     .x = 94,
     .y = 296,
     .id = 1,
     .xx = kVentX,
     .yy = kVentY,
     .eye_x = 124,
     .eye_y = 282,
     .facing = 180,
     .active = from15,
     .states = {{.label = 10, .thoughts = {30}, .refusal_pose = &P::pickup, .poses = {&P::wonder}}}},
    {.object = "obj_itshipout_panel",
     .defaults = {.sprite = "spr_itshipout_panel", .visible = false},
     .x = 84,
     .y = 190,
     .id = 2,
     .xx = kVentX,
     .yy = kVentY,
     .eye_x = 114,
     .eye_y = 179,
     .facing = 180,
     .active = sane_from15,
     .states = {{.label = 11, .thoughts = {33}, .refusal_pose = &P::pickup, .poses = {&P::wonder}}}},
    {.object = "obj_itshipout_buttonclick",
     .defaults = {.sprite = "spr_itshipout_buttonclick", .visible = false},
     .x = 181,
     .y = 205,
     .id = 3,
     .xx = kVentX,
     .yy = kVentY,
     .eye_x = 196,
     .eye_y = 194,
     .facing = 180,
     .active = sane_from15,
     .states = {{.label = 12, .thoughts = {36}, .refusal_pose = &P::pickup, .poses = {&P::wonder}}}},
    {.object = "obj_itshipout_cogclick",
     .defaults = {.sprite = "spr_itshipout_cogclick", .visible = false},
     .x = 135,
     .y = 265,
     .id = 5,
     .xx = kVentX,
     .yy = kVentY,
     .eye_x = 169,
     .eye_y = 254,
     .facing = 180,
     .active = sane_from15,
     .states = {{.label = 14, .thoughts = {42}, .refusal_pose = &P::pickup, .poses = {&P::wonder}}}},
    {.object = "obj_itshipout_eyebas",
     .defaults = {.sprite = "spr_itshipout_eyebas", .depth = 16},
     .x = 248,
     .y = 134,
     .id = 7,
     .xx = kShipDoorX,
     .yy = kShipDoorY,
     .eye_x = 270,
     .eye_y = 124,
     .facing = 180,
     .states = {{.label = 16,
                 .thoughts = {48, 49, 50},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::roid, &P::smile}}}},
    {.object = "obj_itshipout_lajts",
     .defaults = {.sprite = "spr_itshipout_lajts", .visible = false},
     .x = 304,
     .y = 260,
     .id = 8,
     .xx = kLightsX,
     .yy = kLightsY,
     .eye_x = 334,
     .eye_y = 250,
     .facing = 180,
     .active = sane,
     .states = {{.label = 17,
                 .thoughts = {51, 52, 53},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::roid, &P::smile}}}},
    {.object = "obj_itshipout_chuchu",
     .defaults = {.sprite = "spr_itshipout_chuchu", .visible = false},
     .x = 322,
     .y = 156,
     .id = 10,
     .xx = kLightsX,
     .yy = kLightsY,
     .eye_x = 342,
     .eye_y = 146,
     .facing = 180,
     .active = sane,
     .states = {{.label = 13, .thoughts = {39}, .refusal_pose = &P::pickup, .poses = {&P::wonder}}}},
    {.object = "obj_itshipout_birdy",
     .defaults = {.sprite = "spr_itshipout_birdy", .visible = false},
     .x = 356,
     .y = 190,
     .id = 11,
     .xx = kLightsX,
     .yy = kLightsY,
     .eye_x = 380,
     .eye_y = 180,
     .facing = 180,
     .active = sane,
     .states = {{.label = 19,
                 .thoughts = {57, 58, 59},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::roid, &P::smile}}}},
};
// Shares label 13 and thought 39 with obj_itshipout_chuchu, the horn's other end, so both ends get
// the same words. It stands apart from the table above only because it belongs to ship_horn.
const HotspotDef kHorn[] = {
    {.object = "obj_itshipout_hornclick",
     .defaults = {.sprite = "spr_itshipout_hornclick", .visible = false},
     .x = 190,
     .y = 118,
     .id = 4,
     .xx = kVentX,
     .yy = kVentY,
     .eye_x = 213,
     .eye_y = 107,
     .facing = 180,
     .active = from15,
     .states = {{.label = 13, .thoughts = {39}, .refusal_pose = &P::pickup, .poses = {&P::wonder}}}}};
// The one spot on the ship with a stand point to itself, and the one whose thoughts have no poses
// listed.
const HotspotDef kLever[] = {
    {.object = "obj_itshipout_spak",
     .defaults = {.sprite = "spr_itshipout_spak", .visible = false},
     .x = 314,
     .y = 230,
     .id = 9,
     .xx = 365,
     .yy = 336,
     .eye_x = 326,
     .eye_y = 220,
     .facing = 180,
     .active = sane,
     .states = {{.label = 18, .thoughts = {54, 55, 56}, .refusal_pose = &P::pickup}}}};
const HotspotDef kDoor[] = {
    {.object = "obj_itshipout_door",
     .defaults = {.sprite = "spr_itshipout_door", .depth = 17},
     .x = 232,
     .y = 190,
     .id = 6,
     .xx = kShipDoorX,
     .yy = kShipDoorY,
     .eye_x = 264,
     .eye_y = 180,
     .facing = 180,
     .active = from15,
     .states = {{.label = 15, .thoughts = {45}, .refusal_pose = &P::pickup, .poses = {&P::pickup}}}}};

}  // namespace

// Binds each table to the class that answers for its rows. The tables are split by class for this
// reason: a row moved to another table changes its behaviour, not just its place.
NYLA_ROWS(ship_parent, kPictures)
NYLA_ROWS(scene_spot, kShipSpots)
NYLA_ROWS(ship_horn, kHorn)
NYLA_ROWS(ship_lever, kLever)
NYLA_ROWS(ship_door, kDoor)

// --- the whispers ------------------------------------------------------------------------

namespace {
// The random pick in whispers() uses the fixed range 0 to 7, so it must change with the number of
// names here.
constexpr const char* kWhispers[] = {"snd_whis1", "snd_whis2", "snd_whis3",   "snd_whis4",
                                     "snd_whis5", "snd_whis6", "snd_c3wisp1", "snd_c3wisp2"};

// Stops all of them, because nothing records which one was played last, and a long whisper may
// still sound when the next begins.
void stop_whispers() {
  for (const char* w : kWhispers) audio().stop(world().sound(w));
}
}  // namespace

// `once` remembers that the whispers were started, so each change of mode is acted on a single
// time. Without it the ticking would be started afresh every frame while insane.
void obj_outship_bg::step() {
  if (g.insanemode == 0 && once == 1) {
    once = 0;
    stop_whispers();
  }
  if (g.insanemode == 1 && once == 0) {
    once = 1;
    // The first whisper comes after 10 to 50 frames, sooner than the 90 to 250 between later ones,
    // so the change of mode is soon heard.
    start_ticking(irandom_range(10, 50));
  }
}

namespace {
// A whisper somewhere around the girl now and then, while she is insane.
int whispers(Instance&) {
  // The return value is the wait until the next tick; 0 is returned where no whisper should
  // follow.
  if (g.sound_on != 1) return 0;
  // The mode may have changed since this tick was set.
  if (g.insanemode != 1) {
    stop_whispers();
    return 0;
  }
  const int next = irandom_range(90, 250);
  // Every whisper gets a new pitch before one is picked, so the same sound rarely comes back quite
  // alike. The range leans low: down to 0.8, but no higher than 1.05.
  for (const char* w : kWhispers) audio().set_pitch(world().sound(w), random().random_range(0.8, 1.05));
  const SoundId s = world().sound(kWhispers[irandom_range(0, 7)]);
  // The two halves together cover -16 to 16 evenly, so left and right are equally likely.
  const double wx = choose({random().random_range(0, 16), random().random_range(-16, 0)});
  // Not even like x: half the draws span -16 to 16 and the other half only 6 to 16, so about two
  // whispers in three land at 6 or beyond.
  const double wy = choose({random().random_range(-16, 16), random().random_range(6, 16)});
  // Reference and maximum distance are equal, which leaves no stretch over which the loudness
  // could fall off; the position is there for direction. The last argument keeps it from looping,
  // unlike the ship's sounds.
  audio().play_at(s, wx, wy, {.reference = 1, .maximum = 1, .factor = 1}, false);
  return next;
}
// Ties the whispers to the background object, whose step() sets the first tick.
const TickRow kWhisper{.object = "obj_outship_bg", .tick = whispers};
}  // namespace
const TickRow* obj_outship_bg::tick_row() const { return &kWhisper; }

// --- the room ----------------------------------------------------------------------------

NYLA_ROOM({
    .code = Rm::outsideship,
    .controller = &obj_outsideshipsave::object_id,
    .placed = in_order({{{"obj_outship_bg", 0, 0}},
                        red_layers(false),
                        placed_rows(kPictures, kShipSpots, kHorn, kLever, kDoor),
                        {{"obj_itshipout_ventflakt", 124, 326},
                         {"obj_itshipout_cog1", 160, 240},
                         {"obj_itshipout_cog2", 200, 246},
                         {"obj_itshipout_eyeblink", 248, 134},
                         {"obj_itshipout_singlight", 300, 272},
                         {"obj_itshipout_dblightorange", 316, 272},
                         {"obj_itshipout_dblightblue", 332, 272},
                         {"obj_itshipout_meterred", 110, 250},
                         {"obj_itshipout_metergreen", 126, 250},
                         {"obj_itshipout_pipihead", 372, 192},
                         {"obj_itshipout_pipivinge", 370, 210},
                         {"obj_itshipout_spak2", 327, 288}},
                        placed_rows(kSkeep),
                        {{"obj_lucis_smallball", 640, 200}},
                        creature_placements(),
                        {{"obj_ch2red_veinlight", 0, 0}}}),
    .blockers = floor_band(21, 26),  // y 336..415
    .entries = {{Rm::traproom, 690, 370, kFacesLeft}},
    .arrows = {Rm::none, Rm::traproom},
    .music = Music::outside_ship,
    .outdoor = true,
    .talks = {"It1"},
    .cat = {.start = CatPlace{490, 380},
            .entries = {{.from = Rm::traproom, .x = 572, .y = 370, .facing = kFacesLeft}}},
})

}  // namespace nyla::game
