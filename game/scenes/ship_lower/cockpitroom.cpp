// The cockpit, the ship's first room: the girl meets Dadera on his bicycle here, comes back to
// him between the ship's puzzles, sees him leave for the long room, and says goodbye to him
// under the red alert before the crash. Its rows: the hot spots, the doors and the lights, the
// bicycle's parts, the controller's sequences; then the room.
#include "game/scenes/ship_lower/cockpitroom.hpp"
#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/ship_dadera.hpp"
#include "game/scenes/framework/story_entry.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
using G = Globals;

// --- hot spots ---------------------------------------------------------------------------

constexpr int kDoorShut = 22;  // her thought at a closed door
// Serves as the index into the engine door's two states: 0 is the shut door with its thought, 1
// the way to Rm::enginerum. The test is for exactly 20, so 19, a door shut again, and every other
// value give 0.
int front_door_open() { return g.venty == 20 ? 1 : 0; }
// Same use for the right door, whose state 1 leads to Rm::itlongroom, but here each value from 20
// up counts as open. dadera_leaves() writes the 20 when he goes.
int side_door_open() { return g.grabber >= 20 ? 1 : 0; }

// One row per plain hot spot. A row with a `state` function has its state picked by that function,
// so the order inside `states` must match what it returns; the two doors are the rows that use
// this. Where a row lists poses, the list is as long as its thoughts, so a new thought needs a
// pose beside it. The ids are unique across all the spot tables of this room, and the numbers
// missing here are partly taken by the tables below.
const HotspotDef kSpots[] = {
    {.object = "obj_cockpit_viewclick",
     .defaults = {.sprite = "spr_cockpit_viewclick", .visible = false},
     .x = 150,
     .y = 50,
     .id = 1,
     .xx = 250,
     .yy = 304,
     .eye_x = 192,
     .eye_y = 132,
     .facing = kFacesLeft,
     .states = {{.label = 6, .exit = Rm::pitviewroom}},
     .label_while_hidden = false,
     .items_pass = true},
    {.object = "obj_cockpit_engdoor",
     .defaults = {.sprite = "spr_cockpit_engdoor", .visible = false},
     .x = 520,
     .y = 110,
     .id = 3,
     .xx = 528,
     .yy = 300,
     .eye_x = 556,
     .eye_y = 160,
     .facing = kFacesRight,
     .state = front_door_open,
     .states = {{.label = 20, .thoughts = {kDoorShut}, .refusal_pose = &P::pickup},
                {.label = 20, .refusal_pose = &P::pickup, .exit = Rm::enginerum}},
     .label_while_hidden = false,
     .double_click = true},
    {.object = "obj_cp_shoes",
     .defaults = {.sprite = "spr_cp_shoes", .visible = false},
     .x = 240,
     .y = 365,
     .id = 6,
     .xx = 334,
     .yy = 384,
     .eye_x = 260,
     .eye_y = 384,
     .facing = kFacesLeft,
     .states = {{.label = 37,
                 .thoughts = {31, 160, 161},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::magskratt, &P::wonder, &P::gugga}}},
     .label_while_hidden = false},
    {.object = "obj_cp_hammer",
     .defaults = {.sprite = "spr_cp_hammer", .visible = false},
     .x = 330,
     .y = 370,
     .id = 7,
     .xx = 400,
     .yy = 384,
     .eye_x = 355,
     .eye_y = 388,
     .facing = kFacesLeft,
     .states = {{.label = 36,
                 .thoughts = {25, 162, 163},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::evil, &P::wonder, &P::shun}}},
     .label_while_hidden = false},
    {.object = "obj_cp_bike",
     .defaults = {.sprite = "spr_cp_bike", .visible = false},
     .x = 260,
     .y = 300,
     .id = 8,
     .xx = 442,
     .yy = 343,
     .eye_x = 348,
     .eye_y = 296,
     .facing = kFacesLeft,
     .states = {{.label = 28,
                 .thoughts = {41, 152, 153},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::shun, &P::wonder, &P::shun}}},
     .label_while_hidden = false},
    {.object = "obj_cp_telefon",
     .defaults = {.sprite = "spr_cp_telefon", .visible = false},
     .x = 650,
     .y = 80,
     .id = 9,
     .xx = 576,
     .yy = 312,
     .eye_x = 688,
     .eye_y = 116,
     .facing = kFacesRight,
     .states = {{.label = 32,
                 .thoughts = {38, 146, 147},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::roid, &P::gugga}}},
     .label_while_hidden = false,
     .refusal_facing = kFacesLeft},
    {.object = "obj_cp_wallpanel",
     .defaults = {.sprite = "spr_cp_wallpanel", .visible = false},
     .x = 425,
     .y = 110,
     .id = 10,
     .xx = 477,
     .yy = 308,
     .eye_x = 414,
     .eye_y = 154,
     .facing = kFacesLeft,
     .states = {{.label = 31,
                 .thoughts = {35, 148, 149},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::unsure, &P::unsure, &P::wonder}}},
     .label_while_hidden = false},
    {.object = "obj_cp_compass",
     .defaults = {.sprite = "spr_cp_compass", .visible = false},
     .x = 350,
     .y = 40,
     .id = 11,
     .xx = 477,
     .yy = 308,
     .eye_x = 388,
     .eye_y = 76,
     .facing = kFacesLeft,
     .states = {{.label = 29,
                 .thoughts = {37, 150, 151},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::gugga, &P::shun, &P::shun}}},
     .label_while_hidden = false},
    {.object = "obj_cp_arcada",
     .defaults = {.sprite = "spr_cp_arcada", .visible = false},
     .x = 190,
     .y = 160,
     .id = 12,
     .xx = 355,
     .yy = 304,
     .eye_x = 331,
     .eye_y = 195,
     .facing = kFacesLeft,
     .states =
         {{.label = 27, .refusal_pose = &P::pickup, .exit = Rm::arcaderoom, .exit_keeps_caption = true}},
     .label_while_hidden = false},
    {.object = "obj_cp_winstuff",
     .defaults = {.sprite = "spr_cp_winstuff", .visible = false},
     .x = 60,
     .y = 80,
     .id = 14,
     .xx = 180,
     .yy = 360,
     .eye_x = 116,
     .eye_y = 108,
     .facing = kFacesLeft,
     .states = {{.label = 33,
                 .thoughts = {34, 156, 157},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::gugga, &P::wonder, &P::wonder}}},
     .label_while_hidden = false,
     .shared_cycle = true},
    {.object = "obj_cp_rightdoor",
     .defaults = {.sprite = "spr_cp_rightdoor", .visible = false},
     .x = 720,
     .y = 190,
     .id = 16,
     .xx = 706,
     .yy = 362,
     .eye_x = 749,
     .eye_y = 228,
     .facing = kFacesRight,
     .state = side_door_open,
     .states = {{.label = 20, .thoughts = {kDoorShut}, .refusal_pose = &P::pickup},
                {.label = 20, .pose = &P::wonder, .refusal_pose = &P::pickup, .exit = Rm::itlongroom}},
     .label_while_hidden = false,
     .double_click = true},
    {.object = "obj_cp_bikestuff",
     .defaults = {.sprite = "spr_cp_bikestuff", .visible = false},
     .x = 50,
     .y = 160,
     .id = 22,
     .xx = 180,
     .yy = 360,
     .eye_x = 85,
     .eye_y = 190,
     .facing = kFacesLeft,
     .states = {{.label = 30,
                 .thoughts = {43, 154, 155},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::wonder, &P::wonder}}},
     .label_while_hidden = false,
     .shared_cycle = true},
    {.object = "obj_cp_feather",
     .defaults = {.sprite = "spr_cp_feather", .visible = false},
     .x = 60,
     .y = 320,
     .id = 45,
     .xx = 180,
     .yy = 360,
     .eye_x = 86,
     .eye_y = 345,
     .facing = kFacesLeft,
     .states = {{.label = 39,
                 .thoughts = {166, 158, 159},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder, &P::wonder, &P::wonder}}},
     .label_while_hidden = false},
};
// These rows run on scene_spot as it is. The next four tables have the same row type but go to
// subclasses, since a press on those spots has to do more than a row can say.
NYLA_ROWS(scene_spot, kSpots)

const HotspotDef kButtons[] = {
    {.object = "obj_cockpit_engbutton",
     .defaults = {.sprite = "spr_cockpit_engbutton", .visible = false},
     .x = 482,
     .y = 175,
     .id = 2,
     .xx = 464,
     .yy = 300,
     .eye_x = 496,
     .eye_y = 188,
     .facing = kFacesRight,
     .states = {{.label = 12, .refusal_pose = &P::pickup}},
     .label_while_hidden = false},
    {.object = "obj_cp_rightbutton",
     .defaults = {.sprite = "spr_cp_rightbutton", .visible = false},
     .x = 685,
     .y = 205,
     .id = 15,
     .xx = 666,
     .yy = 327,
     .eye_x = 699,
     .eye_y = 218,
     .facing = kFacesRight,
     .states = {{.label = 12, .refusal_pose = &P::pickup}},
     .label_while_hidden = false},
};
// The rows give a label and a place but no thought and no exit, as door_button::answer() does the
// work. Their object names are repeated as `button` in kDoors; rename one and the other must
// follow, or door and button no longer find each other.
NYLA_ROWS(door_button, kButtons)

const HotspotDef kGramophone[] = {
    {.object = "obj_cp_gramclick",
     .defaults = {.sprite = "spr_cp_gramclick", .visible = false},
     .x = 620,
     .y = 360,
     .id = 5,
     .xx = 612,
     .yy = 384,
     .eye_x = 699,
     .eye_y = 390,
     .facing = kFacesRight,
     .states = {{.label = 34,
                 .thoughts = {24, 145},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::pickup, &P::wonder}}},
     .label_while_hidden = false,
     .shared_cycle = true},
};
NYLA_ROWS(gramophone_spot, kGramophone)

const HotspotDef kBook[] = {
    {.object = "obj_cockpit_booclick",
     .defaults = {.sprite = "spr_cockpit_booclick", .visible = false},
     .x = 140,
     .y = 370,
     .id = 4,
     .xx = 242,
     .yy = 382,
     .eye_x = 169,
     .eye_y = 388,
     .facing = kFacesLeft,
     .states = {{.label = 38, .refusal_pose = &P::pickup}},
     .label_while_hidden = false},
};
// No thoughts are listed because a press leads to the close-up, and obj_cockpit_bigfootbook counts
// through its own three thoughts in `clicked`.
NYLA_ROWS(book_spot, kBook)

const HotspotDef kTape[] = {
    {.object = "obj_cp_deip",
     .defaults = {.sprite = "spr_cp_deip"},
     .x = 400,
     .y = 380,
     .id = 55,
     .xx = 450,
     .yy = 390,
     .eye_x = 418,
     .eye_y = 392,
     .facing = kFacesLeft,
     .states = {{.label = 35, .pose = &P::pickup, .refusal_pose = &P::pickup}}},
};
// Unlike the other spots, the tape is itself a picture in the room, so it keeps the default
// visibility and leaves out `label_while_hidden`.
NYLA_ROWS(tape_spot, kTape)

// --- doors, lights and the bicycle --------------------------------------------------------

// Placed before their buttons, so that a button's move starts on the door's next frame.
const DoorRow kDoors[] = {
    {.object = "obj_cockpit_frontdoor",
     .button = "obj_cockpit_engbutton",
     .story = &G::venty,
     .closed = "spr_cockpit_frontD1",
     .open = "spr_cockpit_frontD5",
     .opening = {"spr_cockpit_frontD2", "spr_cockpit_frontD3", "spr_cockpit_frontD4", "spr_cockpit_frontD5"},
     .closing = {"spr_cockpit_frontD4", "spr_cockpit_frontD3", "spr_cockpit_frontD2", "spr_cockpit_frontD1"},
     .defaults = {.depth = 30},
     .x = 520,
     .y = 110},
    {.object = "obj_cockpit_sidedoor",
     .button = "obj_cp_rightbutton",
     .story = &G::grabber,
     .closed = "spr_cockpit_sideD1",
     .open = "spr_cockpit_sideD4",
     .opening = {"spr_cockpit_sideD2", "spr_cockpit_sideD3", "spr_cockpit_sideD4"},
     .closing = {"spr_cockpit_sideD4", "spr_cockpit_sideD3", "spr_cockpit_sideD2", "spr_cockpit_sideD1"},
     .defaults = {.depth = 30},
     .x = 720,
     .y = 190},
};
// A door's state is read from its picture, so `opening` must end on the `open` picture and
// `closing` on the `closed` one; otherwise is_open() or is_closed() would stay false once the door
// rests. The side door's closing list starts with its open picture, D4, and so has four pictures
// against three for opening. Each door shares its x and y with the hot spot that leads through it,
// 520, 110 and 720, 190; move them together.
NYLA_ROWS(cockpit_door, kDoors)

// The lights pulse between their two alphas, each way for a time picked from `spans`; the red
// light comes with the red alert.
const LightRow kLights[] = {
    {.object = "obj_cockpit_greenlight",
     .start_alpha = 0.96,
     .top = 0.96,
     .bottom = 0.8,
     .step = 0.01,
     .first_after = 30,
     .spans = {10, 15, 20},
     .defaults = {.sprite = "spr_cockpit_greenlight", .depth = 25}},
    {.object = "obj_cockpit_redlajt",
     .moves_to_x = 568,
     .moves_to_y = 62,
     .top = 1,
     .bottom = 0.3,
     .step = 0.02,
     .first_after = 2,
     .spans = {20},
     .defaults = {.sprite = "spr_cockpit_redlajt", .depth = 25}},
};
// These rows have no place of their own: the green light is placed three times by name in
// cockpit_placements(), and the red one goes to 568, 62 by `moves_to_x` and `moves_to_y` wherever
// it is made. With one step a frame, the green light needs 16 frames from 0.96 to 0.8, so a span
// of 10 or 15 turns it round early, and 20 is long enough for the whole way. The red one covers
// 0.4 of its 0.7 range in 20 frames.
NYLA_ROWS(pulsing_light, kLights)

// Depths in front of the girl; 0 keeps the part at its own depth.
const BikePartRow kBike[] = {
    {.object = "obj_bike_styrback",
     .raised = true,
     .defaults = {.sprite = "spr_bike_styrback", .depth = 10},
     .x = 400,
     .y = 220},
    {.object = "obj_bike_chain",
     .front_depth = -4,
     .defaults = {.sprite = "spr_bike_chain", .depth = 8},
     .x = 300,
     .y = 300},
    {.object = "obj_bike_backwheel",
     .front_depth = -3,
     .follows_chain = true,
     .defaults = {.sprite = "spr_bike_backwheel", .depth = 9},
     .x = 290,
     .y = 322},
    {.object = "obj_bike_frontwheel",
     .follows_chain = true,
     .defaults = {.sprite = "spr_bike_frontwheel", .depth = 8},
     .x = 420,
     .y = 322},
    {.object = "obj_bike_pedal",
     .front_depth = -7,
     .defaults = {.sprite = "spr_bike_pedal", .depth = 5},
     .x = 345,
     .y = 312},
    {.object = "obj_bike_hjulmech",
     .front_depth = -6,
     .defaults = {.sprite = "spr_bike_hjulmech", .depth = 6},
     .x = 345,
     .y = 312},
    {.object = "obj_bike_styrfront",
     .front_depth = -3,
     .raised = true,
     .defaults = {.sprite = "spr_bike_styrfront", .depth = 9},
     .x = 400,
     .y = 220},
};
// A lower depth is drawn nearer. The front depths keep the parts in the same order among
// themselves as their own depths do: pedal -7, hjulmech -6, chain -4, then back wheel and front
// handlebar -3. A changed depth should keep both orders alike. The back handlebar and the front
// wheel have no front depth, so they remain at 10 and 8. The handlebar rows say y 220 but, being
// raised, stand at 203.
NYLA_ROWS(bike_part, kBike)

// --- the controller ------------------------------------------------------------------------

// The girl's idle place and the cat's at the goodbye.
constexpr double kGoodbyeGirlX = 584, kGoodbyeGirlY = 343, kGoodbyeCatX = 551, kGoodbyeCatY = 346;

// Cue of frame 2 of the intro. The figure made here must exist before intro_talk() runs 120 frames
// later, because that cue swaps it by name.
void intro_stand(Instance&) {
  create_named("obj_itpit_standblink", 324, 353);
  g.hideall = 1;
  g.midPart = 2;
  g.kisulin = 1;
  g.beato = 3;
}

// The swap to the talking figure happens even if the "It2" talk is not found; then he stands in
// the talking pose and no line appears.
void intro_talk(Instance&) {
  replace_all("obj_itpit_standblink", "obj_itpit_talk1");
  if (const TalkKit* k = talk_family("It2")) create_line(*k, other(1), 130, 30);
}

void girl_faces_left(Instance&) { write<player_parent>(&P::direction, kFacesLeft); }

// Dadera's exit through the side door. The door needs two changes: its picture, which its button
// reads, and g.grabber, which side_door_open() reads for the hot spot. With only one of them,
// button and hot spot would disagree about the door.
void dadera_leaves(Instance&) {
  g.hasdonut = 20;
  // The door is found by the global its row points to, not by its name, so the front door, which
  // points to g.venty, keeps its picture.
  each<cockpit_door>([](cockpit_door& d) {
    if (d.row<DoorRow>()->story == &G::grabber) d.show_open();
  });
  // The walk ends at x 760, beyond the door's x of 720. Depth -6 draws him in front of the door,
  // which lies at 30, and the figure is shrunk to 0.92 of its size.
  obj_engit_walk& w = dadera_walk(550, 370, 760, 370, 4.5, DaderaWalkEnd::FadesOut);
  w.depth = -6;
  w.image_xscale = w.image_yscale = 0.92;
  // Moves the story past 21. Without it story_entry() would play "leaving" again on the next
  // visit.
  g.pc = 22;
  g.grabber = 20;
}

// Runs on frame 2, so the goodbye check on frame 3 finds the room already lit red.
void red_alert(Instance&) {
  nyla::create<obj_red_alert>(-16, -16);
  replace_all("obj_cockpit_greenlight", "obj_cockpit_redlajt");
}

// Sets the stage for the last talk: sanity first, then the girl, the cat and Dadera, then the
// whistle. Cat and Dadera are optional, and a missing one is passed over. The talk's line follows
// from goodbye_line() 60 frames later.
void goodbye(Instance&) {
  g.insanemode = 0;
  g.hideall = 1;
  write<player_parent>(&P::direction, kFacesLeft);
  // Her idle figure has a direction of its own besides the one in player_parent, so both are set.
  // It is also moved, because she enters by a door: from the long room she would stand at 706, 362
  // and not at 584, 343. Full alpha makes sure she is seen.
  each<obj_nyla_blink>([](obj_nyla_blink& b) {
    b.set_direction(kFacesLeft);
    b.x = kGoodbyeGirlX;
    b.y = kGoodbyeGirlY;
    b.image_alpha = 1;
  });
  // `catinst` names the object of the cat's current figure, not one instance, hence the loop; the
  // test for more than 0 skips a cat with no figure set.
  if (const midnight_parent* cat = the<midnight_parent>(); cat && cat->catinst > 0)
    world().each(cat->catinst, [](Instance& c) {
      c.x = kGoodbyeCatX;
      c.y = kGoodbyeCatY;
    });
  // `mritpit` is 0 until the body has found an actor, and then nothing is swapped. The new figure
  // takes the old one's x and y, so it is made before the old one is destroyed. It is itself in
  // the scene's `actors` list, so the body can go on following him.
  if (const obj_bike_body* body = the<obj_bike_body>(); body && body->mritpit > 0)
    world().each(body->mritpit, [](Instance& a) {
      nyla::create<obj_daderai_getonbike>(a.x, a.y).get_off();
      a.instance_destroy();
    });
  // The id is looked up once and kept. The check that it is not already playing prevents a second
  // whistle over the first.
  static const SoundId whistle = world().sound("snd_trainvissle");
  if (g.sound_on == 1 && !audio().is_playing(whistle)) audio().play(whistle, false);
}

// The girl speaks this one, hence girl(30) where the intro has other(1). Her pose is set whether
// or not the "It3" talk is found.
void goodbye_line(Instance&) {
  if (const TalkKit* k = talk_family("It3")) create_line(*k, girl(30), 480, 110);
  write<player_parent>(&P::gugga, 1);
}

// Sequences are found by name, so a name here must match the strings given to play() and
// play_sequence(). story_entry() starts the first four, and "red alert" goes on into "goodbye" by
// its last cue. Cues at 0 need no wait; those at 1 to 3 keep an order, in which Dadera's actor
// comes first, then the alert, then the goodbye that has him get off.
const SceneRow kCockpit{
    .insane_only = {"obj_c3_blood_bg"},
    // Dadera's current actor, the last of these that exists (the bicycle's body keeps it too).
    .actors = {"obj_itpit_cyklar", "obj_itpit_cykelturn", "obj_itpit_cykelprat", "obj_itpit_cykeltalkblink",
               "obj_itpit_sidebike", "obj_daderai_getonbike", "obj_itpit_standblink", "obj_itpit_talk1",
               "obj_itpit_talk2", "obj_itpit_talk3"},
    .cat_turn = kFacesLeft,
    .loops_stopped_at_end = {"m_itjas", "snd_itcyklar"},
    .sequences = {{.name = "intro",
                   .cues = {{.frame = 1, .act = girl_faces_left},
                            {.frame = 2, .act = intro_stand},
                            {.frame = 122, .act = intro_talk}}},
                  {.name = "pedalling", .cues = {{.frame = 1, .act = spawn_at("obj_itpit_cyklar", 0, 0)}}},
                  {.name = "leaving", .cues = {{.frame = 1, .act = dadera_leaves}}},
                  {.name = "red alert",
                   .cues = {{.frame = 1, .act = spawn_at("obj_itpit_cyklar", 0, 0)},
                            {.frame = 2, .act = red_alert},
                            {.frame = 3,
                             .act =
                                 [](Instance&) {
                                   // Below 24 the alert stays on with Dadera pedalling, and no
                                   // goodbye starts by itself.
                                   if (g.hasfish >= 24) play_sequence("goodbye");
                                 }}}},
                  {.name = "goodbye",
                   .cues = {{.frame = 0, .act = goodbye}, {.frame = 60, .act = goodbye_line}}},
                  // What Dadera's talks ask of the room.
                  {.name = "items back", .cues = {{.frame = 0, .act = spawn_at("obj_getstuffback", 0, 0)}}},
                  {.name = "pedal on", .cues = {{.frame = 0, .act = [](Instance&) { dadera_pedals_on(); }}}}},
};

// Alarm numbers this class takes for itself. Any other number is handed to
// scene_controller::alarm(), so a new one must not be a number the base class uses.
constexpr int kGrantsAlarm = 8, kStaticAlarm = 10;

// Runs the room: it picks the sequence that fits the story on entry, gives the starting items if
// they are still owed, keeps the static crackling and the wheels turning. Each override does its
// own part first and then calls scene_controller's, and that call has to stay for the sequences
// and the rest of the shared scene work.
struct obj_cockpitsave : scene_controller {
  NYLA_OBJECT(obj_cockpitsave, scene_controller)
  obj_cockpitsave() : scene_controller(Rm::cockpitroom) {}

  void create() override {
    // Both sounds belong to other places and would play on in here if they were still running.
    audio().stop(world().sound("snd_itengine"));
    audio().stop(world().sound("snd_ch2amb_insects"));
    alarm_[kStaticAlarm] = irandom_range(60, 200);
    nyla::create<obj_vibrate_ship>(x, y);  // the ship's black border strips
    scene_controller::create();
  }

  void alarm(int n) override {
    if (n == kGrantsAlarm) {
      fresh_start();
      return;
    }
    if (n == kStaticAlarm) {
      if (g.sound_on != 1) return;  // silent for the rest of the visit
      // Each crackle sets the alarm for the next one, 170 to 400 frames on; only the first, set in
      // create(), can come sooner, after 60 to 200. Since the return above skips this line,
      // turning the sound back on does not restart the chain until the room is entered again.
      alarm_[kStaticAlarm] = irandom_range(170, 400);
      play_effect("snd_shipstatic", random().random_range(0.9, 1));
      return;
    }
    scene_controller::alarm(n);
  }

  // The wheels turn while Dadera sits on the bicycle, or sat on it last.
  void step() override {
    static const ObjectId wheels[] = {object_named("obj_bike_backwheel"), object_named("obj_bike_chain"),
                                      object_named("obj_bike_frontwheel")};
    // At 0.4 a wheel or the chain shows a new picture about every two and a half frames; at 0 it
    // stands still on the picture it has.
    const double speed = g.pillskap1 >= 20 ? 0.4 : 0;
    // Written anew each frame, so a speed set on these parts from elsewhere does not last.
    for (const ObjectId part : wheels) world().each(part, [&](Instance& p) { p.image_speed = speed; });
    scene_controller::step();
  }

  void room_end() override {
    // Only 5 is turned into 2 on leaving; another value, such as the 3 from intro_stand(), is
    // carried out of the room unchanged.
    if (g.beato == 5) g.beato = 2;
    scene_controller::room_end();
  }

 protected:
  const SceneRow& scene() const override { return kCockpit; }

  // g.pc chooses what the visit opens with. Values without a branch, 19 and 22 to 24 among them,
  // play nothing: after dadera_leaves() has written 22, the girl comes back to a quiet room.
  void story_entry() override {
    // None of the intro's cues changes g.pc, so the intro plays on each entry until the value is
    // raised elsewhere. This is also the one branch that asks for the story's fade-in.
    if (g.pc < 19) {
      fade_in_for_story();
      play("intro");
    } else if (g.pc == 20) {
      play("pedalling");
    } else if (g.pc == 21) {
      g.cocosmask = 19;
      play("leaving");
    } else if (g.pc == 25) {
      play("red alert");
    }
    // Set after all the branches, so the check for the starting items happens on each visit, two
    // frames in, even when no sequence plays.
    alarm_[kGrantsAlarm] = 2;
  }

 private:
  // A game that reaches the cockpit without the forest's arrival gets what the forest gives.
  static void fresh_start() {
    // The mark is tested and set here, so the items are given once a game. Without it each return
    // to the cockpit would set them again, even after they had been used.
    if (g.secondplay >= 10) return;
    g.secondplay = 10;
    grant_the_forests_items();
    g.haspills = 2;
    g.bridgeward = 20;
    g.fberry = 1;
  }
};
NYLA_DEFINE(obj_cockpitsave)

std::vector<Placed> cockpit_placements() {
  // Objects without rows are listed by name with their places, and the tables follow. kDoors must
  // stay ahead of kButtons in this call. kLights is not passed: its green light is listed three
  // times above, and the red one is made when the alert starts.
  return in_order({{{"obj_c3_blood_bg", 0, 0},
                    {"obj_cockstar_grund", 110, 60},
                    {"obj_cockpit_compil", 600, 60},
                    {"obj_cockpit_spiken", 620, 150},
                    {"obj_cockpit_tinyspak", 640, 258},
                    {"obj_cockpit_tspak", 140, 214},
                    {"obj_cockpit_greenlight", 470, 60},
                    {"obj_cockpit_greenlight", 500, 60},
                    {"obj_cockpit_greenlight", 530, 60},
                    {"obj_cockpit_bulb", 430, 30},
                    {"obj_cockpit_tvflim", 560, 20},
                    {"obj_cockpit_spiral", 780, 70},
                    {"obj_cockpit_nailskiva", 660, 372},
                    {"obj_bike_body", 260, 250}},
                   placed_rows(kBike, kDoors, kSpots, kButtons, kGramophone, kBook, kTape)});
}

}  // namespace

// Each entry puts the girl at or near the spot where she stands to use the exit to that room,
// turned away from it: 528, 300 is also the engine door's `xx` and `yy`. Move one and the other
// should follow. The floor band counts rows of 16 pixels and leaves out the last: 18 * 16 = 288
// and 26 * 16 - 1 = 415, which holds the standing place of each hot spot. `talks` names the two
// families that intro_talk() and goodbye_line() look up.
NYLA_ROOM({
    .code = Rm::cockpitroom,
    .controller = &obj_cockpitsave::object_id,
    .placed = cockpit_placements(),
    .blockers = floor_band(18, 26),  // y 288..415
    .entries = {{Rm::pitviewroom, 259, 304, kFacesRight},
                {Rm::enginerum, 528, 300, kFacesLeft},
                {Rm::itlongroom, 706, 362, kFacesLeft},
                {Rm::arcaderoom, 355, 304, kFacesRight}},
    .steps = Steps::metal,
    .depth = {2, 0},
    .talks = {"It2", "It3"},
    .cat = {.start = CatPlace{490, 370}, .wander = {440, 660, 312, 370}},
})

}  // namespace nyla::game
