// The row runner, the answer offer and pick, and the group resets.
#include "engine/world/api.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_controller.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/figure.hpp"

namespace nyla::game {

namespace {

// How long a finished talk waits before it lets go: release() hands the same number to the cat or
// to the room controller.
constexpr int kReleaseDelay = 2;

// An id of 0 or below is passed over, so callers need not ask whether a family has the object.
template <class F> void each_of(ObjectId obj, F&& f) {
  if (obj > 0) world().each(obj, f);
}

// Every kind but Girl counts as the other side, End and Answers too, so pass in spoken lines only.
Side side_of(TalkLine l) { return l.kind == TalkLine::Girl ? Side::Girl : Side::Other; }

// Only raises the flag and leaves the going to the object's own step. The casts let one function
// take ids of lines and of builders.
void mark(ObjectId obj) {
  each_of(obj, [](Instance& i) {
    if (auto* l = dynamic_cast<talk_line*>(&i)) l->destroy = 1;
    if (auto* b = dynamic_cast<talk_builder*>(&i)) b->destroy = 1;
  });
}

void mark_family(const TalkKit& k) {
  for (int s = 0; s < 2; ++s) {
    mark(k.ids.line[s]);
    mark(k.ids.builder[s]);
  }
  // No marker may outlive the lines it belongs to.
  each_of(k.ids.marker, [](Instance& i) { i.instance_destroy(); });
}

// Kind and group must both match: group 3 under Reset::Ch4 leaves group 3 under Reset::Ch5 alone.
void reset_groups(Reset kind, int group) {
  for (const TalkKit* k : talk_families())
    if (k->def->reset == kind && k->def->group == group) mark_family(*k);
}

void release(bool at_cat) {
  if (at_cat)
    each<midnight_parent>([](midnight_parent& c) { c.release_in(kReleaseDelay); });
  else
    each<room_controller>([](room_controller& c) { c.release_in(kReleaseDelay); });
}

void raise_pose(PoseRequest pose) {
  if (pose) each<player_parent>([&](player_parent& p) { p.*pose = 1; });
}

}  // namespace

// The number goes to every instance of the line object once the new one is made. A line of the
// same side that is still waiting to go takes the new number too, so line_number() may read
// whichever comes first.
talk_line& create_line(const TalkKit& k, TalkLine line, double x, double y) {
  const Side s = side_of(line);
  const ObjectId obj = k.ids.line[static_cast<int>(s)];
  auto& made = static_cast<talk_line&>(world().create(obj, x, y));
  each_of(obj, [&](Instance& i) { static_cast<talk_line&>(i).number() = line.n; });
  return made;
}

talk_line& start_talk(const TalkKit& k, TalkLine first, double x, double y) {
  g.hideall = 1;
  write<obj_text4>(&obj_text4::textdraw, 0);
  g.clicked = 0;
  return create_line(k, first, x, y);
}

// 0 means that no line of this side stands.
int line_number(const TalkKit& k, Side s) {
  Instance* i = world().first(k.ids.line[static_cast<int>(s)]);
  return i ? static_cast<talk_line*>(i)->line() : 0;
}

// The other speaker's line is asked before the girl's, and within a side the first fitting row in
// table order wins. A row whose `when` fails is passed over, so a later row for the same line can
// serve instead. While `pop` is not 0 nothing fires.
const TalkRow* firing_row(const TalkKit& k) {
  if (read<midnight_parent>(&midnight_parent::pop) != 0) return nullptr;
  for (Side s : {Side::Other, Side::Girl}) {
    if (!world().exists(k.ids.line[static_cast<int>(s)])) continue;
    const int n = line_number(k, s);
    const TalkLine line = s == Side::Other ? other(n) : girl(n);
    for (const TalkRow& r : rows_of(*k.def))
      if (r.moves == Moves::Press && r.line == line && (!r.when || r.when())) return &r;
  }
  return nullptr;
}

// `pop` goes up first, so that firing_row() finds nothing for a further press. The clearing must
// come before act(): the other way round it would mark the line that act() has just made.
void fire_row(const TalkKit& k, const TalkRow& r) {
  write<midnight_parent>(&midnight_parent::pop, 1);
  clear_family_group(k);
  act(k, r);
}

void act(const TalkKit& k, const TalkRow& r) {
  switch (r.next.kind) {
    case TalkLine::Other:
    case TalkLine::Girl:
      // With x_from_girl the row's x is an offset added to the player's xv, otherwise it is the
      // position itself.
      create_line(k, r.next, r.x_from_girl ? read<player_parent>(&player_parent::xv).v + r.x : r.x, r.y);
      break;
    case TalkLine::Answers:
    case TalkLine::MoreAnswers: offer_answers(k, r.next.n, r.next.kind == TalkLine::Answers); break;
    case TalkLine::End: release(k.def->release_at_cat); break;
    case TalkLine::EndAtCat: release(true); break;
    case TalkLine::None: break;
  }
  // Pose, figure and effect follow whatever came next, even None, so a row may act without leading
  // to a line.
  raise_pose(r.pose);
  if (r.figure && k.def->swap_figure) k.def->swap_figure(r.figure);
  if (r.effect) r.effect();
}

// `raise` is false for MoreAnswers, which leaves g.dialog as it stands and only changes the set on
// both choices.
void offer_answers(const TalkKit& k, int set, bool raise) {
  if (raise) g.dialog = 1;
  g.buttonpressed = 0;
  each<answer_marker>([](answer_marker& m) { m.image_index = 0; });
  for (ObjectId c : {k.ids.choice_a, k.ids.choice_b})
    each_of(c, [&](Instance& i) { static_cast<answer_choice&>(i).switch1 = set; });
}

// Clears before it creates, as fire_row() does, so that the girl's answer is not marked along with
// the old lines.
void pick_answer(const TalkKit& k, const AnswerPick& p) {
  clear_family_group(k);
  create_line(k, girl(p.line), p.x, p.y);
  if (p.choice == Choice::A)
    each<obj_diaA>([](obj_diaA& m) { m.image_index = 1; });
  else
    each<obj_diaB>([](obj_diaB& m) { m.image_index = 1; });
  g.buttonpressed = 1;
  raise_pose(p.pose);
  if (k.def->pick_lowers_window) g.dialog = 2;
  if (p.effect) p.effect();
}

// The number is a family's `group`: scrCh4CHAT(3) takes down the lines of Ziri's family, among
// others of that group.
void scrCh4CHAT(int group) { reset_groups(Reset::Ch4, group); }
void scrCh5CHAT(int group) { reset_groups(Reset::Ch5, group); }

void clear_family_group(const TalkKit& k) {
  if (k.def->reset == Reset::Own)
    mark_family(k);
  else
    reset_groups(k.def->reset, k.def->group);
}

// An unknown name returns before anything is destroyed, so the current actor stays. Otherwise each
// instance is replaced where it stood, its place being read before it goes.
void swap_actor(ObjectId current, const char* next) {
  if (current <= 0 || !next) return;
  const ObjectId obj = object_named(next);
  if (obj == kNoObject) return;
  world().each(current, [&](Instance& i) {
    const double x = i.x, y = i.y;
    i.instance_destroy();
    world().create(obj, x, y);
  });
}

}  // namespace nyla::game
