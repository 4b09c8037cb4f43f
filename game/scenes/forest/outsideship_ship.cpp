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
NYLA_DEFINE(ship_spot)

namespace {

bool from15() { return g.secondplay >= 15; }
bool sane() { return g.insanemode == 0; }
bool sane_from15() { return sane() && from15(); }

// The vent, panel, button, horn and cogwheels share one stand point; so do the lights, the
// horn's other end and the bird, and the eye and the door.
constexpr double kVentX = 330, kVentY = 390, kLightsX = 450, kLightsY = 350, kDoorX = 350, kDoorY = 375;

HotspotState thoughts(int label, std::vector<int> ids) {
  return {.label = label, .thoughts = std::move(ids), .refusal_pose = &P::pickup};
}

// Function statics: the room's placements read them while the program starts.
const std::vector<ShipSpot>& ship_spots() {
  static const std::vector<ShipSpot> spots = {
      {.spot = {.object = "obj_itshipout_vent",
                .defaults = {.sprite = "spr_itshipout_vent", .depth = 18},
                .x = 94,
                .y = 296,
                .id = 1,
                .xx = kVentX,
                .yy = kVentY,
                .eye_x = 124,
                .eye_y = 282,
                .facing = 180,
                .active = from15,
                .states = {thoughts(10, {30})}},
       .gestures = {&P::wonder}},
      {.spot = {.object = "obj_itshipout_panel",
                .defaults = {.sprite = "spr_itshipout_panel", .visible = false},
                .x = 84,
                .y = 190,
                .id = 2,
                .xx = kVentX,
                .yy = kVentY,
                .eye_x = 114,
                .eye_y = 179,
                .facing = 180,
                .active = sane_from15,
                .states = {thoughts(11, {33})}},
       .gestures = {&P::wonder}},
      {.spot = {.object = "obj_itshipout_buttonclick",
                .defaults = {.sprite = "spr_itshipout_buttonclick", .visible = false},
                .x = 181,
                .y = 205,
                .id = 3,
                .xx = kVentX,
                .yy = kVentY,
                .eye_x = 196,
                .eye_y = 194,
                .facing = 180,
                .active = sane_from15,
                .states = {thoughts(12, {36})}},
       .gestures = {&P::wonder}},
      {.spot = {.object = "obj_itshipout_cogclick",
                .defaults = {.sprite = "spr_itshipout_cogclick", .visible = false},
                .x = 135,
                .y = 265,
                .id = 5,
                .xx = kVentX,
                .yy = kVentY,
                .eye_x = 169,
                .eye_y = 254,
                .facing = 180,
                .active = sane_from15,
                .states = {thoughts(14, {42})}},
       .gestures = {&P::wonder}},
      {.spot = {.object = "obj_itshipout_eyebas",
                .defaults = {.sprite = "spr_itshipout_eyebas", .depth = 16},
                .x = 248,
                .y = 134,
                .id = 7,
                .xx = kDoorX,
                .yy = kDoorY,
                .eye_x = 270,
                .eye_y = 124,
                .facing = 180,
                .states = {thoughts(16, {48, 49, 50})}},
       .gestures = {&P::wonder, &P::roid, &P::smile}},
      {.spot = {.object = "obj_itshipout_lajts",
                .defaults = {.sprite = "spr_itshipout_lajts", .visible = false},
                .x = 304,
                .y = 260,
                .id = 8,
                .xx = kLightsX,
                .yy = kLightsY,
                .eye_x = 334,
                .eye_y = 250,
                .facing = 180,
                .active = sane,
                .states = {thoughts(17, {51, 52, 53})}},
       .gestures = {&P::wonder, &P::roid, &P::smile}},
      {.spot = {.object = "obj_itshipout_chuchu",
                .defaults = {.sprite = "spr_itshipout_chuchu", .visible = false},
                .x = 322,
                .y = 156,
                .id = 10,
                .xx = kLightsX,
                .yy = kLightsY,
                .eye_x = 342,
                .eye_y = 146,
                .facing = 180,
                .active = sane,
                .states = {thoughts(13, {39})}},
       .gestures = {&P::wonder}},
      {.spot = {.object = "obj_itshipout_birdy",
                .defaults = {.sprite = "spr_itshipout_birdy", .visible = false},
                .x = 356,
                .y = 190,
                .id = 11,
                .xx = kLightsX,
                .yy = kLightsY,
                .eye_x = 380,
                .eye_y = 180,
                .facing = 180,
                .active = sane,
                .states = {thoughts(19, {57, 58, 59})}},
       .gestures = {&P::wonder, &P::roid, &P::smile}},
  };
  return spots;
}

// Only the horn's press is limited to sane mode; its label, eye and arrival act in both.
const ShipSpot& horn() {
  static const ShipSpot s{.spot = {.object = "obj_itshipout_hornclick",
                                   .x = 190,
                                   .y = 118,
                                   .id = 4,
                                   .xx = kVentX,
                                   .yy = kVentY,
                                   .eye_x = 213,
                                   .eye_y = 107,
                                   .facing = 180,
                                   .active = from15,
                                   .states = {thoughts(13, {39})}},
                          .gestures = {&P::wonder}};
  return s;
}
const ShipSpot& lever() {
  static const ShipSpot s{.spot = {.object = "obj_itshipout_spak",
                                   .x = 314,
                                   .y = 230,
                                   .id = 9,
                                   .xx = 365,
                                   .yy = 336,
                                   .eye_x = 326,
                                   .eye_y = 220,
                                   .facing = 180,
                                   .active = sane,
                                   .states = {thoughts(18, {54, 55, 56})}}};
  return s;
}
const ShipSpot& door() {
  static const ShipSpot s{.spot = {.object = "obj_itshipout_door",
                                   .x = 232,
                                   .y = 190,
                                   .id = 6,
                                   .xx = kDoorX,
                                   .yy = kDoorY,
                                   .eye_x = 264,
                                   .eye_y = 180,
                                   .facing = 180,
                                   .active = from15,
                                   .states = {thoughts(15, {45})}},
                          .gestures = {&P::pickup}};
  return s;
}

bool register_spots() {
  for (const ShipSpot& s : ship_spots()) register_row_object<ship_spot>(s.spot.object, &s, s.spot.defaults);
  return true;
}
[[maybe_unused]] const bool kSpotsRegistered = register_spots();

}  // namespace

// --- the hot spots ---------------------------------------------------------------------

const ShipSpot& ship_spot::ship() const {
  static const ShipSpot none{};
  const ShipSpot* r = row<ShipSpot>();
  return r ? *r : none;
}

void ship_spot::answer() {
  const std::vector<PoseRequest>& g_ = ship().gestures;
  const std::size_t at = static_cast<std::size_t>(std::max(0, clicked[0].i()));
  say_next_thought();
  gesture_ = g_.empty() ? nullptr : g_[at % g_.size()];
  alarm_[1] = 1;
}

void ship_spot::alarm(int n) {
  if (n == 1 && gesture_) {
    write<player_parent>(gesture_, 1);
    return;
  }
  forest_spot::alarm(n);
}

NYLA_DEFINE(obj_itshipout_hornclick, .sprite = "spr_itshipout_hornclick", .visible = false)
const ShipSpot& obj_itshipout_hornclick::ship() const { return horn(); }
bool obj_itshipout_hornclick::takes_press() const { return ship_spot::takes_press() && sane(); }

// --- the lever and its arm ---------------------------------------------------------------

namespace {
constexpr int kPullAlarm = 4;
constexpr double kArmTurn = 12, kArmLow = -46, kArmHigh = 46;
}  // namespace

NYLA_DEFINE(obj_itshipout_spak, .sprite = "spr_itshipout_spak", .visible = false)
const ShipSpot& obj_itshipout_spak::ship() const { return lever(); }

// Once the door can open, the lever always says its first thought.
void obj_itshipout_spak::answer() {
  if (g.secondplay >= 15)
    caption_thought(lever().spot.states[0].thoughts[0]);
  else
    say_next_thought();
  alarm_[kPullAlarm] = 1;
}

// Every arrival, with an item or without, ends in the girl's pull.
void obj_itshipout_spak::alarm(int n) {
  if (n != kPullAlarm) {
    ship_spot::alarm(n);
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
      if (const Instance* door = the<obj_itshipout_door>()) {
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
  const Instance* door = the<obj_itshipout_door>();
  return door && door->image_index == last_frame(*door);
}
void set_door_alarm(int alarm, int frames) {
  each<obj_itshipout_door>([&](obj_itshipout_door& d) { d.alarm_[alarm] = frames; });
}
}  // namespace outside

namespace {
constexpr int kBoardAlarm = 7, kGetInAlarm = 8;
}

NYLA_DEFINE(obj_itshipout_door, .sprite = "spr_itshipout_door", .depth = 17)
const ShipSpot& obj_itshipout_door::ship() const { return door(); }

void obj_itshipout_door::create() {
  ship_spot::create();
  image_index = 0;
  image_speed = 0;
  spd = 3;
}

void obj_itshipout_door::fields(FieldVisitor& v) {
  ship_spot::fields(v);
  v("spd", spd);
}

// Only the fully open door lets her in; the cat follows her to it.
void obj_itshipout_door::answer() {
  if (!door_fully_open()) {
    ship_spot::answer();
    return;
  }
  g.hideall = 1;
  g.catstoppedmoving = -1;
  nyla::create<obj_catpoint>(kDoorX, kDoorY);
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.clicked = 0;
  write<player_parent>(&P::direction, 180);
  alarm_[kBoardAlarm] = 1;
}

void obj_itshipout_door::alarm(int n) {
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
    default: ship_spot::alarm(n);
  }
}

void obj_itshipout_door::step() {
  ship_spot::step();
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

// Pictures that only stand there.
struct ShipPicture {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;
};
const std::vector<ShipPicture>& pictures() {
  static const std::vector<ShipPicture> p = {
      {.object = "obj_itshipout_shadow",
       .defaults = {.sprite = "spr_itshipout_shadow", .depth = 21},
       .x = 20,
       .y = 340},
      {.object = "obj_itshipout_bas",
       .defaults = {.sprite = "spr_itshipout_bas", .depth = 20},
       .x = 20,
       .y = 50},
      {.object = "obj_shipleg_1", .defaults = {.sprite = "spr_shipleg_1", .depth = 19}, .x = 60, .y = 330},
      {.object = "obj_itshipout_trappa",
       .defaults = {.sprite = "spr_itshipout_trappa", .depth = 19},
       .x = 240,
       .y = 300},
      {.object = "obj_itshipout_shine",
       .defaults = {.sprite = "spr_itshipout_shine", .depth = 16},
       .x = 150,
       .y = 80},
      {.object = "obj_itshipout_cog3",
       .defaults = {.sprite = "spr_itshipout_cog", .depth = 18},
       .x = 140,
       .y = 268},
      {.object = "obj_itshipout_cog4",
       .defaults = {.sprite = "spr_itshipout_cog", .depth = 18},
       .x = 176,
       .y = 280},
      {.object = "obj_itshipout_eyelamp",
       .defaults = {.sprite = "spr_itshipout_eyelamp", .depth = 16},
       .x = 256,
       .y = 138},
      {.object = "obj_itshipout_eyelajt",
       .defaults = {.sprite = "spr_itshipout_eyelajt", .depth = 14},
       .x = 256,
       .y = 138},
  };
  return p;
}
bool register_pictures() {
  for (const ShipPicture& r : pictures()) register_row_object<ship_parent>(r.object, &r, r.defaults);
  return true;
}
[[maybe_unused]] const bool kPicturesRegistered = register_pictures();

}  // namespace

std::vector<Placed> ship_placements() {
  std::vector<Placed> p;
  for (const ShipPicture& r : pictures()) p.push_back({r.object, r.x, r.y});
  for (const ShipSpot& s : ship_spots()) p.push_back({s.spot.object, s.spot.x, s.spot.y});
  for (const ShipSpot* s : {&horn(), &lever(), &door()}) p.push_back({s->spot.object, s->spot.x, s->spot.y});
  const Placed parts[] = {
      {"obj_itshipout_ventflakt", 124, 326},   {"obj_itshipout_cog1", 160, 240},
      {"obj_itshipout_cog2", 200, 246},        {"obj_itshipout_eyeblink", 248, 134},
      {"obj_itshipout_singlight", 300, 272},   {"obj_itshipout_dblightorange", 316, 272},
      {"obj_itshipout_dblightblue", 332, 272}, {"obj_itshipout_meterred", 110, 250},
      {"obj_itshipout_metergreen", 126, 250},  {"obj_itshipout_pipihead", 372, 192},
      {"obj_itshipout_pipivinge", 370, 210},   {"obj_itshipout_spak2", 327, 288},
  };
  p.insert(p.end(), std::begin(parts), std::end(parts));
  return p;
}

}  // namespace nyla::game
