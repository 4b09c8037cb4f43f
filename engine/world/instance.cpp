/*
 * Keeps an instance's motion in two forms, components and speed with direction, and works out its
 * collision box, drawing and path movement. A motion setter changes one form, the matching update
 * function derives the other, and motion_changed then tells the world of an instance that may now
 * move. Sprite and box reads go through the world's tables and fall back to fixed results without
 * them. A path goes from path_start through path_step to its end action and event.
 */
#include "engine/world/instance.hpp"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/world/world.hpp"

namespace nyla {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

std::string_view Instance::object_name() const {
  if (info_) return info_->name;
  const auto& reg = ObjectRegistry::get();
  return reg.valid(object_) ? std::string_view(reg.info(object_).name) : std::string_view();
}

const void* Instance::registry_row() const {
  const auto& reg = ObjectRegistry::get();
  return reg.valid(object_) ? reg.info(object_).row : nullptr;
}

bool Instance::is(ObjectId obj) const {
  if (!info_) return ObjectRegistry::get().is_a(object_, obj);
  for (ObjectId a : info_->ancestors)
    if (a == obj) return true;
  return false;
}

// A speed set makes the instance one that movement looks at.
void Instance::motion_changed() {
  if (!mover_ && may_move() && has_world()) world().may_move(*this);
}

Real Instance::work_out_direction() const {
  direction_ = path_heading_.degrees();
  direction_due_ = false;
  return direction_;
}

void Instance::set_direction_degrees(double d) {
  // Adds one turn at most, so -90 becomes 270. Callers must pass more than -360: atan2 stays
  // within -180 to 180, and set_direction takes fmod first.
  direction_ = d < 0 ? d + 360 : d;
  heading_kept_ = direction_due_ = false;
}

void Instance::update_from_hv() {
  speed_ = std::hypot(hspeed_.v, vspeed_.v);
  // At rest the last direction is kept, where atan2 would reset it to 0. The vertical part is
  // negated because y grows downwards: hspeed 0 with vspeed -4 gives 90.
  if (hspeed_.v != 0 || vspeed_.v != 0) set_direction_degrees(std::atan2(-vspeed_.v, hspeed_.v) / kDeg);
  motion_changed();
}

void Instance::update_from_polar() {
  const double d = direction().v;
  hspeed_ = speed_.v * std::cos(d * kDeg);
  vspeed_ = -speed_.v * std::sin(d * kDeg);
  motion_changed();
}

void Instance::set_speed(double s) {
  speed_ = s;
  update_from_polar();
}

void Instance::set_direction(double d) {
  set_direction_degrees(std::fmod(d, 360.0));
  update_from_polar();
}

void Instance::set_hspeed(double h) {
  hspeed_ = h;
  update_from_hv();
}

void Instance::set_vspeed(double v) {
  vspeed_ = v;
  update_from_hv();
}

void Instance::motion_set(double dir, double spd) {
  // Stored directly, so that set_direction works out the components once, from the new pair.
  speed_ = spd;
  set_direction(dir);
}

void Instance::move_towards_point(double tx, double ty, double spd) {
  double dx = tx - x.v, dy = ty - y.v;
  // On the target there is no direction to take, so the instance stops and keeps the one it had.
  if (dx == 0 && dy == 0) {
    set_speed(0);
    return;
  }
  motion_set(std::atan2(-dy, dx) / kDeg, spd);
}

// Gives 1 without a world, but 0 when the sprite has no row, so check before dividing by it.
int Instance::image_number() const {
  if (!has_world()) return 1;
  const SpriteInfo* s = world().assets().sprites ? world().assets().sprites->get(sprite_index) : nullptr;
  return s ? s->frames : 0;
}

int Instance::picture_width() const {
  if (!has_world()) return 0;
  const SpriteInfo* s = world().assets().sprites ? world().assets().sprites->get(sprite_index) : nullptr;
  return s ? s->width : 0;
}

namespace {
// The sprite whose collision box the instance has: its mask, else its own picture.
const SpriteInfo* box_sprite(const Instance& i) {
  const SpriteTable* sprites = has_world() ? world().assets().sprites : nullptr;
  if (!sprites) return nullptr;
  // One comparison for both ends: kNone and any other negative id land past the last row.
  const auto row = static_cast<std::size_t>(i.mask_index != kNone ? i.mask_index : i.sprite_index);
  const std::vector<SpriteInfo>& rows = sprites->rows();
  return row < rows.size() ? &rows[row] : nullptr;
}

// One axis of a collision box placed at p: the edges of the box cells first..last relative to
// the origin, then scaled (a negative scale mirrors), both edges included.
struct BoxEdges {
  double low, high;
  bool holds(double v) const { return v >= low && v <= high; }
};
// Cells 2 to 9 with origin 4, scale 2 and p 100 give offsets -4 and 12, so edges 96 and 111. At
// scale -2 the offsets are 4 and -12, swapped to give 88 and 103.
BoxEdges box_edges(int first, int last, int origin, double scale, double p) {
  double a = (first - origin) * scale, b = (last + 1 - origin) * scale;
  if (a > b) std::swap(a, b);
  return {p + a, p + b - 1};
}
}  // namespace

Box Instance::bbox_at(double px, double py) const {
  const SpriteInfo* s = box_sprite(*this);
  if (!s) return Box{};
  const BoxEdges h = box_edges(s->left, s->right, s->xorig, image_xscale.v, px);
  const BoxEdges v = box_edges(s->top, s->bottom, s->yorig, image_yscale.v, py);
  return Box{h.low, v.low, h.high, v.high};
}

Box Instance::bbox() const { return bbox_at(x.v, y.v); }

// An instance without a box sprite contains no point.
bool Instance::bbox_contains(double px, double py) const {
  const SpriteInfo* s = box_sprite(*this);
  return s && box_edges(s->left, s->right, s->xorig, image_xscale.v, x.v).holds(px) &&
         box_edges(s->top, s->bottom, s->yorig, image_yscale.v, y.v).holds(py);
}

void Instance::draw_self() const {
  if (sprite_index == kNone || !has_world()) return;
  Renderer* r = world().services().renderer;
  if (r) r->draw_sprite(self_draw());
}

void Instance::instance_destroy() { world().destroy(*this); }

void Instance::path_start(PathId path, double spd, PathEnd end, bool absolute) {
  path_index = path;
  path_speed = spd;
  path_endaction = end;
  path_absolute = absolute;
  // A negative speed runs the path backwards, so it starts from the end.
  path_position = spd < 0 ? 1 : 0;
  path_positionprevious = path_position;
  world().path_started(*this);
}

void Instance::path_end_now() {
  path_index = kNone;
  path_speed = 0;
}

void Instance::path_step(const Path& p) {
  const PathPlace at = any_step(p, path_follower());
  path_place(at);
  if (!at.ended) return;
  // Cleared before the event runs, so that a path started inside path_end() is not stopped here.
  if (path_endaction == PathEnd::Stop) path_end_now();
  if (info_->events & EV_PATH_END) path_end();
}

}  // namespace nyla
