/*
 * Asks fontconfig for the installed fonts, keeps those that cover the required characters and are
 * not monospaced, and sorts them by preferred family. The search runs anew on each call, and the
 * result is empty when fontconfig does not start or no font fits.
 */
#include "platform/sdl/sdl_font.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>

namespace nyla {

const std::vector<char32_t>& required_characters() {
  static const std::vector<char32_t> chars = {U'妮', U'拉', U'维', U'伊', U'·', U'…', U'\u201C', U'\u201D',
                                              U'Я',  U'ж',  U'ß',  U'Ö',  U'¿', U'ñ', U'É'};
  return chars;
}

std::vector<FontFile> fontconfig_fonts() {
  // Families known to draw everything, in order of preference; any other font that covers
  // the characters comes after them.
  constexpr std::string_view kPreferred[] = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC"};
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_CHARSET, FC_SPACING, nullptr);
  // A pattern without properties matches every font; the null stands for the current
  // configuration.
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  struct Found {
    FontFile file;
    int rank;
  };
  std::vector<Found> found;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    const auto& chars = required_characters();
    if (!std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return FcCharSetHasChar(charset, c); }))
      continue;
    int spacing = FC_PROPORTIONAL;
    // A font that states no spacing counts as proportional and stays.
    if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO) continue;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    int rank = static_cast<int>(std::size(kPreferred));
    FcChar8* family = nullptr;
    // A font may carry several family names, and the best one counts. Rank starts at 3, for no
    // match; "Noto Sans CJK SC" lowers it to 1, after which only entry 0 can improve it.
    for (int f = 0; FcPatternGetString(font, FC_FAMILY, f, &family) == FcResultMatch; ++f)
      for (int p = 0; p < rank; ++p)
        if (std::string_view(reinterpret_cast<const char*>(family)) == kPreferred[p]) rank = p;
    // The path is copied here because fontconfig's string goes away with the set below.
    found.push_back({{reinterpret_cast<const char*>(file), index}, rank});
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // Sorted so that the same machine always picks the same font.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.rank != b.rank             ? a.rank < b.rank
           : a.file.path != b.file.path ? a.file.path < b.file.path
                                        : a.file.index < b.file.index;
  });
  std::vector<FontFile> out;
  for (const Found& f : found) out.push_back(f.file);
  return out;
}

}  // namespace nyla
