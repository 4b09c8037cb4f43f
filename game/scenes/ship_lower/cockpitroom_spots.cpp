// The cockpit's hot spots with behaviour of their own: the door buttons, the gramophone, the
// book on the floor and the tape. Their rows are in cockpitroom.cpp.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_lower/cockpitroom.hpp"

namespace nyla::game {

NYLA_DEFINE(door_button)
NYLA_DEFINE(gramophone_spot)
NYLA_DEFINE(book_spot)
NYLA_DEFINE(tape_spot)

namespace {
constexpr int kMoveAlarm = 1, kTakeAlarm = 2;
constexpr int kTakeDelay = 10;
constexpr int kTapeThought = 40;

cockpit_door* door_of(const Instance& button) {
  cockpit_door* found = nullptr;
  each<cockpit_door>([&](cockpit_door& d) {
    if (!found && object_named(d.row<DoorRow>()->button) == button.object_index()) found = &d;
  });
  return found;
}
}  // namespace

// --- the door buttons ------------------------------------------------------------------

void door_button::answer() {
  write<obj_text4>(&obj_text4::textdraw, 0);
  const cockpit_door* door = door_of(*this);
  if (!door) return;
  if (door->is_closed()) {
    pending = 1;
  } else if (door->is_open()) {
    pending = -1;
  } else {
    g.clicked = def().id;  // it acts as soon as the door rests
    return;
  }
  alarm_[kMoveAlarm] = 1;
}

void door_button::alarm(int n) {
  if (n == kMoveAlarm && pending != 0) {
    write<player_parent>(&player_parent::pickup, 1);
    if (cockpit_door* door = door_of(*this)) {
      const bool opens = pending == 1;
      opens ? door->open() : door->close();
      g.*door->row<DoorRow>()->story = opens ? 20 : 19;
    }
    play_effect("snd_pressmetabuton", random().random_range(0.8, 1));
    pending = 0;
  }
  scene_spot::alarm(n);
}

// --- the gramophone --------------------------------------------------------------------

void gramophone_spot::answer() {
  const bool first = clicked[0] == 0;
  scene_spot::answer();
  static const SoundId tune = world().sound("m_itjas");
  if (!first || g.pc >= 25 || audio().is_playing(tune)) return;
  audio().set_gain(tune, g.musicvol, 0);
  audio().play(tune, false);
}

// --- the book --------------------------------------------------------------------------

void book_spot::answer() {
  write<obj_text4>(&obj_text4::textdraw, 0);
  nyla::create<obj_cockpit_bigfootbook>(x, y);
}

// --- the tape --------------------------------------------------------------------------

void tape_spot::create() {
  scene_spot::create();
  taking = 0;
  if (g.deip > 0) instance_destroy();
}

void tape_spot::answer() {
  write<obj_text4>(&obj_text4::textdraw, 0);
  taking = 1;
}

// A frame after her arrival she bends for it (the row's pose); ten frames later it is hers.
void tape_spot::alarm(int n) {
  scene_spot::alarm(n);
  if (n == def().pose_alarm && taking == 1) alarm_[kTakeAlarm] = kTakeDelay;
  if (n != kTakeAlarm) return;
  g.deip = 1;
  g.hideinv = 0;
  caption_thought(kTapeThought);
  play_effect("snd_pickupstuff");
  instance_destroy();
}

}  // namespace nyla::game
