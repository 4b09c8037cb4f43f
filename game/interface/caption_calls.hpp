#pragma once
// The caption tables as their callers call them: one table per family and language set,
// chosen by exact comparison of the language code, writing one field.
#include <optional>
#include <string>
#include <string_view>

#include "game/texts/captions/caption_families.hpp"

namespace nyla::game {

struct obj_text4;

// The set a language code names: "ENG", "GER", "ESP" or "RUS" exactly; nothing otherwise.
std::optional<Lang> caption_language(std::string_view code);

// The field of the caption line that a family's table writes; nullptr for the families
// whose callers are elsewhere (puppet verses, cut-scene captions).
std::string obj_text4::*caption_field(CaptionFamily f);

// Runs the family's table of that set with id on the caption line: the prompt heads take
// the line's current `equip` as the item's name.
void caption_call(CaptionFamily f, Lang l, long id, obj_text4& line);

// For callers with a field of their own (the verse line, the cut-scene captions): with a
// code that names no set nothing is looked up and the field keeps its text (false).
bool caption_call(CaptionFamily f, std::string_view language_code, long id, std::string& field);

}  // namespace nyla::game
