// The clouds of the window view, which also drift over the upper deck and past the arcade: each
// keeps its lane and, once it has left on the right, comes back from the left at the height it
// first had, with a new speed and a new alpha, whatever the sway did to it meanwhile. Those
// rooms place them by name; the room that shows them sets their vertical speed.
#include "engine/world/api.hpp"
#include "engine/world/object_def.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

namespace {

constexpr double kViewWidth = 854;

struct CloudRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double deck_fastest = 10;  // on the upper deck its speed is drawn from 5 to this
};

struct pitview_cloud : Instance {
  NYLA_OBJECT(pitview_cloud, Instance)
  Real my_w = 0;  // its picture's width
  Real yy = 0;    // its lane: the height it was made at

  void create() override {
    const CloudRow& r = *row<CloudRow>();
    if (g.lastroom == code(Rm::upshiprum)) {
      depth = choose({14, 15, -10, -12});
      set_hspeed(random().random_range(5, r.deck_fastest));
    } else {
      set_hspeed(random().random_range(2, 4));
    }
    my_w = picture_width();
    image_alpha = random().random_range(0.1, 0.4);
    yy = y;
    if (room() == code(Rm::arcaderoom)) {
      depth = 1;
      set_hspeed(random().random_range(2, 4));
    }
  }

  void step() override {
    if (x <= kViewWidth + my_w) return;
    instance_destroy();
    world().create(object_index(), -my_w.v, yy.v);
  }
  NYLA_FIELDS(my_w, yy)
};
NYLA_DEFINE(pitview_cloud, .depth = 20)

const CloudRow kClouds[] = {
    {.object = "obj_pitview_cloud1", .defaults = {.sprite = "spr_pitview_cloud1", .depth = 20}},
    {.object = "obj_pitview_cloud2",
     .defaults = {.sprite = "spr_pitview_cloud2", .depth = 20},
     .deck_fastest = 8},
    {.object = "obj_pitview_cloud3", .defaults = {.sprite = "spr_pitview_cloud3", .depth = 20}},
};
NYLA_ROWS(pitview_cloud, kClouds)

}  // namespace

}  // namespace nyla::game
