// The long room's props that live by themselves: the doors' pictures, the lamp and its glow,
// the green and red lamp lights, the candle and its flicker, the turning ornament, the box
// light, the party's cup and teddies, the girl on the ladder, the twins who peek in the insane
// world, the evil twin's smile and the darkness.
#include <array>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/ticker.hpp"
#include "game/scenes/ship_upper/itlongroom.hpp"

namespace nyla::game {

NYLA_DEFINE(long_door)
NYLA_DEFINE(obj_itlong_lamp, .sprite = "spr_itlong_lamp", .depth = 6)
NYLA_DEFINE(obj_itlong_shadow, .sprite = "spr_itlong_shadow", .depth = -20)

namespace {

double random_between(double a, double b) { return random().random_range(a, b); }
bool insane() { return g.insanemode == 1; }
// 1 in the sane world, 0 in the insane one.
double sane_alpha() { return insane() ? 0 : 1; }

// --- the doors ---------------------------------------------------------------------------

enum DoorAlarm { kOpens = 0, kNextPicture = 1, kCloses = 4 };

const DoorRow& door_row(const long_door& d) { return *d.row<DoorRow>(); }
int last_picture(const long_door& d) { return static_cast<int>(door_row(d).pictures.size()) - 1; }
void show_picture(long_door& d, int at) {
  d.at = at;
  d.sprite_index = world().sprite(door_row(d).pictures[static_cast<std::size_t>(at)]);
}

// One picture on; on again 3 frames later until the run is over.
void next_picture(long_door& d) {
  const int to = d.at.i() + d.way.i();
  if (d.way == 0 || to < 0 || to > last_picture(d)) {
    d.way = 0;
    return;
  }
  show_picture(d, to);
  d.alarm_[kNextPicture] = d.spd.i();
}

}  // namespace

void long_door::create() {
  spd = 3;
  way = 0;
  show_picture(*this, g.*door_row(*this).global < 20 ? 0 : last_picture(*this));
}

void long_door::alarm(int n) {
  if (n == kOpens || n == kCloses) {
    play_effect("snd_opendaderadoor", random_between(0.9, 1));
    way = n == kOpens ? 1 : -1;
  }
  if (n == kOpens || n == kCloses || n == kNextPicture) next_picture(*this);
}

void long_door::open_in(int frames) { alarm_[kOpens] = frames; }
void long_door::close_in(int frames) { alarm_[kCloses] = frames; }
bool long_door::shows_open() const { return at.i() == last_picture(*this); }
bool long_door::shows_closed() const { return at == 0; }

void long_door::shut() {
  alarm_[kOpens] = alarm_[kCloses] = alarm_[kNextPicture] = 0;
  way = 0;
  show_picture(*this, 0);
}

namespace {
long_door* door_named(const char* name) {
  const ObjectId obj = object_named(name);
  return obj == kNoObject ? nullptr : static_cast<long_door*>(world().first(obj));
}
}  // namespace
long_door* front_door() { return door_named("obj_itlong_frontD"); }
long_door* side_door() { return door_named("obj_itlong_sideD"); }

// --- the lamp ----------------------------------------------------------------------------

namespace {
constexpr int kFlickerAlarm = 0;
constexpr double kGlowBelow = 133, kGlowTop = 0.9, kGlowFloor = 0.4;
}  // namespace

void obj_itlong_lamp::create() {
  glow = world().sprite("spr_itlong_lamplajt");
  lightPower = 0.6;
  fade_bade = -1;
  // From the red alert on it flickers on every visit.
  if (g.pc >= 25) flicker();
}

void obj_itlong_lamp::flicker() {
  fade_bade = 0;
  alarm_[kFlickerAlarm] = 2;
}

void obj_itlong_lamp::alarm(int n) {
  if (n != kFlickerAlarm) return;
  fade_bade = fade_bade == 0 ? 1 : 0;
  alarm_[kFlickerAlarm] = irandom_range(5, 15);
}

void obj_itlong_lamp::step() {
  if (fade_bade == 0 && lightPower < kGlowTop) lightPower += random_between(0.1, 0.3);
  if (fade_bade == 1 && lightPower > kGlowFloor) lightPower -= random_between(0.1, 0.3);
}

void obj_itlong_lamp::draw() {
  draw_self();
  SpriteDraw d;
  d.sprite = glow;
  d.x = x;
  d.y = y + kGlowBelow;
  d.alpha = lightPower;
  renderer().draw_sprite(d);
}

// --- lamp lights, the candle, the ornament ---------------------------------------------------

namespace {

// The red lamp light: it places itself and pulses between full and 0.6.
struct obj_itlong_redlajt : Instance {
  NYLA_OBJECT(obj_itlong_redlajt, Instance)
  Real fadeup = 0, fadedown = 0;
  void create() override {
    x = 128;
    y = 4;
    image_alpha = 1;
    fadeup = fadedown = 0;
    alarm_[0] = 2;
  }
  void alarm(int n) override {
    fadeup = n == 0 ? 1 : 0;
    fadedown = n == 0 ? 0 : 1;
    alarm_[n == 0 ? 1 : 0] = 20;
  }
  void step() override {
    if (fadeup == 1 && image_alpha < 1) image_alpha += 0.02;
    if (fadedown == 1 && image_alpha > 0.3) image_alpha -= 0.02;
  }
  NYLA_FIELDS(fadeup, fadedown)
};
NYLA_DEFINE(obj_itlong_redlajt, .sprite = "spr_itlong_redlajt", .depth = 5)

// The candle's glow flickers down to one of four floors and back up.
struct obj_itlong_candlelajt : Instance {
  NYLA_OBJECT(obj_itlong_candlelajt, Instance)
  Real fade = 0;  // 0 waiting, 1 to 4 sinking to a floor, 5 rising
  void create() override {
    x = 484;
    y = 219;
    image_alpha = 1;
    fade = 0;
    alarm_[0] = 2;
  }
  void alarm(int n) override {
    if (n == 0) fade = irandom_range(1, 4);
  }
  void step() override {
    struct Sink {
      double floor, by;
    };
    static constexpr Sink kSinks[] = {{0.6, 0.007}, {0.65, 0.007}, {0.7, 0.007}, {0.75, 0.07}};
    if (fade >= 1 && fade <= 4) {
      const Sink& s = kSinks[fade.i() - 1];
      if (image_alpha > s.floor)
        image_alpha -= s.by;
      else
        fade = 5;
    } else if (fade == 5) {
      if (image_alpha < 1) {
        image_alpha += 0.007;
      } else {
        fade = 0;
        alarm_[0] = 1;
      }
    }
  }
  NYLA_FIELDS(fade)
};
NYLA_DEFINE(obj_itlong_candlelajt, .sprite = "spr_itlong_candlelajt", .depth = 3, .visible = false)

// The flame lights its glow and burns at a speed that changes now and then; the left twin of
// the insane world peeks in now and then: she shows, plays her peek once and vanishes.
int burns_on(Instance& flame) {
  flame.image_speed = random_between(0.3, 0.5);
  return irandom_range(90, 260);
}
int peeks(Instance& twin) {
  constexpr int kSpd = 3;
  if (twin.image_alpha == 0) {
    twin.image_alpha = 1;
    return kSpd;
  }
  if (!play_forward(twin, 0, kSpd)) return kSpd;
  twin.image_alpha = 0;
  twin.image_index = 0;
  return irandom_range(90, 220);
}
const TickRow kLoops[] = {
    {.object = "obj_itlong_candlefire",
     .defaults = {.sprite = "spr_itlong_candlefire", .depth = 2, .visible = false},
     .first = [] { return irandom_range(90, 260); },
     .on_create =
         [](Instance& flame) {
           flame.x = 504;
           flame.y = 224;
           create_named("obj_itlong_candlelajt", 0, 0);
           flame.image_speed = random_between(0.3, 0.5);
         },
     .tick = burns_on},
    {.object = "obj_twini_left",
     .defaults = {.sprite = "spr_twini_left", .depth = 8},
     .first = [] { return irandom_range(30, 120); },
     .on_create =
         [](Instance& twin) {
           twin.image_speed = 0;
           twin.image_index = 0;
           twin.image_alpha = 0;
         },
     .tick = peeks},
};
NYLA_ROWS(ticker, kLoops)

// Turns slowly clockwise, at a speed that changes now and then; gone in the insane world.
struct obj_itlong_ramo1 : Instance {
  NYLA_OBJECT(obj_itlong_ramo1, Instance)
  Real spd = 0;
  void create() override { alarm(0); }
  void alarm(int n) override {
    if (n != 0) return;
    spd = random_between(0.1, 0.5);
    alarm_[0] = irandom_range(90, 300);
  }
  void step() override {
    image_angle -= spd;
    image_alpha = sane_alpha();
  }
  NYLA_FIELDS(spd)
};
NYLA_DEFINE(obj_itlong_ramo1, .sprite = "spr_itlong_ramo1", .depth = 7)

struct obj_itlong_boxlajt : Instance {
  NYLA_OBJECT(obj_itlong_boxlajt, Instance)
  void step() override { image_alpha = sane_alpha(); }
};
NYLA_DEFINE(obj_itlong_boxlajt, .sprite = "spr_itlong_boxlajt", .depth = 6)

// The girl's cup shows while the party is laid, in the sane world.
struct obj_itlong_nylacup : Instance {
  NYLA_OBJECT(obj_itlong_nylacup, Instance)
  void step() override {
    const long_table* t = the<long_table>();
    if (!t) return;
    image_alpha = t->party == 1 ? sane_alpha() : 0;
  }
};
NYLA_DEFINE(obj_itlong_nylacup, .sprite = "spr_itlong_nylacup", .depth = 1)

}  // namespace

void party_teddy::create() { image_alpha = 0; }
NYLA_DEFINE(party_teddy)

namespace {

// The girl climbing the ladder: her creator starts the climb, which holds at its top.
const FigureRow kClimb[] = {
    {.object = "obj_itlong_nylaclimb", .sprite = "spr_itlong_nylaclimb", .step_frames = 2, .first_step = 3},
};
NYLA_ROWS(figure, kClimb)

// --- the twins --------------------------------------------------------------------------

// The evil twin's smile grows in three stretches, each only while the inventory is shut; it
// is gone in any frame that is not insane.
struct obj_eviltwin_smile : Instance {
  NYLA_OBJECT(obj_eviltwin_smile, Instance)
  Real spd = 3;
  Real stage = 0;  // 0 waiting, 1 growing to frame 14, 2 frame 15 to come, 3 on to the end
  void create() override {
    x = 481;
    y = 196;
    image_speed = 0;
    image_index = 0;
    spd = 3;
    stage = 0;
    alarm_[0] = 90;
  }
  void alarm(int n) override {
    if (n != 0) return;
    // With the inventory open the smile waits, and tries again a little later.
    if (g.hideinv != 1) {
      alarm_[0] = 10;
      return;
    }
    constexpr int kFirstHold = 14, kSecondHold = 15, kHold = 30;
    switch (stage.i()) {
      case 0:
      case 1:
        stage = 1;
        image_index = image_index + 1;
        if (image_index >= kFirstHold) {
          stage = 2;
          alarm_[0] = kHold;
        } else {
          alarm_[0] = spd.i();
        }
        break;
      case 2:
        image_index = kSecondHold;
        stage = 3;
        alarm_[0] = kHold;
        break;
      default:
        if (image_index < last_frame(*this)) {
          image_index = image_index + 1;
          alarm_[0] = spd.i();
        }
        break;
    }
  }
  void step() override {
    if (g.insanemode != 1) instance_destroy();
  }
  NYLA_FIELDS(spd, stage)
};
NYLA_DEFINE(obj_eviltwin_smile, .sprite = "spr_eviltwin_smile", .depth = 7)

constexpr const char* kTwins[] = {"obj_twini_left", "obj_twini_right", "obj_twini_twins", "obj_twini_key"};

// A black cover of the sprite's box at (x, y) stretched by the scale.
void black_box(double bx, double by, double xscale, double yscale, double alpha) {
  renderer().draw_rect(bx, by, bx + 32 * xscale, by + 32 * yscale, c_black, alpha, false);
}

}  // namespace

void lights_turn_red() { replace_all("obj_itlong_greenlajt", "obj_itlong_redlajt"); }

void show_twins(bool shown) {
  static const std::array<ObjectId, 4> twins = [] {
    std::array<ObjectId, 4> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = object_named(kTwins[i]);
    return ids;
  }();
  for (const ObjectId twin : twins)
    if (twin != kNoObject) shown ? world().activate_object(twin) : world().deactivate_object(twin);
  if (shown && !exists<obj_eviltwin_smile>()) nyla::create<obj_eviltwin_smile>(0, 0);
}

// --- the darkness ------------------------------------------------------------------------

namespace {
constexpr double kDarkness = 0.85;  // the veil that stands in for the darkness's picture
}

void obj_itlong_shadow::step() {
  // The gore is barely seen in the dark.
  if (g.insanemode == 1) write<obj_blood>(&obj_blood::image_alpha, 0.1);
}

void obj_itlong_shadow::draw() {
  const SpriteInfo* s = world().assets().sprites ? world().assets().sprites->get(sprite_index) : nullptr;
  const double w = s ? s->width : 854, h = s ? s->height : 480;
  // Its picture is the dark room; stand-in art only veils the room.
  if (renderer().shows_placeholder(sprite_index))
    renderer().draw_rect(x, y, x + w, y + h, c_black, kDarkness, false);
  else
    draw_self();
  // Beyond its picture the view is black.
  black_box(x, h - 8, 27, 15, 1);
  black_box(w - 8, y, 15, 27, 1);
}

void obj_itlong_shadow::cleanup() {
  if (has_world()) write<obj_blood>(&obj_blood::image_alpha, 1.0);
}

bool long_room_dark() { return exists<obj_itlong_shadow>(); }

}  // namespace nyla::game
