// Inside the cemetery: the shovel Zozud hands the girl, his shovelling, and the close-up of
// the dug grave that her own shovel opens.
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/return_menu.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/placeholder_labels.hpp"
#include "game/scenes/framework/flyer.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/homecoming/insidesem.hpp"

namespace nyla::game {

namespace {

constexpr int kSpd = 3;
constexpr int kHoleFrame = 4, kEarthFrame = 14, kPhaseAEnd = 6;
constexpr int kPhaseARest = 20, kPhaseBRestMin = 10, kPhaseBRestMax = 30;
constexpr int kDigReady = 60;
constexpr double kLineX = 160, kLineY = 30;

// The shovel's flight ends: it goes into the inventory and Zozud gets ready to dig.
void shovel_given() {
  g.shuvel = 1;
  g.plank = 33;
  g.hideall = 0;
  replace_all("obj_digZozud_talk", "obj_digZozud_prep");
}

const FlyerRow kShovel[] = {
    {.object = "obj_getshovel",
     .defaults = {.sprite = "spr_getshovel", .depth = -400},
     .sound = "snd_pickupstuff",
     .flown = shovel_given},
};

void dig_sound() {
  const SoundId dig = world().sound("snd_digcloseup");
  audio().stop(dig);
  if (g.sound_on == 1) audio().play(dig, false);
}

}  // namespace

NYLA_ROWS(flyer, kShovel)

// Zozud's shovel cycle: the first phase throws up the hole and rests, the second the earth;
// back at its first picture it rests a while and starts again.
struct obj_digZozud_shoveling : Instance {
  NYLA_OBJECT(obj_digZozud_shoveling, Instance)
  Real phase = 0;  // 0 the hole's phase, 1 the earth's
  Real spd = kSpd;
  void create() override {
    image_speed = 0;
    image_index = 0;
    phase = 0;
    alarm_[0] = spd.i();
  }
  void alarm(int n) override;
  NYLA_FIELDS(phase, spd)
};
NYLA_DEFINE(obj_digZozud_shoveling, .sprite = "spr_digzozud_shoveling")

void obj_digZozud_shoveling::alarm(int n) {
  if (n == 1) {  // a rest is over
    phase = phase == 0 ? 1 : 0;
    alarm_[0] = spd.i();
    return;
  }
  const int frame = image_index.i();
  if (phase == 0) {
    if (frame == kHoleFrame) {
      show_digging();
      play_effect("snd_digcloseup");
    }
    image_index = frame + 1;
    if (image_index >= kPhaseAEnd)
      alarm_[1] = kPhaseARest;
    else
      alarm_[0] = spd.i();
    return;
  }
  if (frame >= last_frame(*this)) {
    image_index = 0;
    alarm_[1] = irandom_range(kPhaseBRestMin, kPhaseBRestMax);
    return;
  }
  if (frame == kEarthFrame) show_digging();
  if (frame == kHoleFrame) play_effect("snd_digcloseup");
  image_index = frame + 1;
  alarm_[0] = spd.i();
}

void keep_digging(double x, double y) { nyla::create<obj_digZozud_shoveling>(x, y).phase = 1; }

// The dug grave close up: it fades in over the dimmed room, where Zozud stops digging; a press
// anywhere once it is ready closes it on his first word about the coffins.
struct obj_insem_bigdig : Instance {
  NYLA_OBJECT(obj_insem_bigdig, Instance)
  Real ready = 0;  // 1 once it takes a press
  void create() override;
  void alarm(int n) override { ready = 1; }
  void step() override;
  void global_press(Button b) override;
  void draw() override;
  NYLA_FIELDS(ready)
};
NYLA_DEFINE(obj_insem_bigdig, .sprite = "spr_insem_bigdig", .depth = kCloseupDepth)

void obj_insem_bigdig::create() {
  x = kCloseupX;
  y = kCloseupY;
  image_alpha = 0;
  g.focus = 1;
  g.hideall = 1;
  dig_sound();
  alarm_[0] = kDigReady;
}

void obj_insem_bigdig::step() {
  if (image_alpha < 1) {
    image_alpha = std::min(1.0, image_alpha.v + 0.1);
    return;
  }
  replace_all("obj_digZozud_shoveling", "obj_digZozud_talk");
  destroy_named("obj_diggeHole");
  destroy_named("obj_diggedJord");
}

void obj_insem_bigdig::global_press(Button b) {
  if (b != Button::Left || ready != 1 || exists_named("obj_returnmenu")) return;
  create_line(*talk_family("ZozudOS"), other(15), kLineX, kLineY);
  instance_destroy();
  g.focus = 2;
  destroy_named("obj_insem_gravmask");
  world().each(object_named("obj_insem_uppgravd"), [](Instance& p) { p.image_alpha = 1; });
}

void obj_insem_bigdig::draw() {
  draw_self();
  if (ready == 1) draw_press_hint(*this);
}

}  // namespace nyla::game
