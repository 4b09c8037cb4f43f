/*
 * Runs a scene room from the row its controller returns. Creation resolves the row's names to
 * object ids and then hands over to the base controller; entry resets the actor, runs the story's
 * writes and starts the song. Each step settles the bottle, the actor, the scenery and the arrows
 * in that order, because a scenery list may contain the current actor. Sequences, releases and
 * actor changes requested from elsewhere go through the room's controller and have no effect
 * without one.
 */
#include "game/scenes/framework/scene_controller.hpp"

#include <string_view>

#include "engine/core/log.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scenery.hpp"

namespace nyla::game {

NYLA_DEFINE(scene_controller)

namespace {
constexpr int kCatTurnAlarm = 1, kReleaseAlarm = 11;
constexpr int kGhostIdle = 10, kGhostNextMin = 30, kGhostNextMax = 100;

// The actor's place in a list of objects (0 is no object, as kNoObject is for a name none has).
constexpr ObjectId kActorPlace = 0;

std::vector<ObjectId> objects_of(const std::vector<const char*>& names) {
  std::vector<ObjectId> ids;
  for (const char* name : names)  // by text: equal literals need not share an address
    ids.push_back(std::string_view(name) == kCurrentActor ? kActorPlace : object_named(name));
  return ids;
}
}  // namespace

// Static because callers keep the reference after the call; an override must return a row that
// lives as long.
const SceneRow& scene_controller::scene() const {
  static const SceneRow none{};
  return none;
}

void show_arrow(const char* arrow, bool shown) { set_alpha(arrow, shown ? 1 : 0); }

scene_controller* scene_room() { return the<scene_controller>(); }

void give_back_scene(int frames) {
  if (scene_controller* c = scene_room()) c->give_back(frames);
}

void scene_controller::give_back(int frames) { alarm_[kReleaseAlarm] = frames; }

void actor_becomes(const char* figure) {
  if (const scene_controller* c = scene_room(); c && c->actor > 0) replace_all(c->actor, figure);
}

bool play_sequence(std::string_view name) {
  scene_controller* c = scene_room();
  return c && c->play(name);
}

// Names are compared by text and the first match wins. An unknown name is logged and leaves a
// running sequence alone.
bool scene_controller::play(std::string_view name) {
  for (const Sequence& s : scene().sequences) {
    if (name != s.name) continue;
    cues.start(*this, s.cues, kSequenceAlarm);
    return true;
  }
  log_error("room " + std::to_string(code(room_code())) + " has no sequence " + std::string(name));
  return false;
}

void scene_controller::fields(FieldVisitor& v) {
  room_controller::fields(v);
  if (scene().actor_name) v(scene().actor_name, actor);
}

void scene_controller::create() {
  const SceneRow& f = scene();
  insane_ids_ = objects_of(f.insane_only);
  sane_ids_ = objects_of(f.sane_only);
  actor_ids_ = objects_of(f.actors);
  if (f.ghost_alarm >= 0) alarm_[f.ghost_alarm] = f.ghost_first;
  if (f.dust == DustAt::BeforeLoad) spawn_room_dust();
  // Must precede the base create, whose load may overwrite it.
  if (f.writes_cat_mode_first) g.kisulin = 1;
  room_controller::create();
}

void scene_controller::entry_writes() {
  const SceneRow& f = scene();
  // 0 is a real direction (right), so only a negative value can mean no turn.
  if (f.cat_turn >= 0) alarm_[kCatTurnAlarm] = 1;
  // Cleared before story_entry() so that an actor chosen there survives.
  actor = 0;
  story_entry();
  if (f.dust == DustAt::AfterEntryWrites) spawn_room_dust();
  if (f.song) {
    const SoundId song = world().sound(f.song);
    // Set even when the song is already playing, so one carried over from another room also takes
    // the current music volume.
    audio().set_gain(song, g.musicvol, 0);
    if (!audio().is_playing(song)) audio().play(song, true);
  }
}

void scene_controller::alarm(int n) {
  // The cue player sees every alarm first; one it handles reaches neither the ghosts nor the base
  // controller.
  if (cues.alarm(*this, n)) return;
  const SceneRow& f = scene();
  if (n == f.ghost_alarm) {
    spawn_ghost();
    return;
  }
  if (n == kCatTurnAlarm && f.cat_turn >= 0) cat_face(f.cat_turn);
  room_controller::alarm(n);
}

// Both branches re-arm the alarm, so the spawner keeps running while sane or full. With three
// ghosts out it looks again in 10 frames; after a spawn it waits 30 to 100.
void scene_controller::spawn_ghost() {
  const int alarm = scene().ghost_alarm;
  if (g.insanemode == 1 && count<obj_ch4_ziriRan>() < kMostGhosts) {
    nyla::create<obj_ch4_ziriRan>(0, 0);
    alarm_[alarm] = irandom_range(kGhostNextMin, kGhostNextMax);
  } else {
    alarm_[alarm] = kGhostIdle;
  }
}

// If none of the listed objects exists, `actor` keeps its last value. Comparing it with
// followed_actor_ also catches a write from outside, such as the story's, even when the census has
// not moved.
void scene_controller::follow_actor() {
  World& w = world();
  if (w.census() == followed_census_ && actor == followed_actor_) return;
  for (ObjectId obj : actor_ids_)
    if (obj > 0 && w.exists(obj)) actor = obj;
  followed_census_ = w.census();
  followed_actor_ = actor;
}

void scene_controller::switch_scenery() {
  // Any other value is a change under way: both lists stay as they are and world_mode() is not
  // called.
  if (g.insanemode != 0 && g.insanemode != 1) return;
  const bool insane = g.insanemode == 1;
  // Called ahead of the shortcut below, so it runs on every settled step and not just when
  // something changed.
  world_mode(insane);
  World& w = world();
  if (w.census() == switched_census_ && actor == switched_actor_ && switched_mode_ == int(insane)) return;
  auto turn = [&](const std::vector<ObjectId>& ids, bool on) {
    for (ObjectId obj : ids) {
      // The place is swapped for the actor before the test for 0, so a room with no actor yet
      // simply skips the entry.
      if (obj == kActorPlace) obj = actor;
      if (obj <= 0) continue;
      on ? w.activate_object(obj) : w.deactivate_object(obj);
    }
  };
  turn(insane_ids_, insane);
  turn(sane_ids_, !insane);
  // Read after the switching, so a census change caused by it does not force the same work on the
  // next step.
  switched_census_ = w.census();
  switched_actor_ = actor;
  switched_mode_ = insane;
}

void scene_controller::step() {
  const SceneRow& f = scene();
  if (f.bottle == BottleRule::WhilePills) {
    // This rule only hides; the bottle's alpha is not set back to 1 here once the pills are held.
    if (g.haspills != 1) write<obj_pillbottle>(&obj_pillbottle::image_alpha, 0.0);
  } else if (f.bottle == BottleRule::FromHandOver) {
    write<obj_pillbottle>(&obj_pillbottle::image_alpha, g.secondplay <= 13 ? 0.0 : 1.0);
  }
  follow_actor();
  switch_scenery();
  arrows();
}

void scene_controller::room_end() {
  for (const char* loop : scene().loops_stopped_at_end) audio().stop(world().sound(loop));
  room_controller::room_end();
}

}  // namespace nyla::game
