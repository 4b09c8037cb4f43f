// The cat controller.
#include "game/characters/midnight_parent.hpp"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/world/api.hpp"
#include "game/characters/blockers.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/cat_rooms.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/interface/interface_util.hpp"

namespace nyla::game {

NYLA_DEFINE(midnight_parent)

namespace {

// These share alarm_ with kCatIdleAlarm, kCatPerformAlarm and kCatReleaseAlarm, so all six numbers
// must differ.
constexpr int kEntryAlarm = 0, kGoAlarm = 1, kLatchAlarm = 2;
constexpr int kEntryDelay = 2, kGoDelay = 10;
constexpr double kCatSpeed = 3;
constexpr int kBehindGirl = 1, kBeforeGirl = -3;
// A little more than the 55 pixels a jump carries the cat at scale 1.
constexpr double kJumpLook = 60;  // how far ahead a jump looks for a place to land

// The order is the priority when several requests are set in one frame. The names are also those
// under which fields() visits the requests. The request "dig" leads to obj_midnight_playdig, while
// the idle activity DIG leads to obj_midnight_dig.
const CatRequest kRequests[] = {
    {"examine", &midnight_parent::examine, "obj_midnight_examine"},
    {"dig", &midnight_parent::dig, "obj_midnight_playdig"},
    {"lookback", &midnight_parent::lookback, "obj_midnight_lookback"},
    {"behindlook", &midnight_parent::behindlook, "obj_midnight_behindlook"},
    {"lookup", &midnight_parent::lookup, "obj_midnight_lookup"},
    {"meow", &midnight_parent::meow, "obj_midnight_meow"},
    {"pickup", &midnight_parent::pickup, "obj_midnight_pickup"},
    {"scared", &midnight_parent::scared, "obj_midnight_scared"},
    {"jump", &midnight_parent::jump, "obj_midnight_jumps"},
    {"sitdown", &midnight_parent::sitdown, "obj_midnightsit_sitdown"},
    {"hi5", &midnight_parent::hi5, "obj_midnightsit_hi5"},
    {"lickballs", &midnight_parent::lickballs, "obj_midnightsit_lickballs"},
    {"sitmeow", &midnight_parent::sitmeow, "obj_midnightsit_meow"},
    {"lickchest", &midnight_parent::lickchest, "obj_midnightsit_lickchest"},
    {"lickpaw", &midnight_parent::lickpaw, "obj_midnightsit_lickpaw"},
    {"laydown", &midnight_parent::laydown, "obj_midnightdown_laydown"},
    {"sleeps", &midnight_parent::sleeps, "obj_midnightdown_sleep"},
};

struct Activity {
  std::string_view name;
  const char* object;
};

// What each posture's activities become.
const Activity kStanding[] = {
    {"EXAMINE", "obj_midnight_examine"},   {"DIG", "obj_midnight_dig"},
    {"LOOKBACK", "obj_midnight_lookback"}, {"BEHINDLOOK", "obj_midnight_behindlook"},
    {"MEOW", "obj_midnight_meow"},         {"LOOKUP", "obj_midnight_lookup"},
};
// MEOW is also a standing activity with another object, so a name has to be looked up in the table
// of the present posture.
const Activity kSitting[] = {
    {"HI5", "obj_midnightsit_hi5"},         {"LICKBALLS", "obj_midnightsit_lickballs"},
    {"MEOW", "obj_midnightsit_meow"},       {"LICKCHEST", "obj_midnightsit_lickchest"},
    {"LICKPAW", "obj_midnightsit_lickpaw"},
};
const Activity kLying[] = {{"SLEEP", "obj_midnightdown_sleep"}, {"GETUP", "obj_midnightdown_getup"}};
// Performed only while a scene holds the cat.
const Activity kScripted[] = {
    {"STATIST_EXAMINE", "obj_midnight_examine"},     {"STATIST_DIG", "obj_midnight_dig"},
    {"STATIST_LOOKBACK", "obj_midnight_lookback"},   {"STATIST_STANDMEOW", "obj_midnight_meow"},
    {"STATIST_LOOKUP", "obj_midnight_lookup"},       {"STATIST_SITDOWN", "obj_midnightsit_sitdown"},
    {"STATIST_HI5", "obj_midnightsit_hi5"},          {"STATIST_LICKBALLS", "obj_midnightsit_lickballs"},
    {"STATIST_SITMEOW", "obj_midnightsit_meow"},     {"STATIST_LICKCHEST", "obj_midnightsit_lickchest"},
    {"STATIST_LICKPAW", "obj_midnightsit_lickpaw"},  {"STATIST_GETUP", "obj_midnightsit_getup"},
    {"STATIST_LAYDOWN", "obj_midnightdown_laydown"}, {"STATIST_SLEEP", "obj_midnightdown_sleep"},
    {"STATIST_DOWNUP", "obj_midnightdown_getup"},    {"STATIST_BEHINDLOOK", "obj_midnight_behindlook"},
};

// The idle choices by posture; a choice listed twice has twice the chance.
const std::initializer_list<std::string_view> kUpChoices = {"EXAMINE", "DIG",  "LOOKBACK",   "MEOW",
                                                            "LOOKUP",  "WALK", "WALK",       "SITDOWN",
                                                            "SITDOWN", "WALK", "BEHINDLOOK", "JUMP"};
// Without JUMP, and with WALK once in nine instead of three times in twelve: its chance falls from
// 1/4 to 1/9.
const std::initializer_list<std::string_view> kUpHiddenChoices = {
    "EXAMINE", "DIG", "LOOKBACK", "MEOW", "LOOKUP", "SITDOWN", "SITDOWN", "WALK", "BEHINDLOOK"};
const std::initializer_list<std::string_view> kSitChoices = {"HI5",     "LICKBALLS", "MEOW",    "LICKCHEST",
                                                             "LICKPAW", "GETUP",     "LAYDOWN", "LAYDOWN"};
const std::initializer_list<std::string_view> kDownChoices = {"SLEEP", "GETUP"};

// nullptr tells perform() that the name has no plain object here, so that it can go on to the
// activities with conditions of their own, such as JUMP or LAYDOWN.
template <std::size_t N> const char* object_for(const Activity (&table)[N], std::string_view activity) {
  for (const Activity& a : table)
    if (a.name == activity) return a.object;
  return nullptr;
}

Instance* the_cat() { return the<midnight_click>(); }
bool cat_is(std::string_view object) {
  const Instance* c = the_cat();
  return c && c->object_name() == object;
}

}  // namespace

std::span<const CatRequest> cat_requests() { return kRequests; }
midnight_parent* cat_controller() { return the<midnight_parent>(); }

// The cat is created at the room's own start first; two frames later place_on_entry() may move her
// to where she comes in. With kisulin at -2 that alarm is not set and she keeps the start place.
void midnight_parent::create() {
  catinst = obj_midnight::object_id();
  g.catstoppedmoving = 1;
  g.catspd = kCatSpeed;
  if (g.kisulin != -2) alarm_[kEntryAlarm] = kEntryDelay;
  alarm_[kGoAlarm] = kGoDelay;
  if (const auto at = cat_start(current_room())) nyla::create<obj_midnight>(at->x, at->y);
}

// Changes whichever cat object is present, whatever its activity, and gives nullptr when there is
// none. Callers go on with the returned instance, whose type is then the one they asked for; the
// casts to obj_midnight rest on that.
Instance* midnight_parent::become(ObjectId obj) {
  Instance* last = nullptr;
  for (Instance* i : world().all_of(midnight_click::object_id())) last = &world().change(*i, obj);
  return last;
}

void midnight_parent::perform_next_frame() { alarm_[kCatPerformAlarm] = 1; }
void midnight_parent::release_in(int frames) { alarm_[kCatReleaseAlarm] = frames; }

void midnight_parent::alarm(int n) {
  switch (n) {
    case kEntryAlarm: place_on_entry(); break;
    case kGoAlarm: go = 1; break;
    case kLatchAlarm: pop = 0; break;
    case kCatIdleAlarm: choose_idle(); break;
    case kCatPerformAlarm: perform(); break;
    // Of what interface_free() tests, hideinv and focus are left alone, so an open inventory or
    // close-up still blocks a free press.
    case kCatReleaseAlarm:
      g.dialog = 0;
      g.movable = 1;
      g.hideall = 0;
      break;
    default: break;
  }
}

void midnight_parent::step() {
  if (g.chapter == 4 && g.kisulin < 1) g.kisulin = 1;
  // track() runs further down, so x and y take the position found in the frame before.
  if (go == 1) {
    x = xv;
    y = yv;
  } else {
    xv = yv = 0;
  }
  // One press moves a conversation one step: the latch taken in this frame's presses is
  // free again before the next frame's.
  if (pop == 1) {
    // The value 2 keeps the latch taken but stops the next step from setting the alarm again.
    pop = 2;
    alarm_[kLatchAlarm] = 1;
  }
  // The order matters: send() may turn the cat into the walking one, and carry_out_requests()
  // comes last, so a request made in the same frame replaces that object.
  track();
  send();
  // The equality tests of the depth tables only match whole pixels: in mode 1 a y of 366.4 would
  // match none and keep the old scale, while 366 gives 0.994.
  xv = std::floor(xv.v);
  yv = std::floor(yv.v);
  hide_in_insane_mode();
  carry_out_requests();
}

void midnight_parent::track() {
  if (g.kisulin < 1) {
    xv = yv = 0;
    return;
  }
  // The names are resolved to ids once, on the first tracked frame.
  static const std::vector<ObjectId> tracked = [] {
    std::vector<ObjectId> ids;
    for (const char* name : tracked_cat_objects()) ids.push_back(object_named(name));
    return ids;
  }();
  const player_parent* girl = the<player_parent>();
  // Each object found overwrites the one before, so the last in the list decides should several be
  // present. If none is found, the position and catinst stay as they were.
  for (const FirstOfEach::Found& f : cats_.in(tracked)) {
    xv = f.instance->x;
    yv = f.instance->y;
    catinst = f.object;
    // A cat at y 300 with the girl at 320 stands further up the floor and goes behind her; at
    // equal y, or without a girl, the cat is in front.
    const int depth_now = girl && yv < girl->yv ? kBehindGirl : kBeforeGirl;
    world().each(f.object, [&](Instance& i) { i.depth = depth_now; });
  }
}

// A scene sent or parked the cat and a target stands: the standing cat walks to it.
void midnight_parent::send() {
  // The target lives for 3 frames, so the walk is asked for again on each frame until it is gone.
  if ((g.catstoppedmoving != -1 && g.catstoppedmoving != -2) || !exists<obj_catpoint>()) return;
  if (Instance* cat = become(obj_midnight::object_id())) static_cast<obj_midnight*>(cat)->walk = 1;
}

void midnight_parent::hide_in_insane_mode() {
  if (g.kisulin < 1) return;
  // blandor stays 1 once the standing cat has been seen, so the alpha also reaches the activity
  // objects that follow her. An insanemode of -1 leaves the alpha untouched.
  if (exists<obj_midnight>()) blandor = 1;
  if (blandor != 1 || g.insanemode == -1) return;
  const double alpha = g.insanemode == 1 ? 0 : 1;
  each<midnight_click>([&](midnight_click& c) { c.image_alpha = alpha; });
}

// The first request set wins and the rest are cleared with it, not queued: with dig and meow both
// at 1, only dig happens. While kisulin is below 1 nothing is cleared, so requests wait.
void midnight_parent::carry_out_requests() {
  if (g.kisulin < 1) return;
  const char* wanted = nullptr;
  for (const CatRequest& r : kRequests) {
    if (this->*r.field == 1 && !wanted) wanted = r.object;
    this->*r.field = 0;
  }
  if (wanted) become(object_named(wanted));
}

void midnight_parent::place_on_entry() {
  if (g.chapter != 4) return;
  obj_midnight* cat = the<obj_midnight>();
  if (!cat) return;
  const CatEntryRow* row = find_cat_entry(g.prevroom, g.lastroom);
  if (!row) return;
  // The previous position moves along, so that the shift does not count as movement in this frame.
  cat->x = cat->xprevious = row->x;
  cat->y = cat->yprevious = row->y;
  // The facing goes through the controller: the cat objects take it from direction when choosedirr
  // asks for it.
  direction = row->facing;
  choosedirr = 1;
}

void midnight_parent::choose_idle() {
  // While busy, the choice is put off by one frame again and again until the cat is free.
  const bool busy = g.catstoppedmoving <= -1 || g.kisulin >= 2 || state == "WALKING" || state == "STATIST";
  if (busy) {
    alarm_[kCatIdleAlarm] = 1;
    return;
  }
  // Assignment copies only a handle to the list, not its elements. The lists above live as long as
  // the program; a braced list written here would be gone before choose() reads it.
  std::initializer_list<std::string_view> choices;
  if (state == "UP")
    choices = g.hideall == 0 ? kUpChoices : kUpHiddenChoices;
  else if (state == "SIT")
    choices = kSitChoices;
  else if (state == "DOWN")
    choices = kDownChoices;
  else
    return;
  activity = std::string(choose(choices));
  // The activity starts a frame later, so perform() tests state and kisulin afresh.
  alarm_[kCatPerformAlarm] = 1;
}

void midnight_parent::perform() {
  if (g.kisulin != 1) return;
  // Clearing the activity keeps one call from acting twice. SITDOWN sets state to SIT and control
  // then reaches the SIT block below, where NOTHING matches no row.
  auto done_as = [&](const char* object) {
    activity = "NOTHING";
    if (object) become(object_named(object));
  };
  // A held cat does only the scripted activities; another name stays in activity and no idle
  // choice is asked for.
  if (state == "STATIST") {
    if (const char* o = object_for(kScripted, activity)) done_as(o);
    return;
  }
  // Read once before any change, so a jump under way is not cut short by an activity of any
  // posture.
  const bool jumping = cat_is("obj_midnight_jumps");
  if (state == "UP" && !jumping) {
    // While movable is not 1, WALK is not started and a new idle choice is asked for; the other
    // standing activities below still go ahead.
    if (g.movable == 1) {
      if (activity == "WALK") {
        done_as(nullptr);
        if (Instance* cat = become(obj_midnight::object_id())) static_cast<obj_midnight*>(cat)->walk = 1;
      }
    } else {
      alarm_[kCatIdleAlarm] = 1;
    }
    if (const char* o = object_for(kStanding, activity)) {
      done_as(o);
    } else if (activity == "JUMP") {
      activity = "NOTHING";
      const Instance* cat = the_cat();
      // A positive image_xscale means facing left: at x 300 the place tested is 240, else 360.
      // grid_warent derives from grid_blocker, so this one test covers both kinds. A blocked place
      // leads to a new idle choice.
      const double ahead = cat && cat->image_xscale > 0 ? -kJumpLook : kJumpLook;
      if (cat && !world().instance_position(cat->x + ahead, cat->y, grid_blocker::object_id()))
        become(object_named("obj_midnight_jumps"));
      else
        alarm_[kCatIdleAlarm] = 1;
    } else if (activity == "SITDOWN") {
      state = "SIT";
      done_as("obj_midnightsit_sitdown");
    }
  }
  if (state == "SIT" && !jumping) {
    if (const char* o = object_for(kSitting, activity)) {
      done_as(o);
    } else if (activity == "GETUP") {
      // Getting up waits for hideall to be 0; otherwise the wish is dropped and a new choice made.
      // Unlike SITDOWN and LAYDOWN, it leaves state alone here.
      if (g.hideall == 0) {
        done_as("obj_midnightsit_getup");
      } else {
        activity = "NOTHING";
        alarm_[kCatIdleAlarm] = 1;
      }
    } else if (activity == "LAYDOWN") {
      state = "DOWN";
      done_as("obj_midnightdown_laydown");
    }
  }
  if (state == "DOWN" && !jumping)
    if (const char* o = object_for(kLying, activity)) done_as(o);
}

void midnight_parent::fields(FieldVisitor& v) {
  v("catinst", catinst);
  v("xv", xv);
  v("yv", yv);
  v("size", size);
  v("state", state);
  v("activity", activity);
  v("direction", direction);
  v("choosedirr", choosedirr);
  v("pop", pop);
  v("go", go);
  v("blandor", blandor);
  // Walking the request table means a new row there is visited here without further change.
  for (const CatRequest& r : kRequests) v(r.name, this->*r.field);
}

}  // namespace nyla::game
