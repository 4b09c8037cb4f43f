#pragma once
// Small helpers the interface's objects share.
#include <limits>
#include <string_view>

#include "engine/world/instance.hpp"
#include "engine/world/world.hpp"
#include "game/core/object_names.hpp"

namespace nyla::game {

// Plays a sound of the interface while sounds are on.
void play_ui_sound(std::string_view sound);

// Whether the pointer is over the instance's box, in the coordinates it is hit in.
bool pointer_over(const Instance& i);
// Whether it is over any instance of the object (or a descendant); false for no object.
bool pointer_over_any(ObjectId obj);

// Where the pointer is, in room and in interface coordinates.
struct Pointer {
  double x = 0, y = 0, gui_x = 0, gui_y = 0;
};
inline Pointer pointer() {
  const World& w = world();
  return {.x = w.mouse_x(), .y = w.mouse_y(), .gui_x = w.gui_mouse_x(), .gui_y = w.gui_mouse_y()};
}

// pointer_over for one instance asked every frame: the answer is kept with everything the
// test reads (the pointer in the instance's coordinates, its place, its scales and the row of
// its box picture, whose rows never change once loaded) and given again while all of it is
// the same.
class PointerMemo {
 public:
  bool over(const Instance& i, const Pointer& p) {
    const double px = i.gui ? p.gui_x : p.x, py = i.gui ? p.gui_y : p.y;
    if (box_of(i) == box_ && px == px_ && py == py_ && i.x.v == x_ && i.y.v == y_ &&
        i.image_xscale.v == xscale_ && i.image_yscale.v == yscale_)
      return over_;
    return test(i, px, py);
  }
  bool over(const Instance& i) { return over(i, pointer()); }

 private:
  static SpriteId box_of(const Instance& i) { return i.mask_index != kNone ? i.mask_index : i.sprite_index; }
  bool test(const Instance& i, double px, double py);
  // No box picture has this row: nothing is kept.
  static constexpr SpriteId kUnknown = std::numeric_limits<SpriteId>::min();
  SpriteId box_ = kUnknown;
  double px_ = 0, py_ = 0, x_ = 0, y_ = 0, xscale_ = 0, yscale_ = 0;
  bool over_ = false;
};

// Writes the alpha of every active instance of the object (and its descendants), as a write
// through the object's name does, without the copy of the list such a write makes for callers
// that may create or remove.
void set_alpha_all(ObjectId obj, double alpha);

// The standing pose, when the girl's tracker exists.
void ask_stand();

// The frame of a picture with one frame per language: "ENG" 0, "GER" 1, "RUS" 2, "ESP" 3.
int language_frame();
// The column of a word table in the order "ENG", "GER", "ESP", "RUS"; an unknown code reads "ENG".
int language_column();

}  // namespace nyla::game
