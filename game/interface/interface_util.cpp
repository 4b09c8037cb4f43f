/*
 * Gives the interface's objects their shared sound, pointer, alpha, pose and language helpers.
 * They keep nothing between calls except PointerMemo, which stores its last answer with the values
 * it was tested on.
 */
#include "game/interface/interface_util.hpp"

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

void play_ui_sound(std::string_view sound) {
  if (g.sound_on == 1) audio().play(world().sound(sound), false);
}

bool pointer_over(const Instance& i) {
  const World& w = world();
  return i.gui ? i.bbox_contains(w.gui_mouse_x(), w.gui_mouse_y())
               : i.bbox_contains(w.mouse_x(), w.mouse_y());
}

bool pointer_over_any(ObjectId obj) {
  for (const Instance* i : world().members(obj))
    if (i->active() && pointer_over(*i)) return true;
  return false;
}

bool PointerMemo::test(const Instance& i, double px, double py) {
  const SpriteId box = box_of(i);
  over_ = i.bbox_contains(px, py);
  // A box picture past the table's end may yet be added: no answer is kept for it.
  const SpriteTable* sprites = world().assets().sprites;
  // kUnknown matches no box, so the next call to over() tests again instead of returning `over_`.
  box_ = sprites && sprites->get(box) ? box : kUnknown;
  px_ = px;
  py_ = py;
  x_ = i.x.v;
  y_ = i.y.v;
  xscale_ = i.image_xscale.v;
  yscale_ = i.image_yscale.v;
  return over_;
}

void set_alpha_all(ObjectId obj, double alpha) {
  for (Instance* i : world().members(obj))
    if (i->active()) i->image_alpha = alpha;
}

void ask_stand() { write<player_parent>(&player_parent::stand, 1); }

// The enum's own values serve as columns, so reordering Lang would shift every word table read
// this way. Russian is column 3 here but frame 2 in language_frame, so the two are not
// interchangeable.
int language_column() { return static_cast<int>(lang_from_code(g.language).value_or(Lang::ENG)); }

int language_frame() {
  const std::optional<Lang> l = lang_from_code(g.language);
  if (!l) return 0;
  switch (*l) {
    case Lang::ENG: return 0;
    case Lang::GER: return 1;
    case Lang::RUS: return 2;
    case Lang::ESP: return 3;
  }
  return 0;
}

}  // namespace nyla::game
