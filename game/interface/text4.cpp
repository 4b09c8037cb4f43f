// The caption line's life: which family wins, how long a caption lasts, where it stands.
#include "game/interface/text4.hpp"

#include <initializer_list>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/interface/caption_calls.hpp"

namespace nyla::game {

namespace {

using Key = Real Globals::*;

void clear(std::initializer_list<Key> keys) {
  for (Key k : keys) g.*k = 0;
}

// The families in the order they rank, each with what it switches off when it wins. The
// combine prompt keeps the hovered item and equip4, which it shows; the use prompt keeps
// equip4 and the hover label, and only its prompt switch goes when another family wins.
struct Rank {
  Key on;
  std::vector<Key> off;
  bool ends_refusal;
};
const std::vector<Rank>& ranks() {
  static const std::vector<Rank> r = {
      {&Globals::message4,
       {&Globals::hidetext4, &Globals::redrumtext4, &Globals::examineswitch4, &Globals::combineswitch4,
        &Globals::useswitch4, &Globals::introswitch4, &Globals::equip4, &Globals::item4},
       true},
      {&Globals::hidetext4,
       {&Globals::message4, &Globals::redrumtext4, &Globals::examineswitch4, &Globals::combineswitch4,
        &Globals::useswitch4, &Globals::introswitch4, &Globals::equip4, &Globals::item4},
       false},
      {&Globals::redrumtext4,
       {&Globals::message4, &Globals::hidetext4, &Globals::examineswitch4, &Globals::combineswitch4,
        &Globals::useswitch4, &Globals::introswitch4, &Globals::equip4, &Globals::item4},
       false},
      {&Globals::examineswitch4,
       {&Globals::message4, &Globals::hidetext4, &Globals::redrumtext4, &Globals::combineswitch4,
        &Globals::useswitch4, &Globals::introswitch4, &Globals::equip4, &Globals::item4},
       false},
      {&Globals::combineswitch4,
       {&Globals::message4, &Globals::hidetext4, &Globals::redrumtext4, &Globals::examineswitch4,
        &Globals::useswitch4, &Globals::item4},
       false},
      {&Globals::useswitch4,
       {&Globals::message4, &Globals::hidetext4, &Globals::redrumtext4, &Globals::examineswitch4,
        &Globals::combineswitch4, &Globals::introswitch4},
       false},
  };
  return r;
}

}  // namespace

NYLA_DEFINE(obj_text4)

void caption_thought(int id) {
  g.message4 = id;
  g.messagetime = kCaptionTime;
  g.stringpos = 0;
  write<obj_text4>(&obj_text4::textdraw, 0);
}

void caption_no_refusal() { write<obj_text4>(&obj_text4::textdraw, 0); }

void caption_refusal() {
  g.nowork += 1;
  write<obj_text4>(&obj_text4::textdraw, 1);
  g.stringpos = 0;
  g.messagetime = kCaptionTime;
}

void obj_text4::create() {
  x = world().view_x + kCaptionX;
  y = world().view_y + kCaptionY;
  g.stringpos = 0;
  g.messagetime = kCaptionTime;
  clear({&Globals::message4, &Globals::examineswitch4, &Globals::hidetext4, &Globals::redrumtext4,
         &Globals::combineswitch4, &Globals::useswitch4, &Globals::combine4, &Globals::equip4,
         &Globals::item4, &Globals::use4});
}

void obj_text4::alarm(int n) {
  if (n == 0) once = 0;
}

void obj_text4::step() {
  const double vx = world().view_x, vy = world().view_y;
  x = vx + kCaptionX;
  y = vy + kCaptionY;

  const bool timed =
      g.message4 > 0 || g.hidetext4 > 0 || g.redrumtext4 > 0 || g.examineswitch4 > 0 || textdraw == 1;
  if (timed) {
    rita = 1;
    g.messagetime -= 1;
  }
  // An item in hand keeps whatever shows.
  if (g.use4 > 0) g.messagetime = kCaptionTime;
  // A caption with no time left goes, also one still on when something wrote the timer to 0
  // (a close-up opening over a remark): counted below 0 it would otherwise stay for good.
  if (g.messagetime <= 0) {
    rita = 0;
    textdraw = 0;
    g.stringpos = 0;
    clear({&Globals::message4, &Globals::examineswitch4, &Globals::hidetext4, &Globals::redrumtext4,
           &Globals::combineswitch4, &Globals::useswitch4, &Globals::use4});
    g.messagetime = 0;
  }

  if (g.message4 == 0) tankar.clear();
  if (g.examineswitch4 == 0) examine.clear();
  if (g.combineswitch4 == 0) combinetext.clear();
  if (g.useswitch4 == 0) use.clear();
  if (g.hidetext4 == 0) hide.clear();
  if (g.redrumtext4 == 0) redrum.clear();

  if (g.nowork > 15) g.nowork = 1;

  // The chant line stands centred on the screen and types out from its left end.
  if (g.redrumtext4 > 0) {
    if (once == 0) {
      x = vx + kCaptionCentreX;
      const double w = renderer().text_width(redrum);
      if (w > 0) x -= w / 2;
      once = 1;
      alarm_[0] = 1;
    }
  } else {
    x = vx + kCaptionX;
  }

  // The answer window takes the screen.
  if (g.dialog > 0) {
    textdraw = 0;
    rita = 0;
    g.messagetime = 0;
    clear({&Globals::message4, &Globals::examineswitch4, &Globals::hidetext4, &Globals::redrumtext4,
           &Globals::combineswitch4, &Globals::combine4, &Globals::useswitch4, &Globals::use4,
           &Globals::introswitch4, &Globals::equip4, &Globals::item4});
  }

  // A refusal ends the item's use and every family but the item remark.
  if (textdraw == 1) {
    clear({&Globals::message4, &Globals::combineswitch4, &Globals::combine4, &Globals::use4,
           &Globals::useswitch4, &Globals::equip4, &Globals::item4, &Globals::introswitch4,
           &Globals::redrumtext4, &Globals::hidetext4});
  }

  for (const Rank& r : ranks()) {
    if (!(g.*r.on > 0)) continue;
    for (Key k : r.off) g.*k = 0;
    if (r.ends_refusal) textdraw = 0;
    break;
  }
}

void obj_text4::draw_gui() {
  if (rita != 1) return;
  if (const std::optional<Lang> l = caption_language(g.language)) scrText_4(*this, *l);
}

}  // namespace nyla::game
