#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nyla::utf8 {

// Lengths and positions count code points, never bytes.
std::size_t length(std::string_view s);
// The first n characters of s (all of s when it is shorter).
std::string_view prefix(std::string_view s, std::size_t n);
// Byte offset of character n (s.size() past the end).
std::size_t offset(std::string_view s, std::size_t n);
std::vector<char32_t> decode(std::string_view s);
void append(std::string& out, char32_t cp);
// True when every byte sequence is well-formed UTF-8.
bool valid(std::string_view s);

}  // namespace nyla::utf8
