// The flying ship's exterior: its hot spots, the lever that swings the arm, the door, and the
// parts that move by themselves.
#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/outsideship.hpp"
#include "game/scenes/forest/outsideship_parts.hpp"

namespace nyla::game {

using namespace outside;
using P = player_parent;

NYLA_DEFINE(ship_parent)

// --- the hot spots ---------------------------------------------------------------------

NYLA_DEFINE(ship_horn)
bool ship_horn::takes_press() const { return scene_spot::takes_press() && g.insanemode == 0; }

// --- the lever and its arm ---------------------------------------------------------------

namespace {
constexpr int kPullAlarm = 4;
constexpr double kArmTurn = 12, kArmLow = -46, kArmHigh = 46;
}  // namespace

NYLA_DEFINE(ship_lever)

// Once the door can open, the lever always says its first thought.
void ship_lever::answer() {
  if (g.secondplay >= 15)
    caption_thought(current().thoughts.front());
  else
    say_next_thought();
  alarm_[kPullAlarm] = 1;
}

// Every arrival, with an item or without, ends in the girl's pull.
void ship_lever::alarm(int n) {
  if (n != kPullAlarm) {
    scene_spot::alarm(n);
    return;
  }
  write<player_parent>(&P::pickup, 1);
  if (g.secondplay < 15) return;
  each<obj_itshipout_spak2>([](obj_itshipout_spak2& arm) {
    if (arm.pullah != 0) return;
    arm.pullah = 1;
    play_effect("snd_pullever");
  });
}

NYLA_DEFINE(obj_itshipout_spak2, .sprite = "spr_itshipout_spak2", .depth = 14)

void obj_itshipout_spak2::create() {
  pullah = 0;
  image_angle = 45;
}

void obj_itshipout_spak2::step() {
  if (pullah == 1) {
    if (image_angle > kArmLow) {
      image_angle -= kArmTurn;
    } else {
      pullah = -1;
      // A door still on its way is left alone.
      if (const Instance* door = the<ship_door>()) {
        if (door->image_index == 0)
          door_opens(1);
        else if (door_fully_open())
          door_closes(1);
      }
    }
  } else if (pullah == -1) {
    if (image_angle < kArmHigh)
      image_angle += kArmTurn;
    else
      pullah = 0;
  }
}

// --- the door ----------------------------------------------------------------------------

namespace outside {
bool door_fully_open() {
  const Instance* door = the<ship_door>();
  return door && door->image_index == last_frame(*door);
}
void door_opens(int frames) {
  each<ship_door>([&](ship_door& d) { d.move_in(kDoorOpenAlarm, frames); });
}
void door_closes(int frames) {
  each<ship_door>([&](ship_door& d) { d.move_in(kDoorCloseAlarm, frames); });
}
}  // namespace outside

namespace {
constexpr int kBoardAlarm = 7, kGetInAlarm = 8;
}

NYLA_DEFINE(ship_door)

void ship_door::create() {
  scene_spot::create();
  stand_still(*this);
  spd = 3;
}

// Only the fully open door lets her in; the cat follows her to it.
void ship_door::answer() {
  if (!door_fully_open()) {
    scene_spot::answer();
    return;
  }
  g.hideall = 1;
  g.catstoppedmoving = -1;
  nyla::create<obj_catpoint>(kShipDoorX, kShipDoorY);
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.clicked = 0;
  write<player_parent>(&P::direction, 180);
  alarm_[kBoardAlarm] = 1;
}

void ship_door::alarm(int n) {
  switch (n) {
    case kDoorOpenAlarm:
      if (image_index >= last_frame(*this)) return;
      if (image_index == 1) play_effect("snd_opendaderadoor", random().random_range(0.9, 1));
      image_index += 1;
      move_in(kDoorOpenAlarm, spd.i());
      return;
    case kDoorCloseAlarm:
      if (image_index <= 0) return;
      image_index -= 1;
      move_in(kDoorCloseAlarm, spd.i());
      return;
    case kBoardAlarm:
      write<player_parent>(&P::smile, 1);
      g.hideall = 1;
      alarm_[kGetInAlarm] = 2;
      return;
    case kGetInAlarm: replace_all("obj_nyla_smile", "obj_nylagetinship"); return;
    default: scene_spot::alarm(n);
  }
}

void ship_door::step() {
  scene_spot::step();
  if (g.hideall == 1 && g.catstoppedmoving == -2) {
    g.catstoppedmoving = 1;
    replace_all(read<midnight_parent>(&midnight_parent::catinst, kNoObject), "obj_midwalkship");
  }
}

// --- the parts that move by themselves ------------------------------------------------------

namespace {

struct obj_itshipout_ventflakt : ship_parent {
  NYLA_OBJECT(obj_itshipout_ventflakt, ship_parent)
  void step() override { image_angle += 6; }
};
NYLA_DEFINE(obj_itshipout_ventflakt, .sprite = "spr_itshipout_ventflakt", .depth = 17)

// A cogwheel turning 4 degrees every 3 frames, one way or the other.
int turns(Instance& cog, double by) {
  cog.image_angle += by;
  return 3;
}

// A lamp lit for 5 frames at each flash, the next flash `gap` frames after it (drawn at
// the flash).
int flashes(Instance& lamp, int (*gap)(ship_part&)) {
  auto& l = static_cast<ship_part&>(lamp);
  if (l.lit == 1) {
    l.lit = 0;
    l.image_alpha = 0;
    return l.rest.i();
  }
  l.lit = 1;
  l.image_alpha = 1;
  l.rest = gap(l) - 5;
  return 5;
}
constexpr int kRhythm[] = {35, 35, 125, 10, 90};
int blue_rhythm(ship_part& l) {
  const int gap = kRhythm[l.state.i() % 5];
  l.state = (l.state.i() + 1) % 5;
  return gap;
}

// The eye's lid: shuts now and then with a whirr, the light going out while it is shut.
int eye_blinks(Instance& eye) {
  auto& e = static_cast<ship_part&>(eye);
  const auto light = [](double a) { set_alpha("obj_itshipout_eyelajt", a); };
  if (e.state == 0) {  // closing
    if (e.image_index < last_frame(e)) {
      e.image_index += 1;
      return 3;
    }
    play_effect("snd_eyecam", random().random_range(0.9, 1.05));
    light(0);
    e.state = 1;
    return 3;
  }
  if (e.image_index > 0) {
    e.image_index -= 1;
    if (e.image_index > 0) return 3;
  }
  light(0.5);
  e.state = 0;
  return irandom_range(120, 220);
}

// The bird's wing: two flaps of 10 degrees, 5 frames apart, when its head starts it.
int wing_flaps(Instance& wing) {
  auto& w = static_cast<ship_part&>(wing);
  w.image_angle = w.state.i() % 2 == 0 ? 10 : 0;
  w.state += 1;
  if (w.state < 4) return 5;
  w.state = 0;
  return 0;
}
// The bird's head: now and then it lifts, chirps and flaps its wing.
int head_lifts(Instance& head) {
  auto& h = static_cast<ship_part&>(head);
  if (h.state == 0) {
    h.state = 1;
    h.y = h.rest - 3;
    play_effect("snd_metalbird", random().random_range(0.9, 1));
    start_ticking("obj_itshipout_pipivinge", 1);
    return 5;
  }
  h.state = 0;
  h.y = h.rest;
  return irandom_range(150, 300);
}

const TickRow kParts[] = {
    {.object = "obj_itshipout_cog1",
     .defaults = {.sprite = "spr_itshipout_cog1", .depth = 17},
     .every = 3,
     .tick = [](Instance& c) { return turns(c, 4); }},
    {.object = "obj_itshipout_cog2",
     .defaults = {.sprite = "spr_itshipout_cog2", .depth = 17},
     .every = 3,
     .tick = [](Instance& c) { return turns(c, -4); }},
    {.object = "obj_itshipout_eyeblink",
     .defaults = {.sprite = "spr_itshipout_eyeblink", .depth = 15},
     .first = [] { return irandom_range(60, 120); },
     .on_create = [](Instance& e) { e.image_speed = 0; },
     .tick = eye_blinks},
    {.object = "obj_itshipout_singlight",
     .defaults = {.sprite = "spr_itshipout_singlight", .depth = 15},
     .first = [] { return irandom_range(5, 30); },
     .on_create =
         [](Instance& l) {
           l.image_alpha = choose({1.0, 0.0});
         },
     .tick = [](Instance& l) { return flashes(l, [](ship_part&) { return irandom_range(10, 30); }); }},
    {.object = "obj_itshipout_dblightorange",
     .defaults = {.sprite = "spr_itshipout_dblightorange", .depth = 15},
     .every = 15,
     .on_create = [](Instance& l) { l.image_alpha = 0; },
     .tick = [](Instance& l) { return flashes(l, [](ship_part&) { return 25; }); }},
    {.object = "obj_itshipout_dblightblue",
     .defaults = {.sprite = "spr_itshipout_dblightblue", .depth = 15},
     .every = 30,
     .on_create = [](Instance& l) { l.image_alpha = 0; },
     .tick = [](Instance& l) { return flashes(l, blue_rhythm); }},
    {.object = "obj_itshipout_pipivinge",
     .defaults = {.sprite = "spr_itshipout_pipivinge", .depth = 14},
     .tick = wing_flaps},
    {.object = "obj_itshipout_pipihead",
     .defaults = {.sprite = "spr_itshipout_pipihead", .depth = 14},
     .first = [] { return irandom_range(60, 120); },
     .on_create = [](Instance& h) { static_cast<ship_part&>(h).rest = h.y; },
     .tick = head_lifts},
};

// A meter's needle: rises to 40 degrees, pauses, falls to -40, pauses, rises again.
struct meter : ship_part {
  NYLA_OBJECT(meter, ship_part)
  Real gugalin = 1;  // 1 rising, 2 falling, 0 pausing
  Real after = 2;    // where it goes after the pause
  void step() override {
    if (gugalin == 1) {
      if (image_angle < 40)
        image_angle += stride();
      else
        pause(2);
    } else if (gugalin == 2) {
      if (image_angle > -40)
        image_angle -= stride();
      else
        pause(1);
    }
  }
  void pause(int then) {
    gugalin = 0;
    after = then;
    start_ticking(irandom_range(2, 10));
  }
  virtual double stride() { return choose({3.0, 4.0, 5.0, 1.0}); }
  NYLA_FIELDS(gugalin, after)
};
const TickRow kMeter{.tick = [](Instance& m) {
  static_cast<meter&>(m).gugalin = static_cast<meter&>(m).after;
  return 0;
}};
NYLA_DEFINE(meter)
struct obj_itshipout_meterred : meter {
  NYLA_OBJECT(obj_itshipout_meterred, meter)
  const TickRow* tick_row() const override { return &kMeter; }
  void create() override { gugalin = 1; }
};
NYLA_DEFINE(obj_itshipout_meterred, .sprite = "spr_itshipout_meter", .depth = 15)
struct obj_itshipout_metergreen : meter {
  NYLA_OBJECT(obj_itshipout_metergreen, meter)
  const TickRow* tick_row() const override { return &kMeter; }
  void create() override { gugalin = 2; }
  double stride() override { return choose({3.0, 4.0, 5.0, 2.0}); }
};
NYLA_DEFINE(obj_itshipout_metergreen, .sprite = "spr_itshipout_meter", .depth = 15)

}  // namespace

NYLA_DEFINE(ship_part)
NYLA_ROWS(ship_part, kParts)

}  // namespace nyla::game
