// The machine room: Dadera's own room beside the long room. Dadera hides here when the girl
// first comes in after him, and takes her cat; the machine, once its panel is open and the
// battery in, works the robot arm that lifts her to the upper deck. The room's hot spots:
// while Dadera hides (`pc` 23) all but the little rabbit and the side door answer that the
// rabbit comes first; every press wants no close-up open.
#include <algorithm>

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_change.hpp"
#include "game/core/room_content.hpp"
#include "game/dialogue/talk.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/gardhissrom.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// Guards the labels and the panel's opening. Presses are guarded by g.focus instead, so the two
// conditions are checked apart.
bool no_closeup() { return !panel_open(); }

// The second argument is drawn afresh from 0.8 to 1 for each press, so the lift and arm buttons
// need not sound the same twice.
void button_sound() { play_effect("snd_pressmetabuton", random().random_range(0.8, 1)); }

obj_hisrum_hiss* lift() { return the<obj_hisrum_hiss>(); }
// A room without a lift counts as not down, and so does a lift that is rising, up or sinking;
// shaft_spot then sends the girl to the shaft's foot.
bool lift_down() {
  const obj_hisrum_hiss* l = lift();
  return l && l->moving == kLiftDown;
}

// Note 2 stands behind the mechanical rabbit, reachable while it is down eating.
bool note_uncovered() { return g.berryplaced == 20 || g.insanemode == 0; }

// Reached in two ways: from machine_panel::answer() on a plain press, and as the effect of the
// wrench or the battery in kPanel. The spot is not needed, but the parameter lets it stand as an
// item's effect. With a close-up already up it changes nothing.
void open_panel(hotspot&) {
  if (!no_closeup()) return;
  open_panel_closeup();
  write<obj_text4>(&obj_text4::textdraw, 0);
}

// --- the rows --------------------------------------------------------------------------------

// Where a hot spot takes the pointer: an area of the room's picture, not drawn.
ObjectDefaults area(const char* sprite) { return {.sprite = sprite, .visible = false}; }

// The state while Dadera hides. The thought is 16 for every spot built with it, so only the label
// and the pose vary. Rows list it ahead of after(), and state() picks between the two, so that
// order has to stay.
HotspotState before(int label, PoseRequest pose) {
  return {.label = label, .thoughts = {16}, .pose = pose, .refusal_pose = &P::pickup};
}
// The state once Dadera has been found. An empty list of thoughts marks a spot whose own class
// acts here instead of speaking: the notes, the carrots, the panel and both buttons.
HotspotState after(int label, std::vector<int> thoughts, PoseRequest pose) {
  return {.label = label, .thoughts = std::move(thoughts), .pose = pose, .refusal_pose = &P::pickup};
}

// Look-only props: one thought while Dadera hides, one after.
const HotspotDef kProps[] = {
    {.object = "obj_hisclick_potplant",
     .defaults = area("spr_hisclick_potplant"),
     .x = 120,
     .y = 180,
     .id = 27,
     .xx = 200,
     .yy = 336,
     .eye_x = 146,
     .eye_y = 176,
     .facing = 180,
     .states = {before(76, &P::pickup), after(76, {116}, &P::gugga)}},
    {.object = "obj_hisclick_tree",
     .defaults = area("spr_hisclick_tree"),
     .x = 610,
     .y = 150,
     .id = 21,
     .xx = 502,
     .yy = 300,
     .eye_x = 643,
     .eye_y = 140,
     .states = {before(69, &P::pickup), after(69, {110}, &P::wonder)}},
    {.object = "obj_hisclick_skull",
     .defaults = area("spr_hisclick_skull"),
     .x = 660,
     .y = 300,
     .id = 22,
     .xx = 624,
     .yy = 384,
     .eye_x = 678,
     .eye_y = 327,
     .states = {before(67, &P::pickup), after(67, {111}, &P::wonder)}},
    {.object = "obj_hisclick_paperboat",
     .defaults = area("spr_hisclick_paperboat"),
     .x = 490,
     .y = 392,
     .id = 23,
     .xx = 412,
     .yy = 370,
     .eye_x = 515,
     .eye_y = 385,
     .states = {before(72, &P::pickup), after(72, {112}, &P::gugga)}},
    {.object = "obj_hisclick_blights",
     .defaults = area("spr_hisclick_blights"),
     .x = 430,
     .y = 380,
     .id = 42,
     .xx = 380,
     .yy = 360,
     .eye_x = 455,
     .eye_y = 373,
     .states = {before(17, &P::pickup), after(17, {113}, &P::wonder)}},
    // Unlike its sister the carrot plants, the shelf's plants raise no pose while Dadera hides.
    {.object = "obj_hisclick_shelfplant",
     .defaults = area("spr_hisclick_shelfplant"),
     .x = 40,
     .y = 160,
     .id = 25,
     .xx = 212,
     .yy = 362,
     .eye_x = 84,
     .eye_y = 156,
     .facing = 180,
     .states = {before(74, nullptr), after(74, {114}, &P::gugga)}},
    {.object = "obj_hisclick_carotplant",
     .defaults = area("spr_hisclick_carotplant"),
     .x = 140,
     .y = 400,
     .id = 26,
     .xx = 230,
     .yy = 370,
     .eye_x = 176,
     .eye_y = 407,
     .facing = 180,
     .states = {before(74, &P::wonder), after(74, {115}, &P::smile)}},
    {.object = "obj_hisclick_pen",
     .defaults = area("spr_hisclick_pen"),
     .x = 270,
     .y = 392,
     .id = 28,
     .xx = 265,
     .yy = 380,
     .eye_x = 287,
     .eye_y = 387,
     .states = {before(47, &P::pickup), after(47, {117}, &P::wonder)}},
};

// After `pc` 23 a note opens its close-up instead of a thought.
const HotspotState kNote[] = {before(68, &P::wonder), after(68, {}, &P::wonder)};
// The id doubles as the number of the note to open, except in the first row, where
// number_note::note() turns 31 into 1. A changed id therefore opens another note.
const HotspotDef kNotes[] = {
    {.object = "obj_hisclick_1",
     .defaults = area("spr_hisclick_note"),
     .x = 672,
     .y = 404,
     .id = 31,
     .xx = 624,
     .yy = 384,
     .eye_x = 688,
     .eye_y = 400,
     .states = {kNote[0], kNote[1]}},
    {.object = "obj_hisclick_2",
     .defaults = area("spr_hisclick_note"),
     .x = 392,
     .y = 130,
     .id = 2,
     .xx = 464,
     .yy = 288,
     .eye_x = 408,
     .eye_y = 126,
     .facing = 180,
     .active = note_uncovered,
     .states = {kNote[0], kNote[1]}},
    {.object = "obj_hisclick_3",
     .defaults = area("spr_hisclick_note"),
     .x = 88,
     .y = 280,
     .id = 3,
     .xx = 208,
     .yy = 336,
     .eye_x = 104,
     .eye_y = 276,
     .facing = 180,
     .states = {kNote[0], kNote[1]}},
    {.object = "obj_hisclick_4",
     .defaults = area("spr_hisclick_note"),
     .x = 772,
     .y = 184,
     .id = 4,
     .xx = 704,
     .yy = 368,
     .eye_x = 788,
     .eye_y = 180,
     .states = {kNote[0], kNote[1]}},
    {.object = "obj_hisclick_5",
     .defaults = area("spr_hisclick_note"),
     .x = 128,
     .y = 84,
     .id = 5,
     .xx = 208,
     .yy = 336,
     .eye_x = 144,
     .eye_y = 80,
     .facing = 180,
     .states = {kNote[0], kNote[1]}},
};

// The later state has neither thought nor pose because carrot_bed chooses both from g.morot.
const HotspotDef kCarrots[] = {
    {.object = "obj_hisclick_carot",
     .defaults = area("spr_hisclick_carot"),
     .x = 20,
     .y = 290,
     .id = 17,
     .xx = 164,
     .yy = 376,
     .eye_x = 61,
     .eye_y = 316,
     .facing = 180,
     .states = {before(70, &P::pickup), after(70, {}, nullptr)}},
};

// Either item only opens the close-up, just as an empty-handed press does in the later state; the
// row itself does nothing more with it.
const HotspotDef kPanel[] = {
    {.object = "obj_hisclick_panel",
     .defaults = area("spr_hisclick_panel"),
     .x = 530,
     .y = 205,
     .id = 7,
     .xx = 526,
     .yy = 288,
     .eye_x = 564,
     .eye_y = 198,
     .states = {before(31, &P::wonder), after(31, {}, &P::wonder)},
     .accepts = {{.item = kWrench, .effect = open_panel}, {.item = kBattery, .effect = open_panel}}},
};

const HotspotDef kLiftButton[] = {
    {.object = "obj_hisclick_orbut",
     .defaults = area("spr_hisclick_button"),
     .x = 458,
     .y = 210,
     .id = 11,
     .xx = 504,
     .yy = 288,
     .eye_x = 470,
     .eye_y = 204,
     .facing = 180,
     .states = {before(12, &P::smile), after(12, {}, nullptr)}},
};

// The walk goal is the place on the platform. shaft_spot compares the spot's current goal with
// these two values to tell whether she was sent there, so they must differ from the shaft's foot
// at 350, 300.
const HotspotDef kArmButton[] = {
    {.object = "obj_hisclick_bluebut",
     .defaults = area("spr_hisclick_button"),
     .x = 254,
     .y = 190,
     .id = 8,
     .xx = kOnLiftX,
     .yy = kOnLiftY,
     .eye_x = 266,
     .eye_y = 162,
     .states = {before(12, &P::smile), after(12, {}, nullptr)}},
};

// This goal on the platform shares its yy of 300 with the shaft's foot, so only xx, 232 against
// 350, tells the two places apart in on_platform().
const HotspotDef kShaftOpening[] = {
    {.object = "obj_hisclick_uphis",
     .defaults = area("spr_hisclick_uphis"),
     .x = 160,
     .y = 20,
     .id = 100,
     .xx = 232,
     .yy = 300,
     .eye_x = 240,
     .eye_y = 70,
     .states = {before(86, &P::pickup), after(86, {210, 211}, &P::jump)}},
};

// The reverse of the other spots: the first state has no thought, since a press while Dadera hides
// starts the scene, and only the later state speaks.
const HotspotDef kLittleRabbit[] = {
    {.object = "obj_hisclick_rawit",
     .defaults = area("spr_hisclick_rawit"),
     .x = 96,
     .y = 200,
     .id = 15,
     .xx = 160,
     .yy = 300,
     .eye_x = 118,
     .eye_y = 192,
     .states = {{.label = 73, .refusal_pose = &P::pickup}, after(73, {122}, &P::smile)}},
};

// One state without thoughts: machine_side_door::answer() picks the talk, the caption or the exit
// from g.pc and the door.
const HotspotDef kSideDoor[] = {
    {.object = "obj_hisclick_sideD",
     .defaults = area("spr_hisrum_sideD"),
     .x = 702,
     .y = 210,
     .id = 16,
     .xx = 700,
     .yy = 354,
     .eye_x = 742,
     .eye_y = 210,
     .states = {{.label = 20, .refusal_pose = &P::pickup}}},
};

// The room's hot spots: the state by `pc`, presses only with no close-up's focus, the label
// while no panel is open.
struct machine_spot : scene_spot {
  NYLA_OBJECT(machine_spot, scene_spot)
  int state() const override { return by_pc(); }
  // Adds the focus test to the base's conditions. An override that wants to do without it has to
  // call scene_spot's version directly, as the side door does.
  bool takes_press() const override { return scene_spot::takes_press() && g.focus == 0; }
  bool shows_label() const override { return no_closeup(); }
};

// A press with an action one frame after the arrival, on its own alarm.
constexpr int kActionAlarm = 5, kActionPoseAlarm = 6, kAddAlarm = 7;

// --- the notes -------------------------------------------------------------------------------

struct number_note : machine_spot {
  NYLA_OBJECT(number_note, machine_spot)
  int note() const { return def().id == 31 ? 1 : def().id; }
  // Note 2 looks at the focus alone, so an open panel does not by itself hide its label as it does
  // for the other notes.
  bool shows_label() const override { return note() == 2 ? g.focus == 0 : no_closeup(); }
  void answer() override {
    if (!later()) {
      say_next_thought();
      return;
    }
    // The close-up gets the spot's own position along with the number, so moving a row in kNotes
    // changes what is passed here too.
    open_number_note(x, y, note());
    write<obj_text4>(&obj_text4::textdraw, 0);
  }
};

// --- the carrots -----------------------------------------------------------------------------

struct carrot_bed : machine_spot {
  NYLA_OBJECT(carrot_bed, machine_spot)
  PoseRequest asked = nullptr;
  void answer() override {
    // A pose left over from an earlier refusal would make the alarm raise that pose again instead
    // of picking a carrot, so it is cleared before any branch.
    asked = nullptr;
    if (!later()) {
      say_next_thought();
      return;
    }
    // Only 0 and 3 let her take a carrot, and they become 1 and 2. Those two values are refused
    // with caption 120, so a second press after a successful one gets the refusal. Any other value
    // leads to no action at all.
    if (g.morot == 0 || g.morot == 3) {
      write<obj_text4>(&obj_text4::textdraw, 0);
      alarm_[kActionPoseAlarm] = 1;
    } else if (g.morot == 1 || g.morot == 2) {
      caption_thought(120);
      asked = &P::unsure;
      alarm_[kActionPoseAlarm] = 1;
    }
  }
  void alarm(int n) override {
    // One alarm serves both outcomes: with a pose asked it only shows the refusal, without one it
    // starts the picking.
    if (n == kActionPoseAlarm) {
      if (asked) {
        write<player_parent>(asked, 1);
        return;
      }
      write<player_parent>(&player_parent::pickup, 1);
      // The carrot is counted ten frames after the pickup pose: answer, pose one frame later,
      // g.morot on the eleventh frame.
      alarm_[kAddAlarm] = 10;
      return;
    }
    if (n == kAddAlarm) {
      // A carrot fed and not yet taken from its slot stays as the new one.
      g.morot = g.morot == 3 ? 2 : 1;
      // The side door counts a double click only while this is 1, so that way out is shut until it
      // is set back.
      g.hideinv = 0;
      caption_thought(119);
      return;
    }
    // Numbers not handled here belong to the base class; dropping this call would silence its
    // alarms.
    machine_spot::alarm(n);
  }
};

// --- the machine panel -----------------------------------------------------------------------

struct machine_panel : machine_spot {
  NYLA_OBJECT(machine_panel, machine_spot)
  bool shows_label() const override { return g.focus == 0; }
  // Opens the close-up directly, with no alarm between, unlike the buttons.
  void answer() override {
    if (later())
      open_panel(*this);
    else
      say_next_thought();
  }
};

// --- the lift button and the arm button ------------------------------------------------------

struct lift_button : machine_spot {
  NYLA_OBJECT(lift_button, machine_spot)
  bool shows_label() const override { return g.focus == 0; }
  // Only sets the alarm; the lift is looked up and its state read when that fires a frame later,
  // not at the press.
  void answer() override {
    if (later())
      alarm_[kActionAlarm] = 1;
    else
      say_next_thought();
  }
  void alarm(int n) override {
    if (n != kActionAlarm) {
      machine_spot::alarm(n);
      return;
    }
    // Pose and sound come before the lookup, so the button answers even when there is no lift to
    // move.
    write<player_parent>(&player_parent::pickup, 1);
    button_sound();
    obj_hisrum_hiss* l = lift();
    if (!l) return;
    // Cleared on each working press, also while the lift is on its way.
    l->player_on = 0;
    // Only a lift at rest obeys: down starts to rise with caption 212, up starts to sink with 213.
    // While it is rising or sinking its state stays as it is and no caption comes, so a press
    // cannot reverse it halfway.
    if (l->moving == kLiftDown) {
      l->moving = kLiftRising;
      caption_thought(212);
    } else if (l->moving == kLiftUp) {
      l->moving = kLiftSinking;
      caption_thought(213);
    }
  }
};

// The arm button and the opening above send the girl onto the platform while it is down, and
// to the shaft's foot otherwise.
struct shaft_spot : machine_spot {
  NYLA_OBJECT(shaft_spot, machine_spot)
  static constexpr double kFootX = 350, kFootY = 300;
  // Tells where the last accepted press sent her, not where the lift is now. Exact comparison
  // works because user_event() copies the goal from the row or from the foot's constants without
  // arithmetic.
  bool on_platform() const { return xx == def().xx && yy == def().yy; }
  void user_event(int n) override {
    // The goal is set before the base handles the press, so the walk has the right end. A press
    // that is not taken must leave it alone, or on_platform() would change its answer for a walk
    // already begun.
    if (n == 0 && takes_press()) {
      xx = lift_down() ? def().xx : kFootX;
      yy = lift_down() ? def().yy : kFootY;
    }
    machine_spot::user_event(n);
  }
  // With an item in hand at the shaft's foot she has nothing to say.
  bool arrival_waits() const override { return !on_platform() && g.use4 > 0; }
  void answer() override {
    // While Dadera hides the place makes no difference: both goals lead to on_arrival(), which
    // speaks the usual thought. Later, the shaft's foot gives caption 237 and a pose one frame
    // after.
    if (later() && !on_platform()) {
      caption_thought(237);
      asked = &P::roid;
      alarm_[kActionPoseAlarm] = 1;
      return;
    }
    // With no pose asked, the pose alarm passes on to the base instead of repeating an earlier
    // refusal.
    asked = nullptr;
    on_arrival();
  }
  void alarm(int n) override {
    if (n == kActionPoseAlarm && asked) {
      write<player_parent>(asked, 1);
      return;
    }
    machine_spot::alarm(n);
  }

 protected:
  // Reached on the platform, or anywhere while Dadera hides. An override has to handle both cases
  // itself, as arm_button does with later().
  virtual void on_arrival() { say_next_thought(); }
  PoseRequest asked = nullptr;
};

struct arm_button : shaft_spot {
  NYLA_OBJECT(arm_button, shaft_spot)
  double facing() const override { return on_platform() ? 0 : 180; }
  void on_arrival() override {
    if (!later()) {
      say_next_thought();
      return;
    }
    // clicked[0] is the latch for the arm: the first press on the platform starts it, and while
    // the latch stays set further presses give only the pose and the sound. The arm starts at
    // once, one frame ahead of both.
    if (clicked[0] == 0) {
      clicked[0] = 1;
      each<robot_arm>([](robot_arm& a) { a.start_press(); });
    }
    alarm_[kActionAlarm] = 1;
  }
  void alarm(int n) override {
    if (n == kActionAlarm) {
      write<player_parent>(&player_parent::pickup, 1);
      button_sound();
      return;
    }
    // The pose alarm has to get through to shaft_spot, which uses it for the refusal at the
    // shaft's foot.
    shaft_spot::alarm(n);
  }
};

// Only the facing is its own. Walk goal and refusal come from shaft_spot, and on the platform the
// default on_arrival() speaks the row's thoughts, 210 and 211 in the later state.
struct shaft_opening : shaft_spot {
  NYLA_OBJECT(shaft_opening, shaft_spot)
  // The refusal faces the lift.
  double facing() const override { return later() && g.use4 == 0 ? 180 : 0; }
};

// --- the little rabbit -----------------------------------------------------------------------

constexpr int kSceneAlarm = 5;

struct little_rabbit : machine_spot {
  NYLA_OBJECT(little_rabbit, machine_spot)
  double facing() const override { return later() || g.use4 > 0 ? 180 : 0; }
  void answer() override {
    if (later()) {
      say_next_thought();
      return;
    }
    // Set at once, while the scene itself waits a frame for the alarm. As long as it is not 0, a
    // double click on the side door cannot leave the room.
    g.hideall = 1;
    write<obj_text4>(&obj_text4::textdraw, 0);
    alarm_[kSceneAlarm] = 1;
  }
  void alarm(int n) override {
    if (n == kSceneAlarm)
      rabbit_reached();
    else
      machine_spot::alarm(n);
  }
};

// --- the side door ---------------------------------------------------------------------------

constexpr int kDoubleClickAlarm = 6, kDoorPoseAlarm = 8;

// A room without the door object counts as closed, which gives caption 228 rather than an exit.
bool door_open() {
  const obj_hisrum_sideD* d = the<obj_hisrum_sideD>();
  return d && d->shows_open();
}

// Two ways lead out to the long room: a double click, handled in press(), and a single press
// answered on arrival when g.pc is 25 and the door stands open.
struct machine_side_door : machine_spot {
  NYLA_OBJECT(machine_side_door, machine_spot)
  Real dbclick = 0;
  PoseRequest asked = nullptr;
  void create() override {
    machine_spot::create();
    // A full count means that no first click is pending; press() relies on this to tell a first
    // click from a second.
    dbclick = g.dbmax;
  }
  // The focus guard is the press's own: the second entry (user event 0) goes without it, and
  // without the double click.
  bool takes_press() const override { return scene_spot::takes_press(); }
  void press(Button b) override {
    if (b != Button::Left || g.focus != 0) return;
    // The quick exit needs the door open and neither the hiding (23) nor the talk stage (24)
    // running, so those two always go through answer().
    if (g.hideinv == 1 && g.hideall == 0 && g.pc != 23 && g.pc != 24 && door_open()) {
      if (dbclick == g.dbmax)
        alarm_[kDoubleClickAlarm] = 1;
      else if (dbclick < g.dbmax)
        exit_to_room(Rm::itlongroom);
    }
    // The clicks of a double click go on as ordinary presses too, so a lone click still gets its
    // answer.
    user_event(0);
  }
  void answer() override {
    asked = &P::pickup;
    // The order of the tests matters. At 24 the talk comes whether or not the door is open; after
    // that a closed door wins over the thought for 23 and the exit for 25. With the door open and
    // any other value, only the pickup pose follows.
    if (g.pc == 24) {
      const int line = 5 + std::clamp(clicked[0].i(), 0, 2);
      clicked[0] = (clicked[0].i() + 1) % 3;
      asked = line == 7 ? &P::angry : &P::roid;
      // Without the talk family nothing is said, but the count has already moved on and the pose
      // still follows.
      if (const TalkKit* it3 = talk_family("It3")) start_talk(*it3, girl(line), x, 80);
    } else if (!door_open()) {
      caption_thought(228);
    } else if (g.pc == 23) {
      caption_thought(16);
    } else if (g.pc == 25) {
      exit_to_room(Rm::itlongroom);
      write<obj_text4>(&obj_text4::textdraw, 0);
    }
    alarm_[kDoorPoseAlarm] = 1;
  }
  void alarm(int n) override {
    if (n == kDoorPoseAlarm) {
      if (asked) write<player_parent>(asked, 1);
      return;
    }
    if (n == kDoubleClickAlarm) {
      // Counts down one a frame after the first click. With g.dbmax at 10, ten alarms bring it to
      // 0 and the eleventh restores 10; a second click in between finds it below 10 and leaves the
      // room.
      if (dbclick > 0) {
        dbclick -= 1;
        alarm_[kDoubleClickAlarm] = 1;
      } else {
        dbclick = g.dbmax;
      }
      return;
    }
    machine_spot::alarm(n);
  }
  // The pending pose is not listed, since answer() sets it anew before each use; the running count
  // is.
  void fields(FieldVisitor& v) override {
    machine_spot::fields(v);
    v("dbclick", dbclick);
  }
};

}  // namespace

// Each class is tied to its table here. machine_spot serves the plain props itself, while
// shaft_spot has no rows because it is only the common base of the arm button and the opening.
NYLA_DEFINE(machine_spot)
NYLA_ROWS(machine_spot, kProps)
NYLA_DEFINE(number_note)
NYLA_ROWS(number_note, kNotes)
NYLA_DEFINE(carrot_bed)
NYLA_ROWS(carrot_bed, kCarrots)
NYLA_DEFINE(machine_panel)
NYLA_ROWS(machine_panel, kPanel)
NYLA_DEFINE(lift_button)
NYLA_ROWS(lift_button, kLiftButton)
NYLA_DEFINE(shaft_spot)
NYLA_DEFINE(arm_button)
NYLA_ROWS(arm_button, kArmButton)
NYLA_DEFINE(shaft_opening)
NYLA_ROWS(shaft_opening, kShaftOpening)
NYLA_DEFINE(little_rabbit)
NYLA_ROWS(little_rabbit, kLittleRabbit)
NYLA_DEFINE(machine_side_door)
NYLA_ROWS(machine_side_door, kSideDoor)

// --- the room ---------------------------------------------------------------------------------

namespace {

// The machine's parts, the host's door and the room's light, then the hot spots.
const std::vector<Placed> kMachineParts = {
    {"obj_hisrum_ambience", 330, 0},
    {"obj_hisrum_hiss", 160, 251},
    {"obj_hisrum_rowoarm", 330, 112},
    {"obj_hisrum_valve", 382, 250},
    {"obj_hisrum_watarm", 560, 320},
    {"obj_hisrum_fgLucka", 560, 320},
    {"obj_hisrum_sideD", 702, 210},
    {"obj_redhiss_see", 600, 20},
    {"obj_hisred_1", 40, 40},
    {"obj_hisred_2", 250, 60},
    {"obj_hisred_3", 470, 40},
    {"obj_hisred_4", 760, 60},
    {"obj_hisred_5", 610, 420},
    {"obj_hisrum_tinyboxdoor", 530, 205},
    {"obj_hisrum_boxdoorfloor", 520, 300},
    {"obj_hisrum_batonmini", 550, 225},
    {"obj_hisrum_miniflakt", 616, 196},
    {"obj_hisrum_machinelajts", 530, 190},
    {"obj_his_carot", 380, 250},
    {"obj_bigcircuts", 470, 300},
    {"obj_his_static", 408, 290},
    {"obj_hisrum_fgkey", 340, 360},
};

}  // namespace

// The machine's parts are placed ahead of the hot spots. The entry from the long room, 700, 354,
// is also the side door's walk goal in kSideDoor, so the two should move together. "It3" is the
// talk family that the side door looks up by name.
NYLA_ROOM({
    .code = Rm::gardhissrom,
    .controller = &obj_hissromsave::object_id,
    .placed = in_order({kMachineParts, placed_rows(kProps, kNotes, kCarrots, kPanel, kLiftButton, kArmButton,
                                                   kShaftOpening, kLittleRabbit, kSideDoor)}),
    .blockers = floor_band(18, 26),  // y 288..415
    .entries = {{Rm::upshiprum, 224, 288, kFacesRight}, {Rm::itlongroom, 700, 354, kFacesLeft}},
    .steps = Steps::metal,
    .music = Music::machine_room,
    .depth = {2, 2},
    .talks = {"It3"},
    .cat = {.start = CatPlace{490, 380}, .wander = {300, 336, 368, 400}},
})

}  // namespace nyla::game
