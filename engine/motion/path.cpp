#include "engine/motion/path.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

namespace nyla {

namespace {

double degrees_of(double dx, double dy) {
  // Screen y grows downwards, so up is -dy.
  double d = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
  if (d < 0) d += 360.0;
  return d >= 360.0 ? d - 360.0 : d;
}

double wrap01(double v) { return v - std::floor(v); }

// The curve's weights at t = k / 2^8. Every parameter a precision steps by is one of them, and
// t has so few bits that all three products are exact: the same as working them out each time.
constexpr int kCurveSteps = 1 << Path::kMaxPrecision;
struct CurveWeights {
  double a, c, b;
};
constexpr auto kCurveWeights = [] {
  std::array<CurveWeights, kCurveSteps + 1> w{};
  for (int k = 0; k <= kCurveSteps; ++k) {
    const double t = static_cast<double>(k) / kCurveSteps, u = 1.0 - t;
    w[k] = {u * u, 2.0 * u * t, t * t};
  }
  return w;
}();
// What the polyline's speeds rely on where all three are 1.
static_assert([] {
  for (const CurveWeights& w : kCurveWeights)
    if (w.a * 1.0 + w.c * 1.0 + w.b * 1.0 != 1.0) return false;
  return true;
}());

}  // namespace

double PathHeading::degrees() const {
  const double d = degrees_of(dx, dy);
  if (!back) return d;
  return d >= 180.0 ? d - 180.0 : d + 180.0;
}

Path::Path(const PathInfo& info)
    : points_(info.points),
      smooth_(info.smooth),
      closed_(info.closed),
      precision_(std::clamp(info.precision, kMinPrecision, kMaxPrecision)) {}

void Path::add_point(double x, double y, double speed) {
  points_.push_back({x, y, speed});
  dirty_ = true;
}

void Path::clear() {
  points_.clear();
  dirty_ = true;
}

void Path::set_smooth(bool smooth) {
  dirty_ = dirty_ || smooth != smooth_;
  smooth_ = smooth;
}

void Path::set_closed(bool closed) {
  dirty_ = dirty_ || closed != closed_;
  closed_ = closed;
}

void Path::set_precision(int precision) {
  precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
  dirty_ = dirty_ || precision != precision_;
  precision_ = precision;
}

// Every vertex is a weighted mean of the points (weights of at least 0 adding up to 1, one of
// them 1/3 or more), so points this far from 0 on one side keep every vertex strictly there.
bool Path::on_one_side(double PathPoint::*coord) const {
  constexpr double kFar = 1e-300;
  bool above = true, below = true;
  for (const PathPoint& p : points_) {
    above = above && p.*coord >= kFar;
    below = below && p.*coord <= -kFar;
  }
  return above || below;
}

void Path::rebuild() const {
  dirty_ = false;
  line_.clear();
  total_ = 0;
  speed_ = 0;
  start_ = {};
  start_speed_ = 1;
  last_seg_ = 0;
  lean_ = {};
  one_side_ = false;
  const std::size_t n = points_.size();
  if (n == 0) return;
  one_side_ = on_one_side(&PathPoint::x) && on_one_side(&PathPoint::y);
  auto vertex = [&](std::size_t i) {
    const PathPoint& p = points_[i % n];
    return Vertex{p.x, p.y, p.speed / 100.0, 0.0};
  };
  auto mid = [&](std::size_t i) {
    const Vertex a = vertex(i), b = vertex(i + 1);
    return Vertex{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2, 0.0};
  };
  // Written in place, then the lengths along in a pass of their own: their calls would
  // otherwise have the curve's terms worked out afresh or kept in memory.
  const bool straight = !smooth_ || n < 3;
  const std::size_t pieces = closed_ ? n : n - 2;
  line_.resize(straight ? n + (closed_ && n > 1)
                        : pieces * (std::size_t{1} << precision_) + (closed_ ? 1 : 3));
  Vertex* out = line_.data();
  if (straight) {
    for (std::size_t i = 0; i < n; ++i) *out++ = vertex(i);
    if (closed_ && n > 1) *out++ = vertex(0);
  } else {
    if (!closed_) *out++ = vertex(0);
    *out++ = mid(0);
    // Quadratic curves from midpoint to midpoint over the point between, evaluated at the same
    // parameters that halving each curve precision times would give.
    const int stride = 1 << (kMaxPrecision - precision_);
    for (std::size_t i = 0; i < pieces; ++i) {
      const Vertex a = mid(i), c = vertex(i + 1), b = mid(i + 1);
      // The weights are binary fractions that add up to 1 exactly: with every speed 1 (the
      // usual 100 %), so does their sum.
      const bool ones = a.speed == 1.0 && c.speed == 1.0 && b.speed == 1.0;
      for (int k = stride; k <= kCurveSteps; k += stride) {
        const CurveWeights& w = kCurveWeights[k];
        *out++ = {w.a * a.x + w.c * c.x + w.b * b.x, w.a * a.y + w.c * c.y + w.b * b.y,
                  ones ? 1.0 : w.a * a.speed + w.c * c.speed + w.b * b.speed, 0.0};
      }
    }
    if (!closed_) *out++ = vertex(n - 1);
  }

  Vertex* v = line_.data();
  bool one_speed = true;
  for (std::size_t i = 1, count = line_.size(); i < count; ++i) {
    v[i].along = v[i - 1].along + std::hypot(v[i].x - v[i - 1].x, v[i].y - v[i - 1].y);
    one_speed &= v[i].speed == v[0].speed;
  }
  // What speed_on gives on every segment then.
  speed_ = one_speed && v[0].speed != 0 ? v[0].speed : 0;
  total_ = line_.back().along;
  if (!(total_ > 0)) {
    start_ = {.x = line_[0].x, .y = line_[0].y, .heading = {}};
    start_speed_ = line_[0].speed;
    return;
  }
  spot_key_ = std::bit_cast<std::uint64_t>(0.0);
  spot_ = find_spot(0.0);
  start_ = pose_on(spot_);
  start_speed_ = speed_on(spot_);
}

double Path::length() const {
  update();
  return total_;
}

// The follower's last segment and the one after it first.
inline std::size_t Path::segment_of(double d) const {
  std::size_t seg;
  return last_seg_ = near_segment(d, seg) ? seg : search_segment(d);
}

std::size_t Path::search_segment(double d) const {
  // A vertex belongs to the segment after it, the very end to the last segment of some
  // length, so empty segments never give the direction.
  auto it =
      std::upper_bound(line_.begin(), line_.end(), d, [](double v, const Vertex& p) { return v < p.along; });
  if (it != line_.end()) return static_cast<std::size_t>(it - line_.begin()) - 1;
  std::size_t seg = line_.size() - 2;
  while (seg > 0 && line_[seg + 1].along <= line_[seg].along) --seg;
  return seg;
}

inline Path::Spot Path::find_spot(double position) const {
  const double d = std::clamp(position, 0.0, 1.0) * total_;
  const std::size_t seg = segment_of(d);
  const double from = line_[seg].along;
  // from <= d, and d is short of the segment's end but at the path's very end, where it is the
  // end: rounding keeps that order, so t is within 0..1 as it stands.
  return {seg, (d - from) / (line_[seg + 1].along - from)};
}

inline Path::Spot Path::spot_of(double position) const {
  // Keyed by the bits: lerp may answer 0 and -0 apart.
  const auto key = std::bit_cast<std::uint64_t>(position);
  if (key != spot_key_) {
    spot_ = find_spot(position);
    spot_key_ = key;
  }
  return spot_;
}

inline double Path::speed_on(const Spot& s) const {
  const double a = line_[s.seg].speed, b = line_[s.seg + 1].speed;
  // Mostly the same all along. For equal ends lerp gives that end whatever t is, except for
  // zeros, whose sign it may change.
  return a == b && a != 0 ? a : std::lerp(a, b, s.t);
}

inline Path::Pose Path::pose_on(const Spot& s) const {
  const Vertex& a = line_[s.seg];
  const Vertex& b = line_[s.seg + 1];
  // lerp lands exactly on both ends, so a walk ends on its last point to the bit.
  return {.x = std::lerp(a.x, b.x, s.t),
          .y = std::lerp(a.y, b.y, s.t),
          .heading = {.dx = b.x - a.x, .dy = b.y - a.y, .back = false}};
}

PathSample Path::sample(double position) const {
  if (!(length() > 0)) return start();
  const Spot s = spot_of(position);
  const Pose at = pose_on(s);
  return {.x = at.x, .y = at.y, .speed = speed_on(s), .direction = at.heading.degrees()};
}

inline double Path::speed_here(double position) const {
  return speed_ != 0 ? speed_ : speed_on(spot_of(position));
}

double Path::speed_at(double position) const {
  update();
  return total_ > 0 ? speed_here(position) : start_speed_;
}

PathSample Path::start() const {
  update();
  return {.x = start_.x, .y = start_.y, .speed = start_speed_, .direction = start_.heading.degrees()};
}

namespace {

// The end of a closed path is its start, so going on from it is a restart.
void shift_on(const Path& path, const PathFollower& f, double sign) {
  const PathSample start = path.sample(0), end = path.sample(1);
  const double ox = f.absolute ? start.x : f.xstart;
  const double oy = f.absolute ? start.y : f.ystart;
  f.xstart = ox + sign * (end.x - start.x) * f.scale;
  f.ystart = oy + sign * (end.y - start.y) * f.scale;
  f.absolute = false;
}

void apply_end(const Path& path, const PathFollower& f) {
  const bool forward = f.speed > 0;
  const double beyond = forward ? f.position - 1.0 : -f.position;  // >= 0
  switch (f.end) {
    case PathEnd::Stop: f.position = forward ? 1.0 : 0.0; break;
    case PathEnd::Continue:
      if (!path.closed()) shift_on(path, f, forward ? 1.0 : -1.0);
      [[fallthrough]];
    case PathEnd::Restart: f.position = forward ? wrap01(beyond) : 1.0 - wrap01(beyond); break;
    case PathEnd::Reverse:
      f.position = std::clamp(forward ? 1.0 - beyond : beyond, 0.0, 1.0);
      f.speed = -f.speed;
      break;
  }
}

PathFollower follower(PathFollow& f) {
  return {.position = f.position,
          .speed = f.speed,
          .end = f.end,
          .absolute = f.absolute,
          .scale = f.scale,
          .xstart = f.xstart,
          .ystart = f.ystart};
}

PathStep step_of(const PathPlace& at) { return {at.x, at.y, at.heading.degrees(), at.ended}; }

}  // namespace

PathStep locate(const Path& path, const PathFollow& f) {
  PathFollow stays = f;
  return step_of(locate(path, follower(stays)));
}

PathStep advance(const Path& path, PathFollow& f) { return step_of(advance(path, follower(f))); }

PathPlace locate(const Path& path, const PathFollower& f) {
  path.update();
  const Path::Pose& start = path.start_;
  Path::Pose at = path.total_ > 0 ? path.pose_on(path.spot_of(f.position)) : start;
  const double ox = f.absolute ? start.x : f.xstart;
  const double oy = f.absolute ? start.y : f.ystart;
  at.heading.back = f.speed < 0;
  // Written as an offset, so a path placed where it already lies keeps its points exact.
  return {at.x * f.scale + (ox - start.x * f.scale), at.y * f.scale + (oy - start.y * f.scale), at.heading,
          false};
}

PathPlace any_step(const Path& path, const PathFollower& f) {
  path.update();
  bool ended = false;
  if (f.speed != 0) {
    const double len = path.total_ * f.scale;
    if (len > 0)  // so the path has some length
      f.position += f.speed * path.speed_here(f.position) / len;
    else
      f.position = f.speed > 0 ? 1.0 : 0.0;
    if ((f.speed > 0 && f.position >= 1.0) || (f.speed < 0 && f.position <= 0.0)) {
      ended = true;
      apply_end(path, f);
    }
  }
  PathPlace at = locate(path, f);
  at.ended = ended;
  return at;
}

}  // namespace nyla
