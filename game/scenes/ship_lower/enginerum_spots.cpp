// The engine room's hot spots with behaviour of their own: the two tubes of insane mode, the
// two close-ups' openers, and the blue double that chants instead of thinking, with its eyes.
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/core/save.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_lower/enginerum.hpp"

namespace nyla::game {

NYLA_DEFINE(engine_spot)
NYLA_DEFINE(tube_pickup)
NYLA_DEFINE(closeup_spot)
NYLA_DEFINE(engine_door)
NYLA_DEFINE(vision_spot)
NYLA_DEFINE(obj_bluenyla_eyelock, .sprite = "spr_bluenyla_eyelock", .depth = 3)

namespace {

// Which tube each pick-up gives, by its id.
struct Tube {
  int id, item;
};
constexpr Tube kTubes[] = {{5, kMultiTube}, {6, kGreenTube}};
constexpr int kTakeAlarm = 2, kTakeDelay = 10;

Real* tube_flag(const hotspot& h) {
  for (const Tube& t : kTubes)
    if (t.id == h.def().id)
      if (const ItemRule* r = item_rule(t.item)) return &(g.*(r->flag));
  return nullptr;
}

// Which close-up each opener opens, by its id.
struct Opens {
  int id;
  const char* closeup;
};
constexpr Opens kOpens[] = {{1, "obj_eroom_fireberryclose"}, {2, "obj_eroom_calecloseup"}};

constexpr int kChants = 4;
constexpr double kBreath = 0.2;

}  // namespace

bool engine_spot::shows_label() const { return g.hideall == 0; }

// --- the tubes -------------------------------------------------------------------------------

// The green tube lies at her right; an item she holds out to it she turns away with.
double tube_pickup::facing() const { return def().id == kTubes[1].id && g.use4 > 0 ? 180 : def().facing; }

// The multi tube names itself whatever holds the screen.
bool tube_pickup::shows_label() const { return def().id == kTubes[0].id || engine_spot::shows_label(); }

void tube_pickup::create() {
  engine_spot::create();
  taking = 0;
  if (const Real* flag = tube_flag(*this); flag && *flag > 0) instance_destroy();
}

// She bends for it a frame after her arrival (the row's pose); ten frames later it is hers.
void tube_pickup::answer() {
  caption_no_refusal();
  taking = 1;
}

void tube_pickup::alarm(int n) {
  engine_spot::alarm(n);
  if (n == def().pose_alarm && taking == 1) alarm_[kTakeAlarm] = kTakeDelay;
  if (n != kTakeAlarm) return;
  if (Real* flag = tube_flag(*this)) *flag = 1;
  if (!current().thoughts.empty()) caption_thought(current().thoughts.front());
  g.hideinv = 0;
  scrSave();
  instance_destroy();
  play_effect("snd_pickupstuff");
}

// --- the doors -------------------------------------------------------------------------------

void engine_door::answer() {
  exit_to_room(def().id == 3 ? Rm::chemroom : Rm::caleforoom);
  caption_no_refusal();
}

// --- the close-ups ---------------------------------------------------------------------------

void closeup_spot::answer() {
  g.hideall = 1;
  for (const Opens& o : kOpens)
    if (o.id == def().id) create_named(o.closeup, x, y);
}

// --- the blue double -------------------------------------------------------------------------

void vision_spot::create() {
  engine_spot::create();
  image_speed = kBreath;
}

// Both halves keep one count: the next chant line comes whichever is pressed.
void vision_spot::answer() {
  const int k = clicked[0].i();
  each<vision_spot>([&](vision_spot& v) { v.clicked[0] = (k + 1) % kChants; });
  g.message4 = 0;
  g.redrumtext4 = k + 1;
  g.messagetime = kCaptionTime;
  g.stringpos = 0;
  caption_no_refusal();
}

// Alarm 0 opens the eyes, 1 and 2 step the blink, 3 hides them until the next time.
void obj_bluenyla_eyelock::create() {
  image_speed = 0;
  image_index = 0;
  image_alpha = 0;
  alarm_[0] = irandom_range(30, 300);
}

void obj_bluenyla_eyelock::alarm(int n) {
  switch (n) {
    case 0:
      image_alpha = 1;
      alarm_[1] = 1;
      break;
    case 1:
      image_index = 1;
      alarm_[2] = spd.i();
      break;
    case 2:
      image_index = 0;
      alarm_[3] = spd.i();
      break;
    case 3:
      image_index = 0;
      image_alpha = 0;
      alarm_[0] = irandom_range(90, 300);
      break;
    default: break;
  }
}

}  // namespace nyla::game
