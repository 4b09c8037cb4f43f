// Ziri, who is there only while the world is insane: her figures, her hot spots, and the
// bucket that she lowers to the water on her hair.
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/portroom.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

namespace {
constexpr int kSpd = 3;
constexpr int kBlinkMin = 60, kBlinkMax = 90;
constexpr double kUnderZiriX = 244, kUnderZiriY = 308;
constexpr double kLineX = 200, kLineY = 200;  // the lines move themselves to their places
}  // namespace

// --- Ziri's figures ----------------------------------------------------------------------

// Blinks, and now and then flaps her wings.
struct obj_portluci_blink : Instance {
  NYLA_OBJECT(obj_portluci_blink, Instance)
  Real fladd = 1;  // after a blink: 1 blinks again, 2 and 3 the two flaps
  void create() override {
    image_speed = 0;
    alarm_[0] = kSpd;
  }
  void alarm(int n) override;
  NYLA_FIELDS(fladd)
};

// A flap of her wings, then blinking again; both flaps behave alike, so that she never
// sticks in the second.
struct FlapRow {
  const char* object = "";
  ObjectDefaults defaults{};
};
struct ziri_flap : Instance {
  NYLA_OBJECT(ziri_flap, Instance)
  void create() override {
    image_speed = 0;
    alarm_[0] = kSpd;
  }
  void alarm(int n) override {
    if (n == 0 && play_forward(*this, 0, kSpd)) replace_by(*this, obj_portluci_blink::object_id());
  }
};

// Talking: her frames forward and back, then blinking again.
struct obj_portluci_talk : Instance {
  NYLA_OBJECT(obj_portluci_talk, Instance)
  void create() override {
    image_speed = 0;
    alarm_[0] = kSpd;
  }
  void alarm(int n) override {
    if (n == 0 && play_forward(*this, 0, kSpd)) alarm_[1] = kSpd;
    if (n == 1 && play_backward(*this, 1, kSpd)) replace_by(*this, obj_portluci_blink::object_id());
  }
};

NYLA_DEFINE(obj_portluci_blink, .sprite = "spr_portluci_blink", .depth = 4)
NYLA_DEFINE(ziri_flap)
NYLA_DEFINE(obj_portluci_talk, .sprite = "spr_portluci_talk", .depth = 4)

namespace {
const FlapRow kFlaps[] = {
    {.object = "obj_portluci_fladder1", .defaults = {.sprite = "spr_portluci_fladder1", .depth = 4}},
    {.object = "obj_portluci_fladder2", .defaults = {.sprite = "spr_portluci_fladder2", .depth = 4}},
};
}  // namespace
NYLA_ROWS(ziri_flap, kFlaps)

void obj_portluci_blink::alarm(int n) {
  if (n == 0) {
    if (!play_forward(*this, 0, kSpd)) return;
    image_index = 0;
    fladd = irandom_range(1, 3);
    alarm_[fladd.i() - 1] = irandom_range(kBlinkMin, kBlinkMax);
  }
  if (n == 1) replace_by(*this, "obj_portluci_fladder1");
  if (n == 2) replace_by(*this, "obj_portluci_fladder2");
}

// --- starting her talks --------------------------------------------------------------

namespace {
const TalkKit& ziri_kit() {
  static const TalkKit& k = *talk_family("Ziri");
  return k;
}
}  // namespace

void start_ziri_talk(bool girl_first, int line) {
  start_talk(ziri_kit(), girl_first ? girl(line) : other(line), kLineX, kLineY);
}

void ziri_talks() { swap_actor(read<obj_portroomsave>(&obj_portroomsave::actor, 0), "obj_portluci_talk"); }

void pull_up_bucket() {
  g.hideall = 1;
  const ObjectId lowered = object_named("obj_portluci_throw4");
  world().each(lowered, [](Instance& b) { b.alarm_[1] = 15; });
}

// --- her hot spots ---------------------------------------------------------------------

namespace {

bool bucket_not_yet_full() { return g.hasrope < 22; }

// Ziri and her hair: a press brings a talk, the pull-up, or with the bucket the bucket talk.
struct ziri_spot : scene_spot {
  NYLA_OBJECT(ziri_spot, scene_spot)
  bool hair() const { return def().id == 14; }
  // The hair answers only to an item, and names itself only then.
  bool takes_press() const override { return scene_spot::takes_press() && (!hair() || g.use4 > 0); }
  int state() const override { return g.use4 > 0 ? 1 : 0; }
  void answer() override {
    if (hair()) return;
    if (g.hasrope == 21) {
      pull_up_bucket();
      return;
    }
    if (g.officekey < 20)
      start_ziri_talk(true, 1);
    else
      start_ziri_talk(false, 4);
  }
};

void bucket_talk(hotspot&) { start_ziri_talk(true, 7); }

const HotspotDef kZiriSpots[] = {
    {.object = "obj_portghost_click",
     .defaults = {.sprite = "spr_portghost_click", .visible = false},
     .id = 3,
     .xx = kUnderZiriX,
     .yy = kUnderZiriY,
     .eye_x = 332,
     .eye_y = 140,
     .facing = 0,
     .states = {{.label = 7}, {.label = 7}},
     .accepts = {{.item = kBucket, .when = bucket_not_yet_full, .effect = bucket_talk}}},
    {.object = "obj_portghost_hair",
     .defaults = {.sprite = "spr_portghost_hair", .visible = false},
     .id = 14,
     .xx = kUnderZiriX,
     .yy = kUnderZiriY,
     .eye_x = 418,
     .eye_y = 208,
     .facing = 0,
     .states = {{.label = 0}, {.label = 93}},
     .accepts = {{.item = kBucket, .when = bucket_not_yet_full, .effect = bucket_talk}}},
};

}  // namespace

NYLA_DEFINE(ziri_spot)
NYLA_ROWS(ziri_spot, kZiriSpots)

// --- the bucket on her hair ------------------------------------------------------------

namespace {

enum class Rest { Never, Top, Bottom };
struct bucket_state;

// One state of the chain, from the bucket at the top (throw1) to the bucket in the water
// (throw4): alarm 0 plays it forward into the next, alarm 1 back into the previous.
struct BucketRow {
  const char* object = "";
  ObjectDefaults defaults{};
  HotspotDef spot{};
  int spd = kSpd;
  const char* next = nullptr;
  const char* prev = nullptr;
  Rest rests = Rest::Never;
  void (*created)(Instance&) = nullptr;
  const char* end_sound = nullptr;      // at the end of its forward run
  const char* back_sound = nullptr;     // at frame 0 of its backward run
  void (*at_bottom)() = nullptr;        // the forward run of the last state ends here
  void (*at_top)(Instance&) = nullptr;  // the backward run of the first state ends here
  void (*answer)(bucket_state&) = nullptr;
};

enum BucketAlarm {
  kForward = 0,
  kBackward = 1,
  kHandOff = 2,
  kTake = 3,
  kTaken = 4,
  kPose = 5,
  kRefusal = 6
};

struct bucket_state : scene_spot {
  NYLA_OBJECT(bucket_state, scene_spot)
  Real spd = kSpd;
  const BucketRow& chain() const { return *row<BucketRow>(); }
  const HotspotDef& def() const override { return chain().spot; }
  bool enabled() const override {
    switch (chain().rests) {
      case Rest::Top: return image_index == 0;
      case Rest::Bottom: return image_index == last_frame(*this);
      default: return false;
    }
  }
  void create() override {
    scene_spot::create();
    image_speed = 0;
    image_index = 0;
    spd = chain().spd;
    if (chain().created) chain().created(*this);
  }
  void answer() override {
    if (chain().answer) chain().answer(*this);
  }
  void alarm(int n) override;
  void fields(FieldVisitor& v) override {
    scene_spot::fields(v);
    v("spd", spd);
  }
};

void bucket_state::alarm(int n) {
  const BucketRow& r = chain();
  switch (n) {
    case kForward:
      if (!play_forward(*this, kForward, spd.i())) return;
      if (r.end_sound) play_effect(r.end_sound);
      if (r.at_bottom) {
        r.at_bottom();
        return;
      }
      if (Instance* next = replace_by(*this, r.next)) next->alarm_[kForward] = kSpd;
      return;
    case kBackward:
      if (!play_backward(*this, kBackward, spd.i())) return;
      if (r.back_sound) play_effect(r.back_sound);
      if (r.at_top) {
        r.at_top(*this);
        return;
      }
      if (Instance* prev = replace_by(*this, r.prev)) {
        prev->image_index = last_frame(*prev);
        prev->alarm_[kBackward] = kSpd;
      }
      return;
    case kTake:
      write<player_parent>(&player_parent::pickup, 1);
      alarm_[kTaken] = 15;
      return;
    case kTaken:
      caption_thought(13);
      g.wacket = 1;
      g.hideinv = 0;
      inv_show_bucket(true);
      g.hasrope = 23;
      if (g.fberry >= 1) g.hasdonut = 20;
      scrSave();
      instance_destroy();
      g.hideall = 0;
      create_named("obj_portluci_hair", x, y);
      return;
    default: scene_spot::alarm(n);
  }
}

// The request to take the bucket comes before the save, so the file never holds the bucket
// lowered while it still asks for the item.
void lowered() {
  g.wacket = 3;
  g.hasrope = 21;
  scrSave();
  g.hideall = 0;
}

void ziri_brings_it_up(Instance& top) { create_line(ziri_kit(), other(7), top.x, top.y); }

void take_bucket(bucket_state& b) {
  g.hideall = 1;
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.clicked = 0;
  b.alarm_[kTake] = 1;
}

void start_pull_up(bucket_state& b) {
  b.alarm_[kBackward] = 15;
  g.hideall = 1;
}

using P = player_parent;
HotspotDef bucket_spot(int id, double ex, double ey, int label, PoseRequest pose) {
  return {.id = id,
          .xx = kUnderZiriX,
          .yy = kUnderZiriY,
          .eye_x = ex,
          .eye_y = ey,
          .facing = 0,
          .states = {{.label = label, .pose = pose, .refusal_pose = &P::pickup}},
          .hand_off_alarm = kHandOff,
          .pose_alarm = kPose,
          .refusal_alarm = kRefusal};
}

const BucketRow kBucketChain[] = {
    {.object = "obj_portluci_throw1",
     .defaults = {.sprite = "spr_portluci_throw1", .depth = 3},
     .spot = bucket_spot(4, 469, 275, 107, nullptr),
     .spd = 4,
     .next = "obj_portluci_throw2",
     .rests = Rest::Top,
     .created = [](Instance&) { play_effect("snd_pickupstuff"); },
     .at_top = ziri_brings_it_up,
     .answer = take_bucket},
    {.object = "obj_portluci_throw2",
     .defaults = {.sprite = "spr_portluci_throw2", .depth = 3},
     .next = "obj_portluci_throw3",
     .prev = "obj_portluci_throw1",
     .created = [](Instance&) { spawn_dust(5, 470, 740, 150, 410); }},
    {.object = "obj_portluci_throw3",
     .defaults = {.sprite = "spr_portluci_throw3", .depth = 3},
     .next = "obj_portluci_throw4",
     .prev = "obj_portluci_throw2",
     .end_sound = "snd_catfalls"},
    {.object = "obj_portluci_throw4",
     .defaults = {.sprite = "spr_portluci_throw4", .depth = 3},
     .spot = bucket_spot(5, 498, 233, 5, &P::pickup),
     .prev = "obj_portluci_throw3",
     .rests = Rest::Bottom,
     .back_sound = "snd_frogdie",
     .at_bottom = lowered,
     .answer = start_pull_up},
};

}  // namespace

NYLA_DEFINE(bucket_state)
NYLA_ROWS(bucket_state, kBucketChain)

// Ziri's hair at rest; on creation it puts the chain where the story left it.
struct obj_portluci_hair : Instance {
  NYLA_OBJECT(obj_portluci_hair, Instance)
  void create() override {
    image_speed = 0;
    image_index = last_frame(*this);
    if (g.hasrope == 21) {
      if (Instance* down = replace_by(*this, "obj_portluci_throw4")) down->image_index = last_frame(*down);
    } else if (g.hasrope == 22) {
      replace_by(*this, "obj_portluci_throw1");
    }
  }
};
NYLA_DEFINE(obj_portluci_hair, .sprite = "spr_portluci_hair", .depth = 3)

// The rest of her hair, a picture.
struct obj_portrom_hair : Instance {
  NYLA_OBJECT(obj_portrom_hair, Instance)
};
NYLA_DEFINE(obj_portrom_hair, .sprite = "spr_portrom_hair", .depth = 5)

// The hair handed over to the chain at the end of the bucket talk.
void hand_hair_over() {
  const ObjectId hair = obj_portluci_hair::object_id();
  world().each(hair, [](Instance& h) {
    if (Instance* top = replace_by(h, "obj_portluci_throw1")) top->alarm_[kForward] = 30;
  });
}

}  // namespace nyla::game
