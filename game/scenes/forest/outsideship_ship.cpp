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
          set_door_alarm(kDoorOpenAlarm, 1);
        else if (door_fully_open())
          set_door_alarm(kDoorCloseAlarm, 1);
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
void set_door_alarm(int alarm, int frames) {
  each<ship_door>([&](ship_door& d) { d.alarm_[alarm] = frames; });
}
}  // namespace outside

namespace {
constexpr int kBoardAlarm = 7, kGetInAlarm = 8;
}

NYLA_DEFINE(ship_door)

void ship_door::create() {
  scene_spot::create();
  image_index = 0;
  image_speed = 0;
  spd = 3;
}

void ship_door::fields(FieldVisitor& v) {
  scene_spot::fields(v);
  v("spd", spd);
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
      alarm_[kDoorOpenAlarm] = spd.i();
      return;
    case kDoorCloseAlarm:
      if (image_index <= 0) return;
      image_index -= 1;
      alarm_[kDoorCloseAlarm] = spd.i();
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

// A cogwheel turning by `turn` degrees every 3 frames.
struct cog : ship_parent {
  NYLA_OBJECT(cog, ship_parent)
  void create() override { alarm_[0] = 3; }
  void alarm(int) override {
    image_angle += turn();
    alarm_[0] = 3;
  }
  virtual double turn() const { return 4; }
};
NYLA_DEFINE(cog)
struct obj_itshipout_cog1 : cog {
  NYLA_OBJECT(obj_itshipout_cog1, cog)
};
NYLA_DEFINE(obj_itshipout_cog1, .sprite = "spr_itshipout_cog1", .depth = 17)
struct obj_itshipout_cog2 : cog {
  NYLA_OBJECT(obj_itshipout_cog2, cog)
  double turn() const override { return -4; }
};
NYLA_DEFINE(obj_itshipout_cog2, .sprite = "spr_itshipout_cog2", .depth = 17)

// The eye's lid: shuts now and then with a whirr, the light going out while it is shut.
struct obj_itshipout_eyeblink : ship_parent {
  NYLA_OBJECT(obj_itshipout_eyeblink, ship_parent)
  Real closing = 1;
  void create() override {
    image_index = 0;
    image_speed = 0;
    alarm_[0] = irandom_range(60, 120);
  }
  void alarm(int) override {
    const auto light = [](double a) { write_named_alpha("obj_itshipout_eyelajt", a); };
    if (closing == 1) {
      if (image_index < last_frame(*this)) {
        image_index += 1;
        alarm_[0] = 3;
        return;
      }
      play_effect("snd_eyecam", random().random_range(0.9, 1.05));
      light(0);
      closing = 0;
      alarm_[0] = 3;
      return;
    }
    if (image_index > 0) {
      image_index -= 1;
      if (image_index > 0) {
        alarm_[0] = 3;
        return;
      }
    }
    light(0.5);
    closing = 1;
    alarm_[0] = irandom_range(120, 220);
  }
  static void write_named_alpha(std::string_view name, double a) {
    const ObjectId obj = object_named(name);
    if (obj != kNoObject) world().each(obj, [&](Instance& i) { i.image_alpha = a; });
  }
  NYLA_FIELDS(closing)
};
NYLA_DEFINE(obj_itshipout_eyeblink, .sprite = "spr_itshipout_eyeblink", .depth = 15)

// A lamp lit for 5 frames at each flash; alarm 0 flashes, alarm 1 puts it out.
struct flashing_lamp : ship_parent {
  NYLA_OBJECT(flashing_lamp, ship_parent)
  void alarm(int n) override {
    if (n == 1) {
      image_alpha = 0;
      return;
    }
    image_alpha = 1;
    alarm_[1] = 5;
    alarm_[0] = next_gap();
  }
  virtual int next_gap() { return 25; }
};
NYLA_DEFINE(flashing_lamp)
struct obj_itshipout_singlight : flashing_lamp {
  NYLA_OBJECT(obj_itshipout_singlight, flashing_lamp)
  void create() override {
    image_alpha = choose({1.0, 0.0});
    alarm_[0] = irandom_range(5, 30);
  }
  int next_gap() override { return irandom_range(10, 30); }
};
NYLA_DEFINE(obj_itshipout_singlight, .sprite = "spr_itshipout_singlight", .depth = 15)
struct obj_itshipout_dblightorange : flashing_lamp {
  NYLA_OBJECT(obj_itshipout_dblightorange, flashing_lamp)
  void create() override {
    image_alpha = 0;
    alarm_[0] = 15;
  }
  int next_gap() override { return 25; }
};
NYLA_DEFINE(obj_itshipout_dblightorange, .sprite = "spr_itshipout_dblightorange", .depth = 15)
struct obj_itshipout_dblightblue : flashing_lamp {
  NYLA_OBJECT(obj_itshipout_dblightblue, flashing_lamp)
  Real beat = 0;
  void create() override {
    image_alpha = 0;
    beat = 0;
    alarm_[0] = 30;
  }
  int next_gap() override {
    static constexpr int kRhythm[] = {35, 35, 125, 10, 90};
    const int gap = kRhythm[beat.i() % 5];
    beat = (beat.i() + 1) % 5;
    return gap;
  }
  NYLA_FIELDS(beat)
};
NYLA_DEFINE(obj_itshipout_dblightblue, .sprite = "spr_itshipout_dblightblue", .depth = 15)

// A meter's needle: rises to 40 degrees, pauses, falls to -40, pauses, rises again.
struct meter : ship_parent {
  NYLA_OBJECT(meter, ship_parent)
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
  void alarm(int) override { gugalin = after; }
  void pause(int then) {
    gugalin = 0;
    after = then;
    alarm_[0] = irandom_range(2, 10);
  }
  virtual double stride() { return choose({3.0, 4.0, 5.0, 1.0}); }
  NYLA_FIELDS(gugalin, after)
};
NYLA_DEFINE(meter)
struct obj_itshipout_meterred : meter {
  NYLA_OBJECT(obj_itshipout_meterred, meter)
  void create() override { gugalin = 1; }
};
NYLA_DEFINE(obj_itshipout_meterred, .sprite = "spr_itshipout_meter", .depth = 15)
struct obj_itshipout_metergreen : meter {
  NYLA_OBJECT(obj_itshipout_metergreen, meter)
  void create() override { gugalin = 2; }
  double stride() override { return choose({3.0, 4.0, 5.0, 2.0}); }
};
NYLA_DEFINE(obj_itshipout_metergreen, .sprite = "spr_itshipout_meter", .depth = 15)

// The bird's wing: two flaps of 10 degrees, 5 frames apart.
struct obj_itshipout_pipivinge : ship_parent {
  NYLA_OBJECT(obj_itshipout_pipivinge, ship_parent)
  Real flap = 0;
  void alarm(int n) override {
    if (n != 0) return;
    image_angle = flap.i() % 2 == 0 ? 10 : 0;
    flap += 1;
    if (flap < 4)
      alarm_[0] = 5;
    else
      flap = 0;
  }
  NYLA_FIELDS(flap)
};
NYLA_DEFINE(obj_itshipout_pipivinge, .sprite = "spr_itshipout_pipivinge", .depth = 14)

// The bird's head: now and then it lifts, chirps and flaps its wing.
struct obj_itshipout_pipihead : ship_parent {
  NYLA_OBJECT(obj_itshipout_pipihead, ship_parent)
  Real firsty = 0;
  void create() override {
    firsty = y;
    alarm_[0] = irandom_range(60, 120);
  }
  void alarm(int n) override {
    if (n == 0) {
      y = firsty - 3;
      play_effect("snd_metalbird", random().random_range(0.9, 1));
      each<obj_itshipout_pipivinge>([](obj_itshipout_pipivinge& w) { w.alarm_[0] = 1; });
      alarm_[1] = 5;
    } else if (n == 1) {
      y = firsty;
      alarm_[0] = irandom_range(150, 300);
    }
  }
  NYLA_FIELDS(firsty)
};
NYLA_DEFINE(obj_itshipout_pipihead, .sprite = "spr_itshipout_pipihead", .depth = 14)

}  // namespace

}  // namespace nyla::game
