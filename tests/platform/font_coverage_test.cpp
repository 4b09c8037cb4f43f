// Every character of every text table must be in the font the game draws with, or the
// player sees boxes.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/utf8.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "game/texts/text_store.hpp"
#include "platform/sdl/sdl_font.hpp"

namespace nyla {
namespace {

// The font the game's text opens: NYLA_FONT, else the best installed font, else the
// WenQuanYi file where the package puts it.
FontFile game_font() {
  if (const char* env = std::getenv("NYLA_FONT"); env && *env) return {env, 0};
  if (auto fonts = fontconfig_fonts(); !fonts.empty()) return fonts.front();
  const char* wqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (std::filesystem::is_regular_file(wqy)) return {wqy, 0};
  return {};
}

// Never drawn as glyphs: line breaks, the soft hyphen (a break hint) and the prompt heads'
// name slot, which is replaced by the item name before drawing.
bool drawn(char32_t c) {
  return c != U'\n' && c != U'\r' && c != U'\u00AD' && c != utf8::decode(game::kPromptNameSlot).front();
}

TEST(FontCoverage, FontDrawsEveryCharacterOfEveryTextTable) {
  const FontFile font_file = game_font();
  if (font_file.path.empty()) GTEST_SKIP() << "no font found: set NYLA_FONT or install fonts-wqy-microhei";
  ASSERT_TRUE(std::filesystem::is_regular_file(font_file.path)) << font_file.path;

  // One place each character is used, to name it in a failure.
  std::map<char32_t, std::string> used;
  for (const auto& [name, table] : game::texts().all())
    for (int id : table.ids())
      for (char32_t c : utf8::decode(table.get(id)))
        if (drawn(c)) used.try_emplace(c, name + " " + std::to_string(id));
  ASSERT_FALSE(used.empty()) << "no text tables loaded";

  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFontIndex(font_file.path.c_str(), 16, font_file.index);
  ASSERT_NE(font, nullptr) << font_file.path << ": " << TTF_GetError();
  std::ostringstream missing;
  std::size_t count = 0;
  for (const auto& [c, where] : used) {
    if (TTF_GlyphIsProvided32(font, c)) continue;
    ++count;
    std::string glyph;
    utf8::append(glyph, c);
    missing << "\n  U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << std::dec << " '" << glyph
            << "' in " << where;
  }
  TTF_CloseFont(font);
  TTF_Quit();
  EXPECT_EQ(count, 0u) << font_file.path << " lacks " << count << " of " << used.size()
                       << " characters:" << missing.str();
}

}  // namespace
}  // namespace nyla
