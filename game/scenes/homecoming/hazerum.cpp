// The haze road between the crash site and the girl's home: on the first arrival after
// waking she stops and talks with her cat; then the road is free, with its sign, a
// flickering lantern and fog drifting by. The road starts the song that goes on at the home.
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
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

// The lantern: rests dim, and now and then flickers in a short burst with a buzz.
struct obj_haze_farolljus : Instance {
  NYLA_OBJECT(obj_haze_farolljus, Instance)
  Real amount = 0;     // flickers done in this burst
  Real maxamount = 8;  // flickers a burst
  Real once = 0;       // 1 once the burst's buzz has played
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(amount, maxamount, once)
};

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

NYLA_DEFINE(obj_haze_farolljus, .sprite = "spr_haze_farolljus", .depth = 5)
NYLA_DEFINE(haze_fog)

namespace {

constexpr double kLanternRest = 0.6, kFlickerLow = 0.4, kFlickerHigh = 0.6;
constexpr int kPauseMin = 60, kPauseMax = 120, kFlickerGap = 2;
constexpr double kBuzzPitchLow = 0.9, kBuzzPitchHigh = 1;

constexpr double kFogIn = 0.05;
constexpr int kFogCheck = 30;
constexpr double kFogGone = -400, kFogBack = 1180;

}  // namespace

void obj_haze_farolljus::create() {
  image_alpha = kLanternRest;
  alarm_[0] = irandom_range(kPauseMin, kPauseMax);
}

void obj_haze_farolljus::alarm(int) {
  if (amount >= maxamount) {
    image_alpha = kLanternRest;
    amount = 0;
    once = 0;
    alarm_[0] = irandom_range(kPauseMin, kPauseMax);
    return;
  }
  if (once == 0 && g.sound_on == 1) {
    const SoundId buzz[] = {world().sound("snd_ch1_el_1"), world().sound("snd_ch1_el_2")};
    const double pitch = random().random_range(kBuzzPitchLow, kBuzzPitchHigh);
    for (SoundId s : buzz) audio().set_pitch(s, pitch);
    audio().play(buzz[irandom_range(0, 1)], false);
  }
  once = 1;
  image_alpha = random().random_range(kFlickerLow, kFlickerHigh);
  amount = amount + 1;
  alarm_[0] = kFlickerGap;
}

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
    .placed = in_order({{{"obj_haze_farolljus", 452, 150},
                         {"obj_hazefog1", 120, 320},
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
