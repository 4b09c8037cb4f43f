#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "engine/assets/asset_tables.hpp"

namespace nyla {

// Which way a follower faces: the run of the segment under it, turned round while it runs
// backwards. Kept as the run and worked out into degrees only when asked, which for most
// followers is never.
struct PathHeading {
  double dx = 1, dy = -0.0;  // up is -dy: this faces +0 degrees, as a path of no length does
  bool back = false;
  double degrees() const;
  // By the bits: equal headings give the same degrees.
  bool same(const PathHeading& o) const {
    return std::bit_cast<std::uint64_t>(dx) == std::bit_cast<std::uint64_t>(o.dx) &&
           std::bit_cast<std::uint64_t>(dy) == std::bit_cast<std::uint64_t>(o.dy) && back == o.back;
  }
};

enum class PathEnd { Stop, Restart, Continue, Reverse };

// A follower as the instance keeps it (the fields of PathFollow below, in place), so that
// nothing is copied in and out; a step on it gives the heading rather than its degrees.
struct PathFollower {
  double& position;
  double& speed;
  PathEnd end;
  bool& absolute;
  double scale;
  double &xstart, &ystart;
};

struct PathPlace {
  double x = 0, y = 0;
  PathHeading heading;
  bool ended = false;
};

// A point on a path at some position along its length.
struct PathSample {
  double x = 0, y = 0;
  double speed = 1;      // speed factor there: the points' percent / 100, interpolated
  double direction = 0;  // degrees of the forward tangent: 0 right, 90 up (y grows downwards)
};

// A path asset or a path built at run time. Smooth paths are a chain of quadratic curves
// through the midpoints of the control polygon's segments, each cut into 2^precision
// straight steps; an open smooth path still starts and ends exactly on its end points
// (straight to the first midpoint and from the last), a closed one starts at the midpoint of
// its first segment and loops. Sampling is by arc length over that flattened polyline.
//
// The polyline is cached and rebuilt lazily when the points or the kind change, so the
// const readers may write the cache: one path is not to be read from two threads at once.
class Path {
 public:
  static constexpr int kMinPrecision = 1, kMaxPrecision = 8;

  Path() = default;
  explicit Path(const PathInfo& info);

  void add_point(double x, double y, double speed = 100);
  void clear();

  void set_smooth(bool smooth);
  void set_closed(bool closed);
  void set_precision(int precision);  // clamped to 1..8

  bool smooth() const { return smooth_; }
  bool closed() const { return closed_; }
  int precision() const { return precision_; }
  const std::vector<PathPoint>& points() const { return points_; }

  double length() const;
  // position 0..1 of the length, clamped; a path without points samples (0, 0)
  PathSample sample(double position) const;
  // What sample() gives there, cheaper: its speed factor alone, and its start (position 0).
  double speed_at(double position) const;
  PathSample start() const;

 private:
  // A step reads the polyline directly: one freshness check, and no speed where only the
  // place and heading are wanted.
  friend PathPlace any_step(const Path& path, const PathFollower& follow);
  friend PathPlace locate(const Path& path, const PathFollower& follow);
  friend bool lean_step(const Path& path, const PathFollower& follow, PathPlace& at);

  struct Vertex {
    double x, y, speed;
    double along;  // length from the start to here
  };
  struct Spot {
    std::size_t seg;  // the segment holding the position
    double t;         // 0..1 along it
  };
  struct Pose {
    double x = 0, y = 0;
    PathHeading heading;
  };
  void update() const {
    if (dirty_) rebuild();
  }
  void rebuild() const;
  // These need a path of some length. A step asks first where the last one left the
  // follower: that answer is kept, keyed by the position's bits.
  Spot spot_of(double position) const;
  Spot find_spot(double position) const;
  // A follower asks near where it asked last: the last segment, and the one after it, are
  // tried before the search.
  std::size_t segment_of(double d) const;
  bool near_segment(double d, std::size_t& seg) const;  // false if on neither
  std::size_t search_segment(double d) const;
  double speed_on(const Spot& s) const;
  double speed_here(double position) const;
  Pose pose_on(const Spot& s) const;

  std::vector<PathPoint> points_;
  bool smooth_ = false;
  bool closed_ = false;
  int precision_ = 4;

  mutable bool dirty_ = true;
  // Sized, then every vertex written: resizing leaves them unset rather than cleared first.
  template <class T> struct Unset : std::allocator<T> {
    template <class U> struct rebind { using other = Unset<U>; };
    template <class U> void construct(U* at) { ::new (static_cast<void*>(at)) U; }
  };
  mutable std::vector<Vertex, Unset<Vertex>> line_;  // flattened polyline
  mutable double total_ = 0;
  mutable double speed_ = 0;  // the speed factor all along, if one (not 0)
  // Every vertex's x strictly of one sign, and every y: each segment's ends then are.
  mutable bool one_side_ = false;
  bool on_one_side(double PathPoint::*coord) const;
  // sample(0); a path of no length stands there whatever the position, facing 0 degrees
  mutable Pose start_{};
  mutable double start_speed_ = 1;
  mutable std::size_t last_seg_ = 0;  // a segment whenever the path has some length
  // What lean_step works out from the follower's speed and scale alone, kept for the last ones
  // (by their bits) it stepped with: the step along (a fraction of the length) and the offset
  // of an absolute placement. Unset, the speed's bits are 0: a speed of +0 never steps lean.
  struct Lean {
    std::uint64_t speed = 0, scale = 0;
    double by = 0, ox = 0, oy = 0;
  };
  mutable Lean lean_;
  mutable std::uint64_t spot_key_ = 0;
  mutable Spot spot_{};
};

// How an instance follows a path; the caller keeps one per moving instance.
//   Relative paths are shifted so that their start (position 0) lies at (xstart, ystart);
//   absolute paths stay where their points are. Scale applies about the path's start.
//   Continue on an open path moves the placement on by the path's end-minus-start, turning
//   an absolute follow into a relative one at the shifted place.
struct PathFollow {
  double position = 0;  // 0 start .. 1 end; writable, the next step starts from it
  double speed = 0;     // pixels per step along the path; negative runs backwards
  PathEnd end = PathEnd::Stop;
  bool absolute = false;
  double scale = 1;
  double xstart = 0, ystart = 0;
};

struct PathStep {
  double x = 0, y = 0;
  double direction = 0;  // of motion: the tangent, turned round while running backwards
  bool ended = false;    // this step reached or passed the end it runs to
};

// One step along the path: moves follow.position by the speed scaled by the point speed
// there, applies the end action when an end is reached and gives the new place.
// A path of no length (or scale 0) reaches its end in the first moving step.
PathStep advance(const Path& path, PathFollow& follow);

// Where the follower stands at its current position, without moving.
PathStep locate(const Path& path, const PathFollow& follow);

// The same on a follower's fields. advance (below) takes the lean step inline where it can;
// any_step takes every step, the uncommon ones too.
PathPlace locate(const Path& path, const PathFollower& follow);
PathPlace any_step(const Path& path, const PathFollower& follow);
// The step most followers take, done inline: forward at one speed, short of the end, on the
// segment the last step left the follower on or the next, between ends of one sign. It never
// ends the path. False, with nothing changed, for any other step.
bool lean_step(const Path& path, const PathFollower& follow, PathPlace& at);

// What std::lerp works out for ends of one sign (neither 0) and t < 1: the plain formula,
// kept from passing b.
inline double lerp_one_sign(double a, double b, double t) {
  const double x = a + t * (b - a);
  return b > a ? (b > x ? x : b) : (b < x ? x : b);
}

inline bool Path::near_segment(double d, std::size_t& seg) const {
  const Vertex* s = line_.data() + last_seg_;
  if (!(s[0].along <= d)) return false;
  seg = last_seg_;
  if (d < s[1].along) return true;
  ++seg;
  return seg + 1 < line_.size() && d < s[2].along;
}

inline bool lean_step(const Path& p, const PathFollower& f, PathPlace& at) {
  if (p.dirty_) return false;
  Path::Lean& lean = p.lean_;
  const auto speed = std::bit_cast<std::uint64_t>(f.speed), scale = std::bit_cast<std::uint64_t>(f.scale);
  if (speed == 0 || speed != lean.speed || scale != lean.scale) [[unlikely]] {
    const double len = p.total_ * f.scale;  // > 0 only if total_ is
    if (!(f.speed > 0) || p.speed_ == 0 || !(len > 0)) return false;
    lean = {.speed = speed,
            .scale = scale,
            .by = f.speed * p.speed_ / len,
            .ox = p.start_.x - p.start_.x * f.scale,
            .oy = p.start_.y - p.start_.y * f.scale};
  }
  const double position = f.position + lean.by;
  if (position >= 1.0) return false;
  const double d = std::max(position, 0.0) * p.total_;  // clamped, as it is short of 1
  std::size_t seg;
  if (!p.near_segment(d, seg)) return false;
  const Path::Vertex& a = p.line_[seg];
  const Path::Vertex& b = p.line_[seg + 1];
  const double t = (d - a.along) / (b.along - a.along);
  // Both ends of one sign and neither 0 (or NaN): all along, or a positive product here.
  if (!(t < 1 && (p.one_side_ || (a.x * b.x > 0 && a.y * b.y > 0)))) return false;
  f.position = position;
  p.last_seg_ = seg;
  // Written as an offset, so a path placed where it already lies keeps its points exact.
  const double ox = f.absolute ? lean.ox : f.xstart - p.start_.x * f.scale;
  const double oy = f.absolute ? lean.oy : f.ystart - p.start_.y * f.scale;
  at = {.x = lerp_one_sign(a.x, b.x, t) * f.scale + ox,
        .y = lerp_one_sign(a.y, b.y, t) * f.scale + oy,
        .heading = {.dx = b.x - a.x, .dy = b.y - a.y, .back = false},
        .ended = false};
  return true;
}

inline PathPlace advance(const Path& path, const PathFollower& f) {
  if (PathPlace at; lean_step(path, f, at)) [[likely]]
    return at;
  // A follower made afresh for the call: the compiler then lays one out in memory only for
  // the steps that take it.
  return any_step(path, {f.position, f.speed, f.end, f.absolute, f.scale, f.xstart, f.ystart});
}

}  // namespace nyla
