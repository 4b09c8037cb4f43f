#pragma once
#include <string>
#include <vector>

namespace nyla {

struct FontFile {
  std::string path;
  long index = 0;  // face within a collection (.ttc)
  friend bool operator==(const FontFile&, const FontFile&) = default;
};

// Installed fonts that hold every script the game's texts use (Chinese, Cyrillic, German and
// Spanish letters, the ellipsis, curly quotes, the middle dot), best first.
std::vector<FontFile> fontconfig_fonts();

// Characters a font must draw for the game's texts.
const std::vector<char32_t>& required_characters();

}  // namespace nyla
