/*
 * Runs the pressable places of a room: it tells whether the pointer is over one, shows its label,
 * and answers a press with an exit, a talk, a thought or an item's effect. A hotspot reads its
 * behaviour from its HotspotDef row and the state picked by state(). The Immediate kind answers
 * within the press; the Walk kind stores its id in g.clicked, shows an eye, and answers in
 * arrive() once the girl stands at xx, yy. Alarms carry the delayed parts: hand-off, double click,
 * counter and poses. The hover test is shared, its result kept in one item_parent4.
 */
#include "game/interface/hotspot.hpp"

#include <algorithm>
#include <string>

#include "engine/core/utf8.hpp"
#include "engine/world/api.hpp"
#include "game/characters/cat.hpp"
#include "game/characters/player.hpp"
#include "game/characters/waypoints.hpp"
#include "game/core/globals.hpp"
#include "game/core/room_change.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"

namespace nyla::game {

NYLA_DEFINE(item_parent4)
NYLA_DEFINE(obj_eye, .sprite = "spr_eye", .depth = -500)
NYLA_DEFINE(hotspot)

bool girl_stands_at(double px, double py) {
  const player_parent* p = the<player_parent>();
  return p && p->xv == px && p->yv == py;
}

int sane_or_insane() { return g.insanemode == 1 ? 1 : 0; }

void follow_depth_line(Instance& self, const DepthLine& line) {
  if (line.y <= 0) return;
  if (const player_parent* p = the<player_parent>()) self.depth = p->yv < line.y ? line.above : line.below;
}

// --- the base ------------------------------------------------------------------------

void item_parent4::find_keeper() {
  const World& w = world();
  // Two census values are kept: the overall one tells kept_hover when to come here, and the hot
  // spots' own one spares the search when something else came or went.
  keeper_census_ = w.census();
  const std::uint64_t spots = w.census(object_id());
  if (keeper_ && keeper_spots_census_ == spots) return;
  keeper_ = the<item_parent4>();  // this one is active, so there is a first
  keeper_spots_census_ = spots;
}

item_parent4::Hover& item_parent4::kept_hover() {
  if (!keeper_ || keeper_census_ != world().census()) find_keeper();
  return keeper_->hover_;
}

// Inline in the step: most asks find the answer kept.
inline bool item_parent4::pointer_over_spots() {
  const World& w = world();
  const Hover& h = kept_hover();
  // The kept answer holds for one frame, one census and one view position; outside a frame the
  // spots are tested afresh.
  if (w.in_frame() && h.frame == w.frame_count() && h.census == w.census() && h.view_x == w.view_x.v &&
      h.view_y == w.view_y.v)
    return h.over;
  return test_spots();
}

bool item_parent4::over_any_spot() {
  const Pointer p = pointer();
  for (Instance* i : world().members(item_parent4::object_id()))
    if (i->active() && static_cast<item_parent4*>(i)->pointer_over_me(p)) return true;
  return false;
}

bool item_parent4::test_spots() {
  const World& w = world();
  kept_hover() = {.frame = w.frame_count(),
                  .census = w.census(),
                  .view_x = w.view_x.v,
                  .view_y = w.view_y.v,
                  .over = over_any_spot() || pointer_over_any(midnight_click::object_id())};
  return kept_hover().over;
}

void item_parent4::step() {
  if (pointer_over_spots()) return;
  g.item4 = 0;
  // Puts stringpos at the end of the use prompt and the item's name. Characters are counted, not
  // bytes: a six-letter Cyrillic name is 12 bytes in UTF-8 but counts 6.
  if (g.use4 > 0)
    if (const obj_text4* line = the<obj_text4>())
      g.stringpos = static_cast<double>(utf8::length(line->use) + utf8::length(line->equip));
}

// --- the eye -------------------------------------------------------------------------

namespace {
constexpr double kBob = 0.2;  // pixels a step, 20 steps each way
constexpr double kBlinkSpeed = 0.5;
}  // namespace

void obj_eye::create() {
  image_speed = kBlinkSpeed;
  // Upwards first: 20 steps of 0.2 make 4 pixels, then alarms 0 and 1 set each other in turn and
  // bring it back the same way.
  set_vspeed(-kBob);
  alarm_[10] = 10;
  alarm_[0] = 20;
  // After 300 steps the eye starts to fade by 0.1 a step; as it goes, step() clears g.clicked, so
  // a walk that never arrives does not stay pending.
  alarm_[2] = 300;
  destroy = 0;
  fade = 0;
  watching = 0;
  // Nothing is pending while the return-to-menu dialog is open.
  if (exists_named("obj_returnmenu")) instance_destroy();
}

void obj_eye::alarm(int n) {
  switch (n) {
    case 0:
      set_vspeed(kBob);
      alarm_[1] = 20;
      break;
    case 1:
      set_vspeed(-kBob);
      alarm_[0] = 20;
      break;
    case 2: fade = 1; break;
    case 10:
      image_index = 0;
      image_speed = 0;
      alarm_[11] = choose({60, 90});
      break;
    case 11:
      image_index = 0;
      image_speed = kBlinkSpeed;
      alarm_[10] = 10;
      break;
    default: break;
  }
}

void obj_eye::step() {
  // The pending press goes with the eye.
  if (destroy == 1 || g.clicked == 0 || g.hideall == 1) {
    g.clicked = 0;
    instance_destroy();
    return;
  }
  // A caption has begun to type.
  if (g.stringpos < 7) watching = 1;
  // Needs stringpos to have been below 7 during the eye's life, so a caption already typed out
  // does not end it; a new one does as it passes 7, once messagetime is below 118.
  if (watching == 1 && g.stringpos > 6 && g.stringpos < 8 && g.messagetime < 118) destroy = 1;
  if (fade == 1) {
    image_alpha -= 0.1;
    if (image_alpha <= 0) destroy = 1;
  }
}

// --- the contract --------------------------------------------------------------------

namespace {
const HotspotDef kNoHotspot{};
}  // namespace

const HotspotDef& hotspot::def() const {
  const HotspotDef* r = row<HotspotDef>();
  return r ? *r : kNoHotspot;
}

const HotspotState& hotspot::current() const {
  static const HotspotState nothing{};
  const std::vector<HotspotState>& s = def().states;
  if (s.empty()) return nothing;
  // A state out of range takes the nearest one: with three states, 5 gives index 2 and -1 gives 0.
  return s[static_cast<std::size_t>(std::clamp(state(), 0, static_cast<int>(s.size()) - 1))];
}

void hotspot::create() {
  xx = def().xx;
  yy = def().yy;
  clicked.fill(0);
  dbclick = g.dbmax;
  if (def().xscale != 1) image_xscale = def().xscale;
}

void hotspot::fields(FieldVisitor& v) {
  item_parent4::fields(v);
  v("xx", xx);
  v("yy", yy);
  v("dbclick", dbclick);
  v("clicked", clicked[0]);
  for (std::size_t i = 1; i < clicked.size(); ++i) v("clicked" + std::to_string(i), clicked[i]);
}

namespace {
Real& counter_of(hotspot& h) {
  return h
      .clicked[static_cast<std::size_t>(std::clamp(h.state(), 0, static_cast<int>(h.clicked.size()) - 1))];
}
}  // namespace

void hotspot::say_next_thought() {
  const std::vector<int>& t = current().thoughts;
  if (t.empty()) return;
  Real& n = counter_of(*this);
  // The counter may be negative or past the end of this state's list: with three thoughts, 4 gives
  // index 1 and -1 gives 0.
  const std::size_t at = static_cast<std::size_t>(std::max(0, n.i())) % t.size();
  const std::vector<PoseRequest>& poses = current().poses;
  thought_pose_ = at < poses.size() ? poses[at] : nullptr;
  caption_thought(t[at]);
  // A walking hot spot moves on at once; an immediate one a few frames later, so that a
  // press that comes too soon shows the same thought again.
  if (def().kind == HotspotKind::Walk) {
    n = static_cast<double>((at + 1) % t.size());
    if (def().shared_cycle)
      world().each(object_index(), [&](Instance& i) { static_cast<hotspot&>(i).clicked = clicked; });
  } else {
    alarm_[0] = def().counter_frames;
  }
}

bool hotspot::start_state_talk() {
  const TalkStart& t = current().talk;
  if (!t.family) return false;
  // The result tells that the state has a talk, not that one began: when talk_family finds no kit,
  // answer() still says no thought.
  if (const TalkKit* k = talk_family(t.family)) start_talk(*k, t.first, t.x, t.y);
  return true;
}

void hotspot::answer() {
  // An exit wins over a talk, and a talk over thoughts; the first one the state has is the whole
  // answer.
  if (const HotspotState& s = current(); s.exit != Rm::none) {
    exit_to_room(s.exit);
    if (!s.exit_keeps_caption) write<obj_text4>(&obj_text4::textdraw, 0);
    return;
  }
  if (!start_state_talk()) say_next_thought();
}

void hotspot::accepted(const AcceptedItem& a) {
  if (a.thought > 0) caption_thought(a.thought);
  if (a.effect) a.effect(*this);
}

void hotspot::hand_off() {
  // Comes from the alarm walk_press set, a step after the press put `waypoint` at 0; the player
  // gets her target here.
  if (!exists<obj_player>()) return;
  g.waypoint = 1;
  write<obj_player>(&obj_player::xx, xx);
  write<obj_player>(&obj_player::yy, yy);
}

void hotspot::ask_pose(PoseRequest pose, int n) {
  if (!pose) return;
  if (n == def().pose_alarm)
    answer_pose_ = pose;
  else
    refusal_pose_ = pose;
  alarm_[n] = 1;
}

void hotspot::alarm(int n) {
  const HotspotDef& d = def();
  if (d.kind == HotspotKind::Walk && n == d.hand_off_alarm) {
    hand_off();
    return;
  }
  if (n == kDoubleClickAlarm && d.double_click) {
    if (dbclick > 0) {
      // Counts from dbmax down to 0, one a step, then returns to dbmax, which stands for no press
      // pending. A second press in between finds dbclick below dbmax and leaves the room at once.
      dbclick -= 1;
      alarm_[kDoubleClickAlarm] = 1;
    } else {
      dbclick = g.dbmax;
    }
    return;
  }
  if (n == 0 && d.kind == HotspotKind::Immediate) {
    const std::size_t size = current().thoughts.size();
    // A shared cycle moves on from its first instance's counter, into every instance.
    hotspot* first = d.shared_cycle ? static_cast<hotspot*>(world().first(object_index())) : this;
    Real& c = counter_of(first ? *first : *this);
    if (size > 0) c = static_cast<double>((static_cast<std::size_t>(std::max(0, c.i())) + 1) % size);
    if (d.shared_cycle && first)
      world().each(object_index(), [&](Instance& i) { static_cast<hotspot&>(i).clicked = first->clicked; });
  }
  // The counter branch above does not return, so a row can use alarm 0 for a pose as well.
  if (n == d.pose_alarm && answer_pose_) write<player_parent>(answer_pose_, 1);
  if (n == d.refusal_alarm && refusal_pose_) write<player_parent>(refusal_pose_, 1);
}

const AcceptedItem* hotspot::taken_item() const {
  // The first fitting entry wins, so an entry with a condition has to come before one for the same
  // item without.
  for (const AcceptedItem& a : def().accepts)
    if (g.marked == a.item && (!a.when || a.when())) return &a;
  return nullptr;
}

void hotspot::refuse() {
  // The item stays in hand: use4 and marked are not cleared, while the press itself is used up.
  caption_refusal();
  g.clicked = 0;
}

void hotspot::press(Button b) {
  if (b == Button::Left) user_event(0);
}

// A press by program (another object passes its presses on) takes the same road.
void hotspot::user_event(int n) {
  if (n != 0 || !takes_press() || (def().presses_when && !def().presses_when())) return;
  if (def().kind == HotspotKind::Walk)
    walk_press();
  else
    immediate_press();
}

void hotspot::walk_press() {
  if (g.hideinv == 1 && g.hideall == 0) {
    if (def().double_click && current().exit != Rm::none) {
      if (dbclick == g.dbmax)
        alarm_[kDoubleClickAlarm] = 1;
      else if (dbclick < g.dbmax)
        exit_to_room(current().exit);
    }
    g.waypoint = 0;
    alarm_[def().hand_off_alarm] = 1;
    g.clicked = def().id;
    nyla::create<obj_smallwaypoint>(xx, yy);
  }
  write<obj_eye>(&obj_eye::destroy, 1);
  if (girl_stands_at(xx, yy)) g.movable = 0;
}

void hotspot::immediate_press() {
  if (!(g.hideinv == 1 && g.hideall == 0)) return;
  const HotspotDef& d = def();
  if (g.use4 == 0 || d.items_pass) {
    // Cleared because an exit or a talk sets no thought pose, and one from an earlier thought
    // would still be there.
    thought_pose_ = nullptr;
    answer();
    if (const PoseRequest pose = pose_after_answer()) write<player_parent>(pose, 1);
    return;
  }
  if (d.still_for_items) {
    if (g.stoppedmoving != 1 || g.marked <= 0) return;
    g.movable = 0;
  }
  if (const AcceptedItem* a = taken_item()) {
    // Comes after taken_item(), which reads `marked`, and before the effect, so that values the
    // effect sets are kept.
    g.use4 = g.useswitch4 = g.item4 = g.marked = g.equip4 = 0;
    accepted(*a);
    return;
  }
  refuse();
  if (d.still_for_items)
    ask_pose(current().refusal_pose, d.refusal_alarm);
  else if (current().refusal_pose)
    write<player_parent>(current().refusal_pose, 1);
}

void hotspot::arrive() {
  const HotspotDef& d = def();
  if (g.clicked != d.id || g.stoppedmoving != 1 || !girl_stands_at(xx, yy) || arrival_waits()) return;
  const bool in_hand = g.use4 > 0 && (!d.needs_mark || g.marked > 0);
  // With the item put away here, use4 is 0 and the plain answer below runs; in_hand keeps its
  // earlier value.
  if (in_hand && current().any_item_answers) g.use4 = g.useswitch4 = g.item4 = g.marked = g.equip4 = 0;
  // Pressed where she stands, she arrives before the button is up: the release must not hand
  // the answered press back, or the hot spot would answer it twice.
  if (g.use4 == 0 || in_hand)
    each<obj_player>([&](obj_player& p) {
      if (p.thething == d.id) p.thething = 0;
    });
  if (g.use4 == 0 || d.items_pass) {
    // Cleared before the answer, since step() calls arrive() again as long as g.clicked holds this
    // id.
    g.clicked = 0;
    thought_pose_ = nullptr;
    answer();
    ask_pose(pose_after_answer(), d.pose_alarm);
  } else if (!in_hand) {
    // Use mode is on but the needed mark is not there yet: g.clicked stays, and the next step
    // tries again.
    return;
  } else if (const AcceptedItem* a = taken_item()) {
    g.use4 = g.useswitch4 = g.item4 = g.marked = g.equip4 = 0;
    g.clicked = 0;
    thought_pose_ = nullptr;
    accepted(*a);
    ask_pose(pose_after_answer(), d.pose_alarm);
  } else {
    refuse();
    ask_pose(current().refusal_pose, d.refusal_alarm);
    write<player_parent>(&player_parent::direction, d.refusal_facing >= 0 ? d.refusal_facing : facing());
    return;
  }
  write<player_parent>(&player_parent::direction, facing());
}

// The gamepad's hook of the hot spots: this chapter gives it no body (nothing sets `gp` to 1).
void scrGamepadUI(int) {}

void hotspot::step() {
  // Stands before the enabled() test, so a disabled hot spot still helps to clear the label, and
  // its depth still follows the girl.
  item_parent4::step();
  const HotspotDef& d = def();
  follow_depth_line(*this, d.depth_line);
  if (!enabled()) return;
  if (g.gp == 1) scrGamepadUI(3);
  if (d.kind == HotspotKind::Walk && g.clicked == d.id && !exists<obj_eye>()) {
    const auto [ex, ey] = eye_point();
    nyla::create<obj_eye>(ex, ey);
  }
  // The pointer first: it is over few spots, and the label's guards only read.
  if (pointer_over_me() && shows_label() && (d.label_while_hidden || g.hideall == 0))
    g.item4 = current().label;
  if (d.kind == HotspotKind::Walk && g.clicked == d.id) arrive();
}

}  // namespace nyla::game
