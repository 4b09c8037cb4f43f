// The deck's sprinkler puzzle: the valve turns the sprinkler to one of four directions, the
// lever starts a jet in it, and the jet leaves a puddle where it lands; the deck's controller
// then decides whether the water struck the guest.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/upshiprum.hpp"

namespace nyla::game {

// Runs the deck's water from one shared number, g.paperpick, which picks the row of kSprays in
// use. The valve advances it and stops a running jet, the sprinkler shows the frame for it, and
// the lever creates the jet, which reads its row once at creation. The jet then creates the
// puddle, which looks up its own place the same way. The lever sets mokoto on the deck's
// controller when it creates a jet, and the valve clears it.
NYLA_DEFINE(deck_valve)
NYLA_DEFINE(deck_lever)
NYLA_DEFINE(deck_sprinkler)

namespace {

using P = player_parent;

// A row pairs a jet with the puddle it makes, so change both together. jet_depth counts only where
// depth_follows_girl is false; create() leaves it unread in the other rows.
constexpr Spray kSprays[] = {
    {.direction = 20,
     .jet_x = 390,
     .jet_y = 25,
     .jet_xscale = 1,
     .jet_yscale = 1.35,
     .jet_angle = 0,
     .depth_follows_girl = false,
     .jet_depth = 1,
     .pool_x = 593,
     .pool_y = 330,
     .pool_xscale = 1.25,
     .pool_yscale = 1.1},
    {.direction = 21,
     .jet_x = 394,
     .jet_y = 22,
     .jet_xscale = 0.61,
     .jet_yscale = 1.4,
     .jet_angle = -10,
     .depth_follows_girl = false,
     .jet_depth = -6,
     .pool_x = 449,
     .pool_y = 371,
     .pool_xscale = 1.38,
     .pool_yscale = 1.21},
    {.direction = 22,
     .jet_x = 377,
     .jet_y = 20,
     .jet_xscale = -0.96,
     .jet_yscale = 1.3,
     .jet_angle = 10,
     .depth_follows_girl = true,
     .jet_depth = 0,
     .pool_x = 227,
     .pool_y = 386,
     .pool_xscale = 1.2,
     .pool_yscale = 1.2},
    {.direction = 23,
     .jet_x = 377,
     .jet_y = 27,
     .jet_xscale = -0.78,
     .jet_yscale = 1.1,
     .jet_angle = 0,
     .depth_follows_girl = true,
     .jet_depth = 0,
     .pool_x = 207,
     .pool_y = 297,
     .pool_xscale = 1.15,
     .pool_yscale = 0.79},
};
// A jet that may fall before or behind the girl.
constexpr DepthLine kJetLine{.y = 299, .above = -4, .below = 1};

// These bounds must match the directions in kSprays and the order of the sprinkler's frames:
// direction 22 shows frame 22 - 20 = 2.
constexpr int kFirstDirection = 20, kLastDirection = 23;
constexpr int kNotchFrames = 2;
constexpr double kNotch = 8, kLeverStep = 5, kLeverOut = 30;

const PictureRow kBucketLeft[] = {
    {.object = "obj_upship_bucket", .defaults = {.sprite = "spr_upship_bucket", .depth = -2}},
};
NYLA_ROWS(picture, kBucketLeft)

}  // namespace

namespace {

// The jet takes the bucket where it falls, at once, while the bucket is in hand.
bool bucket_in_hand() { return g.use4 > 0 && g.marked == kBucket; }

enum JetAlarm { kOpening = 5, kLooping = 6, kRunStep = 7, kRunOver = 8 };
constexpr int kRunFrames = 150, kFirstRunStep = 6, kRunStepFrames = 2;
constexpr double kJetFade = 0.2;

}  // namespace

struct deck_water : scene_spot {
  NYLA_OBJECT(deck_water, scene_spot)
  Real spd = kRunStepFrames;
  Real stop = 0;  // 1 once it fades
  void create() override;
  void alarm(int n) override;
  void step() override;
  void accepted(const AcceptedItem& a) override;
  NYLA_FIELDS(spd, stop)

 private:
  // Copied from the row in create(), so turning the valve afterwards does not change how this jet
  // is layered.
  bool follows_girl_ = false;
};

// The puddle fades in where the jet lands, and out with it.
struct obj_upship_pol : Instance {
  NYLA_OBJECT(obj_upship_pol, Instance)
  Real fade = 0;  // 1 once it fades
  void create() override {
    image_speed = 0.5;
    image_alpha = 0;
    // The jet creates the puddle at its own position, and the row moves it to the landing point.
    // Without a matching row it keeps the place and scale it was created with.
    if (const Spray* s = spray()) {
      x = s->pool_x;
      y = s->pool_y;
      image_xscale = s->pool_xscale;
      image_yscale = s->pool_yscale;
    }
    if (const ObjectId front = object_named("obj_upship_hissmake"); front != kNoObject)
      world().each(front, [](Instance& f) { f.depth = 7; });
  }
  void step() override {
    if (fade == 1)
      fade_out(*this, kJetFade);
    else
      fade_in(*this, kJetFade);
  }
  NYLA_FIELDS(fade)
};
// Reads g.paperpick anew at each call, so the answer changes as soon as the valve turns. It is
// null for a value outside the table, and callers must allow for that.
const Spray* spray() {
  for (const Spray& s : kSprays)
    if (g.paperpick == s.direction) return &s;
  return nullptr;
}

// At 22 the bucket can still be left; above that the girl voices thought 77, and the caller must
// stop before leave_bucket_at.
bool bucket_refused_full() {
  if (g.hasrope <= 22) return false;
  caption_thought(77);
  return true;
}

// However often it is emptied here, one bucket stands at the sprinkler.
void leave_bucket_at(double x, double y) {
  caption_no_refusal();
  if (!exists_named("obj_upship_bucket")) create_named("obj_upship_bucket", x, y);
}

// --- the valve -----------------------------------------------------------------------------

namespace {
enum ValveAlarm { kValveTurns = 5, kValveNotch = 6 };
}  // namespace

void deck_valve::answer() {
  if (obj_upshiproomsave* d = deck()) d->hold_hits();
  caption_no_refusal();
  alarm_[kValveTurns] = 1;
}

void deck_valve::alarm(int n) {
  if (n == kValveTurns) {
    if (obj_upshiproomsave* d = deck()) d->mokoto = 0;
    write<player_parent>(&P::pickup, 1);
    // Setting stop only asks the jet to fade, which its own run step carries out; the sound is cut
    // here at once.
    each<deck_water>([](deck_water& j) { j.stop = 1; });
    audio().stop(world().sound("snd_waterattack"));
    g.paperpick = g.paperpick < kLastDirection ? g.paperpick + 1 : Real(kFirstDirection);
    alarm_[kValveNotch] = kNotchFrames;
    return;
  }
  // Each pass turns the valve by 8 and re-arms the alarm two frames on, until amount reaches
  // maxamount. The last pass resets amount and onesound, so the next turn counts from zero and
  // sounds again.
  if (n == kValveNotch) {
    if (amount < maxamount) {
      if (onesound == 0) {
        onesound = 1;
        play_effect("snd_pullever");
      }
      amount = amount + 1;
      image_angle -= kNotch;
      alarm_[kValveNotch] = kNotchFrames;
    } else {
      onesound = 0;
      amount = 0;
    }
    return;
  }
  scene_spot::alarm(n);
}

// --- the lever -----------------------------------------------------------------------------

namespace {
constexpr int kLeverPulled = 5;
}  // namespace

// Thought 139 does not stop the pull: the lever still moves when g.head is below 20, but alarm()
// lets water out only at exactly 20.
void deck_lever::answer() {
  if (g.head < 20) caption_thought(139);
  caption_no_refusal();
  alarm_[kLeverPulled] = 1;
}

void deck_lever::alarm(int n) {
  if (n != kLeverPulled) {
    scene_spot::alarm(n);
    return;
  }
  write<player_parent>(&P::pickup, 1);
  if (movin == 0) {
    movin = 1;
    play_effect("snd_pullever");
  }
  // While an old jet is still fading, a pull brings no new water. The position 0, 0 does not
  // matter, since deck_water::create() takes it from the row.
  if (g.head == 20 && !exists_named("obj_upship_water")) {
    if (obj_upshiproomsave* d = deck()) d->mokoto = 1;
    create_named("obj_upship_water", 0, 0);
  }
}

void deck_lever::step() {
  scene_spot::step();
  // From 0 the angle climbs to 30 in six steps, a seventh clears movin, and then it falls by 5 a
  // step back to 0.
  if (movin == 1) {
    if (image_angle < kLeverOut)
      image_angle += kLeverStep;
    else
      movin = 0;
  } else if (image_angle > 0) {
    image_angle -= kLeverStep;
  }
}

// --- the sprinkler -------------------------------------------------------------------------

void deck_sprinkler::step() {
  scene_spot::step();
  image_speed = 0;
  if (g.paperpick >= kFirstDirection && g.paperpick <= kLastDirection)
    image_index = g.paperpick - kFirstDirection;
}

void deck_sprinkler::accepted(const AcceptedItem&) {
  if (bucket_refused_full()) {
    caption_no_refusal();
    ask_pose(&P::pickup, def().pose_alarm);
    return;
  }
  leave_bucket_at(x, y);
}

// --- the jet and its puddle ----------------------------------------------------------------

void deck_water::create() {
  scene_spot::create();
  // Unlike the puddle, the jet falls back to the first row when no direction matches.
  const Spray& s = spray() ? *spray() : kSprays[0];
  x = s.jet_x;
  y = s.jet_y;
  image_xscale = s.jet_xscale;
  image_yscale = s.jet_yscale;
  image_angle = s.jet_angle;
  follows_girl_ = s.depth_follows_girl;
  if (!follows_girl_) depth = s.jet_depth;
  image_speed = 0;
  image_index = 0;
  stop = 0;
  play_effect("snd_waterattack");
  // Counted from creation, frame 2 shows the second image, 4 switches to the looping sprite, 6
  // begins the run steps and 150 sets stop. The run steps must follow the switch, because they
  // count through the loop's images.
  alarm_[kOpening] = 2;
  alarm_[kLooping] = 4;
  alarm_[kRunStep] = kFirstRunStep;
  alarm_[kRunOver] = kRunFrames;
}

void deck_water::alarm(int n) {
  switch (n) {
    case kOpening: image_index = 1; return;
    case kLooping:
      sprite_index = world().sprite("spr_upship_waterloop");
      image_index = 0;
      return;
    // Re-arms itself every spd frames and advances the image by hand, because image_speed is 0.
    // The jet also fades here, once per run step, while the puddle fades in each of its own steps.
    case kRunStep:
      if (!exists_named("obj_upship_pol")) create_named("obj_upship_pol", x, y);
      image_index = image_index + 1 >= image_number() ? Real(0) : image_index + 1;
      alarm_[kRunStep] = static_cast<int>(spd.v);
      if (stop == 1) {
        each<obj_upship_pol>([](obj_upship_pol& p) { p.fade = 1; });
        fade_out(*this, kJetFade);
      }
      return;
    case kRunOver: stop = 1; return;
    default: scene_spot::alarm(n);
  }
}

void deck_water::step() {
  scene_spot::step();
  if (follows_girl_) follow_depth_line(*this, kJetLine);
}

void deck_water::accepted(const AcceptedItem&) {
  if (bucket_refused_full()) {
    caption_no_refusal();
    ask_stand();
    return;
  }
  leave_bucket_at(x, y);
  write<player_parent>(&P::pickup, 1);
}

NYLA_DEFINE(deck_water)

namespace {
const HotspotDef kJet[] = {
    {.object = "obj_upship_water",
     .defaults = {.sprite = "spr_upship_water"},
     .kind = HotspotKind::Immediate,
     .active = bucket_in_hand,
     .states = {{.label = 95}},
     .accepts = {{.item = kBucket}}},
};
}  // namespace
NYLA_ROWS(deck_water, kJet)

NYLA_DEFINE(obj_upship_pol, .sprite = "spr_upship_pol", .depth = 8)

}  // namespace nyla::game
