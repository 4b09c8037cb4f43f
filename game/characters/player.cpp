/*
 * Runs the girl while she walks. Presses and hot-spot requests plan a grid path, then each step
 * decides whether she is still on it; once she is not, she is changed into the idle pose, so this
 * object lasts about as long as a walk. The stop test comes after all input, so a walk planned in
 * this step is already seen by it. g.waypoint carries a hot spot's request in, and the girl's own
 * waypoint keeps it from being planned again every frame.
 */
#include "game/characters/player.hpp"

#include <algorithm>
#include <array>

#include "engine/world/api.hpp"
#include "game/characters/entry_table.hpp"
#include "game/characters/movement.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_content.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_player, .sprite = "spr_nyla_walk")

namespace {

constexpr int kGogoAlarm = 0, kGogoDelay = 5;
constexpr double kWalkFrames = 0.8;  // picture frames a frame while walking

constexpr const char* kEarthSteps = "snd_nyla_dirtstep";

// The room's floor, from its file; earth where none is said.
const char* footstep_sound(double room) {
  const RoomContent* c = room_content(room);
  switch (c ? c->steps : Steps::dirt) {
    case Steps::metal: return "snd_metalnylawalk";
    case Steps::hard: return "snd_nyla_walk_hard";
    case Steps::dirt: break;
  }
  return kEarthSteps;
}

}  // namespace

void obj_player::create() {
  image_speed = 0;
  path_position = 1;  // a girl made without a walk stops in her first step
  g.movable = 1;
  g.stoppedmoving = 1;
  g.playerspd = 4.5;
  xx = yy = waypoint = 0;
  // A release whose press this girl did not see then writes back the value found here.
  thething = g.clicked;
  gogo = 1;
  alarm_[kGogoAlarm] = kGogoDelay;
  size = depth_value(size);

  obj_gameplay* gp = the<obj_gameplay>();
  // The entry table places her once: gp->start becomes 1 below, so a girl created later keeps her
  // own place.
  if (g.chapter != 4 || (gp && gp->start != 0)) return;
  if (const EntryRow* e = find_entry(g.prevroom, g.lastroom, g.plank)) {
    x = e->x;
    y = e->y;
    set_direction(e->facing);
    // Poses that take the tracker's direction then agree with the entry facing.
    if (player_parent* t = tracker()) t->direction = e->facing;
    if (gp) gp->start = 1;
  }
}

void obj_player::alarm(int n) {
  if (n == kGogoAlarm) gogo = 1;
}

void obj_player::begin_step() {
  sprite_index = world().sprite("spr_nyla_walk");
  image_yscale = size;
  image_xscale = walking_faces_right(direction()) ? -size : size;
}

void obj_player::step() {
  World& w = world();
  if (w.mouse_pressed(Button::Left) && !exists<obj_returnmenu>()) {
    // Dropped even when gogo or movable refuses the walk: a new press ends the old hot-spot
    // request.
    g.waypoint = 0;
    if (gogo == 1 && g.movable == 1) scrMovement(*this);
  }
  if (g.gp == 1) {
    const InputFrame& in = w.input();
    if (in.gamepad_down) thething = g.clicked;
    if (in.gamepad_pressed) {
      g.waypoint = 0;
      if (gogo == 1 && g.movable == 1) scrMovement(*this);
    }
    // The pad's release is found by comparing with the last frame: down then and up now writes the
    // kept value back, as global_release does for the mouse.
    if (pad_down_ && !in.gamepad_down) g.clicked = thething;
    pad_down_ = in.gamepad_down;
  }
  if (g.hideinv == 0 || g.hideall == 1) {
    path_end_now();
    // With the speed at 0 the stop test below holds even if path_position is still under 1.
    path_speed = 0;
    g.stoppedmoving = 1;
  }
  if (g.waypoint == 1 && waypoint == 0 && g.movable == 1) {
    waypoint = 1;
    // Without a path both flags are dropped, so that no request is left waiting for an arrival.
    if (!grid_walk(*this, walk_path, xx, yy, g.playerspd)) {
      g.waypoint = 0;
      waypoint = 0;
    }
  }

  bool stops = false;
  if (path_position < 1) {
    if (path_speed < 1 || g.movable != 1) {  // stopped from outside, or walking forbidden
      stops = true;
    } else {
      image_speed = kWalkFrames;
      g.stoppedmoving = 0;
    }
  } else {
    stops = true;
    // Arriving closes the hot-spot request; a stop short of the end leaves g.waypoint as it is.
    g.waypoint = 0;
  }
  if (stops) {
    g.stoppedmoving = 1;
    image_speed = 0;
    path_end_now();
  }

  pill_bottle_by_haspills(true);
  size = depth_value(size);
  footsteps();
  if (stops) change_to<obj_nyla_blink>(*this);
}

void obj_player::footsteps() {
  if (g.sound_on != 1) return;
  Audio& a = audio();
  if (path_speed > 0 && g.chapter == 4) {
    const SoundId s = world().sound(footstep_sound(g.lastroom));
    // A step sound runs out before the next one starts, and each start picks its pitch anew.
    if (!a.is_playing(s)) {
      a.play(s, false);
      a.set_pitch(s, choose({1.0, 0.85, 0.9, 0.95, 0.89}));
    }
  }
  if (path_speed == 0) {
    a.stop(world().sound(kEarthSteps));
    a.stop(world().sound("snd_nyla_walk_hard"));
  }
}

void obj_player::global_press(Button b) {
  if (b == Button::Left) thething = g.clicked;
}

void obj_player::global_release(Button b) {
  if (b == Button::Left) g.clicked = thething;
}

}  // namespace nyla::game
