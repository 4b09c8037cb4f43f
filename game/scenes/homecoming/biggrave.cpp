// The family grave: the father's, the mother's and the girl's own coffin, each with a lock
// only the crowbar opens; once open, her thoughts tell what lies inside. Seeing the grave and
// leaving it with all three open choose Zozud's next words above; every way out leaves the
// cemetery its doom. A lamp's light flickers over it all.
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

namespace {

constexpr double kOpen = 30;
constexpr int kLockDepth = -2, kCoverDepth = -1;

// The crowbar on a lock: the lid gives with a creak, and the lock is gone from sight.
void open_lock(hotspot& lock, Real& coffin) {
  if (g.sound_on == 1) {
    const SoundId lid = world().sound("snd_opencoffin");
    audio().set_pitch(lid, random().random_range(0.9, 1));
    audio().play(lid, false);
  }
  lock.image_alpha = 0;
  coffin = kOpen;
}

// A lock answers at once: while shut the lids are stuck, once open her thoughts in turn.
HotspotDef coffin_lock(const char* object, double x, int (*open)(), std::vector<int> thoughts,
                       void (*crowbar)(hotspot&)) {
  return {.object = object,
          .defaults = {.sprite = "spr_incem_lock", .depth = kLockDepth},
          .x = x,
          .y = 200,
          .kind = HotspotKind::Immediate,
          .state = open,
          .states = {{.label = 98, .thoughts = {269}}, {.label = 98, .thoughts = std::move(thoughts)}},
          .accepts = {{.item = kCrowbar, .effect = crowbar}}};
}

int dad_open() { return g.st_1 >= kOpen ? 1 : 0; }
int mom_open() { return g.st_2 >= kOpen ? 1 : 0; }
int own_open() { return g.st_3 >= kOpen ? 1 : 0; }

const HotspotDef kLocks[] = {
    coffin_lock("obj_incem_dadlock", 200, dad_open, {297, 298, 299},
                [](hotspot& h) { open_lock(h, g.st_1); }),
    coffin_lock("obj_incem_momlock", 427, mom_open, {300, 301, 302},
                [](hotspot& h) { open_lock(h, g.st_2); }),
    coffin_lock("obj_incem_nylalock", 654, own_open, {303, 304, 305},
                [](hotspot& h) { open_lock(h, g.st_3); }),
};

// A cover shows its coffin shut until the next entry after its lock was opened.
PictureRow coffin_cover(const char* object, const char* sprite, double x, void (*on_create)(Instance&)) {
  return {.object = object,
          .defaults = {.sprite = sprite, .depth = kCoverDepth},
          .x = x,
          .y = 150,
          .on_create = on_create};
}
const PictureRow kCovers[] = {
    coffin_cover("obj_incem_coverDad", "spr_incem_coverdad", 200,
                 [](Instance& c) {
                   if (dad_open()) c.instance_destroy();
                 }),
    coffin_cover("obj_incem_coverMom", "spr_incem_covermom", 427,
                 [](Instance& c) {
                   if (mom_open()) c.instance_destroy();
                 }),
    coffin_cover("obj_incem_coverNyla", "spr_incem_covernyla", 654,
                 [](Instance& c) {
                   if (own_open()) c.instance_destroy();
                 }),
};

bool all_open() { return dad_open() && mom_open() && own_open(); }

const SceneRow kGrave{
    .sequences = {{.name = "entry",
                   .cues = {{.frame = 1,
                             .act =
                                 [](Instance&) {
                                   // Below 30 counts a ship's colour too.
                                   if (g.sawvorur < 30) g.sawvorur = 30;
                                 }}}}},
    .song = "m_doom",
};

}  // namespace

// The lamp's light: still a while, then a burst of eight flickers.
struct obj_incem_lampLajtBack : Instance {
  NYLA_OBJECT(obj_incem_lampLajtBack, Instance)
  Real amount = 0;  // flickers of this burst so far
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(amount)
};
NYLA_DEFINE(obj_incem_lampLajtBack, .sprite = "spr_incem_lamplajtback", .depth = -3)

namespace {
constexpr int kStillMin = 60, kStillMax = 120, kFlickers = 8, kFlickerGap = 2;
constexpr double kFlickerLow = 0.4, kRest = 0.6;
}  // namespace

void obj_incem_lampLajtBack::create() {
  image_alpha = 1;
  amount = 0;
  alarm_[0] = irandom_range(kStillMin, kStillMax);
}

void obj_incem_lampLajtBack::alarm(int) {
  if (amount < kFlickers) {
    image_alpha = random().random_range(kFlickerLow, 1);
    amount += 1;
    alarm_[0] = kFlickerGap;
    return;
  }
  image_alpha = kRest;
  amount = 0;
  alarm_[0] = irandom_range(kStillMin, kStillMax);
}

// A lock opened earlier is no longer seen, though it still answers.
struct coffin_lock_spot : scene_spot {
  NYLA_OBJECT(coffin_lock_spot, scene_spot)
  void create() override {
    scene_spot::create();
    if (state() == 1) image_alpha = 0;
  }
};
NYLA_DEFINE(coffin_lock_spot)

NYLA_ROWS(coffin_lock_spot, kLocks)
NYLA_ROWS(picture, kCovers)

struct obj_biggravesave : scene_controller {
  NYLA_OBJECT(obj_biggravesave, scene_controller)
  obj_biggravesave() : scene_controller(Rm::biggrave) {}
  void room_end() override {
    if (all_open()) {
      g.sawvorur = 31;
      g.plank = 34;
    }
    g.superbeat = 17;
    scene_controller::room_end();
  }

 protected:
  const SceneRow& scene() const override { return kGrave; }
  void story_entry() override {
    audio().stop(world().sound("m_tombs"));
    play("entry");
  }
};
NYLA_DEFINE(obj_biggravesave)

NYLA_ROOM({
    .code = Rm::biggrave,
    .controller = &obj_biggravesave::object_id,
    .placed = in_order({placed_rows(kCovers, kLocks), {{"obj_incem_lampLajtBack", 427, 110}}}),
    .blockers = closed_floor(),  // the family grave
    .arrows = {Rm::insidesem, Rm::none},
    .outdoor = true,
})

}  // namespace nyla::game
