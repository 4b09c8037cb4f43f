// The engine room's rows: its hot spots, the two close-ups and their close button, the pictures
// that move and tell how the puzzles stand, the insane mode's double and oil, then the room.
#include "game/scenes/ship_lower/enginerum.hpp"
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"

namespace nyla::game {

namespace {

using P = player_parent;
using G = Globals;

// Where a hot spot takes the pointer: an area of the room's picture, not drawn.
ObjectDefaults area(const char* sprite) { return {.sprite = sprite, .visible = false}; }

// A look-only hot spot's one thought, said again at every arrival.
HotspotState always(int label, int thought, PoseRequest pose) {
  // The thought list has a single entry, so there is nothing to step through. `pose` may be
  // nullptr, as the vent passes it; the refusal pose is set either way.
  return {.label = label, .thoughts = {thought}, .pose = pose, .refusal_pose = &P::pickup};
}
// Fills `poses` where always() fills `pose`. Callers give three thoughts and three poses in
// matching order, so for the engine 61 stands beside shun, 194 beside wonder and 195 beside
// unsure. Both vectors come by value and are moved into the state.
HotspotState three(int label, std::vector<int> thoughts, std::vector<PoseRequest> poses) {
  return {
      .label = label, .thoughts = std::move(thoughts), .refusal_pose = &P::pickup, .poses = std::move(poses)};
}

// One standing point shared by the engine, the blights and the compass, so going from one of them
// to another needs no new place to stand. Moving it moves her for all of them.
constexpr double kEngineStand = 304, kEngineStandY = 350;

// `xx`, `yy` is where she stands and `eye_x`, `eye_y` what she looks at. A row sets kFacesLeft
// when the eye lies left of her: the yunk has 336 against 402, while the glass tube has 500
// against 454 and leaves `facing` at its default. Ids must stay distinct from those in the tables
// below, where only the two halves of the double share one.
const HotspotDef kLooks[] = {
    {.object = "obj_edclick_engine",
     .defaults = area("spr_edclick_engine"),
     .x = 40,
     .y = 110,
     .id = 10,
     .xx = kEngineStand,
     .yy = kEngineStandY,
     .eye_x = 157,
     .eye_y = 205,
     .facing = kFacesLeft,
     .states = {three(40, {61, 194, 195}, {&P::shun, &P::wonder, &P::unsure})}},
    {.object = "obj_edclick_blights",
     .defaults = area("spr_edclick_blights"),
     .x = 200,
     .y = 130,
     .id = 11,
     .xx = kEngineStand,
     .yy = kEngineStandY,
     .eye_x = 234,
     .eye_y = 158,
     .facing = kFacesLeft,
     .states = {always(17, 62, &P::wonder)}},
    {.object = "obj_edclick_yunk",
     .defaults = area("spr_edclick_yunk"),
     .x = 296,
     .y = 240,
     .id = 13,
     .xx = 402,
     .yy = 330,
     .eye_x = 336,
     .eye_y = 270,
     .facing = kFacesLeft,
     .states = {three(45, {65, 196, 197}, {&P::shun, &P::magskratt, &P::wonder})}},
    {.object = "obj_edclick_glasstube",
     .defaults = area("spr_edclick_glasstube"),
     .x = 470,
     .y = 330,
     .id = 14,
     .xx = 454,
     .yy = 390,
     .eye_x = 500,
     .eye_y = 350,
     .states = {three(43, {66, 198, 199}, {&P::magskratt, &P::gugga, &P::shun})}},
    {.object = "obj_eroom_fgPencil",
     .defaults = {.sprite = "spr_eroom_fgPencil", .depth = -5},
     .x = 578,
     .y = 400,
     .id = 15,
     .xx = 538,
     .yy = 390,
     .eye_x = 598,
     .eye_y = 397,
     .states = {always(47, 67, &P::wonder)}},
    {.object = "obj_eroom_fgBottle",
     .defaults = {.sprite = "spr_eroom_fgBottle", .depth = -5},
     .x = 684,
     .y = 350,
     .id = 17,
     .xx = 624,
     .yy = 380,
     .eye_x = 700,
     .eye_y = 367,
     .states = {always(25, 69, &P::wonder)}},
};
// These rows need no behaviour beyond the room's common hot spot, so they use engine_spot itself;
// the tables below bind to classes derived from it.
NYLA_ROWS(engine_spot, kLooks)

// The compass shows in two places of the engine, each piece with its own eye.
const HotspotDef kCompass[] = {
    {.object = "obj_edclick_compass",
     .defaults = area("spr_edclick_compass"),
     .id = 12,
     .xx = kEngineStand,
     .yy = kEngineStandY,
     .facing = kFacesLeft,
     .states = {always(29, 63, &P::wonder)}},
};
// The row leaves out `x`, `y` and the eye because it is placed twice: engine_placements() gives
// the two positions and eroom_compass::eye_point() supplies the eye. Both pieces carry id 12, so
// they count as the same hot spot.
NYLA_ROWS(eroom_compass, kCompass)

const HotspotDef kVent[] = {
    {.object = "obj_eroom_vent",
     .defaults = {.sprite = "spr_eroom_vent", .depth = 4},
     .x = 631,
     .y = 60,
     .id = 16,
     .xx = 575,
     .yy = 330,
     .eye_x = 631,
     .eye_y = 104,
     .states = {always(10, 70, nullptr)}},
};
// The null pose means that looking up at the vent brings a thought without a gesture. It has a
// class of its own only for the step() that turns the fan.
NYLA_ROWS(eroom_vent, kVent)

// The doors: the way to the chemistry room and to the boiler room.
const HotspotDef kDoors[] = {
    {.object = "obj_edroom_chemclick",
     .defaults = area("spr_edroom_chemclick"),
     .x = 436,
     .y = 136,
     .id = 3,
     .xx = 505,
     .yy = 330,
     .eye_x = 472,
     .eye_y = 186,
     .facing = kFacesLeft,
     .states = {{.label = 42, .pose = &P::wonder, .refusal_pose = &P::pickup}}},
    {.object = "obj_edroom_caleclick",
     .defaults = area("spr_edroom_caleclick"),
     .x = 700,
     .y = 110,
     .id = 4,
     .xx = 620,
     .yy = 330,
     .eye_x = 742,
     .eye_y = 160,
     .states = {{.label = 84, .pose = &P::wonder, .refusal_pose = &P::pickup}}},
};
// The states hold no thoughts, since engine_door::answer() leads out of the room on arrival. The
// chemistry door's standing point, 505 by 330, nearly matches the 505 by 328 at which she comes
// back from that room.
NYLA_ROWS(engine_door, kDoors)

// The recipe on the wall and the boiler's water-pump sheet.
const HotspotDef kOpeners[] = {
    {.object = "obj_edroom_fireclick",
     .defaults = area("spr_edroom_fireclick"),
     .x = 600,
     .y = 172,
     .id = 1,
     .xx = 600,
     .yy = 330,
     .eye_x = 630,
     .eye_y = 202,
     .states = {{.label = 44, .pose = &P::wonder, .refusal_pose = &P::pickup}}},
    {.object = "obj_edroom_calebigclick",
     .defaults = area("spr_edroom_calebigclick"),
     .x = 340,
     .y = 40,
     .id = 2,
     .xx = 420,
     .yy = 328,
     .eye_x = 385,
     .eye_y = 88,
     .facing = kFacesLeft,
     .states = {{.label = 44, .pose = &P::wonder, .refusal_pose = &P::pickup}}},
};
// No thoughts here either: closeup_spot::answer() opens the sheet, and what she says about it is
// in the `remarks` of kCloseups.
NYLA_ROWS(closeup_spot, kOpeners)

// The two tubes of insane mode; each is there until it has been taken.
const HotspotDef kTubes[] = {
    {.object = "obj_eroom_dbgreenhang",
     .defaults = {.sprite = "spr_eroom_dbgreenhang", .depth = 3},
     .x = 296,
     .y = 112,
     .id = 5,
     .xx = 360,
     .yy = 328,
     .eye_x = 308,
     .eye_y = 151,
     .facing = kFacesLeft,
     .states = {{.label = 41, .thoughts = {64}, .pose = &P::pickup, .refusal_pose = &P::pickup}}},
    {.object = "obj_eroom_fgGreentub",
     .defaults = {.sprite = "spr_eroom_fgGreentub", .depth = -5},
     .x = 636,
     .y = 356,
     .id = 6,
     .xx = 575,
     .yy = 375,
     .eye_x = 655,
     .eye_y = 362,
     .states = {{.label = 41, .thoughts = {68}, .pose = &P::pickup, .refusal_pose = &P::pickup}}},
};
// Unlike the invisible areas, the tubes are drawn pictures. Both object names also stand in the
// controller's `insane_only` list, so a renamed row must be renamed there too.
NYLA_ROWS(tube_pickup, kTubes)

// The blue double: upper and lower body, one hot spot.
const HotspotDef kVision[] = {
    {.object = "obj_bluenyla_breath",
     .defaults = {.sprite = "spr_bluenyla_breath", .depth = 4},
     .x = 372,
     .y = 150,
     .id = 7,
     .xx = 320,
     .yy = 320,
     .eye_x = 408,
     .eye_y = 192,
     .states = {{.label = 46, .pose = &P::wonder, .refusal_pose = &P::wonder}}},
    {.object = "obj_bluenyla_bottom",
     .defaults = {.sprite = "spr_bluenyla_bottom", .depth = 4},
     .x = 372,
     .y = 230,
     .id = 7,
     .xx = 320,
     .yy = 320,
     .eye_x = 408,
     .eye_y = 192,
     .states = {{.label = 46, .pose = &P::wonder, .refusal_pose = &P::wonder}}},
};
// Both halves repeat the same id, standing point, eye and label, so a click on either leads to the
// same place and the same look; change them together. The controller also finds both by object
// name, along with the eyelock, to switch the whole double on or off.
NYLA_ROWS(vision_spot, kVision)

// --- the close-ups ---------------------------------------------------------------------------

const LanguagePage kRecipePage{
    .files = {"fbr_eng.png", "fbr_ger.png", "fbr_esp.png", "fbr_rus.png"}, .xorig = 129, .yorig = 176};

// Both sheets keep their remark state under the same key, g.message4, so what one stores there the
// other reads. They also share one button object, which each row puts at its own corner: 570 by 45
// for the recipe, 725 by 65 for the boiler's sheet. Only the recipe has a `page`, with a picture
// for each of four languages.
const CloseupRow kCloseups[] = {
    {.object = "obj_eroom_fireberryclose",
     .sound = "snd_openpaper3",
     .close_button = "obj_fireclose",
     .close_x = 570,
     .close_y = 45,
     .remark_key = &G::message4,
     .advance_after = 5,
     .defaults = {.sprite = "spr_eroom_fireberryclose", .depth = kCloseupDepth},
     .remarks = {71, 202, 203},
     .press_pose = &P::stand,
     .page = &kRecipePage},
    {.object = "obj_eroom_calecloseup",
     .sound = "snd_openpaper3",
     .close_button = "obj_fireclose",
     .close_x = 725,
     .close_y = 65,
     .remark_key = &G::message4,
     .advance_after = 5,
     .defaults = {.sprite = "spr_eroom_calecloseup", .depth = kCloseupDepth},
     .remarks = {72, 200, 201},
     .press_pose = &P::stand},
};
NYLA_ROWS(item_closeup, kCloseups)

const CloseButtonRow kCloseButton[] = {
    {.object = "obj_fireclose",
     .closes = {"obj_eroom_fireberryclose", "obj_eroom_calecloseup"},
     .defaults = {.sprite = "spr_closeup_close", .depth = kCloseupButtonDepth}},
};
// The row has no position because each close-up gives its own in `close_x` and `close_y`. `closes`
// must name every close-up that uses this button, and the names must match the `object` fields in
// kCloseups.
NYLA_ROWS(closeup_close, kCloseButton)

// --- pictures --------------------------------------------------------------------------------

// The engine turns; the stove's and the burner's fires burn only where their puzzle was done.
const FigureRow kEngine[] = {
    {.object = "obj_eroom_engine",
     .sprite = "spr_eroom_engine",
     .speed = 0.4,
     .next = "obj_eroom_engine",
     .defaults = {.depth = 8},
     .x = 40,
     .y = 90},
};
// `next` names the row's own object, so the figure is followed by itself and the engine keeps
// turning.
NYLA_ROWS(figure, kEngine)

bool boiler_broken() { return g.head < 20; }
// An exact match, unlike the controller's visit_due(), which takes 20 or more. At 19 the red lamp
// shows, at 20 the green one, and from 21 on neither does.
bool boiler_fixed() { return g.head == 20; }
// The stove's fire follows g.keyreturn, not g.head, so it can burn whichever lamp the boiler
// shows.
bool stove_lit() { return g.keyreturn >= 20; }
// The same test on g.pillskap2 as in visit_due(). It drives the burner's fire, the finished
// chemistry and the test light, so these three change together.
bool chemistry_done() { return g.pillskap2 >= 20; }
// This and the pink test serve as `gone`, not `shown`: a value above 0 removes the small tube from
// the picture at entry.
bool blue_tube_taken() { return g.bluetub > 0; }
bool pink_tube_taken() { return g.pinktub > 0; }

// The tests run once, in eroom_status::create(), so a value that changes while she is in the room
// shows only at the next entry. With `lit` set, a row changes picture and is not made transparent:
// the chemistry light is red at a g.pillskap2 of 19 and green at 20.
const StatusRow kStatus[] = {
    {.object = "obj_eroom_calered",
     .defaults = {.sprite = "spr_eroom_calered", .depth = 6},
     .x = 760,
     .y = 96,
     .shown = boiler_broken},
    {.object = "obj_eroom_calegren",
     .defaults = {.sprite = "spr_eroom_calegren", .depth = 6},
     .x = 780,
     .y = 96,
     .shown = boiler_fixed},
    {.object = "obj_cale_firesmall",
     .defaults = {.sprite = "spr_cale_firesmall", .depth = 6},
     .x = 726,
     .y = 280,
     .speed = 0.3,
     .shown = stove_lit},
    {.object = "obj_eroom_chemfire",
     .defaults = {.sprite = "spr_eroom_chemfire", .depth = 6},
     .x = 452,
     .y = 104,
     .speed = 0.3,
     .shown = chemistry_done},
    {.object = "obj_eroom_finishchem",
     .defaults = {.sprite = "spr_eroom_finishchem", .depth = 6},
     .x = 486,
     .y = 92,
     .shown = chemistry_done},
    {.object = "obj_chem_light",
     .defaults = {.sprite = "spr_chem_testred", .depth = 6},
     .x = 440,
     .y = 96,
     .shown = chemistry_done,
     .lit = "spr_chem_testgreen"},
    {.object = "obj_eroom_tinyblue",
     .defaults = {.sprite = "spr_eroom_tinyblue", .depth = 6},
     .x = 528,
     .y = 136,
     .gone = blue_tube_taken},
    {.object = "obj_eroom_tinypink",
     .defaults = {.sprite = "spr_eroom_tinypink", .depth = 6},
     .x = 540,
     .y = 136,
     .gone = pink_tube_taken},
};
NYLA_ROWS(eroom_status, kStatus)

const PictureRow kLever[] = {
    {.object = "obj_eroom_enginespak", .defaults = {.sprite = "spr_eroom_enginespak", .depth = 7}, .x = 246},
};
// `y` is left out and stays at its default; this is only the starting place, as
// eroom_lever::step() slides the lever from there.
NYLA_ROWS(eroom_lever, kLever)
const PictureRow kEngineLight[] = {
    {.object = "obj_eroom_enginelajt",
     .defaults = {.sprite = "spr_eroom_enginelajt", .depth = 7},
     .x = 110,
     .y = 120},
};
NYLA_ROWS(eroom_pulse, kEngineLight)
const PictureRow kLamp[] = {
    {.object = "obj_eroom_lamplight", .defaults = {.sprite = "spr_eroom_lamplight", .depth = 2}, .x = 420},
};
NYLA_ROWS(eroom_lamp, kLamp)
const PictureRow kOrange[] = {
    {.object = "obj_eroom_orangelit",
     .defaults = {.sprite = "spr_eroom_orangelit", .depth = 2},
     .x = 580,
     .y = 40},
};
NYLA_ROWS(eroom_orange, kOrange)

// Insane mode's pictures, switched by the controller: the double's other eyes in the engine
// and the oil the creature sits in.
const PictureRow kInsanePictures[] = {
    {.object = "obj_bluenyla_eye1",
     .defaults = {.sprite = "spr_bluenyla_eye1", .depth = 7},
     .x = 170,
     .y = 150},
    {.object = "obj_bluenyla_eye2",
     .defaults = {.sprite = "spr_bluenyla_eye2", .depth = 7},
     .x = 204,
     .y = 150},
    {.object = "obj_kam_olja1", .defaults = {.sprite = "spr_kam_olja1", .depth = 9}, .x = 120, .y = 318},
};
// These need no code of their own, so the plain picture class serves. The eyes are switched
// through the controller's `insane_only` list, but the oil by world_mode(), which shows it in
// insane mode when g.pc is 25 and hides it whenever the mind is sane.
NYLA_ROWS(picture, kInsanePictures)

const PictureRow kOilDrops[] = {
    {.object = "obj_kam_oljadrop1",
     .defaults = {.sprite = "spr_kam_oljadrop1", .depth = 7},
     .x = 210,
     .y = 280},
    {.object = "obj_kam_oljadrop2",
     .defaults = {.sprite = "spr_kam_oljadrop2", .depth = 7},
     .x = 250,
     .y = 300},
};
// The controller turns both drops off shortly after entry and back on in insane mode only when its
// `das_oil` is 1. At entry that follows g.hasfish: 20 gives 0, 21 gives 1.
NYLA_ROWS(kam_oil_drop, kOilDrops)

// Pictures first, behind the hot spots over them; the compass's two pieces.
std::vector<Placed> engine_placements() {
  // The groups are joined in the order written, so moving one changes what comes first. The
  // compass and the eyelock are listed by hand, the first because its row has no position, the
  // second because it has no row here. The close-ups and their button are left out, since they
  // appear only when a sheet is opened.
  return in_order(
      {placed_rows(kEngine, kStatus, kLever, kEngineLight, kLamp, kOrange, kInsanePictures, kOilDrops),
       placed_rows(kLooks),
       {{"obj_edclick_compass", 224, 190}, {"obj_edclick_compass", 150, 56}},
       placed_rows(kVent, kDoors, kOpeners, kTubes, kVision),
       {{"obj_bluenyla_eyelock", 392, 176}}});
}

}  // namespace

// Keep this below the tables: engine_placements() reads them, and constants holding vectors are
// initialised in the order they are defined. The band counts rows of 16 pixels with the end
// excluded: 20 * 16 = 320, and 26 * 16 = 416, so 415 is the last y inside. The standing and entry
// points in this file lie between 320 and 390, within it. The arrow leads only to the cockpit; the
// other two rooms are reached through the engine_door spots, yet each needs an entry here for the
// way back.
NYLA_ROOM({
    .code = Rm::enginerum,
    .controller = &obj_enginesave::object_id,
    .placed = engine_placements(),
    .blockers = floor_band(20, 26),  // y 320..415
    .entries = {{Rm::cockpitroom, 160, 380, kFacesRight},
                {Rm::chemroom, 505, 328, kFacesLeft},
                {Rm::caleforoom, 670, 330, kFacesRight}},
    .arrows = {Rm::cockpitroom, Rm::none},
    .steps = Steps::metal,
    .cat = {.start = CatPlace{490, 380},
            .entries = {{.from = Rm::cockpitroom, .x = 312, .y = 376, .facing = kFacesRight}}},
})

}  // namespace nyla::game
