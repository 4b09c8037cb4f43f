/*
 * Holds the instances of the running room and carries them through creation, change, removal and
 * room changes. order_ owns the objects; passes_, members_, handlers_, movers_ and by_id_ only
 * point to them and have to be kept in step. Destroying an instance marks it and takes it out of
 * the queries at once, but the object stays in order_ until a later compaction, so references to
 * it hold through its last events. The lists by object and by event are sorted by creation serial,
 * which gives queries and hit tests their order.
 */
#include "engine/world/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/motion/path.hpp"

namespace nyla {

namespace detail {
World* g_world = nullptr;
}
using detail::g_world;

namespace {
const ObjectRegistry& reg() { return ObjectRegistry::get(); }
}  // namespace

void set_world(World* w) { g_world = w; }

// Renderer, audio and path table may each be null. Paths are built in the order of their rows.
// Only the first world becomes the current one by itself; a later one needs set_world.
World::World(Services services, AssetTables assets, std::uint64_t seed)
    : services_(services), assets_(assets), random_(seed) {
  if (services_.renderer) services_.renderer->set_sprites(assets_.sprites);
  if (services_.audio) services_.audio->set_sounds(assets_.sounds);
  if (assets_.paths)
    for (const PathInfo& p : assets_.paths->rows()) paths_.push_back(std::make_unique<Path>(p));
  if (!g_world) g_world = this;
}

World::~World() {
  // Instances go without events: the process or test is ending.
  order_.clear();
  graveyard_.clear();
  // Another world may be the current one by now, and then it stays so.
  if (g_world == this) g_world = nullptr;
}

SpriteId World::sprite(std::string_view name) const {
  return assets_.sprites ? assets_.sprites->id(name) : kNone;
}
SoundId World::sound(std::string_view name) const {
  return assets_.sounds ? assets_.sounds->id(name) : kNone;
}

// --- rooms -------------------------------------------------------------------

void World::set_rooms(std::vector<RoomDef> rooms) { rooms_ = std::move(rooms); }

// The first room of that name, or -1.
int World::room_index(std::string_view name) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Enters the room at once, unlike room_goto, and is the one way in that runs the game start
// events.
void World::start(int room) {
  if (room < 0 || static_cast<std::size_t>(room) >= rooms_.size()) {
    log_error("no room " + std::to_string(room) + " to start in");
    return;
  }
  enter_room(room, true);
}

void World::room_goto(int room) {
  if (room < 0 || static_cast<std::size_t>(room) >= rooms_.size()) {
    log_warning("room change to unknown room " + std::to_string(room) + " ignored");
    return;
  }
  // Only noted here, since the caller may be an event of an instance the change will free. The
  // first request wins: until do_room_change takes it, later ones are dropped.
  if (pending_room_ < 0) pending_room_ = room;
}

bool World::room_goto(std::string_view name) {
  int r = room_index(name);
  if (r < 0) {
    log_warning("room change to unknown room \"" + std::string(name) + "\" ignored");
    return false;
  }
  room_goto(r);
  return true;
}

void World::game_end() { end_asked_ = true; }

void World::remove_all() {
  // Clean-up runs for every instance, active or not; destroy events do not. The size is read
  // afresh, so an instance a clean-up creates is cleaned up too.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    // A clean-up may create instances and make order_ reallocate, so the object's address is kept
    // and not a reference to its slot.
    Instance* inst = order_[i].get();
    if (inst->removed()) continue;
    if (inst->info_->events & EV_CLEANUP) inst->cleanup();
    inst->state_ = Instance::State::Removed;
  }
  // This frees the instances, so every list of bare pointers below has to be emptied with it,
  // before any other code runs.
  order_.clear();
  passes_.clear();
  // Emptied, not dropped: the next room fills the same lists without allocating them again.
  for (auto& list : members_) list.clear();
  for (auto& list : handlers_) list.clear();
  movers_.clear();
  ++census_;
  ++cleared_census_;
  by_id_.clear();
  draw_list_.clear();
  gui_list_.clear();
  draw_born_.clear();
  draw_dirty_ = true;
  removed_.clear();
}

// The order is fixed: view and backgrounds, then the placed instances one by one (create event,
// then placement code), then game start if this is the first room, the room's own code, and last
// the room start events.
void World::enter_room(int room, bool first) {
  room_ = room;
  const RoomDef& def = rooms_[room];
  view_x = def.view.x;
  view_y = def.view.y;
  backgrounds_ = def.backgrounds;
  for (const Placement& p : def.instances) {
    if (!reg().valid(p.object)) continue;
    Instance& inst = create(p.object, p.x, p.y, &p);
    // The create event may have destroyed the instance or changed it into another object; the
    // placement's code is then left out.
    if (!inst.removed() && p.creation) p.creation(inst);
  }
  if (first) phase(EV_GAME_START, [](Instance& i) { i.game_start(); });
  if (def.creation) def.creation();
  phase(EV_ROOM_START, [](Instance& i) { i.room_start(); });
}

// What the room left built for its pictures may go, but for what the new room shows at once.
void World::tell_room_sprites() {
  if (!services_.renderer) return;
  // Hidden and inactive instances count too, as they may be shown without a room change.
  std::vector<SpriteId> used;
  for (const auto& i : order_)
    if (!i->removed() && i->sprite_index != kNone) used.push_back(i->sprite_index);
  for (const BackgroundLayer& b : backgrounds_)
    if (b.sprite != kNone) used.push_back(b.sprite);
  if (cursor_ != kNone) used.push_back(cursor_);
  // Sorting brings equal ids together, which unique needs in order to leave each one once.
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  services_.renderer->room_sprites(used);
}

void World::do_room_change() {
  int target = pending_room_;
  // Cleared before any event runs, so that a room_goto made by an event during the change is kept
  // for the next change and not wiped out.
  pending_room_ = -1;
  phase(EV_ROOM_END, [](Instance& i) { i.room_end(); });
  remove_all();
  enter_room(target, false);
  tell_room_sprites();
}

// --- instances ---------------------------------------------------------------

Instance& World::create(ObjectId obj, double x, double y) { return create(obj, x, y, nullptr); }

// Sets up every built-in field and enters the instance in all lists before its create event runs,
// so that event can already find, destroy or change it. The object must be valid, for the registry
// does not check the id. The reference returned may be to an instance that its own create event
// removed.
Instance& World::create(ObjectId obj, double x, double y, const Placement* placed) {
  const ObjectInfo& info = reg().info(obj);
  std::unique_ptr<Instance> made = info.make();
  Instance* inst = made.get();
  inst->id_ = next_id_++;
  inst->object_ = obj;
  inst->info_ = &info;
  inst->serial_ = next_serial_++;
  inst->x = inst->xstart = inst->xprevious = x;
  inst->y = inst->ystart = inst->yprevious = y;
  // An empty name, told by its first character being the terminator, means no sprite.
  inst->sprite_index = *info.defaults.sprite ? sprite(info.defaults.sprite) : kNone;
  inst->mask_index = *info.defaults.mask ? sprite(info.defaults.mask) : kNone;
  inst->depth = info.defaults.depth;
  inst->visible = info.defaults.visible;
  inst->solid = info.defaults.solid;
  if (placed) {
    inst->image_xscale = placed->xscale;
    inst->image_yscale = placed->yscale;
  }
  // Moving the pointer into order_ leaves the object where it is, so inst stays good.
  order_.push_back(std::move(made));
  passes_.push_back(inst);
  ++census_;
  index_add(inst);
  handlers_add(inst);
  by_id_[inst->id_] = inst;
  draw_born_.push_back(inst);
  inst->create();
  return *inst;
}

// Raises the counter of the object and of each ancestor, so a change to a child shows in its
// parents' counters as well. With ancestors 7, 3 and 2, counters 7, 3 and 2 go up by one.
void World::count_change(const Instance* inst) {
  for (ObjectId a : inst->info_->ancestors) {
    if (static_cast<std::size_t>(a) >= object_census_.size()) object_census_.resize(a + 1);
    ++object_census_[a];
  }
}

// Listed under its own object and under each ancestor, so a query on a parent reads one list and
// finds the children too.
void World::index_add(Instance* inst) {
  count_change(inst);
  for (ObjectId a : inst->info_->ancestors) {
    if (static_cast<std::size_t>(a) >= members_.size()) members_.resize(a + 1);
    place_by_creation(members_[a], inst);  // a changed one keeps its old place
  }
}

// Keeps the list sorted by serial and returns true when the instance did not simply go after a
// lower serial at the end. One with an equal serial goes behind those already there: 5 put into 3,
// 5, 9 gives 3, 5, 5, 9.
bool World::place_by_creation(std::vector<Instance*>& list, Instance* inst) {
  // New instances have the highest serial, so mostly it goes at the end.
  if (list.empty() || list.back()->serial_ < inst->serial_) {
    list.push_back(inst);
    return false;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), inst,
                               [](const Instance* l, const Instance* r) { return l->serial_ < r->serial_; }),
              inst);
  return true;
}

void World::drop_by_creation(std::vector<Instance*>& list, const Instance* inst) {
  // A changed instance and the one it became share their serial: the run of that serial holds both.
  auto [from, to] =
      std::equal_range(list.begin(), list.end(), inst,
                       [](const Instance* l, const Instance* r) { return l->serial_ < r->serial_; });
  // Equal serials are told apart by address; an instance that is not listed changes nothing.
  if (auto at = std::find(from, to, inst); at != to) list.erase(at);
}

// Takes effect at once, so a loop over a members_ list must not run code that can destroy
// instances.
void World::index_remove(Instance* inst) {
  count_change(inst);
  for (ObjectId a : inst->info_->ancestors) {
    if (static_cast<std::size_t>(a) >= members_.size()) continue;
    auto& list = members_[a];
    list.erase(std::remove(list.begin(), list.end(), inst), list.end());
  }
}

void World::set_passive(Instance& inst) {
  if (inst.passive_ || inst.removed()) return;
  inst.passive_ = true;
  // The previous place is made equal to the present one, as the instance now leaves the passes.
  inst.xprevious = inst.x;
  inst.yprevious = inst.y;
  // Mostly just made, so last in the list.
  auto at = std::find(passes_.rbegin(), passes_.rend(), &inst);
  // A reverse iterator's base() is one place further on, hence the next: for the last element,
  // base() is the end and next(at).base() the element itself.
  if (at != passes_.rend()) passes_.erase(std::next(at).base());
  draw_dirty_ = true;
}

void World::may_move(Instance& inst) {
  // The flag keeps an instance from being listed twice.
  if (inst.mover_ || inst.removed()) return;
  inst.mover_ = true;
  if (place_by_creation(movers_, &inst)) ++mover_inserts_;
}

// Removed instances leave the lists at compaction, so that a phase's place in one stays put.
void World::handlers_add(Instance* inst) {
  // Takes the set bits from the lowest up; ev & (ev - 1) clears the one just done. For EV_STEP |
  // EV_DRAW, 160, it visits bit 5, goes on with 128, visits bit 7 and stops at 0.
  for (std::uint32_t ev = inst->info_->events; ev; ev &= ev - 1)
    place_by_creation(handlers_[std::countr_zero(ev)], inst);
}

void World::destroy(Instance& inst, bool run_destroy_event) {
  if (inst.removed()) return;
  std::uint32_t ev = inst.info_->events;
  // Marked before the events run, so a destroy event that destroys its own instance again returns
  // at the top and does not recurse.
  inst.state_ = Instance::State::Removed;
  ++census_;
  index_remove(&inst);
  by_id_.erase(inst.id_);
  removed_.push_back(&inst);
  if (run_destroy_event && (ev & EV_DESTROY)) inst.destroy();
  // Clean-up runs even when the destroy event was not asked for.
  if (ev & EV_CLEANUP) inst.cleanup();
}

// Only the state changes: the instance stays in its lists, and the queries pass over it by testing
// active().
void World::deactivate(Instance& inst) {
  if (inst.state_ != Instance::State::Active) return;
  inst.state_ = Instance::State::Inactive;
  ++census_;
  count_change(&inst);
}

void World::activate(Instance& inst) {
  // A removed instance cannot be brought back this way.
  if (inst.state_ != Instance::State::Inactive) return;
  inst.state_ = Instance::State::Active;
  ++census_;
  count_change(&inst);
}

void World::deactivate_object(ObjectId obj) {
  // members_ grows only as instances are made, so a valid object without any may lie beyond its
  // end.
  if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size()) return;
  for (Instance* i : members_[obj]) deactivate(*i);
}

void World::activate_object(ObjectId obj) {
  if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size()) return;
  for (Instance* i : members_[obj]) activate(*i);
}

// Another object can mean another C++ class, so a new instance is built and takes over the old
// one's id, serial, state and place in order_. Callers must go on with the reference returned: the
// old instance is marked removed, without destroy or clean-up events. For a removed instance or an
// invalid object, the instance itself comes back unchanged.
Instance& World::change(Instance& inst, ObjectId obj) {
  if (inst.removed() || !reg().valid(obj)) return inst;
  const ObjectInfo& to = reg().info(obj);
  std::unique_ptr<Instance> made = to.make();
  Instance* fresh = made.get();
  // The fields of the family base both share come along, built-ins included.
  ObjectId common = reg().common_ancestor(inst.object_, obj);
  // For two children of one parent, this is the parent's copy: what the parent declares is kept,
  // and what the new child adds starts at its defaults. Without a common object, only the
  // built-ins are copied.
  if (common != kNoObject)
    reg().info(common).copy_fields(*fresh, inst);
  else
    static_cast<Instance&>(*fresh) = static_cast<const Instance&>(inst);
  // The copy also brought over the old instance's bookkeeping, so what belongs to the new one is
  // set again after it.
  fresh->id_ = inst.id_;
  fresh->serial_ = inst.serial_;
  fresh->state_ = inst.state_;
  fresh->mover_ = false;  // the old one's place in the movers' list is not its own
  fresh->passive_ = false;
  fresh->object_ = obj;
  fresh->info_ = &to;
  fresh->sprite_index = *to.defaults.sprite ? sprite(to.defaults.sprite) : kNone;
  fresh->mask_index = *to.defaults.mask ? sprite(to.defaults.mask) : kNone;
  fresh->image_index = 0;
  fresh->image_speed = 1;
  fresh->visible = to.defaults.visible;
  fresh->solid = to.defaults.solid;

  index_remove(&inst);
  for (auto& slot : order_)
    if (slot.get() == &inst) {
      // Kept and not freed, because the change may have been called from one of the old instance's
      // own events, which still has to return.
      graveyard_.push_back(std::move(slot));
      slot = std::move(made);
      break;
    }
  // The new one is not passive: it takes the old one's place in the passes or gets its own.
  if (auto at = std::find(passes_.begin(), passes_.end(), &inst); at != passes_.end())
    *at = fresh;
  else if (place_by_creation(passes_, fresh))
    ++pass_inserts_;
  inst.state_ = Instance::State::Removed;
  ++census_;
  removed_.push_back(&inst);  // the old one leaves the lists at compaction
  index_add(fresh);
  handlers_add(fresh);
  ++handler_inserts_;
  // The path and speeds were copied but mover_ was cleared, so an instance in motion has to be
  // listed anew.
  if (fresh->may_move()) may_move(*fresh);
  by_id_[fresh->id_] = fresh;
  draw_born_.push_back(fresh);
  fresh->create();
  return *fresh;
}

Instance* World::find(InstanceId id) const {
  auto it = by_id_.find(id);
  // An inactive instance keeps its id but is not found until it is activated again.
  return it == by_id_.end() || !it->second->active() ? nullptr : it->second;
}

// Returns a copy, so the caller may create or destroy instances while walking it.
std::vector<Instance*> World::all_of(ObjectId obj) const {
  std::vector<Instance*> out;
  if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size()) return out;
  for (Instance* i : members_[obj])
    if (i->active()) out.push_back(i);
  return out;
}

// Inactive instances are included, unlike in all_of.
std::vector<Instance*> World::instances() const {
  std::vector<Instance*> out;
  for (const auto& i : order_)
    if (!i->removed()) out.push_back(i.get());
  return out;
}

// --- hit tests -----------------------------------------------------------------

Instance* World::instance_position(double px, double py, ObjectId obj) const {
  if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size()) return nullptr;
  // Where several overlap, the earliest created is returned, whatever their depth.
  for (Instance* i : members_[obj])
    if (i->active() && i->bbox().contains(px, py)) return i;
  return nullptr;
}

// Boxes that only share an edge count as overlapping, and an empty box meets nothing. A null
// not_me leaves no one out.
Instance* World::collision_box(const Box& box, ObjectId obj, const Instance* not_me) const {
  if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size()) return nullptr;
  for (Instance* i : members_[obj])
    if (i != not_me && i->active() && i->bbox().overlaps(box)) return i;
  return nullptr;
}

bool World::place_meeting(const Instance& self, double px, double py, ObjectId obj) const {
  // The box is worked out for the place asked about; self does not move.
  return collision_box(self.bbox_at(px, py), obj, &self) != nullptr;
}

bool World::place_free(const Instance& self, double px, double py) const {
  Box b = self.bbox_at(px, py);
  // Solid instances of every object count, so this goes through the whole room.
  for (const auto& i : order_)
    if (i.get() != &self && i->active() && i->solid && i->bbox().overlaps(b)) return false;
  return true;
}

double World::distance_to_object(const Instance& self, ObjectId obj) const {
  // Also the answer when there is no other active instance of the object.
  double best = 1e9;
  if (obj <= 0 || static_cast<std::size_t>(obj) >= members_.size()) return best;
  Box a = self.bbox();
  for (Instance* i : members_[obj]) {
    if (i == &self || !i->active()) continue;
    Box b = i->bbox();
    // The gap between the boxes on one axis, 0 where they overlap. If a spans 0 to 10 and b 14 to
    // 20, dx is max(0, 4, -20) = 4; with a dy of 3 the distance is 5.
    double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    best = std::min(best, std::hypot(dx, dy));
  }
  return best;
}

bool World::move_outside_solid(Instance& self, double dir, double maxdist) {
  // Degrees, with y growing downwards, hence the minus: 90 gives dy = -1, straight up.
  double dx = std::cos(dir * M_PI / 180), dy = -std::sin(dir * M_PI / 180);
  // Moves one pixel at a time and tests before each move. The fraction of maxdist is dropped: 2.9
  // allows two moves, with tests at 0, 1 and 2 pixels. When no free place is found, self stays
  // where the last move left it.
  for (int step = 0; step <= static_cast<int>(maxdist); ++step) {
    if (place_free(self, self.x.v, self.y.v)) return true;
    if (step == static_cast<int>(maxdist)) break;
    self.x += dx;
    self.y += dy;
  }
  return place_free(self, self.x.v, self.y.v);
}

// --- named state ---------------------------------------------------------------

void World::register_global(std::string name, VarRef ref) {
  if (auto it = global_index_.find(name); it != global_index_.end()) {
    // Registering a name again points it at the new variable and keeps its place.
    globals_[it->second].second = ref;
    return;
  }
  // The size before the append is the new entry's position. The name is copied here, as the next
  // line moves it away.
  global_index_.emplace(name, globals_.size());
  globals_.emplace_back(std::move(name), ref);
}

VarRef World::global(std::string_view name) const {
  auto it = global_index_.find(name);
  return it == global_index_.end() ? VarRef{} : globals_[it->second].second;
}

// The built-ins come before the object's own fields.
void World::visit_fields(Instance& i, FieldVisitor& v) {
  v("x", i.x);
  v("y", i.y);
  v("xprevious", i.xprevious);
  v("yprevious", i.yprevious);
  v("xstart", i.xstart);
  v("ystart", i.ystart);
  v("image_index", i.image_index);
  v("image_speed", i.image_speed);
  v("image_xscale", i.image_xscale);
  v("image_yscale", i.image_yscale);
  v("image_angle", i.image_angle);
  v("image_alpha", i.image_alpha);
  v("depth", i.depth);
  v("visible", i.visible);
  v("solid", i.solid);
  v("sprite_index", i.sprite_index);
  v("path_position", i.path_position);
  v("path_speed", i.path_speed);
  static const char* kAlarms[12] = {"alarm0", "alarm1", "alarm2", "alarm3", "alarm4",  "alarm5",
                                    "alarm6", "alarm7", "alarm8", "alarm9", "alarm10", "alarm11"};
  // This is the writing access, so merely visiting marks the alarms as touched; a value later
  // stored through the VarRef is then counted.
  for (int n = 0; n < 12; ++n) v(kAlarms[n], i.alarm_[n]);
  i.fields(v);
}

VarRef World::field(Instance& inst, std::string_view name) {
  struct Find : FieldVisitor {
    std::string_view want;
    VarRef found;
    void field(std::string_view n, VarRef r) override {
      // The search goes on after a match, so the last one holds: an object's own field hides a
      // built-in of the same name.
      if (n == want) found = r;
    }
  } f;
  f.want = name;
  visit_fields(inst, f);
  // Empty if no field has the name. It points into this instance, so after a change() it still
  // leads to the old one.
  return f.found;
}

}  // namespace nyla
