// The cockpit's instruments, its two doors and the book on the floor: small moving things that
// start afresh on every entry and keep nothing.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/walk.hpp"
#include "game/scenes/ship_lower/cockpitroom.hpp"

namespace nyla::game {

// Most of these objects run alone: create() picks a starting state, alarms time the changes, and
// step() moves or fades the picture a little each frame. Random waits and speeds keep them from
// moving in unison. The lights and doors take their places, timings and pictures from data rows,
// so one class serves several objects. The doors wait for open() or close(), which only arm an
// alarm that then plays the pictures. The book is the exception that touches shared state: it
// takes the focus and writes her thoughts into the caption globals.
NYLA_DEFINE(obj_cockpit_compil, .sprite = "spr_cockpit_compil")
NYLA_DEFINE(obj_cockpit_spiken, .sprite = "spr_cockpit_spiken")
NYLA_DEFINE(obj_cockpit_tinyspak, .sprite = "spr_cockpit_tinyspak")
NYLA_DEFINE(obj_cockpit_tspak, .sprite = "spr_cockpit_tspak")
NYLA_DEFINE(pulsing_light)
NYLA_DEFINE(obj_cockpit_bulb, .sprite = "spr_cockpit_bulb")
NYLA_DEFINE(obj_cockpit_tvflim, .sprite = "spr_cockpit_tvflim")
NYLA_DEFINE(obj_cockpit_spiral, .sprite = "spr_cockpit_spiral")
NYLA_DEFINE(obj_cockpit_nailskiva, .sprite = "spr_cockpit_nailskiva")
NYLA_DEFINE(obj_cockstar_grund, .sprite = "spr_cockstar_grund", .depth = 20)
NYLA_DEFINE(cockpit_door)
NYLA_DEFINE(obj_cockpit_bigfootbook, .sprite = "spr_cockpit_bigfootbook", .depth = kCloseupDepth)

namespace {

// The button is an object of its own, created by the book, and this row names the book as what it
// closes.
const CloseButtonRow kBookClose[] = {
    {.object = "obj_bigfootclose",
     .closes = {"obj_cockpit_bigfootbook"},
     .defaults = {.sprite = "spr_closeup_close", .depth = kCloseupButtonDepth}},
};
NYLA_ROWS(closeup_close, kBookClose)

constexpr int kNeedleTopMin = 8, kNeedleTopMax = 16;
// Added each frame, so a top speed of 8 takes about 80 frames from rest and 16 about 160. As
// braking may start after 60, the needle doesn't always reach its top.
constexpr double kNeedleGain = 0.1;
constexpr double kPointerReach = 35;
constexpr double kLeverTop = 258, kLeverBottom = 268;
// The rocker's two ends, with kRockerMid between their heights of 214 and 228 to tell which end it
// is at.
constexpr double kRockerTopX = 140, kRockerTopY = 214, kRockerLowX = 151, kRockerLowY = 228, kRockerMid = 220;
constexpr double kStarSpeed = 0.5, kStarsEnd = 390;

}  // namespace

// --- the spinning needle ---------------------------------------------------------------

void obj_cockpit_compil::create() {
  rodirr = choose({1, -1});
  spd = 0;
  movespd = irandom_range(kNeedleTopMin, kNeedleTopMax);
  alarm_[0] = irandom_range(60, 160);
}

void obj_cockpit_compil::alarm(int n) {
  // Doubling keeps the sign, so 1 becomes 2 and -1 becomes -2: the same direction, now braking.
  // The test leaves a needle that is stopped or already braking alone.
  if (n == 0 && (rodirr == 1 || rodirr == -1)) rodirr = rodirr * 2;  // it brakes
  if (n == 1) {
    rodirr = choose({1, -1});
    movespd = irandom_range(kNeedleTopMin, kNeedleTopMax);
  }
}

void obj_cockpit_compil::step() {
  // Alarm 1 gives a new direction on the next frame, well before alarm 0, at least 60 frames away,
  // asks for the next braking.
  const auto stopped = [this] {
    rodirr = 0;
    alarm_[1] = 1;
    alarm_[0] = irandom_range(60, 120);
  };
  if (rodirr == 1 && spd < movespd) spd += kNeedleGain;
  if (rodirr == -1 && spd > -movespd) spd -= kNeedleGain;
  if (rodirr == 2) {
    if (spd > 0) spd -= kNeedleGain;
    if (spd <= 0) stopped();
  }
  if (rodirr == -2) {
    if (spd < 0) spd += kNeedleGain;
    if (spd >= 0) stopped();
  }
  image_angle += spd;
}

// --- the swinging pointer --------------------------------------------------------------

void obj_cockpit_spiken::create() {
  gugalin = 1;
  image_angle = 0;
}

// Alarm 0 ends the rest on the positive side and sends the pointer back; alarm 1 ends the one on
// the negative side.
void obj_cockpit_spiken::alarm(int n) { gugalin = n == 0 ? 2 : 1; }

// The reach is tested before the move, so the pointer can pass it: from 34 a step of 5 ends at 39.
// It then rests with gugalin 0 for 2 to 10 frames, until the alarm for that side.
void obj_cockpit_spiken::step() {
  if (gugalin == 1) {
    if (image_angle < kPointerReach) {
      image_angle += choose({3, 4, 5, 1});
    } else {
      gugalin = 0;
      alarm_[0] = irandom_range(2, 10);
    }
  } else if (gugalin == 2) {
    if (image_angle > -kPointerReach) {
      image_angle -= choose({3, 4, 5, 1});
    } else {
      gugalin = 0;
      alarm_[1] = irandom_range(2, 10);
    }
  }
}

// --- the sliding lever -----------------------------------------------------------------

void obj_cockpit_tinyspak::create() {
  y = choose({kLeverTop, kLeverBottom});
  up = 0;
  alarm_[0] = 1;
}

// Runs once, a frame after creation, to send the lever away from the end it was placed at. An up
// of 1 makes y grow, which is down the screen.
void obj_cockpit_tinyspak::alarm(int) { up = y == kLeverTop ? 1 : -1; }

// The 10 pixels between the ends take 50 to 200 moves of 0.05 to 0.2, and at each end one frame
// passes without movement while the direction changes.
void obj_cockpit_tinyspak::step() {
  if (up == 1) {
    if (y < kLeverBottom)
      y += random().random_range(0.05, 0.2);
    else
      up = -1;
  } else if (up == -1) {
    if (y > kLeverTop)
      y -= random().random_range(0.05, 0.2);
    else
      up = 1;
  }
}

// --- the rocking lever ---------------------------------------------------------------

void obj_cockpit_tspak::create() {
  x = kRockerTopX;
  y = kRockerTopY;
  gogo = 0;
  alarm_[0] = 1;
}

// A stroke to the other end at 1 or 2 pixels a frame, slowing evenly to between half and the
// whole of that speed.
void obj_cockpit_tspak::alarm(int n) {
  if (n == 0) {
    spd = choose({1, 2});
    // From 228 the goal is the top, as 228 is over 220; from 214, where create() puts it, the goal
    // is the low end.
    const bool to_top = y > kRockerMid;
    start_open_path(*this, spakpath,
                    {{to_top ? kRockerTopX : kRockerLowX, to_top ? kRockerTopY : kRockerLowY,
                      static_cast<double>(irandom_range(50, 100))}},
                    spd, true);
    // Clears gogo a frame after the start, so that the end of this new stroke is heard.
    alarm_[1] = 1;
  }
  if (n == 1) gogo = 0;
}

// gogo lets one call through per stroke. The path is released before alarm 0 builds the next one
// in the same spakpath.
void obj_cockpit_tspak::path_end() {
  if (gogo != 0) return;
  gogo = 1;
  release_path(spakpath);
  alarm_[0] = 1;
}

// Covers a lever removed in the middle of a stroke.
void obj_cockpit_tspak::cleanup() { release_path(spakpath); }

// --- the pulsing lights ----------------------------------------------------------------

void pulsing_light::create() {
  // Negative values in the row mean leave as placed: below 0, moves_to_x keeps the position and
  // start_alpha the opacity. Zero is a real value for both.
  const LightRow& r = *row<LightRow>();
  if (r.moves_to_x >= 0) {
    x = r.moves_to_x;
    y = r.moves_to_y;
  }
  if (r.start_alpha >= 0) image_alpha = r.start_alpha;
  fadeup = fadedown = 0;
  alarm_[0] = r.first_after;
}

// A row with one span has a fixed rhythm; with several, each rise and each fall draws its own. The
// list needs at least one entry.
int pulsing_light::span() const {
  const std::vector<int>& s = row<LightRow>()->spans;
  return s.size() == 1 ? s.front()
                       : s[static_cast<std::size_t>(irandom_range(0, static_cast<int>(s.size()) - 1))];
}

// Alarm 0 starts a rise, alarm 1 turns it into a fall, which turns into the next rise.
void pulsing_light::alarm(int n) {
  fadeup = n != 1 ? 1 : 0;
  fadedown = n == 1 ? 1 : 0;
  alarm_[n == 1 ? 0 : 1] = span();
}

void pulsing_light::step() {
  const LightRow& r = *row<LightRow>();
  // The limits are exact: with a top of 1 and a step of 0.3, an opacity of 0.9 goes to 1, not 1.2.
  // The light then holds there until the alarm turns it, or turns early if the span is too short.
  if (fadeup == 1 && image_alpha < r.top) image_alpha = std::min(r.top, image_alpha.v + r.step);
  if (fadedown == 1 && image_alpha > r.bottom) image_alpha = std::max(r.bottom, image_alpha.v - r.step);
}

// --- the flickering bulb ---------------------------------------------------------------

void obj_cockpit_bulb::create() {
  image_alpha = 1;
  fade = 0;
  alarm_[0] = irandom_range(30, 160);
}

void obj_cockpit_bulb::alarm(int) { fade = 1; }

// After the first steady wait it never rests again, as fade only swaps between 1 and -1. The turn
// comes after the change, so the opacity may dip a little under 0.7 or rise a little over 1.
void obj_cockpit_bulb::step() {
  if (fade == 1) {
    image_alpha -= random().random_range(0.05, 0.1);
    if (image_alpha <= 0.7) fade = -1;
  } else if (fade == -1) {
    image_alpha += random().random_range(0.05, 0.1);
    if (image_alpha >= 1) fade = 1;
  }
}

// --- the television --------------------------------------------------------------------

void obj_cockpit_tvflim::create() { alarm(0); }

// Sets its own alarm again, so the film changes speed every 10 to 30 frames; create() calls it
// directly to start the chain.
void obj_cockpit_tvflim::alarm(int) {
  image_speed = random().random_range(0.1, 0.5);
  alarm_[0] = irandom_range(10, 30);
}

void obj_cockpit_spiral::create() { image_speed = 0.5; }

// --- the gramophone record -------------------------------------------------------------

void obj_cockpit_nailskiva::create() { image_speed = 0; }

void obj_cockpit_nailskiva::step() {
  static const SoundId tune = world().sound("m_itjas");
  // The record turns only while the tune is heard and g.pc is under 25; from 25 on it stands still
  // even if the tune plays.
  image_speed = g.pc < 25 && audio().is_playing(tune) ? 0.5 : 0;
}

// --- the stars beyond the windows ------------------------------------------------------

void obj_cockstar_grund::create() {
  // Remembers the starting place, because x moves on and the successor needs the original.
  xx = x;
  yy = y;
  set_hspeed(kStarSpeed);
}

void obj_cockstar_grund::step() {
  if (x <= kStarsEnd) return;
  // Its successor starts where it started.
  auto& next = nyla::create<obj_cockstar_grund>(xx, yy);
  next.xx = xx;
  next.yy = yy;
  instance_destroy();
}

// --- the doors -------------------------------------------------------------------------

namespace {
// Alarm 0 opens, alarm 4 closes; each movement then steps on alarm 1.
constexpr int kDoorOpens = 0, kDoorCloses = 4, kDoorStep = 1;
}  // namespace

void cockpit_door::create() {
  const DoorRow& r = *row<DoorRow>();
  // The row's story member points at a field of g; a value of 20 or more shows the door open from
  // the start, without sound or movement.
  sprite_index = world().sprite(g.*r.story >= 20 ? r.open : r.closed);
  image_speed = 0;
  spd = 3;
  shown = 0;
  moving = 0;
}

bool cockpit_door::shows(const char* picture) const { return sprite_index == world().sprite(picture); }

void cockpit_door::open() { alarm_[kDoorOpens] = 1; }
void cockpit_door::close() { alarm_[kDoorCloses] = 1; }
// Changes the picture at once, with neither the sound nor the movement that open() brings.
void cockpit_door::show_open() { sprite_index = world().sprite(row<DoorRow>()->open); }

void cockpit_door::alarm(int n) {
  const DoorRow& r = *row<DoorRow>();
  if (n == kDoorOpens || n == kDoorCloses) {
    play_effect("snd_opendaderadoor", random().random_range(0.9, 1));
    moving = n == kDoorOpens ? 1 : -1;
    // The increment below makes this 0, so the first picture shows in the same alarm as the sound.
    // A sequence of 4 then shows pictures 1, 2 and 3 at intervals of 3 frames, and after the last
    // moving returns to 0.
    shown = -1;
  } else if (n != kDoorStep) {
    return;
  }
  const std::vector<const char*>& seq = moving == 1 ? r.opening : r.closing;
  shown += 1;
  if (moving == 0 || shown >= static_cast<int>(seq.size())) return;
  sprite_index = world().sprite(seq[static_cast<std::size_t>(shown.i())]);
  if (shown + 1 < static_cast<int>(seq.size()))
    alarm_[kDoorStep] = spd.i();
  else
    moving = 0;
}

// --- the book on the floor -------------------------------------------------------------

void obj_cockpit_bigfootbook::create() {
  World& w = world();
  // Button and book are placed from the view's corner, so they appear at the same spot on screen
  // wherever the room is scrolled.
  create_named("obj_bigfootclose", w.view_x + 693, w.view_y + 55);
  x = w.view_x + kCloseupX;
  y = w.view_y + kCloseupY;
  g.focus = 1;
  g.hideall = 1;
  clicked = 0;
  image_speed = 0;
  play_ui_sound("snd_openpaper3");
}

void obj_cockpit_bigfootbook::step() { closeup_hover(*this); }

// A left click shows the thought for clicked: 0 gives 32, 1 gives 164, and 2 or more stays at 165.
// The count isn't changed here but handed to next_remark 5 frames later, so another click before
// then shows the same thought and restarts the wait.
void obj_cockpit_bigfootbook::press(Button b) {
  static constexpr int kThoughts[] = {32, 164, 165};
  if (b != Button::Left) return;
  g.message4 = kThoughts[std::clamp(clicked.i(), 0, 2)];
  g.messagetime = kCaptionTime;
  g.stringpos = 0;
  alarm_[kRemarkAlarm] = 5;
  ask_stand();
}

void obj_cockpit_bigfootbook::alarm(int n) {
  if (n == kRemarkAlarm) next_remark(clicked, 2);
}

}  // namespace nyla::game
