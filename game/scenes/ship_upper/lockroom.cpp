// The dial lock of the deck's door, a close view of its own: the dial, its two arrows, the
// reset and the handle over a backdrop.
#include "game/scenes/ship_upper/lockroom.hpp"

#include <algorithm>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

// A dial turned with two arrow buttons, where the presses are what count: each arrow keeps its own
// count of presses left per stage, and the controller holds the state of the stages. A press turns
// the dial through g.lockturn and lowers the open stage's count, and the arrow's next step enters
// the stage once that count is zero. The wrong arrow spoils the whole lock until a reset. When
// every stage is entered, the controller sets g.hideall and has the handle play the opening, which
// ends in the room change.
NYLA_DEFINE(obj_lockysave)
NYLA_DEFINE(lock_part)
NYLA_DEFINE(lock_arrow)
NYLA_DEFINE(lock_reset)
NYLA_DEFINE(lock_dial)
NYLA_DEFINE(lock_handle)

namespace {

// The combination: stages 2 and 3 share the left arrow, so their presses run on.
constexpr LockStage kCombination[kLockStages] = {
    {.arrow = Arrow::Right, .presses = 3}, {.arrow = Arrow::Left, .presses = 7},
    {.arrow = Arrow::Left, .presses = 2},  {.arrow = Arrow::Right, .presses = 5},
    {.arrow = Arrow::Left, .presses = 4},
};

// The angle for each dial position, in uneven gaps of 10 or 12 degrees, so it is looked up and not
// multiplied out. Three right presses from 0 give position 29, which is 324 degrees.
constexpr double kDialAngles[kDialPositions] = {0,   10,  22,  32,  44,  56,  68,  78,  90,  102, 112,
                                                124, 136, 146, 158, 170, 180, 192, 204, 214, 224, 236,
                                                248, 258, 270, 282, 292, 302, 314, 324, 336, 348};

constexpr int kHoverLabel = 1;
// Both alarms may be number 0 because they belong to different objects, the reset and the handle.
constexpr int kRestartAlarm = 0, kTurnAlarm = 0;
constexpr int kOpeningDelay = 40;

struct LockPartRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;  // where the room places it
  int thought = 0;
  const char* sound = nullptr;  // played with the press while sounds are on
  // The parts lying over this one: a press there is theirs.
  std::vector<const char*> under{};
  int turn = 0;  // an arrow's step of the dial
};

const LockPartRow kBackdrop[] = {
    {.object = "obj_locky_bg",
     .defaults = {.sprite = "spr_locky_bg", .depth = 10},
     .thought = 231,
     .under = {"obj_locky_handle", "obj_locky_left", "obj_locky_right", "obj_locky_reset",
               "obj_locky_lockbg"}},
};
// The arrows and the reset overlap the dial's edge.
const LockPartRow kDial[] = {
    {.object = "obj_locky_lockbg",
     .defaults = {.sprite = "spr_locky_lockbg", .depth = 5},
     .x = 400,
     .y = 240,
     .thought = 230,
     .under = {"obj_locky_left", "obj_locky_right", "obj_locky_reset"}},
};
const LockPartRow kHandle[] = {
    {.object = "obj_locky_handle",
     .defaults = {.sprite = "spr_locky_handle", .depth = 4},
     .x = 640,
     .y = 240,
     .thought = 228,
     .sound = "snd_forcedoor"},
};
const LockPartRow kArrows[] = {
    {.object = "obj_locky_left",
     .defaults = {.sprite = "spr_locky_left"},
     .x = 310,
     .y = 330,
     .sound = "snd_inv_button",
     .turn = 1},
    {.object = "obj_locky_right",
     .defaults = {.sprite = "spr_locky_right"},
     .x = 490,
     .y = 330,
     .sound = "snd_inv_button",
     .turn = -1},
};
const LockPartRow kReset[] = {
    {.object = "obj_locky_reset",
     .defaults = {.sprite = "spr_locky_reset"},
     .x = 400,
     .y = 345,
     .thought = 229,
     .sound = "snd_cog_tiny"},
};

// An instance without a row gets an empty one, so callers can read the result without a null
// check.
const LockPartRow& row_of(const Instance& i) {
  static const LockPartRow none{};
  const LockPartRow* r = i.row<LockPartRow>();
  return r ? *r : none;
}

obj_lockysave* controller() { return the<obj_lockysave>(); }

// The arrows and the reset take presses only while the dial rests and the lock is not opening.
bool buttons_free() { return g.reversin == 0 && g.hideall == 0; }

// One turn past either end comes round to the other: 32 becomes 0 and -1 becomes 31.
void wrap_dial() {
  if (g.lockturn >= kDialPositions) g.lockturn = 0;
  if (g.lockturn < 0) g.lockturn = kDialPositions - 1;
}

void turn_handle(Instance& self, double degrees) { self.image_angle += degrees; }

// The handle's own turn once the combination is in, and the way out to the deck with the
// door's story values set for its opening.
const Cue kOpening[] = {
    {kOpeningDelay,
     [](Instance& self) {
       // The three turns add up, 5 + 15 + 20, to 40 degrees.
       turn_handle(self, 5);
       play_effect("snd_unlock1");
     }},
    {kOpeningDelay + 6, [](Instance& self) { turn_handle(self, 15); }},
    {kOpeningDelay + 15, [](Instance& self) { turn_handle(self, 20); }},
    {kOpeningDelay + 65,
     [](Instance&) {
       g.halldraw = 19;
       g.pigrun = 21;
       room_goto(Rm::upshiprum);
     }},
};

}  // namespace

NYLA_ROWS(lock_part, kBackdrop)
NYLA_ROWS(lock_dial, kDial)
NYLA_ROWS(lock_handle, kHandle)
NYLA_ROWS(lock_arrow, kArrows)
NYLA_ROWS(lock_reset, kReset)

std::span<const LockStage> lock_combination() { return kCombination; }

// The clamp keeps the table index in range but does not wrap: -1 gives the angle of position 0,
// not of 31. The dial wraps its position before it asks.
double dial_angle(int position) { return kDialAngles[std::clamp(position, 0, kDialPositions - 1)]; }

// --- the controller ----------------------------------------------------------------------

void obj_lockysave::create() {
  nyla::create<obj_vibrate_ship>(x, y);
  // The dial's position and its running back are globals, so values left from before are cleared
  // here.
  g.lockturn = 0;
  g.reversin = 0;
  scene_controller::create();
}

void obj_lockysave::story_entry() { restart(); }

// Only the first stage opens; the others wait until the one before them is entered. The arrows'
// counts are kept apart from this and need their own recount.
void obj_lockysave::restart() {
  lock.fill(kStageWaiting);
  lock[0] = kStageOpen;
}

bool obj_lockysave::spoiled() const {
  return std::any_of(lock.begin(), lock.end(), [](Real s) { return s == kStageSpoiled; });
}

void obj_lockysave::step() {
  scene_controller::step();
  write<obj_hudpurse>(&Instance::image_alpha, 0);
  const bool open = std::all_of(lock.begin(), lock.end(), [](Real s) { return s == kStageEntered; });
  // g.hideall makes this run once: it is set just below, which also stops the arrows and the reset
  // during the opening.
  if (!open || g.hideall != 0) return;
  g.hideall = 1;
  each<lock_handle>([](lock_handle& h) { h.open(); });
}

void obj_lockysave::fields(FieldVisitor& v) {
  scene_controller::fields(v);
  for (int s = 0; s < kLockStages; ++s) v("lock_" + std::to_string(s + 1), lock[s]);
}

// --- the parts ---------------------------------------------------------------------------------

void lock_part::step() {
  if (pointer_over(*this)) g.item4 = kHoverLabel;
}

void lock_part::press(Button b) {
  if (b != Button::Left) return;
  // Without this check one click on an arrow would also set off the dial and the backdrop beneath
  // it.
  for (const char* over : row_of(*this).under)
    if (pointer_over_any(object_named(over))) return;
  pressed();
}

void lock_part::pressed() {
  const LockPartRow& r = row_of(*this);
  if (r.sound) play_effect(r.sound);
  if (r.thought > 0) caption_thought(r.thought);
}

// --- the arrows ----------------------------------------------------------------------------------

void lock_arrow::create() {
  image_speed = 0;
  image_index = 0;
  recount();
}

Arrow lock_arrow::arrow() const { return row_of(*this).turn > 0 ? Arrow::Left : Arrow::Right; }

bool lock_arrow::owns(int stage) const { return kCombination[stage].arrow == arrow(); }

// The count of -1 marks a stage as not this arrow's, or already entered, since only 0 enters a
// stage. The right arrow starts with 3, -1, -1, 5, -1 and the left with -1, 7, 2, -1, 4.
void lock_arrow::recount() {
  for (int s = 0; s < kLockStages; ++s) lCount[s] = owns(s) ? kCombination[s].presses : -1;
}

void lock_arrow::pressed() {
  if (!buttons_free()) return;
  lock_part::pressed();
  // The dial turns even when the lock is spoiled, so its movement does not tell the player of a
  // mistake.
  g.lockturn += row_of(*this).turn;
  image_index = 1;
  obj_lockysave* c = controller();
  if (!c) return;
  for (int s = 0; s < kLockStages; ++s) {
    if (c->lock[s] != kStageOpen) continue;
    if (!owns(s)) {
      // With every stage spoiled none is open, so later presses count for nothing. A fourth right
      // press at the start does this, as stage 2 wants the left arrow.
      c->lock.fill(kStageSpoiled);
      return;
    }
    if (lCount[s] > 0) lCount[s] -= 1;
  }
}

// A stage whose presses are all in is entered and opens the next.
void lock_arrow::step() {
  lock_part::step();
  obj_lockysave* c = controller();
  if (!c) return;
  for (int s = 0; s < kLockStages; ++s) {
    if (lCount[s] != 0) continue;
    c->lock[s] = kStageEntered;
    if (s + 1 < kLockStages) c->lock[s + 1] = kStageOpen;
    // Leaving the count at 0 would enter this stage again on each step and set the next one back
    // to open.
    lCount[s] = -1;
  }
}

// The release counts wherever the pointer is, so an arrow does not stay pressed when the pointer
// has slid off it.
void lock_arrow::global_release(Button b) {
  if (b == Button::Left) image_index = 0;
}

void lock_arrow::fields(FieldVisitor& v) {
  lock_part::fields(v);
  for (int s = 0; s < kLockStages; ++s) v("lCount_" + std::to_string(s + 1), lCount[s]);
}

// --- the reset ------------------------------------------------------------------------------------

void lock_reset::create() {
  image_speed = 0;
  image_index = 0;
}

void lock_reset::pressed() {
  if (!buttons_free()) return;
  lock_part::pressed();
  // This blocks further presses and lets the dial's step run the position back to 0.
  g.reversin = 1;
  image_index = 1;
}

void lock_reset::restart_soon() { alarm_[kRestartAlarm] = 1; }

void lock_reset::alarm(int n) {
  if (n != kRestartAlarm) return;
  image_index = 0;
  g.lockturn = 0;
  // Stages and counts go back together. With the stages alone restarted, an arrow pressed twice
  // out of three would need only one more press.
  if (obj_lockysave* c = controller()) c->restart();
  each<lock_arrow>([](lock_arrow& a) { a.recount(); });
}

// --- the dial ---------------------------------------------------------------------------------------

void lock_dial::step() {
  lock_part::step();
  wrap_dial();
  image_angle = dial_angle(g.lockturn.i());
  if (g.reversin != 1) return;
  // The dial runs back one position a step, always downwards: from 3 it takes three steps, from 31
  // it takes 31. At 0 already, it finishes in the same step.
  if (g.lockturn > 0) g.lockturn -= 1;
  if (g.lockturn == 0) {
    g.reversin = 0;
    each<lock_reset>([](lock_reset& r) { r.restart_soon(); });
  }
}

// --- the handle ---------------------------------------------------------------------------------------

void lock_handle::open() { turn.start(*this, kOpening, kTurnAlarm); }

// The opening's cues run on this object's alarm, so it has to be passed on to them.
void lock_handle::alarm(int n) { turn.alarm(*this, n); }

// --- the room ---------------------------------------------------------------------------------------

NYLA_ROOM({
    .code = Rm::lockroom,
    .controller = &obj_lockysave::object_id,
    .placed = placed_rows(kBackdrop, kDial, kHandle, kArrows, kReset),
    .blockers = closed_floor(),  // the dial lock
    .arrows = {Rm::upshiprum, Rm::none},
    .girl = {.x = -200, .y = 360},  // out of sight of the close view
})

}  // namespace nyla::game
