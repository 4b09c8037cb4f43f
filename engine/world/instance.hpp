#pragma once
#include <array>
#include <string_view>

#include "engine/assets/asset_tables.hpp"
#include "engine/core/real.hpp"
#include "engine/motion/path.hpp"
#include "engine/services/input.hpp"
#include "engine/services/renderer.hpp"
#include "engine/world/object.hpp"
#include "engine/world/vars.hpp"

namespace nyla {

using InstanceId = int;  // unique per run; -1 none
inline constexpr InstanceId kNoInstance = -1;

struct Box {
  double left = 0, top = 0, right = -1, bottom = -1;  // edges included; empty when right < left
  bool empty() const { return right < left || bottom < top; }
  bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool overlaps(const Box& o) const {
    return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
};

// The base of every object: the runtime's built-in fields and every event, all empty.
// Game objects derive from it (or from their parent object) and override events.
class Instance {
  // First, in the cache line of the object pointer and the next, what every pass of the frame
  // loop reads (the state and the object's row here, the place and the looks below): the
  // passes over all instances then touch two lines of each.
  friend class World;
  enum class State { Active, Inactive, Removed };
  State state_ = State::Active;
  bool mover_ = false;    // in the world's list of instances that may move
  bool passive_ = false;  // left out of the passes over every instance (World::set_passive)
  // The direction is that of path_heading_ (as a path step left it), and is still to be
  // worked out (when read) if due.
  bool heading_kept_ = false;
  mutable bool direction_due_ = false;
  const ObjectInfo* info_ = nullptr;  // object_'s row of the registry, at hand for the frame loop
  std::uint64_t serial_ = 0;
  // On a path or with a speed: what movement has to look at.
  bool may_move() const { return path_index != kNone || speed_.v != 0 || hspeed_.v != 0 || vspeed_.v != 0; }

 public:
  using parent_type = Instance;
  virtual ~Instance() = default;

  // Events. Only the ones an object overrides are run by the frame loop.
  virtual void create() {}
  virtual void destroy() {}
  virtual void cleanup() {}
  virtual void begin_step() {}
  virtual void alarm(int n) {}
  virtual void step() {}
  virtual void end_step() {}
  virtual void draw() {}
  virtual void draw_gui() {}
  virtual void animation_end() {}
  virtual void path_end() {}
  virtual void user_event(int n) {}
  virtual void room_start() {}
  virtual void room_end() {}
  virtual void game_start() {}
  virtual void game_end() {}
  virtual void outside_room() {}
  virtual void key_press(Key k) {}
  virtual void key_held(Key k) {}
  virtual void key_release(Key k) {}
  virtual void press(Button b) {}
  virtual void release(Button b) {}
  virtual void held(Button b) {}
  virtual void global_press(Button b) {}
  virtual void global_release(Button b) {}
  virtual void global_held(Button b) {}
  // Lists the object's own fields by name (NYLA_FIELDS); built-ins are listed by the runtime.
  virtual void fields(FieldVisitor& v) {}

  // Identity.
  InstanceId id() const { return id_; }
  ObjectId object_index() const { return object_; }
  std::string_view object_name() const;
  bool is(ObjectId obj) const;
  // The row of an object registered as one row of its class's table, or nullptr.
  template <class R> const R* row() const { return static_cast<const R*>(object_row()); }
  const void* object_row() const { return info_ ? info_->row : registry_row(); }
  template <class T> bool is() const { return is(T::object_id()); }
  bool active() const { return state_ == State::Active; }
  bool removed() const { return state_ == State::Removed; }

  // Looks and place, in the order the passes read them.
  SpriteId sprite_index = kNone;
  int depth = 0;
  Real image_index = 0, image_speed = 1;
  Real x = 0, y = 0;
  Real image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
  Colour image_blend = c_white;
  bool visible = true;
  bool solid = false;
  // Presses and hit tests use interface coordinates for this instance (it draws on the
  // interface layer), room coordinates otherwise.
  bool gui = false;
  Real xprevious = 0, yprevious = 0;

  // Position and motion.
  Real xstart = 0, ystart = 0;
  Real friction = 0;
  Real speed() const { return speed_; }
  Real direction() const { return direction_due_ ? work_out_direction() : direction_; }
  Real hspeed() const { return hspeed_; }
  Real vspeed() const { return vspeed_; }
  void set_speed(double s);
  void set_direction(double d);
  void set_hspeed(double h);
  void set_vspeed(double v);
  void motion_set(double dir, double spd);
  void move_towards_point(double tx, double ty, double spd);

  // Looks.
  SpriteId mask_index = kNone;  // kNone: the sprite's own box
  int image_number() const;
  // The width of the picture in its own pixels, whatever the scale (0 without one).
  int picture_width() const;
  void draw_self() const;
  // What draw_self draws.
  SpriteDraw self_draw() const {
    // The frame is the index rounded down: truncated, and one less for a negative fraction.
    const int frame = static_cast<int>(image_index.v);
    return {.sprite = sprite_index,
            .frame = frame > image_index.v ? frame - 1 : frame,
            .x = x.v,
            .y = y.v,
            .xscale = image_xscale.v,
            .yscale = image_yscale.v,
            .angle = image_angle.v,
            .colour = image_blend,
            .alpha = image_alpha.v};
  }

  // Frames left; 0 or less: disarmed. A write (any non-const access) marks the twelve as
  // worth counting, so that the frame loop passes over an instance whose alarms all ran out
  // and have not been touched since; until the next write, only those still running are.
  class Alarms {
   public:
    int& operator[](std::size_t n) {
      touched_ = written_ = true;
      return counts_[n];
    }
    int operator[](std::size_t n) const { return counts_[n]; }

   private:
    friend class World;
    std::array<int, 12> counts_{};
    std::uint16_t running_ = 0;  // bit n: alarm n above 0 when last counted
    bool touched_ = false;       // written since, or some running
    bool written_ = false;       // written since last counted
  };
  Alarms alarm_;
  int& alarm_at(int n) { return alarm_[n]; }

  // Paths. path_start sets the path (movement looks only at instances it was told of).
  PathId path_index = kNone;
  Real path_position = 0, path_positionprevious = 0, path_speed = 0, path_scale = 1;
  PathEnd path_endaction = PathEnd::Stop;
  bool path_absolute = true;
  void path_start(PathId path, double spd, PathEnd end, bool absolute);
  void path_end_now();

  // Collision box in room coordinates from the mask (or sprite), origin and scale.
  Box bbox() const;
  Box bbox_at(double px, double py) const;
  // bbox().contains(px, py), the vertical edges worked out only where the horizontal hold.
  bool bbox_contains(double px, double py) const;

  // Removes the instance (destroy event, then clean-up event).
  void instance_destroy();

 protected:
  Instance() = default;
  Instance(const Instance&) = default;
  Instance& operator=(const Instance&) = default;

 private:
  void update_from_hv();
  void update_from_polar();
  void motion_changed();
  Real work_out_direction() const;
  void set_direction_degrees(double d);  // outright, leaving no heading
  // A path step moved the instance: it faces the step's heading.
  void face(const PathHeading& h) {
    if (heading_kept_ && h.same(path_heading_)) return;
    path_heading_ = h;
    heading_kept_ = direction_due_ = true;
  }
  // The path follow in the instance's own fields.
  PathFollower path_follower() {
    return {.position = path_position.v,
            .speed = path_speed.v,
            .end = path_endaction,
            .absolute = path_absolute,
            .scale = path_scale.v,
            .xstart = path_xoffset_,
            .ystart = path_yoffset_};
  }
  // Stands where a step on its path left it, facing the step's heading if that moved it.
  void path_place(const PathPlace& at) {
    const double dx = at.x - x.v, dy = at.y - y.v;
    x = at.x;
    y = at.y;
    // Moved unless both are zeros, +0 or -0: every bit but the sign clear.
    if (((std::bit_cast<std::uint64_t>(dx) | std::bit_cast<std::uint64_t>(dy)) << 1) != 0) face(at.heading);
  }
  // Any step on its path, p, the end actions included: movement takes the lean ones itself.
  void path_step(const Path& p);
  const void* registry_row() const;  // for an instance made outside a world

  Real speed_ = 0, hspeed_ = 0, vspeed_ = 0;
  mutable Real direction_ = 0;
  InstanceId id_ = kNoInstance;
  ObjectId object_ = kNoObject;
  double path_xoffset_ = 0, path_yoffset_ = 0;  // relative placement
  PathHeading path_heading_;
};

}  // namespace nyla
