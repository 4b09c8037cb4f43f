#pragma once
// The vocabulary game code speaks: exists<obj_eye>(), the<obj_text4>(), each<obj_eye>(...),
// create<obj_eye>(x, y), change_to<obj_player>(self), room_goto(code), audio().play(...).
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/world/world.hpp"

namespace nyla {

template <class T> bool exists() { return world().exists(T::object_id()); }
template <class T> int count() { return world().count(T::object_id()); }
// The first instance of T (or of a descendant), or nullptr.
template <class T> T* the() { return static_cast<T*>(world().first(T::object_id())); }
// Runs f on every instance of T and its descendants; nothing when none exists.
template <class T, class F> void each(F&& f) {
  world().each(T::object_id(), [&](Instance& i) { f(static_cast<T&>(i)); });
}
// A read through the object's name: the first instance's value, or def when none exists.
template <class T, class V, class U> V read(V U::*field, V def = V{}) {
  T* t = the<T>();
  return t ? t->*field : def;
}
// A write through the object's name: reaches every instance; nothing when none exists.
template <class T, class V, class U, class W> void write(V U::*field, const W& value) {
  each<T>([&](T& t) { t.*field = value; });
}
// The first instance of each of a fixed list of objects, looked up again only when instances
// came or went (what first() finds holds while the world's census stands): for lookups made
// every frame. Keep one in the instance that asks, as it points into its world.
class FirstOfEach {
 public:
  struct Found {
    ObjectId object;
    Instance* instance;
  };
  // Those of the objects that have an active instance, in the list's order; ask with the same
  // list every time.
  std::span<const Found> in(std::span<const ObjectId> objects) {
    const World& w = world();
    if (world_ != &w || census_ != w.census()) {
      world_ = &w;
      census_ = w.census();
      found_.clear();
      for (const ObjectId o : objects)
        if (Instance* i = w.first(o)) found_.push_back({o, i});
    }
    return found_;
  }

 private:
  const World* world_ = nullptr;
  std::uint64_t census_ = 0;
  std::vector<Found> found_;
};

template <class T> T& create(double x, double y) { return world().create<T>(x, y); }
template <class T> T& change_to(Instance& self) {
  return static_cast<T&>(world().change(self, T::object_id()));
}
template <class T> void destroy_all() {
  each<T>([](T& t) { t.instance_destroy(); });
}
template <class T> void deactivate_all() { world().deactivate_object(T::object_id()); }
template <class T> void activate_all() { world().activate_object(T::object_id()); }

// Alpha up by `step` a frame, to `top` at most.
inline void fade_in(Instance& i, double step, double top = 1.0) {
  i.image_alpha = std::min(top, i.image_alpha.v + step);
}
// Alpha down by `step` a frame; at 0 the instance goes.
inline void fade_out(Instance& i, double step) {
  i.image_alpha -= step;
  if (i.image_alpha <= 0) i.instance_destroy();
}

inline void room_goto(int code) { world().room_goto(code); }
inline int room() { return world().room(); }
inline Audio& audio() { return *world().services().audio; }
inline Renderer& renderer() { return *world().services().renderer; }
inline Random& random() { return world().random(); }
inline int irandom_range(int a, int b) { return world().random().irandom_range(a, b); }
template <class T> T choose(std::initializer_list<T> v) { return world().random().choose(v); }

}  // namespace nyla
