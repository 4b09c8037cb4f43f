// The arrival of a new game: the girl and her cat step out of a portal door, the door goes
// with a bang and a shake, and the cat's first talk follows.
#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/placeholder_labels.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/forest/portroom.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/ticker.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_portrom_doorback, .sprite = "spr_portrom_doorback", .depth = 20)
NYLA_DEFINE(obj_portrom_door, .sprite = "spr_portrom_door", .depth = 19)
NYLA_DEFINE(obj_portrom_nyla, .sprite = "spr_nyla_portal", .depth = 18)
NYLA_DEFINE(obj_portrom_middy, .sprite = "spr_midnight_portal", .depth = 1)

namespace {
constexpr double kFade = 0.02;
constexpr int kNylaStepsOut = 20;  // the frame at which she speaks
constexpr double kNylaX = 527;     // where she stands while she steps out
constexpr double kCatSpeed = 2;
constexpr int kSpd = 3;

// The door plays on once the first press has come, one frame every 3, and holds its end.
int door_opens(Instance& self) {
  if (self.image_index == 1 && self.image_number() > 2) play_effect("snd_portaldoor");
  if (self.image_index >= last_frame(self)) return 0;
  self.image_index = self.image_index + 1;
  return kSpd;
}
// The girl steps out up to the frame at which she speaks; the talk starts her again, and at
// the end of her picture she walks.
int girl_steps_out(Instance& self) {
  auto& n = static_cast<obj_portrom_nyla&>(self);
  if (n.spoke == 0) {
    if (n.image_index < kNylaStepsOut) {
      if (n.image_index == 2) n.depth = 5;
      n.image_index = n.image_index + 1;
      return kSpd;
    }
    n.spoke = 1;
    cat_talk_line(read<player_parent>(&player_parent::xv) - 32, n.y, 1);
    return 0;
  }
  if (n.image_index >= last_frame(n)) {
    replace_by(n, "obj_portrom_nylawalk");
    return 0;
  }
  n.image_index = n.image_index + 1;
  return kSpd;
}
void still(Instance& self) { self.image_speed = 0; }

const TickRow kDoor{.object = "obj_portrom_door", .on_create = still, .tick = door_opens};
const TickRow kGirl{.object = "obj_portrom_nyla", .on_create = still, .tick = girl_steps_out};

// Her walk from the portal; the cat follows her out (the clearing's sequence).
const WalkRow kWalk[] = {{.object = "obj_portrom_nylawalk",
                          .defaults = {.sprite = "spr_nyla_walk", .depth = 0},
                          .path = {{440, 330}, {346, 330}},
                          .path_speed = 4.5,
                          .scale = 0.8,
                          .ends_at = 0.98,
                          .girl_faces = 180,
                          .steps = true,
                          .becomes_mirrored = true,
                          .on_create = [](Instance&) { play_sequence("cat_follows"); }}};
}  // namespace

NYLA_ROWS(scene_walk, kWalk)

// --- the door --------------------------------------------------------------------------

void obj_portrom_doorback::create() {
  image_speed = 0;
  away = 0;
  once = 0;
}

void obj_portrom_doorback::global_press(Button b) {
  if (b != Button::Left || once == 1) return;
  once = 1;
  start_ticking("obj_portrom_door", kSpd);
  start_ticking("obj_portrom_nyla", kSpd);
}

void obj_portrom_doorback::step() {
  if (away != 1) return;
  image_alpha = image_alpha - kFade;
  if (image_alpha <= 0) instance_destroy();
}

// Until the first press nothing moves: on stand-in art a marker says where to press.
void obj_portrom_doorback::draw() {
  draw_self();
  if (once == 0) draw_press_hint(*this);
}

const TickRow* obj_portrom_door::tick_row() const { return &kDoor; }

void obj_portrom_door::create() {
  ticker::create();
  spd = 3;
}

void obj_portrom_door::step() {
  if (away != 1) return;
  if (wans == 0) {
    wans = 1;
    for (const char* s : {"snd_explosion", "snd_kingmagic", "snd_wizardmagic"}) play_effect(s);
  }
  image_alpha = image_alpha - kFade;
  if (image_alpha > 0) return;
  instance_destroy();
  write<obj_twinbrate>(&obj_twinbrate::destroy, 1);
  play_sequence("first_cat_line");
}

// --- the girl --------------------------------------------------------------------------

const TickRow* obj_portrom_nyla::tick_row() const { return &kGirl; }

void obj_portrom_nyla::create() {
  ticker::create();
  spd = 3;
  spoke = 0;
}

// After the tracker's own update, so that everything placed at the girl reads her here.
void obj_portrom_nyla::end_step() { write<player_parent>(&player_parent::xv, kNylaX); }

// --- the cat ---------------------------------------------------------------------------

void obj_portrom_middy::create() {
  x = 516;
  y = 306;
  image_alpha = 0;
  image_speed = 0.5;
  image_xscale = image_yscale = 0.7;
  start_open_path(*this, catpath, {{516, 306}, {438, 328}}, kCatSpeed);
}

void obj_portrom_middy::step() {
  if (image_alpha < 1) fade_in(*this, 0.1);
  if (!(x == 438 && y == 328)) return;
  write<obj_portrom_door>(&obj_portrom_door::away, 1);
  write<obj_portrom_doorback>(&obj_portrom_doorback::away, 1);
  nyla::create<obj_twinbrate>(x, y);
  instance_destroy();
  each<midnight_parent>([](midnight_parent& c) {
    c.state = "STATIST";
    c.activity = "STATIST_BEHINDLOOK";
    c.perform_next_frame();
  });
  cat_face(180);
  auto& cat = nyla::create<obj_midnight>(x, y);
  cat.size = 0.7;
  cat.image_xscale = cat.image_yscale = 0.7;
}

void obj_portrom_middy::cleanup() { release_path(catpath); }

}  // namespace nyla::game
