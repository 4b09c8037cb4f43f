// The family memorial inside the cemetery: its spot, which opens the close-up and takes the
// matches for its candle, and the close-up of the three names with a rose, a teddy bear and
// the candle, whose light flickers once it burns. While it is open the music is Zozud's doom.
#include <algorithm>
#include <vector>

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/save.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/homecoming/insidesem.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

constexpr int kLightAlarm = 5, kLightAfter = 1 + 10;  // ten frames after her pose is asked
constexpr int kCloseDelayMs = 1000, kAtOnceMs = 1;
constexpr int kSpotDepth = -101, kPartDepth = -102, kButtonDepth = -103;

void arrows(bool shown) {
  show_arrow("obj_eye_left", shown);
  show_arrow("obj_eye_right", shown);
}

SoundId sound(const char* name) { return world().sound(name); }

}  // namespace

// --- the spot in the room ------------------------------------------------------------------

NYLA_DEFINE(memorial_stone)

bool memorial_stone::shows_label() const { return g.focus == 0; }

void memorial_stone::answer() {
  g.focus = 10;
  nyla::create<obj_darkfade2>(-8, -8).depth = -80;
  create_named("obj_incem_nameBig", 0, 0);
  write<obj_text4>(&obj_text4::textdraw, 0);
  ask_pose(&P::wonder, def().pose_alarm);
}

// The matches light the candle: no thought, only her reach for it, and the light for good.
void memorial_stone::accepted(const AcceptedItem&) {
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.stringpos = 0;
  g.messagetime = kCaptionTime;
  ask_pose(&P::pickup, def().pose_alarm);
  alarm_[kLightAlarm] = kLightAfter;
}

void memorial_stone::alarm(int n) {
  if (n != kLightAlarm) {
    scene_spot::alarm(n);
    return;
  }
  g.memu = 1;
  scrSave();
}

void memorial_stone::step() {
  scene_spot::step();
  if (g.memu <= 0) return;
  world().each(object_named("obj_insem_candlefire"), [](Instance& f) { f.image_alpha = 1; });
  // Asked every step, so a store that comes up later still hears of it.
  Achievements* store = world().services().achievements;
  if (store && store->available() && !store->is_set("ACH_MEMORIAL")) store->set("ACH_MEMORIAL");
}

// --- the close-up --------------------------------------------------------------------------

// One of the close-up's spots: a press says its thoughts in turn, the next one due 5 frames
// after the press.
struct MemorialPartRow {
  const char* object = "";
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;  // of the hit square
  std::vector<int> thoughts{};
  ObjectDefaults defaults{.sprite = "spr_biggrave_spot", .depth = kSpotDepth, .visible = false};
};
struct memorial_part : Instance {
  NYLA_OBJECT(memorial_part, Instance)
  Real clicked = 0;  // the thought said next
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  NYLA_FIELDS(clicked)
};
NYLA_DEFINE(memorial_part)

// The candle's light on the stone and its shadow: each flickers down to a depth of its own
// and back, again and again, while the candle burns.
struct memorial_light : Instance {
  NYLA_OBJECT(memorial_light, Instance)
  Real fade = 0;  // 1 to 4 sinking to that mode's floor, 5 rising, 0 about to pick again
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(fade)
};
NYLA_DEFINE(memorial_light)

struct PlacedPart {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;
};

struct obj_incem_nameBig : Instance {
  NYLA_OBJECT(obj_incem_nameBig, Instance)
  void create() override;
  void step() override;
};
NYLA_DEFINE(obj_incem_nameBig, .sprite = "spr_incem_namebig", .depth = kCloseupDepth)

struct obj_gravenameclose : Instance {
  NYLA_OBJECT(obj_gravenameclose, Instance)
  void create() override;
  void press(Button b) override;
};
NYLA_DEFINE(obj_gravenameclose, .sprite = "spr_gravename_close", .depth = kButtonDepth)

// The flame: its flicker's speed changes now and then.
struct obj_incem_candle : Instance {
  NYLA_OBJECT(obj_incem_candle, Instance)
  void create() override;
  void alarm(int n) override;
  void step() override;
};
NYLA_DEFINE(obj_incem_candle, .sprite = "spr_incem_candle", .depth = kPartDepth)

namespace {

const MemorialPartRow kNameSpots[] = {
    {.object = "obj_biggrave_rurizo",
     .x = 240,
     .y = 272,
     .xscale = 8,
     .yscale = 7,
     .thoughts = {259, 260, 261, 280}},
    {.object = "obj_biggrave_mama",
     .x = 368,
     .y = 272,
     .xscale = 9,
     .yscale = 7,
     .thoughts = {262, 263, 264, 281}},
    {.object = "obj_biggrave_nyla",
     .x = 512,
     .y = 272,
     .xscale = 8,
     .yscale = 7,
     .thoughts = {265, 266, 267, 283}},
    {.object = "obj_biggrave_rose", .x = 288, .y = 384, .xscale = 18, .yscale = 4, .thoughts = {268}},
    {.object = "obj_biggrave_teddy", .x = 480, .y = 64, .xscale = 11, .yscale = 12, .thoughts = {271}},
    {.object = "obj_biggrave_candle", .x = 240, .y = 144, .xscale = 6, .yscale = 7, .thoughts = {274}},
};

const PlacedPart kLights[] = {
    {.object = "obj_incem_refshadow",
     .defaults = {.sprite = "spr_incem_refshadow", .depth = kPartDepth},
     .x = 242,
     .y = 72},
    {.object = "obj_incem_reflect",
     .defaults = {.sprite = "spr_incem_reflect", .depth = kPartDepth},
     .x = 248,
     .y = 85},
};
constexpr double kButtonX = 600, kButtonY = 53, kFlameX = 207, kFlameY = 42;
constexpr double kLightFloors[] = {0.6, 0.65, 0.7, 0.75};  // modes 1 to 4
constexpr double kFlicker = 0.07;
constexpr int kRising = 5, kFirstPick = 2;
constexpr int kSpotAdvance = 5;

void remove_parts() {
  destroy_all<obj_incem_nameBig>();
  destroy_all<memorial_light>();
  destroy_all<obj_incem_candle>();
  destroy_all<memorial_part>();
}

}  // namespace

NYLA_ROWS(memorial_part, kNameSpots)
NYLA_ROWS(memorial_light, kLights)

void obj_incem_nameBig::create() {
  x = kCloseupX;
  y = kCloseupY;
  nyla::create<obj_gravenameclose>(0, 0);
  for (const PlacedPart& p : kLights) create_named(p.object, 0, 0);
  nyla::create<obj_incem_candle>(0, 0);
  for (const MemorialPartRow& r : kNameSpots) create_named(r.object, 0, 0);
  g.hideall = 1;
  if (g.sound_on == 1) audio().play(sound("snd_fireplace"), true);
  audio().set_gain(sound("m_tombs"), 0, kAtOnceMs);
  audio().set_gain(sound("m_forest"), 0, kAtOnceMs);
  const SoundId doom = sound("m_doom");
  audio().set_gain(doom, g.musicvol, kAtOnceMs);
  if (!audio().is_playing(doom)) audio().play(doom, true);
}

void obj_incem_nameBig::step() {
  arrows(false);
  g.movable = 0;
}

void obj_gravenameclose::create() {
  x = kButtonX;
  y = kButtonY;
  write<obj_menubut>(&obj_menubut::fade, 1);
  g.movable = 0;
}

void obj_gravenameclose::press(Button b) {
  if (b != Button::Left) return;
  audio().stop(sound("snd_fireplace"));
  remove_parts();
  arrows(true);
  // From the family grave on the doom goes on; before it the cemetery's own song comes back.
  if (g.superbeat < 17) {
    audio().set_gain(sound("m_doom"), 0, kCloseDelayMs);
    if (g.superbeat < 16) audio().set_gain(sound("m_tombs"), g.musicvol, kCloseDelayMs);
    if (g.superbeat == 16) audio().set_gain(sound("m_forest"), g.musicvol, kCloseDelayMs);
  }
  write<obj_darkfade2>(&obj_darkfade2::focus, 2);
  g.movable = 0;
  write<obj_menubut>(&obj_menubut::fade, 0);
  g.hideall = 0;
  g.focus = 0;
  instance_destroy();
  write<player_parent>(&player_parent::stand, 1);
}

void memorial_light::create() {
  const PlacedPart& r = *row<PlacedPart>();
  x = r.x;
  y = r.y;
  image_alpha = 1;
  fade = 0;
  alarm_[0] = kFirstPick;
}

void memorial_light::alarm(int) { fade = irandom_range(1, 4); }

void memorial_light::step() {
  if (g.memu < 1) {
    image_alpha = 0;
    return;
  }
  const int mode = fade.i();
  if (mode >= 1 && mode <= 4) {
    image_alpha -= kFlicker;
    if (image_alpha <= kLightFloors[mode - 1]) fade = kRising;
  } else if (mode == kRising) {
    image_alpha += kFlicker;
    if (image_alpha >= 1) {
      fade = 0;
      alarm_[0] = 1;
    }
  }
}

void obj_incem_candle::create() {
  x = kFlameX;
  y = kFlameY;
  image_speed = 0.2;
  alarm_[0] = irandom_range(10, 50);
}

void obj_incem_candle::alarm(int) {
  image_speed = random().random_range(0.2, 0.5);
  alarm_[0] = irandom_range(10, 40);
}

void obj_incem_candle::step() {
  if (g.memu < 1) image_alpha = 0;
}

void memorial_part::create() {
  const MemorialPartRow& r = *row<MemorialPartRow>();
  x = r.x;
  y = r.y;
  image_xscale = r.xscale;
  image_yscale = r.yscale;
  clicked = 0;
}

void memorial_part::press(Button b) {
  if (b != Button::Left || g.hideinv != 1 || g.use4 != 0) return;
  const std::vector<int>& t = row<MemorialPartRow>()->thoughts;
  caption_thought(t[static_cast<std::size_t>(clicked.i()) % t.size()]);
  if (t.size() > 1) alarm_[0] = kSpotAdvance;
}

void memorial_part::alarm(int) {
  const std::size_t n = row<MemorialPartRow>()->thoughts.size();
  clicked = static_cast<double>((static_cast<std::size_t>(clicked.i()) + 1) % n);
}

// The label of every close-up spot, while the pointer is on it.
void memorial_part::step() {
  if (pointer_over(*this)) g.item4 = 1;
}

}  // namespace nyla::game
