#pragma once
// The vocabulary game code speaks: exists<obj_eye>(), the<obj_text4>(), each<obj_eye>(...),
// create<obj_eye>(x, y), change_to<obj_player>(self), room_goto(code), audio().play(...).
#include <algorithm>
#include <cstdint>
#include <optional>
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
// of the list's nearest common family came or went (what first() finds holds while that
// census stands; without a common family, the world's): for lookups made every frame. Keep one
// in the instance that asks, as it points into its world.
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
    if (!family_) family_ = family_of(objects);
    const std::uint64_t census = *family_ != kNoObject ? w.census(*family_) : w.census();
    if (world_ != &w || census_ != census) {
      world_ = &w;
      census_ = census;
      found_.clear();
      for (const ObjectId o : objects)
        if (Instance* i = w.first(o)) found_.push_back({o, i});
    }
    return found_;
  }

 private:
  static ObjectId family_of(std::span<const ObjectId> objects) {
    const ObjectRegistry& r = ObjectRegistry::get();
    ObjectId family = kNoObject;
    bool any = false;
    for (const ObjectId o : objects) {
      if (!r.valid(o)) continue;  // never has an instance
      family = any ? r.common_ancestor(family, o) : o;
      any = true;
      if (family == kNoObject) break;
    }
    return family;
  }
  std::optional<ObjectId> family_;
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
