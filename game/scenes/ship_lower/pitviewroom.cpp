// The window view: the look out of the cockpit's window. A landscape scrolls past under
// drifting clouds while the flight rocks the picture up and down; the window, the cup of tea
// and the lamp answer a press where they are. No inventory and no pills here. The landscape
// and the clouds are in pitviewroom_land.cpp and pitviewroom_clouds.cpp.
#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

namespace {

struct obj_pitviewsave : scene_controller {
  NYLA_OBJECT(obj_pitviewsave, scene_controller)
  obj_pitviewsave() : scene_controller(Rm::pitviewroom) {}
  void create() override {
    nyla::create<obj_vibrate_ship>(x, y);
    scene_controller::create();
  }
  void step() override {
    scene_controller::step();
    write<obj_hudpurse>(&Instance::image_alpha, 0.0);
    write<obj_pillbottle>(&Instance::image_alpha, 0.0);
  }

 protected:
  const SceneRow& scene() const override {
    static const SceneRow view{.cat_turn = kFacesRight};
    return view;
  }
};
NYLA_DEFINE(obj_pitviewsave)

constexpr int kLookLabel = 1;

// The lamp flickers: a while at full light, then down to 0.7 and back up.
struct pitview_lamp : scene_spot {
  NYLA_OBJECT(pitview_lamp, scene_spot)
  Real flicker = 0;  // 0 lit, 1 dimming, 2 brightening
  void create() override {
    scene_spot::create();
    flicker = 0;
    alarm_[kWaitAlarm] = irandom_range(30, 160);
  }
  void alarm(int n) override {
    if (n == kWaitAlarm) {
      flicker = 1;
      return;
    }
    scene_spot::alarm(n);
  }
  void step() override {
    scene_spot::step();
    const double by = random().random_range(0.05, 0.1);
    if (flicker == 1) {
      image_alpha -= by;
      if (image_alpha <= 0.7) flicker = 2;
    } else if (flicker == 2) {
      image_alpha += by;
      if (image_alpha >= 1) {
        image_alpha = 1;
        flicker = 0;
        alarm_[kWaitAlarm] = irandom_range(30, 160);
      }
    }
  }
  NYLA_FIELDS(flicker)

 private:
  static constexpr int kWaitAlarm = 2;  // 0 serves the thought counter
};
NYLA_DEFINE(pitview_lamp)

// The window's two panes answer as one.
const HotspotDef kWindow[] = {
    {.object = "obj_pitclickview",
     .defaults = {.sprite = "spr_pitclickview", .visible = false},
     .kind = HotspotKind::Immediate,
     .states = {{.label = kLookLabel, .thoughts = {46, 96, 100}}},
     .shared_cycle = true},
};
NYLA_ROWS(scene_spot, kWindow)

const HotspotDef kSpots[] = {
    {.object = "obj_pitview_fg",
     .defaults = {.sprite = "spr_pitview_fg", .depth = -10},
     .x = 360,
     .y = 390,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kLookLabel, .thoughts = {47}}}},
};
NYLA_ROWS(scene_spot, kSpots)

const HotspotDef kLamp[] = {
    {.object = "obj_pitview_lamp",
     .defaults = {.sprite = "spr_pitview_lamp", .depth = -8},
     .x = 24,
     .y = 40,
     .kind = HotspotKind::Immediate,
     .states = {{.label = kLookLabel, .thoughts = {44}}}},
};
NYLA_ROWS(pitview_lamp, kLamp)

}  // namespace

NYLA_ROOM({
    .code = Rm::pitviewroom,
    .controller = &obj_pitviewsave::object_id,
    // The generator makes the landscape on the ground line; the clouds drift over it.
    .placed = in_order({{{"obj_pitview_groundC", 0, 158},
                         {"pitview_creater", 0, 0},
                         {"obj_pitview_cloud1", 200, 40},
                         {"obj_pitview_cloud2", 600, 80},
                         {"obj_pitview_cloud3", 420, 120},
                         {"obj_pitclickview", 110, 30},
                         {"obj_pitclickview", 444, 30}},
                        placed_rows(kSpots, kLamp)}),
    .blockers = closed_floor(),  // the window view
    .arrows = {Rm::none, Rm::cockpitroom},
    .girl = {.x = -200, .y = 360},  // out of sight of the view
    .layers = {{.sprite = "spr_pitview_far", .htiled = true, .hspeed = 0.25}},
})

}  // namespace nyla::game
