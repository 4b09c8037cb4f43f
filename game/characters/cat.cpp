// The cat objects: the press on the cat and its common step, the standing cat, the chain
// of activity objects, and the walk target.
#include "game/characters/cat.hpp"

#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/cat_rooms.hpp"
#include "game/characters/cat_talk.hpp"
#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/characters/waypoints.hpp"
#include "game/core/globals.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

NYLA_DEFINE(midnight_click)
NYLA_DEFINE(obj_midnight, .sprite = "spr_midnight_blink")
NYLA_DEFINE(cat_activity)
NYLA_DEFINE(obj_catpoint, .sprite = "spr_catpoint", .visible = false)
NYLA_DEFINE(grid_warent, .sprite = "spr_gridblock", .visible = false)

namespace {

// The cat objects' alarms: the picture's course (or the standing cat's blink loop), the
// standing cat's start and its walk planning.
constexpr int kTickAlarm = 0, kStartAlarm = 1, kPlanAlarm = 2;
// Frames until the start alarm sets gogogo; before that obj_midnight::begin_step returns without
// touching the picture.
constexpr int kStartDelay = 2;
constexpr double kWalkFrames = 0.9;    // picture frames a frame while walking
constexpr double kHoverLabel = 21;     // the cat's hover label
constexpr double kTalkDistance = 100;  // how near the girl comes before the talk starts
constexpr double kMarkerHeight = 32;   // the click marker stands this far above the cat

// Sets an alarm on the controller, not on the cat object that is showing, so it outlasts a change
// of object. Without a controller nothing is armed.
void arm(int alarm, int frames) {
  if (midnight_parent* c = cat_controller()) c->alarm_at(alarm) = frames;
}

bool sprite_is(const Instance& i, const char* name) { return i.sprite_index == world().sprite(name); }

// --- the activity rows -------------------------------------------------------------------

constexpr CatStep fwd(int frame = -1) { return {.move = CatMove::Forward, .frame = frame}; }
constexpr CatStep back(int frame) { return {.move = CatMove::Back, .frame = frame}; }
constexpr CatStep jump(int frame) { return {.move = CatMove::Jump, .frame = frame}; }
constexpr CatStep rest(CatPick p) { return {.move = CatMove::Rest, .pick = p}; }
constexpr CatStep fast() { return {.move = CatMove::Fast}; }
// Counts one pass each time the course reaches it. Once the drawn number of passes is reached the
// course goes on at step then, otherwise at the step below.
constexpr CatStep until(CatPick passes, int then) {
  return {.move = CatMove::Until, .pick = passes, .to = then};
}
constexpr CatStep again(int to) { return {.move = CatMove::Again, .to = to}; }

// A positive scale shows her facing left, as in face(), which mirrors with a negative one to face
// right. The size is fetched from the controller here because the dig row is not plain, so its
// create() does not fetch it.
void face_left_at_size(Instance& self) {
  auto& cat = static_cast<midnight_click&>(self);
  if (const midnight_parent* c = cat_controller()) cat.size = c->size;
  self.image_xscale = cat.size;
  self.image_yscale = cat.size;
}
// Measured once as the jump begins and subtracted by land(). Facing right at size 1 the x scale is
// -1, so jumpx is -55 and the landing moves her 55 to the right; facing left moves her 55 to the
// left.
void note_jump(Instance& self) { static_cast<cat_activity&>(self).jumpx = 55 * self.image_xscale; }
// The jump ends where it landed: the standing cat takes over there.
void land(Instance& self) { self.x -= static_cast<cat_activity&>(self).jumpx; }
void sit_choice_soon(Instance&) { arm(kCatIdleAlarm, irandom_range(30, 120)); }
void lying_choice_soon(Instance&) { arm(kCatIdleAlarm, irandom_range(90, 120)); }
// The sleep row has no next object, so getting up is left to the controller: its activity is set
// first, and its perform alarm then goes off a frame later.
void wake(Instance&) {
  midnight_parent* c = cat_controller();
  if (!c) return;
  c->activity = "GETUP";
  c->alarm_at(kCatPerformAlarm) = 1;
}
// Up from sitting: the cat walks off if the girl may move.
void stood_up(Instance&) {
  midnight_parent* c = cat_controller();
  if (!c) return;
  c->alarm_at(kCatPerformAlarm) = 1;
  // A cat held by a scene or a talk keeps the state and activity given to her; just the perform
  // alarm is armed.
  if (c->state == "STATIST") return;
  c->state = "UP";
  c->activity = "WALK";
}
void sat_up(Instance&) {
  midnight_parent* c = cat_controller();
  if (!c) return;
  c->alarm_at(kCatPerformAlarm) = 1;
  if (c->state != "STATIST") c->state = "SIT";
}

constexpr const char* kStand = "obj_midnight";
constexpr const char* kSit = "obj_midnightsit_blink";

// The numbers in until() and again() are step indices counted from 0 within the same course, so
// adding or removing a step means renumbering them. Take the examine row with 2 passes drawn: it
// plays to the last frame, rests, jumps to 11 and speeds up; pass 1 falls through to again(0),
// which plays from 11 to the end once more; pass 2 goes to step 6, back(0), and the course is
// done.
const CatActivity kActivities[] = {
    {.object = "obj_midnight_examine",
     .sprite = "spr_midnight_examine",
     .course = {fwd(), rest(range(2, 30)), jump(11), fast(), until(among({1, 2, 3}), 6), again(0), back(0)},
     .next = kStand},
    {.object = "obj_midnight_dig",
     .sprite = "spr_midnight_dig",
     .course = {fwd(), until(among({3, 5}), 4), jump(6), again(0)},
     .next = kStand,
     .begin = face_left_at_size},
    {.object = "obj_midnight_playdig", .sprite = "spr_midnight_playdig", .course = {fwd()}, .next = kStand},
    {.object = "obj_midnight_lookback",
     .sprite = "spr_midnight_lookback",
     .course = {fwd(10), rest(range(10, 30)), fwd()},
     .next = kStand},
    {.object = "obj_midnight_meow",
     .sprite = "spr_midnight_meow",
     .course = {fwd()},
     .next = kStand,
     .frees = false,
     .faces = false,
     .plain = true},
    {.object = "obj_midnight_lookup",
     .sprite = "spr_midnight_lookup",
     .course = {fwd(), rest(among({30, 60})), jump(5), until(among({1, 2}), 5), again(0), back(0)},
     .next = kStand},
    {.object = "obj_midnight_behindlook",
     .sprite = "spr_midnight_behindlook",
     .course = {fwd(), rest(range(70, 120)), back(0)},
     .next = kStand},
    {.object = "obj_midnight_pickup",
     .sprite = "spr_midnight_pickup",
     .course = {fwd()},
     .next = kStand,
     .frees = false,
     .faces = false,
     .plain = true},
    {.object = "obj_midnight_scared", .sprite = "spr_midnight_scared", .course = {fwd()}, .next = kStand},
    {.object = "obj_midnight_jumps",
     .sprite = "spr_midnight_jumps",
     .course = {fwd()},
     .next = kStand,
     .begin = note_jump,
     .end = land},
    {.object = "obj_midnightsit_sitdown",
     .sprite = "spr_midnightsit_sitdown",
     .course = {fwd()},
     .next = kSit,
     .frees = false,
     .faces = false,
     .plain = true},
    {.object = "obj_midnightsit_blink",
     .sprite = "spr_midnightsit_blink",
     .course = {fwd(), jump(0), rest(among({60, 90, 120})), again(0)},
     .next = nullptr,
     .frees = false,
     .begin = sit_choice_soon},
    {.object = "obj_midnightsit_hi5",
     .sprite = "spr_midnightsit_hi5",
     .course = {fwd(), back(0)},
     .next = kSit},
    {.object = "obj_midnightsit_lickballs",
     .sprite = "spr_midnightsit_lickballs",
     .course = {fwd(), until(among({2, 3, 4}), 4), back(10), again(0), jump(10), back(0)},
     .next = kSit,
     .faces = false},
    {.object = "obj_midnightsit_meow", .sprite = "spr_midnightsit_meow", .course = {fwd()}, .next = kSit},
    {.object = "obj_midnightsit_lickchest",
     .sprite = "spr_midnightsit_lickchest",
     .course = {fwd(14), jump(3), until(among({3, 4, 5}), 4), again(0), fwd()},
     .next = kSit,
     .faces = false},
    {.object = "obj_midnightsit_lickpaw",
     .sprite = "spr_midnightsit_lickpaw",
     .course = {fwd(19), back(6), until(among({3, 4, 5}), 4), again(0), fwd()},
     .next = kSit,
     .faces = false},
    {.object = "obj_midnightsit_getup",
     .sprite = "spr_midnightsit_getup",
     .course = {back(0)},
     .next = kStand,
     .frees = false,
     .from_last = true,
     .end = stood_up},
    {.object = "obj_midnightdown_laydown",
     .sprite = "spr_midnightdown_laydown",
     .course = {fwd()},
     .next = "obj_midnightdown_blink"},
    {.object = "obj_midnightdown_blink",
     .sprite = "spr_midnightdown_blink",
     .course = {fwd(), rest(among({60, 90, 120})), jump(0), again(0)},
     .next = nullptr,
     .begin = lying_choice_soon},
    {.object = "obj_midnightdown_sleep",
     .sprite = "spr_midnightdown_sleep",
     .course = {fwd(), rest(range(120, 240))},
     .next = nullptr,
     .end = wake},
    {.object = "obj_midnightdown_getup",
     .sprite = "spr_midnightdown_getup",
     .course = {back(0)},
     .next = kSit,
     .from_last = true,
     .end = sat_up},
};

// Registers an object for each row during static initialisation. The row's address goes along and
// def() reads it back later, so the table has to stay in static storage and be defined above this
// line.
[[maybe_unused]] const bool kRegistered = [] {
  for (const CatActivity& a : kActivities)
    register_row_object<cat_activity>(a.object, &a, {.sprite = a.sprite});
  return true;
}();

// The standing cat plus the object of each row in kActivities. The two lists are kept by hand, so
// a new row needs its name here as well to be among the tracked objects.
constexpr const char* kTracked[] = {
    "obj_midnight",           "obj_midnight_examine",      "obj_midnight_dig",
    "obj_midnight_playdig",   "obj_midnight_lookback",     "obj_midnight_meow",
    "obj_midnight_lookup",    "obj_midnight_behindlook",   "obj_midnight_pickup",
    "obj_midnight_scared",    "obj_midnight_jumps",        "obj_midnightsit_sitdown",
    "obj_midnightsit_blink",  "obj_midnightsit_hi5",       "obj_midnightsit_lickballs",
    "obj_midnightsit_meow",   "obj_midnightsit_lickchest", "obj_midnightsit_lickpaw",
    "obj_midnightsit_getup",  "obj_midnightdown_laydown",  "obj_midnightdown_blink",
    "obj_midnightdown_sleep", "obj_midnightdown_getup",
};

}  // namespace

std::span<const char* const> tracked_cat_objects() { return kTracked; }
std::span<const CatActivity> cat_activities() { return kActivities; }

// A list takes precedence over a range. Both bounds can be drawn, hence n - 1 for the list: three
// entries give the indices 0 to 2.
int CatPick::draw() const {
  if (n > 0) return among[static_cast<std::size_t>(irandom_range(0, n - 1))];
  return irandom_range(lo, hi);
}

// --- what every cat object shares ------------------------------------------------------

void midnight_click::create() {
  if (midnight_parent* c = cat_controller()) size = c->size;
}

// The magnitude of size is used, so the direction alone decides the mirroring, whatever sign size
// carries.
void midnight_click::face(double direction) {
  const double s = std::fabs(size);
  image_xscale = standing_faces_right(direction) ? -s : s;
  image_yscale = s;
}

// choosedirr is a request that is used up once: it is cleared before turning, so later steps leave
// the facing alone until someone sets it again.
void midnight_click::face_as_asked() {
  midnight_parent* c = cat_controller();
  if (!c || c->choosedirr != 1) return;
  c->choosedirr = 0;
  face(c->direction);
}

void midnight_click::hover_label() {
  if (g.chapter != 4 || g.insanemode != 0 || !pointer_over(*this)) return;
  // In this room the venty value alone can suppress the label; the covering objects and the pc
  // value count in the other rooms.
  if (current_room() == Rm::nylahomeout) {
    if (g.venty == 31) return;
  } else if (exists_named("obj_hisit_coverblink") || exists_named("obj_itlong_shadow") || g.pc == 24) {
    return;
  }
  g.item4 = kHoverLabel;
}

// A press just records the cat as the thing clicked and settles her. The talk itself begins in
// step(), once the girl has come near enough.
void midnight_click::press(Button b) {
  if (b != Button::Left || exists_named("obj_returnmenu")) return;
  // A parked cat (-2) takes no presses. hideall is set when a talk begins, so a further press
  // cannot get through while it stays set.
  if (g.kisulin != 1 || exists_named("obj_itlong_shadow") || g.hideinv != 1 || g.hideall != 0 ||
      g.focus != 0 || g.insanemode != 0 || g.catstoppedmoving == -2)
    return;
  midnight_parent* c = cat_controller();
  g.clicked = kCatCode;
  if (g.catstoppedmoving == 0) {  // on a walk of her own: she stops where she is
    if (c) c->state = "UP";
    path_end_now();
    g.catstoppedmoving = 1;
  }
  // The sitting down is asked for while the standing cat is there; an activity under way is left
  // to finish its course.
  if (c && exists<obj_midnight>()) {
    c->state = "UP";
    c->activity = "SITDOWN";
    c->alarm_at(kCatPerformAlarm) = 1;
  }
}

void midnight_click::step() {
  midnight_parent* c = cat_controller();
  // The marker is made while the press is pending and none exists yet, so repeated steps do not
  // stack markers.
  if (g.clicked == kCatCode && !exists<obj_eye>() && c) nyla::create<obj_eye>(c->xv, c->yv - kMarkerHeight);
  hover_label();
  if (g.chapter != 4 || g.clicked != kCatCode || !c) return;
  player_parent* girl = tracker();
  // The press stays pending while the girl is missing or still 100 or more away, and is tested
  // again on the next step.
  if (!girl || world().distance_to_object(*this, girl->nyla) >= kTalkDistance) return;

  if (g.use4 > 0) {  // an item in her hand: it does not work on the cat
    g.nowork += 1;
    write<obj_text4>(&obj_text4::textdraw, Real(1));
    g.messagetime = 120;
    g.stringpos = 0;
    g.clicked = 0;
    girl->stand = 1;
    return;
  }
  const CatTalkStart* talk = first_cat_line();
  if (!talk) {  // no line for this story state: the press lapses
    g.clicked = 0;
    return;
  }
  c->state = "STATIST";
  c->activity = "STATIST_SITDOWN";
  c->alarm_at(kCatPerformAlarm) = 1;
  // The two are turned towards each other: with the girl at x 300 and the cat at 200, the cat gets
  // 0 (right) and the girl 180 (left). At equal x the cat looks left and the girl right.
  const bool girl_right = girl->xv > c->xv;
  c->direction = girl_right ? 0 : 180;
  girl->direction = girl_right ? 180 : 0;
  // The cat turns at her next begin step, through whichever object then honours the request.
  c->choosedirr = 1;
  // The path is ended before the change, so the standing girl does not go on along the walk that
  // brought her here.
  each<obj_player>([](obj_player& p) {
    p.path_end_now();
    change_to<obj_nyla_blink>(p);
  });
  // Cleared before the talk begins; a press left pending would start the talk again on the next
  // step.
  g.clicked = 0;
  g.hideall = 1;
  begin_cat_talk(*talk);
}

// --- the standing cat ----------------------------------------------------------------------

void obj_midnight::create() {
  if (g.kisulin < 0 || g.venty == 32) {  // no cat, or she has climbed away outside the home
    instance_destroy();
    return;
  }
  midnight_click::create();
  image_index = 0;
  image_speed = 0;
  // A walk planned this frame carries on from its start (a sent cat is made afresh each
  // frame while its target lives); any other path is over.
  if (path_index == kNone) path_position = 0;
  walk = 0;
  // gogo is 1 with no walk to finish and 0 from a successful plan_walk() until end_step() sees the
  // arrival.
  gogo = 1;
  gogogo = 0;
  alarm_[kStartAlarm] = kStartDelay;
  alarm_[kTickAlarm] = kStartDelay;
}

// The path that grid_walk fills belongs to this instance and is given back when the instance goes.
void obj_midnight::cleanup() { release_path(walk_path); }

void obj_midnight::alarm(int n) {
  if (n == kStartAlarm) gogogo = 1;
  if (n == kPlanAlarm) plan_walk();
  if (n != kTickAlarm) return;
  // The blink loop runs while she is idle or parked; a walk stops it, its end restarts it.
  if ((g.catstoppedmoving != 1 && g.catstoppedmoving != -2) || sprite_is(*this, "spr_midnight_walk")) return;
  // After the last blink frame the eyes rest for 60, 90 or 120 frames, and the controller gets its
  // idle alarm 10 to 40 frames from now, well before the next blink.
  if (image_index >= image_number() - 1) {
    arm(kCatIdleAlarm, irandom_range(10, 40));
    image_index = 0;
    alarm_[kTickAlarm] = choose({60, 90, 120});
    return;
  }
  image_index += 1;
  alarm_[kTickAlarm] = static_cast<int>(spd.v);
}

void obj_midnight::plan_walk() {
  // The wander point chooses its own place in create() and ignores the x and y passed here. That
  // depends on catstoppedmoving still being 1, so the change to 0 has to wait until the end of
  // this method.
  if (g.catstoppedmoving == 1) nyla::create<obj_catpoint>(x, y);
  const obj_catpoint* target = the<obj_catpoint>();
  if (!target) return;
  // With no way to the target she stays put and the blink loop is set going again.
  if (!grid_walk(*this, walk_path, target->x, target->y, g.catspd)) {
    alarm_[kTickAlarm] = 1;
    return;
  }
  gogo = 0;
  if (midnight_parent* c = cat_controller()) c->state = "WALKING";
  // A sent cat keeps -1, which lets end_step() park her on arrival instead of making her idle.
  if (g.catstoppedmoving == 1) g.catstoppedmoving = 0;
}

// catstoppedmoving tells the walk apart: 1 is idle, 0 a walk of her own, -1 a walk she was sent
// on, -2 parked. The walking picture appears once the path has really advanced, and its facing
// follows the direction of movement.
void obj_midnight::begin_step() {
  if (gogogo != 1) return;
  midnight_parent* c = cat_controller();
  const bool on_walk = g.catstoppedmoving == 0 || g.catstoppedmoving == -1;
  if (on_walk && path_position > 0.001) {
    sprite_index = world().sprite("spr_midnight_walk");
    image_speed = kWalkFrames;
    const double s = std::fabs(size);
    image_xscale = walking_faces_right(direction()) ? -s : s;
    image_yscale = s;
  } else if (sprite_is(*this, "spr_midnight_walk")) {
    sprite_index = world().sprite("spr_midnight_blink");
    image_index = 0;
    image_speed = 0;
    // The blink loop fell silent during the walk, so it is armed afresh here.
    alarm_[kTickAlarm] = 1;
    if (c) c->state = "UP";
  }
  // An idle cat is turned to the controller's direction on each step; in the other states this
  // happens on request, and then overrides the walking direction set above.
  if (c && (c->choosedirr == 1 || g.catstoppedmoving == 1)) {
    c->choosedirr = 0;
    face(c->direction);
  }
}

void obj_midnight::step() {
  if (midnight_parent* c = cat_controller()) size = c->size;
  image_yscale = size;
  // The size may change while she stands or walks, so the scale is rebuilt from it and just the
  // sign, her facing, is kept.
  image_xscale = image_xscale < 0 ? -size : Real(size);
  // Planning is put off to an alarm a frame later. A press still pending is dropped, as she is
  // about to move off.
  if (walk == 1) {
    if (g.clicked == kCatCode) g.clicked = 0;
    walk = 0;
    alarm_[kPlanAlarm] = 1;
  }
  if (g.catstoppedmoving == -1) {
    if (exists<obj_catpoint>()) {
      // Taken up by the next step. While the target lives this repeats, so the walk is planned
      // again towards it.
      walk = 1;
    } else if (path_index == kNone) {  // no walk under way: parked where she stands
      g.catstoppedmoving = -2;
      image_index = 0;
      path_speed = 0;
      alarm_[kTickAlarm] = kStartDelay;
    }
  }
  hover_label();
  footsteps();
}

void obj_midnight::end_step() {
  // Arrival is handled once, because gogo goes back to 1. An own walk turns from 0 to 1 and a sent
  // one from -1 to -2; both values then let the block below end the path.
  if (gogo == 0 && path_position >= 1) {
    gogo = 1;
    image_speed = 0;
    if (g.catstoppedmoving == 0)
      g.catstoppedmoving = 1;
    else if (g.catstoppedmoving == -1)
      g.catstoppedmoving = -2;
    if (midnight_parent* c = cat_controller()) {
      c->alarm_at(kCatIdleAlarm) = 11;
      if (c->state != "STATIST") c->state = "UP";
    }
  }
  // A press on the walking cat (or a scene parking her) stops her here.
  if ((g.catstoppedmoving == 1 || g.catstoppedmoving == -2) && path_index != kNone) {
    path_end_now();
    path_speed = 0;
  }
}

void obj_midnight::footsteps() {
  if (g.sound_on != 1 || g.insanemode != 0 || !sprite_is(*this, "spr_midnight_walk")) return;
  Audio& a = audio();
  const SoundId s = world().sound("snd_midstep_normal");
  // A step sound is left to finish before another starts, so the walk gives a row of steps, each
  // at a pitch drawn anew.
  if (a.is_playing(s)) return;
  a.play(s, false);
  a.set_pitch(s, choose({1.0, 0.85, 0.9, 0.95, 0.89}));
}

// --- the activities ------------------------------------------------------------------------

const CatActivity& cat_activity::def() const {
  // Stands in when the object has no row. It is static because a reference to it is returned.
  static const CatActivity none{.object = "", .sprite = "", .course = {}, .next = nullptr};
  const CatActivity* r = row<CatActivity>();
  return r ? *r : none;
}

// Sets the course to its start. Rows that free her end any path and make her idle, while the
// others leave catstoppedmoving as it was. The begin hook comes last, so what it sets is not
// overwritten here.
void cat_activity::create() {
  const CatActivity& d = def();
  if (d.plain) midnight_click::create();
  if (d.frees) {
    path_end_now();
    g.catstoppedmoving = 1;
  }
  image_speed = 0;
  image_index = d.from_last ? image_number() - 1 : 0;
  spd = 2;
  amount = 0;
  maxamount = 0;
  // The number of passes is drawn once for the whole run. There is a single maxamount, so a course
  // can hold one until() step; with two, the later draw would replace the first.
  for (const CatStep& s : d.course)
    if (s.move == CatMove::Until) maxamount = s.pick.draw();
  at_ = 0;
  alarm_[kTickAlarm] = static_cast<int>(spd.v);
  if (d.begin) d.begin(*this);
}

void cat_activity::begin_step() {
  // Rows that do not face leave the request standing, and a later object that does can still
  // answer it.
  if (def().faces) face_as_asked();
}

void cat_activity::alarm(int n) {
  if (n == kTickAlarm) tick();
}

// One tick of the course: the moves that take no time run at once, then one that shows a
// frame (or a rest) ends the tick.
void cat_activity::tick() {
  const CatActivity& d = def();
  const int last = image_number() - 1;
  int delay = static_cast<int>(spd.v);
  // The bound keeps a course that loops through moves taking no time from hanging the frame; after
  // 16 of them the tick ends and the alarm carries on.
  for (int guard = 0; guard < 16; ++guard) {
    const CatStep& s = d.course[at_];
    const int target = s.frame < 0 ? last : s.frame;
    switch (s.move) {
      case CatMove::Done: {
        // The end hook runs before the change, while the instance is still this activity. It may
        // itself remove or change the instance, so both are checked before going on to the next
        // object.
        const ObjectId self = object_index();
        if (d.end) d.end(*this);
        if (removed() || object_index() != self) return;
        if (d.next) {
          if (const ObjectId next = object_named(d.next); next != kNoObject) world().change(*this, next);
        }
        return;  // with no next object she holds her last frame
      }
      case CatMove::Forward:
      case CatMove::Back:
        // Already on the target the move costs no time. Otherwise the frame moves by one towards
        // it, whichever of the two moves was named, and the frame reached is still shown for a
        // tick. With five images, back(0) from the last shows 3, 2, 1, 0, and the next tick goes
        // on.
        if (image_index == target) {
          ++at_;
          continue;
        }
        image_index += image_index < target ? 1 : -1;
        if (image_index == target) ++at_;
        break;
      case CatMove::Jump:
        image_index = target;
        ++at_;
        break;
      case CatMove::Rest:
        // The drawn time replaces the usual delay, so the current frame is held that long.
        delay = s.pick.draw();
        ++at_;
        break;
      case CatMove::Fast:
        // The quicker pace lasts for the rest of the course, repeats included, until create() sets
        // 2 again.
        spd = 1;
        delay = 1;
        ++at_;
        continue;
      case CatMove::Until:
        // In the dig row with 3 drawn, passes 1 and 2 go on to jump(6) and play to the end again;
        // pass 3 goes to step 4, past the row's last move, where the course is done.
        amount += 1;
        at_ = amount >= maxamount ? static_cast<std::size_t>(s.to) : at_ + 1;
        continue;
      case CatMove::Again: at_ = static_cast<std::size_t>(s.to); continue;
    }
    break;
  }
  alarm_[kTickAlarm] = delay;
}

// --- the walk target -----------------------------------------------------------------------

void obj_catpoint::create() {
  if (g.catstoppedmoving == 1) {  // the idle cat wanders: anywhere on the floor
    // In whole pixels, so that the blockers' boxes and the grid's cells agree on whether
    // the point is blocked.
    const CatWander w = cat_wander(g.lastroom);
    x = std::floor(random().random_range(w.x1, w.x2));
    y = std::floor(random().random_range(w.y1, w.y2));
  }
  // Applies to wander points and to given places alike, and comes before the room test because the
  // push can carry the point out of the room.
  push_out_of_blockers(*this);
  // The point lives briefly, long enough for the standing cat to plan towards it; the walk then
  // goes on without it.
  alarm_[0] = 3;
  if (out_of_room(*this)) instance_destroy();
}

void obj_catpoint::alarm(int) { instance_destroy(); }

obj_catpoint& send_cat_to(double x, double y, bool hold) {
  // Set before the point is made: with the value still at 1, its create() would replace x and y by
  // a random wander place. The returned point destroys itself within a few frames, so the
  // reference is for immediate use.
  g.catstoppedmoving = -1;
  obj_catpoint& p = nyla::create<obj_catpoint>(x, y);
  if (hold) write<midnight_parent>(&midnight_parent::state, std::string("STATIST"));
  return p;
}

void obj_catpoint::step() {
  if (out_of_room(*this)) instance_destroy();
}

}  // namespace nyla::game
