// The engine room's controller: Dadera's visit once both puzzles are solved, the first visit's
// marks, the red alert and the creature after the party, the insane mode's pictures, tubes,
// creature, oil and blue double switched with the mind, and the cat toy's first run.
#include <span>

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/scenes/framework/cat_toy.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/ship_dadera.hpp"
#include "game/scenes/ship_lower/enginerum.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_enginesave)

namespace {

enum EngineAlarm { kEntryStep = 1, kVisit = 2, kFirstVisit = 3, kRedAlert = 8 };

constexpr const char* kCogs = "snd_cog_bigfirst";
constexpr const char* kVision[] = {"obj_bluenyla_bottom", "obj_bluenyla_eyelock", "obj_bluenyla_breath"};
constexpr const char* kDrops[] = {"obj_kam_oljadrop1", "obj_kam_oljadrop2"};
constexpr const char* kCreature = "obj_kamen_standloop";
constexpr const char* kOil = "obj_kam_olja1";

// Dadera talking while he visits: his first talk plays there and back and leaves him standing;
// the other two hold while his talk's rows swap them.
const FigureRow kDaderaTalks[] = {
    {.object = "obj_engit_talk1",
     .sprite = "spr_engit_talk1",
     .step_frames = 3,
     .back = Back::AtOnce,
     .next = "obj_engit_blink"},
    {.object = "obj_engit_talk2", .sprite = "spr_engit_talk2", .speed = 0},
    {.object = "obj_engit_talk3", .sprite = "spr_engit_talk3", .speed = 0},
};
NYLA_ROWS(figure, kDaderaTalks)

// The objects the mind switches, found once.
struct Switched {
  ObjectId vision[std::size(kVision)], drops[std::size(kDrops)], creature, oil;
};
const Switched& switched() {
  static const Switched s = [] {
    Switched out{};
    for (std::size_t i = 0; i < std::size(kVision); ++i) out.vision[i] = object_named(kVision[i]);
    for (std::size_t i = 0; i < std::size(kDrops); ++i) out.drops[i] = object_named(kDrops[i]);
    out.creature = object_named(kCreature);
    out.oil = object_named(kOil);
    return out;
  }();
  return s;
}

void turn(ObjectId object, bool on) {
  if (object == kNoObject) return;
  on ? world().activate_object(object) : world().deactivate_object(object);
}
void turn(std::span<const ObjectId> objects, bool on) {
  for (const ObjectId o : objects) turn(o, on);
}

// Both puzzles of the lower decks are solved and Dadera has not been here yet.
bool visit_due() { return g.pc < 21 && g.head >= 20 && g.pillskap2 >= 20; }

}  // namespace

obj_enginesave* engine_room() { return the<obj_enginesave>(); }

const SceneRow& obj_enginesave::scene() const {
  static const SceneRow room{
      .insane_only = {"obj_eroom_dbgreenhang", "obj_eroom_fgGreentub", "obj_bluenyla_eye1",
                      "obj_bluenyla_eye2"},
      .actors = {"obj_engit_talk1", "obj_engit_talk2", "obj_engit_talk3", "obj_engit_blink"},
      .cat_turn = kFacesRight,
      .loops_stopped_at_end = {kCogs, "snd_ch1_cattoy"},
      .sequences = {kCreatureHurt},
  };
  return room;
}

void obj_enginesave::fields(FieldVisitor& v) {
  scene_controller::fields(v);
  v("mr_it", actor);
  v("das_oil", das_oil);
}

void obj_enginesave::create() {
  nyla::create<obj_vibrate_ship>(x, y);
  scene_controller::create();
}

void obj_enginesave::story_entry() {
  if (visit_due()) {
    nyla::create<obj_longfade>(0, 0);
    alarm_[kVisit] = 2;
  }
  actor = object_named("obj_engit_blink");
  if (g.pc == 25) alarm_[kRedAlert] = 2;
  das_oil = g.hasfish < 21 ? 0 : 1;
  alarm_[kFirstVisit] = 1;
  if (g.sound_on == 1) audio().play(world().sound(kCogs), true);
}

void obj_enginesave::alarm(int n) {
  switch (n) {
    case kEntryStep:
      scene_controller::alarm(n);  // the cat faces right
      turn(switched().vision, false);
      turn(switched().drops, false);
      wind_up_cat_toy(x, y);
      return;
    case kVisit:
      // Dadera comes in from the left edge, and the whole visit plays sane.
      write<player_parent>(&player_parent::direction, 180.0);
      g.hideall = 1;
      dadera_walk(-50, 380, 200, 380, 4, DaderaWalkEnd::TalksInEngineRoom);
      g.insanemode = 0;
      return;
    case kFirstVisit:
      if (g.hasfish < 20) {
        g.hasfish = 20;
        g.smallkeytalk = 20;
      }
      return;
    case kRedAlert:
      if (g.hasfish < 21) {
        g.smallkeytalk = 21;
        create_named(kCreature, 0, 0);
      }
      nyla::create<obj_red_alert>(0, 0);
      return;
    default: scene_controller::alarm(n);
  }
}

// While a pill takes effect neither runs, and everything stays as it was.
void obj_enginesave::world_mode(bool insane) {
  const Switched& o = switched();
  const SoundId cogs = world().sound(kCogs);
  if (insane) {
    audio().stop(cogs);
    if (g.pc == 25) {
      turn(o.oil, true);
      turn(o.creature, true);
      if (g.prevroom == code(Rm::cockpitroom)) turn(o.vision, false);
    } else if (g.pc < 25) {
      turn(o.oil, false);
    }
    if (das_oil == 1) turn(o.drops, true);
    // After the cockpit's switch-off, so that the double wins in the same frame.
    if (g.smallkeytalk == 20 || g.smallkeytalk == 22) turn(o.vision, true);
    return;
  }
  if (g.sound_on == 1 && !audio().is_playing(cogs)) audio().play(cogs, true);
  if (g.hasfish >= 21) g.smallkeytalk = 22;
  turn(o.oil, false);
  turn(o.creature, false);
  turn(o.drops, false);
  turn(o.vision, false);
}

}  // namespace nyla::game
