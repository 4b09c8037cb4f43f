// The line objects of every family.
#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/bubble.hpp"
#include "game/dialogue/talk.hpp"
#include "game/texts/dialogue/dialogue_tables.hpp"

namespace nyla::game {

NYLA_DEFINE(talk_line, .depth = kLineDepth)
NYLA_DEFINE(speak_line, .depth = kLineDepth)
NYLA_DEFINE(nyla_line, .depth = kLineDepth)

namespace {

constexpr int kDrawDelayAlarm = 0, kDrawDelay = 5;
// The countdown drops from 80 by one a step. A held left button counts only strictly between 30
// and 70, so the first ten steps ignore it, and the jump to 30 cannot repeat itself.
constexpr double kStartTime = 80, kSkipFrom = 70, kSkipTo = 30, kActAt = 5, kHideBelow = 10;

void show_choices(const TalkKit& k, double show) {
  for (ObjectId c : {k.ids.choice_a, k.ids.choice_b})
    if (c > 0) world().each(c, [&](Instance& i) { static_cast<answer_choice&>(i).show = show; });
}

}  // namespace

// A line starts with number 0, which holds the countdown at 80 until its creator writes the real
// number. The hooks run first because `place` may move x, and the bubble builder's position is
// taken from it.
void talk_line::create() {
  const TalkPart* p = part();
  if (!p) return;
  const TalkSide& s = p->kit->side(p->side);
  if (s.created) s.created(*this);
  if (s.place) s.place(*this);
  number() = 0;
  dialog.clear();
  stringpos = 0;
  messagetime = kStartTime;
  destroy = 0;
  go = 0;
  // Vorur's own line has a bubble script but no builder.
  if (const ObjectId b = p->kit->ids.builder[static_cast<int>(p->side)]; b > 0)
    world().create(b, x - kBubbleTextDx, y);
  alarm_[kDrawDelayAlarm] = kDrawDelay;
}

void talk_line::alarm(int n) {
  if (n == kDrawDelayAlarm) go = 1;
}

void talk_line::step() {
  const TalkPart* p = part();
  if (!p) return;
  const TalkKit& k = *p->kit;
  const bool other_side = p->side == Side::Other;
  if (number() > 0) {
    messagetime -= 1;
    if (world().mouse_check(Button::Left) && messagetime > kSkipTo && messagetime < kSkipFrom) {
      messagetime = kSkipTo;
      stringpos = static_cast<double>(utf8::length(dialog));
    }
  }
  if (messagetime < 0) {
    // Reset to 0, the countdown falls to -1 again on the next step, so a finished line of the
    // other speaker shows the choices anew each step.
    messagetime = 0;
    if (other_side) show_choices(k, 1);
  }
  const int n = line();
  if (keeps_window_down(k.side(p->side), n)) g.dialog = 2;
  if (other_side && messagetime > 0 && messagetime < kHideBelow) show_choices(k, 0);
  // Whole steps down from 80 or from 30 meet 5 exactly once, so a line acts on its row once. Press
  // and Holds rows do nothing here.
  if (messagetime == kActAt && n > 0) {
    if (const TalkRow* r = row_of(*k.def, other_side ? other(n) : girl(n))) {
      if (r->moves == Moves::Choice) offer_answers(k, r->next.n, r->next.kind == TalkLine::Answers);
      if (r->moves == Moves::Step) act(k, *r);
    }
  }
  if (destroy == 1) instance_destroy();
}

// The lookup follows the drawing: a frame draws the text looked up the frame before.
void talk_line::draw() {
  const TalkPart* p = part();
  if (!p) return;
  if (go == 1 && !dialog.empty()) {
    // Counting UTF-8 characters walks the whole text, so the length is kept until the text
    // changes.
    if (dialog != counted_) {
      counted_ = dialog;
      counted_length_ = utf8::length(dialog);
    }
    const double length = static_cast<double>(counted_length_);
    // A line typed out is drawn whole (-1), which spares the renderer counting its characters.
    auto typed = [&] {
      const long n = stringpos.i();
      return static_cast<double>(n) >= length ? -1L : n;
    };
    renderer().draw_text(x + 1, y + 1, dialog, TextStyle{.colour = c_black, .alpha = 0.2, .chars = typed()});
    if (stringpos < length) stringpos += 1;
    renderer().draw_text(x, y, dialog, TextStyle{.colour = c_dialogue, .alpha = 1, .chars = typed()});
  }
  // Looked up again only when the line, the language or the text itself changed.
  if (dialog.empty() || line() != looked_line_ || g.language != looked_language_) {
    // A line whose text comes back empty is looked up again every frame, since the test above
    // takes empty as not yet found.
    dialogue_lookup(p->kit->side(p->side).texts, g.language, line(), dialog);
    looked_line_ = line();
    looked_language_ = g.language;
  }
}

}  // namespace nyla::game
