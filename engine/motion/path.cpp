#include "engine/motion/path.hpp"

#include <algorithm>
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

}  // namespace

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

// Points of the quadratic curve from a (already in the line) to b, evaluated at the same
// parameters that halving the curve precision times would give.
void Path::add_piece(const Vertex& a, const Vertex& c, const Vertex& b) const {
  const int steps = 1 << precision_;
  for (int k = 1; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps, u = 1.0 - t;
    const double wa = u * u, wc = 2.0 * u * t, wb = t * t;
    line_.push_back({wa * a.x + wc * c.x + wb * b.x, wa * a.y + wc * c.y + wb * b.y,
                     wa * a.speed + wc * c.speed + wb * b.speed});
  }
}

void Path::rebuild() const {
  dirty_ = false;
  line_.clear();
  cumul_.clear();
  start_ = {};
  last_seg_ = 0;
  dir_seg_ = SIZE_MAX;
  const std::size_t n = points_.size();
  if (n == 0) return;
  line_.reserve(smooth_ ? (n + 1) * (std::size_t{1} << precision_) + 2 : n + 1);
  auto vertex = [&](std::size_t i) {
    const PathPoint& p = points_[i % n];
    return Vertex{p.x, p.y, p.speed / 100.0};
  };
  auto mid = [&](std::size_t i) {
    const Vertex a = vertex(i), b = vertex(i + 1);
    return Vertex{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
  };

  if (!smooth_ || n < 3) {
    for (std::size_t i = 0; i < n; ++i) line_.push_back(vertex(i));
    if (closed_ && n > 1) line_.push_back(vertex(0));
  } else if (closed_) {
    line_.push_back(mid(0));
    for (std::size_t i = 0; i < n; ++i) add_piece(mid(i), vertex(i + 1), mid(i + 1));
  } else {
    line_.push_back(vertex(0));
    line_.push_back(mid(0));
    for (std::size_t i = 0; i + 2 < n; ++i) add_piece(mid(i), vertex(i + 1), mid(i + 1));
    line_.push_back(vertex(n - 1));
  }

  cumul_.reserve(line_.size());
  cumul_.push_back(0.0);
  for (std::size_t i = 1; i < line_.size(); ++i)
    cumul_.push_back(cumul_.back() + std::hypot(line_[i].x - line_[i - 1].x, line_[i].y - line_[i - 1].y));
  start_ = sample(0);
}

double Path::length() const {
  if (dirty_) rebuild();
  return cumul_.empty() ? 0.0 : cumul_.back();
}

std::size_t Path::segment_of(double d) const {
  // The segment holding d; a vertex belongs to the segment after it, the very end to the
  // last segment of some length, so empty segments never give the direction.
  const std::size_t last = cumul_.size() - 1;
  for (std::size_t seg = last_seg_; seg < last && seg <= last_seg_ + 1; ++seg)
    if (cumul_[seg] <= d && d < cumul_[seg + 1]) return last_seg_ = seg;
  auto it = std::upper_bound(cumul_.begin(), cumul_.end(), d);
  std::size_t seg;
  if (it == cumul_.end()) {
    seg = cumul_.size() - 2;
    while (seg > 0 && cumul_[seg + 1] <= cumul_[seg]) --seg;
  } else {
    seg = static_cast<std::size_t>(it - cumul_.begin()) - 1;
  }
  return last_seg_ = seg;
}

Path::Spot Path::locate_on_line(double position, double total) const {
  const double d = std::clamp(position, 0.0, 1.0) * total;
  const std::size_t seg = segment_of(d);
  return {seg, std::clamp((d - cumul_[seg]) / (cumul_[seg + 1] - cumul_[seg]), 0.0, 1.0)};
}

PathSample Path::sample(double position) const {
  const double total = length();
  if (line_.empty()) return {};
  if (!(total > 0)) return {line_[0].x, line_[0].y, line_[0].speed, 0.0};

  const auto [seg, t] = locate_on_line(position, total);
  const Vertex& a = line_[seg];
  const Vertex& b = line_[seg + 1];
  if (dir_seg_ != seg) {
    dir_seg_ = seg;
    dir_ = degrees_of(b.x - a.x, b.y - a.y);
  }
  // lerp lands exactly on both ends, so a walk ends on its last point to the bit.
  return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.speed, b.speed, t), dir_};
}

double Path::speed_at(double position) const {
  const double total = length();
  if (line_.empty()) return PathSample{}.speed;
  if (!(total > 0)) return line_[0].speed;
  const auto [seg, t] = locate_on_line(position, total);
  return std::lerp(line_[seg].speed, line_[seg + 1].speed, t);
}

const PathSample& Path::start() const {
  if (dirty_) rebuild();
  return start_;
}

namespace {

// The end of a closed path is its start, so going on from it is a restart.
void shift_on(const Path& path, PathFollow& f, double sign) {
  const PathSample start = path.sample(0), end = path.sample(1);
  const double ox = f.absolute ? start.x : f.xstart;
  const double oy = f.absolute ? start.y : f.ystart;
  f.xstart = ox + sign * (end.x - start.x) * f.scale;
  f.ystart = oy + sign * (end.y - start.y) * f.scale;
  f.absolute = false;
}

void apply_end(const Path& path, PathFollow& f) {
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

}  // namespace

PathStep locate(const Path& path, const PathFollow& f) {
  const PathSample& start = path.start();
  const PathSample at = path.sample(f.position);
  const double ox = f.absolute ? start.x : f.xstart;
  const double oy = f.absolute ? start.y : f.ystart;
  double dir = at.direction;
  if (f.speed < 0) dir = dir >= 180.0 ? dir - 180.0 : dir + 180.0;
  // Written as an offset, so a path placed where it already lies keeps its points exact.
  return {at.x * f.scale + (ox - start.x * f.scale), at.y * f.scale + (oy - start.y * f.scale), dir, false};
}

PathStep advance(const Path& path, PathFollow& f) {
  bool ended = false;
  if (f.speed != 0) {
    const double len = path.length() * f.scale;
    if (len > 0)
      f.position += f.speed * path.speed_at(f.position) / len;
    else
      f.position = f.speed > 0 ? 1.0 : 0.0;
    if ((f.speed > 0 && f.position >= 1.0) || (f.speed < 0 && f.position <= 0.0)) {
      ended = true;
      apply_end(path, f);
    }
  }
  PathStep step = locate(path, f);
  step.ended = ended;
  return step;
}

}  // namespace nyla
