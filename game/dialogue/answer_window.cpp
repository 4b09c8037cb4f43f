// The answer window with the girl's face and its two markers, and the answer choices.

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/dialogue/talk.hpp"
#include "game/texts/dialogue/dialogue_tables.hpp"

namespace nyla::game {

// Slides the answer window up and down and keeps the face, the markers and the answer texts
// attached to it. The global g.dialog drives it: 1 or 3 raises the window, 2 lowers it, and 0
// means it is fully down. The other parts read the window's position in their own steps and add
// fixed offsets. A left press on a choice finds the row for its current answer set and hands it to
// pick_answer.
NYLA_DEFINE(obj_dialogwin, .sprite = "spr_dialogwin", .depth = kWindowDepth)
NYLA_DEFINE(obj_mininylaface, .sprite = "spr_nylaminiface", .depth = kWindowPartDepth)
NYLA_DEFINE(answer_marker, .depth = kWindowPartDepth)
NYLA_DEFINE(obj_diaA, .sprite = "spr_diaA", .depth = kWindowPartDepth)
NYLA_DEFINE(obj_diaB, .sprite = "spr_diaB", .depth = kWindowPartDepth)
NYLA_DEFINE(answer_choice, .sprite = "spr_answerchoice", .depth = kChoiceDepth)

namespace {
constexpr int kBlinkAlarm = 0, kFrameAlarm = 1;
constexpr int kFaceRestFrame = 5, kFaceStartFrame = 4;
constexpr double kFaceX = 330, kMarkerY = 49, kChoiceY = 68;

Real window_y() { return read<obj_dialogwin>(&Instance::y, Real(world().view_y + kWindowDown)); }
Real window_x() { return read<obj_dialogwin>(&Instance::x, Real(world().view_x + kWindowX)); }
}  // namespace

void obj_dialogwin::create() {
  x = world().view_x + kWindowX;
  y = world().view_y + kWindowDown;
}

void obj_dialogwin::step() {
  const double top = world().view_y + kWindowRest, bottom = world().view_y + kWindowDown;
  if ((g.dialog == 1 || g.dialog == 3) && y > top)
    y -= spd;
  else if (g.dialog == 2 && y < bottom)
    y += spd;
  // The equality holds because the window starts at bottom and comes down by the same spd it went
  // up by; a different speed on the way down could step over it and leave g.dialog at 2.
  if (g.dialog == 2 && y == bottom) g.dialog = 0;
  // 1 is the request to rise. It becomes 3 while the window is still below its rest height, and 3
  // is what starts the face blinking.
  if (g.dialog == 1 && y > top) g.dialog = 3;
  x = world().view_x + kWindowX;
}

void obj_mininylaface::create() {
  image_index = kFaceStartFrame;
  image_speed = 0;
  blink = 0;
  spd = 2;
}

void obj_mininylaface::step() {
  x = window_x() + kFaceX;
  y = window_y();
  if (g.dialog == 3 && blink == 0) {
    blink = 1;
    alarm_[kBlinkAlarm] = 2;
  }
  if (g.dialog == 0) {
    image_alpha = 0;
    blink = 0;
  }
  if (g.dialog > 0) image_alpha = 1;
}

void obj_mininylaface::alarm(int n) {
  if (n == kBlinkAlarm) {
    image_index = 0;
    alarm_[kFrameAlarm] = spd.i();
  }
  // Once step() has put blink back to 0, a pending alarm ends the cycle here. Otherwise the images
  // advance every 2 ticks, and after the last one the face rests for 60, 90 or 120 ticks.
  if (n == kFrameAlarm && blink == 1) {
    if (image_index < image_number() - 1) {
      image_index += 1;
      alarm_[kFrameAlarm] = 2;
    } else {
      image_index = kFaceRestFrame;
      alarm_[kBlinkAlarm] = choose({60, 90, 120});
    }
  }
}

void answer_marker::step() {
  x = window_x() + offset_x();
  y = window_y() + kMarkerY;
}

void answer_choice::create() {
  const TalkPart* p = part();
  x = p && p->choice == Choice::B ? kChoiceBX : kChoiceAX;
  switch1 = 0;
  dialog.clear();
  show = 1;
}

void answer_choice::step() {
  y = window_y() + kChoiceY;
  const TalkPart* p = part();
  // press() and draw() both need show at 1, so this hides the choice and disarms it together. The
  // Crash family's check is whether a ZozudH line exists.
  if (p && p->kit->def->choices_disarmed && p->kit->def->choices_disarmed()) {
    show = 0;
    switch1 = 0;
  }
}

void answer_choice::press(Button b) {
  const TalkPart* p = part();
  if (b != Button::Left || !p || exists<obj_returnmenu>() || show != 1 || g.buttonpressed != 0) return;
  for (const AnswerPick& pick : p->kit->def->picks)
    if (pick.set == switch1 && pick.choice == p->choice) {
      pick_answer(*p->kit, pick);
      return;
    }
}

// Drawn whole, centred; the text drawn is the one looked up the frame before.
void answer_choice::draw() {
  const TalkPart* p = part();
  if (!p) return;
  if (show == 1 && !dialog.empty()) {
    renderer().draw_text(x + 1, y - 13, dialog,
                         TextStyle{.colour = c_black, .alpha = 0.3, .align = Align::Center});
    renderer().draw_text(x, y - 14, dialog,
                         TextStyle{.colour = c_dialogue, .alpha = 1, .align = Align::Center});
  }
  const TalkFamily& f = *p->kit->def;
  const char* stem = p->choice == Choice::A ? f.answers_a : f.answers_b;
  const long number = switch1.i();
  // The text is part of the test, so clearing or changing dialog elsewhere forces a new lookup
  // even when the set and language are the same.
  if (looked_.stem == stem && looked_.number == number && looked_.language == g.language &&
      looked_.dialog == dialog)
    return;
  dialogue_lookup(stem, g.language, number, dialog);
  looked_ = {.stem = stem, .language = g.language, .number = number, .dialog = dialog};
}

}  // namespace nyla::game
