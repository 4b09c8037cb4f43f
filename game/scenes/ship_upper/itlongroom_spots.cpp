// The long room's hot spots with behaviour of their own: the ones that walk only in the sane
// world, the cat dolls, the party table and its dressing, the twins and their key, the doors,
// their buttons, the ladder and the light switch. Their rows are in itlongroom.cpp.
#include "engine/world/api.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/itlongroom.hpp"

namespace nyla::game {

NYLA_DEFINE(long_sane_spot)
NYLA_DEFINE(long_cats)
NYLA_DEFINE(long_table)
NYLA_DEFINE(long_twins)
NYLA_DEFINE(long_twin_key)
NYLA_DEFINE(long_way_spot)
NYLA_DEFINE(long_exit_door)
NYLA_DEFINE(long_door_button)
NYLA_DEFINE(long_ladder)
NYLA_DEFINE(long_switch)

namespace {
using P = player_parent;
bool sane() { return g.insanemode == 0; }
void ask(PoseRequest pose) { write<player_parent>(pose, 1); }
}  // namespace

int lit_or_dark() { return long_room_dark() ? 1 : 0; }
bool not_preparing_party() { return g.pc != 24; }

// --- walks of the sane world -------------------------------------------------------------

void long_sane_spot::step() {
  scene_spot::step();
  image_alpha = sane() ? 1 : 0;
}

void long_sane_spot::press(Button b) {
  if (b != Button::Left || !takes_press() || (def().presses_when && !def().presses_when())) return;
  if (sane()) {
    scene_spot::press(b);
    return;
  }
  write<obj_eye>(&obj_eye::destroy, 1);
  if (girl_stands_at(xx, yy)) g.movable = 0;
}

bool long_sane_spot::shows_label() const { return sane(); }

bool long_cats::shows_label() const { return sane() && g.pc != 24 && g.pc != 25; }

// --- the party table ----------------------------------------------------------------------

void long_table::create() {
  scene_spot::create();
  party = 0;
  laid = world().sprite("spr_itlong_partytable");
}

bool long_table::takes_press() const { return scene_spot::takes_press() && sane(); }
bool long_table::shows_label() const { return sane(); }

// The dressing: the candle and its glow shown, the host's stuff and the box light hidden, the
// teddies in front of the table shown, and the laid table over the table.
void long_table::draw() {
  draw_self();
  if (party != 1) return;
  static const ObjectId candle = object_named("obj_itlong_candlefire"),
                        glow = object_named("obj_itlong_candlelajt"),
                        stuff = object_named("obj_itlong_itstuff"), box = object_named("obj_itlong_boxlajt"),
                        teddy = object_named("obj_itlong_fgTeddy"),
                        mini = object_named("obj_itlong_fgMiniTed");
  for (const ObjectId shown : {candle, glow}) world().each(shown, [](Instance& c) { c.visible = true; });
  for (const ObjectId unseen : {stuff, box}) world().each(unseen, [](Instance& i) { i.image_alpha = 0; });
  for (const ObjectId front : {teddy, mini}) world().each(front, [](Instance& t) { t.image_alpha = 1; });
  SpriteDraw d;
  d.sprite = laid;
  d.x = x;
  d.y = y;
  d.alpha = image_alpha;
  renderer().draw_sprite(d);
}

void lay_table(bool laid) { write<long_table>(&long_table::party, laid ? 1 : 0); }

// --- the twins and their key -----------------------------------------------------------------

namespace {
constexpr int kAgainAlarm = 2, kTakeAlarm = 2;
constexpr int kFirstTwinsThought = 105;
}  // namespace

// The first thought of the twins raises her pose once more, 10 frames after the first.
void long_twins::answer() {
  scene_spot::answer();
  if (g.message4 == kFirstTwinsThought) alarm_[kAgainAlarm] = 11;
}

void long_twins::alarm(int n) {
  if (n == kAgainAlarm) {
    ask(&P::pickup);
    return;
  }
  scene_spot::alarm(n);
}

void long_twin_key::create() {
  scene_spot::create();
  if (g.dwaiki > 0) instance_destroy();
}

// Lit, her pose comes a frame after the arrival and the key 10 frames after that.
void long_twin_key::answer() {
  if (long_room_dark()) {
    scene_spot::answer();
    return;
  }
  caption_no_refusal();
  alarm_[kTakeAlarm] = 11;
}

void long_twin_key::alarm(int n) {
  if (n != kTakeAlarm) {
    scene_spot::alarm(n);
    return;
  }
  g.dwaiki = 1;
  g.hideinv = 0;  // the inventory opens, so that a slot takes the key
  caption_thought(104);
  play_effect("snd_takekeys1");
  instance_destroy();
}

// --- the ways out --------------------------------------------------------------------------

void long_way_spot::step() {
  if (girl_seated()) return;
  scene_spot::step();
}

void long_way_spot::press(Button b) {
  if (girl_seated()) return;
  scene_spot::press(b);
}

namespace {

enum DoorState { kDoorOpen, kDoorShut, kDoorDark };

long_door* door_of(const hotspot& spot) {
  // The front door's spots have ids 1 and 2, the side door's 5 and 6.
  return spot.def().id <= 2 ? front_door() : side_door();
}
bool door_moves(const hotspot& spot) {
  const long_door* d = door_of(spot);
  return d && !d->shows_open() && !d->shows_closed();
}

}  // namespace

namespace {
Rm leads_to(const hotspot& door) { return door.def().id <= 2 ? Rm::cockpitroom : Rm::gardhissrom; }
}  // namespace

void long_exit_door::press(Button b) {
  const bool free = b == Button::Left && !girl_seated() && takes_press() && g.hideinv == 1 && g.hideall == 0;
  if (free && state() == kDoorOpen) {
    if (dbclick == g.dbmax)
      alarm_[kDoubleClickAlarm] = 1;
    else if (dbclick < g.dbmax)
      exit_to_room(leads_to(*this));
  }
  long_way_spot::press(b);
}

void long_exit_door::answer() {
  if (state() != kDoorOpen) {
    long_way_spot::answer();
    return;
  }
  exit_to_room(leads_to(*this));
  caption_no_refusal();
}

int long_exit_door::state() const {
  if (long_room_dark()) return kDoorDark;
  const long_door* d = door_of(*this);
  return d && d->shows_open() ? kDoorOpen : kDoorShut;
}

bool long_exit_door::arrival_waits() const { return !long_room_dark() && door_moves(*this); }

namespace {

enum ButtonState { kToggles, kRestsFirst, kRestsSecond, kButtonDark };
constexpr int kOpenAlarm = 2, kShutAlarm = 3;

// The front door's button moves it except while the party is prepared; the side door's only
// once Dadera is on his way out and after the party.
bool button_moves_door(const hotspot& b) {
  if (b.def().id <= 2) return g.pc != 24;
  return g.pc == 22 || g.pc >= 25;
}

}  // namespace

int long_door_button::state() const {
  if (long_room_dark()) return kButtonDark;
  if (button_moves_door(*this)) return kToggles;
  return def().id <= 2 || g.pc >= 23 ? kRestsFirst : kRestsSecond;
}

bool long_door_button::arrival_waits() const { return state() == kToggles && door_moves(*this); }

void long_door_button::answer() {
  if (state() != kToggles) {
    scene_spot::answer();
    return;
  }
  caption_no_refusal();
  const long_door* d = door_of(*this);
  if (d) alarm_[d->shows_closed() ? kOpenAlarm : kShutAlarm] = 1;
}

void long_door_button::alarm(int n) {
  if (n != kOpenAlarm && n != kShutAlarm) {
    scene_spot::alarm(n);
    return;
  }
  long_door* d = door_of(*this);
  if (!d) return;
  ask(&P::pickup);
  const bool opens = n == kOpenAlarm;
  opens ? d->open_in(1) : d->close_in(1);
  (def().id <= 2 ? g.grabber : g.openattic) = opens ? 20 : 19;
  play_effect("snd_pressmetabuton", random().random_range(0.8, 1));
}

// --- the ladder -----------------------------------------------------------------------------

namespace {
enum LadderState { kClimbs, kLooks };
constexpr int kClimbAlarm = 2;
constexpr double kClimbScale = 0.77;
constexpr const char* kStandingGirl[] = {"obj_nyla_blink", "obj_nyla_scared", "obj_nyla_shun",
                                         "obj_nyla_startled"};
}  // namespace

int long_ladder::state() const { return g.halldraw == 20 ? kClimbs : kLooks; }

void long_ladder::answer() {
  if (state() != kClimbs) {
    scene_spot::answer();
    return;
  }
  caption_no_refusal();
  if (!exists<obj_roomfader>()) fade_to_room(13);
  alarm_[kClimbAlarm] = 1;
}

void long_ladder::alarm(int n) {
  if (n != kClimbAlarm) {
    scene_spot::alarm(n);
    return;
  }
  for (const char* girl : kStandingGirl) destroy_named(girl);
  g.hideall = 1;
  if (exists_named("obj_itlong_nylaclimb")) return;
  if (Instance* climb = create_named("obj_itlong_nylaclimb", xx, yy)) {
    climb->image_xscale = -kClimbScale;
    climb->image_yscale = kClimbScale;
  }
}

// --- the light switch -----------------------------------------------------------------------

namespace {
enum SwitchAlarm { kDarkens = 1, kLights = 2, kSurprise = 3 };
}  // namespace

void long_switch::create() {
  scene_spot::create();
  lightOn = g.pc == 24 ? 1 : 0;
}

void long_switch::answer() {
  caption_no_refusal();
  if (g.pc != 24)
    alarm_[lightOn == 0 ? kDarkens : kLights] = 1;
  else if (lightOn == 1)
    alarm_[kSurprise] = 1;
}

void long_switch::alarm(int n) {
  if (n != kDarkens && n != kLights && n != kSurprise) {
    scene_spot::alarm(n);
    return;
  }
  ask(&P::pickup);
  if (n == kDarkens) {
    lightOn = 1;
    nyla::create<obj_itlong_shadow>(0, 0);
  } else {
    lightOn = 0;
    destroy_all<obj_itlong_shadow>();
  }
  if (n != kSurprise) {
    play_effect("snd_pressmetabuton", random().random_range(0.8, 1));
    return;
  }
  // The lights come on on the party: Dadera jumps out, the cat gives a high five.
  g.hideall = 1;
  create_named("obj_itbirth_suprise", 0, 0);
  if (midnight_parent* c = cat_controller()) {
    c->activity = "STATIST_HI5";
    c->alarm_at(kCatPerformAlarm) = 1;
  }
  write<player_parent>(&P::direction, kFacesRight);
  g.beato = 3;
  g.fade_music = 0;
}

}  // namespace nyla::game
