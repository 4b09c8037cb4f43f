// The moose clearing: its hot spots, its controller and its placements.
#include "game/scenes/forest/mooseroom.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/forest/mooseroom_spots.hpp"
#include "game/scenes/framework/cue_actions.hpp"

namespace nyla::game {

// Builds the moose clearing almost wholly from tables. The hot-spot rows are tied to plain
// scene_spot or to the skeleton, berry and tree classes, which override how a press is answered;
// kMoose tells the base controller what to switch with insane mode and which sequences exist. The
// room row at the end places it all. The tables and the controller read the same shared state:
// g.insanemode, and girl_in_tree(), which holds only while her sitting figure exists.
NYLA_DEFINE(obj_mooseroomsave)

namespace {

using P = player_parent;

// --- the hot spots ------------------------------------------------------------------------

HotspotDef walk_spot(int id, double xx, double yy, double ex, double ey, double facing) {
  // Fills only where the girl stands, where the eye goes and how she faces; spot_row adds the rest
  // to this copy. States are ordered sane first, insane second, which is what sane_or_insane
  // chooses between.
  return {.id = id, .xx = xx, .yy = yy, .eye_x = ex, .eye_y = ey, .facing = facing, .state = sane_or_insane};
}

// Takes the spot by value and completes it, so a row can be written as one expression inside a
// const array. The item list may be left out; the spot then accepts nothing.
HotspotDef spot_row(const char* object, const char* sprite, double x, double y, HotspotDef spot,
                    std::vector<HotspotState> states, std::vector<AcceptedItem> accepts = {}) {
  spot.object = object;
  // The sprite is set but not drawn.
  spot.defaults = {.sprite = sprite, .visible = false};
  spot.x = x;
  spot.y = y;
  spot.states = std::move(states);
  spot.accepts = std::move(accepts);
  return spot;
}

bool insane() { return g.insanemode == 1; }
// What the fire berries take from the tree; from the ground they take nothing.
bool tree_knife_sane() { return girl_in_tree() && !insane(); }
// Must stand before tree_insane in the berry row: from_the_tree() takes the first entry whose test
// passes. A knife by a burning fire gives thought 7; only with the fire out does the later entry
// open the close-up.
bool tree_knife_burning() { return girl_in_tree() && insane() && fire_burning(); }
// Needs g.hasrope at 23 or more. With 22 this fails and the bucket falls through to the
// tree_insane entry, thought 323, leaving the fire alone.
bool tree_bucket_full() { return girl_in_tree() && insane() && bucket_full_enough(); }
bool tree_insane() { return girl_in_tree() && insane(); }

const HotspotDef kHome[] = {
    spot_row(
        "obj_moose_home", "spr_moose_home", 420, 150, walk_spot(4, 432, 352, 480, 208, 0),
        {{.label = 5,
          .thoughts = {10, 11, 12},
          .refusal_pose = &P::pickup,
          .poses = {&P::unsure, &P::wonder, &P::unsure}},
         {.label = 5, .thoughts = {221, 222}, .refusal_pose = &P::pickup, .poses = {&P::angry, &P::wonder}}}),
};
// No thoughts here, because moose_skeleton::answer() starts the Death talk instead, its opening
// line chosen by g.sawtoilet.
const HotspotDef kSkeleton[] = {
    spot_row("obj_moose_moose", "spr_moose_moose", 150, 90, walk_spot(2, 328, 360, 240, 140, 180),
             {{.label = 3, .pose = &P::gugga, .refusal_pose = &P::pickup}}),
};
// Up in the tree the berries answer with one thought, by the fire (the third and fourth
// states), and take the knife and the bucket.
const HotspotDef kBerries[] = {
    spot_row("obj_moose_berries", "spr_moose_berries", 360, 70, walk_spot(3, 332, 358, 404, 108, 0),
             {{.label = 4,
               .thoughts = {1, 2, 3},
               .refusal_pose = &P::pickup,
               .poses = {&P::gugga, &P::shun, &P::roid}},
              {.label = 4,
               .thoughts = {4, 5, 6},
               .refusal_pose = &P::pickup,
               .poses = {&P::gugga, &P::shun, &P::roid}},
              {.label = 4, .thoughts = {18}},
              {.label = 4, .thoughts = {8}}},
             {{.item = kKnife, .when = tree_knife_sane, .effect = open_berries_closeup},
              {.item = kKnife, .when = tree_knife_burning, .thought = 7},
              {.item = kKnife, .when = tree_insane, .effect = open_berries_closeup},
              // The bucket stays full: it only puts the fire out.
              {.item = kBucket, .when = tree_bucket_full, .thought = 318, .effect = put_fire_out},
              {.item = kBucket, .when = tree_insane, .thought = 323}}),
};
// Thought 15 is for the ground only. Up in the tree moose_tree::user_event() answers first, with
// thought 60 or a refusal.
const HotspotDef kTree[] = {
    spot_row("obj_moose_treeclick", "spr_moose_treeclick", 140, 80, walk_spot(5, 332, 368, 196, 212, 180),
             {{.label = 8, .thoughts = {15}, .pose = &P::gugga, .refusal_pose = &P::pickup}}),
};

const HotspotDef kStrands[] = {strand("obj_lucis_moose1", "spr_lucis_moose1", 560, 60),
                               strand("obj_lucis_moose2", "spr_lucis_moose2", 650, 96)};

}  // namespace

NYLA_ROWS(scene_spot, kHome, kStrands)
NYLA_ROWS(moose_skeleton, kSkeleton)
NYLA_ROWS(fire_berries, kBerries)
NYLA_ROWS(moose_tree, kTree)

// --- the controller -----------------------------------------------------------------------

namespace {

// Cue frames count from the start of the sequence, so Death appears at frame 2 and speaks at 2 +
// 30 = 32.
constexpr int kDeathShows = 2, kDeathLineAfter = 30;

// The berries and the way home are in neither list: they stay in both modes and their states
// choose the answer. The home sign is left to world_mode().
const SceneRow kMoose{
    .insane_only = {"obj_moose_hell", "obj_lucis_moose1", "obj_lucis_moose2", "obj_moose_moose",
                    "obj_moose_fire", "obj_moose_blood", NYLA_RED_LAYERS},
    .sane_only = {"obj_moose_treeclick"},
    .dust = DustAt::BeforeLoad,
    .ghost_alarm = 3,
    .ghost_first = 10,
    .bottle = BottleRule::WhilePills,
    .loops_stopped_at_end = {"snd_fireplace"},
    .sequences =
        {// After the girl's line 8 of the Death talk: he shows himself, then speaks.
         {.name = "death_enters",
          .cues = {{.frame = kDeathShows, .act = [](Instance&) { death_enters(); }},
                   {.frame = kDeathShows + kDeathLineAfter, .act = say_line("Death", other(7), 0, 0)}}},
         {.name = "death_leaves", .cues = {{.act = [](Instance&) { death_withdraws(); }}}}},
};

}  // namespace

const SceneRow& obj_mooseroomsave::scene() const { return kMoose; }

// The home sign and the hell sign are both placed at (430, 150). This one is hidden by its alpha
// while insane, as the other comes in through the insane_only list.
void obj_mooseroomsave::world_mode(bool insane) {
  if (const ObjectId sign = object_named("obj_moose_homesign"); sign != kNoObject)
    world().each(sign, [&](Instance& s) { s.image_alpha = insane ? 0 : 1; });
  // While insane the fire keeps its own sound.
  if (!insane) audio().stop(world().sound("snd_fireplace"));
}

void obj_mooseroomsave::arrows() {
  // Below 12 the way to the net trap clearing stays shut, and the right arrow is left as it is.
  if (g.secondplay < 12) {
    show_arrow("obj_eye_left", false);
    return;
  }
  // Both ways close while she sits in the tree. This does not cover the climb or the way down;
  // during those g.hideall is 1 instead.
  const bool open = !girl_in_tree();
  show_arrow("obj_eye_left", open);
  show_arrow("obj_eye_right", open);
}

// The red layers go in first, then the pictures, the hot spots and last the pill. The band's upper
// row is exclusive: at 16 pixels a row, 21 * 16 = 336 and 26 * 16 = 416, one past the last y.
// Entry points match the arrows: from the port room she comes in at the right edge, from the net
// trap at the left.
NYLA_ROOM(clearing({
    .code = Rm::mooseroom,
    .controller = &obj_mooseroomsave::object_id,
    .placed = in_order({red_layers(),
                        {{"obj_moose_blood", 140, 330},
                         {"obj_moose_homesign", 430, 150},
                         {"obj_moose_hell", 430, 150},
                         {"obj_moose_fire", 160, 250}},
                        placed_rows(kSkeleton, kBerries, kHome, kTree, kStrands),
                        {{"obj_duotinechase", 414, 384}}}),
    .blockers = floor_band(21, 26),  // y 336..415
    .entries = {{Rm::portroom, 677, 342, kFacesLeft}, {Rm::traproom, 136, 376, kFacesRight}},
    .arrows = {Rm::traproom, Rm::portroom},
    .talks = {"Death"},
    .cat = {.start = CatPlace{490, 380},
            .entries = {{.from = Rm::portroom, .x = 592, .y = 352, .facing = kFacesLeft},
                        {.from = Rm::traproom, .x = 236, .y = 380, .facing = kFacesRight}}},
}))

}  // namespace nyla::game
