// Dadera in his machine room: he peeks out from behind his cover, hides there while he asks
// the girl to deal with the little rabbit, comes out once she has, takes her cat and leaves
// through the side door: figure rows for his states, an object of its own for his leaving.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/ship_upper/gardhissrom.hpp"

namespace nyla::game {

namespace {

constexpr int kFrameAlarm = 0;
constexpr int kHostDepth = 3;
constexpr double kHerLineY = 80;

const TalkKit* it3() { return talk_family("It3"); }

// His states before he takes the cat, one picture every three frames; the controller's
// arrival sequence moves him from peeking to hiding.
const FigureRow kHost[] = {
    {.object = "obj_hisit_itpek",
     .sprite = "spr_hisit_itpek",
     .step_frames = 3,
     .first_step = 30,
     .defaults = {.depth = kHostDepth}},
    {.object = "obj_hisit_cover",
     .sprite = "spr_hisit_cover",
     .step_frames = 3,
     .defaults = {.depth = kHostDepth}},
    // Hiding: a blink, then a rest of 60 to 90 frames on the first picture, again and again.
    {.object = "obj_hisit_coverblink",
     .sprite = "spr_hisit_coverblink",
     .step_frames = 3,
     .next = "obj_hisit_coverblink",
     .on_create = [](Instance& f) { f.alarm_[kFigureStepAlarm] = irandom_range(60, 90); },
     .defaults = {.depth = kHostDepth}},
    {.object = "obj_hisit_covertalk",
     .sprite = "spr_hisit_covertalk",
     .step_frames = 3,
     .back = Back::AtOnce,
     .next = "obj_hisit_coverblink",
     .defaults = {.depth = kHostDepth}},
    {.object = "obj_hisit_notscared",
     .sprite = "spr_hisit_notscared",
     .step_frames = 3,
     .defaults = {.depth = kHostDepth}},
};

// Takes the cat and goes: a first run to frame 11 under his line 3, a second run once that
// line has been continued, one picture every three frames.
struct obj_hisit_takemid : Instance {
  NYLA_OBJECT(obj_hisit_takemid, Instance)
  static constexpr int kLineFrame = 6, kPauseFrame = 11, kCatFrame = 15, kDoorFrame = 19;
  Real spd = 3;
  Real run = 1;        // 1 the first run, 2 waiting for his line to go, 3 the second run
  Real line_seen = 0;  // 1 once his line 3 has shown
  void create() override {
    image_speed = 0;
    image_index = 0;
    alarm_[kFrameAlarm] = spd.i();
  }
  void alarm(int n) override {
    if (n != kFrameAlarm) return;
    if (image_index >= image_number() - 1) {
      finish();
      return;
    }
    image_index += 1;
    alarm_[kFrameAlarm] = spd.i();
    reached(image_index.i());
  }
  void step() override {
    if (run != 2) return;
    const bool showing = it3() && line_number(*it3(), Side::Other) == 3;
    if (showing) line_seen = 1;
    if (line_seen == 1 && !showing) {
      run = 3;
      alarm_[kFrameAlarm] = 3;
    }
  }
  NYLA_FIELDS(spd, run, line_seen)

 private:
  void reached(int at) {
    if (run == 1 && at == kLineFrame)
      if (const TalkKit* k = it3()) create_line(*k, other(3), 400, 30);
    if (run == 1 && at == kPauseFrame) {
      g.fade_music = 1;
      run = 2;
      alarm_[kFrameAlarm] = 0;
    }
    if (run == 3 && at == kCatFrame)
      if (const midnight_parent* c = cat_controller(); c && c->catinst > 0)
        world().each(c->catinst, [](Instance& cat) { cat.instance_destroy(); });
    if (run == 3 && at == kDoorFrame) each<obj_hisrum_sideD>([](obj_hisrum_sideD& d) { d.close_in(15); });
  }
  // Gone with the cat: she calls after him, startled.
  void finish() {
    if (const TalkKit* k = it3())
      create_line(*k, girl(4), read<player_parent>(&player_parent::xv).v - 64, kHerLineY);
    write<player_parent>(&player_parent::startled, 1);
    instance_destroy();
  }
};

}  // namespace

NYLA_ROWS(figure, kHost)
NYLA_DEFINE(obj_hisit_takemid, .sprite = "spr_hisit_takemid", .depth = kHostDepth)

// One frame after her arrival at the little rabbit: she wonders at it, speaks, and he comes out.
void rabbit_reached() {
  write<player_parent>(&player_parent::wonder, 1);
  if (const TalkKit* k = it3())
    create_line(*k, girl(32), read<player_parent>(&player_parent::xv).v - 64, kHerLineY);
  swap_actor(object_named("obj_hisit_coverblink"), "obj_hisit_notscared");
}

}  // namespace nyla::game
