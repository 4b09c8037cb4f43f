// The river edge seen close: its fog drifting to the left, its shining water and the four
// things the girl can look at.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/forest/edgeroom.hpp"
#include "game/scenes/forest/forest_effects.hpp"

namespace nyla::game {

// --- fog --------------------------------------------------------------------------------

namespace {
// One layer's whole course. The row is found again through the object, so a layer and its
// successor share the same start, speed and limit.
struct FogRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;  // where each layer starts
  double speed = 0;     // pixels a frame to the left
  double limit = 0;     // past this x it renews itself
};
// Alpha limits and steps per frame. A new layer needs about 0.5 / 0.001 = 500 frames to reach full
// strength, an old one about 0.5 / 0.002 = 250 to vanish. Halfway through the change the old layer
// is gone while the new one stands near 0.25, so the fog thins for a moment.
constexpr double kFogFull = 0.5, kFogIn = 0.001, kFogOut = 0.002;

// The distance from x to limit, divided by speed, gives a layer's time before renewal: dim1 covers
// 430 pixels at 0.05, about 8600 frames, and dim2 136 pixels at 0.1, about 1360. Both are longer
// than the 500 frames of fading in, so a layer is at full strength before it is replaced.
const FogRow kFog[] = {
    {.object = "obj_edview_dim1",
     .defaults = {.sprite = "spr_edview_dim1", .depth = -5},
     .x = 310,
     .y = 80,
     .speed = 0.05,
     .limit = -120},
    {.object = "obj_edview_dim2",
     .defaults = {.sprite = "spr_edview_dim2", .depth = -5},
     .x = 16,
     .y = 256,
     .speed = 0.1,
     .limit = -120},
    {.object = "obj_edview_dim3",
     .defaults = {.sprite = "spr_edview_dim3", .depth = -5},
     .x = 400,
     .y = 204,
     .speed = 0.08,
     .limit = -120},
    {.object = "obj_edview_dimfg1",
     .defaults = {.sprite = "spr_edview_dimfg1", .depth = -6},
     .x = 0,
     .y = 320,
     .speed = 0.1,
     .limit = -250},
    {.object = "obj_edview_dimfg2",
     .defaults = {.sprite = "spr_edview_dimfg2", .depth = -6},
     .x = 416,
     .y = 320,
     .speed = 0.1,
     .limit = 0},
};
}  // namespace

NYLA_DEFINE(fog_layer)
NYLA_ROWS(fog_layer, kFog)

void fog_layer::create() {
  // Position and speed come from the row, whatever place the creator passed. Alpha is not touched
  // here; whoever creates a layer sets it afterwards.
  const FogRow& r = *row<FogRow>();
  x = r.x;
  y = r.y;
  set_hspeed(-r.speed);
  fade = 0;
}

void fog_layer::step() {
  const FogRow& r = *row<FogRow>();
  // The successor may be created at 0, 0 because its create() moves it to the start. Setting fade
  // to 1 in the same step keeps a layer from leaving a second successor while it drifts on and
  // fades out.
  if (fade == 0 && x < r.limit) {
    world().create(object_index(), 0, 0).image_alpha = 0;
    fade = 1;
  }
  if (fade == 0 && image_alpha < kFogFull) image_alpha = image_alpha + kFogIn;
  if (fade == 1) {
    image_alpha = image_alpha - kFogOut;
    if (image_alpha <= 0) instance_destroy();
  }
}

void spawn_fog() {
  // Starting at full strength skips the fade-in, so the fog is already there when the room opens.
  for (const FogRow& r : kFog) world().create(object_named(r.object), r.x, r.y).image_alpha = kFogFull;
}

// --- shine ------------------------------------------------------------------------------

namespace {
// Equal bounds mean a fixed value. A row that gives no bounds gets speed 0 and alpha 1, as
// obj_edview_viewshine does: a still picture, fully shown.
struct ShineRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double speed_lo = 0, speed_hi = 0;  // animation speed, drawn between the two
  double alpha_lo = 1, alpha_hi = 1;
};
const ShineRow kShine[] = {
    {.object = "obj_edview_rootshine",
     .defaults = {.sprite = "spr_edview_rootshine", .depth = -2},
     .speed_lo = 0.1,
     .speed_hi = 0.1,
     .alpha_lo = 0.4,
     .alpha_hi = 0.4},
    {.object = "obj_edview_moonwater",
     .defaults = {.sprite = "spr_edview_moonwater", .depth = -2},
     .speed_lo = 0.2,
     .speed_hi = 0.2},
    {.object = "obj_edview_randshine",
     .defaults = {.sprite = "spr_edview_randshine", .depth = -3},
     .speed_lo = 0.1,
     .speed_hi = 0.3,
     .alpha_lo = 0.6,
     .alpha_hi = 1},
    {.object = "obj_edview_viewshine", .defaults = {.sprite = "spr_edview_viewshine", .depth = -3}},
};
}  // namespace

NYLA_DEFINE(edview_shine)
NYLA_ROWS(edview_shine, kShine)

void edview_shine::create() {
  const ShineRow& r = *row<ShineRow>();
  // Random numbers are drawn only for a real range, once per instance, so a shine keeps its speed
  // and alpha for as long as it lives.
  image_speed = r.speed_lo == r.speed_hi ? r.speed_lo : random().random_range(r.speed_lo, r.speed_hi);
  image_alpha = r.alpha_lo == r.alpha_hi ? r.alpha_lo : random().random_range(r.alpha_lo, r.alpha_hi);
}

// --- what she looks at ----------------------------------------------------------------

namespace {
constexpr int kBucketHere = 240;

// Using the bucket just ends the click. Nothing is written here to the marked item or to the
// story.
void bucket_stays(hotspot&) { g.clicked = 0; }

// Builds a spot with a single state. With `bucket` false the accepts list stays empty, as for the
// boots, and the bucket gets no answer of its own there.
HotspotDef edge_spot(const char* object, const char* sprite, int label, std::vector<int> thoughts,
                     bool bucket) {
  HotspotDef d{.object = object,
               .defaults = {.sprite = sprite, .depth = -1},
               .kind = HotspotKind::Immediate,
               .states = {{.label = label, .thoughts = std::move(thoughts)}},
               .counter_frames = 2};
  if (bucket) d.accepts = {{.item = kBucket, .thought = kBucketHere, .effect = bucket_stays}};
  return d;
}

const HotspotDef kEdgeSpots[] = {
    edge_spot("obj_edview_roots", "spr_edview_roots", 96, {20}, true),
    edge_spot("obj_edview_moonshine", "spr_edview_moonshine", 95, {23}, true),
    edge_spot("obj_edview_boots", "spr_edview_boots", 37, {29, 19, 21}, false),
};
// Kept apart from kEdgeSpots because the water has its own type, which hands this row out through
// def().
const HotspotDef kWater = edge_spot("obj_edview_water", "spr_edview_water", 95, {26, 27, 28}, true);
}  // namespace

NYLA_ROWS(scene_spot, kEdgeSpots)

// Several water areas share one turn of thoughts.
void obj_edview_water::alarm(int n) {
  if (n != 0) {
    scene_spot::alarm(n);
    return;
  }
  // Here `clicked` is the spot's own counter, not g.clicked. It runs 0, 1, 2 and back to 0, and
  // the 3 must match the number of thoughts in kWater. Every area is advanced together, so areas
  // that start equal stay equal.
  each<obj_edview_water>([](obj_edview_water& w) { w.clicked[0] = (w.clicked[0].i() + 1) % 3; });
}
const HotspotDef& obj_edview_water::def() const { return kWater; }
NYLA_DEFINE(obj_edview_water, .sprite = "spr_edview_water", .depth = -1)

}  // namespace nyla::game
