// The boiler room's rows: its parts in their order (the state holder before the parts that
// write into it), the controller's row and the room.
#include "game/scenes/ship_lower/caleforoom.hpp"

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/flicker.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

namespace {

// Label numbers shared by the rows below. kFireLabel serves both the stove and obj_lightclick, so
// changing it changes both; the thought numbers stay inside the rows.
constexpr int kSwitchLabel = 52, kFireLabel = 23, kTankLabel = 24, kPipeLabel = 48, kBoilerLabel = 1;

bool item_in_hand() { return g.use4 > 0; }
bool no_item_in_hand() { return g.use4 == 0; }
// False while the lid is still moving as well as when it is shut, because shows_open() asks for
// picture 4 at rest. The tank spot uses this as its press condition, so the bucket cannot go in
// halfway through the opening.
bool lid_open() {
  const cale_lid* l = the<cale_lid>();
  return l && l->shows_open();
}
// Before the mending there is no hose object, and then hose_attached and hose_detached are both
// false. Neither is the plain opposite of the other, so test the one you mean.
bool no_hose() { return hose() == nullptr; }
bool hose_attached() { return hose() && hose()->fixed == 1; }
bool hose_detached() { return hose() && hose()->fixed == 0; }
// 23 is full and 22 is empty again: obj_cale_wacket sets 23 when its close-up is dismissed, and
// fill_tank puts 22 back.
bool bucket_is_full() { return g.hasrope > 22; }

// The full bucket into the empty tank; the full one on a filled tank keeps its water.
void fill_tank(hotspot&) {
  if (!bucket_is_full()) {
    caption_thought(78);
    return;
  }
  // Said before the check below, so a full bucket gets the same thought whether the tank was empty
  // or already holds water.
  caption_thought(80);
  if (g.rowert >= 20) return;
  play_effect("snd_fillcalefon", 1);
  // The state holder has to be told here: obj_cale_filledpump::create copies g.rowert into it only
  // on entering the room.
  if (cale_parent* b = boiler()) b->water_filled = 1;
  g.rowert = 20;
  g.hasrope = 22;
  inv_show_bucket(false);
  // On an empty tank the water was created hidden, so it is shown by hand. Alpha 1 also makes
  // shown() true, which drip_rule needs before it lets any drip start.
  each<obj_cale_filledpump>([](obj_cale_filledpump& w) {
    w.visible = true;
    w.image_alpha = 1;
  });
}

// The tape over the broken spot: the inventory gives it up when next open, and the hose is on.
void mend_pipe(hotspot& spot) {
  play_effect("snd_tapefix");
  g.deip = kRemoveRequest;
  // Must be set before the hose is created, since cale_hose::create reads it: below 21 the hose
  // destroys itself, at 21 it starts detached, and 22 gives the attached hose wanted here.
  g.celldoor = 22;
  create_named("obj_cale_slangNofix", spot.x, spot.y);
}

void fill_bucket(hotspot&) {
  // The position does not matter, as the close-up centres itself. The bucket only counts as full
  // once that close-up is pressed away; until then it stays out of the inventory display.
  create_named("obj_cale_wacket", 0, 0);
  inv_show_bucket(false);
}

// The key, lever and valve rows carry a label but no thoughts, because the whole response to a
// press is in each type's answer().
const HotspotDef kKey[] = {
    {.object = "obj_cale_key",
     .defaults = {.sprite = "spr_cale_key"},
     .x = 260,
     .y = 236,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kSwitchLabel}}},
};
NYLA_ROWS(cale_key, kKey)

const HotspotDef kLever[] = {
    {.object = "obj_cale_spak",
     .defaults = {.sprite = "spr_cale_spak"},
     .x = 283,
     .y = 136,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kSwitchLabel}}},
};
NYLA_ROWS(cale_lever, kLever)

const HotspotDef kValve[] = {
    {.object = "obj_cale_plupp1",
     .defaults = {.sprite = "spr_cale_plupp2"},
     .x = 170,
     .y = 250,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kSwitchLabel}}},
};
NYLA_ROWS(cale_valve, kValve)

const HotspotDef kStove[] = {
    {.object = "obj_cale_fire",
     .defaults = {.sprite = "spr_cale_fire", .visible = false},
     .x = 266,
     .y = 66,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kFireLabel}},
     .accepts = {{.item = kMatches}},
     .label_when = item_in_hand},
};
// The matches have no effect in the row: cale_stove::accepted decides between lighting and the
// thought that the gas is off. The flame starts hidden and its create() shows it again if
// g.keyreturn is 20.
NYLA_ROWS(cale_stove, kStove)

const FlickerRow kGlow[] = {
    {.object = "obj_cale_firelight",
     .defaults = {.sprite = "spr_cale_firelight", .depth = 1, .visible = false},
     .x = 266,
     .y = 66},
};
// Placed before the stove, whose create() sets this glow's visibility and so needs it to exist
// already.
NYLA_ROWS(flicker, kGlow)

const HotspotDef kLid[] = {
    {.object = "obj_cale_wpump1",
     .defaults = {.sprite = "spr_cale_wpump1", .depth = -1},
     .x = 439,
     .y = 252,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kTankLabel}},
     .items_pass = true},  // it opens and closes with an item in hand as without one
};
NYLA_ROWS(cale_lid, kLid)

const HotspotDef kTank[] = {
    {.object = "obj_tankclick",
     .defaults = {.sprite = "spr_tankclick", .visible = false},
     .x = 439,
     .y = 330,
     .kind = HotspotKind::Immediate,
     .state = [] { return boiler() && boiler()->water_filled == 1 ? 1 : 0; },
     .states = {{.label = kTankLabel, .thoughts = {79}}, {.label = kTankLabel, .thoughts = {80}}},
     .accepts = {{.item = kBucket, .effect = fill_tank}},
     .presses_when = lid_open},
};
// State 1, with thought 80, needs water_filled to be 1; an empty tank or an absent state holder
// gives state 0 and thought 79.
NYLA_ROWS(scene_spot, kTank)

const HotspotDef kUntaped[] = {
    {.object = "obj_deipclick",
     .defaults = {.sprite = "spr_deipclick", .visible = false},
     .x = 349,
     .y = 196,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kPipeLabel, .thoughts = {73}}},
     .accepts = {{.item = kTape, .thought = 74, .effect = mend_pipe}},
     .presses_when = no_hose},
    {.object = "obj_lightclick",
     .defaults = {.sprite = "spr_lightclick", .visible = false},
     .x = 615,
     .y = 110,
     .kind = HotspotKind::Immediate,
     .state = [] { return g.head >= 20 ? 1 : 0; },
     .states = {{.label = kFireLabel, .thoughts = {107}}, {.label = kFireLabel, .thoughts = {191}}},
     .label_when = item_in_hand},
    {.object = "obj_dacale",
     .defaults = {.sprite = "spr_dacale", .visible = false},
     .x = 680,
     .y = 300,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kBoilerLabel, .thoughts = {192, 193}}},
     .label_when = no_item_in_hand},
};
// After a mending these three spots stay for the rest of the visit, and no_hose silences the pipe
// spot so that the new hose at the same position answers instead. On the next entry
// cale_untaped::create removes all three.
NYLA_ROWS(cale_untaped, kUntaped)

const HotspotDef kHose[] = {
    {.object = "obj_cale_slangNofix",
     .defaults = {.sprite = "spr_cale_slangfix"},
     .x = 349,
     .y = 196,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kPipeLabel}},
     .accepts = {{.item = kBucket, .when = hose_attached, .thought = 75},
                 {.item = kBucket, .when = [] { return hose_detached() && bucket_is_full(); }, .thought = 77},
                 {.item = kBucket, .when = hose_detached, .effect = fill_bucket}}},
};
// The condition of the last bucket entry also holds for a full bucket, so the entry for the full
// one stands before it. Keep that order, or a full bucket could be filled again.
NYLA_ROWS(cale_hose, kHose)

// The room's background stands for its picture.
const PictureRow kBackground[] = {{.object = "obj_cale_bg", .defaults = {.depth = 10}}};
// The state holder shows one of them.
const PictureRow kLamps[] = {
    {.object = "obj_cale_greenlajt",
     .defaults = {.sprite = "spr_cale_greenlajt", .visible = false},
     .x = 600,
     .y = 110},
    {.object = "obj_cale_redlajt", .defaults = {.sprite = "spr_cale_redlajt"}, .x = 630, .y = 110},
};
NYLA_ROWS(picture, kBackground)
NYLA_ROWS(picture, kLamps)

const SceneRow kBoiler{.loops_stopped_at_end = {"snd_stoveburning"}};

}  // namespace

NYLA_DEFINE(obj_caleroomsave)
NYLA_DEFINE(cale_parent)
NYLA_DEFINE(obj_cale_filledpump, .sprite = "spr_cale_filledpump", .depth = 1, .visible = false)
NYLA_DEFINE(obj_cale_drop, .sprite = "spr_cale_drop", .depth = -1, .visible = false)
NYLA_DEFINE(obj_cale_wacket, .sprite = "spr_cale_wacket", .depth = -100)

const SceneRow& obj_caleroomsave::scene() const { return kBoiler; }

void obj_caleroomsave::create() {
  nyla::create<obj_vibrate_ship>(x, y);
  scene_controller::create();
}

// Parts write into cale_parent from their create() and skip the write when it is absent. If it
// came later, a valve saved open (g.channel 20) would leave water_on at 0 without any error. The
// hose is placed on every entry and destroys itself while the pipe is unmended.
NYLA_ROOM({
    .code = Rm::caleforoom,
    .controller = &obj_caleroomsave::object_id,
    .placed = in_order({placed_rows(kBackground),
                        {{"cale_parent", 0, 0}},
                        placed_rows(kKey, kLever, kValve, kGlow, kStove, kLid, kTank),
                        {{"obj_cale_filledpump", 439, 345}},
                        placed_rows(kUntaped, kHose),
                        {{"obj_cale_drop", 392, 232}},
                        placed_rows(kLamps)}),
    .blockers = closed_floor(),  // the boiler
    .arrows = {Rm::enginerum, Rm::none},
    .girl = {.x = -200, .y = 360},  // out of sight of the close view
})

}  // namespace nyla::game
