// The haze road between the crash site and the girl's home: on the first arrival after
// waking she stops and talks with her cat; then the road is free, with its sign, a
// flickering lantern and fog drifting by. The road starts the song that goes on at the home.
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
#include "game/scenes/framework/scenery.hpp"
#include "game/scenes/framework/story_entry.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

const HotspotDef kSpots[] = {
    {.object = "obj_hazeclick_skylt",
     .defaults = {.sprite = "spr_hazeclick_skylt", .visible = false},
     .x = 84,
     .y = 100,
     .id = 1,
     .xx = 208,
     .yy = 288,
     .eye_x = 128,
     .eye_y = 112,
     .facing = kFacesLeft,
     .states = {{.label = 5, .thoughts = {279}, .pose = &P::unsure, .refusal_pose = &P::pickup}}},
};

const SceneRow kHazeRoad{
    .sequences = {arrival_talk("arrival", "Crash", girl(9), &P::gugga)},
    .song = "mcut_intro",
};

}  // namespace

NYLA_ROWS(scene_spot, kSpots)

struct obj_hazerumsave : scene_controller {
  NYLA_OBJECT(obj_hazerumsave, scene_controller)
  obj_hazerumsave() : scene_controller(Rm::hazerum) {}

 protected:
  const SceneRow& scene() const override { return kHazeRoad; }
  void story_entry() override {
    if (g.rem_5 == 30) {
      fade_in_for_story();
      play("arrival");
    }
    // From here on the chapter's music controller leaves the song to the rooms.
    if (g.superbeat < 14) g.superbeat = 14;
  }
};
NYLA_DEFINE(obj_hazerumsave)

// A bank of fog drifting left across the road; one that has left the room comes back as a
// new bank of its kind far right, at a height of the kind's band.
struct FogRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double y_low = 0, y_high = 0;
};
struct haze_fog : Instance {
  NYLA_OBJECT(haze_fog, Instance)
  Real maxalph = 0.5;  // the opacity it fades up to
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(maxalph)
};

const FogRow kFog[] = {
    {.object = "obj_hazefog1",
     .defaults = {.sprite = "spr_hazefog1", .depth = -5},
     .y_low = 300,
     .y_high = 350},
    {.object = "obj_hazefog2",
     .defaults = {.sprite = "spr_hazefog2", .depth = -6},
     .y_low = 250,
     .y_high = 360},
};
NYLA_ROWS(haze_fog, kFog)

// The lantern, buzzing at every burst.
const FlickerRow kLantern[] = {
    {.object = "obj_haze_farolljus",
     .defaults = {.sprite = "spr_haze_farolljus", .depth = 5},
     .x = 452,
     .y = 150},
};
NYLA_ROWS(flicker_lamp, kLantern)

NYLA_DEFINE(haze_fog)

namespace {

constexpr double kFogIn = 0.05;
constexpr int kFogCheck = 30;
constexpr double kFogGone = -400, kFogBack = 1180;

}  // namespace

void haze_fog::create() {
  set_hspeed(random().random_range(-0.3, -0.9) * 2);
  maxalph = random().random_range(0.4, 0.7);
  const double size = random().random_range(1, 1.6);
  image_xscale = size;
  image_yscale = size;
  image_alpha = 0;
  alarm_[0] = kFogCheck;
}

void haze_fog::step() {
  if (image_alpha < maxalph) image_alpha = image_alpha + kFogIn;
}

void haze_fog::alarm(int) {
  if (x <= kFogGone) {
    const FogRow& r = *row<FogRow>();
    world().create(object_index(), kFogBack, random().random_range(r.y_low, r.y_high));
    instance_destroy();
    return;
  }
  alarm_[0] = kFogCheck;
}

NYLA_ROOM({
    .code = Rm::hazerum,
    .controller = &obj_hazerumsave::object_id,
    .placed = in_order({placed_rows(kLantern),
                        {{"obj_hazefog1", 120, 320},
                         {"obj_hazefog1", 700, 335},
                         {"obj_hazefog2", 380, 280},
                         {"obj_hazefog2", 980, 350}},
                        placed_rows(kSpots)}),
    .blockers = floor_band(18, 25),  // y 288..399
    .entries = {{Rm::crashsite, 686, 376, kFacesLeft}, {Rm::nylahomeout, 120, 320, kFacesRight}},
    .arrows = {Rm::nylahomeout, Rm::none},
    .steps = Steps::hard,
    .outdoor = true,
    .depth = {3, 6},
    .cat = {.start = CatPlace{490, 370},
            .entries = {{.from = Rm::nylahomeout, .x = 180, .y = 336, .facing = kFacesRight},
                        {.from = Rm::crashsite, .x = 620, .y = 372, .facing = kFacesLeft}}},
})

}  // namespace nyla::game
