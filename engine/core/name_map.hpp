#pragma once
// A map keyed by name that is searched with a string_view as it stands, so that a lookup by a
// literal or a view makes no string.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nyla {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V> using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

// Finds in a NameMap, remembering the last answers by where the name asked for lies: the game
// asks by the same literals every frame. A remembered answer is given only when the name asked
// for equals its key, so a buffer reused for another name is safe. A copy remembers nothing
// (the keys it points at are the original's); clear it when the map loses a key. Not for two
// threads at once.
template <class V> class NameMemo {
 public:
  NameMemo() = default;
  NameMemo(const NameMemo&) {}
  NameMemo& operator=(const NameMemo&) {
    clear();
    return *this;
  }

  // The value of name in map, or nullptr.
  const V* find(const NameMap<V>& map, std::string_view name) {
    Slot& s = slots_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kSlots];
    if (s.key && s.at == name.data() && *s.key == name) return s.value;
    auto it = map.find(name);
    if (it == map.end()) return nullptr;
    s = {name.data(), &it->first, &it->second};
    return &it->second;
  }
  void clear() { slots_ = {}; }

 private:
  static constexpr std::size_t kSlots = 64;
  struct Slot {
    const char* at = nullptr;
    const std::string* key = nullptr;
    const V* value = nullptr;
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace nyla
