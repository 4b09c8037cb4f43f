// The machine panel in close-up: the wrench turned under each nut until it drops, the door
// that falls once both are off, the battery slot behind it and the power it gives; the wrench
// lying in the room, and the close-up of the five number notes.
#include <algorithm>
#include <cmath>

#include "engine/world/api.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/core/save.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/gardhissrom.hpp"

namespace nyla::game {

namespace {

using P = player_parent;

// Front to back: the close button, the wrenches, the nuts, the door, the slot and the
// circuits, the fan, the frame, the panel.
constexpr int kPanelDepth = -100, kFrameDepth = -101, kFanDepth = -102, kBehindDoorDepth = -103,
              kBatteryDepth = -104, kDoorDepth = -105, kNutDepth = -106, kWrenchDepth = -107,
              kCloseDepth = -108;
// Offsets from the view's corner, not room positions. The machine panel and the number notes share
// this centre.
constexpr double kCentreX = 427, kCentreY = 240;
constexpr double kFall = 32;
// Angles in degrees. From 216, 23 steps of 6 bring the wrench to exactly 354, where the nut comes
// loose.
constexpr double kLooseAngle = 354, kWrenchStart = 216, kWrenchTurn = 6;

// The door's step sets rem_3 to 20 after it has dropped below the room, so the fan, slot and
// circuits stay deaf while it is still falling.
bool door_gone() { return g.rem_3 >= 20; }
bool in_use() { return g.use4 > 0; }
bool inventory_shut_and_free() { return g.hideinv == 1 && g.hideall == 0; }
// Clears the item in use together with the hover label in item4. Callers that need `marked` must
// read it first.
void end_use() { g.use4 = g.useswitch4 = g.marked = g.equip4 = g.item4 = 0; }

// The refusal of the close-up: the next remark, with no pose.
void refuse(bool restart, bool ends_use) {
  // With `restart` the text is rewound to its first letter and given its full time. Without
  // `ends_use` the item stays in use, so the player can try it on another part at once.
  g.nowork += 1;
  write<obj_text4>(&obj_text4::textdraw, 1);
  if (restart) {
    g.stringpos = 0;
    g.messagetime = kCaptionTime;
  }
  if (ends_use) end_use();
}

// The wrench comes back from a nut: a removal not yet carried out is called off, one carried
// out asks for the wrench again.
void wrench_back() {
  // The values that result, 2 and 1, match neither test, so a second call changes nothing, and
  // closing the panel with no wrench on a nut leaves skiften alone.
  if (g.skiften == 3)
    g.skiften = 2;
  else if (g.skiften == 6)
    g.skiften = 1;
}

// Declared early because the door, nuts and wrenches call it, while its body needs obj_paneliclose
// to be complete.
void show_close_button(double alpha);

}  // namespace

// --- the parts -------------------------------------------------------------------------------

NYLA_DEFINE(panel_part)

void panel_part::create() {
  if (fades_in()) image_alpha = 0;
}

void panel_part::step() {
  // Ten steps from clear to solid. Parts that override fades_in() to false skip this and keep
  // whatever alpha they are given.
  if (fades_in() && image_alpha < 1) image_alpha = std::min(1.0, image_alpha.v + 0.1);
}

namespace {

// The inventory opens inside the close-up: a press on its panel, buttons or slots, or on the
// HUD, is none on the machine beneath them.
bool pointer_over_interface() {
  // The HUD pieces block the pointer at all times, the inventory's pieces just while it is open.
  static const ObjectId hud[] = {object_named("obj_hudpurse"), object_named("obj_pillbottle")};
  static const ObjectId pieces[] = {object_named("obj_inventory"), object_named("oSlot"),
                                    object_named("obj_use"), object_named("obj_combine"),
                                    object_named("obj_examine")};
  for (ObjectId o : hud)
    if (pointer_over_any(o)) return true;
  // hideinv is 0 while the inventory is open. With any other value its pieces must not swallow
  // presses meant for the machine.
  if (g.hideinv != 0) return false;
  for (ObjectId o : pieces)
    if (pointer_over_any(o)) return true;
  return false;
}

}  // namespace

// The part on top under the pointer, found once a frame for all of them.
bool panel_part::on_top() const {
  // The answer is shared by all parts. The first caller in a frame does the search and the rest
  // reuse it. The starting value is the largest possible count, so the first call searches.
  static std::uint64_t found_in = ~std::uint64_t{0};
  static const World* found_of = nullptr;
  static InstanceId top = kNoInstance;
  // The world is compared as well as the frame count, because another world could happen to stand
  // at the same count and the remembered id would belong to the old one.
  if (found_in != world().frame_count() || found_of != &world()) {
    found_in = world().frame_count();
    found_of = &world();
    top = kNoInstance;
    int top_depth = 0;
    if (!pointer_over_interface())
      each<panel_part>([&](panel_part& p) {
        // Smaller depth is nearer the front: a wrench at -107 wins over its nut at -106. On equal
        // depth the first part met keeps the pointer. Parts that refuse the pointer are passed
        // over, so whatever lies behind them can be hit.
        if ((top == kNoInstance || p.depth < top_depth) && p.takes_pointer() && pointer_over(p)) {
          top = p.id();
          top_depth = p.depth;
        }
      });
  }
  // When the pointer is on nothing, or on the interface, top is kNoInstance and no part matches.
  return top == id();
}

void panel_part::hover(int label) const {
  // Just the front part writes its label. Otherwise overlapping parts would overwrite each other
  // in step order.
  if (on_top()) g.item4 = label;
}

namespace {

// The root of the close-up: its create builds the other parts from the saved progress, and its
// existence is what panel_open() reports.
struct obj_hisrum_bigpanel : panel_part {
  NYLA_OBJECT(obj_hisrum_bigpanel, panel_part)
  void create() override;
  void step() override;
  void press(Button b) override;
};

// Drawn in front of the panel but deaf to the pointer, so presses on it reach the panel behind.
struct obj_hisrum_bigstav : panel_part {
  NYLA_OBJECT(obj_hisrum_bigstav, panel_part)
  bool takes_pointer() const override { return false; }
};

struct obj_hisrum_flakt : panel_part {
  NYLA_OBJECT(obj_hisrum_flakt, panel_part)
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  bool takes_pointer() const override { return door_gone(); }
};

// A nut and the wrench put on it, one pair a side; each row names its partner.
struct NutRow {
  // In kNuts the object is the nut and the partner its wrench; in kWrenches the two are swapped.
  // The names must agree in both tables, or a nut can't find its wrench.
  const char* object = "";
  const char* partner = "";
  // Points at the global that holds this side's progress. The wrench writes it at the end of its
  // flight and the panel reads it when it is built, so both rows of a pair must name the same one.
  Real Globals::*off = nullptr;  // 20 once the nut is off
  // Offset from the view's corner. The wrench rows leave it at 0, since a wrench is created at its
  // nut's position.
  double x = 0, y = 0;
  ObjectDefaults defaults{};
};

struct panel_wrench;

struct panel_nut : panel_part {
  NYLA_OBJECT(panel_nut, panel_part)
  Real turn_off = 0;  // 1 loose and falling
  void create() override;
  void step() override;
  void press(Button b) override;
  void fields(FieldVisitor& v) override {
    panel_part::fields(v);
    v("turn_off", turn_off);
  }
  panel_wrench* wrench() const;
};

struct panel_wrench : panel_part {
  // Turned by holding the left button and moving the pointer around the nut. The nut copies its
  // angle, drops, and then sends it home through fly_back_in().
  NYLA_OBJECT(panel_wrench, panel_part)
  Real clicked = 0;  // 1 while held
  Real my_Ang = 0;   // where it turns toward this frame
  Real movit = 0;    // 1 flying back to the purse
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  void global_release(Button b) override;
  // Its nut has dropped: it flies back to the purse `frames` from now.
  void fly_back_in(int frames) { alarm_[1] = frames; }
  NYLA_FIELDS(clicked, my_Ang, movit)
};

struct obj_hisrum_power : panel_part {
  // The charge display. It counts through its images by alarm, and the last one marks the machine
  // as powered.
  NYLA_OBJECT(obj_hisrum_power, panel_part)
  Real spd = 5;
  void create() override;
  void alarm(int n) override;
  bool takes_pointer() const override { return false; }
  NYLA_FIELDS(spd)
};

struct obj_hisrum_bigbat : panel_part {
  NYLA_OBJECT(obj_hisrum_bigbat, panel_part)
  void alarm(int n) override;
  // Just put in: the power display comes `frames` from now.
  void power_in(int frames) { alarm_[2] = frames; }
  bool takes_pointer() const override { return false; }
};

// An invisible area, stretched by the panel when it is built, that takes the press for putting the
// battery in.
struct obj_bigbatteryslot : panel_part {
  NYLA_OBJECT(obj_bigbatteryslot, panel_part)
  void create() override;
  void step() override;
  void press(Button b) override;
  bool takes_pointer() const override { return door_gone(); }

 protected:
  bool fades_in() const override { return false; }
};

// Placed in the room, where the close-up shows them; they act only while it is open.
struct obj_bigcircuts : panel_part {
  NYLA_OBJECT(obj_bigcircuts, panel_part)
  void step() override;
  void press(Button b) override;
  bool takes_pointer() const override;

 protected:
  bool fades_in() const override { return false; }
};

struct obj_paneliclose : panel_part {
  NYLA_OBJECT(obj_paneliclose, panel_part)
  void create() override;
  void step() override;
  void press(Button b) override;

 protected:
  bool fades_in() const override { return false; }
};

const NutRow kNuts[] = {
    {.object = "obj_hisrum_mutter1",
     .partner = "obj_hisrum_skiftnyckel1",
     .off = &Globals::rem_1,
     .x = 294,
     .y = 105,
     .defaults = {.sprite = "spr_hisrum_mutter", .depth = kNutDepth}},
    {.object = "obj_hisrum_mutter2",
     .partner = "obj_hisrum_skiftnyckel2",
     .off = &Globals::rem_2,
     .x = 559,
     .y = 105,
     .defaults = {.sprite = "spr_hisrum_mutter", .depth = kNutDepth}},
};
const NutRow kWrenches[] = {
    {.object = "obj_hisrum_skiftnyckel1",
     .partner = "obj_hisrum_mutter1",
     .off = &Globals::rem_1,
     .defaults = {.sprite = "spr_hisrum_skiftnyckel", .depth = kWrenchDepth}},
    {.object = "obj_hisrum_skiftnyckel2",
     .partner = "obj_hisrum_mutter2",
     .off = &Globals::rem_2,
     .defaults = {.sprite = "spr_hisrum_skiftnyckel", .depth = kWrenchDepth}},
};

}  // namespace

NYLA_DEFINE(obj_hisrum_bigpanel, .sprite = "spr_hisrum_bigpanel", .depth = kPanelDepth)
NYLA_DEFINE(obj_hisrum_bigstav, .sprite = "spr_hisrum_bigstav", .depth = kFrameDepth)
NYLA_DEFINE(obj_hisrum_flakt, .sprite = "spr_hisrum_flakt", .depth = kFanDepth)
NYLA_DEFINE(obj_hisrum_panelDoor, .sprite = "spr_hisrum_panelDoor", .depth = kDoorDepth)
NYLA_DEFINE(panel_nut)
NYLA_DEFINE(panel_wrench)
NYLA_ROWS(panel_nut, kNuts)
NYLA_ROWS(panel_wrench, kWrenches)
NYLA_DEFINE(obj_hisrum_power, .sprite = "spr_hisrum_power", .depth = kBatteryDepth)
NYLA_DEFINE(obj_hisrum_bigbat, .sprite = "spr_hisrum_bigbat", .depth = kBatteryDepth)
NYLA_DEFINE(obj_bigbatteryslot, .sprite = "spr_bigbatteryslot", .depth = kBehindDoorDepth, .visible = false)
NYLA_DEFINE(obj_bigcircuts, .sprite = "spr_bigcircuts", .depth = kBehindDoorDepth, .visible = false)
NYLA_DEFINE(obj_paneliclose, .sprite = "spr_paneliclose", .depth = kCloseDepth)

namespace {

// The alpha is also the button's switch: its press acts at exactly 1, so 0 keeps the close-up from
// being closed. This lasts just while g.hideall is 1, because the button's own step otherwise puts
// the alpha back to 1.
void show_close_button(double alpha) { write<obj_paneliclose>(&obj_paneliclose::image_alpha, alpha); }

// Used both when a finished machine is rebuilt and when the battery is put in, so the pieces land
// in the same place either way.
constexpr double kPowerX = 491, kPowerY = 143, kBatteryX = 332, kBatteryY = 138;

void close_panel() {
  // obj_bigcircuts is left out on purpose: it belongs to the room, and goes deaf by itself once
  // the big panel no longer exists.
  destroy_all<obj_hisrum_bigpanel>();
  destroy_all<obj_hisrum_panelDoor>();
  destroy_all<obj_hisrum_bigstav>();
  destroy_all<panel_nut>();
  destroy_all<obj_hisrum_flakt>();
  destroy_all<obj_hisrum_bigbat>();
  destroy_all<obj_bigbatteryslot>();
  destroy_all<obj_hisrum_power>();
  destroy_all<panel_wrench>();
  // A wrench left on a nut is taken back here. Its nut's global is still below 20, so the nut is
  // there again at the next opening.
  wrench_back();
  write<obj_darkfade2>(&obj_darkfade2::focus, 2);
  g.movable = 0;
  g.hideall = 0;
  g.focus = 0;
  menu_button_fade(0);
  destroy_all<obj_paneliclose>();
  write<player_parent>(&player_parent::stand, 1);
}

}  // namespace

bool panel_open() { return exists<obj_hisrum_bigpanel>(); }

void open_panel_closeup() {
  // Any value but 0 keeps the wrench in the room from taking presses behind the close-up.
  g.focus = 10;
  // Depth -80 puts the darkening behind the panel at -100 and in front of the room.
  nyla::create<obj_darkfade2>(-8, -8).depth = -80;
  nyla::create<obj_hisrum_bigpanel>(world().view_x + kCentreX, world().view_y + kCentreY);
}

// --- the open machine ------------------------------------------------------------------------

void obj_hisrum_bigpanel::create() {
  panel_part::create();
  const double vx = world().view_x, vy = world().view_y;
  nyla::create<obj_hisrum_flakt>(vx + 401, vy + 267);
  nyla::create<obj_hisrum_bigstav>(x, y);
  if (g.rem_3 < 20) nyla::create<obj_hisrum_panelDoor>(x, y);
  // A nut already off is not rebuilt. The same goes for the door above, and the battery below
  // appears just when power is on.
  for (const NutRow& n : kNuts)
    if (g.*n.off < 20) create_named(n.object, vx + n.x, vy + n.y);
  if (g.rem_4 >= 20) {
    auto& power = nyla::create<obj_hisrum_power>(vx + kPowerX, vy + kPowerY);
    // Must follow creation, which sets the image to 0. The display's alarm still fires once after
    // 30 frames, finds the last image showing, and writes the finished state again.
    power.image_index = power.image_number() - 1;
    nyla::create<obj_hisrum_bigbat>(vx + kBatteryX, vy + kBatteryY);
  }
  nyla::create<obj_paneliclose>(vx + 590, vy + 76);
  auto& slot = nyla::create<obj_bigbatteryslot>(vx + 324, vy + 132);
  slot.image_xscale = 8.5;
  slot.image_yscale = 4.2;
}

void obj_hisrum_bigpanel::step() {
  panel_part::step();
  // Written each step, so the player stays put even if something else frees them while the panel
  // is open.
  g.movable = 0;
  hover(90);
}

void obj_hisrum_bigpanel::press(Button b) {
  if (b != Button::Left || !on_top()) return;
  // Tested before the inventory check, so an item used on the bare panel is refused and put away
  // even with the inventory open.
  if (in_use()) {
    refuse(true, true);
  } else if (inventory_shut_and_free()) {
    caption_thought(g.rem_4 < 20 ? 127 : 128);
  }
}

// --- the door --------------------------------------------------------------------------------

void obj_hisrum_panelDoor::create() {
  panel_part::create();
  movit = 0;
  mokka = 0;
  clicked = 0;
}

void obj_hisrum_panelDoor::step() {
  panel_part::step();
  hover(31);
  if (movit != 1) return;
  // mokka lets the sound and the remark through once, though this code runs on each step of the
  // fall.
  if (mokka == 0) {
    mokka = 1;
    play_effect("snd_metalfall");
    caption_thought(134);
  }
  show_close_button(0);
  image_angle = 25;
  y += kFall;
  if (y <= world().room_height()) return;
  g.hideall = 0;
  // Set before saving, so that the save holds the door as gone and the panel is built without it
  // next time.
  g.rem_3 = 20;
  scrSave();
  instance_destroy();
}

void obj_hisrum_panelDoor::press(Button b) {
  // The door does not answer while a wrench sits on a nut or is flying back.
  if (b != Button::Left || !on_top() || !inventory_shut_and_free() || exists<panel_wrench>()) return;
  if (in_use()) {
    refuse(false, true);
    return;
  }
  // The two remarks take turns: 126 on the first press, 209 on the second, then 126 again. An item
  // refused above does not advance the turn.
  caption_thought(clicked == 0 ? 126 : 209);
  clicked = clicked == 0 ? 1 : 0;
  g.clicked = 0;
}

// --- the nuts and the wrench -----------------------------------------------------------------

panel_wrench* panel_nut::wrench() const {
  const NutRow* r = row<NutRow>();
  // Null when the row is missing or no wrench is on this nut, so callers must check.
  return r ? dynamic_cast<panel_wrench*>(world().first(object_named(r->partner))) : nullptr;
}

void panel_nut::create() {
  panel_part::create();
  turn_off = 0;
}

void panel_nut::step() {
  panel_part::step();
  hover(87);
  // The nut turns with its wrench. With none on it, it keeps the angle it has.
  if (const panel_wrench* w = wrench()) image_angle = w->image_angle;
  // turn_off stays at 1 from here, so turning the wrench back can't stop the fall.
  if (turn_off == 0 && image_angle >= kLooseAngle) turn_off = 1;
  if (turn_off != 1) return;
  show_close_button(0);
  // Needed along with the hidden close button: while hideall is 1 that button's step leaves its
  // alpha at 0.
  g.hideall = 1;
  y += kFall;
  if (y <= world().room_height()) return;
  // The nut hands over before it goes. hideall stays at 1 through the 20 frames of waiting and the
  // flight, until the wrench clears it.
  if (panel_wrench* w = wrench()) w->fly_back_in(20);
  instance_destroy();
}

void panel_nut::press(Button b) {
  // Asks for hideall alone, not for a shut inventory, so the wrench can be put on while the
  // inventory is open.
  if (b != Button::Left || !on_top() || g.hideall != 0) return;
  if (!in_use()) {
    caption_thought(125);
  } else if (g.marked == kWrench) {
    end_use();
    // Marks a removal begun but not finished; wrench_back() later turns this 3 into 2.
    g.skiften = 3;
    if (const NutRow* r = row<NutRow>()) create_named(r->partner, x, y);
  } else {
    refuse(true, false);
  }
}

void panel_wrench::create() {
  panel_part::create();
  image_angle = kWrenchStart;
  clicked = 0;
  my_Ang = 0;
  movit = 0;
}

void panel_wrench::press(Button b) {
  // Ignored while already held or flying home, so the sound isn't started twice.
  if (b != Button::Left || clicked != 0 || movit != 0 || !on_top()) return;
  clicked = 1;
  play_effect("snd_wrenchfix", random().random_range(0.8, 0.95));
}

void panel_wrench::global_release(Button b) {
  if (b != Button::Left) return;
  // Runs for a release anywhere on screen. If it needed the pointer on the wrench, letting go
  // beside it would leave the wrench turning.
  clicked = 0;
  audio().stop(world().sound("snd_wrenchfix"));
}

void panel_wrench::alarm(int n) {
  if (n == 1) movit = 1;
}

void panel_wrench::step() {
  // The fade-in must stop during the flight: its gain of 0.1 a step would outrun the loss of 0.05
  // and the wrench would never vanish.
  if (movit == 0) panel_part::step();
  if (movit == 0 && clicked == 1) {
    const double mx = world().mouse_x(), my = world().mouse_y();
    // Screen y grows downward, so it is flipped to make angles run counter-clockwise from the
    // right. A pointer straight below gives -90, which becomes 270; one equally far right and
    // below gives 315.
    double to = std::atan2(y.v - my, mx - x.v) * 180 / 3.14159265358979323846;
    if (to < 0) to += 360;
    // Above the nut and to its right counts as all the way round.
    if (to < 180 && mx > x) to = 360;
    my_Ang = to;
    // Moves by whole steps without snapping to the target. For 300 it stops there after 14 steps
    // from 216; for 301 it swings between 300 and 306 while held.
    if (image_angle < my_Ang)
      image_angle += kWrenchTurn;
    else if (image_angle > my_Ang)
      image_angle -= kWrenchTurn;
  }
  // Keeps the wrench in the lower half turn. With the pointer up and to the left, say at 135, it
  // stops at 180 instead of following.
  image_angle = std::clamp(image_angle.v, 180.0, 360.0);
  if (movit != 1) return;
  g.hideall = 1;
  show_close_button(0);
  move_towards_point(50, 410, 15);
  // About 20 steps from solid to gone. The flight ends when the alpha runs out, not on reaching
  // the point.
  image_alpha -= 0.05;
  if (image_alpha > 0) return;
  g.hideall = 0;
  show_close_button(1);
  // The nut counts as off from here, not from its fall. This and the wrench's return come before
  // scrSave(), so the save holds both.
  if (const NutRow* r = row<NutRow>()) g.*r->off = 20;
  wrench_back();
  scrSave();
  instance_destroy();
}

// --- the fan, the slot, the circuits, the power ----------------------------------------------

void obj_hisrum_flakt::create() {
  panel_part::create();
  alarm_[0] = 3;
}

void obj_hisrum_flakt::alarm(int n) {
  if (n != 0) return;
  // Two degrees every two frames, a full turn in 360. The alarm is re-armed without power too, so
  // the fan starts by itself once the display finishes.
  if (g.rem_4 == 20) image_angle -= 2;
  alarm_[0] = 2;
}

void obj_hisrum_flakt::step() {
  panel_part::step();
  hover(88);
}

void obj_hisrum_flakt::press(Button b) {
  if (b != Button::Left || !on_top()) return;
  if (in_use())
    refuse(true, true);
  else if (inventory_shut_and_free())
    caption_thought(129);
}

void obj_bigbatteryslot::create() { panel_part::create(); }

// Leaves out the base step, which would do nothing here as the slot doesn't fade.
void obj_bigbatteryslot::step() { hover(89); }

void obj_bigbatteryslot::press(Button b) {
  // While a new battery is charging hideall is 1, so the slot gives no answer until the display is
  // done.
  if (b != Button::Left || !on_top() || !inventory_shut_and_free()) return;
  const bool powered = g.rem_4 >= 20;
  if (!in_use()) {
    if (!powered)
      caption_thought(130);
    else if (exists<obj_hisrum_bigbat>() && read<obj_paneliclose>(&obj_paneliclose::image_alpha) == 1)
      caption_thought(131);
    return;
  }
  // Refuses a second battery as well as a wrong item. The item stays in use, unlike on the panel
  // or the fan.
  if (powered || g.marked != kBattery || exists<obj_hisrum_bigbat>()) {
    refuse(true, false);
    return;
  }
  play_effect("snd_pickup2");
  caption_thought(133);
  end_use();
  // Starts a chain: 30 frames to the display, 30 more to its first count, and rem_4 becomes 20 at
  // its last image. Until then the machine counts as unpowered.
  nyla::create<obj_hisrum_bigbat>(world().view_x + kBatteryX, world().view_y + kBatteryY).power_in(30);
  show_close_button(0);
  // Holds the close button hidden through the whole chain, so the panel can't be closed halfway.
  // The display clears it.
  g.hideall = 1;
}

// Both tests are needed: the circuits exist in the room all the time, and the door stays gone
// after the close-up is shut.
bool obj_bigcircuts::takes_pointer() const { return door_gone() && exists<obj_hisrum_bigpanel>(); }

void obj_bigcircuts::step() {
  if (takes_pointer()) hover(91);
}

void obj_bigcircuts::press(Button b) {
  if (b != Button::Left || !on_top()) return;
  if (in_use())
    refuse(true, true);
  else if (inventory_shut_and_free())
    caption_thought(132);
}

void obj_hisrum_bigbat::alarm(int n) {
  if (n == 2) nyla::create<obj_hisrum_power>(world().view_x + kPowerX, world().view_y + kPowerY);
}

void obj_hisrum_power::create() {
  panel_part::create();
  // The images are advanced by the alarm, not by animation.
  image_speed = 0;
  image_index = 0;
  spd = 5;
  play_effect("snd_alarmbeep");
  alarm_[0] = 30;
}

void obj_hisrum_power::alarm(int n) {
  if (n != 0) return;
  // With five images, say, last is 4: the alarms show 1, 2, 3 and 4, with the sound as 2 gives way
  // to 3. The alarm that reaches 4 isn't re-armed and falls through to the finish in the same
  // call.
  const int last = image_number() - 1;
  if (image_index < last) {
    if (image_index == 2) play_effect("snd_larmdone");
    image_index += 1;
  }
  if (image_index < last) {
    alarm_[0] = spd.i();
    return;
  }
  g.hideall = 0;
  g.batinv = 3;
  g.rem_4 = 20;
  show_close_button(1);
}

// --- the close button ------------------------------------------------------------------------

void obj_paneliclose::create() {
  panel_part::create();
  menu_button_fade(1);
  g.movable = 0;
}

// An item's close-up opened from the inventory hides it.
void obj_paneliclose::step() {
  static const ObjectId item_closeups[] = {object_named("obj_vorurletter"), object_named("obj_palboxch4"),
                                           object_named("obj_theBook_bg")};
  // Coverage wins over everything else. When it ends, the button comes back in the next step,
  // unless hideall is 1.
  const bool covered = std::any_of(std::begin(item_closeups), std::end(item_closeups),
                                   [](ObjectId o) { return world().exists(o); });
  if (covered)
    image_alpha = 0;
  else if (g.hideall != 1)
    image_alpha = 1;
}

void obj_paneliclose::press(Button b) {
  // At any other alpha the press is ignored, which is how a hidden button is kept from closing the
  // panel.
  if (b == Button::Left && image_alpha == 1) close_panel();
}

// --- the machine's power in the room ---------------------------------------------------------

namespace {

struct obj_hisrum_miniflakt : Instance {
  NYLA_OBJECT(obj_hisrum_miniflakt, Instance)
  void create() override { alarm_[0] = 3; }
  void alarm(int n) override {
    if (n != 0) return;
    // The same turn as the big fan but every three frames, so it runs slower. It checks rem_4
    // itself and needs no signal from the close-up.
    if (g.rem_4 == 20) image_angle -= 2;
    alarm_[0] = 3;
  }
};

// Red while the machine has no power, green once it has; then it looks no more.
struct obj_hisrum_machinelajts : Instance {
  NYLA_OBJECT(obj_hisrum_machinelajts, Instance)
  void create() override {
    image_speed = 0;
    // Called directly so that the right colour shows from the start; it also arms the first check
    // if there is no power yet.
    alarm(0);
  }
  void alarm(int n) override {
    if (n != 0) return;
    image_index = g.rem_4 < 20 ? 0 : 1;
    if (g.rem_4 < 20) alarm_[0] = 10;
  }
};

}  // namespace

NYLA_DEFINE(obj_hisrum_miniflakt, .sprite = "spr_hisrum_miniflakt", .depth = 3)
NYLA_DEFINE(obj_hisrum_machinelajts, .sprite = "spr_hisrum_machinelajts", .depth = 3)

// --- the wrench in the room ------------------------------------------------------------------

namespace {

// The alarm number this object keeps for itself. All others are passed on to scene_spot, which
// would lose its own timing otherwise.
constexpr int kPickAlarm = 5;

// Taken from `pc` 24 on; it lies there only until then.
struct room_wrench : scene_spot {
  NYLA_OBJECT(room_wrench, scene_spot)
  void create() override {
    scene_spot::create();
    // Any skiften above 0 means the wrench was taken earlier, so it must not lie here again when
    // the room is entered.
    if (g.skiften > 0) instance_destroy();
  }
  bool shows_label() const override { return !panel_open(); }
  // An open close-up sets focus to a value other than 0, which keeps presses on it from picking up
  // the wrench behind.
  bool takes_press() const override { return scene_spot::takes_press() && g.focus == 0; }
  void answer() override {
    if (g.pc < 24) {
      say_next_thought();
      return;
    }
    // Stops the text being drawn, then leaves 11 frames before the wrench is really taken.
    write<obj_text4>(&obj_text4::textdraw, 0);
    alarm_[kPickAlarm] = 11;
  }
  void alarm(int n) override {
    if (n != kPickAlarm) {
      scene_spot::alarm(n);
      return;
    }
    g.skiften = 1;
    // Opens the inventory as the wrench goes in.
    g.hideinv = 0;
    caption_thought(118);
    play_effect("snd_pickupstuff");
    instance_destroy();
  }
};

const HotspotDef kRoomWrench[] = {
    {.object = "obj_hisrum_fgkey",
     .defaults = {.sprite = "spr_hisrum_fgkey", .depth = 1},
     .x = 340,
     .y = 360,
     .id = 6,
     .xx = 320,
     .yy = 384,
     .eye_x = 360,
     .eye_y = 306,
     .states = {{.label = 71, .thoughts = {16}, .pose = &P::pickup, .refusal_pose = &P::pickup}}},
};

}  // namespace

NYLA_DEFINE(room_wrench)
NYLA_ROWS(room_wrench, kRoomWrench)

// --- the number notes ------------------------------------------------------------------------

namespace {

struct obj_hisrum_papelBig : Instance {
  NYLA_OBJECT(obj_hisrum_papelBig, Instance)
  Real my_numb = 0;  // which note, 1 to 5
  void create() override {
    g.hideall = 1;
    // Replaces the position it was created at: a note opens in the middle of the view wherever it
    // hangs.
    x = world().view_x + kCentreX;
    y = world().view_y + kCentreY;
    g.focus = 1;
    create_named("obj_papelclose", 0, 0);
  }
  void draw() override {
    draw_self();
    // No number is drawn when insanemode is -1, or while my_numb is still 0, which would ask for
    // frame -1.
    if (g.insanemode == -1 || my_numb < 1) return;
    static const SpriteId sane = world().sprite("spr_hisrum_numbers"),
                          insane = world().sprite("spr_hisrum_rednumbers");
    // Notes count from 1 and frames from 0, so note 5 draws frame 4. The red numbers are for
    // insanemode 1; other values but -1 get the plain ones.
    renderer().draw_sprite({.sprite = g.insanemode == 1 ? insane : sane,
                            .frame = my_numb.i() - 1,
                            .x = x,
                            .y = y,
                            .alpha = image_alpha});
  }
  NYLA_FIELDS(my_numb)
};

struct obj_papelclose : Instance {
  NYLA_OBJECT(obj_papelclose, Instance)
  void create() override {
    // Places itself, so the 0, 0 it is created with doesn't matter.
    x = world().view_x + 532;
    y = world().view_y + 114;
    g.movable = 0;
    menu_button_fade(1);
  }
  void press(Button b) override {
    if (b != Button::Left) return;
    destroy_all<obj_hisrum_papelBig>();
    closeup_release();
    instance_destroy();
    write<player_parent>(&player_parent::stand, 1);
  }
};

}  // namespace

NYLA_DEFINE(obj_hisrum_papelBig, .sprite = "spr_hisrum_papelBig", .depth = kCloseupDepth)
NYLA_DEFINE(obj_papelclose, .sprite = "spr_papelclose", .depth = kCloseupButtonDepth)

void open_number_note(double x, double y, int note) {
  // The number is set after create has run, so create can't rely on it; draw can.
  nyla::create<obj_hisrum_papelBig>(x, y).my_numb = note;
}

}  // namespace nyla::game
