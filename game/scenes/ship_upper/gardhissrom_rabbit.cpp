// The mechanical rabbit of the insane machine room: it grumbles when looked at, and a carrot
// lays it down to eat, bite by bite, which frees the number note behind it for a while. The
// little rabbit's outfit of insane mode.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/ship_upper/gardhissrom.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

constexpr int kFrameAlarm = 5, kMealAlarm = 6, kLieDownAlarm = 7;
constexpr int kGrumbleTop = 10;

// A meal is on from 20 up: feed() writes 20, while settle() and the end of the rise write 19. The
// same test picks state 0 or 1 of the row and refuses a second carrot.
bool eating() { return g.berryplaced >= 20; }
int by_meal() { return eating() ? 1 : 0; }

// Declared ahead because the row below needs its address, while its body needs the whole
// mechanical_rabbit type.
void feed(hotspot& rabbit);
const std::vector<PoseRequest> kLooks = {&P::pickup, &P::unsure};

const HotspotDef kRabbit[] = {
    {.object = "obj_his_static",
     .defaults = {.sprite = "spr_his_static", .depth = 1},
     .x = 408,
     .y = 290,
     .id = 18,
     .xx = 508,
     .yy = 292,
     .eye_x = 411,
     .eye_y = 132,
     .facing = 180,
     .state = by_meal,
     // Its thoughts in turn, idle and while it eats; their poses are the rabbit's own.
     .states = {{.label = 26, .thoughts = {123, 239}, .refusal_pose = &P::pickup, .poses = kLooks},
                {.label = 26, .thoughts = {123, 239}, .refusal_pose = &P::pickup, .poses = kLooks}},
     .accepts = {{.item = kCarrot, .when = [] { return !eating(); }, .thought = 124, .effect = feed}}},
};

SpriteId picture(const char* name) { return world().sprite(name); }

}  // namespace

// Its meal and its grumble, one picture every `spd` frames on one alarm.
struct mechanical_rabbit : scene_spot {
  NYLA_OBJECT(mechanical_rabbit, scene_spot)
  enum class Phase {
    Idle,
    GrumbleUp,
    GrumbleDown,
    Fed,
    LyingDown,
    EatingUp,
    EatingDown,
    RisingEat,
    RisingDown
  };
  Real spd = 3;
  Phase phase = Phase::Idle;

  void create() override {
    scene_spot::create();
    image_speed = 0;
    image_index = 0;
    spd = 3;
    phase = Phase::Idle;
  }
  // Only a fully opaque rabbit is enabled; settle() sets its alpha to 0 and so rests it in the
  // sane world.
  bool enabled() const override { return image_alpha == 1; }
  bool takes_press() const override { return scene_spot::takes_press() && g.focus == 0; }
  bool shows_label() const override { return !panel_open(); }

  void answer() override {
    say_next_thought();
    // The thought is said either way. Any picture but the still one means a grumble or a meal is
    // running, and a second look must not restart it.
    if (eating() || sprite_index != picture("spr_his_static")) return;
    if (g.insanemode == 1) {
      show("spr_his_rawitgrump", 0);
      phase = Phase::GrumbleUp;
      alarm_[kFrameAlarm] = spd.i();
    }
    if (g.sound_on == 1) {
      const SoundId grumble = world().sound("snd_rabbit");
      audio().set_pitch(grumble, random().random_range(0.8, 1));
      audio().play(grumble, false);
    }
  }

  void alarm(int n) override {
    // The carrot shows at once, but the rabbit begins to lie down only 10 frames later, on the
    // other alarm.
    if (n == kMealAlarm) {
      write<player_parent>(&player_parent::pickup, 1);
      each_carrot([](Instance& c) { c.image_alpha = 1; });
      phase = Phase::Fed;
      alarm_[kLieDownAlarm] = 10;
      return;
    }
    // Both alarms lead to tick(), which re-arms only the frame alarm, so the lie-down alarm gives
    // just the first picture of the meal. While insanemode is -1, the alarm that rang is set again
    // and the phase stays as it is.
    if (n == kLieDownAlarm || n == kFrameAlarm) {
      // The meal holds still while a pill takes effect.
      if (g.insanemode == 1)
        tick();
      else if (g.insanemode == -1)
        alarm_[n] = spd.i();
      return;
    }
    scene_spot::alarm(n);
  }

  void step() override {
    // This runs on every sane step, so a grumble or meal is cut short wherever it stands and
    // g.berryplaced is held at 19.
    if (g.insanemode == 0) settle();
    scene_spot::step();
  }

  void fields(FieldVisitor& v) override {
    scene_spot::fields(v);
    v("spd", spd);
  }
  // The meal begins next frame.
  void start_meal() { alarm_[kMealAlarm] = 1; }

 private:
  void show(const char* name, int frame) {
    sprite_index = picture(name);
    // The sprite is set first, because the clamp must use the new picture's frame count.
    image_index = std::clamp(frame, 0, std::max(0, image_number() - 1));
  }
  int last() const { return std::max(0, image_number() - 1); }
  void take_over(const char* name) {
    // The frame is read before the sprite changes. Frame 7 taken over by a picture of 5 frames
    // becomes 7 % 5 = 2; the max keeps the divisor from being 0.
    const int ended = image_index.i();
    sprite_index = picture(name);
    image_index = ended % std::max(1, image_number());
  }
  static ObjectId carrot() {
    static const ObjectId c = object_named("obj_his_carot");
    return c;
  }
  static void each_carrot(void (*f)(Instance&)) {
    if (carrot() != kNoObject) world().each(carrot(), f);
  }
  static bool carrot_eaten() {
    const Instance* c = world().first(carrot());
    // With no carrot in the room the meal counts as eaten, so the rabbit still gets up.
    return !c || c->image_index >= c->image_number() - 1;
  }
  void settle() {
    show("spr_his_static", 0);
    each_carrot([](Instance& c) {
      c.image_alpha = 0;
      c.image_index = 0;
    });
    g.berryplaced = 19;
    image_alpha = 0;
    phase = Phase::Idle;
    alarm_[kFrameAlarm] = alarm_[kLieDownAlarm] = 0;
  }

  // One picture on; a picture that takes over keeps the frame number, wrapped into its range.
  void tick() {
    // A case that breaks sets the frame alarm again below; one that returns stops the clock.
    // Falling through lets a finished phase hand over within the same tick, without a pause.
    switch (phase) {
      case Phase::GrumbleUp:
        // Ten ticks climb from 0 to 10, ten go back to 0 and one more restores the still picture:
        // 21 ticks, or 63 frames at a spd of 3.
        if (image_index < kGrumbleTop) {
          image_index += 1;
          break;
        }
        phase = Phase::GrumbleDown;
        [[fallthrough]];
      case Phase::GrumbleDown:
        if (image_index > 0) {
          image_index -= 1;
          break;
        }
        show("spr_his_static", 0);
        phase = Phase::Idle;
        return;
      case Phase::Fed:
        if (g.sound_on == 1) {
          const SoundId down = world().sound("snd_rabbitdown");
          if (!audio().is_playing(down)) audio().play(down, false);
        }
        show("spr_his_down", 0);
        phase = Phase::LyingDown;
        break;
      case Phase::LyingDown:
        if (image_index < last()) {
          image_index += 1;
          break;
        }
        take_over("spr_his_eat");
        phase = Phase::EatingUp;
        [[fallthrough]];
      case Phase::EatingUp:
        if (image_index < last()) {
          image_index += 1;
          break;
        }
        // Asked before the bite is taken, so the last carrot picture stays for one more dip of the
        // head. A carrot of 3 pictures is bitten at the first two tops and cleared at the third.
        if (!carrot_eaten()) {
          each_carrot([](Instance& c) { c.image_index += 1; });
          phase = Phase::EatingDown;
          image_index -= 1;
          break;
        }
        // Hidden and set back to its first picture, ready for the next meal.
        each_carrot([](Instance& c) {
          c.image_alpha = 0;
          c.image_index = 0;
        });
        phase = Phase::RisingEat;
        [[fallthrough]];
      case Phase::EatingDown:
      case Phase::RisingEat:
        if (image_index > 0) {
          image_index -= 1;
          break;
        }
        // Both phases sink to frame 0 and part here: after a bite the head comes up again, after
        // the last one the rabbit rises.
        if (phase == Phase::EatingDown) {
          phase = Phase::EatingUp;
          image_index += 1;
          break;
        }
        image_index = last();
        take_over("spr_his_down");
        phase = Phase::RisingDown;
        break;
      case Phase::RisingDown:
        if (image_index > 0) {
          image_index -= 1;
          break;
        }
        show("spr_his_static", 0);
        // Back under 20, so the row takes a carrot again.
        g.berryplaced = 19;
        phase = Phase::Idle;
        return;
      case Phase::Idle: return;
    }
    alarm_[kFrameAlarm] = spd.i();
  }
};

NYLA_DEFINE(mechanical_rabbit)
NYLA_ROWS(mechanical_rabbit, kRabbit)

namespace {

void feed(hotspot& h) {
  // The cast holds because the only row that names feed() is bound to mechanical_rabbit.
  auto& rabbit = static_cast<mechanical_rabbit&>(h);
  each<obj_hissromsave>([](obj_hissromsave& c) { c.carrotter += 1; });
  // Set at once rather than when the meal alarm rings, so no second carrot is accepted in the
  // frame between.
  g.berryplaced = 20;
  g.morot = 3;
  rabbit.start_meal();
}

// The carrot it eats; its frames are the bites.
struct obj_his_carot : Instance {
  NYLA_OBJECT(obj_his_carot, Instance)
  void create() override {
    image_index = 0;
    image_alpha = 0;
    // It does not animate by itself: the rabbit's tick() moves it on one picture a bite.
    image_speed = 0;
  }
};

// The little rabbit's clothes while the world is insane: one of five, chosen anew each time.
struct obj_rabbit_outfits : Instance {
  NYLA_OBJECT(obj_rabbit_outfits, Instance)
  void create() override {
    x = 100;
    y = 181;
    image_speed = 0;
    // Both ends count, so the frame is 0, 1, 2, 3 or 4.
    image_index = irandom_range(0, 4);
  }
  void step() override {
    // Anything but 1 removes the clothes, the in-between value -1 included.
    if (g.insanemode != 1) instance_destroy();
  }
};

}  // namespace

NYLA_DEFINE(obj_his_carot, .sprite = "spr_his_carot", .depth = 0)
NYLA_DEFINE(obj_rabbit_outfits, .sprite = "spr_rabbit_outfits", .depth = 2)

}  // namespace nyla::game
