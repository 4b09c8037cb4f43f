/*
 * Plays the girl's poses as objects she is changed into, mostly by setting the picture's frame
 * from an alarm rather than by image_speed. The shared base reads the pose's row and takes timing,
 * course and endings from it; poses with a course of their own override just the parts that
 * differ. course_ remembers which part of the course is playing. A request on the tracker leads
 * into a pose, and a press, a further request or the end of the course leads out. A change of
 * object ends the instance, so code after one must not touch its members.
 */
#include "game/characters/poses.hpp"

#include "engine/world/api.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/pose_table.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

NYLA_DEFINE(nyla_pose)
NYLA_DEFINE(obj_nyla_blink, .sprite = "spr_nyla_blink")
NYLA_DEFINE(obj_nyla_stand, .sprite = "spr_nyla_stand")
NYLA_DEFINE(obj_nyla_takepills, .sprite = "spr_nyla_takepills")
NYLA_DEFINE(obj_nyla_pickup, .sprite = "spr_nyla_pickup")
NYLA_DEFINE(obj_nyla_hello, .sprite = "spr_nyla_hello")
NYLA_DEFINE(obj_nyla_sad, .sprite = "spr_nyla_sad")
NYLA_DEFINE(obj_nyla_doorback, .sprite = "spr_nyla_doorback")
NYLA_DEFINE(obj_nyla_doorside, .sprite = "spr_nyla_doorside")
NYLA_DEFINE(obj_nyla_headright, .sprite = "spr_nyla_headright")
NYLA_DEFINE(obj_nyla_magskratt, .sprite = "spr_nyla_magskratt")
NYLA_DEFINE(obj_nyla_unsure, .sprite = "spr_nyla_unsure")
NYLA_DEFINE(obj_nyla_gugga, .sprite = "spr_nyla_gugga")
NYLA_DEFINE(obj_nyla_smile, .sprite = "spr_nyla_smile")
NYLA_DEFINE(obj_nyla_evil, .sprite = "spr_nyla_evil")
NYLA_DEFINE(obj_nyla_talknormal, .sprite = "spr_nyla_talknormal")
NYLA_DEFINE(obj_nyla_angry_stay, .sprite = "spr_nyla_angry")
NYLA_DEFINE(obj_nyla_cry, .sprite = "spr_nyla_cry")
NYLA_DEFINE(obj_nyla_bows, .sprite = "spr_nyla_bows")
NYLA_DEFINE(obj_nyla_bowstay, .sprite = "spr_nyla_bowstay")
NYLA_DEFINE(obj_nyla_scared, .sprite = "spr_nyla_scared")
NYLA_DEFINE(obj_nyla_wonder, .sprite = "spr_nyla_wonder")
NYLA_DEFINE(obj_nyla_kick, .sprite = "spr_nyla_kick")
NYLA_DEFINE(obj_nyla_startled, .sprite = "spr_nyla_startled")
NYLA_DEFINE(obj_nyla_shun, .sprite = "spr_nyla_shun")
NYLA_DEFINE(obj_nyla_jump, .sprite = "spr_nyla_jump")
NYLA_DEFINE(obj_nyla_panic, .sprite = "spr_nyla_panic")
NYLA_DEFINE(obj_nyla_panicwake, .sprite = "spr_nyla_panicwake")
NYLA_DEFINE(obj_nyla_getup, .sprite = "spr_nyla_getup")

namespace {

// The base uses alarms 0 and 1. The idle pose adds 2 and panic adds 3, and both pass the other
// numbers on to the base.
constexpr int kFrameAlarm = 0, kFirstFrameAlarm = 1, kIdleAlarm = 2, kSaneAlarm = 3;

int last_frame(const Instance& i) { return i.image_number() - 1; }

// Counts the entries before the first 0 and picks one of them: {90, 120, 0} gives n = 2, so index
// 0 or 1. An empty list gives 1, which keeps the loop running with no real rest.
int choose_rest(const std::array<int, 3>& rests) {
  int n = 0;
  while (n < 3 && rests[n] > 0) ++n;
  return n == 0 ? 1 : rests[irandom_range(0, n - 1)];
}

// A pose can take over a girl in mid-walk; without this she could slide on along her path while
// posing.
void end_walk(Instance& i) {
  i.path_end_now();
  i.set_speed(0);
}

}  // namespace

const PoseRow& nyla_pose::row() const {
  // For an object without a row: it holds its last frame and no press ends it. Its flag is null,
  // which is why users of a row test r.flag first.
  static const PoseRow fallback{
      &obj_nyla_stand::object_id, nullptr, "", 2, 2, Course::Hold, Press::None, Bottle::No};
  const PoseRow* r = pose_row(object_index());
  return r ? *r : fallback;
}

void nyla_pose::create() {
  const PoseRow& r = row();
  end_walk(*this);
  image_speed = 0;
  image_index = 0;
  if (!(r.also & kKeepsStopped)) g.stoppedmoving = 1;
  player_parent* t = tracker();
  // The request is used up once the pose starts.
  if (t && r.flag) t->*r.flag = 0;
  if (t && (r.also & kTakesDirection)) set_direction(t->direction);
  if (r.also & kClearsWaypoint) g.waypoint = 0;
  spd = r.spd;
  course_ = 0;
  alarm_[kFrameAlarm] = r.first;
  // Puts the picture back to frame 0 one frame from now, before the first frame change, as every
  // row waits at least 2 frames.
  alarm_[kFirstFrameAlarm] = 1;
}

void nyla_pose::alarm(int n) {
  if (n == kFrameAlarm)
    frame_timer();
  else if (n == kFirstFrameAlarm)
    image_index = 0;
}

// Plays one frame on; turns into what follows at the end of the course. After a change of
// object this instance is gone: nothing may touch it.
void nyla_pose::frame_timer() {
  const PoseRow& r = row();  // a static row: still there after a change of object
  const bool at_last = image_index >= last_frame(*this);
  // The frame alarm is set again here and nowhere else in the base timer, so a branch that does
  // not call this stops the playback. That is how Hold keeps its last frame.
  const auto next = [&](int frame, int delay) {
    image_index = frame;
    alarm_[kFrameAlarm] = delay;
    if (r.also & kClearsPills)
      if (player_parent* t = tracker()) t->pills = 0;
  };
  // The tracker is fetched before the change; afterwards only it, the static row, the globals and
  // the returned instance are used.
  const auto finish = [&](ObjectId into) {
    player_parent* t = tracker();
    Instance& now = world().change(*this, into);
    if (r.also & kWakes) {
      g.movable = 1;
      if (t) t->nylamad = 0;
    }
    if ((r.also & kGetsUp) && t) now.set_direction(t->direction);
  };
  const int frame = static_cast<int>(image_index);
  switch (r.course) {
    case Course::Hold:
      if (!at_last) next(frame + 1, spd.i());
      break;
    case Course::ToWalker:
    case Course::ToIdle:
      if (!at_last)
        next(frame + 1, spd.i());
      else
        finish(r.course == Course::ToWalker ? obj_player::object_id() : obj_nyla_blink::object_id());
      break;
    // Four frames play as 0 1 2 3 2 1 0, then the walking girl. A picture of one frame finishes at
    // the first timer.
    case Course::ForwardBack:  // course_ 0 forward, 1 back
      if (course_ == 0 && !at_last) {
        next(frame + 1, spd.i());
      } else if (frame > 0) {
        course_ = 1;
        next(frame - 1, spd.i());
      } else {
        finish(obj_player::object_id());
      }
      break;
    // The rest is spent on the loop frame, not on the last one.
    case Course::Loop:
      // Once a foreign picture has stopped, the alarm is no longer set, so giving the pose its own
      // picture back does not by itself restart the loop.
      if (sprite_index != world().sprite(r.sprite)) {
        if (r.stranger == Stranger::Holds && !at_last) next(frame + 1, spd.i());
      } else if (!at_last)
        next(frame + 1, spd.i());
      else
        next(r.loop_frame, choose_rest(r.rests));
      break;
    case Course::Own: break;
  }
}

void nyla_pose::step() {
  const PoseRow& r = row();
  if (r.bottle != Bottle::No) pill_bottle_by_haspills(r.bottle == Bottle::Both);
  // The pick-up pose is not among the objects the tracker follows, so it has to look for the panic
  // request itself.
  if (r.also & kPanics)
    if (player_parent* t = tracker(); t && t->panic == 1) world().change(*this, obj_nyla_panic::object_id());
}

void nyla_pose::press_end(bool by_user_event) {
  const PoseRow& r = row();
  bool ends = false;
  switch (r.press) {
    case Press::Free: ends = free_press(); break;
    case Press::FreeNoUser: ends = !by_user_event && free_press(); break;
    case Press::Idle: ends = interface_free() || g.movable == 1; break;
    case Press::None:
    case Press::Own: break;
  }
  if (!ends) return;
  player_parent* t = tracker();
  // Cleared before the change, or a request still standing would let the tracker turn the walking
  // girl straight back into this pose.
  if (t && r.flag) t->*r.flag = 0;
  world().change(*this, obj_player::object_id());
}

void nyla_pose::global_press(Button b) {
  if (b == Button::Left) press_end(false);
}

void nyla_pose::user_event(int n) {
  if (n == 0) press_end(true);
}

// --- the idle pose ---------------------------------------------------------------

void obj_nyla_blink::create() {
  // The base create is not called: g.stoppedmoving is left as it is, and the blink request is
  // cleared by the tracker, not here.
  end_walk(*this);
  image_speed = 0;
  image_index = 0;
  spd = 2;
  course_ = 0;
  alarm_[kFrameAlarm] = 3;
  alarm_[kFirstFrameAlarm] = 1;
  alarm_[kIdleAlarm] = choose({240, 340, 440});
}

void obj_nyla_blink::begin_step() {
  size = depth_value(size);
  image_yscale = size;
  image_xscale = standing_faces_right(direction()) ? -size : size;
}

void obj_nyla_blink::alarm(int n) {
  if (n == kIdleAlarm) {
    // The alarm is not set again, so this idle pose shows no variation for the rest of its life.
    if (g.celldoor == 52) return;
    image_index = 0;
    world().change(*this, obj_nyla_headright::object_id());
    return;
  }
  nyla_pose::alarm(n);
}

void obj_nyla_blink::step() {
  image_speed = 0;
  spd = 2;
  pill_bottle_by_haspills(false);
}

// --- the idle variation ------------------------------------------------------------

void obj_nyla_headright::create() {
  // Must run first: it takes spd from the row, which the hair variant then replaces.
  nyla_pose::create();
  if (player_parent* t = tracker()) {
    t->headright = 0;
    t->pills = 0;
  }
  // An even chance between fixing her hair and turning her head.
  hair_ = irandom_range(0, 1) == 0;
  if (hair_) {
    sprite_index = world().sprite("spr_nyla_hairfix");
    spd = 4;
  }
}

void obj_nyla_headright::frame_timer() {
  const int frame = static_cast<int>(image_index);
  const bool at_last = frame >= last_frame(*this);
  if (hair_) {
    if (!at_last) {
      image_index = frame + 1;
      alarm_[kFrameAlarm] = spd.i();
      return;
    }
    image_index = 0;
    world().change(*this, obj_nyla_blink::object_id());
    return;
  }
  // Turns to the last frame, holds it for 40 to 90 frames while only course_ moves on, then plays
  // back to frame 0. Both variants end in the idle pose, which sets a new wait.
  if (course_ == 0 && !at_last) {
    image_index = frame + 1;
    alarm_[kFrameAlarm] = spd.i();
  } else if (course_ == 0) {
    course_ = 1;
    alarm_[kFrameAlarm] = choose({40, 60, 80, 90});
  } else if (frame > 0) {
    image_index = frame - 1;
    alarm_[kFrameAlarm] = spd.i();
  } else {
    world().change(*this, obj_nyla_blink::object_id());
  }
}

// --- crying -------------------------------------------------------------------------

void obj_nyla_cry::frame_timer() {
  // Rises from 0 to frame 21, holds it 25 to 40 frames, sinks to 17 and rises again, endlessly.
  // The picture's length is not consulted, so it needs at least 22 frames.
  constexpr int kTop = 21, kBottom = 17;
  const int frame = static_cast<int>(image_index);
  if (course_ == 0) {
    image_index = frame + 1;
    if (frame + 1 >= kTop) {
      course_ = 1;
      alarm_[kFrameAlarm] = irandom_range(25, 40);
      return;
    }
  } else {
    image_index = frame - 1;
    if (frame - 1 <= kBottom) course_ = 0;
  }
  alarm_[kFrameAlarm] = spd.i();
}

// --- the bow that stays ---------------------------------------------------------------

void obj_nyla_bowstay::create() {
  nyla_pose::create();
  // The picture runs by itself until the row's first delay of 11 frames is over. Reset to 0 after
  // one frame, it has ten left at 0.3, which brings it to about frame 3, where the timer freezes
  // it without a visible jump.
  image_speed = 0.3;
}

void obj_nyla_bowstay::frame_timer() {
  image_index = 3;
  image_speed = 0;
}

// --- panic ------------------------------------------------------------------------------

void obj_nyla_panic::create() {
  // The tracker follows her and carries out requests only while this is 1.
  g.hideinv = 1;
  g.stoppedmoving = 1;
  g.movable = 0;
  nyla_pose::create();
  g.movable = 0;
}

void obj_nyla_panic::frame_timer() {
  const int frame = static_cast<int>(image_index);
  if (frame < last_frame(*this)) {
    image_index = frame + 1;
  } else {
    // Set on the first pass only, as course_ stays 1 from then on; later passes just repeat from
    // frame 7 to the last. course_ 1 also allows her to be woken.
    if (course_ == 0) alarm_[kSaneAlarm] = 1;  // the first pass ends insane mode
    course_ = 1;
    image_index = 7;
  }
  alarm_[kFrameAlarm] = spd.i();
}

void obj_nyla_panic::alarm(int n) {
  if (n != kSaneAlarm) {
    nyla_pose::alarm(n);
    return;
  }
  // These objects and their fields are reached by name, so a renamed one is not caught when
  // compiling.
  static const ObjectId eye = object_named("obj_eye"), bottle = object_named("obj_pillbottle");
  for (Instance* e : world().all_of(eye)) World::field(*e, "destroy").set_number(1);
  g.clicked = 0;
  g.insanemode = 0;
  // With click at 0 the tracker neither raises nor clears its pills request, whatever insanemode
  // is.
  for (Instance* b : world().all_of(bottle)) World::field(*b, "click").set_number(0);
  // Qualified because the pose's own create() hides the free function template.
  nyla::create<obj_bloodfx>(-4, -4);
  nyla::create<obj_blackborderup>(-8, -16);
  nyla::create<obj_blackborderright>(848, -8);
  write<obj_redeffect>(&obj_redeffect::destroy, 1);
  // One test stands for all three: the two border objects are written only if obj_vibrate exists.
  if (exists<obj_vibrate>()) {
    write<obj_vibrate>(&obj_vibrate::destroy, 1);
    write<obj_blackvibrateright>(&obj_blackvibrateright::destroy, 1);
    write<obj_blackvibrateup>(&obj_blackvibrateup::destroy, 1);
  }
}

void obj_nyla_panic::step() {
  g.stoppedmoving = 1;
  // The new pose clears panicwake in its create, through its row.
  if (player_parent* t = tracker(); t && t->panicwake == 1)
    world().change(*this, obj_nyla_panicwake::object_id());
}

void obj_nyla_panic::global_held(Button b) {
  // Holding counts, not just a fresh press: a button already down when the first pass ends wakes
  // her then.
  if (b == Button::Left) user_event(0);
}

void obj_nyla_panic::user_event(int n) {
  // Before the first pass has ended the event is ignored. It sets only the request; the change
  // itself follows in a step.
  if (n == 0 && course_ == 1)
    if (player_parent* t = tracker()) t->panicwake = 1;
}

}  // namespace nyla::game
