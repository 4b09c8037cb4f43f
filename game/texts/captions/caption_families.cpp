/*
 * Turns a caption family, a language and an id into text. A fixed table describes each family, and
 * its script name for the language leads to the loaded TextTable, whose pointer is kept after the
 * first use. caption_lookup writes the entry into the caller's string, puts the item name into a
 * prompt, or applies the family's fallback when there is no entry. caption_prompt returns a
 * finished prompt as a new string, and caption_length measures a text without its name mark.
 */
#include "game/texts/captions/caption_families.hpp"

#include <initializer_list>
#include <utility>

#include "engine/core/utf8.hpp"
#include "game/texts/text_store.hpp"

namespace nyla::game {

namespace {

// Both ends of a span are included, so {1, 6}, {8, 10} gives 1 to 6 and then 8, 9, 10. Spans are
// joined in the order given, without sorting or removing duplicates.
std::vector<int> ranges(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<int> ids;
  for (auto [first, last] : spans)
    for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// Both item name families use this one list of 21 ids, so a new item id added here reaches both.
const std::vector<int>& item_ids() {
  static const std::vector<int> ids = ranges({{3, 4}, {42, 42}, {64, 64}, {66, 66}, {85, 100}});
  return ids;
}

using F = CaptionFamily;
using D = CaptionDefault;

// Rows must stand in the order of the CaptionFamily enum, because caption_family() uses the enum
// value as the index and does not compare the family member. The script names and the longest
// values follow the order of Lang. A missing row would still compile and leave an empty entry at
// the end.
std::array<CaptionFamilyInfo, kCaptionFamilyCount> build() {
  return {{
      {F::ItemNames,
       "item names",
       {"scrText_Equip4_en", "scrText_Equip4_ger", "scrText_Equip4_esp", "scrText_Equip4_rus"},
       "global.equip4",
       "equip",
       true,
       item_ids(),
       {},
       D::None,
       {7, 21, 22, 19},
       false},
      {F::HoveredItemNames,
       "hovered-item names",
       {"scrText_misc4_eng", "scrText_misc4_ger", "scrText_misc4_esp", "scrText_misc4_rus"},
       "global.introswitch4",
       "intro",
       true,
       item_ids(),
       {},
       D::None,
       {7, 21, 22, 19},
       false},
      {F::CombinePrompt,
       "combine prompt",
       {"scrText_combine4_eng", "scrText_combine4_ger", "scrText_combine4_esp", "scrText_combine4_rus"},
       "1",
       "combinetext",
       true,
       {1},
       {},
       D::None,
       {3, 16, 14, 32},
       true},
      {F::UsePrompt,
       "use prompt",
       {"scrText_use4_eng", "scrText_use4_ger", "scrText_use4_esp", "scrText_use4_rus"},
       "1",
       "use",
       true,
       {1},
       {},
       D::None,
       {3, 13, 10, 24},
       true},
      // Id 22 is asked for and holds nothing.
      {F::ItemRemarks,
       "item remarks",
       {"scrText_examine4_eng", "scrText_examine4_ger", "scrText_examine4_esp", "scrText_examine4_rus"},
       "global.examineswitch4",
       "examine",
       true,
       ranges({{1, 22}}),
       {22},
       D::Empty,
       {34, 70, 76, 64},
       false},
      {F::HoverLabels,
       "hover labels",
       {"scrText_Items4_en", "scrText_Items4_ger", "scrText_Items4_esp", "scrText_Items4_rus"},
       "global.item4",
       "item",
       false,
       ranges({{1, 117}}),
       {},
       D::HoverEllipsis,
       {8, 22, 22, 27},
       false},
      {F::Thoughts,
       "thoughts",
       {"scrText_thoughts4_eng", "scrText_thoughts4_ger", "scrText_thoughts4_esp", "scrText_thoughts4_rus"},
       "global.message4",
       "tankar",
       true,
       ranges({{1, 360}}),
       {},
       D::None,
       {37, 80, 78, 69},
       false},
      {F::CloseUpRemarks,
       "close-up remarks",
       {"scrText_Hide4_eng", "scrText_Hide4_ger", "scrText_Hide4_esp", "scrText_Hide4_rus"},
       "global.hidetext4",
       "hide",
       true,
       ranges({{1, 6}, {8, 10}, {341, 400}}),
       {},
       D::None,
       {32, 79, 81, 69},
       false},
      {F::ChantLines,
       "chant lines",
       {"scrText_Redrum4_eng", "scrText_Redrum4_ger", "scrText_Redrum4_esp", "scrText_Redrum4_rus"},
       "global.redrumtext4",
       "redrum",
       true,
       ranges({{1, 4}}),
       {},
       D::None,
       {15, 44, 45, 38},
       false},
      {F::RefusalRemarks,
       "refusal remarks",
       {"scrText_Nowork_eng", "scrText_Nowork_ger", "scrText_Nowork_esp", "scrText_Nowork_rus"},
       "global.nowork",
       "text",
       false,
       ranges({{1, 20}}),
       {},
       D::Empty,
       {31, 77, 71, 70},
       false},
      {F::PuppetVerses,
       "puppet verses",
       {"scrPuppetShow_eng", "scrPuppetShow_ger", "scrPuppetShow_esp", "scrPuppetShow_rus"},
       "global.pupshow",
       "texty",
       false,
       ranges({{1, 39}}),
       {},
       D::None,
       {20, 54, 51, 46},
       false},
      {F::CutsceneCaptions,
       "cut-scene captions",
       {"scrText_CutsFinal_eng", "scrText_CutsFinal_ger", "scrText_CutsFinal_esp", "scrText_CutsFinal_rus"},
       "global.cutscene",
       "intro",
       false,
       ranges({{1, 13}}),
       {},
       D::Empty,
       {29, 85, 80, 78},
       false},
      {F::OlderCutsceneCaptions,
       "older cut-scene captions",
       {"scrText_Cuts_eng", "scrText_Cuts_ger", "scrText_Cuts_esp", "scrText_Cuts_rus"},
       "its parameter",
       "intro",
       false,
       ranges({{1, 3}, {6, 17}}),
       {},
       D::Empty,
       {34, 75, 71, 74},
       false},
      // These tables are keyed by global.cutscene whatever their parameter.
      {F::PrologueCaptions,
       "prologue captions",
       {"scrText_Prologue_eng", "scrText_Prologue_ger", "scrText_Prologue_esp", "scrText_Prologue_rus"},
       "global.cutscene",
       "intro",
       false,
       ranges({{1, 51}}),
       {},
       D::Empty,
       {24, 77, 63, 59},
       false},
  }};
}

// The head with the name in its slot (a head without a slot is taken as a bare prefix).
// Into out, whose buffer a caption drawn every frame keeps.
void fill_name_slot(std::string_view head, std::string_view name, std::string& out) {
  // With the name "X", "Kombiniere <mark> mit " becomes "Kombiniere X mit ". Without a mark, slot
  // is npos, so substr takes the whole head and the name simply follows it. Only the first mark is
  // replaced. The name must not be a view into out, which is overwritten before the name is
  // appended.
  const std::size_t slot = head.find(kPromptNameSlot);
  out.assign(head.substr(0, slot));
  out += name;
  if (slot != std::string_view::npos) out += head.substr(slot + kPromptNameSlot.size());
}

}  // namespace

const std::array<CaptionFamilyInfo, kCaptionFamilyCount>& caption_families() {
  static const auto table = build();
  return table;
}

const CaptionFamilyInfo& caption_family(CaptionFamily f) { return caption_families()[static_cast<int>(f)]; }

std::string_view caption_script(CaptionFamily f, Lang l) {
  return caption_family(f).script[static_cast<int>(l)];
}

// Found once for each family and language: captions look up every frame.
const TextTable& caption_table(CaptionFamily f, Lang l) {
  // Entries start out null and are filled one at a time; t is a reference, so the assignment lands
  // in the array. The pointers stay for the rest of the run, so a table must keep its address once
  // texts() has handed it out.
  static std::array<std::array<const TextTable*, kLangs.size()>, kCaptionFamilyCount> found{};
  const TextTable*& t = found[static_cast<int>(f)][static_cast<int>(l)];
  if (!t) t = &texts().table(caption_script(f, l));
  return *t;
}

// Both prompt families keep their single head under id 1.
std::string caption_prompt(CaptionFamily f, Lang l, std::string_view item_name) {
  std::string out;
  if (const std::string* head = caption_table(f, l).find(1)) fill_name_slot(*head, item_name, out);
  return out;
}

// An entry that exists but is empty still counts as found and empties field; the fallback applies
// only when the table has no entry. With None, field then keeps whatever an earlier lookup wrote.
// The ids list in the family's row is not consulted here.
void caption_lookup(CaptionFamily f, Lang l, long id, std::string& field, std::string_view item_name) {
  const CaptionFamilyInfo& info = caption_family(f);
  if (const std::string* text = caption_table(f, l).find(id)) {
    if (info.prompt)
      fill_name_slot(*text, item_name, field);
    else
      field = *text;
    return;
  }
  switch (info.fallback) {
    case CaptionDefault::None: break;
    case CaptionDefault::Empty: field.clear(); break;
    case CaptionDefault::HoverEllipsis: field = kHoverLabelDefault; break;
  }
}

// The mark counts as one character in utf8::length, so one is taken off for each mark found.
// "Kombiniere <mark> mit " has 17 characters with the mark and gives 16, the limit set for the
// German combine prompt. The search moves on by the mark's size in bytes, not by one character.
std::size_t caption_length(CaptionFamily f, std::string_view text) {
  std::size_t n = utf8::length(text);
  if (caption_family(f).prompt) {
    for (std::size_t at = text.find(kPromptNameSlot); at != std::string_view::npos;
         at = text.find(kPromptNameSlot, at + kPromptNameSlot.size()))
      --n;
  }
  return n;
}

}  // namespace nyla::game
