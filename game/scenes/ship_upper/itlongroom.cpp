// The long room's rows: its hot spots, the doors' pictures and the plain pictures, in the
// order the room places them, and the room's own row.
#include "game/scenes/ship_upper/itlongroom.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
// The label and the thought of every dark state in this file. Labels and thoughts are numbered
// apart: the lamp's label is also 109 and has nothing to do with this thought.
constexpr int kDarkLabel = 78, kDarkThought = 109;

// A hot spot's lit state, then its dark one: thought 109 with the pose of its first thought.
std::vector<HotspotState> lit_then_dark(HotspotState lit) {
  // The dark state has one thought and so needs one pose. A spot with a list gives its first: the
  // books, with unsure, evil, evil, answer the dark with unsure. A spot without a list, such as
  // the theatre's entrance, gives its single pose, wonder. The pose has to be read before the lit
  // state is moved into the result. Lit is index 0 and dark index 1, the order that lit_or_dark()
  // counts on.
  HotspotState dark{.label = kDarkLabel, .thoughts = {kDarkThought}, .refusal_pose = &P::pickup};
  dark.poses = {lit.poses.empty() ? lit.pose : lit.poses.front()};
  return {std::move(lit), std::move(dark)};
}

// For the cake: from story step 25 on, and only while insanemode is exactly 0, so it also rests at
// the in-between value -1.
bool after_party_sane() { return g.insanemode == 0 && g.pc >= 25; }
// For the table: the same story step as the cake, but in either world.
bool after_party() { return g.pc >= 25; }
// For the host's notes and stuff: they rest at story steps 24 and 25 and come back from 26 on, so
// this is not a plain "before the party" test.
bool not_at_party() { return g.pc != 24 && g.pc != 25; }
// For the cat dolls: only step 25 silences them. At 24 this still lets a press through, and at 26
// it does so again.
bool not_after_party() { return g.pc != 25; }

// The things to look at, the theatre's entrance and the cake.
const HotspotDef kLooks[] = {
    {.object = "obj_itclick_shelf",
     .defaults = {.sprite = "spr_itclick_shelf", .visible = false},
     .x = 470,
     .y = 40,
     .id = 12,
     .xx = 418,
     .yy = 265,
     .eye_x = 512,
     .eye_y = 84,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states = lit_then_dark(
         {.label = 59, .thoughts = {94, 171, 172}, .refusal_pose = &P::pickup, .poses = {&P::wonder}})},
    {.object = "obj_itclick_books",
     .defaults = {.sprite = "spr_itclick_books", .visible = false},
     .x = 196,
     .y = 100,
     .id = 11,
     .xx = 288,
     .yy = 272,
     .eye_x = 219,
     .eye_y = 153,
     .facing = kFacesLeft,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states = lit_then_dark({.label = 54,
                              .thoughts = {93, 167, 168},
                              .refusal_pose = &P::pickup,
                              .poses = {&P::unsure, &P::evil, &P::evil}})},
    {.object = "obj_itclick_twinshow",
     .defaults = {.sprite = "spr_itclick_twinshow", .visible = false},
     .x = 460,
     .y = 130,
     .id = 13,
     .xx = 418,
     .yy = 265,
     .eye_x = 507,
     .eye_y = 160,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states = lit_then_dark(
         {.label = 55, .pose = &P::wonder, .refusal_pose = &P::pickup, .sequence = kToTheTheatre})},
    {.object = "obj_itclick_teddies",
     .defaults = {.sprite = "spr_itclick_teddies", .visible = false},
     .x = 640,
     .y = 190,
     .id = 14,
     .xx = 630,
     .yy = 276,
     .eye_x = 671,
     .eye_y = 216,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states =
         lit_then_dark({.label = 61, .thoughts = {179}, .refusal_pose = &P::pickup, .poses = {&P::gugga}})},
    {.object = "obj_itclick_cake",
     .defaults = {.sprite = "spr_itclick_cake", .visible = false},
     .x = 530,
     .y = 252,
     .id = 54,
     .xx = 376,
     .yy = 298,
     .eye_x = 556,
     .eye_y = 270,
     .facing = kFacesRight,
     .active = after_party_sane,
     .state = lit_or_dark,
     .states = lit_then_dark({.label = 108,
                              .thoughts = {324, 316, 317},
                              .refusal_pose = &P::pickup,
                              .poses = {&P::gugga, &P::gugga, &P::unsure}})},
    {.object = "obj_itclick_vudo",
     .defaults = {.sprite = "spr_itclick_vudo", .visible = false},
     .x = 730,
     .y = 50,
     .id = 16,
     .xx = 700,
     .yy = 276,
     .eye_x = 764,
     .eye_y = 92,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states = lit_then_dark({.label = 64,
                              .thoughts = {98, 177, 178},
                              .refusal_pose = &P::pickup,
                              .poses = {&P::bow, &P::wonder, &P::unsure}})},
    {.object = "obj_itclick_gloves",
     .defaults = {.sprite = "spr_itclick_gloves", .visible = false},
     .x = 680,
     .y = 130,
     .id = 17,
     .xx = 630,
     .yy = 276,
     .eye_x = 704,
     .eye_y = 150,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states = lit_then_dark(
         {.label = 63, .thoughts = {204, 173, 174}, .refusal_pose = &P::pickup, .poses = {&P::wonder}})},
    {.object = "obj_itclick_lampa",
     .defaults = {.sprite = "spr_itclick_lampa", .visible = false},
     .x = 585,
     .y = 20,
     .id = 18,
     .xx = 518,
     .yy = 256,
     .eye_x = 610,
     .eye_y = 120,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states =
         lit_then_dark({.label = 109, .thoughts = {278}, .refusal_pose = &P::pickup, .poses = {&P::wonder}})},
    {.object = "obj_itclick_shoes",
     .defaults = {.sprite = "spr_itclick_shoes", .visible = false},
     .x = 720,
     .y = 200,
     .id = 15,
     .xx = 630,
     .yy = 276,
     .eye_x = 747,
     .eye_y = 224,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states = lit_then_dark({.label = 62,
                              .thoughts = {97, 175, 176},
                              .refusal_pose = &P::pickup,
                              .poses = {&P::gugga, &P::magskratt, &P::unsure}})},
    {.object = "obj_itclick_clock",
     .defaults = {.sprite = "spr_itclick_clock", .visible = false},
     .x = 670,
     .y = 45,
     .id = 19,
     .xx = 630,
     .yy = 276,
     .eye_x = 694,
     .eye_y = 80,
     .facing = kFacesRight,
     .active = not_preparing_party,
     .state = lit_or_dark,
     .states =
         lit_then_dark({.label = 60, .thoughts = {357}, .refusal_pose = &P::pickup, .poses = {&P::wonder}})},
};
// All of these rest while the party is prepared except the cake, which waits for after_party_sane
// instead. The theatre's entrance has no thoughts: its lit state names the sequence kToTheTheatre,
// and only its dark state speaks. The ids do not repeat in any table of this room, so a new row
// needs one that is still free.
NYLA_ROWS(scene_spot, kLooks)

// The host's notes and stuff, and the cat dolls: walked to only in the sane world.
const HotspotDef kSaneWalks[] = {
    {.object = "obj_itclick_itpapel",
     .defaults = {.sprite = "spr_itclick_itpapel", .visible = false},
     .x = 660,
     .y = 285,
     .id = 20,
     .xx = 708,
     .yy = 276,
     .eye_x = 682,
     .eye_y = 298,
     .facing = kFacesLeft,
     .active = not_at_party,
     .state = lit_or_dark,
     .states = lit_then_dark({.label = 57,
                              .thoughts = {102, 180},
                              .refusal_pose = &P::pickup,
                              .poses = {&P::unsure, &P::angry}})},
    {.object = "obj_itlong_itstuff",
     .defaults = {.sprite = "spr_itlong_itstuff", .depth = 4},
     .x = 565,
     .y = 260,
     .id = 21,
     .xx = 708,
     .yy = 276,
     .eye_x = 583,
     .eye_y = 273,
     .facing = kFacesLeft,
     .active = not_at_party,
     .state = lit_or_dark,
     .states = lit_then_dark({.label = 56,
                              .thoughts = {103, 181, 182},
                              .refusal_pose = &P::pickup,
                              .poses = {&P::wonder, &P::shun, &P::smile}})},
};
// Both are reached from the same place, 708 by 276, facing left. The rows say nothing of the
// insane world, because long_sane_spot itself turns the walk away there; the active test covers
// the story only.
NYLA_ROWS(long_sane_spot, kSaneWalks)

const HotspotDef kCats[] = {
    {.object = "obj_itlong_cats",
     .defaults = {.sprite = "spr_itlong_cats", .depth = -6},
     .x = 150,
     .y = 385,
     .id = 63,
     .xx = 240,
     .yy = 365,
     .eye_x = 186,
     .eye_y = 386,
     .facing = kFacesLeft,
     .state = lit_or_dark,
     .states = lit_then_dark(
         {.label = 58, .thoughts = {106, 183, 184}, .refusal_pose = &P::pickup, .poses = {&P::smile}}),
     .presses_when = not_after_party},
};
// The row uses presses_when and sets no active test, so the story stops the presses without
// resting the whole spot. The label has its own rule in long_cats::shows_label().
NYLA_ROWS(long_cats, kCats)

const HotspotDef kTable[] = {
    {.object = "obj_itlong_table",
     .defaults = {.sprite = "spr_itlong_table", .depth = 2},
     .x = 400,
     .y = 285,
     .id = 53,
     .xx = 376,
     .yy = 298,
     .eye_x = 448,
     .eye_y = 290,
     .facing = kFacesRight,
     .active = after_party,
     .state = lit_or_dark,
     .states = lit_then_dark(
         {.label = 108, .thoughts = {325, 349, 350}, .refusal_pose = &P::pickup, .poses = {&P::pickup}})},
};
// The active test covers the hot spot after the party. The party dressing is a separate matter,
// kept in the party field of long_table and switched by lay_table(). The label, 108, and the place
// she walks to, 376 by 298, are the same as the cake's, so a change to one usually concerns both.
NYLA_ROWS(long_table, kTable)

// The twins and their key, seen only in the insane world.
const HotspotDef kTwins[] = {
    {.object = "obj_twini_twins",
     .defaults = {.sprite = "spr_twini_twins", .depth = 7},
     .x = 503,
     .y = 175,
     .id = 8,
     .xx = 376,
     .yy = 298,
     .eye_x = 522,
     .eye_y = 222,
     .facing = kFacesRight,
     .state = lit_or_dark,
     .states = lit_then_dark(
         {.label = 65, .thoughts = {105, 185, 186}, .refusal_pose = &P::pickup, .poses = {&P::pickup}})},
};
// No active test ties this row to the insane world: the controller shows and hides the twins
// through show_twins(). The class has its own answer() because the first thought asks her pose
// twice, which a row cannot say.
NYLA_ROWS(long_twins, kTwins)

const HotspotDef kTwinKey[] = {
    {.object = "obj_twini_key",
     .defaults = {.sprite = "spr_twini_key", .depth = 1},
     .x = 412,
     .y = 262,
     .id = 7,
     .xx = 376,
     .yy = 298,
     .eye_x = 427,
     .eye_y = 273,
     .facing = kFacesRight,
     .state = lit_or_dark,
     .states = lit_then_dark({.label = 66, .pose = &P::pickup, .refusal_pose = &P::pickup})},
};
// The lit state has a pose but no thought, since long_twin_key::answer() does the picking up. With
// no list of poses, lit_then_dark() gives the dark state the same single pose, so an arrival in
// the dark brings only the dark thought.
NYLA_ROWS(long_twin_key, kTwinKey)

// The doors: lit and open they lead out, shut they say so; in the dark the same thought.
std::vector<HotspotState> door_states(int shut_thought) {
  // The order is open, shut, dark, and long_exit_door::state() has to return indexes that fit it.
  // Dark is therefore 2 here and not 1 as in lit_then_dark(). The open state has no thought
  // because the door leads out instead. With door_states(22) the front door says thought 22 when
  // shut, and the side door says 228.
  return {
      {.label = 20, .pose = &P::wonder, .refusal_pose = &P::pickup},
      {.label = 20, .thoughts = {shut_thought}, .refusal_pose = &P::pickup, .poses = {&P::wonder}},
      {.label = kDarkLabel, .thoughts = {kDarkThought}, .refusal_pose = &P::pickup, .poses = {&P::wonder}}};
}
// Each spot lies where its door's picture does in kDoors: 290 by 70 for the front door and 90 by
// 130 for the side door. Move a picture and its spot together.
const HotspotDef kDoorSpots[] = {
    {.object = "obj_itlong_pitdoor",
     .defaults = {.sprite = "spr_itlong_pitdoor", .visible = false},
     .x = 290,
     .y = 70,
     .id = 1,
     .xx = 330,
     .yy = 262,
     .eye_x = 326,
     .eye_y = 146,
     .facing = kFacesLeft,
     .states = door_states(22),
     .double_click = true},
    {.object = "obj_itlong_sdoor",
     .defaults = {.sprite = "spr_itlong_sdoor", .visible = false},
     .x = 90,
     .y = 130,
     .id = 5,
     .xx = 176,
     .yy = 324,
     .eye_x = 132,
     .eye_y = 188,
     .facing = kFacesLeft,
     .states = door_states(228),
     .double_click = true},
};
// The rows name no state function, as the class overrides state() and reads the door's picture.
// The double_click flag goes with long_exit_door::press(), which lets a second press leave without
// the walk.
NYLA_ROWS(long_exit_door, kDoorSpots)

// The buttons: the door moves, or a thought by the story; in the dark the same thought.
const HotspotDef kButtons[] = {
    {.object = "obj_itlong_fdoorbut",
     .defaults = {.sprite = "spr_itlong_fdoorbut", .visible = false},
     .x = 254,
     .y = 140,
     .id = 2,
     .xx = 300,
     .yy = 268,
     .eye_x = 260,
     .eye_y = 137,
     .facing = kFacesLeft,
     .states = {{.label = 12, .refusal_pose = &P::pickup},
                {.label = 12, .thoughts = {15}, .refusal_pose = &P::pickup, .poses = {&P::scared}},
                {.label = 12, .thoughts = {15}, .refusal_pose = &P::pickup, .poses = {&P::scared}},
                {.label = kDarkLabel,
                 .thoughts = {kDarkThought},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::scared}}}},
    {.object = "obj_itlong_sDbutton",
     .defaults = {.sprite = "spr_itlong_sDbutton", .visible = false},
     .x = 178,
     .y = 160,
     .id = 6,
     .xx = 230,
     .yy = 306,
     .eye_x = 184,
     .eye_y = 156,
     .facing = kFacesLeft,
     .states = {{.label = 12, .refusal_pose = &P::pickup},
                {.label = 12, .thoughts = {55}, .refusal_pose = &P::pickup, .poses = {&P::wonder}},
                {.label = 12, .thoughts = {238}, .refusal_pose = &P::pickup, .poses = {&P::wonder}},
                {.label = kDarkLabel,
                 .thoughts = {kDarkThought},
                 .refusal_pose = &P::pickup,
                 .poses = {&P::wonder}}}},
};
// Four states: 0 moves the door and has no thought, 1 and 2 are refusals by the story, and 3 is
// the dark. Both buttons share one state() and so need the same count. The front button says
// thought 15 in both refusals, while the side button tells them apart with 55 and 238. Taking out
// the front button's double entry would shift its dark state to 2.
NYLA_ROWS(long_door_button, kButtons)

const HotspotDef kLadder[] = {
    {.object = "obj_itlong_stairclick",
     .defaults = {.sprite = "spr_itlong_stairclick", .visible = false},
     .x = 395,
     .y = 40,
     .id = 3,
     .xx = 385,
     .yy = 264,
     .eye_x = 416,
     .eye_y = 131,
     .facing = kFacesRight,
     .states =
         {{.label = 53, .refusal_pose = &P::pickup},
          {.label = 53, .thoughts = {108, 169, 170}, .refusal_pose = &P::pickup, .poses = {&P::pickup}}}},
};
// State 0 is the climb and has no thought; state 1 speaks. There is no dark state here, so
// long_ladder::state() must stay within 0 and 1.
NYLA_ROWS(long_ladder, kLadder)

const HotspotDef kSwitch[] = {
    {.object = "obj_itlong_lajtswitch",
     .defaults = {.sprite = "spr_itlong_lajtswitch", .visible = false},
     .x = 248,
     .y = 172,
     .id = 22,
     .xx = 300,
     .yy = 268,
     .eye_x = 257,
     .eye_y = 166,
     .facing = kFacesLeft,
     .states = {{.label = 12, .refusal_pose = &P::pickup}}},
};
// A single state without a thought serves both light and dark, since the switch has to work in the
// dark to bring the light back. What a press does is left to long_switch::answer(). She stands at
// 300 by 268, the same place as for the front door's button.
NYLA_ROWS(long_switch, kSwitch)

const DoorRow kDoors[] = {
    {.object = "obj_itlong_frontD",
     .defaults = {.sprite = "spr_cockpit_frontD1", .depth = 9},
     .x = 290,
     .y = 70,
     .global = &Globals::grabber,
     .pictures = {"spr_cockpit_frontD1", "spr_cockpit_frontD2", "spr_cockpit_frontD3", "spr_cockpit_frontD4",
                  "spr_cockpit_frontD5"}},
    {.object = "obj_itlong_sideD",
     .defaults = {.sprite = "spr_cockpit_sideD1", .depth = 9},
     .x = 90,
     .y = 130,
     .global = &Globals::openattic,
     .pictures = {"spr_cockpit_sideD1", "spr_cockpit_sideD2", "spr_cockpit_sideD3", "spr_cockpit_sideD4"}},
};
// The pictures run from shut to open, and the default sprite is the shut one. The front door has
// five, so its position runs from 0 to 4; the side door has four and ends at 3. Code that moves a
// door must go by the length of its own list. The front door takes its first picture from
// g.grabber, the side door from g.openattic.
NYLA_ROWS(long_door, kDoors)

const PictureRow kPictures[] = {
    {.object = "obj_itlong_greenlajt", .defaults = {.sprite = "spr_itlong_greenlajt", .depth = 5}},
    {.object = "obj_itlong_midchair", .defaults = {.sprite = "spr_itlong_midchair", .depth = 3}},
    {.object = "obj_twini_right", .defaults = {.sprite = "spr_twini_right", .depth = 8}},
};
// These rows give no position: the placement list below does. The green light needs this, because
// one row serves two places, x 128 and x 640.
NYLA_ROWS(picture, kPictures)

const PictureRow kTeddies[] = {
    {.object = "obj_itlong_fgTeddy",
     .defaults = {.sprite = "spr_itlong_fgTeddy", .depth = -8},
     .x = 360,
     .y = 392},
    {.object = "obj_itlong_fgMiniTed",
     .defaults = {.sprite = "spr_itlong_fgMiniTed", .depth = -8},
     .x = 600,
     .y = 400},
};
// Unlike the plain pictures, each teddy stands in one place and has it in its row. Their depth,
// -8, puts them in front of the table at 2. They have their own class because they must stay
// hidden until the party's dressing shows them.
NYLA_ROWS(party_teddy, kTeddies)

// The pictures first, then the props that live by themselves, the hot spots and the twins.
std::vector<Placed> long_room_placements() {
  // The order of the groups is the order of placing. Every table of rows above is named here
  // except kPictures, whose objects are listed by hand with their positions. A new table must be
  // added here as well, as NYLA_ROWS alone does not place its objects.
  return in_order(
      {placed_rows(kDoors),
       {{"obj_itlong_greenlajt", 128, 4},
        {"obj_itlong_greenlajt", 640, 4},
        {"obj_itlong_lamp", 610, 10},
        {"obj_itlong_ramo1", 360, 40},
        {"obj_itlong_boxlajt", 600, 230},
        {"obj_itlong_midchair", 330, 296},
        {"obj_itlong_candlefire", 504, 224},
        {"obj_itlong_nylacup", 440, 300}},
       placed_rows(kTeddies, kLooks, kSaneWalks, kCats, kTable, kDoorSpots, kButtons, kLadder, kSwitch),
       {{"obj_twini_left", 40, 150}, {"obj_twini_right", 760, 150}},
       placed_rows(kTwins, kTwinKey)});
}

}  // namespace

// Each entry puts her where she stood to leave by that way: 418 by 265 is the theatre entrance's
// spot, 385 by 264 the ladder's, 330 by 262 the front door's and 176 by 324 the side door's.
// Change an entry together with its hot spot. The floor band counts rows of 16 pixels and leaves
// out the last: 16 * 16 = 256 and 24 * 16 - 1 = 383. Every place she walks to in the tables above
// lies within it, the lamp's just on the upper edge at 256.
NYLA_ROOM({
    .code = Rm::itlongroom,
    .controller = &obj_itlongsave::object_id,
    .placed = long_room_placements(),
    .blockers = floor_band(16, 24),  // y 256..383
    .entries = {{Rm::pupshowroom, 418, 265, kFacesRight},
                {Rm::upshiprum, 385, 264, kFacesRight},
                {Rm::cockpitroom, 330, 262, kFacesLeft},
                {Rm::gardhissrom, 176, 324, kFacesRight}},
    .steps = Steps::metal,
    .music = Music::upper_ship,
    .talks = {"It3"},
    .cat = {.start = CatPlace{490, 360}},
})

}  // namespace nyla::game
