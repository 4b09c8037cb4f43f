// The moose clearing: its hot spots, its controller and its placements.
#include "game/scenes/forest/mooseroom.hpp"

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/forest/mooseroom_spots.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_mooseroomsave)

namespace {

using P = player_parent;

// --- the hot spots ------------------------------------------------------------------------

HotspotDef walk_spot(int id, double xx, double yy, double ex, double ey, double facing) {
  return {.id = id, .xx = xx, .yy = yy, .eye_x = ex, .eye_y = ey, .facing = facing, .state = sane_or_insane};
}

MooseSpotRow spot_row(const char* object, const char* sprite, double x, double y, HotspotDef spot,
                      std::vector<HotspotState> states, std::vector<std::vector<PoseRequest>> poses) {
  spot.x = x;
  spot.y = y;
  spot.states = std::move(states);
  return {.object = object,
          .defaults = {.sprite = sprite, .visible = false},
          .spot = std::move(spot),
          .poses = std::move(poses)};
}

const MooseSpotRow kHome[] = {
    spot_row("obj_moose_home", "spr_moose_home", 420, 150, walk_spot(4, 432, 352, 480, 208, 0),
             {{.label = 5, .thoughts = {10, 11, 12}, .refusal_pose = &P::pickup},
              {.label = 5, .thoughts = {221, 222}, .refusal_pose = &P::pickup}},
             {{&P::unsure, &P::wonder, &P::unsure}, {&P::angry, &P::wonder}}),
};
const MooseSpotRow kSkeleton[] = {
    spot_row("obj_moose_moose", "spr_moose_moose", 150, 90, walk_spot(2, 328, 360, 240, 140, 180),
             {{.label = 3, .pose = &P::gugga, .refusal_pose = &P::pickup}}, {}),
};
const MooseSpotRow kBerries[] = {
    spot_row("obj_moose_berries", "spr_moose_berries", 360, 70, walk_spot(3, 332, 358, 404, 108, 0),
             {{.label = 4, .thoughts = {1, 2, 3}, .refusal_pose = &P::pickup},
              {.label = 4, .thoughts = {4, 5, 6}, .refusal_pose = &P::pickup}},
             {{&P::gugga, &P::shun, &P::roid}, {&P::gugga, &P::shun, &P::roid}}),
};
const MooseSpotRow kTree[] = {
    spot_row("obj_moose_treeclick", "spr_moose_treeclick", 140, 80, walk_spot(5, 332, 368, 196, 212, 180),
             {{.label = 8, .thoughts = {15}, .pose = &P::gugga, .refusal_pose = &P::pickup}}, {}),
};

// The two strands of Ziri's hair, as the port clearing's.
CycleSpotRow strand(const char* object, const char* sprite) {
  return {.object = object,
          .defaults = {.sprite = sprite},
          .spot = {.kind = HotspotKind::Immediate, .states = {{.label = 93, .thoughts = {226, 227}}}},
          .poses = {&P::shun, &P::sad}};
}
const CycleSpotRow kStrands[] = {strand("obj_lucis_moose1", "spr_lucis_moose1"),
                                 strand("obj_lucis_moose2", "spr_lucis_moose2")};

}  // namespace

NYLA_ROWS(moose_spot, kHome)
NYLA_ROWS(moose_skeleton, kSkeleton)
NYLA_ROWS(fire_berries, kBerries)
NYLA_ROWS(moose_tree, kTree)
NYLA_ROWS(cycle_spot, kStrands)

// --- the controller -----------------------------------------------------------------------

namespace {

const ForestRoom kMoose{
    .insane_only = {"obj_moose_hell", "obj_lucis_moose1", "obj_lucis_moose2", "obj_moose_moose",
                    "obj_moose_fire", "obj_moose_blood", NYLA_RED_LAYERS},
    .sane_only = {"obj_moose_treeclick"},
    .dust = DustAt::BeforeLoad,
    .ghost_alarm = 3,
    .ghost_first = 10,
    .loops_stopped_at_end = {"snd_fireplace"},
};

constexpr int kDeathLineAfter = 30;

}  // namespace

const ForestRoom& obj_mooseroomsave::forest() const { return kMoose; }

void obj_mooseroomsave::alarm(int n) {
  if (n == kDeathEntersAlarm) {
    alarm_[kDeathLineAlarm] = kDeathLineAfter;
    death_enters();
    return;
  }
  if (n == kDeathLineAlarm) {
    if (const TalkKit* death = talk_family("Death")) create_line(*death, other(7), 0, 0);
    return;
  }
  forest_controller::alarm(n);
}

void obj_mooseroomsave::world_mode(bool insane) {
  if (const ObjectId sign = object_named("obj_moose_homesign"); sign != kNoObject)
    world().each(sign, [&](Instance& s) { s.image_alpha = insane ? 0 : 1; });
  // While insane the fire keeps its own sound.
  if (!insane) audio().stop(world().sound("snd_fireplace"));
}

void obj_mooseroomsave::arrows() {
  if (g.secondplay < 12) {
    show_arrow("obj_eye_left", false);
    return;
  }
  const bool open = !girl_in_tree();
  show_arrow("obj_eye_left", open);
  show_arrow("obj_eye_right", open);
}

namespace {
std::vector<Placed> moose_placements() {
  std::vector<Placed> p = {
      {"obj_redsky", 0, 0},           {"obj_ch2red_ground", 0, 280}, {"obj_ch2red_veins", 0, 0},
      {"obj_ch2red_veinlight", 0, 0}, {"obj_moose_blood", 140, 330}, {"obj_moose_homesign", 430, 150},
      {"obj_moose_hell", 430, 150},   {"obj_moose_fire", 160, 250},
  };
  for (const auto* rows : {&kSkeleton, &kBerries, &kHome, &kTree})
    for (const MooseSpotRow& r : *rows) p.push_back({r.object, r.spot.x, r.spot.y});
  p.push_back({"obj_lucis_moose1", 560, 60});
  p.push_back({"obj_lucis_moose2", 650, 96});
  p.push_back({"obj_duotinechase", 414, 384});
  // The answer window and the Death talk's two answers.
  for (const char* o :
       {"obj_dialogwin", "obj_mininylaface", "obj_diaA", "obj_diaB", "obj_deathA", "obj_deathB"})
    p.push_back({o, 0, 0});
  return p;
}
}  // namespace

NYLA_ROOM({
    .code = Rm::mooseroom,
    .controller = &obj_mooseroomsave::object_id,
    .placed = moose_placements(),
    .blockers = floor_band(21, 26),  // y 336..415
    .entries = {{Rm::portroom, 677, 342, kFacesLeft}, {Rm::traproom, 136, 376, kFacesRight}},
    .arrows = {Rm::traproom, Rm::portroom},
    .music = Music::forest,
    .outdoor = true,
})

}  // namespace nyla::game
