#pragma once
// A map keyed by name that is searched with a string_view as it stands, so that a lookup by a
// literal or a view makes no string.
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

}  // namespace nyla
