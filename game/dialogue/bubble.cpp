// Speech bubbles: the builder of each line and the one bubble script every side runs.
#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/dialogue/bubble.hpp"
#include "game/dialogue/talk.hpp"
#include "game/texts/dialogue/dialogue_tables.hpp"

namespace nyla::game {

// Builds a speech bubble around a side's line and takes it away again. A talk_builder waits for
// its alarm, then for its side's line object, and calls bubble_script once to lay out the pieces.
// The script measures the text, shifts bubble and text together to fit the limits, and only then
// adds the tail and the continue marker. The same script with build 0 clears the pieces when the
// window sinks or the builder is told to go.
NYLA_DEFINE(talk_builder, .visible = false)
NYLA_DEFINE(speak_body8, .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakbegin8, .sprite = "spr_speakbegin8", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakmiddle8, .sprite = "spr_speakmiddle8", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakend8, .sprite = "spr_speakend8", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speak8, .sprite = "spr_speak8", .depth = kBubbleDepth)
NYLA_DEFINE(speak_body, .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakbegin, .sprite = "spr_speakbegin", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakmiddle, .sprite = "spr_speakmiddle", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakend, .sprite = "spr_speakend", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speak, .sprite = "spr_speak", .depth = kBubbleDepth)
NYLA_DEFINE(fading_piece, .depth = kBubbleDepth)
NYLA_DEFINE(obj_speak4, .sprite = "spr_speak4", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakmiddle4, .sprite = "spr_speakmiddle4", .depth = kBubbleDepth)
NYLA_DEFINE(obj_speakend4, .sprite = "spr_speakend4", .depth = kBubbleDepth)

void fading_piece::step() {
  if (image_alpha < 1) fade_in(*this, rate());
}

namespace {

constexpr int kArmAlarm = 0;

// body reaches the begin, middle and end pieces as one group for moving and removing. The tail is
// handled by its own id.
struct Pieces {
  ObjectId body, begin, middle, end, tail;
};

Pieces pieces_of(PieceSet s) {
  if (s == PieceSet::Other)
    return {speak_body8::object_id(), obj_speakbegin8::object_id(), obj_speakmiddle8::object_id(),
            obj_speakend8::object_id(), obj_speak8::object_id()};
  return {speak_body::object_id(), obj_speakbegin::object_id(), obj_speakmiddle::object_id(),
          obj_speakend::object_id(), obj_speak::object_id()};
}

// Girl and Cat take the speaker's position at the moment the bubble is built; Fixed uses the x in
// the table, such as 212 for Death.
double tail_x(const Tail& t) {
  switch (t.at) {
    case TailAt::Girl: return read<player_parent>(&player_parent::xv);
    case TailAt::Cat: return read<midnight_parent>(&midnight_parent::xv);
    case TailAt::Fixed: break;
  }
  return t.x;
}

const BubbleLines* bubble_row(const TalkSide& s, int line) {
  for (const BubbleLines& b : s.bubbles)
    if (line >= b.from && line <= b.to) return &b;
  return nullptr;
}

}  // namespace

// A width of 100 gives 3.125, so 3 middles and an end piece at x + 96; 112 gives 3.5 and rounds up
// to 4. A width of zero or less gives no middles and puts the end piece at x.
BubbleSpan bubble_span(double x, double text_width) {
  const int n = static_cast<int>(std::lround(std::max(text_width, 0.0) / 32));
  return {.middles = n, .end_x = x + 32 * n};
}

// With a limit of 750 counted from the view and view_x at 200, the result is 950 in room
// coordinates, the same space as the pieces' x.
double bubble_right_limit(const TalkSide& s) {
  return s.right_limit + (s.limit_from_view ? static_cast<double>(world().view_x) : 0.0);
}

void bubble_script(const TalkKit& k, Side side, Instance& builder, int build, int, int tail, int marker) {
  const TalkSide& s = k.side(side);
  const Pieces p = pieces_of(s.pieces);
  if (build == 0) {
    // The tails go, and the rest of the set's bubble with them.
    world().each(p.tail, [](Instance& i) { i.instance_destroy(); });
    world().each(p.body, [](Instance& i) { i.instance_destroy(); });
    return;
  }
  const ObjectId measured = k.ids.line[static_cast<int>(side)];
  auto* line = static_cast<talk_line*>(world().first(measured));
  const double bx = builder.x, by = builder.y;
  // The line's whole text as its next draw will hold it: the same text it looked up when it
  // was drawn in its creation frame, and right too for a line made between frames.
  std::string text = line ? line->dialog : std::string();
  // Without a line object the text stays empty and the bubble gets the width of an empty string.
  if (line) dialogue_lookup(s.texts, g.language, line->line(), text);
  const BubbleSpan layout = bubble_span(bx, renderer().text_width(text));
  Instance& begin = world().create(p.begin, bx, by);
  for (int i = 1; i <= layout.middles; ++i) world().create(p.middle, bx + 32 * i, by);
  Instance& end = world().create(p.end, layout.end_x, by);
  // Past the right limit the set's bubble and the text move left; never past the view's
  // left edge, so the start of a line always shows.
  double d = std::max<double>(0.0, end.x - bubble_right_limit(s));
  // With the end piece 50 past the limit but the begin piece only 30 from the view's left edge, d
  // is 30. A begin piece already left of the view makes d negative, which moves everything right
  // until it is at the edge.
  d = std::min<double>(d, begin.x - world().view_x);
  if (d != 0) {
    // Pieces and text must move by the same d, or the text would no longer sit inside its bubble.
    world().each(p.body, [&](Instance& i) { i.x -= d; });
    world().each(measured, [&](Instance& i) { i.x -= d; });
  }
  if (tail != 0)
    for (const Tail& t : s.tails)
      if (t.choice == tail) {
        // Created after the shift, the tail keeps the x from tail_x and still points at the
        // speaker when the bubble has moved.
        world().create(p.tail, tail_x(t), begin.y + 30);
        break;
      }
  // end.x is read after the shift, so the marker follows the moved end piece. An id of 0 or less
  // means there is no marker to create.
  if (marker == 1 && k.ids.marker > 0) world().create(k.ids.marker, end.x + kMarkerDx, end.y + kMarkerDy);
}

void talk_builder::create() {
  once = 1;
  go = 0;
  destroy = 0;
  // step() builds nothing until this alarm sets go.
  alarm_[kArmAlarm] = 1;
}

void talk_builder::alarm(int n) {
  if (n == kArmAlarm) go = 1;
}

void talk_builder::step() {
  const TalkPart* p = row<TalkPart>();
  if (!p) return;
  const TalkKit& k = *p->kit;
  const TalkSide& s = k.side(p->side);
  if (go == 1) {
    if (world().exists(k.ids.line[static_cast<int>(p->side)])) {
      // once drops to 0 only after a bubble is built, so a line number without a row is tried
      // again on the next step, while a finished bubble is not laid out twice.
      if (once == 1) {
        const int line = line_number(k, p->side);
        if (const BubbleLines* b = bubble_row(s, line)) {
          bubble_script(k, p->side, *this, 1, 0, b->tail, shows_marker(*k.def, p->side, line) ? 1 : 0);
          once = 0;
        }
      }
    } else if (s.clears_when_window_sinks && g.dialog == 2) {
      // This runs on each step while the window sinks and the line is gone; with the pieces
      // already removed it has nothing left to destroy.
      bubble_script(k, p->side, *this, 0, 0, 0, 0);
    }
  }
  // This does not wait for go, so a builder can be dismissed before its alarm. The pieces go first
  // because they are separate instances and would outlive the builder.
  if (destroy == 1) {
    bubble_script(k, p->side, *this, 0, 0, 0, 0);
    instance_destroy();
  }
}

}  // namespace nyla::game
