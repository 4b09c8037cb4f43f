// Inside Zozud's car, parked at the cemetery, seen close: the wheel, the air vent and the gear
// stick, his notes (carnotes.cpp), a crowbar to take, and the seats, one of which the bloody
// knife cuts a piece of leather from. Everything answers where it is pressed.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// Nothing here answers while a close-up, the crowbar's flight or a cut holds the screen.
bool interface_free() { return g.hideall == 0; }
int by_leather() { return g.lader > 0 ? 1 : 0; }

// Made by the car's inside as it appears.
const HotspotDef kDashboard[] = {
    {.object = "obj_incarclick_ratt",
     .defaults = {.sprite = "spr_incarclick_ratt", .visible = false},
     .x = 232,
     .y = 88,
     .id = 1,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .states = {{.label = 114, .thoughts = {270, 272, 273}}}},
    {.object = "obj_incarclick_vent",
     .defaults = {.sprite = "spr_incarclick_vent", .visible = false},
     .x = 424,
     .y = 96,
     .id = 2,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .states = {{.label = 10, .thoughts = {275, 276}}}},
    {.object = "obj_incarclick_vaxel",
     .defaults = {.sprite = "spr_incarclick_vaxel", .visible = false},
     .x = 472,
     .y = 208,
     .id = 3,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .states = {{.label = 113, .thoughts = {284}}}},
};

void cut_seat(hotspot& seat);
bool uncut() { return g.lader == 0; }

// The two halves of the back seat share one cycle of thoughts.
const HotspotDef kSeats[] = {
    {.object = "obj_incarclick_seat",
     .defaults = {.sprite = "spr_incarclick_seat", .visible = false},
     .x = 320,
     .y = 312,
     .id = 4,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .state = by_leather,
     .states = {{.label = 100, .thoughts = {290, 292, 293}}, {.label = 100, .thoughts = {354, 355, 356}}},
     .accepts = {{.item = kKnife, .when = uncut, .thought = 295, .effect = cut_seat}}},
    {.object = "obj_incarclick_seat2",
     .defaults = {.sprite = "spr_incarclick_seat2", .visible = false},
     .x = 560,
     .y = 312,
     .id = 5,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .state = by_leather,
     .states = {{.label = 100, .thoughts = {290, 292, 293}}, {.label = 100, .thoughts = {354, 355, 356}}},
     .accepts = {{.item = kKnife, .when = uncut, .thought = 295, .effect = cut_seat}}},
};

const HotspotDef kNotes[] = {
    {.object = "obj_incar_noteclick",
     .defaults = {.sprite = "spr_incar_noteclick", .visible = false},
     .x = 600,
     .y = 150,
     .id = 6,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .states = {{.label = 115}}},
};

const HotspotDef kCrowbarSpot[] = {
    {.object = "obj_incar_crowbar",
     .defaults = {.sprite = "spr_incar_crowbar", .depth = -1},
     .x = 130,
     .y = 330,
     .id = 7,
     .kind = HotspotKind::Immediate,
     .active = interface_free,
     .states = {{.label = 116}}},
};

// The cut in each half of the seat, shown once the leather is out.
struct LeatherRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double gone_when = 0;  // the value of `hasbag` that says the other half was cut
  double x = 0, y = 0;
};
const LeatherRow kLeathers[] = {
    {.object = "obj_incar_leather1",
     .defaults = {.sprite = "spr_incar_leather"},
     .gone_when = 32,
     .x = 380,
     .y = 360},
    {.object = "obj_incar_leather2",
     .defaults = {.sprite = "spr_incar_leather"},
     .gone_when = 31,
     .x = 620,
     .y = 360},
};

}  // namespace

// The car's inside, which brings the dashboard's spots and the first seat half.
struct obj_incar_bg : Instance {
  NYLA_OBJECT(obj_incar_bg, Instance)
  void create() override;
};

struct incar_seat : scene_spot {
  NYLA_OBJECT(incar_seat, scene_spot)
  void alarm(int n) override;
};

struct incar_notes_spot : scene_spot {
  NYLA_OBJECT(incar_notes_spot, scene_spot)
  bool takes_press() const override { return scene_spot::takes_press() && g.hideinv == 1; }
  void answer() override;
};

struct incar_crowbar : scene_spot {
  NYLA_OBJECT(incar_crowbar, scene_spot)
  void create() override;
  bool takes_press() const override { return scene_spot::takes_press() && g.hideinv == 1; }
  void answer() override;
};

struct incar_leather : Instance {
  NYLA_OBJECT(incar_leather, Instance)
  void create() override;
  void alarm(int n) override;
  // The knife has cut here: the cut shows, and the leather comes to the inventory.
  void cut();
};

// The crowbar large, a moment in the middle, then flying off to the inventory's corner.
struct obj_bigbar : Instance {
  NYLA_OBJECT(obj_bigbar, Instance)
  Real move = 0;  // 0 waiting, 1 ready, 2 flying
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(move)
};

struct obj_incarbarsave : scene_controller {
  NYLA_OBJECT(obj_incarbarsave, scene_controller)
  obj_incarbarsave() : scene_controller(Rm::incarbig) {}
};

NYLA_DEFINE(obj_incar_bg, .sprite = "spr_incar_bg", .depth = 10)
NYLA_DEFINE(incar_seat)
NYLA_DEFINE(incar_notes_spot)
NYLA_DEFINE(incar_crowbar)
NYLA_DEFINE(incar_leather)
NYLA_DEFINE(obj_bigbar, .sprite = "spr_bigbar", .depth = kCloseupDepth)
NYLA_DEFINE(obj_incarbarsave)
NYLA_ROWS(scene_spot, kDashboard)
NYLA_ROWS(incar_seat, kSeats)
NYLA_ROWS(incar_notes_spot, kNotes)
NYLA_ROWS(incar_crowbar, kCrowbarSpot)
NYLA_ROWS(incar_leather, kLeathers)

namespace {

constexpr int kCutShows = 30;
constexpr double kBarX = 320, kBarY = 160, kCornerX = 8, kCornerY = 432, kBarSpeed = 15, kBarFade = 0.04;

void cut_seat(hotspot& seat) {
  play_effect("snd_tapefix");
  each<incar_seat>([](incar_seat& s) { s.clicked.fill(0); });
  const bool first = seat.object_index() == object_named("obj_incarclick_seat");
  g.hasbag = first ? 31 : 32;
  destroy_named(first ? "obj_incar_leather2" : "obj_incar_leather1");
  g.hideall = 1;
  world().each(object_named(first ? "obj_incar_leather1" : "obj_incar_leather2"), [](Instance& i) {
    if (auto* l = dynamic_cast<incar_leather*>(&i)) l->cut();
  });
}

}  // namespace

void obj_incar_bg::create() {
  for (const HotspotDef& d : kDashboard) create_named(d.object, d.x, d.y);
  create_named(kSeats[0].object, kSeats[0].x, kSeats[0].y);
}

// Either half's turn moves both halves on.
void incar_seat::alarm(int n) {
  if (n != 0) {
    scene_spot::alarm(n);
    return;
  }
  const std::size_t at = static_cast<std::size_t>(std::clamp(state(), 0, 1));
  const std::size_t size = current().thoughts.size();
  const double next =
      static_cast<double>((static_cast<std::size_t>(std::max(0, clicked[at].i())) + 1) % size);
  each<incar_seat>([&](incar_seat& s) { s.clicked[at] = next; });
}

void incar_notes_spot::answer() {
  if (exists_named("obj_carscene_bignotes")) return;
  write<obj_text4>(&obj_text4::textdraw, 0);
  create_named("obj_carscene_bignotes", 0, 0);
}

void incar_crowbar::create() {
  scene_spot::create();
  if (g.cbar > 0) instance_destroy();
}

void incar_crowbar::answer() {
  nyla::create<obj_bigbar>(0, 0);
  instance_destroy();
  g.focus = 1;
  g.hideall = 1;
  caption_thought(277);
  g.cbar = 1;
}

void incar_leather::create() {
  if (g.hasbag == row<LeatherRow>()->gone_when) {
    instance_destroy();
    return;
  }
  image_alpha = g.lader > 0 ? 1 : 0;
}

void incar_leather::cut() {
  image_alpha = 1;
  alarm_[0] = kCutShows;
}

void incar_leather::alarm(int n) {
  if (n != 0) return;
  g.lader = 1;
  g.hideinv = 0;  // the inventory opens and takes the leather at once
  g.hideall = 0;
}

void obj_bigbar::create() {
  x = kBarX;
  y = kBarY;
  alarm_[0] = 30;
  alarm_[1] = 60;
  alarm_[2] = 60;
  move = 0;
  play_effect("snd_pickup2");
}

void obj_bigbar::alarm(int n) {
  switch (n) {
    case 0: move = 1; return;
    case 1:
      if (move == 1 || move == 2) {
        move = 2;
        move_towards_point(kCornerX, kCornerY, kBarSpeed);
      }
      return;
    case 2: g.focus = 2; return;
    default: return;
  }
}

void obj_bigbar::step() {
  g.movable = 0;
  g.stoppedmoving = 1;
  if (move != 2) return;
  image_alpha = image_alpha - kBarFade;
  if (image_alpha <= 0) {
    instance_destroy();
    g.hideall = 0;
  }
}

NYLA_ROOM({
    .code = Rm::incarbig,
    .controller = &obj_incarbarsave::object_id,
    .placed = in_order({{{"obj_incar_bg", 0, 0}},
                        {{kSeats[1].object, kSeats[1].x, kSeats[1].y}},
                        placed_rows(kNotes, kCrowbarSpot, kLeathers)}),
    .blockers = closed_floor(),  // the car's inside
    .arrows = {Rm::outsidesem, Rm::none},
    .music = Music::cemetery,
    .outdoor = true,
    .girl = {.x = -200, .y = 360},  // out of sight: she sits in the car
})

}  // namespace nyla::game
