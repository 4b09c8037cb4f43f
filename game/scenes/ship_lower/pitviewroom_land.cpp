// The window view's landscape: a generator lays horizon pieces with their land strips and a
// decoration on the ground line, now and then a rock or a water patch; every piece drifts
// right and goes once it has passed the right edge, so the view never fills up. The generator
// also rocks the whole picture with the flight.
#include <array>
#include <initializer_list>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/picture.hpp"
#include "game/scenes/framework/sway.hpp"

namespace nyla::game {

namespace {

constexpr double kViewWidth = 854;

// Every piece of the landscape: it drifts right, half of them mirrored, and goes past the
// right edge.
struct pitview_parent : Instance {
  NYLA_OBJECT(pitview_parent, Instance)
  Real my_w = 0;  // half its picture's width
  void create() override {
    set_hspeed(1);
    my_w = picture_width() / 2.0;
    if (irandom_range(0, 1) == 1) image_xscale = -1;
  }
  void step() override {
    if (x > kViewWidth + my_w) instance_destroy();
  }
  NYLA_FIELDS(my_w)
};
NYLA_DEFINE(pitview_parent)

// The horizon behind, the land strips before it, the decorations, rocks and water on top.
const PictureRow kPieces[] = {
    {.object = "obj_pitview_horizon1", .defaults = {.sprite = "spr_pitview_horizon1", .depth = 30}},
    {.object = "obj_pitview_horizon2", .defaults = {.sprite = "spr_pitview_horizon2", .depth = 30}},
    {.object = "obj_pitview_horizon3", .defaults = {.sprite = "spr_pitview_horizon3", .depth = 30}},
    {.object = "obj_pitview_land1", .defaults = {.sprite = "spr_pitview_land1", .depth = 28}},
    {.object = "obj_pitview_landwater", .defaults = {.sprite = "spr_pitview_landwater", .depth = 26}},
    {.object = "obj_pitview_deco1", .defaults = {.sprite = "spr_pitview_deco1", .depth = 29}},
    {.object = "obj_pitview_deco2", .defaults = {.sprite = "spr_pitview_deco2", .depth = 29}},
    {.object = "obj_pitview_deco3", .defaults = {.sprite = "spr_pitview_deco3", .depth = 29}},
    {.object = "obj_pitview_deco4", .defaults = {.sprite = "spr_pitview_deco4", .depth = 29}},
    {.object = "obj_pitview_berg1", .defaults = {.sprite = "spr_pitview_berg1", .depth = 27}},
    {.object = "obj_pitview_berg2", .defaults = {.sprite = "spr_pitview_berg2", .depth = 27}},
};
NYLA_ROWS(pitview_parent, kPieces)

// The ground line: where new pieces are made; it rocks with them.
const PictureRow kGround[] = {
    {.object = "obj_pitview_groundC", .defaults = {.sprite = "spr_pitview_groundC", .visible = false}},
};
NYLA_ROWS(picture, kGround)

constexpr const char* kHorizon[] = {"obj_pitview_horizon1", "obj_pitview_horizon2", "obj_pitview_horizon3"};
constexpr const char* kDeco[] = {"obj_pitview_deco1", "obj_pitview_deco2", "obj_pitview_deco3",
                                 "obj_pitview_deco4"};
constexpr const char* kRocks[] = {"obj_pitview_berg1", "obj_pitview_berg2"};
constexpr const char* kClouds[] = {"obj_pitview_cloud1", "obj_pitview_cloud2", "obj_pitview_cloud3"};

// The land strips under a horizon piece, from its place.
struct Offset {
  double dx, dy;
};
constexpr Offset kStrips[] = {{4, 8}, {8, 32}, {16, 64}, {24, 96}};

// The landscape at entry: six pieces along the horizon, each with one of two decorations.
constexpr double kHorizonY = 158;
struct StartPiece {
  double x;
  int shape;
  int deco_a, deco_b;
};
constexpr StartPiece kStart[] = {{-130, 1, 2, 3}, {130, 1, 1, 4}, {300, 2, 3, 2},
                                 {450, 3, 1, 4},  {600, 1, 3, 2}, {750, 3, 1, 4}};

constexpr double kNewX = -168, kRockX = -166;
enum CreaterAlarm { kNextPiece = 0, kWater = 1, kRise = 2, kFall = 3 };
constexpr SwayAlarms kSway{.rise = kRise, .fall = kFall};
constexpr int kPieceEvery = 120, kFirstRise = 30;

void horizon_piece(double x, double y, int shape, int deco, double deco_y) {
  create_named(kHorizon[shape - 1], x, y);
  create_named(kDeco[deco - 1], x, deco_y);
  for (const Offset& o : kStrips) create_named("obj_pitview_land1", x + o.dx, y + o.dy);
}

void rock(double x, double y) { create_named(kRocks[irandom_range(0, 1)], x, y); }

// The landscape's maker and the flight's sway of the whole view.
struct pitview_creater : Instance {
  NYLA_OBJECT(pitview_creater, Instance)
  Real up = 0;
  Real c_hori = 1, c_berg = 0, c_water = 0;  // the last throws of its dice

  void create() override {
    ground_ = object_named("obj_pitview_groundC");
    for (std::size_t i = 0; i < std::size(kClouds); ++i) clouds_[i] = object_named(kClouds[i]);
    alarm_[kNextPiece] = kPieceEvery;
    alarm_[kWater] = irandom_range(120, 240);
    alarm_[kRise] = kFirstRise;
    up = 0;
    rock(random().random_range(130, 740), kHorizonY);
    for (const StartPiece& p : kStart)
      horizon_piece(p.x, kHorizonY, p.shape, choose({p.deco_a, p.deco_b}),
                    kHorizonY + random().random_range(4, 16));
  }

  void alarm(int n) override {
    if (sway_alarm(n, up, kSway)) return;
    const Instance* line = world().first(ground_);
    const double ground = line ? line->y.v : kHorizonY;
    if (n == kNextPiece) {
      c_hori = irandom_range(1, 3);
      const int shape = c_hori.i();
      if (shape == 3)
        horizon_piece(kNewX, ground, shape, irandom_range(1, 4), ground + 2);
      else
        horizon_piece(kNewX, ground, shape, shape == 1 ? choose({1, 4}) : choose({3, 2}),
                      ground + random().random_range(4, 16));
      c_berg = irandom_range(0, 5);
      if (c_berg == 3) rock(kRockX, ground);
      alarm_[kNextPiece] = kPieceEvery;
    } else if (n == kWater) {
      c_water = irandom_range(0, 3);
      if (c_water == 3)
        create_named("obj_pitview_landwater", kRockX, ground + random().random_range(64, 124));
      alarm_[kWater] = irandom_range(240, 400);
    }
  }

  // The sway reaches every piece and the ground line (moved by it at once: there are many of
  // them), the clouds and the far layer.
  void step() override {
    const double s = sway_ramps(*this, up, vspeed(), kSway);
    if (s != 0) {
      auto rocks = [s](Instance& i) { i.y += s; };
      world().each(pitview_parent::object_id(), rocks);
      world().each(ground_, rocks);
    }
    for (const ObjectId cloud : clouds_)
      world().each(cloud, [s](Instance& c) {
        if (c.vspeed().v != s) c.set_vspeed(s);
      });
    if (std::vector<BackgroundLayer>& layers = world().backgrounds(); layers.size() > 1) layers[1].vspeed = s;
    set_vspeed(sway_eased(up, s));
  }
  NYLA_FIELDS(up, c_hori, c_berg, c_water)

 private:
  ObjectId ground_ = kNoObject;
  std::array<ObjectId, std::size(kClouds)> clouds_{};
};
NYLA_DEFINE(pitview_creater)

}  // namespace

}  // namespace nyla::game
