#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/text_table.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

// The fourteen kinds of caption text, each one table per language set with the same ids.
enum class CaptionFamily {
  ItemNames,
  HoveredItemNames,
  CombinePrompt,
  UsePrompt,
  ItemRemarks,
  HoverLabels,
  Thoughts,
  CloseUpRemarks,
  ChantLines,
  RefusalRemarks,
  PuppetVerses,
  CutsceneCaptions,
  OlderCutsceneCaptions,
  PrologueCaptions,
};
inline constexpr int kCaptionFamilyCount = 14;

// What a table writes for an id it does not hold.
enum class CaptionDefault {
  None,           // the field keeps its text
  Empty,          // the field becomes the empty text
  HoverEllipsis,  // the field becomes kHoverLabelDefault
};

// Two horizontal ellipses: the hover label over empty ground, the same in every set.
inline constexpr std::string_view kHoverLabelDefault = "\xE2\x80\xA6\xE2\x80\xA6";

// The prompt heads are stored as one text with this mark (U+FFFC) where the marked item's
// name goes: "Kombiniere <mark> mit ". It is never drawn.
inline constexpr std::string_view kPromptNameSlot = "\xEF\xBF\xBC";

struct CaptionFamilyInfo {
  CaptionFamily family;
  std::string_view name;                   // "item names"
  std::array<std::string_view, 4> script;  // table name per set, indexed by Lang
  std::string_view key;                    // what the caller passes as the id
  std::string_view field;                  // the string field written
  bool on_line;                            // field of obj_text4 (true) or of the caller
  std::vector<int> ids;                    // every id the tables hold
  std::vector<int> empty_ids;              // ids (among ids) holding the empty text in every set
  CaptionDefault fallback;
  std::array<int, 4> longest;  // upper bound of a text in characters, per set; for the prompts
                               // prefix and connector without the name
  bool prompt;                 // text is prefix, kPromptNameSlot, connector
};

const std::array<CaptionFamilyInfo, kCaptionFamilyCount>& caption_families();
const CaptionFamilyInfo& caption_family(CaptionFamily f);
std::string_view caption_script(CaptionFamily f, Lang l);
// The loaded table of that family and set (empty when its file is missing).
const TextTable& caption_table(CaptionFamily f, Lang l);

// Writes the text of id into field as the family's table does, or applies the family's
// default. The prompt families build prefix + item_name + connector for their id 1.
void caption_lookup(CaptionFamily f, Lang l, long id, std::string& field, std::string_view item_name = {});

// Prefix + item_name + connector of a prompt family; empty when the set has no prompt.
std::string caption_prompt(CaptionFamily f, Lang l, std::string_view item_name);

// Characters a text of the family takes on the line, the name slot of a prompt not counted.
std::size_t caption_length(CaptionFamily f, std::string_view text);

}  // namespace nyla::game
