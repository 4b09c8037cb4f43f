// The chemistry room's rows: the flasks, the burner's visuals, the berries, the tube pictures,
// every part the player handles and the success, in their order (the puzzle controller before
// the parts that write into it), the controller's row and the room.
#include "game/scenes/ship_lower/chemroom.hpp"

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/flicker.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/timeline.hpp"

namespace nyla::game {

namespace {

using G = Globals;

constexpr int kFlaskLabel = 25, kBurnerLabel = 23, kSwitchLabel = 52, kListLabel = 94;
// Thought numbers, not labels: kFitsNowhere answers an item that has no place at a spot,
// kWhatsInside a plain press on a flask.
constexpr int kFitsNowhere = 89, kWhatsInside = 90;

// Closes the flasks, slots and switches once g.pillskap2 reaches 20. The finished bench below
// answers at exactly 20, so the two do not compete for a press.
bool unsolved() { return g.pillskap2 < 20; }

// --- the flasks ------------------------------------------------------------------------------

// The AFM flask first: its liquid is a hot spot of its own, below.
const FlaskRow kFlasks[] = {
    {.relay = "obj_afm_ob",
     .liquid = "obj_afm_water",
     .colour = &G::annie,
     .entry = kBerriesEntry,
     .x = 210,
     .y = 225,
     .bubbles = {.after = 40, .every = 20, .x1 = 195, .x2 = 225, .y = 195, .fire = true},
     .relay_looks = {.sprite = "spr_afm_water", .visible = false}},
    {.relay = "obj_midleft_ob",
     .liquid = "obj_midleft_water",
     .colour = &G::corrnurse,
     .tag = &G::atticlight,
     .wanted = "A18",
     .entry = 1,
     .x = 278,
     .y = 245,
     .bubbles = {.after = 10, .x1 = 275, .x2 = 280, .y = 215},
     .relay_looks = {.sprite = "spr_chem_leftwater", .visible = false},
     .liquid_looks = {.sprite = "spr_chem_leftwater"}},
    {.relay = "obj_midmid_ob",
     .liquid = "obj_midmid_water",
     .colour = &G::sawvorur,
     .tag = &G::cog,
     .wanted = "2PF",
     .entry = 2,
     .x = 330,
     .y = 230,
     .bubbles = {.after = 20, .x1 = 325, .x2 = 335, .y = 195},
     .relay_looks = {.sprite = "spr_chem_centrewater", .visible = false},
     .liquid_looks = {.sprite = "spr_chem_centrewater"}},
    {.relay = "obj_midright_ob",
     .liquid = "obj_midright_water",
     .colour = &G::mongito,
     .tag = &G::ritual,
     .wanted = "R15",
     .entry = 3,
     .x = 420,
     .y = 240,
     .bubbles = {.after = 30, .x1 = 415, .x2 = 425, .y = 205},
     .relay_looks = {.sprite = "spr_chem_rightwater", .visible = false},
     .liquid_looks = {.sprite = "spr_chem_rightwater"}},
    // It does not bubble.
    {.relay = "obj_n66_ob",
     .liquid = "obj_n166_water",
     .colour = &G::welltop,
     .tag = &G::potplaced,
     .wanted = "N166",
     .entry = 4,
     .x = 486,
     .y = 189,
     .relay_looks = {.sprite = "spr_n166_water", .visible = false},
     .liquid_looks = {.sprite = "spr_n166_water"}},
};

// Each relay and each tagged liquid is an object of its own that carries its flask's row.
[[maybe_unused]] const bool kFlasksRegistered = [] {
  // Runs during static initialisation and can read kFlasks because the table is defined earlier in
  // the same source. The registered objects are given the address of their row, so the table must
  // keep static lifetime.
  for (const FlaskRow& f : kFlasks) {
    register_row_object<flask_relay>(f.relay, &f, f.relay_looks);
    // The AFM row has no tag and registers only its relay here. Its liquid is registered through
    // kAfm with a type of its own, and registering it here too would claim the name twice.
    if (f.tag) register_row_object<flask_liquid>(f.liquid, &f, f.liquid_looks);
  }
  return true;
}();

std::vector<Placed> flask_places() {
  std::vector<Placed> out;
  // All relays come first and the tagged liquids after them: with five rows, one of them untagged,
  // this gives five relays followed by four liquids. The AFM liquid is left to kAfm.
  for (const FlaskRow& f : kFlasks) out.push_back({f.relay, f.x, f.y});
  for (const FlaskRow& f : kFlasks)
    if (f.tag) out.push_back({f.liquid, f.x, f.y});
  return out;
}

void into_afm(hotspot&) {
  chem_pour_sound();
  // Asks for the berry to be taken out of the inventory rather than removing it here.
  g.fberry = kRemoveRequest;
  // g.annie is the colour field named by the AFM row of kFlasks, so this changes what that flask
  // holds.
  g.annie = 24;
  // The controller learns of the berries now, and show_berries() then brings up their pictures.
  // Without the controller the flask's global is still set.
  if (wata_warent* c = chem()) c->berries = 1;
  show_berries();
}

// Takes its position from kFlasks[0] to lie exactly on its relay. The AFM row therefore has to
// stay first in that table.
const HotspotDef kAfm[] = {
    {.object = "obj_afm_water",
     .defaults = {.sprite = "spr_afm_water"},
     .x = kFlasks[0].x,
     .y = kFlasks[0].y,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFlaskLabel, .thoughts = {kWhatsInside}}},
     .accepts = {{.item = kFireBerry, .when = [] { return g.fberry < 3; }, .thought = 83, .effect = into_afm},
                 {.item = kPinkTube, .thought = kFitsNowhere},
                 {.item = kBlueTube, .thought = kFitsNowhere},
                 {.item = kMultiTube, .thought = kFitsNowhere},
                 {.item = kGreenTube, .thought = kFitsNowhere}},
     .presses_when = unsolved},
};
// The four tubes are listed only to get the thought that they fit nowhere; the berry is the one
// item with an effect here.
NYLA_ROWS(afm_liquid, kAfm)

// --- the burner's visuals and the berries -------------------------------------------------------

const FlickerRow kBurnerGlow[] = {
    {.object = "obj_chem_firelight",
     .defaults = {.sprite = "spr_chem_firelight", .depth = 2},
     .x = 517,
     .y = 255},
    {.object = "obj_chem_fireshine",
     .defaults = {.sprite = "spr_chem_fireshine", .depth = -1},
     .x = 517,
     .y = 300,
     .step_max = 0.05,
     .starts_falling = true},
};
NYLA_ROWS(flicker, kBurnerGlow)

const BerryRow kBerries[] = {
    {.object = "obj_fberry_1",
     .defaults = {.sprite = "spr_fberry", .depth = -1},
     .x = 200,
     .y = 215,
     .scale = 0.8,
     .drift_y = 178,
     .turn = -2},
    {.object = "obj_fberry_2",
     .defaults = {.sprite = "spr_fberry", .depth = -1},
     .x = 212,
     .y = 205,
     .scale = 0.9,
     .angle = 96,
     .drift_y = 156,
     .turn = 2},
    {.object = "obj_fberry_3",
     .defaults = {.sprite = "spr_fberry", .depth = -1},
     .x = 222,
     .y = 210,
     .scale = 1,
     .angle = 170,
     .drift_y = 160,
     .turn = -2},
};
// One sprite for all three: scale, angle and the sign of turn keep them from looking alike. They
// are placed with the room, and into_afm calls show_berries() when the berry goes in.
NYLA_ROWS(fire_berry, kBerries)

// --- the tubes ------------------------------------------------------------------------------------

// Shown at alpha 1, hidden at alpha 0.
const PictureRow kTubePictures[] = {
    {.object = "obj_tubes_blueNOFIX",
     .defaults = {.sprite = "spr_tubes_blueNOFIX", .depth = -3},
     .x = 300,
     .y = 190},
    {.object = "obj_tubes_pinkNOFIX",
     .defaults = {.sprite = "spr_tubes_pinkNOFIX", .depth = -3},
     .x = 375,
     .y = 180},
    {.object = "obj_tubes_aquaNOFIX",
     .defaults = {.sprite = "spr_tubes_aquaNOFIX", .depth = -3},
     .x = 375,
     .y = 180},
    {.object = "obj_tubes_aquaFIX",
     .defaults = {.sprite = "spr_tubes_aquaFIX", .depth = -3},
     .x = 375,
     .y = 180},
    {.object = "obj_tubes_2waygreen",
     .defaults = {.sprite = "spr_tubes_2waygreen", .depth = -3},
     .x = 600,
     .y = 200},
};
// Each picture lies at the position of a slot in kSlots: blue at 300, 190 on the mid-left, pink
// and both aqua ones at 375, 180 on the middle, and the green two-way at 600, 200 on the right.
// Move a slot and its pictures together.
NYLA_ROWS(picture, kTubePictures)

// The picture a fitted tube shows at once, before the controller's pictures take over.
struct TubePicture {
  int item;
  // The name of an object from kTubePictures, not of a sprite; it is looked up when the tube is
  // fitted.
  const char* picture;
};
// Keyed by the item alone, so the slot that took the tube plays no part in the choice.
// obj_tubes_aquaFIX is absent because fitting a tube does not show it directly.
constexpr TubePicture kFitted[] = {{kPinkTube, "obj_tubes_pinkNOFIX"},
                                   {kBlueTube, "obj_tubes_blueNOFIX"},
                                   {kMultiTube, "obj_tubes_2waygreen"},
                                   {kGreenTube, "obj_tubes_aquaNOFIX"}};

// Raises alpha instead of setting visible, in keeping with how these pictures are hidden. An item
// without an entry shows nothing.
void show_fitted(int item) {
  for (const TubePicture& t : kFitted)
    if (t.item == item) world().each(object_named(t.picture), [](Instance& p) { p.image_alpha = 1; });
}

void fit_offered(hotspot& slot) {
  // The cast holds only for spots registered as tube_slot, which carry the offered item. Use this
  // effect in kSlots and not in rows of another type, such as kN166Spot.
  const int item = static_cast<tube_slot&>(slot).offered.i();
  const ItemRule* r = item_rule(item);
  // An item without a rule has no flag to clear, so it leaves before any sound or picture.
  if (!r) return;
  play_effect("snd_pickupstuff");
  show_fitted(item);
  // flag is a pointer to a member of the globals, which lets one function serve every tube: the
  // rule of the offered item says which global receives the removal request.
  g.*(r->flag) = kRemoveRequest;
}

// The wrench at the mid-left slot: its refusal, at once replaced by the slot's thought.
void wrench_at_slot(hotspot&) {
  caption_refusal();
  caption_thought(kFitsNowhere);
}

// One condition for each tube, since a row's .when takes no argument. A global below 3 means that
// the tube can still be fitted.
bool pink_free() { return g.pinktub < 3; }
bool blue_free() { return g.bluetub < 3; }
bool multi_free() { return g.tentub < 3; }
bool green_free() { return g.greentub < 3; }
// A press on the recipe list must not also count for the right slot, so the slot steps back while
// the pointer is over the list. The list is found by its object name, which has to match the row
// in kList.
bool off_the_list() { return unsolved() && !pointer_over_any(object_named("obj_chemlist_click")); }

const HotspotDef kSlots[] = {
    {.object = "obj_chemdones_click",
     .defaults = {.sprite = "spr_chemdones_click", .visible = false},
     .x = 600,
     .y = 200,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFlaskLabel, .thoughts = {kWhatsInside}}},
     .accepts = {{.item = kMultiTube, .when = multi_free, .thought = 85, .effect = fit_offered},
                 {.item = kPinkTube, .thought = kFitsNowhere},
                 {.item = kBlueTube, .thought = kFitsNowhere},
                 {.item = kGreenTube, .thought = kFitsNowhere}},
     .presses_when = off_the_list},
    {.object = "obj_midleft_tubclick",
     .defaults = {.sprite = "spr_chem_lefttubclick", .visible = false},
     .x = 300,
     .y = 190,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFlaskLabel, .thoughts = {kWhatsInside}}},
     .accepts = {{.item = kBlueTube, .when = blue_free, .thought = 88, .effect = fit_offered},
                 {.item = kPinkTube, .when = pink_free, .thought = 86, .effect = fit_offered},
                 {.item = kGreenTube, .when = green_free, .thought = 87, .effect = fit_offered},
                 {.item = kMultiTube, .thought = kFitsNowhere},
                 {.item = kWrench, .effect = wrench_at_slot}},
     .presses_when = unsolved},
    {.object = "obj_midmid_tubclick",
     .defaults = {.sprite = "spr_chem_centretubclick", .visible = false},
     .x = 375,
     .y = 180,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFlaskLabel, .thoughts = {kWhatsInside}}},
     .accepts = {{.item = kPinkTube, .when = pink_free, .thought = 86, .effect = fit_offered},
                 {.item = kGreenTube, .when = green_free, .thought = 87, .effect = fit_offered},
                 {.item = kBlueTube, .thought = kFitsNowhere},
                 {.item = kMultiTube, .thought = kFitsNowhere}},
     .presses_when = unsolved},
};
// Among these slots the multi tube goes only into the right one and the blue tube only into the
// mid-left, while pink and green are taken by both middle slots. The thought follows the tube and
// not the slot: pink gives 86 and green 87 in either place. A tube listed without an effect gets
// 89 and stays with the player.
NYLA_ROWS(tube_slot, kSlots)

// The N166 flask takes no tube.
const HotspotDef kN166Spot[] = {
    {.object = "obj_n166_click",
     .defaults = {.sprite = "spr_n166_click", .visible = false},
     .x = 486,
     .y = 150,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFlaskLabel, .thoughts = {kWhatsInside}}},
     .accepts = {{.item = kPinkTube, .thought = kFitsNowhere},
                 {.item = kBlueTube, .thought = kFitsNowhere},
                 {.item = kMultiTube, .thought = kFitsNowhere},
                 {.item = kGreenTube, .thought = kFitsNowhere}},
     .presses_when = unsolved},
};
NYLA_ROWS(scene_spot, kN166Spot)

const HotspotDef kTableTubes[] = {
    {.object = "obj_chem_pinktubetable",
     .defaults = {.sprite = "spr_chem_pinktubetable", .depth = -2},
     .x = 120,
     .y = 400,
     .kind = HotspotKind::Immediate,
     .states = {{.label = 50, .thoughts = {81}}}},
    {.object = "obj_chem_bluetubetable",
     .defaults = {.sprite = "spr_chem_bluetubetable", .depth = -2},
     .x = 175,
     .y = 420,
     .kind = HotspotKind::Immediate,
     .states = {{.label = 49, .thoughts = {82}}}},
};
NYLA_ROWS(table_tube, kTableTubes)

// --- the switches, the burner and the recipe list --------------------------------------------

const HotspotDef kSwitches[] = {
    {.object = "obj_chem_blueplopp",
     .defaults = {.sprite = "spr_chem_blueplopp"},
     .x = 127,
     .y = 191,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kSwitchLabel}},
     .presses_when = unsolved},
    {.object = "obj_chem_redplopp",
     .defaults = {.sprite = "spr_chem_redplopp"},
     .x = 126,
     .y = 225,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kSwitchLabel}},
     .presses_when = unsolved},
};
// The rows give only a label; the response to a press belongs to chem_switch. Once the puzzle is
// solved the switches take no more presses.
NYLA_ROWS(chem_switch, kSwitches)

void light_burner(hotspot& burner) {
  play_effect("snd_lightstove");
  // Plays on until the room ends, where kChem lists it among the loops to stop.
  loop_effect("snd_stoveburning");
  // Set at once, although the flame appears later. It closes the lighting entry of kBurner
  // immediately, so a second press with the matches cannot create another starter.
  g.gongito = 20;
  // The controller is not told here: the starter's cue sets its fire field together with the
  // visible flame.
  create_named("obj_chem_firestart", burner.x, burner.y);
}

const HotspotDef kBurner[] = {
    {.object = "obj_chem_fireclick",
     .defaults = {.sprite = "spr_chem_fireclick"},
     .x = 517,
     .y = 285,
     .kind = HotspotKind::Immediate,
     .state = [] { return g.gongito >= 20 ? 1 : 0; },
     .states = {{.label = kBurnerLabel, .thoughts = {91}}, {.label = kBurnerLabel, .thoughts = {92}}},
     .accepts = {{.item = kMatches, .when = [] { return g.gongito < 20; }, .effect = light_burner},
                 {.item = kMatches, .thought = 92}}},
};
// The second matches entry has no condition and covers a burner that is already lit, with the same
// thought 92 that a plain press gives then. Unlike the slots, the burner has no condition on the
// puzzle and still answers after the success.
NYLA_ROWS(chem_burner, kBurner)

// The burner's starter: 3 frames on, the flame shows.
const TimelineRow kStarter[] = {
    {.object = "obj_chem_firestart",
     .cues = {{.frame = 3,
               .act =
                   [](Instance&) {
                     // The logical fire and its picture change in the same cue, so the controller
                     // does not count a flame the player cannot yet see.
                     if (wata_warent* c = chem()) c->fire = 1;
                     show_burner_fire();
                   }},
              {.act = remove_self()}}},
};
// The second cue removes the starter once it has done its work, so each lighting uses a fresh
// object.
NYLA_ROWS(timeline, kStarter)

void tick_list(hotspot&) {
  play_effect("snd_draw");
  // Set before scrSave() so that the tick is already in place when the game is saved.
  g.checker = 1;
  scrSave();
}

const HotspotDef kList[] = {
    {.object = "obj_chemlist_click",
     .defaults = {.sprite = "spr_chemlist_click", .depth = -1},
     .x = 670,
     .y = 150,
     .kind = HotspotKind::Immediate,
     .state = [] { return g.checker >= 1 ? 1 : 0; },
     .states = {{.label = kListLabel, .thoughts = {101}}, {.label = kListLabel, .thoughts = {217}}},
     .accepts =
         {{.item = kCrayon, .when = [] { return g.checker < 1; }, .thought = 217, .effect = tick_list}}},
};
// Ticking the list gives thought 217, and so does every plain press from then on, because
// g.checker at 1 selects the second state. The crayon entry is closed from that point.
NYLA_ROWS(recipe_list, kList)

// --- the bottles and droppers -------------------------------------------------------------------

const PourerRow kPourers[] = {
    {.object = "obj_9jm",
     .defaults = {.sprite = "spr_9jm", .depth = -2},
     .x = 260,
     .y = 390,
     .mycol = "YELLOW",
     .mystuff = "9JM",
     .spout_dx = -16},
    {.object = "obj_2pf",
     .defaults = {.sprite = "spr_2pf", .depth = -2},
     .x = 320,
     .y = 390,
     .mycol = "GREEN",
     .mystuff = "2PF",
     .spout_dx = -15},
    {.object = "obj_r15",
     .defaults = {.sprite = "spr_r15", .depth = -2},
     .x = 380,
     .y = 390,
     .mycol = "ORANGE",
     .mystuff = "R15",
     .spout_dx = -18},
    {.object = "obj_n166",
     .defaults = {.sprite = "spr_n166", .depth = -2},
     .x = 440,
     .y = 390,
     .mycol = "BLUE",
     .mystuff = "N166",
     .spout_dx = -19},
    {.object = "obj_dropper_pl35",
     .defaults = {.sprite = "spr_dropper_pl33", .depth = -2},
     .x = 580,
     .y = 395,
     .mycol = "ORANGE",
     .mystuff = "PL35",
     .spout_dx = -4,
     .spout_dy = 4,
     .reach = 4,
     .full = "spr_dropper_pl33",
     .empty = "spr_dropper_empty"},
    {.object = "obj_dropper_a18",
     .defaults = {.sprite = "spr_dropper_a18", .depth = -2},
     .x = 620,
     .y = 395,
     .mycol = "GREEN",
     .mystuff = "A18",
     .spout_dx = -4,
     .spout_dy = 4,
     .reach = 4,
     .full = "spr_dropper_a18",
     .empty = "spr_dropper_empty"},
};
// The codes A18, 2PF, R15 and N166 are the ones kFlasks names as wanted, so keep the spelling
// equal in both tables; 9JM and PL35 are wanted by no flask. Colour alone does not identify a
// substance: 2PF and A18 are both GREEN, R15 and PL35 both ORANGE. Only the droppers have a full
// and an empty picture, and they share the empty one.
NYLA_ROWS(chem_pourer, kPourers)

// --- the success ------------------------------------------------------------------------------

bool over_second_stage() { return pointer_over_any(object_named("obj_chemdone_left")); }

// The multi tube, fitted here as at the right slot, but silently.
void multi_at_success(hotspot&) {
  // Names the multi tube's global directly, with no rule lookup and no offered item, so it does
  // not depend on the spot being a tube_slot.
  g.tentub = kRemoveRequest;
  show_fitted(kMultiTube);
}

const HotspotDef kStages[] = {
    {.object = "obj_chemdone_right",
     .defaults = {.sprite = "spr_chemdone_right", .depth = -4, .visible = false},
     .x = 600,
     .y = 230,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFlaskLabel}},
     .accepts = {{.item = kMultiTube, .when = multi_free, .effect = multi_at_success}},
     .label_when = over_second_stage},
    {.object = "obj_chemdone_left",
     .defaults = {.sprite = "spr_chemdone_left", .depth = -4, .visible = false},
     .x = 600,
     .y = 230,
     .kind = HotspotKind::Immediate,
     .active = [] { return false; }},
    {.object = "obj_chemdone_water",
     .defaults = {.sprite = "spr_chemdone_water", .depth = -4, .visible = false},
     .x = 600,
     .y = 230,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFlaskLabel}},
     .accepts = {{.item = kMultiTube, .when = multi_free, .effect = multi_at_success}},
     .label_when = over_second_stage},
};
// All three stages start hidden at one position. The first and the last both take the multi tube,
// so it can still be fitted whichever of them is in front of the right slot.
NYLA_ROWS(success_stage, kStages)

const HotspotDef kFinished[] = {
    {.object = "obj_chemfinalclick",
     .defaults = {.sprite = "spr_chemfinalclick", .visible = false},
     .x = 330,
     .y = 230,
     .kind = HotspotKind::Immediate,
     .states = {{.thoughts = {84}}},
     .presses_when = [] { return g.pillskap2 == 20; },
     .items_pass = true},
};
// Tests for exactly 20, the value at which unsolved() turns false. items_pass lets the closing
// thought come with an item in hand as well, so no item needs an entry of its own.
NYLA_ROWS(finished_bench, kFinished)

// --- pictures ---------------------------------------------------------------------------------

// The room's background stands for its picture.
const PictureRow kBackground[] = {{.object = "obj_chem_bg", .defaults = {.depth = 10}}};
NYLA_ROWS(picture, kBackground)

const PictureRow kProps[] = {
    {.object = "obj_pl33", .defaults = {.sprite = "spr_pl33", .depth = -2}, .x = 500, .y = 390},
    {.object = "obj_chemlist_mark",
     .defaults = {.sprite = "spr_chemlist_mark", .depth = -3, .visible = false},
     .x = 670,
     .y = 150},
    {.object = "obj_chem_testred", .defaults = {.sprite = "spr_chem_testred"}, .x = 760, .y = 330},
    {.object = "obj_chem_testgreen",
     .defaults = {.sprite = "spr_chem_testgreen", .visible = false},
     .x = 790,
     .y = 330},
};
// The rows hold the look of an unsolved room: the red test lamp shown, the green one and the mark
// on the list hidden. The mark shares the position of obj_chemlist_click, so the two have to move
// together.
NYLA_ROWS(picture, kProps)

const SceneRow kChem{.loops_stopped_at_end = {"snd_boilwater", "snd_stoveburning"}};

// wata_warent comes straight after the background, since chem() has nothing to return before it
// exists. The flask relays and liquids follow, then the AFM liquid, which thus comes after the
// relay it lies on. Objects named in braces have no row table here and are placed by name and
// position.
std::vector<Placed> chem_placements() {
  std::vector<Placed> out =
      in_order({placed_rows(kBackground),
                {{"wata_warent", 0, 0}},
                flask_places(),
                placed_rows(kBerries, kAfm),
                {{"obj_chem_fire", 517, 255}},
                placed_rows(kBurnerGlow, kTubePictures, kSwitches, kSlots, kN166Spot, kList),
                placed_rows(kStages, kProps, kPourers, kTableTubes, kBurner, kFinished)});
  return out;
}

}  // namespace

// Relies on the AFM flask being the first row, as kAfm does for its position.
const FlaskRow& afm_flask() { return kFlasks[0]; }

NYLA_DEFINE(obj_chemroomsave)

const SceneRow& obj_chemroomsave::scene() const { return kChem; }

void obj_chemroomsave::create() {
  // Created anew on every entry, at the controller's own position, before the framework's part of
  // the setup runs.
  nyla::create<obj_vibrate_ship>(x, y);
  scene_controller::create();
}

// A close view without walking: the floor is closed and the only way out leads to the engine room.
// The placements come from a function because the flask entries are computed from kFlasks and not
// written out as rows.
NYLA_ROOM({
    .code = Rm::chemroom,
    .controller = &obj_chemroomsave::object_id,
    .placed = chem_placements(),
    .blockers = closed_floor(),  // the chemistry bench
    .arrows = {Rm::enginerum, Rm::none},
    .girl = {.x = -200, .y = 360},  // out of sight of the close view
})

}  // namespace nyla::game
