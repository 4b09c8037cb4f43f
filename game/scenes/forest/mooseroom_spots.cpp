// The moose clearing's hot spots, the fire and the berries' close-up.
#include "game/scenes/forest/mooseroom_spots.hpp"

#include <algorithm>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/forest/mooseroom.hpp"
#include "game/scenes/framework/scene_actions.hpp"

namespace nyla::game {

NYLA_DEFINE(moose_skeleton)
NYLA_DEFINE(fire_berries)
NYLA_DEFINE(moose_tree)
NYLA_DEFINE(obj_moose_fire, .sprite = "spr_moose_fire", .depth = 3)
NYLA_DEFINE(obj_moose_hell, .sprite = "spr_moose_hell", .depth = 6)
NYLA_DEFINE(obj_moose_homesign, .sprite = "spr_moose_homesign", .depth = 6)
NYLA_DEFINE(obj_moose_blood, .sprite = "spr_moose_blood", .depth = 7)
NYLA_DEFINE(obj_moose_bigberries, .sprite = "spr_moose_bigberries", .depth = kCloseupDepth)

namespace {
constexpr double kFullBucket = 23, kFireOut = 31;
void clear_selection() { g.item4 = g.equip4 = g.use4 = g.useswitch4 = g.marked = 0; }
}  // namespace

bool fire_burning() { return g.hascodenote < 30; }
bool bucket_full_enough() { return g.hasrope >= kFullBucket; }
void put_fire_out(hotspot&) { g.hascodenote = kFireOut; }

// --- the skeleton ------------------------------------------------------------------------

void moose_skeleton::answer() {
  const TalkKit* death = talk_family("Death");
  if (!death) return;
  if (g.sawtoilet < 20) {
    start_talk(*death, other(1), x, y);
  } else if (g.sawtoilet == 20) {
    start_talk(*death, other(13), x, y);
    death_enters();
  }
}

void moose_skeleton::user_event(int n) {
  // From the tree the press brings her down first; the walk it registers then leads nowhere.
  if (n == 0 && takes_press() && g.hideinv == 1 && g.hideall == 0 && girl_in_tree()) girl_climbs_down();
  scene_spot::user_event(n);
}

// --- the fire berries --------------------------------------------------------------------

void fire_berries::step() {
  if (g.fberry > 0) {
    instance_destroy();
    return;
  }
  scene_spot::step();
}

void fire_berries::user_event(int n) {
  if (n == 0 && takes_press() && g.hideinv == 1 && g.hideall == 0 && girl_in_tree() && g.fberry <= 0)
    from_the_tree();
  scene_spot::user_event(n);
}

void open_berries_closeup(hotspot&) {
  g.hideall = 1;
  nyla::create<obj_moose_bigberries>(0, 0);
}

int fire_berries::state() const {
  if (!girl_in_tree()) return sane_or_insane();
  return g.insanemode == 1 && fire_burning() ? 2 : 3;
}

// From the tree she answers at once: a thought, or what the item in hand does.
void fire_berries::from_the_tree() {
  if (g.use4 == 0) {
    caption_thought(current().thoughts.front());
    return;
  }
  for (const AcceptedItem& a : def().accepts) {
    if (g.marked != a.item || (a.when && !a.when())) continue;
    g.item4 = g.equip4 = g.use4 = g.useswitch4 = g.marked = 0;
    accepted(a);
    return;
  }
  caption_refusal();
}

// --- the tree -----------------------------------------------------------------------------

void moose_tree::user_event(int n) {
  if (n != 0 || !girl_in_tree()) {
    scene_spot::user_event(n);
    return;
  }
  // Up in the tree she answers at once, whatever holds the screen.
  if (g.use4 == 0) {
    caption_thought(60);
  } else {
    caption_refusal();
    g.clicked = 0;
  }
}

// --- the fire and the signs ------------------------------------------------------------------

void obj_moose_fire::create() { image_speed = random().random_range(0.2, 0.4); }

void obj_moose_fire::step() {
  static const SoundId crackle = world().sound("snd_fireplace");
  if (g.fberry > 0) {
    audio().stop(crackle);
    instance_destroy();
    return;
  }
  if (g.hascodenote > 30) image_alpha = 0;
  if (g.sound_on != 1) return;
  if (fire_burning()) {
    if (!audio().is_playing(crackle)) audio().play(crackle, true);
  } else {
    audio().stop(crackle);
  }
}

void obj_moose_hell::create() {
  image_speed = 0;
  image_index = language_frame();
}

// --- the berries close up ------------------------------------------------------------------

void obj_moose_bigberries::create() {
  scene_closeup::create();
  g.focus = 1;
  clear_selection();
  set_alpha("obj_moose_nylaclimb2", 0);
  play_effect("snd_openpaper3");
}

void obj_moose_bigberries::pressed() {
  g.focus = 2;
  instance_destroy();
  g.hideall = 0;
  // The inventory opens, so that a slot takes the berry and flashes it.
  g.hideinv = 0;
  set_alpha("obj_moose_nylaclimb2", 1);
  g.fberry = 1;
  if (g.hasrope >= kFullBucket) g.hasdonut = 20;
  scrSave();
}

}  // namespace nyla::game
