// The caption line's renderer. Every table is called after its text was drawn, so a new id
// shows from the next drawn frame; the hover label alone is fetched before the use prompt
// that ends in it.
#include <string>

#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/interface/caption_calls.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

namespace {

using F = CaptionFamily;

std::size_t len(const std::string& s) { return utf8::length(s); }

// One more character, up to the family's bound; all families share the count.
void type(std::size_t bound) {
  if (g.stringpos < static_cast<double>(bound)) g.stringpos += 1;
}

void icon(const obj_text4& line) {
  SpriteDraw d;
  d.sprite = world().sprite("spr_brain");
  d.x = line.x + kIconDx;
  d.y = line.y + kIconDy;
  renderer().draw_sprite(d);
}

void show(const obj_text4& line, std::string_view text) {
  TextStyle style;
  style.colour = c_white;
  style.align = Align::Left;
  style.chars = g.stringpos < 0 ? 0 : static_cast<long>(g.stringpos.v);
  renderer().draw_text(line.x, line.y, text, style);
}

}  // namespace

void scrText_4(obj_text4& line, Lang l) {
  auto call = [&](F f, long id) { caption_call(f, l, id, line); };
  auto id = [](Real v) { return static_cast<long>(v.i()); };

  if (g.message4 > 0) {
    type(len(line.tankar));
    icon(line);
    show(line, line.tankar);
    call(F::Thoughts, id(g.message4));
  }
  if (g.examineswitch4 > 0) {
    icon(line);
    type(len(line.examine));
    show(line, line.examine);
    call(F::ItemRemarks, id(g.examineswitch4));
  }
  call(F::HoverLabels, id(g.item4));
  if (g.equip4 > 0) call(F::ItemNames, id(g.equip4));
  if (g.hidetext4 > 0) {
    type(len(line.hide));
    icon(line);
    show(line, line.hide);
    call(F::CloseUpRemarks, id(g.hidetext4));
  }
  if (g.redrumtext4 > 0) {
    type(len(line.redrum));
    show(line, line.redrum);
    call(F::ChantLines, id(g.redrumtext4));
  }
  if (g.nowork > 0 && line.textdraw == 1) {
    type(len(line.text));
    icon(line);
    show(line, line.text);
    call(F::RefusalRemarks, id(g.nowork));
  }
  if (g.hideinv == 0 && g.combineswitch4 > 0) {
    icon(line);
    type(len(line.combinetext) + len(line.item) + len(line.intro));
    show(line, line.combinetext + line.intro);
    call(F::CombinePrompt, 1);
    call(F::HoveredItemNames, id(g.introswitch4));
  }
  if (g.useswitch4 > 0) {
    type(len(line.use) + len(line.item) + len(line.equip));
    icon(line);
    show(line, line.use + line.item);
  }
  g.equip4 = g.marked;
  if (g.useswitch4 == 1) call(F::UsePrompt, 1);
}

void scrText_4_eng(obj_text4& line) { scrText_4(line, Lang::ENG); }
void scrText_4_ger(obj_text4& line) { scrText_4(line, Lang::GER); }
void scrText_4_esp(obj_text4& line) { scrText_4(line, Lang::ESP); }
void scrText_4_rus(obj_text4& line) { scrText_4(line, Lang::RUS); }

}  // namespace nyla::game
