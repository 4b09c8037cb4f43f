// The net trap clearing: its hot spot rows, its controller and its placements. While
// `secondplay` is below 13 the trap is set: the cat waits on the trap point beside the pill.
#include "game/scenes/forest/traproom.hpp"

#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

namespace {
// This row is used twice: NYLA_ROWS registers the object from it, and placed_rows puts it into the
// room. kTrap also names the object among those for the insane world.
const HotspotDef kStrands[] = {strand("obj_lucis_trapbig", "spr_lucis_trapbig", 620, 50)};
}  // namespace

NYLA_ROWS(scene_spot, kStrands)

// --- the controller ---------------------------------------------------------------------------

NYLA_DEFINE(obj_traproomsave)

namespace {

constexpr int kFirstLineAfter = 50, kDaderaAfter = 30;

// The six actors must keep the object names of kFigures in traproom_dadera.cpp. The loop stopped
// at the end is the one that first_shows starts there.
const SceneRow kTrap{
    .insane_only = {"obj_lucis_traplight", "obj_lucis_trapbig", NYLA_RED_LAYERS},
    .dust = DustAt::BeforeLoad,
    .ghost_alarm = 7,
    .ghost_first = 10,
    .bottle = BottleRule::WhilePills,
    .actors = {"obj_mrdadera_first", "obj_mrdadera_sneaktalk1", "obj_mrdadera_sneaktalk2",
               "obj_mrdadera_sneakblink", "obj_mrdadera_watch", "obj_mrdadera_hatoff"},
    .actor_name = "dadera",
    .loops_stopped_at_end = {"m_dadera"},
    .sequences =
        {// The net has caught her: her first line to the cat, unless the knife was quicker.
         {.name = "first_trap_line",
          .cues = {{.frame = kFirstLineAfter,
                    .act =
                        [](Instance& self) {
                          // At 4 the knife has been used, so neither the line nor the talking
                          // figure may still come.
                          auto& c = static_cast<obj_traproomsave&>(self);
                          if (c.clicked == 4) return;
                          c.trap_line(8);
                          replace_all("obj_nylatrap_blink", "obj_nylatrap_talk");
                        }}}},
         // She has got up: Dadera shows himself.
         {.name = "dadera_comes",
          .cues = {{.frame = kDaderaAfter,
                    .act =
                        [](Instance&) {
                          write<player_parent>(&player_parent::shun, 1);
                          // Creating this figure runs first_shows, which raises `beato` to 3 and
                          // starts his theme; his own first line follows when the figure ends.
                          create_named("obj_mrdadera_first", 0, 0);
                        }}}}},
};

// These index `alarm_`, and numbers not handled here go on to scene_controller; 7 is already taken
// by kTrap's ghost_alarm.
enum TrapAlarm { kSendCat = 2, kLineTurns = 3, kCatWaits = 5, kCatTurns = 6 };
constexpr int kSendCatAfter = 2, kCatPause = 120;

// True at 12, false at 13, the value that dadera_gone writes and saves when he leaves.
bool trap_set() { return g.secondplay < 13; }

bool cat_on_trap_point() {
  // No cat controller counts as not being there. The point compared is the constant one, so
  // story_entry must give `xx` and `yy`, where the cat is sent, the same values.
  const midnight_parent* c = cat_controller();
  return c && c->xv == kTrapPointX && c->yv == kTrapPointY;
}

}  // namespace

const SceneRow& obj_traproomsave::scene() const { return kTrap; }

void obj_traproomsave::story_entry() {
  if (trap_set()) alarm_[kSendCat] = kSendCatAfter;
  trapped = 0;
  clicked = 0;
  xx = kTrapPointX;
  yy = kTrapPointY;
  hormones = 0;
  actor = -1;
}

void hold_cat() {
  if (midnight_parent* c = cat_controller()) c->state = "STATIST";
}

void obj_traproomsave::trap_line(int line) {
  g.hideall = 1;
  write<obj_text4>(&obj_text4::textdraw, 0);
  // `clicked` turns only after this call, so the caller picks the line from its old value.
  alarm_[kLineTurns] = 2;
  cat_talk_line(352, 60, line);
}

void obj_traproomsave::alarm(int n) {
  switch (n) {
    case kSendCat:
      g.catstoppedmoving = -1;
      nyla::create<obj_catpoint>(xx, yy);
      if (g.beato < 1) g.beato = 1;
      return;
    case kLineTurns: clicked = clicked < 1 ? clicked + 1 : Real(0); return;
    case kCatWaits:
      // The trap may have ended since step set this alarm; holding the cat now would undo her
      // release by dadera_gone.
      if (!trap_set()) return;
      g.catstoppedmoving = -2;
      hold_cat();
      if (midnight_parent* c = cat_controller()) {
        c->activity = choose<const char*>({"STATIST_EXAMINE", "STATIST_BEHINDLOOK", "STATIST_DIG"});
        c->perform_next_frame();
      }
      alarm_[kCatTurns] = kCatPause;
      return;
    case kCatTurns:
      // Opens the latch, so the next step with the cat still on the point starts another waiting
      // action, about every 120 frames.
      hormones = 0;
      cat_face(180);
      return;
    default: scene_controller::alarm(n);
  }
}

void obj_traproomsave::step() {
  scene_controller::step();
  // From 13 on the cat is no longer held, so the "UP" state from dadera_gone can last.
  if (!trap_set()) return;
  // The cat is held for the scene, and waits on the trap point.
  hold_cat();
  if (cat_on_trap_point()) {
    g.catstoppedmoving = -2;
    // Without this latch each step would set the alarm anew, and she would begin a new action
    // every frame instead of finishing one.
    if (hormones == 0) {
      alarm_[kCatWaits] = 1;
      hormones = 1;
    }
  }
}

void obj_traproomsave::arrows() {
  show_arrow("obj_eye_right", trapped != 1);
  // The way on to the ship stays shut until Dadera has gone.
  show_arrow("obj_eye_left", !trap_set());
}

void obj_traproomsave::room_end() {
  // Brings `beato` back down from the 3 that first_shows sets.
  g.beato = 1;
  scene_controller::room_end();
}

// The floor band counts rows of 16 pixels: 18 * 16 = 288 to 24 * 16 - 1 = 383. The entry places,
// the cat's places and the trap point (y 296) all lie within it.
NYLA_ROOM(clearing({
    .code = Rm::traproom,
    .controller = &obj_traproomsave::object_id,
    .placed = in_order({red_layers(),
                        {{"obj_traprom_net", 340, 262},
                         {"obj_traprom_lov", 320, 256},
                         {"obj_duotinechase", 372, 300},
                         {"obj_lucis_traplight", 600, 40}},
                        placed_rows(kStrands)}),
    .blockers = floor_band(18, 24),  // y 288..383
    .entries = {{Rm::mooseroom, 670, 330, kFacesLeft}, {Rm::outsideship, 125, 314, kFacesRight}},
    .arrows = {Rm::outsideship, Rm::mooseroom},
    .depth = {2, 2},
    .talks = {"It1"},
    .cat = {.start = CatPlace{490, 360},
            .entries = {{.from = Rm::mooseroom, .x = 608, .y = 336, .facing = kFacesLeft},
                        {.from = Rm::outsideship, .x = 180, .y = 330, .facing = kFacesRight}}},
}))

}  // namespace nyla::game
