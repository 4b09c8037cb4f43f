#pragma once
// The caption line: one line at the bottom of the screen that types the girl's thoughts,
// remarks and the inventory's prompts. Callers write the caption globals; the line polls
// them every step and draws through the renderer of the current language.
#include <string>

#include "engine/world/object_def.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

struct obj_text4 : Instance {
  NYLA_OBJECT(obj_text4, Instance)
  // Each filled by one caption table (see caption_calls.hpp).
  std::string tankar, examine, hide, redrum, text, combinetext, use, item, equip, intro;
  Real textdraw = 0;  // 1 while a remark that an item does not work is on
  Real rita = 0;      // the line is drawn only while 1
  Real once = 0;      // latch of the chant line's centring

  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw_gui() override;
  NYLA_FIELDS(tankar, examine, hide, redrum, text, combinetext, use, item, equip, intro, textdraw, rita, once)
};

// Where the line stands, from the view's top-left corner.
inline constexpr double kCaptionX = 164, kCaptionY = 438;
// The chant line is centred on this x.
inline constexpr double kCaptionCentreX = 427;
// Frames a caption stays.
inline constexpr int kCaptionTime = 120;
// The thought icon sits this far left of and above the text.
inline constexpr double kIconDx = -56, kIconDy = -16;

// The caption protocol as most callers speak it.
// A thought: message4 with its timer, typing from the start, no refusal pending.
void caption_thought(int id);
// The next remark that an item does not work (nowork counts them in turn).
void caption_refusal();
// The line shows thoughts again, not a refusal remark (an answer without a thought).
void caption_no_refusal();

// Draws the line's families for one language and then fetches their texts for the next
// frame, in the order the tables are called.
void scrText_4(obj_text4& line, Lang lang);
// The four renderers by language code.
void scrText_4_eng(obj_text4& line);
void scrText_4_ger(obj_text4& line);
void scrText_4_esp(obj_text4& line);
void scrText_4_rus(obj_text4& line);

}  // namespace nyla::game
