#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_tables.hpp"
#include "engine/core/random.hpp"
#include "engine/services/services.hpp"
#include "engine/world/instance.hpp"
#include "engine/world/object.hpp"
#include "engine/world/room.hpp"
#include "engine/world/vars.hpp"

namespace nyla {

class Path;

struct AssetTables {
  const SpriteTable* sprites = nullptr;
  const SoundTable* sounds = nullptr;
  const PathTable* paths = nullptr;
};

// The runtime: instances, the frame loop, rooms, views and the game's globals.
class World {
 public:
  World(Services services, AssetTables assets, std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- rooms ---------------------------------------------------------------
  void set_rooms(std::vector<RoomDef> rooms);
  const std::vector<RoomDef>& rooms() const { return rooms_; }
  int room_index(std::string_view name) const;  // -1 when unknown
  // Enters the first room: creation, game start, room creation code, room start.
  void start(int room);
  bool started() const { return room_ >= 0; }
  // Asks for a room change, carried out at the end of the frame. The first ask of a frame wins.
  void room_goto(int room);
  bool room_goto(std::string_view name);
  int pending_room() const { return pending_room_; }
  int room() const { return room_; }
  const RoomDef& room_def() const { return rooms_[room_]; }
  int room_width() const { return started() ? room_def().width : kGuiWidth; }
  int room_height() const { return started() ? room_def().height : kGuiHeight; }
  std::vector<BackgroundLayer>& backgrounds() { return backgrounds_; }
  void game_end();
  bool ended() const { return ended_; }

  // --- the frame -------------------------------------------------------------
  void frame(const InputFrame& input);
  std::uint64_t frame_count() const { return frames_; }
  // True while frame() runs (not between frames, when tests and scripts act).
  bool in_frame() const { return in_frame_; }
  int room_speed = 30;  // frames a second

  // --- instances -------------------------------------------------------------
  Instance& create(ObjectId obj, double x, double y);
  template <class T> T& create(double x, double y) { return static_cast<T&>(create(T::object_id(), x, y)); }
  void destroy(Instance& inst, bool run_destroy_event = true);
  void deactivate(Instance& inst);
  void activate(Instance& inst);
  void deactivate_object(ObjectId obj);
  void activate_object(ObjectId obj);
  // Turns inst into an instance of obj in place (same id and place); returns it.
  Instance& change(Instance& inst, ObjectId obj);
  Instance* find(InstanceId id) const;

  // The instances of obj and its descendants, inactive ones too, in creation order, without
  // a copy: for a reader that creates, removes and changes nothing while it looks.
  std::span<Instance* const> members(ObjectId obj) const {
    if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size()) return {};
    return members_[obj];
  }
  // Queries see active instances of obj and of its descendants, in creation order. In the
  // header: game code asks for the first instance of some object many times a frame.
  Instance* first(ObjectId obj) const {
    for (Instance* i : members(obj))
      if (i->active()) return i;
    return nullptr;
  }
  bool exists(ObjectId obj) const { return first(obj) != nullptr; }
  int count(ObjectId obj) const {
    int n = 0;
    for (const Instance* i : members(obj)) n += i->active();
    return n;
  }
  template <class F> void each(ObjectId obj, F&& f);
  std::vector<Instance*> all_of(ObjectId obj) const;
  // Every live instance, active or not, in creation order (dumps and tests).
  std::vector<Instance*> instances() const;
  // Moves on whenever an instance is created, removed, changed into another object, activated
  // or deactivated: what was found by existence and iteration holds while it stands still.
  std::uint64_t census() const { return census_; }
  // The same for the instances of one object, its children's included.
  std::uint64_t census(ObjectId obj) const {
    const auto o = static_cast<std::size_t>(obj);
    return cleared_census_ + (o < object_census_.size() ? object_census_[o] : 0);
  }

  // Hit tests against collision boxes.
  Instance* instance_position(double px, double py, ObjectId obj) const;
  Instance* collision_box(const Box& box, ObjectId obj, const Instance* not_me) const;
  bool place_meeting(const Instance& self, double px, double py, ObjectId obj) const;
  bool place_free(const Instance& self, double px, double py) const;  // no solid instance there
  // Shortest distance between self's box and the nearest instance of obj; a large number when none.
  double distance_to_object(const Instance& self, ObjectId obj) const;
  // Moves self in direction dir one pixel at a time until it overlaps no solid instance,
  // at most maxdist pixels; true when it got free.
  bool move_outside_solid(Instance& self, double dir, double maxdist);

  // --- view, input, services -------------------------------------------------
  Real view_x = 0, view_y = 0;
  double mouse_x() const { return input_.mouse_x + view_x; }
  double mouse_y() const { return input_.mouse_y + view_y; }
  double gui_mouse_x() const { return input_.mouse_x; }
  double gui_mouse_y() const { return input_.mouse_y; }
  const InputFrame& input() const { return input_; }
  bool mouse_check(Button b) const { return input_.down[static_cast<int>(b)]; }
  // The game's own pointer picture, drawn over everything at the pointer; the system's pointer
  // is hidden while one is set. kNone gives the system's back.
  void set_cursor(SpriteId sprite);
  SpriteId cursor() const { return cursor_; }
  // What the game adds to the room layer beside its instances' own drawing: `backdrop` after
  // the back backgrounds and before any instance, `over` after each instance drawn, over it,
  // and `front` after everything else of the room layer.
  struct RoomPainters {
    std::function<void()> backdrop{};
    std::function<void(Instance&)> over{};
    std::function<void()> front{};
    // By object id: when given, `over` is called only for instances of the objects marked (non-zero).
    std::vector<std::uint8_t> over_objects{};
  };
  void set_room_painters(RoomPainters painters) { painters_ = std::move(painters); }
  bool mouse_pressed(Button b) const { return input_.pressed[static_cast<int>(b)]; }
  bool key_check(Key k) const { return input_.key_down[static_cast<int>(k)]; }

  Services& services() { return services_; }
  const AssetTables& assets() const { return assets_; }
  Random& random() { return random_; }
  SpriteId sprite(std::string_view name) const;
  SoundId sound(std::string_view name) const;

  // Paths: assets from the path table (ids equal rows) and paths made at run time.
  PathId path_add();
  Path* path(PathId id);
  void path_delete(PathId id);
  void path_started(Instance& inst);  // records the start for relative placement
  // The instance was given a speed or a path: movement looks at it from now on, until it stands.
  void may_move(Instance& inst);
  // Leaves the instance out of the frame's passes over every instance: from now on it keeps no
  // previous place, is not animated and is not drawn; its events still run. For one of many
  // that stand still, unseen and unanimated, while another draws them all (a film's grain).
  void set_passive(Instance& inst);

  // --- named state -----------------------------------------------------------
  void register_global(std::string name, VarRef ref);
  VarRef global(std::string_view name) const;
  const std::vector<std::pair<std::string, VarRef>>& globals() const { return globals_; }
  // Built-in and object fields of an instance by name.
  static VarRef field(Instance& inst, std::string_view name);
  static void visit_fields(Instance& inst, FieldVisitor& v);

 private:
  template <class F> void phase(std::uint32_t bit, F&& f);
  template <class F> void visit(const std::vector<Instance*>& list, const std::uint64_t& inserts, F&& f);
  void do_room_change();
  void tell_room_sprites();
  void enter_room(int room, bool first);
  // A placed instance gets its placement's looks before its create event, so that what the
  // create event sets stands.
  Instance& create(ObjectId obj, double x, double y, const Placement* placed);
  void remove_all();
  void run_alarms(Instance& inst);
  void move(Instance& inst);
  void animate(Instance& inst);
  bool wrap_far(Instance& inst, double frames);  // more than one turn, or backwards: true when it wrapped
  void update_view();
  void draw();
  void draw_backgrounds(bool foreground);
  void index_add(Instance* inst);
  void index_remove(Instance* inst);
  void count_change(const Instance* inst);  // in census(obj) of its object and ancestors
  void handlers_add(Instance* inst);
  // Puts inst into a list kept in creation order; true when it went amid the list.
  static bool place_by_creation(std::vector<Instance*>& list, Instance* inst);
  static void drop_by_creation(std::vector<Instance*>& list, const Instance* inst);
  void compact();
  void drop_removed(const Instance* inst);
  void sweep_removed();

  Services services_;
  AssetTables assets_;
  Random random_;
  std::vector<RoomDef> rooms_;
  std::vector<BackgroundLayer> backgrounds_;
  int room_ = -1;
  int pending_room_ = -1;
  bool ended_ = false;
  bool end_asked_ = false;
  std::uint64_t frames_ = 0;
  bool in_frame_ = false;
  InputFrame input_;
  RoomPainters painters_;
  SpriteId cursor_ = kNone;

  std::vector<std::unique_ptr<Instance>> order_;      // creation order; removed ones until compaction
  std::vector<std::unique_ptr<Instance>> graveyard_;  // replaced by object change; freed at frame end
  // order_ but for the passive: what the passes over every instance visit.
  std::vector<Instance*> passes_;
  std::uint64_t pass_inserts_ = 0;
  std::vector<std::vector<Instance*>> members_;  // per object, with descendants, creation order
  // Per event, the instances whose object handles it, in creation order (inactive ones too;
  // removed ones until compaction), so that a phase visits only those.
  std::array<std::vector<Instance*>, kEventCount> handlers_;
  std::uint64_t handler_inserts_ = 0;  // object changes that put an instance amid the lists
  // The instances that may move (see Instance::may_move), in creation order; those that stand
  // again leave it after movement.
  std::vector<Instance*> movers_;
  std::uint64_t mover_inserts_ = 0;
  std::unordered_map<InstanceId, Instance*> by_id_;
  std::vector<Instance*> draw_list_;
  std::vector<int> sorted_depths_;      // draw_list_'s depths when it was last put in order
  std::vector<Instance*> gui_list_;     // draw_list_'s instances with an interface draw, in its order
  bool draw_dirty_ = true;              // the draw list is built afresh at the next draw
  std::vector<SpriteDraw> self_draws_;  // a run of self-drawn instances; the renderer may swap the buffer
  std::vector<Instance*> draw_born_;    // made since the last draw, to be put in the draw list
  std::vector<Instance*> removed_;      // the removed since compaction, in order
  InstanceId next_id_ = 100001;
  std::uint64_t next_serial_ = 1;
  std::uint64_t census_ = 0;
  // census(obj) is their sum: both only grow.
  std::vector<std::uint64_t> object_census_;  // by object
  std::uint64_t cleared_census_ = 0;          // rooms cleared

  std::deque<std::vector<Instance*>> each_buffers_;  // a deque: nested visits keep their buffers in place
  std::size_t each_depth_ = 0;
  std::vector<std::unique_ptr<Path>> paths_;
  std::vector<std::pair<std::string, VarRef>> globals_;
  NameMap<std::size_t> global_index_;
};

// The world the game code runs in.
namespace detail {
extern World* g_world;
}
inline World& world() { return *detail::g_world; }
void set_world(World* w);
inline bool has_world() { return detail::g_world != nullptr; }

// Visits the instances that exist when the phase starts, in creation order; those born
// during it wait for the next phase, those removed or deactivated during it are skipped.
// Without an event bit every instance but the passive is visited, with one only those that
// handle it; an object change during the phase may put one amid the list, so the place is
// found again by creation order then.
template <class F> void World::phase(std::uint32_t bit, F&& f) {
  if (!bit)
    visit(passes_, pass_inserts_, f);
  else
    visit(handlers_[std::countr_zero(bit)], handler_inserts_, f);
}

// The active instances of a list kept in creation order, as a phase visits them; `inserts`
// counts the insertions amid the list. Those born meanwhile come after the list's end, so the
// visit stops there, unless an insertion moved things: then both places are found again by
// creation order.
template <class F>
void World::visit(const std::vector<Instance*>& list, const std::uint64_t& inserts, F&& f) {
  const std::uint64_t born = next_serial_;
  std::uint64_t seen = inserts;
  std::size_t end = list.size();
  for (std::size_t i = 0; i < end;) {
    Instance* inst = list[i];
    if (inst->state_ == Instance::State::Active) f(*inst);
    if (seen == inserts) {
      ++i;
      continue;
    }
    seen = inserts;
    auto by_serial = [](std::uint64_t s, const Instance* l) { return s < l->serial_; };
    i = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), inst->serial_, by_serial) -
                                 list.begin());
    end = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), born - 1, by_serial) -
                                   list.begin());
  }
}

template <class F> void World::each(ObjectId obj, F&& f) {
  if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size() || members_[obj].empty()) return;
  const std::vector<Instance*>& members = members_[obj];
  // A copy, so that f may create, destroy or change instances: a few on the stack, more in
  // buffers kept for reuse (one per nesting level), so a visit allocates nothing once warm.
  constexpr std::size_t kFew = 8;
  if (members.size() <= kFew) {
    std::array<Instance*, kFew> few;
    const std::size_t n = members.size();
    std::copy(members.begin(), members.end(), few.begin());
    for (std::size_t i = 0; i < n; ++i)
      if (few[i]->active()) f(*few[i]);
    return;
  }
  if (each_depth_ == each_buffers_.size()) each_buffers_.emplace_back();
  std::vector<Instance*>& list = each_buffers_[each_depth_++];
  list.assign(members.begin(), members.end());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->active()) f(*list[i]);
  --each_depth_;
}

}  // namespace nyla
