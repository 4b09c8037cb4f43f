// Dadera outside his ship: standing by it, repairing it, talking, walking, and the bucket and
// the pills he hands over.
#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/return_menu.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/outsideship.hpp"
#include "game/scenes/forest/outsideship_parts.hpp"
#include "game/scenes/framework/figure.hpp"

namespace nyla::game {

using namespace outside;

namespace {

// Alarm 0 runs play() in dadera_spot::alarm; other numbers, the hand-off's 5 among them, go on to
// scene_spot.
constexpr int kPlayAlarm = 0, kHandOffAlarm = 5;

// The family is looked up by name once and the pointer kept. It can be null, so callers check it
// before they start a line.
const TalkKit* it1() {
  static const TalkKit* k = talk_family("It1");
  return k;
}

// The girl brings what he asked for; the conversation takes it from her.
void hand_over(hotspot& self, int line) {
  const TalkKit* k = it1();
  if (!k) return;
  // Decided by type: the wrench and hammer pictures are both dadera_repairs, so either gives 380.
  const bool repair = self.is<dadera_repairs>();
  start_talk(*k, girl(line), repair ? 380 : 480, 80);
  g.stringpos = 0;
  g.messagetime = 0;
}
// The bucket's row in his_spot applies only while hasrope is exactly 23; the berry's row has no
// such condition.
bool bucket_full() { return g.hasrope == 23; }

// His hot spot where he stands: the same in both places but for its stand point and eye.
HotspotDef his_spot(const char* object, PathPoint stand, PathPoint eye) {
  return {.object = object,
          .id = 16,
          .xx = stand.x,
          .yy = stand.y,
          .eye_x = eye.x,
          .eye_y = eye.y,
          .facing = 180,
          .states = {{.label = 22}},
          .accepts = {{.item = kFireBerry, .effect = [](hotspot& h) { hand_over(h, 19); }},
                      {.item = kBucket, .when = bucket_full, .effect = [](hotspot& h) { hand_over(h, 16); }}},
          .hand_off_alarm = kHandOffAlarm};
}
// def() hands out references to these two, so they have to live as long as the program, not be
// built for each call.
const HotspotDef kBySpot = his_spot("obj_oshipward_blink", {562, 382}, {465, 128});
const HotspotDef kRepairSpot = his_spot("obj_oshipward_fixship", {352, 392}, {172, 112});

}  // namespace

// --- his hot spot ----------------------------------------------------------------------

NYLA_DEFINE(dadera_spot)

void dadera_spot::create() {
  scene_spot::create();
  spd = 3;
  stand_still(*this);
  course_ = 0;
  // The first play() comes after 3 frames; from then on the value play() returns sets the next
  // wait.
  alarm_[kPlayAlarm] = spd.i();
}

void dadera_spot::alarm(int n) {
  if (n != kPlayAlarm) {
    scene_spot::alarm(n);
    return;
  }
  // play() may end in replace_by, as the wrench and the hammer do. What he was is noted first, so
  // that a delay is set only if he is still there and still the same object. Without the test, an
  // alarm belonging to the old picture could be put on the new one. A result of 0 sets no alarm
  // either.
  const ObjectId self = object_index();
  const int next = play();
  if (!removed() && object_index() == self && next > 0) alarm_[kPlayAlarm] = next;
}

// Whatever is not obj_oshipward_blink counts as being at the repair, so a new standing picture of
// another type would be placed as if he were repairing.
bool dadera_spot::at_repair() const { return !is<obj_oshipward_blink>(); }

// In front of whoever of the girl and the cat is nearer, behind them when they stand lower.
void dadera_spot::step() {
  scene_spot::step();
  if (removed()) return;
  take_depth_near(*this, {.girl = -3, .cat = -1, .both = -4, .behind = 0});
}

// The first talk until it has been had, then his two repeat lines in turn.
void dadera_spot::answer() {
  const TalkKit* k = it1();
  if (!k) return;
  TalkLine first = other(13);
  const char* becomes = "obj_oshipward_talk1";
  if (g.larm >= 21) {
    becomes = "obj_oshipward_talk2";
    each<obj_outsideshipsave>([&](obj_outsideshipsave& c) {
      first = other(c.clicked == 0 ? 25 : 27);
      c.clicked = c.clicked == 0 ? 1 : 0;
    });
  }
  // at_repair() asks what object he is now, so the talk has to start before replace_by turns him
  // into a talking picture.
  start_talk(*k, first, at_repair() ? 100 : 300, 24);
  g.message4 = 0;
  g.messagetime = 120;
  g.stringpos = 0;
  replace_by(*this, becomes);
}

// --- standing by the ship ---------------------------------------------------------------

NYLA_DEFINE(obj_oshipward_blink, .sprite = "spr_oshipward_blink", .depth = 0)
const HotspotDef& obj_oshipward_blink::def() const { return kBySpot; }
void obj_oshipward_blink::create() { dadera_spot::create(); }

int obj_oshipward_blink::play() {
  // One blink, then a rest. With a last frame of 4 he takes four steps 3 frames apart, shows frame
  // 4 for 3 frames, and goes back to frame 0 for 60 to 90 frames.
  if (image_index < last_frame(*this)) {
    image_index += 1;
    return spd.i();
  }
  image_index = 0;
  return irandom_range(60, 90);
}

// --- the repair loop: the wrench, then the hammer ------------------------------------------

NYLA_DEFINE(dadera_repairs)
const HotspotDef& dadera_repairs::def() const { return kRepairSpot; }

void dadera_repairs::create() {
  dadera_spot::create();
  image_xscale = -1;
}

NYLA_DEFINE(obj_oshipward_fixship, .sprite = "spr_oshipward_fixship", .depth = 0)

int obj_oshipward_fixship::play() {
  if (course_ == 0) {
    if (image_index < last_frame(*this)) {
      // Heard as frame 7 is left on the way forward; the way back has no sound.
      if (image_index == 7) play_effect("snd_wrenchfix", random().random_range(0.9, 1));
      image_index += 1;
      return spd.i();
    }
    // No return here: the call that finds the last frame also takes the first step back, so that
    // frame is not held twice as long.
    course_ = 1;
  }
  // The way back stops at frame 5, where the hammer picture takes over.
  if (image_index > 5) {
    image_index -= 1;
    return spd.i();
  }
  replace_by(*this, "obj_oshipward_hitship");
  return 0;
}

NYLA_DEFINE(obj_oshipward_hitship, .sprite = "spr_oshipward_hitship", .depth = 0)

int obj_oshipward_hitship::play() {
  // The course runs 0 to 3: up to frame 5 at his usual pace, a hold of 30 frames, hammering on to
  // the last frame at 2 frames a picture, and back to 5. Cases 1 and 2 fall through, so the end of
  // a wait or of a run never costs an extra one.
  constexpr int kHold = 30, kHammer = 2;
  const auto knock = [] { play_effect("snd_daderafix", random().random_range(0.8, 1)); };
  switch (course_) {
    case 0:
      if (image_index < 5) {
        image_index += 1;
        return spd.i();
      }
      course_ = 1;
      return kHold;
    case 1: course_ = 2; [[fallthrough]];
    case 2:
      if (image_index < last_frame(*this)) {
        if (image_index == 8 || image_index == 14) knock();
        image_index += 1;
        return kHammer;
      }
      course_ = 3;
      [[fallthrough]];
    default:
      if (image_index > 5) {
        // On the way back only frame 14 knocks; frame 8 passes in silence.
        if (image_index == 14) knock();
        image_index -= 1;
        return kHammer;
      }
      // The wrench resumes at frame 3, still before frame 7, so its sound comes again in each
      // round. The two pictures replace each other this way until something else takes him out of
      // the loop.
      if (Instance* wrench = replace_by(*this, "obj_oshipward_fixship")) wrench->image_index = 3;
      return 0;
  }
}

// --- talking ---------------------------------------------------------------------------

NYLA_DEFINE(obj_oshipward_talk2, .sprite = "spr_oshipward_talk2", .depth = 0)
NYLA_DEFINE(obj_oshipward_talk3, .sprite = "spr_oshipward_talk3", .depth = 0)

// One talking gesture forward and back, then idle again.
namespace {
// Only the first talk is run by this row; answer() leads into it, and it leads back to standing by
// the ship.
const FigureRow kTalk[] = {{.object = "obj_oshipward_talk1",
                            .step_frames = 3,
                            .back = Back::AtOnce,
                            .next = "obj_oshipward_blink",
                            .defaults = {.sprite = "spr_oshipward_talk1", .depth = 0}}};
}  // namespace
NYLA_ROWS(figure, kTalk)

// --- walking ---------------------------------------------------------------------------

NYLA_DEFINE(dadera_walker)

void dadera_walker::create() {
  image_index = 0;
  image_speed = 0.5;
  start();
}

void dadera_walker::step() {
  static const SoundId steps = world().sound("snd_insectwalks");
  // A new step sound waits until the last has ended, and gets a fresh pitch before it plays. Off a
  // path he makes none.
  if (path_index != kNone && g.sound_on == 1 && !audio().is_playing(steps)) {
    audio().set_pitch(steps, random().random_range(0.7, 0.89));
    audio().play(steps, false);
  }
}

void dadera_walker::path_end() { arrived(); }

// start() fills itpath through start_open_path. It is given back at the room's end and at cleanup
// alike, so neither way out leaves the path behind.
void dadera_walker::room_end() { release_path(itpath); }
void dadera_walker::cleanup() { release_path(itpath); }

NYLA_DEFINE(obj_oshipward_walkship, .sprite = "spr_oshipward_walk", .depth = 0)
void obj_oshipward_walkship::start() {
  image_xscale = -1;
  start_open_path(*this, itpath, {{214, 370}}, 4, true);
}
void obj_oshipward_walkship::arrived() { replace_by(*this, "obj_oshipward_fixship"); }

NYLA_DEFINE(obj_daderashipwalk, .sprite = "spr_oshipward_walk", .depth = 0)
void obj_daderashipwalk::start() {
  image_xscale = 1;
  start_open_path(*this, itpath, {{385, 380}}, 4, true);
}
// At the door: it opens, and he waits by it before he goes in.
void obj_daderashipwalk::arrived() {
  // He is not replaced but leaves a standing Dadera at the spot he reached, mirrored as he waits.
  // The door and the dadera_in sequence start even if that object could not be made.
  door_opens(4);
  if (Instance* by = create_named("obj_oshipward_blink", x, y)) by->image_xscale = -1;
  play_sequence("dadera_in");
  instance_destroy();
}

NYLA_DEFINE(obj_daderashipwalk2, .sprite = "spr_oshipward_walk", .depth = 0)
void obj_daderashipwalk2::start() {
  image_xscale = -1;
  start_open_path(*this, itpath, {{307, 354}, {258, 292, 80}}, 4, true);
}

// Into the ship: he fades out in the doorway and gives the girl back her freedom.
void obj_daderashipwalk2::step() {
  dadera_walker::step();
  // The fade waits for 0.6 of the path, then takes 0.2 a frame, about five frames from full. The
  // globals below change only once he has vanished.
  if (path_position <= 0.6) return;
  image_alpha -= 0.2;
  if (image_alpha > 0) return;
  g.hideall = 0;
  g.secondplay = 16;
  instance_destroy();
}

// --- the item flyers --------------------------------------------------------------------

NYLA_DEFINE(item_flyer, .depth = -400)

namespace {
constexpr double kFlySpeed = 12;
constexpr int kShowAlarm = 0, kShown = 30;
}  // namespace

void item_flyer::create() {
  stand_still(*this);
  // focus tells the stage of the hand-over: 1 while the item is shown, 2 while it flies, 0 when it
  // is gone.
  g.focus = 1;
  alarm_[kShowAlarm] = kShown;
}

void item_flyer::alarm(int n) {
  if (n != kShowAlarm) return;
  const bool bucket = is<obj_itbucketget>();
  // The flight is laid out here and not in create(), since the two items set their place only
  // after item_flyer::create() has run.
  start_open_path(*this, mypath, {bucket ? PathPoint{28, 420} : PathPoint{736, 288}}, kFlySpeed, true);
  g.focus = 2;
}

void item_flyer::step() {
  // mypath stays kNone during the 30 frames of showing, so the fade cannot begin early. It starts
  // past the middle of the flight and takes 0.1 a frame.
  if (mypath == kNone || path_position <= 0.5) return;
  image_alpha -= 0.1;
  if (image_alpha > 0) return;
  // The item's own follow-up: the bucket brings a line of his, the pills one of the girl's.
  flown();
  instance_destroy();
  write<obj_menubut>(&obj_menubut::fade, 0);
  g.focus = 0;
}

void item_flyer::cleanup() { release_path(mypath); }

NYLA_DEFINE(obj_itbucketget, .sprite = "spr_itbucketget", .depth = -400)
void obj_itbucketget::create() {
  item_flyer::create();
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  play_effect("snd_openwoodbox");
}
void obj_itbucketget::flown() {
  if (const TalkKit* k = it1()) create_line(*k, other(18), 300, 30);
}

NYLA_DEFINE(obj_itpillsget, .sprite = "spr_itpillsget", .depth = -400)
void obj_itpillsget::create() {
  item_flyer::create();
  x = 384;
  y = 64;
  play_effect("snd_theredpill");
}
void obj_itpillsget::flown() {
  if (const TalkKit* k = it1()) create_line(*k, girl(13), 480, 80);
  write<player_parent>(&player_parent::talknormal, 1);
}

}  // namespace nyla::game
