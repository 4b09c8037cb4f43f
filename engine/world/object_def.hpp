#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/world/instance.hpp"
#include "engine/world/object.hpp"

namespace nyla {

namespace detail {
template <class T> std::uint32_t event_mask() {
  std::uint32_t m = 0;
  using V = void (Instance::*)();
  using VI = void (Instance::*)(int);
  using VK = void (Instance::*)(Key);
  using VB = void (Instance::*)(Button);
  // A handler counts when the object or one of its parents overrides the base's.
#define NYLA_EV(bit, fn, sig) \
  if constexpr (!std::is_same_v<decltype(&T::fn), sig>) m |= bit;
  NYLA_EV(EV_CREATE, create, V)
  NYLA_EV(EV_DESTROY, destroy, V)
  NYLA_EV(EV_CLEANUP, cleanup, V)
  NYLA_EV(EV_BEGIN_STEP, begin_step, V)
  NYLA_EV(EV_ALARM, alarm, VI)
  NYLA_EV(EV_STEP, step, V)
  NYLA_EV(EV_END_STEP, end_step, V)
  NYLA_EV(EV_DRAW, draw, V)
  NYLA_EV(EV_DRAW_GUI, draw_gui, V)
  NYLA_EV(EV_ANIMATION_END, animation_end, V)
  NYLA_EV(EV_PATH_END, path_end, V)
  NYLA_EV(EV_USER, user_event, VI)
  NYLA_EV(EV_ROOM_START, room_start, V)
  NYLA_EV(EV_ROOM_END, room_end, V)
  NYLA_EV(EV_GAME_START, game_start, V)
  NYLA_EV(EV_GAME_END, game_end, V)
  NYLA_EV(EV_OUTSIDE_ROOM, outside_room, V)
  NYLA_EV(EV_KEY_PRESS, key_press, VK)
  NYLA_EV(EV_KEY_HELD, key_held, VK)
  NYLA_EV(EV_KEY_RELEASE, key_release, VK)
  NYLA_EV(EV_PRESS, press, VB)
  NYLA_EV(EV_RELEASE, release, VB)
  NYLA_EV(EV_HELD, held, VB)
  NYLA_EV(EV_GLOBAL_PRESS, global_press, VB)
  NYLA_EV(EV_GLOBAL_RELEASE, global_release, VB)
  NYLA_EV(EV_GLOBAL_HELD, global_held, VB)
#undef NYLA_EV
  return m;
}
}  // namespace detail

template <class T> ObjectId register_object(const char* name, ObjectDefaults defaults) {
  ObjectInfo info;
  info.name = name;
  using P = typename T::parent_type;
  if constexpr (!std::is_same_v<P, Instance>) info.parent = P::object_id();
  info.defaults = defaults;
  info.events = detail::event_mask<T>();
  info.make = []() -> std::unique_ptr<Instance> { return std::make_unique<T>(); };
  info.copy_fields = [](Instance& dst, const Instance& src) {
    static_cast<T&>(dst) = static_cast<const T&>(src);
  };
  return ObjectRegistry::get().add(std::move(info));
}

// Registers `name` as one more object of class T that carries a row of data: a hot spot
// that is only its row, one state of a figure chain. Its parent is T, so every query on T
// includes it; its instances are T's and read their row with row<R>(). The row must outlive
// the program (a static table).
template <class T, class R>
ObjectId register_row_object(const char* name, const R* row, ObjectDefaults defaults = {}) {
  ObjectInfo info;
  info.name = name;
  info.parent = T::object_id();
  info.defaults = defaults;
  info.events = detail::event_mask<T>();
  info.make = []() -> std::unique_ptr<Instance> { return std::make_unique<T>(); };
  info.copy_fields = [](Instance& dst, const Instance& src) {
    static_cast<T&>(dst) = static_cast<const T&>(src);
  };
  info.row = row;
  return ObjectRegistry::get().add(std::move(info));
}

// One object per row of static tables whose rows name their object in `object` (and may
// give `defaults`), table after table: NYLA_ROWS(hotspot, kPortSpots, kStrands).
template <class T, class R, std::size_t N, class... More>
bool register_rows(const R (&rows)[N], const More&... more) {
  for (const R& r : rows) {
    if constexpr (requires { r.defaults; })
      register_row_object<T>(r.object, &r, r.defaults);
    else
      register_row_object<T>(r.object, &r);
  }
  if constexpr (sizeof...(More) > 0) register_rows<T>(more...);
  return true;
}

}  // namespace nyla

#define NYLA_ROWS_CAT2(a, b) a##b
#define NYLA_ROWS_CAT(a, b) NYLA_ROWS_CAT2(a, b)
#define NYLA_ROWS(T, ...)                                                  \
  [[maybe_unused]] static const bool NYLA_ROWS_CAT(nyla_rows_, __LINE__) = \
      ::nyla::register_rows<T>(__VA_ARGS__);

// In the class: NYLA_OBJECT(obj_eye, item_parent4). In one .cpp:
// NYLA_DEFINE(obj_eye, .sprite = "spr_eye", .depth = -10).
#define NYLA_OBJECT(T, P) \
 public:                  \
  using parent_type = P;  \
  static ::nyla::ObjectId object_id();

#define NYLA_DEFINE(T, ...)                                                                                 \
  ::nyla::ObjectId T::object_id() {                                                                         \
    static const ::nyla::ObjectId id = ::nyla::register_object<T>(#T, ::nyla::ObjectDefaults{__VA_ARGS__}); \
    return id;                                                                                              \
  }                                                                                                         \
  [[maybe_unused]] static const ::nyla::ObjectId nyla_registered_##T = T::object_id();
