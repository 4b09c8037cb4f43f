// The machine panel's close-up: the wrench turned under a nut until it drops and flies back,
// both nuts and the falling door, the battery and the power, closing it halfway; the wrench
// lying in the room and the number notes.
#include <gtest/gtest.h>

#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/interface/text4.hpp"
#include "tests/scenes/machine_room_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Entered at `pc` 24 with the wrench in the inventory, and the panel opened.
void open_panel(Harness& h) {
  enter_machine_room(h, {{"pc", 24}, {"sk", 2}});
  ASSERT_TRUE(walk_to(h, "obj_hisclick_panel"));
  ASSERT_TRUE(exists_named("obj_hisrum_bigpanel"));
  h.step(10);  // faded in
}

// Null once the nut has fallen, which the tests use as the sign that it is gone. Any side other
// than 1 means the second nut.
Instance* nut(int side) { return first_of(side == 1 ? "obj_hisrum_mutter1" : "obj_hisrum_mutter2"); }
// Null while no wrench is on that nut, both before it is put on and after it has gone back to the
// purse.
Instance* wrench(int side) {
  return first_of(side == 1 ? "obj_hisrum_skiftnyckel1" : "obj_hisrum_skiftnyckel2");
}
// Gives -1 when there is no close button, so a missing one passes neither for hidden (0) nor for
// shown (1).
double close_alpha() { return first_of("obj_paneliclose") ? first_of("obj_paneliclose")->image_alpha.v : -1; }

// The nut must still be there, as its position is read without a check. Item 92 is the wrench, and
// the click on the nut in use mode is what puts it on.
void put_wrench(Harness& h, int side) {
  in_hand(92);
  const Instance* n = nut(side);
  h.click(n->x, n->y);
}

// Holds the wrench and drags toward a point off its nut, (dx, dy) from it, for some frames.
void drag(Harness& h, int side, double dx, double dy, int frames) {
  const Instance* w = wrench(side);
  // The position is copied before the press, because the wrench may drop and move during the drag;
  // the pointer's target has to stay where it was.
  const double x = w->x, y = w->y;
  h.press(x, y);
  h.move(x + dx, y + dy);
  // The wrench turns for one frame more than is held here: 21 held frames make 22 turning frames.
  h.hold(frames);
  h.release(x + dx, y + dy);
}

// One nut off, from putting the wrench on to the wrench gone back to the purse.
void unscrew(Harness& h, int side) {
  put_wrench(h, side);
  drag(h, side, 100, 5, 30);
  ASSERT_TRUE(h.until([&] { return wrench(side) == nullptr; }, 120));
}

TEST(MachinePanel, TheWrenchCircledBelowTheNutDropsItAndComesBack) {
  Harness h;
  open_panel(h);
  put_wrench(h, 1);
  ASSERT_NE(wrench(1), nullptr);
  // Each wrench starts at 216 degrees. skiften goes from 2, in the purse, to 3, on a nut, and
  // putting it on ends the use.
  EXPECT_EQ(wrench(1)->image_angle, 216);
  EXPECT_EQ(g.skiften, 3);
  EXPECT_EQ(g.use4, 0);
  // 22 turning frames, then 5 more from the second drag, make 27. The nut has to come loose
  // somewhere from the 23rd to the 27th, and the second drag can only get there if the first one's
  // progress was kept.
  drag(h, 1, 100, 5, 21);
  EXPECT_EQ(h.field("obj_hisrum_mutter1", "turn_off").number(), 0) << "22 turning frames are not yet enough";
  drag(h, 1, 100, 5, 4);
  EXPECT_EQ(h.field("obj_hisrum_mutter1", "turn_off").number(), 1);
  // While nut and wrench fall and fly, the interface and the close button are both hidden, so the
  // close-up cannot be shut halfway through.
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(close_alpha(), 0);
  ASSERT_TRUE(h.until([] { return nut(1) == nullptr; }, 20)) << "it falls out of the picture";
  // The nut goes first and the wrench later. Only with the wrench back are the progress saved and
  // the interface shown again.
  ASSERT_TRUE(h.until([] { return wrench(1) == nullptr; }, 60));
  EXPECT_EQ(g.rem_1, 20);
  EXPECT_EQ(ini_number(h, "save", "emc1"), 20);
  EXPECT_EQ(g.skiften, 2) << "it never left its slot";
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(close_alpha(), 1);
}

TEST(MachinePanel, DraggedAboveToTheLeftTheWrenchStopsAtHalfATurn) {
  Harness h;
  open_panel(h);
  put_wrench(h, 2);
  // The pull up and to the left turns the wrench back from 216 and holds it at 180. The same 30
  // frames the other way would have taken the nut off, so the direction decides and not the time.
  drag(h, 2, -50, -50, 30);
  EXPECT_EQ(wrench(2)->image_angle, 180);
  EXPECT_EQ(h.field("obj_hisrum_mutter2", "turn_off").number(), 0);
}

TEST(MachinePanel, AReleaseKeepsTheAngleAndClosingStartsTheNextWrenchAfresh) {
  Harness h;
  open_panel(h);
  put_wrench(h, 1);
  drag(h, 1, 100, 5, 10);
  // The value is copied, since the angle itself goes on changing and could not be compared with
  // itself later.
  const double halfway = wrench(1)->image_angle.v;
  EXPECT_GT(halfway, 216);
  // Ten frames without the button held must not turn the wrench on, nor let it slip back.
  h.step(10);
  EXPECT_EQ(wrench(1)->image_angle, halfway);
  drag(h, 1, 100, 5, 3);
  EXPECT_GT(wrench(1)->image_angle, halfway) << "the next press goes on from there";
  // Closing with a wrench on the nut has to put it back in the purse (skiften 2) and give up focus
  // and the hidden interface, or the room would stay locked.
  h.click(first_of("obj_paneliclose")->x, first_of("obj_paneliclose")->y);
  EXPECT_FALSE(exists_named("obj_hisrum_bigpanel"));
  EXPECT_EQ(wrench(1), nullptr);
  EXPECT_EQ(g.skiften, 2);
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(g.hideall, 0);
  ASSERT_TRUE(walk_to(h, "obj_hisclick_panel"));
  h.step(10);
  put_wrench(h, 1);
  EXPECT_EQ(wrench(1)->image_angle, 216);
}

TEST(MachinePanel, TheWrenchComesBackAsTheInventoryLeftIt) {
  struct Case {
    double before_close, after_close;
  };
  // skiften tells closing where the wrench belongs: 3 means its slot was kept, so it returns to 2;
  // 6 means the slot was emptied, and it becomes 1.
  for (const Case c : {Case{3, 2}, Case{6, 1}}) {
    Harness h;
    open_panel(h);
    put_wrench(h, 1);
    g.skiften = c.before_close;  // 6: the inventory was opened and emptied the slot
    h.click(first_of("obj_paneliclose")->x, first_of("obj_paneliclose")->y);
    EXPECT_EQ(g.skiften, c.after_close) << c.before_close;
  }
}

TEST(MachinePanel, BothNutsLetTheDoorFallWithTheInterfaceHiddenUntilItIsGone) {
  Harness h;
  open_panel(h);
  unscrew(h, 1);
  put_wrench(h, 2);
  drag(h, 2, 100, 5, 30);
  ASSERT_TRUE(h.until([] { return g.rem_2 == 20; }, 120));
  const auto* door = the<obj_hisrum_panelDoor>();
  ASSERT_NE(door, nullptr);
  // The door notices that both nuts are off a frame after rem_2 is written, so movit and the
  // thought are read after one more step.
  h.step();
  EXPECT_EQ(door->movit, 1);
  EXPECT_EQ(g.message4, 134);
  int hidden = 0;
  // The hiding is checked in every frame of the fall, not just at both ends. Should the door never
  // go, the bound of 30 ends the loop. The door pointer must not be read after it.
  while (exists<obj_hisrum_panelDoor>() && hidden < 30) {
    EXPECT_EQ(g.hideall, 1);
    EXPECT_EQ(close_alpha(), 0);
    h.step();
    ++hidden;
  }
  EXPECT_EQ(g.rem_3, 20);
  EXPECT_EQ(ini_number(h, "save", "emc3"), 20);
  EXPECT_EQ(g.hideall, 0);
  // hideall is given back at once, but the close button shows itself only a frame later.
  h.step();
  EXPECT_EQ(close_alpha(), 1);
}

TEST(MachinePanel, BothNutsOffWithNoCloseUpOpenCountAsTheDoorFallen) {
  Harness h;
  // Both nuts are saved as off while the door is not, as happens when the game is left between the
  // two. The room has to settle that on entry, without the door of the close-up.
  enter_machine_room(h, {{"pc", 24}, {"emc1", 20}, {"emc2", 20}}, Rm::itlongroom, 1);
  h.step(2);
  EXPECT_EQ(g.rem_3, 20);
  EXPECT_EQ(g.hideall, 0) << "the interface is not hidden for good";
  EXPECT_EQ(ini_number(h, "save", "emc3"), 20);
  EXPECT_EQ(first_of("obj_hisrum_boxdoorfloor")->image_alpha, 1);
}

TEST(MachinePanel, ADoorPressWithAWrenchOnANutSaysNothing) {
  Harness h;
  open_panel(h);
  put_wrench(h, 1);
  g.message4 = 0;
  // This point gives thought 126 when no wrench is on a nut, as the table below shows, so silence
  // here comes from the wrench.
  h.click(427, 300);
  EXPECT_EQ(g.message4, 0);
  h.click(wrench(1)->x + 200, 300);
  EXPECT_EQ(g.message4, 0);
}

// A press on each part of the open machine, in use mode or not, and what the caption says.
TEST(MachinePanel, ThePartsAnswerOnlyWhatLiesOnTop) {
  // rem_3 and rem_4 are 20 once the door is off and the power is on. Together they decide which
  // part lies on top at the pressed point.
  struct Case {
    const char* what;
    double x, y;
    double rem_3, rem_4;
    double item;   // in use, 0 none
    int thought;   // said, 0 none
    bool refused;  // the remark that it does not work
    bool kept;     // the item stays selected
  };
  // The point (392, 165) shows the order. With the door on, the battery 93 meets the door and is
  // refused and dropped; with it off, no item gives thought 130, and item 92 is refused by the
  // slot but stays selected. Nuts and slot keep a wrong item, door and fan let it go.
  const Case cases[] = {
      {"door", 427, 300, 0, 0, 0, 126, false, false},
      {"panel beside the door", 200, 400, 0, 0, 0, 127, false, false},
      {"panel with power", 200, 400, 20, 20, 0, 128, false, false},
      {"slot behind the door", 392, 165, 0, 0, 93, 0, true, false},
      {"slot, no battery", 392, 165, 20, 0, 0, 130, false, false},
      {"slot, another item", 392, 165, 20, 0, 92, 0, true, true},
      {"slot with the battery in", 392, 165, 20, 20, 93, 0, true, true},
      {"fan", 401, 267, 20, 0, 0, 129, false, false},
      {"fan, an item", 401, 267, 20, 0, 92, 0, true, false},
      {"circuits", 540, 330, 20, 0, 0, 132, false, false},
      {"nut", 294, 105, 0, 0, 0, 125, false, false},
      {"nut, another item", 294, 105, 0, 0, 93, 0, true, true},
  };
  for (const Case& c : cases) {
    Harness h;
    enter_machine_room(h, {{"pc", 24}, {"emc3", c.rem_3}, {"emc4", c.rem_4}});
    ASSERT_TRUE(walk_to(h, "obj_hisclick_panel"));
    // Longer than the ten frames elsewhere, as a panel opened with power is still busy at first;
    // the test further down waits 31 frames for that.
    h.step(40);
    ASSERT_EQ(g.hideall, 0) << c.what;
    // Cleared so that 0 afterwards means nothing was said. The remark counter is read before the
    // click for the same purpose.
    g.message4 = 0;
    const double remark = g.nowork;
    if (c.item > 0) in_hand(c.item);
    h.click(c.x, c.y);
    EXPECT_EQ(g.message4, c.thought) << c.what;
    EXPECT_EQ(g.nowork, remark + (c.refused ? 1 : 0)) << c.what;
    if (c.item > 0) {
      EXPECT_EQ(g.marked, c.kept ? c.item : 0) << c.what;
    }
  }
}

TEST(MachinePanel, TheBatteryPowersTheMachine) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}, {"emc3", 20}, {"batman", 2}});
  ASSERT_TRUE(walk_to(h, "obj_hisclick_panel"));
  h.step(10);
  in_hand(93);
  h.click(392, 165);
  EXPECT_EQ(g.message4, 133);
  EXPECT_EQ(g.use4, 0);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_TRUE(exists_named("obj_hisrum_bigbat"));
  // Counted after the click, so the one beep asked for belongs to the power coming on. The
  // interface is hidden until then.
  const int beeps = h.plays("snd_alarmbeep");
  ASSERT_TRUE(h.until([] { return g.rem_4 == 20; }, 120));
  EXPECT_EQ(h.plays("snd_alarmbeep"), beeps + 1);
  EXPECT_EQ(h.plays("snd_larmdone"), 1);
  // batinv passes from 2, in the inventory, to 3, used up, together with rem_4.
  EXPECT_EQ(g.batinv, 3);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(close_alpha(), 1);
  // The fans turn only while the machine has power, exactly.
  const double fan = first_of("obj_hisrum_flakt")->image_angle.v;
  const double mini = first_of("obj_hisrum_miniflakt")->image_angle.v;
  h.step(12);
  EXPECT_NE(first_of("obj_hisrum_flakt")->image_angle, fan);
  EXPECT_NE(first_of("obj_hisrum_miniflakt")->image_angle, mini);
  // 21 is above 20 but not equal to it, so this tells an exact comparison from "at least 20". The
  // angle is read anew before stepping, as the fan has turned until now.
  g.rem_4 = 21;
  const double stopped = first_of("obj_hisrum_flakt")->image_angle.v;
  h.step(12);
  EXPECT_EQ(first_of("obj_hisrum_flakt")->image_angle, stopped);
  EXPECT_EQ(first_of("obj_hisrum_machinelajts")->image_index, 1);
}

TEST(MachinePanel, OpenedAgainWithPowerItShowsTheFullDisplayAndWritesTheBatteryGoneAgain) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}, {"emc3", 20}, {"emc4", 20}, {"batman", 6}});
  const int beeps = h.plays("snd_alarmbeep");
  ASSERT_TRUE(walk_to(h, "obj_hisclick_panel"));
  const Instance* power = first_of("obj_hisrum_power");
  ASSERT_NE(power, nullptr);
  // Pictures count from 0, so the last one is the number less one: with power already there, the
  // display does not fill up again.
  EXPECT_EQ(power->image_index, power->image_number() - 1);
  EXPECT_EQ(h.plays("snd_alarmbeep"), beeps + 1);
  EXPECT_EQ(g.batinv, 6);
  // Writing batinv 3 comes at the end of the opening and not with it: the 6 is still there right
  // after the walk and gone 31 frames later.
  h.step(31);
  EXPECT_EQ(g.batinv, 3);
}

TEST(MachinePanel, TheWrenchOrTheBatteryOnThePanelOpenItAndEndTheUse) {
  struct Case {
    double item;
    bool opens;
  };
  // 92 and 93 are the two items the panel has a use for; 86 stands for the rest, which bring the
  // remark and no close-up.
  for (const Case c : {Case{92, true}, Case{93, true}, Case{86, false}}) {
    Harness h;
    enter_machine_room(h, {{"pc", 23}});
    h.step(2);
    // The test lifts the hidden interface itself, so that the press on the panel is decided by the
    // item alone.
    g.hideall = 0;
    const double remark = g.nowork;
    in_hand(c.item);
    ASSERT_TRUE(walk_to(h, "obj_hisclick_panel"));
    EXPECT_EQ(exists_named("obj_hisrum_bigpanel"), c.opens) << c.item;
    EXPECT_EQ(g.nowork, remark + (c.opens ? 0 : 1)) << c.item;
    if (c.opens) {
      EXPECT_EQ(g.use4 + g.marked, 0);
    }
  }
}

TEST(MachineWrench, ItLiesInTheRoomUntilTakenFromPc24On) {
  {
    // This harness is closed by its own block before the next one is made, as both work on the
    // same g.
    Harness h;
    enter_machine_room(h, {{"pc", 23}});
    h.step(2);
    g.hideall = 0;
    ASSERT_TRUE(walk_to(h, "obj_hisrum_fgkey"));
    EXPECT_EQ(g.message4, 16);
    // At pc 23 she only has a thought about the wrench and does not take it; skiften 0 means she
    // does not own it.
    EXPECT_EQ(g.skiften, 0);
  }
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  ASSERT_TRUE(walk_to(h, "obj_hisrum_fgkey"));
  ASSERT_TRUE(h.until([] { return g.skiften >= 1; }, 20));
  EXPECT_EQ(g.message4, 118);
  EXPECT_EQ(g.hideinv, 0);
  EXPECT_FALSE(exists_named("obj_hisrum_fgkey"));
  // The room is entered again from itself. The wrench must stay away because it has been taken,
  // and not just because its object was removed during this visit.
  h.room(std::to_string(code(Rm::gardhissrom)));
  h.step();
  EXPECT_FALSE(exists_named("obj_hisrum_fgkey")) << "gone on every later visit";
}

TEST(MachineNotes, ANoteShowsItsNumberRedWhileInsaneAndNoneWhileTheModeChanges) {
  struct Case {
    double mode;
    const char* numbers;  // the picture drawn over the note, "" none
  };
  for (const Case c : {Case{0, "spr_hisrum_numbers"}, Case{1, "spr_hisrum_rednumbers"}, Case{-1, ""}}) {
    Harness h;
    enter_machine_room(h, {{"pc", 24}});
    ASSERT_TRUE(walk_to(h, "obj_hisclick_4"));
    ASSERT_TRUE(exists_named("obj_hisrum_papelBig"));
    EXPECT_EQ(g.focus, 1);
    EXPECT_EQ(h.field("obj_hisrum_papelBig", "my_numb").number(), 4);
    // The mode changes with the note already open, so the picture has to be chosen at each drawing
    // and not once on opening.
    g.insanemode = c.mode;
    h.step();
    const SpriteId red = world().sprite("spr_hisrum_rednumbers"), sane = world().sprite("spr_hisrum_numbers");
    // Stays empty when neither number was drawn, which is just what mode -1 expects.
    std::string drawn;
    for (const DrawCall& d : h.renderer().last_frame())
      if (d.sprite == red || d.sprite == sane)
        drawn = d.sprite == red ? "spr_hisrum_rednumbers" : "spr_hisrum_numbers";
    EXPECT_EQ(drawn, c.numbers) << c.mode;
    g.insanemode = 0;
    h.click(first_of("obj_papelclose")->x, first_of("obj_papelclose")->y);
    EXPECT_FALSE(exists_named("obj_hisrum_papelBig"));
    // Closing takes focus off 1 at once, but it reaches 0 only when the dimmer is done, hence the
    // wait of up to 30 frames.
    EXPECT_NE(g.focus, 1);
    EXPECT_EQ(g.hideall, 0);
    EXPECT_TRUE(h.until([] { return g.focus == 0 && g.movable == 1; }, 30))
        << "the dimmer gives the walk back";
  }
}

}  // namespace
}  // namespace nyla::game
