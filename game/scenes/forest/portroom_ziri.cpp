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
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

namespace {
constexpr int kSpd = 3;
constexpr int kBlinkMin = 60, kBlinkMax = 90;
constexpr double kUnderZiriX = 244, kUnderZiriY = 308;
constexpr double kLineX = 200, kLineY = 200;  // the lines move themselves to their places
}  // namespace

// --- Ziri's figures ----------------------------------------------------------------------

// Blinks, and now and then flaps her wings: after a blink she waits a while with her eyes
// open, then blinks again or makes one of her two flaps.
struct obj_portluci_blink : ticker {
  NYLA_OBJECT(obj_portluci_blink, ticker)
  Real fladd = 1;  // after a blink: 1 blinks again, 2 and 3 the two flaps
  bool waited = false;
  const TickRow* tick_row() const override;
  NYLA_FIELDS(fladd)
};
NYLA_DEFINE(obj_portluci_blink, .sprite = "spr_portluci_blink", .depth = 4)

namespace {
int ziri_blinks(Instance& self) {
  auto& b = static_cast<obj_portluci_blink&>(self);
  if (b.waited) {
    b.waited = false;
    if (b.fladd != 1) {
      replace_by(b, b.fladd == 2 ? "obj_portluci_fladder1" : "obj_portluci_fladder2");
      return 0;
    }
  }
  if (b.image_index < last_frame(b)) {
    b.image_index = b.image_index + 1;
    return kSpd;
  }
  b.image_index = 0;
  b.fladd = irandom_range(1, 3);
  b.waited = true;
  return irandom_range(kBlinkMin, kBlinkMax);
}
const TickRow kBlink{.object = "obj_portluci_blink",
                     .every = kSpd,
                     .on_create = [](Instance& self) { self.image_speed = 0; },
                     .tick = ziri_blinks};

// A flap of her wings, then blinking again; both flaps behave alike, so that she never
// sticks in the second. Talking: her frames forward and back, then blinking again.
const FigureRow kFigures[] = {
    {.object = "obj_portluci_fladder1",
     .step_frames = kSpd,
     .next = "obj_portluci_blink",
     .defaults = {.sprite = "spr_portluci_fladder1", .depth = 4}},
    {.object = "obj_portluci_fladder2",
     .step_frames = kSpd,
     .next = "obj_portluci_blink",
     .defaults = {.sprite = "spr_portluci_fladder2", .depth = 4}},
    {.object = "obj_portluci_talk",
     .step_frames = kSpd,
     .back = Back::AfterAStep,
     .next = "obj_portluci_blink",
     .defaults = {.sprite = "spr_portluci_talk", .depth = 4}},
};
}  // namespace
const TickRow* obj_portluci_blink::tick_row() const { return &kBlink; }
NYLA_ROWS(figure, kFigures)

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

// Ziri and her hair, both hidden areas reached from under her; the bucket brings the bucket
// talk.
HotspotDef under_ziri(const char* object, const char* sprite, HotspotDef d) {
  d.object = object;
  d.defaults = {.sprite = sprite, .visible = false};
  d.xx = kUnderZiriX;
  d.yy = kUnderZiriY;
  d.accepts = {{.item = kBucket, .when = bucket_not_yet_full, .effect = bucket_talk}};
  return d;
}
const HotspotDef kZiriSpots[] = {
    under_ziri("obj_portghost_click", "spr_portghost_click",
               {.id = 3, .eye_x = 332, .eye_y = 140, .states = {{.label = 7}, {.label = 7}}}),
    under_ziri("obj_portghost_hair", "spr_portghost_hair",
               {.id = 14, .eye_x = 418, .eye_y = 208, .states = {{.label = 0}, {.label = 93}}}),
};
}  // namespace

NYLA_DEFINE(ziri_spot)
NYLA_ROWS(ziri_spot, kZiriSpots)

// --- the bucket on her hair ------------------------------------------------------------

namespace {

enum class Rest { Never, Top, Bottom };
struct bucket_state;

// One state of the chain, from the bucket at the top (throw1) to the bucket in the water
// (throw4), played forward into the next or back into the previous; its hot-spot row is
// kBucketSpots' row of the same object.
struct BucketLink {
  const char* object = "";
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
  const BucketLink& chain() const;
  // It plays forward (down toward the water), or back up, from `frames` on.
  void lower(int frames) { alarm_[kForward] = frames; }
  void raise(int frames) { alarm_[kBackward] = frames; }
  bool enabled() const override {
    switch (chain().rests) {
      case Rest::Top: return image_index == 0;
      case Rest::Bottom: return image_index == last_frame(*this);
      default: return false;
    }
  }
  void create() override {
    scene_spot::create();
    stand_still(*this);
    spd = chain().spd;
    if (chain().created) chain().created(*this);
  }
  void answer() override {
    if (chain().answer) chain().answer(*this);
  }
  void alarm(int n) override;
  NYLA_FIELDS(spd)
};

void bucket_state::alarm(int n) {
  const BucketLink& r = chain();
  switch (n) {
    case kForward:
      if (!play_forward(*this, kForward, spd.i())) return;
      if (r.end_sound) play_effect(r.end_sound);
      if (r.at_bottom) {
        r.at_bottom();
        return;
      }
      if (Instance* next = replace_by(*this, r.next)) static_cast<bucket_state*>(next)->lower(kSpd);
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
        static_cast<bucket_state*>(prev)->raise(kSpd);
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
  b.raise(15);
  g.hideall = 1;
}

using P = player_parent;
HotspotDef bucket_spot(const char* object, const char* sprite, int id, double ex, double ey, int label,
                       PoseRequest pose) {
  return {.object = object,
          .defaults = {.sprite = sprite, .depth = 3},
          .id = id,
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

const HotspotDef kBucketSpots[] = {
    bucket_spot("obj_portluci_throw1", "spr_portluci_throw1", 4, 469, 275, 107, nullptr),
    {.object = "obj_portluci_throw2", .defaults = {.sprite = "spr_portluci_throw2", .depth = 3}},
    {.object = "obj_portluci_throw3", .defaults = {.sprite = "spr_portluci_throw3", .depth = 3}},
    bucket_spot("obj_portluci_throw4", "spr_portluci_throw4", 5, 498, 233, 5, &P::pickup),
};

const BucketLink kBucketChain[] = {
    {.object = "obj_portluci_throw1",
     .spd = 4,
     .next = "obj_portluci_throw2",
     .rests = Rest::Top,
     .created = [](Instance&) { play_effect("snd_pickupstuff"); },
     .at_top = ziri_brings_it_up,
     .answer = take_bucket},
    {.object = "obj_portluci_throw2",
     .next = "obj_portluci_throw3",
     .prev = "obj_portluci_throw1",
     .created = [](Instance&) { spawn_dust(5, 470, 740, 150, 410); }},
    {.object = "obj_portluci_throw3",
     .next = "obj_portluci_throw4",
     .prev = "obj_portluci_throw2",
     .end_sound = "snd_catfalls"},
    {.object = "obj_portluci_throw4",
     .prev = "obj_portluci_throw3",
     .rests = Rest::Bottom,
     .back_sound = "snd_frogdie",
     .at_bottom = lowered,
     .answer = start_pull_up},
};

}  // namespace

const BucketLink& bucket_state::chain() const {
  for (const BucketLink& l : kBucketChain)
    if (object_name() == l.object) return l;
  return kBucketChain[0];
}

NYLA_DEFINE(bucket_state)
NYLA_ROWS(bucket_state, kBucketSpots)

void pull_up_bucket() {
  g.hideall = 1;
  world().each(object_named("obj_portluci_throw4"),
               [](Instance& b) { static_cast<bucket_state&>(b).raise(15); });
}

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
    if (Instance* top = replace_by(h, "obj_portluci_throw1")) static_cast<bucket_state*>(top)->lower(30);
  });
}

}  // namespace nyla::game
