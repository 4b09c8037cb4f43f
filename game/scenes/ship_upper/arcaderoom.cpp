// The arcade cabinet: the room, the board that runs a game's levels, and the screens between
// them (title, get ready, winner and heart, hidden level, game over, blue screen).
#include "game/scenes/ship_upper/arcaderoom.hpp"

#include <algorithm>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/framework/sounds.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_arcadasave)
NYLA_DEFINE(obj_kamhunt_bg, .sprite = "spr_kamhunt_bg", .depth = 20)
NYLA_DEFINE(obj_kamhunt_logo, .sprite = "spr_kamhunt_logo", .depth = -2)
NYLA_DEFINE(obj_kamhunt_start, .sprite = "spr_kamhunt_start", .depth = -2)
NYLA_DEFINE(obj_kamhunt_getready, .sprite = "spr_kamhunt_getready", .depth = -2)
NYLA_DEFINE(obj_kamhunt_winner, .sprite = "spr_kamhunt_winner", .depth = -2)
NYLA_DEFINE(obj_kamhunt_heart, .sprite = "spr_kamhunt_heart", .depth = -3)
NYLA_DEFINE(obj_kamhunt_easter, .sprite = "spr_kamhunt_easter", .depth = -2)
NYLA_DEFINE(obj_kamhunt_gamever, .sprite = "spr_kamhunt_gamever", .depth = -2)
NYLA_DEFINE(obj_kamhunt_bluescreen, .sprite = "spr_kamhunt_bluescreen", .depth = -20)
NYLA_DEFINE(kam_overlay, .depth = -10)

namespace {

constexpr int kShowAlarm = 0;
constexpr int kNextLevelDelay = 40, kWinnerTime = 120, kGameOverTime = 60, kBlueScreenDeaf = 60;
constexpr int kStartButtonHidden = 30, kHeartDeaf = 10, kHiddenLevelDelay = 40, kFirstLevelDelay = 50;
constexpr double kHeartSpacing = 20, kHeartX = 230, kHeartY = 64;
constexpr const char* kBattleMusic = "snd_kbatle";
constexpr const char* kTitleMusic = "snd_kmenu";
constexpr const char* kAchievement = "ACH_BLUESCREEN";

// Where each screen stands on the cabinet's screen.
struct ScreenAt {
  double x, y;
};
constexpr ScreenAt kLogoAt{.x = 352, .y = 128}, kStartAt{.x = 352, .y = 192}, kGetReadyAt{.x = 354, .y = 160},
    kWinnerAt{.x = 264, .y = 96}, kHeartAt{.x = 312, .y = 168}, kEasterAt{.x = 296, .y = 144},
    kGameOverAt{.x = 354, .y = 160}, kBlueScreenAt{.x = 222, .y = 54};

template <class T> T& show(ScreenAt at) { return nyla::create<T>(at.x, at.y); }

void ship_visible(bool on) { write<obj_kamhunt_player>(&Instance::visible, on); }
void overlays_visible(bool on) { write<kam_overlay>(&Instance::visible, on); }

// Every ending leads back to a fresh game at the title.
void back_to_title() {
  g.kamlives = 3;
  g.kamlevel = 1;
  show<obj_kamhunt_logo>(kLogoAt);
}

// The overlays' pulse: from its start down to the low bound, then between the two.
struct OverlayRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double start = 1, low = 0, high = 1, step = 0.1;
};
const OverlayRow kOverlays[] = {
    {.object = "obj_kamhunt_tvlight",
     .defaults = {.sprite = "spr_kamhunt_tvlight", .depth = -10},
     .start = 0.9,
     .low = 0.5,
     .high = 0.7,
     .step = 0.02},
    {.object = "obj_kamhunt_tvinterference",
     .defaults = {.sprite = "spr_kamhunt_tvinterference", .depth = -11},
     .start = 0.5,
     .low = 0.2,
     .high = 0.5,
     .step = 0.05},
};

}  // namespace

NYLA_ROWS(kam_overlay, kOverlays)

// --- the controller ----------------------------------------------------------------------

const SceneRow kArcade{
    .cat_turn = kFacesRight,
    .loops_stopped_at_end = {kBattleMusic, kTitleMusic},
};

const SceneRow& obj_arcadasave::scene() const { return kArcade; }

void obj_arcadasave::story_entry() {
  sound_gain(kBattleMusic, g.musicvol, 1);
  sound_gain(kTitleMusic, g.musicvol, 1);
}

// The inventory stays shut at the cabinet.
void obj_arcadasave::step() {
  scene_controller::step();
  write<obj_hudpurse>(&Instance::image_alpha, 0);
}

// --- the board -------------------------------------------------------------------------------

void obj_kamhunt_bg::create() {
  g.huntOn = 0;
  g.kamlives = 3;
  g.kamlevel = 1;
  hpOffX = 0;
  hpOffY = 4;
}

void obj_kamhunt_bg::alarm(int n) {
  if (n == 0 || n == 1) destroy_all<obj_kamhunt_getready>();
}

void obj_kamhunt_bg::step() {
  if (g.huntOn != 1) return;
  // The lives first: a last enemy lost at the bottom line ends the game rather than the level.
  if (g.kamlives == 0) {
    g.huntOn = 0;
    if (g.kamlevel < 5)
      show<obj_kamhunt_gamever>(kGameOverAt);
    else
      show<obj_kamhunt_bluescreen>(kBlueScreenAt);
    return;
  }
  // A level's group is empty: the next level's card (which one of the board's alarms takes
  // away), or after the third the winner screen. One level a frame: the next one's group is
  // empty too until it starts.
  auto next_level = [this](int card_alarm) {
    g.huntOn = 0;
    show<obj_kamhunt_getready>(kGetReadyAt);
    alarm_[card_alarm] = kNextLevelDelay;
    each<obj_kamhunt_player>([](obj_kamhunt_player& p) { p.start_level_in(kNextLevelDelay); });
    g.kamlevel += 1;
  };
  if (g.kamlevel == 1 && !exists<kamem_1>()) {
    next_level(0);
  } else if (g.kamlevel == 2 && !exists<kamem_2>()) {
    next_level(1);
  } else if (g.kamlevel == 3 && !exists<kamem_3>()) {
    g.huntOn = 0;
    show<obj_kamhunt_winner>(kWinnerAt);
    show<obj_kamhunt_heart>(kHeartAt);
    g.kamlevel = 4;
  }
}

void obj_kamhunt_bg::draw() {
  draw_self();
  if (g.huntOn != 1) return;
  const SpriteId heart = world().sprite("spr_kamhud_heart");
  const int hearts = std::clamp(g.kamlives.i(), 0, 3);
  for (int i = 0; i < hearts; ++i)
    renderer().draw_sprite(
        {.sprite = heart, .x = kHeartX + kHeartSpacing * i + hpOffX, .y = kHeartY + hpOffY});
}

// --- the screens -----------------------------------------------------------------------------

void obj_kamhunt_logo::create() {
  show<obj_kamhunt_start>(kStartAt);
  overlays_visible(false);
  each<kam_marcher>([](kam_marcher& m) {
    if (m.is_enemy()) m.visible = false;
  });
  stop_sound(kBattleMusic);
  loop_sound(kTitleMusic);
}

void obj_kamhunt_start::create() {
  image_alpha = 0;
  alarm_[kShowAlarm] = kStartButtonHidden;
}

void obj_kamhunt_start::alarm(int n) {
  if (n == kShowAlarm) image_alpha = 1;
}

// Taken before it shows as well.
void obj_kamhunt_start::press(Button b) {
  if (b != Button::Left) return;
  auto& ship = nyla::create<obj_kamhunt_player>(kShipX, kShipY);
  ship.visible = false;
  ship.start_level_in(kFirstLevelDelay);
  overlays_visible(true);
  destroy_all<obj_kamhunt_logo>();
  stop_sound(kTitleMusic);
  loop_sound(kBattleMusic);
  show<obj_kamhunt_getready>(kGetReadyAt);
  instance_destroy();
}

void obj_kamhunt_getready::create() { ship_visible(false); }

void obj_kamhunt_winner::create() {
  ship_visible(false);
  alarm_[0] = kWinnerTime;
}

void obj_kamhunt_winner::alarm(int n) {
  if (n != 0) return;
  instance_destroy();
  back_to_title();
  destroy_all<obj_kamhunt_heart>();
  destroy_all<obj_kamhunt_player>();
}

void obj_kamhunt_heart::create() {
  image_speed = 0.1;
  alarm_[0] = kHeartDeaf;
}

void obj_kamhunt_heart::alarm(int n) {
  if (n == 0) ready = 1;
}

void obj_kamhunt_heart::press(Button b) {
  if (b != Button::Left || ready != 1) return;
  destroy_all<obj_kamhunt_winner>();
  show<obj_kamhunt_easter>(kEasterAt);
  instance_destroy();
}

void obj_kamhunt_easter::create() {
  each<obj_kamhunt_player>([](obj_kamhunt_player& p) { p.start_level_in(kHiddenLevelDelay); });
  alarm_[0] = kHiddenLevelDelay;
}

void obj_kamhunt_easter::alarm(int n) {
  if (n == 0) instance_destroy();
}

void obj_kamhunt_gamever::create() {
  g.huntOn = 0;
  destroy_all<kamem_1>();
  destroy_all<kamem_2>();
  destroy_all<kamem_3>();
  destroy_all<obj_kamhunt_player>();
  destroy_named("obj_kamfinalboss");
  alarm_[0] = kGameOverTime;
}

void obj_kamhunt_gamever::alarm(int n) {
  if (n != 0) return;
  instance_destroy();
  back_to_title();
}

void obj_kamhunt_bluescreen::create() {
  destroy_all<obj_kamhunt_player>();
  alarm_[0] = kBlueScreenDeaf;
}

void obj_kamhunt_bluescreen::alarm(int n) {
  if (n == 0) ready = 1;
}

void obj_kamhunt_bluescreen::step() {
  Achievements* store = world().services().achievements;
  if (store && store->available() && !store->is_set(kAchievement)) store->set(kAchievement);
}

void obj_kamhunt_bluescreen::press(Button b) {
  if (b != Button::Left || ready != 1) return;
  instance_destroy();
  back_to_title();
}

// --- the overlays -----------------------------------------------------------------------------

void kam_overlay::create() {
  if (const OverlayRow* r = row<OverlayRow>()) image_alpha = r->start;
  fall = 1;
}

void kam_overlay::step() {
  const OverlayRow* r = row<OverlayRow>();
  if (!r) return;
  if (fall == 1) {
    image_alpha = std::max(r->low, image_alpha.v - r->step);
    if (image_alpha <= r->low) fall = 0;
  } else {
    image_alpha = std::min(r->high, image_alpha.v + r->step);
    if (image_alpha >= r->high) fall = 1;
  }
}

// --- the room ---------------------------------------------------------------------------------

NYLA_ROOM({
    .code = Rm::arcaderoom,
    .controller = &obj_arcadasave::object_id,
    // The clouds drift behind the game; the overlays come before the title, which hides them
    // until a game starts.
    .placed = {{"obj_kamhunt_bg", kBlueScreenAt.x, kBlueScreenAt.y},
               {"obj_pitview_cloud1", 200, 60},
               {"obj_pitview_cloud2", 560, 150},
               {"obj_pitview_cloud3", 380, 250},
               {"obj_kamhunt_tvlight", kBlueScreenAt.x, kBlueScreenAt.y},
               {"obj_kamhunt_tvinterference", kBlueScreenAt.x, kBlueScreenAt.y},
               {"obj_kamhunt_spak", kShipX, 400},
               {"obj_kamhunt_logo", kLogoAt.x, kLogoAt.y}},
    .blockers = closed_floor(),  // the arcade screen
    .arrows = {Rm::cockpitroom, Rm::none},
    .girl = {.x = -200, .y = 360},  // out of sight of the screen
})

}  // namespace nyla::game
