// Dadera in his machine room: he peeks out from behind his cover, hides there while he asks
// the girl to deal with the little rabbit, comes out once she has, takes her cat and leaves
// through the side door. One small object per state, each stepping its own frames.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/dialogue/talk.hpp"
#include "game/scenes/ship_upper/gardhissrom.hpp"

namespace nyla::game {

namespace {

constexpr int kFrameAlarm = 0, kWaitAlarm = 1;
constexpr double kHerLineY = 80;

const TalkKit* it3() { return talk_family("It3"); }

// A state of Dadera: its frames one every `spd` frames, by hand.
struct host_actor : Instance {
  NYLA_OBJECT(host_actor, Instance)
  Real spd = 3;
  void create() override {
    image_speed = 0;
    image_index = 0;
    spd = 3;
    alarm_[kFrameAlarm] = spd.i();
  }
  void alarm(int n) override {
    if (n == kFrameAlarm) frame();
    if (n == kWaitAlarm) waited();
  }
  NYLA_FIELDS(spd)

 protected:
  int last() const { return std::max(0, image_number() - 1); }
  // One frame forward; at the end, ended() instead.
  void forward() {
    if (image_index < last()) {
      image_index += 1;
      alarm_[kFrameAlarm] = spd.i();
    } else {
      ended();
    }
  }
  bool backward() {
    if (image_index <= 0) return false;
    image_index -= 1;
    alarm_[kFrameAlarm] = spd.i();
    return true;
  }
  Instance& become(const char* object) { return world().change(*this, object_named(object)); }
  virtual void frame() { forward(); }
  virtual void ended() {}
  virtual void waited() {}
};

struct obj_hisit_itpek : host_actor {
  NYLA_OBJECT(obj_hisit_itpek, host_actor)
  void create() override {
    host_actor::create();
    x = 4;
    y = 2;
    alarm_[kFrameAlarm] = 30;
  }
  void ended() override {
    if (const TalkKit* k = it3()) create_line(*k, other(1), 450, 30);
    create_named("obj_hisit_cover", x, y);
    instance_destroy();
  }
};

struct obj_hisit_cover : host_actor {
  NYLA_OBJECT(obj_hisit_cover, host_actor)
  void ended() override { alarm_[kWaitAlarm] = 15; }
  void waited() override { become("obj_hisit_coverblink"); }
};

// Hides and blinks now and then.
struct obj_hisit_coverblink : host_actor {
  NYLA_OBJECT(obj_hisit_coverblink, host_actor)
  void ended() override {
    image_index = 0;
    alarm_[kWaitAlarm] = irandom_range(60, 90);
  }
  void waited() override { alarm_[kFrameAlarm] = spd.i(); }
};

struct obj_hisit_covertalk : host_actor {
  NYLA_OBJECT(obj_hisit_covertalk, host_actor)
  Real back = 0;  // 1 on the way back to its first frame
  void frame() override {
    if (back == 0) {
      forward();
      return;
    }
    if (!backward()) become("obj_hisit_coverblink");
  }
  void ended() override {
    back = 1;
    frame();
  }
};

struct obj_hisit_notscared : host_actor {
  NYLA_OBJECT(obj_hisit_notscared, host_actor)
};

// Takes the cat and goes: a first run to frame 11 under his line 3, a second run once that
// line has been continued.
struct obj_hisit_takemid : host_actor {
  NYLA_OBJECT(obj_hisit_takemid, host_actor)
  static constexpr int kLineFrame = 6, kPauseFrame = 11, kCatFrame = 15, kDoorFrame = 19;
  Real run = 1;        // 1 the first run, 2 waiting for his line to go, 3 the second run
  Real line_seen = 0;  // 1 once his line 3 has shown
  void frame() override {
    forward();
    reached();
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
  void ended() override {
    if (const TalkKit* k = it3())
      create_line(*k, girl(4), read<player_parent>(&player_parent::xv).v - 64, kHerLineY);
    write<player_parent>(&player_parent::startled, 1);
    instance_destroy();
  }
  NYLA_FIELDS(run, line_seen)

 private:
  void reached() {
    const int at = image_index.i();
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
};

}  // namespace

NYLA_DEFINE(host_actor)
NYLA_DEFINE(obj_hisit_itpek, .sprite = "spr_hisit_itpek", .depth = 3)
NYLA_DEFINE(obj_hisit_cover, .sprite = "spr_hisit_cover", .depth = 3)
NYLA_DEFINE(obj_hisit_coverblink, .sprite = "spr_hisit_coverblink", .depth = 3)
NYLA_DEFINE(obj_hisit_covertalk, .sprite = "spr_hisit_covertalk", .depth = 3)
NYLA_DEFINE(obj_hisit_notscared, .sprite = "spr_hisit_notscared", .depth = 3)
NYLA_DEFINE(obj_hisit_takemid, .sprite = "spr_hisit_takemid", .depth = 3)

// One frame after her arrival at the little rabbit: she wonders at it, speaks, and he comes out.
void rabbit_reached() {
  write<player_parent>(&player_parent::wonder, 1);
  if (const TalkKit* k = it3())
    create_line(*k, girl(32), read<player_parent>(&player_parent::xv).v - 64, kHerLineY);
  swap_actor(obj_hisit_coverblink::object_id(), "obj_hisit_notscared");
}

}  // namespace nyla::game
