#pragma once
// The hot spots' shared machinery: the base every hot spot derives from, the eye that marks
// the pressed one until the girl has arrived, and the contract a hot spot keeps, run from
// its row (stand point, eye point, label and thoughts per state, facing, poses, items).
#include <array>
#include <utility>
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/room_codes.hpp"
#include "game/dialogue/talk_family.hpp"
#include "game/interface/interface_util.hpp"

namespace nyla::game {

// Any hot spot: while the pointer is over none (and not over the cat) the hover label goes,
// and with an item in hand the use prompt's head shows whole.
struct item_parent4 : Instance {
  NYLA_OBJECT(item_parent4, Instance)
  void step() override;

 protected:
  // Whether the pointer is over this one: asked by the hover test and again by its own step.
  bool pointer_over_me() { return pointer_.over(*this); }
  bool pointer_over_me(const Pointer& p) { return pointer_.over(*this, p); }

 private:
  PointerMemo pointer_;
  // Whether the pointer is over any hot spot or the cat. Every hot spot asks each step; the
  // first one keeps the answer for all of them while the frame, the world's census and the
  // view stand still (the pointer moves only between frames).
  bool pointer_over_spots();
  // The test itself, kept out of the way of the check that keeps its answer.
  [[gnu::noinline]] bool test_spots();
  static bool over_any_spot();
  struct Hover {
    std::uint64_t frame = 0, census = 0;
    double view_x = 0, view_y = 0;
    bool over = false;
  } hover_;
  // The one that keeps it: the first active hot spot, the same while no hot spot came, went or
  // changed its activity (the hot spots' census stands). The world's census is looked at
  // first, as it stands still in most frames and is cheaper to ask.
  item_parent4* keeper_ = nullptr;
  std::uint64_t keeper_census_ = 0, keeper_spots_census_ = 0;
  Hover& kept_hover();
  [[gnu::noinline]] void find_keeper();
};

// The click marker: bobs and blinks over the target until the girl has arrived and the hot
// spot has answered; while it goes, the pending press goes with it.
struct obj_eye : Instance {
  NYLA_OBJECT(obj_eye, Instance)
  Real destroy = 0;  // 1: go at the next step
  Real fade = 0;     // 1 once its time is over
  // 1 once it has seen a caption short of its seventh character: only a caption typed on
  // past that point while it watches makes it go, not one that rests at seven characters.
  Real watching = 0;

  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(destroy, fade, watching)
};

// The cat's id in `clicked`.
inline constexpr int kCatClicked = -618;

enum class HotspotKind {
  Walk,       // acts when the girl stands exactly on its stand point
  Immediate,  // acts in the frame it is pressed, without walking
};

// A picture that stands in front of or behind the girl by her y: while her whole-pixel `yv`
// is below the line (she stands further back) it takes depth `above`, else `below`.
struct DepthLine {
  double y = 0;  // 0: no line
  int above = 0, below = 0;
};
// Sets the instance's depth by the line (nothing without a line or a girl).
void follow_depth_line(Instance& self, const DepthLine& line);

// The talk a press opens instead of a thought: the family's first line, created at (x, y).
struct TalkStart {
  const char* family = nullptr;  // "Ziri"; none: no talk
  TalkLine first{};
  double x = 0, y = 0;
};

// What a hot spot shows in one state of the story (sane and insane, before and after).
struct HotspotState {
  int label = 0;                       // hover label id; 0 names nothing
  std::vector<int> thoughts{};         // said in turn, one an answer, then from the first again
  PoseRequest pose = nullptr;          // asked after an answer
  PoseRequest refusal_pose = nullptr;  // asked after an item it does not take
  // The pose of each thought in turn, asked as `pose` is (a walked-to spot's a frame later).
  std::vector<PoseRequest> poses{};
  TalkStart talk{};  // a press opens this talk instead of saying a thought
  // The arrival plays this sequence of the room's controller instead (scene rooms' spots).
  const char* sequence = nullptr;
  // A walked-to spot: any item in hand gets the answer without an item (use mode ends).
  bool any_item_answers = false;
  // The answer leads out of the room to this one (through the fading exit loader), instead of
  // a thought; the caption's refusal mark goes unless the row keeps it.
  Rm exit = Rm::none;
  bool exit_keeps_caption = false;
};

class hotspot;

// An item the hot spot takes, with its story condition and what follows.
struct AcceptedItem {
  int item = 0;
  bool (*when)() = nullptr;            // none: always
  int thought = 0;                     // said when taken (0: none)
  void (*effect)(hotspot&) = nullptr;  // a scene, a pick-up flag
};

// One hot spot, one row of its room's table: NYLA_ROWS(hotspot, kPortSpots) registers an
// object per row, and the room places them with placed_rows(kPortSpots).
struct HotspotDef {
  const char* object = "";  // the object the row registers
  ObjectDefaults defaults{};
  double x = 0, y = 0;  // where its room places it
  int id = 0;           // written to `clicked`; objects of one hot spot share it
  HotspotKind kind = HotspotKind::Walk;
  double xx = 0, yy = 0;        // stand point
  double eye_x = 0, eye_y = 0;  // where the eye stands
  double facing = 0;            // the girl's direction on arrival: 0 right, 180 left
  bool (*active)() = nullptr;   // while false it neither labels nor answers; none: always
  int (*state)() = nullptr;     // which of the states applies; none: the first
  std::vector<HotspotState> states{HotspotState{}};
  std::vector<AcceptedItem> accepts{};
  bool needs_mark = true;  // an item in hand counts only while one is marked
  // Immediate kind: an item counts only while the girl stands still and holds her there; the
  // refusal's pose comes a frame later.
  bool still_for_items = false;
  int counter_frames = 5;  // immediate kind: frames before the next thought comes up
  int hand_off_alarm = 0;  // where alarm 0 serves an animation, the alarm that hands off
  // The alarms that raise the answer's pose and the refusal's, where the usual ones serve
  // the hot spot's own scene.
  int pose_alarm = 1, refusal_alarm = 4;
  // A press counts only while this holds as well (a room that takes none under a close-up).
  bool (*presses_when)() = nullptr;
  double xscale = 1;       // its horizontal scale from its creation on (-1 mirrored)
  DepthLine depth_line{};  // its depth against the girl's, every step
  // The hover label shows while a scene holds the screen (`hideall` 1) too.
  bool label_while_hidden = true;
  double refusal_facing = -1;  // the girl's direction after a refusal; -1: `facing`
  // Every instance of the object moves on in its thoughts together: placed pieces of one
  // thing answer as one hot spot.
  bool shared_cycle = false;
  // A door: while its state leads out, a second press within `dbmax` frames of the first
  // leaves at once, without waiting for the walk.
  bool double_click = false;
  bool (*label_when)() = nullptr;  // its hover label shows only while this holds; none: always
  bool items_pass = false;         // an item in hand does not stop the answer (no refusal)
};

// The alarm a door's double-click countdown runs on.
inline constexpr int kDoubleClickAlarm = 6;

// The hot-spot contract. A scene's hot spot names its row in def() and overrides the hooks
// where its story needs more than a row.
class hotspot : public item_parent4 {
  NYLA_OBJECT(hotspot, item_parent4)
 public:
  Real xx = 0, yy = 0;  // the stand point (a scene may move it)
  Real dbclick = 0;     // a door's double-click countdown: `dbmax` at rest
  // The thought counter of each state; `clicked` is the first state's.
  std::array<Real, 4> clicked{};

  // The row: the object's own (a row object) unless a class names another.
  virtual const HotspotDef& def() const;
  // Which row of the states applies now (clamped to the rows there are); the row's by default.
  virtual int state() const { return def().state ? def().state() : 0; }
  // While false the hot spot neither labels nor answers nor takes presses; the row's by default.
  virtual bool enabled() const { return !def().active || def().active(); }
  // An extra guard around the whole press (an item in hand, a world mode, no close-up).
  virtual bool takes_press() const { return enabled(); }
  // The hover label's own guard (a close-up open, a mode); the row's by default.
  virtual bool shows_label() const { return !def().label_when || def().label_when(); }
  // While true the girl's arrival is held back: the press stays pending until it is false.
  virtual bool arrival_waits() const { return false; }
  // The girl's facing after an answer or a refusal; the row's by default.
  virtual double facing() const { return def().facing; }
  // Where the eye marker is made; the row's eye point by default.
  virtual std::pair<double, double> eye_point() const { return {def().eye_x, def().eye_y}; }
  // The answer without an item: by default the state's next thought.
  virtual void answer();
  // The answer to a taken item (use mode already cleared): its thought, then its effect.
  virtual void accepted(const AcceptedItem& a);
  // One frame after a press: tells the girl where to walk.
  virtual void hand_off();

  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  void user_event(int n) override;
  void fields(FieldVisitor& v) override;

  const HotspotState& current() const;
  // Says the state's next thought and moves its counter on; the thought's pose (or the
  // state's) is asked after the answer.
  void say_next_thought();
  // Opens the state's talk; false when it has none.
  bool start_state_talk();

 private:
  void walk_press();
  void immediate_press();
  void arrive();
  const AcceptedItem* taken_item() const;
  void refuse();

 protected:
  // The pose comes a frame later, on the alarm given (the row's pose or refusal alarm).
  void ask_pose(PoseRequest pose, int alarm);

 private:
  PoseRequest pose_after_answer() const { return thought_pose_ ? thought_pose_ : current().pose; }
  PoseRequest answer_pose_ = nullptr, refusal_pose_ = nullptr, thought_pose_ = nullptr;
};

// The gamepad's hook, called by every hot spot's step while the gamepad mode is on.
void scrGamepadUI(int what);

// The girl stands on the point (her whole-pixel position, exactly).
bool girl_stands_at(double px, double py);

// The states most hot spots have: the first while the girl is sane, the second while insane.
int sane_or_insane();

}  // namespace nyla::game
