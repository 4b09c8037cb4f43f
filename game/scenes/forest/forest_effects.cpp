#include "game/scenes/forest/forest_effects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/characters/player_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_codes.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_ch2red_ground, .sprite = "spr_ch2red_ground", .depth = 8)
NYLA_DEFINE(obj_ch2red_veins, .sprite = "spr_ch2red_veins", .depth = 6)
NYLA_DEFINE(obj_duotinechase, .sprite = "spr_duotinechase")

// --- the runaway pill -----------------------------------------------------------------

namespace {

constexpr int kPillId = 1, kPillLabel = 1;
enum PillAlarm { kRun = 1, kMove = 2, kPickup = 3, kGone = 4, kTrapSprings = 5, kRefusalPose = 6 };
constexpr double kPillRun = 5;
constexpr double kTrapCatX = 402, kTrapCatY = 296;

struct PillRoom {
  Rm room;
  HotspotDef spot;
  int thought;         // on arrival; 0 clears the caption (the net trap clearing)
  int gone_frames;     // from the arrival to its end
  double stays_up_to;  // gone while secondplay is above it
  void (*writes)();
};

HotspotDef pill_spot(double xx, double yy, double ex, double ey) {
  return {.id = kPillId,
          .xx = xx,
          .yy = yy,
          .eye_x = ex,
          .eye_y = ey,
          .facing = 180,
          .states = {{.label = kPillLabel}}};
}

const PillRoom kPillRooms[] = {
    {Rm::portroom, pill_spot(300, 308, 252, 300), 9, 90, 10,
     [] {
       g.secondplay = 11;
       g.midtalky = 4;
     }},
    {Rm::mooseroom, pill_spot(466, 386, 414, 362), 205, 100, 11, [] { g.secondplay = 12; }},
    {Rm::traproom, pill_spot(418, 298, 362, 292), 0, 120, 12, nullptr},
};

const PillRoom& pill_room() {
  for (const PillRoom& r : kPillRooms)
    if (g.lastroom == r.room) return r;
  return kPillRooms[0];
}

double box_distance(const Box& b, double px, double py) {
  const double dx = std::max({b.left - px, 0.0, px - b.right});
  const double dy = std::max({b.top - py, 0.0, py - b.bottom});
  return std::hypot(dx, dy);
}

}  // namespace

const HotspotDef& obj_duotinechase::def() const { return pill_room().spot; }

void obj_duotinechase::fields(FieldVisitor& v) {
  scene_spot::fields(v);
  v("spd", spd);
  v("katten", katten);
}

void obj_duotinechase::create() {
  scene_spot::create();
  image_speed = 0;
  image_index = 0;
  spd = 2;
  katten = 0;
}

void obj_duotinechase::depth_against_girl_and_cat() {
  const player_parent* p = the<player_parent>();
  if (!p) return;
  const Box b = bbox();
  const double gx = p->xv, gy = p->yv;
  const double cx = read<midnight_parent>(&midnight_parent::xv),
               cy = read<midnight_parent>(&midnight_parent::yv);
  const double to_girl = box_distance(b, gx, gy), to_cat = box_distance(b, cx, cy);
  if (to_girl < to_cat)
    depth = y >= gy ? -3 : 3;
  else
    depth = y >= cy ? -1 : 3;
  if (to_girl < 8 && to_cat < 8) depth = y >= gy ? -1 : 3;
}

void obj_duotinechase::arrive_here() {
  const PillRoom& r = pill_room();
  if (g.clicked != kPillId || g.stoppedmoving != 1 || !girl_stands_at(xx, yy)) return;
  if (g.use4 > 0 && g.marked <= 0) return;
  write<player_parent>(&player_parent::direction, 180);
  if (g.use4 > 0) {
    caption_refusal();
    g.clicked = 0;
    alarm_[kRefusalPose] = 1;
    return;
  }
  play_effect("snd_theredpill");
  play_effect("snd_bushmovement");
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.clicked = 0;
  g.hideall = 1;
  alarm_[kRun] = 1;
  alarm_[kGone] = r.gone_frames;
  if (r.thought == 0) {
    // In the net trap clearing the pill waits for the cat.
    katten = 1;
    g.stringpos = 0;
    g.message4 = 0;
    g.messagetime = 0;
    alarm_[kMove] = 30;
    return;
  }
  alarm_[kPickup] = 1;
  alarm_[kMove] = 10;
  caption_thought(r.thought);
}

void obj_duotinechase::step() {
  item_parent4::step();
  if (g.secondplay > pill_room().stays_up_to) {
    instance_destroy();
    return;
  }
  depth_against_girl_and_cat();
  const HotspotDef& d = def();
  if (g.clicked == d.id && !exists<obj_eye>()) nyla::create<obj_eye>(d.eye_x, d.eye_y);
  if (pointer_over(*this)) g.item4 = kPillLabel;
  arrive_here();
  if (katten == 1 && read<midnight_parent>(&midnight_parent::xv) == kTrapCatX &&
      read<midnight_parent>(&midnight_parent::yv) == kTrapCatY) {
    katten = 2;
    alarm_[kTrapSprings] = 2;
    cat_face(180);
  }
}

void obj_duotinechase::alarm(int n) {
  const PillRoom& r = pill_room();
  switch (n) {
    case 0: hand_off(); break;
    case kRun:
      image_index = image_index <= 0 ? Real(last_frame(*this)) : image_index - 1;
      alarm_[kRun] = spd.i();
      break;
    case kMove: set_hspeed(-kPillRun); break;
    case kPickup:
    case kRefusalPose: write<player_parent>(&player_parent::pickup, 1); break;
    case kTrapSprings: {
      // The girl and the cat are caught together: both give way to the net's figure.
      const ObjectId trapped = object_named("obj_nylatrap_trapped");
      if (trapped == kNoObject) break;
      const ObjectId cat = read<midnight_parent>(&midnight_parent::catinst, kNoObject);
      if (cat > 0) world().each(cat, [](Instance& c) { c.instance_destroy(); });
      each<obj_nyla_blink>([&](obj_nyla_blink& girl) { replace_by(girl, trapped); });
      each<obj_nyla_headright>([&](obj_nyla_headright& girl) { replace_by(girl, trapped); });
      break;
    }
    case kGone:
      if (r.room != Rm::traproom || !exists_named("obj_mid_nylaspeak_ch4")) g.hideall = 0;
      if (r.writes) r.writes();
      scrSave();
      instance_destroy();
      break;
    default: break;
  }
}

// The berry plants no clearing places.
namespace {
const HotspotDef kUnplacedBerries[] = {berry_plant("obj_c4berries_bush2", "spr_c4berries_bush2"),
                                       berry_plant("obj_c4berries_tree2", "spr_c4berries_tree2")};
}  // namespace
NYLA_ROWS(scene_spot, kUnplacedBerries)

}  // namespace nyla::game
