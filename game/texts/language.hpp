#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace nyla::game {

// The four language sets, in the order callers test them; the set under "ENG" holds Chinese.
enum class Lang { ENG = 0, GER = 1, ESP = 2, RUS = 3 };
inline constexpr std::array<Lang, 4> kLangs{Lang::ENG, Lang::GER, Lang::ESP, Lang::RUS};
inline constexpr std::array<std::string_view, 4> kLangCodes{"ENG", "GER", "ESP", "RUS"};
// Each set's own name for itself, as the language buttons write it.
inline constexpr std::array<std::string_view, 4> kLangNames{"中文", "Deutsch", "Español", "Русский"};

// Exact comparison: "eng", "" or any other code selects no set.
inline std::optional<Lang> lang_from_code(std::string_view code) {
  for (Lang l : kLangs)
    if (kLangCodes[static_cast<int>(l)] == code) return l;
  return std::nullopt;
}
inline std::string_view lang_code(Lang l) { return kLangCodes[static_cast<int>(l)]; }

}  // namespace nyla::game
