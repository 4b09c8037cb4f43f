/*
 * Converts between UTF-8 bytes and code points. Walking forward, offset, decode and valid take the
 * announced length from the lead byte through seq_len and then expect that many bytes in all. The
 * first two step past malformed text, while valid gives up at the first violation.
 */
#include "engine/core/utf8.hpp"

namespace nyla::utf8 {

namespace {
bool is_cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence starting with lead byte c; 1 for stray bytes so that
// malformed text still advances.
std::size_t seq_len(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}
}  // namespace

std::size_t offset(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (n > 0 && i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {  // most text
      ++i;
      --n;
      continue;
    }
    std::size_t len = seq_len(static_cast<unsigned char>(s[i]));
    // Stops at the first byte that is no continuation, so a cut-off sequence counts as one
    // character without swallowing its neighbour: in C3 21 the 21 is counted separately.
    std::size_t j = i + 1;
    while (j < s.size() && j < i + len && is_cont(static_cast<unsigned char>(s[j]))) ++j;
    i = j;
    --n;
  }
  return i;
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!is_cont(c)) ++n;
  return n;
}

// The result views the memory of s and must not outlive it. offset never exceeds s.size(), so
// substr cannot throw.
std::string_view prefix(std::string_view s, std::size_t n) { return s.substr(0, offset(s, n)); }

std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = seq_len(c);
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and (3 << 6) |
    // 0x29 makes 0xE9.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    std::size_t j = i + 1;
    for (; j < s.size() && j < i + len && is_cont(static_cast<unsigned char>(s[j])); ++j)
      cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    out.push_back(j - i == len ? cp : U'\uFFFD');
    i = j;
  }
  return out;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool valid(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {  // most text
      ++i;
      continue;
    }
    std::size_t len = seq_len(c);
    if (len == 1) return false;
    // Must precede the loop, which reads s[j] without a bounds test.
    if (i + len > s.size()) return false;
    // The value is needed because bit patterns alone do not suffice: C0 80 has the right shape but
    // yields 0, which is below 0x80 and so overlong.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (std::size_t j = i + 1; j < i + len; ++j) {
      auto d = static_cast<unsigned char>(s[j]);
      if (!is_cont(d)) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    i += len;
  }
  return true;
}

}  // namespace nyla::utf8
