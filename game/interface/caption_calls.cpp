/*
 * Finds the field of the caption line that a caption family fills and runs the family's table
 * lookup on it. One overload works on a whole caption line and gets the field through
 * caption_field; the other fills a string its caller owns, after turning a language code into a
 * set. When no field or no set is found, the target keeps its text.
 */
#include "game/interface/caption_calls.hpp"

#include "game/interface/text4.hpp"

namespace nyla::game {

std::optional<Lang> caption_language(std::string_view code) { return lang_from_code(code); }

std::string obj_text4::*caption_field(CaptionFamily f) {
  using F = CaptionFamily;
  switch (f) {
    case F::ItemNames: return &obj_text4::equip;
    case F::HoveredItemNames: return &obj_text4::intro;
    case F::CombinePrompt: return &obj_text4::combinetext;
    case F::UsePrompt: return &obj_text4::use;
    case F::ItemRemarks: return &obj_text4::examine;
    case F::HoverLabels: return &obj_text4::item;
    case F::Thoughts: return &obj_text4::tankar;
    case F::CloseUpRemarks: return &obj_text4::hide;
    case F::ChantLines: return &obj_text4::redrum;
    case F::RefusalRemarks: return &obj_text4::text;
    case F::PuppetVerses:
    case F::CutsceneCaptions:
    case F::OlderCutsceneCaptions:
    case F::PrologueCaptions: break;
  }
  return nullptr;
}

void caption_call(CaptionFamily f, Lang l, long id, obj_text4& line) {
  std::string obj_text4::*field = caption_field(f);
  if (!field) return;
  // The prompt heads are built from the name as it stands before this call.
  const std::string name = line.equip;
  // The name is a copy because for ItemNames the target is `equip` itself, and a reference would
  // change as the lookup writes.
  caption_lookup(f, l, id, line.*field, name);
}

bool caption_call(CaptionFamily f, std::string_view language_code, long id, std::string& field) {
  const std::optional<Lang> l = caption_language(language_code);
  if (!l) return false;
  caption_lookup(f, *l, id, field);
  return true;
}

}  // namespace nyla::game
