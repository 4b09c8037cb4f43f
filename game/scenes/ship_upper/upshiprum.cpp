// The upper deck's room: its hot spots, its props and pictures in their order, and its row.
#include "game/scenes/ship_upper/upshiprum.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// Look-only: one thought each, said again on every arrival.
const HotspotDef kLooks[] = {
    {.object = "obj_upclic_runtsak",
     .defaults = {.sprite = "spr_upclic_runtsak", .visible = false},
     .x = 441,
     .y = 110,
     .id = 21,
     .xx = 368,
     .yy = 293,
     .eye_x = 496,
     .eye_y = 171,
     .facing = kFacesRight,
     .active = no_parents_shown,
     .states = {{.label = 85, .thoughts = {140}, .pose = &P::pickup, .refusal_pose = &P::pickup}},
     .presses_when = door_and_gear_press_free},
    {.object = "obj_upship_fgtube",
     .defaults = {.sprite = "spr_upship_fgtube", .depth = -10},
     .x = 282,
     .y = 386,
     .id = 22,
     .xx = 393,
     .yy = 336,
     .eye_x = 317,
     .eye_y = 355,
     .facing = kFacesLeft,
     .states = {{.label = 84, .thoughts = {141}, .pose = &P::pickup, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free},
    {.object = "obj_upship_hat",
     .defaults = {.sprite = "spr_upship_hat", .depth = 5},
     .x = 130,
     .y = 150,
     .id = 25,
     .xx = 264,
     .yy = 305,
     .eye_x = 170,
     .eye_y = 174,
     .facing = kFacesLeft,
     .states = {{.label = 88, .thoughts = {136}, .pose = &P::wonder, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free},
    {.object = "obj_upclick_horn",
     .defaults = {.sprite = "spr_upclick_horn", .visible = false},
     .x = 210,
     .y = 40,
     .id = 26,
     .xx = 292,
     .yy = 260,
     .eye_x = 240,
     .eye_y = 82,
     .facing = kFacesLeft,
     .states = {{.label = 88, .thoughts = {137}, .pose = &P::wonder, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free},
    {.object = "obj_upclick_flags",
     .defaults = {.sprite = "spr_upclick_flags", .visible = false},
     .x = 640,
     .y = 40,
     .id = 27,
     .xx = 545,
     .yy = 340,
     .eye_x = 680,
     .eye_y = 143,
     .facing = kFacesRight,
     .states = {{.label = 81, .thoughts = {142}, .pose = &P::wonder, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free},
};
// The rows with visible set to false are bare press areas, and a picture that belongs to one is
// placed on its own: obj_upclick_flags and obj_upship_flagga both sit at 640, 40. Moving one
// without the other leaves the press area beside its picture. No subclass is needed here, because
// each row answers with its thought.
NYLA_ROWS(scene_spot, kLooks)

const HotspotDef kDoor[] = {
    {.object = "obj_upship_doorclose",
     .defaults = {.sprite = "spr_upship_doorclose", .depth = 8},
     .x = 460,
     .y = 220,
     .id = 1,
     .xx = 416,
     .yy = 300,
     .eye_x = 500,
     .eye_y = 256,
     .facing = kFacesRight,
     .active = no_parents_shown,
     .states = {{.label = 82, .refusal_pose = &P::pickup}},
     .presses_when = door_and_gear_press_free},
};
// The sprite above is only a default: deck_door::create() picks the picture from halldraw, closed
// below 19, the opening cues at exactly 19, open above. The single state has no thought, since
// answer() leaves the room instead.
NYLA_ROWS(deck_door, kDoor)

const HotspotDef kLift[] = {
    {.object = "obj_upship_hiss",
     .defaults = {.sprite = "spr_upship_hiss", .depth = 6},
     .x = 158,
     .y = kLiftRest,
     .id = 2,
     .xx = 158,
     .yy = 352,
     .eye_x = 160,
     .eye_y = 360,
     .facing = kFacesLeft,
     .states = {{.label = 86, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free},
};
// Sharing kLiftRest with deck_lift::step() makes the lift stand at the same height before and
// after a ride. Coming up, it starts at 376 and climbs 1 pixel a frame to 344, so 32 frames; the
// rider starts at 384 and ends at 352, which is yy.
NYLA_ROWS(deck_lift, kLift)

// The valve and the lever take a press whatever close-up is open.
const HotspotDef kValve[] = {
    {.object = "obj_upship_valve",
     .defaults = {.sprite = "spr_upship_valve", .depth = 4},
     .x = 382,
     .y = 206,
     .id = 4,
     .xx = 350,
     .yy = 258,
     .eye_x = 382,
     .eye_y = 170,
     .facing = kFacesRight,
     .states = {{.label = 75, .refusal_pose = &P::pickup}}},
};
// A change of direction could meet the guest's place at once, so hold_hits() gives 5 frames in
// which hit_check() strikes nobody.
NYLA_ROWS(deck_valve, kValve)

const HotspotDef kLever[] = {
    {.object = "obj_upship_spak",
     .defaults = {.sprite = "spr_upship_spak", .depth = 4},
     .x = 320,
     .y = 204,
     .id = 3,
     .xx = 280,
     .yy = 258,
     .eye_x = 320,
     .eye_y = 142,
     .facing = kFacesRight,
     .states = {{.label = 18, .refusal_pose = &P::pickup}}},
};
// The yy of 258 is only 2 pixels inside the floor band, which begins at 256.
NYLA_ROWS(deck_lever, kLever)

const HotspotDef kSprinkler[] = {
    {.object = "obj_upship_sprinkler",
     .defaults = {.sprite = "spr_upship_sprinkler", .depth = 3},
     .x = 355,
     .y = 18,
     .id = 23,
     .xx = 320,
     .yy = 260,
     .eye_x = 385,
     .eye_y = 78,
     .facing = kFacesRight,
     // Its pose follows the thought only, so that an empty bucket left here asks none.
     .states = {{.label = 83, .thoughts = {236}, .refusal_pose = &P::pickup, .poses = {&P::pickup}}},
     .accepts = {{.item = kBucket}},
     .presses_when = deck_press_free},
};
// Of the directions 20 to 23 only three can strike: 20 with hasfish 21, 23 with 22, and 21 with
// 23. Direction 22 has no entry in kHits.
NYLA_ROWS(deck_sprinkler, kSprinkler)

const HotspotDef kParents[] = {
    {.object = "obj_uparents_loop",
     .defaults = {.sprite = "spr_uparents_loop", .depth = 2},
     .x = 470,
     .y = 100,
     .id = 5,
     .xx = 374,
     .yy = 292,
     .eye_x = 518,
     .eye_y = 102,
     .facing = kFacesRight,
     .states = {{.label = 80, .thoughts = {143}, .pose = &P::sad, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free},
};
// The row sets no condition of its own, because the controller switches this object by name: on in
// insane mode with no guest about, pc below 25 and pigrun below 20, and off when the mind turns
// sane. While it shows, the hatch and obj_upclic_runtsak take no press.
NYLA_ROWS(deck_parents, kParents)

// Pictures first, behind the hot spots that lie over them.
std::vector<Placed> deck_placements() {
  // A new table of hot spots must also be named in placed_rows or its rows are not placed. The
  // controller finds the clouds, the moon and the oil by these names, so a renamed cloud would
  // simply stop swaying. The standing guests are absent on purpose: the controller or the chain of
  // figures creates them when the story calls for one.
  return in_order({{{"obj_c3_blood_bg", 0, 0},
                    {"obj_ch4moon", 700, 70},
                    {"obj_pitview_cloud1", 150, 30},
                    {"obj_pitview_cloud2", 520, 70},
                    {"obj_pitview_cloud3", 330, 12},
                    {"obj_upship_roundsak", 496, 165},
                    {"obj_upship_flagga", 640, 40},
                    {"obj_upship_lajts", 600, 262},
                    {"obj_up_olja1", 560, 330},
                    {"obj_up_olja2", 236, 362},
                    {"obj_upship_hissmake", 158, 356}},
                   placed_rows(kLooks, kDoor, kLift, kValve, kLever, kSprinkler, kParents)});
}

}  // namespace

// The entries repeat the stand points of the ways out: 416, 300 is the hatch's and 158, 352 the
// lift's, where the ride up also sets the girl down. Change them together, or she will jump at the
// end of the ride. The band counts rows of 16 pixels with the last one excluded, so 16 to 24 gives
// 256 to 383, and every yy above lies within it. The cat's start holds only until story_entry()'s
// alarm, which removes the cat when pc is 24.
NYLA_ROOM({
    .code = Rm::upshiprum,
    .controller = &obj_upshiproomsave::object_id,
    .placed = deck_placements(),
    .blockers = floor_band(16, 24),  // y 256..383
    .entries = {{Rm::lockroom, 416, 300, kFacesRight},
                {Rm::gardhissrom, 158, 352, kFacesRight},
                {Rm::itlongroom, 416, 300, kFacesLeft}},
    .steps = Steps::metal,
    .music = Music::upper_ship,
    .depth = {2, 2},
    .cat = {.start = CatPlace{490, 360}},
    .layers = {{.sprite = "spr_upship_clouds", .htiled = true}},
})

}  // namespace nyla::game
