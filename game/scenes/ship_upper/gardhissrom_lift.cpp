// The machine room's lift and arms: the valve moves the robot arm; the arm's press opens the
// hatch for the battery arm while it is up, and lifts the girl to the deck while it is down;
// the platform rides up and down its shaft, with or without her.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/blockers.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/gardhissrom.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_hisrum_hiss, .sprite = "spr_hisrum_hiss", .depth = 5)
NYLA_DEFINE(robot_arm)
NYLA_DEFINE(obj_hisrum_fgLucka, .sprite = "spr_hisrum_fgLucka", .depth = -2)
NYLA_DEFINE(battery_arm)
NYLA_DEFINE(lift_valve)
NYLA_DEFINE(lift_rider)
NYLA_DEFINE(obj_nylahiss, .sprite = "spr_nylahiss", .depth = -1)
NYLA_DEFINE(obj_nylahiss_downstairs, .sprite = "spr_nylahiss_downstairs", .depth = -1)
NYLA_DEFINE(obj_hisrum_ambience, .sprite = "spr_hisrum_ambience", .depth = -30)

namespace {

using P = player_parent;

// Named because the arm compares g.clicked with it as it goes in, so the row's id and that test
// must stay the same.
constexpr int kBatteryArmId = 9;
// Alarms belong to each instance, so different objects may reuse a number. Within one object the
// numbers must differ: the battery arm uses 0, 1, 5, 6, 8 and 9.
constexpr int kOutAlarm = 0, kBackAlarm = 1;  // the battery arm's, and the hatch's open and close
constexpr int kHandOffAlarm = 5, kPoseAlarm = 6;
constexpr int kPlaceAlarm = 6, kPressAlarm = 7, kPressBackAlarm = 8;  // the robot arm's own
constexpr int kTurnAlarm = 5;                                         // the valve's
constexpr int kTakeAlarm = 8, kGivenAlarm = 9;                        // the battery arm's own
// The robot arm's travel of 84 pixels (112 to 196) takes 21 frames at 4 a frame; the valve turns
// four times 10 degrees, 40 in all.
constexpr double kArmStep = 4, kValveStep = 10;

void robot_arm_sound() { play_effect("snd_robotarm", random().random_range(0.9, 1)); }

// The platform's and the buttons' latches: a hot spot's own `clicked`.
void unlatch(const char* button) {
  // The cast is unchecked, so the name must be that of an object built on hotspot. A name with no
  // object is skipped.
  if (const ObjectId b = object_named(button); b != kNoObject)
    world().each(b, [](Instance& i) { static_cast<hotspot&>(i).clicked[0] = 0; });
}

const HotspotDef kValve[] = {{
    .object = "obj_hisrum_valve",
    .defaults = {.sprite = "spr_hisrum_valve", .depth = 2},
    .id = 10,
    .xx = 320,
    .yy = 288,
    .eye_x = 382,
    .eye_y = 206,
    .state = by_pc,
    .states = {{.label = 75, .thoughts = {16}, .pose = &P::pickup, .refusal_pose = &P::pickup},
               {.label = 75, .thoughts = {135, 139, 216}, .pose = &P::pickup, .refusal_pose = &P::pickup}},
}};
// The row gives no eye position, because eye_point() works it out from where the arm stands: y 112
// gives 128, y 196 gives 212.
const HotspotDef kRobotArm[] = {{
    .object = "obj_hisrum_rowoarm",
    .defaults = {.sprite = "spr_hisrum_rowoarm", .depth = 2},
    .id = 76,
    .xx = 438,
    .yy = 316,
    .state = by_pc,
    .states = {{.label = 79, .thoughts = {16}, .pose = &P::wonder, .refusal_pose = &P::pickup},
               {.label = 79, .thoughts = {214, 215}, .pose = &P::wonder, .refusal_pose = &P::pickup}},
    .hand_off_alarm = kHandOffAlarm,
}};
// There are no thoughts here: answer() simply returns before `pc` 24 or once the battery is taken.
const HotspotDef kBatteryArm[] = {{
    .object = "obj_hisrum_watarm",
    .defaults = {.sprite = "spr_hisrum_watarm", .depth = -1},
    .id = kBatteryArmId,
    .xx = 520,
    .yy = 384,
    .eye_x = 590,
    .eye_y = 300,
    .states = {{.label = 79, .pose = &P::pickup, .refusal_pose = &P::pickup}},
    .hand_off_alarm = kHandOffAlarm,
    .pose_alarm = kPoseAlarm,
}};

}  // namespace

NYLA_ROWS(lift_valve, kValve)
NYLA_ROWS(robot_arm, kRobotArm)
NYLA_ROWS(battery_arm, kBatteryArm)

// --- the valve -------------------------------------------------------------------------------

void lift_valve::create() {
  scene_spot::create();
  image_speed = 0;
  turn = 0;
  amount = 0;
  maxamount = 4;
}

void lift_valve::fields(FieldVisitor& v) {
  scene_spot::fields(v);
  v("turn", turn);
  v("amount", amount);
  v("maxamount", maxamount);
}

bool lift_valve::takes_press() const {
  return scene_spot::takes_press() && g.insanemode == 0 && g.focus == 0;
}
bool lift_valve::shows_label() const { return g.focus == 0 && g.insanemode == 0; }
// A new arrival is held while the last turn is still at work; robot_arm::move() clears `turn` when
// the arm gets to its end.
bool lift_valve::arrival_waits() const { return later() && turn == 1; }

void lift_valve::answer() {
  // `rem_4` reaches 20 when the battery shows in the machine. Until then, or before `pc` 24, using
  // the valve gives only a thought.
  if (!later() || g.rem_4 < 20) {
    say_next_thought();
    return;
  }
  play_effect("snd_pullever");
  turn = 1;
  alarm_[kTurnAlarm] = 2;
}

void lift_valve::alarm(int n) {
  if (n != kTurnAlarm) {
    scene_spot::alarm(n);
    return;
  }
  // One step every two frames: `amount` goes 1, 2, 3 and re-arms the alarm, and at 4 it falls
  // through, eight frames after the use, to set the arms going.
  image_angle -= kValveStep;
  amount += 1;
  if (amount < maxamount) {
    alarm_[kTurnAlarm] = 2;
    return;
  }
  amount = 0;
  // This has no effect on a battery arm whose time still runs, since its back alarm returns while
  // `gogo` is 1.
  each<battery_arm>([](battery_arm& b) { b.call_back(); });
  each<robot_arm>([](robot_arm& a) {
    // Only a resting arm is sent off, to its other end. One that is moving or not yet placed keeps
    // its state.
    if (a.movin == -2)
      a.movin = 1;
    else if (a.movin == 2)
      a.movin = -1;
  });
}

// --- the robot arm ---------------------------------------------------------------------------

void robot_arm::create() {
  scene_spot::create();
  image_speed = 0;
  image_index = 0;
  // Neither resting nor moving, so the valve and step() leave the arm alone until the place alarm
  // has put it at one of its ends.
  movin = -8;
  dest_y1 = 112;
  dest_y2 = 196;
  spd = 3;
  once = 0;
  alarm_[kPlaceAlarm] = 2;
}

void robot_arm::fields(FieldVisitor& v) {
  scene_spot::fields(v);
  v("movin", movin);
  v("dest_y1", dest_y1);
  v("dest_y2", dest_y2);
  v("spd", spd);
  v("once", once);
}

bool robot_arm::takes_press() const {
  return scene_spot::takes_press() && g.focus == 0 && !exists<obj_darkfade2>();
}
bool robot_arm::shows_label() const { return g.focus == 0 && !exists<obj_darkfade2>(); }
std::pair<double, double> robot_arm::eye_point() const { return {x + 45, y + 16}; }

void robot_arm::alarm(int n) {
  switch (n) {
    case kPlaceAlarm:
      // move() stores 21 on reaching the bottom and 20 on reaching the top, so a later visit finds
      // the arm where it was left.
      if (g.sawtoilet <= 20) {
        y = dest_y1;
        movin = -2;
      } else {
        y = dest_y2;
        movin = 2;
      }
      return;
    case 0:
    case kPressAlarm:
      // Alarm 0 makes the first step and the press alarm the rest, `spd` frames apart. With a last
      // frame of 3 the pictures change at frames 1, 4 and 7, and pressed() acts at 7; ten frames
      // later the arm begins to step back.
      if (image_index < last_frame(*this)) image_index += 1;
      if (image_index < last_frame(*this)) {
        alarm_[kPressAlarm] = spd.i();
      } else {
        pressed();
        alarm_[kPressBackAlarm] = 10;
      }
      return;
    case kPressBackAlarm:
      if (image_index > 0) image_index -= 1;
      if (image_index > 0) alarm_[kPressBackAlarm] = spd.i();
      return;
    default: scene_spot::alarm(n);
  }
}

// At the end of its press the arm acts by where it stands.
void robot_arm::pressed() {
  play_effect("snd_pressmetabuton");
  // The exact comparison works because placing and move() set y to these very values. Halfway
  // between them a press makes its sound and does nothing more.
  if (y == dest_y1) {
    auto* hatch = the<obj_hisrum_fgLucka>();
    // A hatch that is open or still moving refuses a second press, so the battery arm isn't
    // started again in the middle of its outing.
    if (!hatch || hatch->image_index != 0) return;
    // The hatch has to leave its first picture before the arm moves, as a shut hatch puts the arm
    // back to picture 0 every step; hence 2 frames against 15.
    hatch->open_in(2);
    each<battery_arm>([](battery_arm& b) { b.come_out_in(15); });
  } else if (y == dest_y2) {
    girl_boards_lift();
    each<obj_hisrum_hiss>([](obj_hisrum_hiss& lift) {
      lift.player_on = 1;
      lift.moving = kLiftRising;
    });
  }
}

void robot_arm::move() {
  const bool down = movin == 1;
  if (once == 0) {
    once = 1;
    robot_arm_sound();
  }
  // Kept so that the eye can be moved by the distance really travelled, which the clamp may
  // shorten on the last step.
  const double before = y;
  y = down ? std::min(dest_y2.v, y.v + kArmStep) : std::max(dest_y1.v, y.v - kArmStep);
  // The eye over a pending walk rides along.
  if (g.clicked == def().id) each<obj_eye>([&](obj_eye& e) { e.y += y - before; });
  // The clamp above makes y land exactly on the end, so this test can't be stepped over.
  if (y != (down ? dest_y2 : dest_y1)) return;
  // Arrival resets everything the move held: `once` for the next sound, the stored position for
  // the next visit, and the valve's `turn`, which lets the valve be used again.
  movin = down ? 2 : -2;
  once = 0;
  g.sawtoilet = down ? 21 : 20;
  write<lift_valve>(&lift_valve::turn, 0);
}

void robot_arm::step() {
  // Moving comes first, so the hot spot's own step already sees this frame's position.
  if (movin == 1 || movin == -1) move();
  scene_spot::step();
}

// --- the hatch -------------------------------------------------------------------------------

void obj_hisrum_fgLucka::create() {
  image_speed = 0;
  image_index = 0;
  spd = 2;
}

void obj_hisrum_fgLucka::alarm(int n) {
  if (n == kOutAlarm && image_index < last_frame(*this)) {
    image_index += 1;
    if (image_index < last_frame(*this)) alarm_[kOutAlarm] = spd.i();
  }
  if (n == kBackAlarm) {
    if (image_index > 0) image_index -= 1;
    // The button stays latched through the whole opening and closing, and is released only when
    // the hatch is shut again.
    if (image_index > 0)
      alarm_[kBackAlarm] = spd.i();
    else
      unlatch("obj_hisclick_bluebut");
  }
}

// Shut, it holds the battery arm in.
void obj_hisrum_fgLucka::step() {
  if (image_index == 0)
    each<battery_arm>([](battery_arm& b) {
      if (b.image_index > 0) b.image_index = 0;
    });
}

// --- the battery arm -------------------------------------------------------------------------

void battery_arm::create() {
  scene_spot::create();
  image_speed = 0;
  image_index = 0;
  image_alpha = 0;
  gogo = 0;
  myTima = 150;
  spd = 4;
}

void battery_arm::fields(FieldVisitor& v) {
  scene_spot::fields(v);
  v("gogo", gogo);
  v("myTima", myTima);
  v("spd", spd);
}

bool battery_arm::takes_press() const {
  // The arm can be pressed from its first picture out, while its label waits until it is fully
  // out.
  return scene_spot::takes_press() && g.batinv < 1 && image_index > 0 && g.focus == 0;
}
bool battery_arm::shows_label() const { return g.batinv < 1 && fully_out(); }

void battery_arm::answer() {
  if (!later() || g.batinv != 0) return;
  // The back alarm does nothing while `gogo` is 1, so the time must be stopped before the arm is
  // sent in.
  gogo = 0;
  alarm_[kTakeAlarm] = 1;
}

void battery_arm::alarm(int n) {
  switch (n) {
    case kOutAlarm:
      image_alpha = 1;
      // If its time ends while it is still coming out, the arm stops here and the back alarm takes
      // over.
      if (gogo != 1 || image_index >= last_frame(*this)) return;
      if (image_index == 1) robot_arm_sound();
      image_index += 1;
      if (image_index < last_frame(*this)) alarm_[kOutAlarm] = spd.i();
      return;
    case kBackAlarm:
      if (gogo != 0) return;
      // A walk to the arm loses its aim as it goes in.
      if (g.clicked == kBatteryArmId) {
        g.clicked = 0;
        destroy_all<obj_eye>();
      }
      if (image_index > 0) {
        if (image_index == 4) robot_arm_sound();
        image_index -= 1;
      }
      if (image_index > 0) {
        alarm_[kBackAlarm] = spd.i();
      } else {
        image_alpha = 0;
        // The hatch starts to close only once the arm is fully in, ten frames later.
        each<obj_hisrum_fgLucka>([](obj_hisrum_fgLucka& hatch) { hatch.close_in(10); });
      }
      return;
    case kTakeAlarm:
      // Called directly to make the first step back in this frame; the back alarm then re-arms
      // itself while the battery is handed over ten frames later.
      alarm(kBackAlarm);
      alarm_[kGivenAlarm] = 10;
      return;
    case kGivenAlarm:
      // From here draw() leaves the battery off the arm, and the arm takes no more presses.
      g.batinv = 1;
      g.hideinv = 0;
      caption_thought(121);
      return;
    default: scene_spot::alarm(n);
  }
}

void battery_arm::step() {
  if (gogo == 1) {
    // The time runs from the robot arm's press, so the 15 frames of waiting and the coming out are
    // part of it.
    myTima -= 1;
    if (myTima <= 0) {
      myTima = 120;
      gogo = 0;
      alarm_[kBackAlarm] = 1;
    }
  }
  scene_spot::step();
}

// Until it has been taken, the arm holds the battery.
void battery_arm::draw() {
  draw_self();
  if (g.batinv != 0) return;
  static const SpriteId battery = world().sprite("spr_hisrum_wateri");
  // Drawn with the arm's own frame, scale and alpha, so the battery moves with the arm and
  // vanishes with it.
  renderer().draw_sprite({.sprite = battery,
                          .frame = image_index.i(),
                          .x = x,
                          .y = y,
                          .xscale = image_xscale,
                          .yscale = image_yscale,
                          .alpha = image_alpha});
}

// --- the platform ----------------------------------------------------------------------------

void obj_hisrum_hiss::create() {
  yy = 251;
  maxospd = 6;
  moving = kLiftDown;
  player_on = g.prevroom == Rm::upshiprum ? 1 : 0;
  inst = -1;
}

// Blocks the shaft's cells that were free, and remembers them: the return frees those and no
// other, so the walls around the shaft stay blocked.
void obj_hisrum_hiss::block_shaft() {
  auto& blocker = nyla::create<obj_gridblockleft>(160, 272);
  blocker.image_xscale = 9;
  blocker.image_yscale = 3;
  inst = blocker.id();
  blocked_.clear();
  PathGrid* grid = game::grid();
  // Without a grid the blocker still exists but no cells are noted, and free_shaft() then has only
  // the blocker to remove.
  if (!grid) return;
  const Box b = blocker.bbox();
  const int cell = grid->cell_size();
  // Both ends count, so cells the box only partly covers are taken in. With a grid starting at 0,
  // cells of 16 and a box from 160 to 303, the columns are 10 to 18.
  for (int row = static_cast<int>((b.top - grid->top()) / cell); row <= (b.bottom - grid->top()) / cell;
       ++row)
    for (int col = static_cast<int>((b.left - grid->left()) / cell); col <= (b.right - grid->left()) / cell;
         ++col)
      if (!grid->cell_blocked(col, row)) {
        grid->block_cell(col, row);
        blocked_.emplace_back(col, row);
      }
}

void obj_hisrum_hiss::free_shaft() {
  if (PathGrid* grid = game::grid())
    for (const auto& [col, row] : blocked_) grid->clear_cell(col, row);
  blocked_.clear();
  if (Instance* blocker = world().find(inst.i())) blocker->instance_destroy();
  // Back to -1, so the next empty rise makes a new blocker.
  inst = -1;
}

void obj_hisrum_hiss::come_to_rest(double state) {
  moving = state;
  unlatch("obj_hisclick_orbut");
}

void obj_hisrum_hiss::step() {
  if (moving != kLiftRising && moving != kLiftSinking) return;
  if (g.sound_on == 1) {
    static const SoundId rise = world().sound("snd_elevatorrise");
    // Started again whenever it has run out, so the sound lasts the whole ride without piling up
    // on itself.
    if (!audio().is_playing(rise)) audio().play(rise, false);
  }
  const bool with_girl = player_on == 1;
  if (moving == kLiftRising) {
    // With the girl aboard the shaft isn't blocked and there is no rest at the top; her rider
    // starts the fade five frames after she boards.
    if (with_girl) {
      y -= maxospd;
      each<obj_nylahiss>([&](obj_nylahiss& r) { r.y -= maxospd; });
      return;
    }
    // The blocker is made on the first step of the rise and stays through the rest at the top
    // until the platform is down.
    if (inst == -1) block_shaft();
    if (y > 0) y -= maxospd;
    // From 251 at 6 a frame this takes 42 steps and ends at -1, hence the test for 0 or less
    // rather than for 0 itself.
    if (y <= 0) come_to_rest(kLiftUp);
    return;
  }
  if (y < yy) {
    y += maxospd;
    if (with_girl) each<obj_nylahiss_downstairs>([&](obj_nylahiss_downstairs& r) { r.y += maxospd; });
  }
  if (y < yy) return;
  // Coming from the deck it starts at 0 and reaches 252 after 42 steps, so it is set back to 251.
  // Her rider goes from 34 to 286 in that time, close to the 288 where the girl is put.
  y = yy;
  if (!with_girl) {
    come_to_rest(kLiftDown);
    free_shaft();
    return;
  }
  come_to_rest(kLiftDown);
  // The interface returns as the rider is exchanged for the real girl, who takes the rider's
  // scale.
  g.hideall = 0;
  auto& girl = nyla::create<obj_nyla_blink>(kOnLiftX, kOnLiftY);
  girl.image_xscale = -0.77;
  girl.image_yscale = 0.77;
  destroy_all<obj_nylahiss_downstairs>();
}

// --- the riders ------------------------------------------------------------------------------

void lift_rider::create() {
  g.hideall = 1;
  image_speed = 0;
  image_index = 0;
  spd = 2;
  alarm_[0] = 15;
}

void lift_rider::alarm(int n) {
  if (n != 0) return;
  if (image_index < last_frame(*this)) {
    image_index += 1;
    alarm_[0] = spd.i();
  } else {
    // No alarm is set here, so the pictures run through once and rest on the first.
    image_index = 0;
  }
}

void obj_nylahiss::create() {
  // The base sets up alarm 0 for the pictures; alarm 1 is added for the fade, and alarm() passes
  // the other numbers down.
  lift_rider::create();
  alarm_[1] = 5;
}

void obj_nylahiss::alarm(int n) {
  if (n == 1)
    nyla::create<obj_longfadein>(x, y);
  else
    lift_rider::alarm(n);
}

void girl_boards_lift() {
  // She may be in any of these poses when the press ends, so each is looked for. The rider takes
  // over her place and scale before she is destroyed.
  for (const ObjectId o : {obj_player::object_id(), obj_nyla_blink::object_id(), obj_nyla_pickup::object_id(),
                           obj_nyla_takepills::object_id()})
    world().each(o, [](Instance& girl) {
      auto& rider = nyla::create<obj_nylahiss>(girl.x, girl.y);
      rider.image_xscale = girl.image_xscale;
      rider.image_yscale = girl.image_yscale;
      girl.instance_destroy();
    });
}

// --- the light -------------------------------------------------------------------------------

void obj_hisrum_ambience::create() {
  image_alpha = 1;
  fade = 0;
  alarm_[0] = 1;
}

void obj_hisrum_ambience::alarm(int n) {
  // A choice that is already met, such as brightening at full light, ends in the next step and
  // leads to a new choice a frame later.
  if (n == 0) fade = choose({1, 2});
}

void obj_hisrum_ambience::step() {
  // A full swing of 0.25 at 0.0015 a step takes 167 steps.
  constexpr double kRate = 0.0015, kDim = 0.75;
  if (fade == 1) {
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha.v + kRate);
    if (image_alpha < 1) return;
  } else if (fade == 2) {
    if (image_alpha > kDim) image_alpha -= kRate;
    if (image_alpha > kDim) return;
  } else {
    return;
  }
  // Reached when a swing is complete; 0 keeps step() idle until the alarm chooses again.
  fade = 0;
  alarm_[0] = 1;
}

}  // namespace nyla::game
