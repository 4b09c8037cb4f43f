// The girl's ghost parents on the deck: alive, she walks up to them and they die before her
// eyes in a flash; dead, their bodies stay, each seen only in insane mode.
#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/upshiprum.hpp"

namespace nyla::game {

NYLA_DEFINE(deck_parents)

namespace {

using P = player_parent;
constexpr const char* kAlive = "obj_uparents_loop";
constexpr const char* kDead = "obj_uparents_deadloop";
constexpr const char* kGore = "obj_uparents_meat";

bool named(const Instance& self, const char* name) { return self.object_index() == object_named(name); }

}  // namespace

void deck_parents::create() {
  scene_spot::create();
  image_speed = 0.5;
  if (named(*this, kAlive)) {
    if (g.pigrun == 20) replace_by(*this, kDead);
    return;
  }
  if (!exists_named(kGore)) create_named(kGore, x, y);
}

// The living parents: her thought, then their death, which nothing interrupts.
void deck_parents::answer() {
  scene_spot::answer();
  if (!named(*this, kAlive)) return;
  g.hideall = 1;
  play_sequence(kParentsDie.name);
}

const Sequence kParentsDie{
    .name = "parents_die",
    .cues = {{.frame = 100, .act = [](Instance&) { play_effect("snd_c3wisphauka"); }},
             {.frame = 150,
              .act =
                  [](Instance&) {
                    replace_all(kAlive, "obj_uparents_dead1");
                    create_named("obj_parentflash", 448, 224);
                  }}},
};

namespace {

const HotspotDef kDeadParents[] = {
    {.object = kDead,
     .defaults = {.sprite = "spr_uparents_deadloop", .depth = 2},
     .id = 5,
     .xx = 374,
     .yy = 292,
     .eye_x = 518,
     .eye_y = 162,
     .facing = kFacesRight,
     .states = {{.label = 80, .thoughts = {144, 138}, .pose = &P::sad, .refusal_pose = &P::pickup}},
     .presses_when = deck_press_free},
};

// Their death: she is scared while it plays, startled at its end, and it is saved at once.
const FigureRow kDying[] = {
    {.object = "obj_uparents_dead1",
     .sprite = "spr_uparents_dead1",
     .step_frames = 3,
     .next = kDead,
     .on_create = [](Instance&) { write<player_parent>(&P::scared, 1); },
     .on_end =
         [](Instance&) {
           write<player_parent>(&P::startled, 1);
           g.hideall = 0;
           g.pigrun = 20;
           scrSave();
         }},
};

}  // namespace

NYLA_ROWS(deck_parents, kDeadParents)
NYLA_ROWS(figure, kDying)

// The gore around the bodies shows as much as the dead parents do.
struct obj_uparents_meat : Instance {
  NYLA_OBJECT(obj_uparents_meat, Instance)
  void step() override {
    const Instance* dead = world().first(object_named(kDead));
    image_alpha = dead ? dead->image_alpha : Real(0);
  }
};
NYLA_DEFINE(obj_uparents_meat, .sprite = "spr_uparents_meat", .depth = 3)

// The flash of their death over the whole deck: up for a few frames, then gone.
struct obj_parentflash : Instance {
  NYLA_OBJECT(obj_parentflash, Instance)
  Real fading = 0;
  void create() override {
    image_xscale = 30;
    image_yscale = 20;
    image_alpha = 0;
    play_effect("snd_explosion");
    if (g.chapter == 4) play_effect("snd_takeknife");
    alarm_[0] = 7;
  }
  void alarm(int) override { fading = 1; }
  void step() override {
    if (fading == 1)
      fade_out(*this, 0.2);
    else
      fade_in(*this, 0.2);
  }
  NYLA_FIELDS(fading)
};
NYLA_DEFINE(obj_parentflash, .sprite = "spr_parentflash", .depth = -900)

}  // namespace nyla::game
