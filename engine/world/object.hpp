#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/name_map.hpp"

namespace nyla {

class Instance;

// An object kind as a value. 0 and -1 are "no object".
using ObjectId = int;
inline constexpr ObjectId kNoObject = -1;

// Bits of the events an object (or one of its parents) handles; the frame loop only
// visits instances whose object has the phase's event.
enum EventBit : std::uint32_t {
  EV_CREATE = 1u << 0,
  EV_DESTROY = 1u << 1,
  EV_CLEANUP = 1u << 2,
  EV_BEGIN_STEP = 1u << 3,
  EV_ALARM = 1u << 4,
  EV_STEP = 1u << 5,
  EV_END_STEP = 1u << 6,
  EV_DRAW = 1u << 7,
  EV_DRAW_GUI = 1u << 8,
  EV_ANIMATION_END = 1u << 9,
  EV_PATH_END = 1u << 10,
  EV_USER = 1u << 11,
  EV_ROOM_START = 1u << 12,
  EV_ROOM_END = 1u << 13,
  EV_GAME_START = 1u << 14,
  EV_GAME_END = 1u << 15,
  EV_OUTSIDE_ROOM = 1u << 16,
  EV_KEY_PRESS = 1u << 17,
  EV_KEY_HELD = 1u << 18,
  EV_KEY_RELEASE = 1u << 19,
  EV_PRESS = 1u << 20,
  EV_RELEASE = 1u << 21,
  EV_HELD = 1u << 22,
  EV_GLOBAL_PRESS = 1u << 23,
  EV_GLOBAL_RELEASE = 1u << 24,
  EV_GLOBAL_HELD = 1u << 25,
};
inline constexpr int kEventCount = 26;

// What an object starts its instances with.
struct ObjectDefaults {
  const char* sprite = "";  // sprite table name; "" none
  int depth = 0;
  bool visible = true;
  bool solid = false;
  const char* mask = "";  // collision sprite other than the sprite; "" the sprite's own
};

struct ObjectInfo {
  ObjectId id = kNoObject;
  std::string name;
  ObjectId parent = kNoObject;
  ObjectDefaults defaults;
  std::uint32_t events = 0;
  std::vector<ObjectId> ancestors;  // itself first, then parent, grandparent...
  std::unique_ptr<Instance> (*make)() = nullptr;
  // Copies the fields this object declares (and its ancestors') from src to dst; both
  // must be instances of this object or its descendants. Used by object change.
  void (*copy_fields)(Instance& dst, const Instance& src) = nullptr;
  // The data row of an object that is one row of a class's table (see register_row_object);
  // nullptr for an object that is its class alone.
  const void* row = nullptr;
};

class ObjectRegistry {
 public:
  static ObjectRegistry& get();
  ObjectId add(ObjectInfo info);
  const ObjectInfo& info(ObjectId id) const { return *objects_[id]; }
  bool valid(ObjectId id) const { return id > 0 && static_cast<std::size_t>(id) < objects_.size(); }
  ObjectId find(std::string_view name) const;
  std::size_t size() const { return objects_.size(); }
  // True when obj is ancestor or obj itself.
  bool is_a(ObjectId obj, ObjectId ancestor) const;
  // The nearest object that both descend from (at least the base instance object).
  ObjectId common_ancestor(ObjectId a, ObjectId b) const;

 private:
  ObjectRegistry();
  std::vector<std::unique_ptr<ObjectInfo>> objects_;
  NameMap<ObjectId> by_name_;
  mutable NameMemo<ObjectId> memo_;  // objects are only added: what it remembers holds
};

}  // namespace nyla
