// The machine room's lift and arms: the valve and the robot arm, the hatch and the battery
// arm, the platform sent up empty and ridden by the girl, both ways.
#include <gtest/gtest.h>

#include "game/characters/poses.hpp"
#include "game/characters/room_grid.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/text4.hpp"
#include "tests/scenes/machine_room_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Tests the condition before each step, so 0 means it already held and n means n steps were
// needed. It tests max + 1 times and returns -1 when the condition never held; callers must not
// take that for a count.
int frames_until(Harness& h, const std::function<bool()>& cond, int max = 600) {
  for (int f = 0; f <= max; ++f) {
    if (cond()) return f;
    h.step();
  }
  return -1;
}

// The arm button pressed from the platform; true once the robot arm has begun its press.
bool press_arm_button(Harness& h) {
  // She has to reach the button first; only then does the robot arm get five frames to leave its
  // first picture, so a late start counts as a failure.
  if (!walk_to(h, "obj_hisclick_bluebut")) return false;
  return h.until([] { return arm().image_index > 0; }, 5);
}

// The battery arm's time out, counted from the end of the robot arm's press (whose frame
// counts the first).
int battery_arm_time(Harness& h) {
  // A failed press, or an arm that has not set out within 60 frames, gives -1.
  if (!press_arm_button(h) || !h.until([] { return battery().gogo == 1; }, 60)) return -1;
  // A timeout here gives 0, as 1 is added to the -1 from frames_until. Neither 0 nor -1 can match
  // the 150 and 120 that the callers expect.
  return 1 + frames_until(
                 h, [] { return battery().gogo == 0; }, 400);
}

TEST(MachineValve, WithoutPowerItSaysItsThreeThoughtsAndMovesNothing) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  // Four uses for three thoughts: the fourth has to come round to 135 again, which shows that they
  // repeat in a cycle and do not stop at the last.
  for (int thought : {135, 139, 216, 135}) {
    ASSERT_TRUE(walk_to(h, "obj_hisrum_valve"));
    EXPECT_EQ(g.message4, thought);
    h.step(3);
  }
  // Angle 0, movin -2 and sawtoilet 20 are the resting values with the arm up. The powered tests
  // see sawtoilet become 21 once the arm is down.
  EXPECT_EQ(valve().image_angle, 0);
  EXPECT_EQ(arm().movin, -2);
  EXPECT_EQ(g.sawtoilet, 20);
}

TEST(MachineValve, WithPowerEachUseTurnsItAndSendsTheArmTheOtherWay) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}, {"emc3", 20}, {"emc4", 20}});
  ASSERT_TRUE(walk_to(h, "obj_hisrum_valve"));
  EXPECT_EQ(valve().turn, 1);
  // Of the 29 frames 21 belong to the arm, which leaves 8 for the four turning steps, two frames a
  // step. One frame either way is allowed.
  EXPECT_NEAR(frames_until(h, [] { return g.sawtoilet == 21; }), 29, 1)
      << "four turning steps, then the arm's 21-frame way down";
  // Four steps make -40, so each is 10 degrees. The arm's way from y 112 to 196 is 84 pixels, an
  // average of 4 a frame over its 21 frames.
  EXPECT_EQ(valve().image_angle, -40);
  EXPECT_EQ(arm().y, 196);
  EXPECT_EQ(valve().turn, 0);
  // The valve goes on in the same direction, from -40 to -80, while the arm reverses. The angle
  // adds up over the uses and does not tell where the arm is; sawtoilet does.
  ASSERT_TRUE(walk_to(h, "obj_hisrum_valve"));
  ASSERT_TRUE(h.until([] { return g.sawtoilet == 20; }, 60));
  EXPECT_EQ(valve().image_angle, -80);
  EXPECT_EQ(arm().y, 112);
}

TEST(MachineValve, ASecondUseWaitsUntilTheArmHasArrived) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}, {"emc3", 20}, {"emc4", 20}});
  ASSERT_TRUE(walk_to(h, "obj_hisrum_valve"));
  // Twelve frames are past the valve's turning but well short of the arm's arrival, so the second
  // click falls while the arm is on its way down.
  h.step(12);
  ASSERT_EQ(arm().movin, 1);
  // A plain click, as this press must stay pending: g.clicked holds 10 until the valve accepts it,
  // and that happens only after the arm has arrived.
  ASSERT_TRUE(h.click_object("obj_hisrum_valve"));
  h.step(5);
  EXPECT_EQ(g.clicked, 10) << "the girl stands there, the press still pending";
  ASSERT_TRUE(h.until([] { return g.sawtoilet == 21; }, 40));
  // No further click is made, so movin turning to -1, the way up, can only come from the press
  // that was waiting.
  ASSERT_TRUE(h.until([] { return arm().movin == -1; }, 15)) << "then the valve takes it";
  EXPECT_EQ(g.clicked, 0);
}

TEST(MachineValve, InsaneItTakesNoPress) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}, {"emc4", 20}, {"insanemode", 1}});
  ASSERT_TRUE(h.click_object("obj_hisrum_valve"));
  h.step(2);
  // 10 is the value a pending valve press has in the test above, so anything else means that the
  // click was not taken.
  EXPECT_NE(g.clicked, 10);
}

TEST(MachineBatteryArm, OutHundredFiftyFramesTheFirstTimeAndHundredTwentyLater) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  EXPECT_EQ(battery_arm_time(h), 150);
  // The second press needs the arm gone from sight, the hatch back at its first picture and one
  // more frame, in this order. Pressed earlier, the button might not answer and the helper would
  // give -1.
  ASSERT_TRUE(h.until([] { return battery().image_alpha == 0; }, 60));
  ASSERT_TRUE(h.until([] { return first_of("obj_hisrum_fgLucka")->image_index == 0; }, 60));
  h.step();
  EXPECT_EQ(battery_arm_time(h), 120) << "the hatch has closed and freed the button";
}

TEST(MachineBatteryArm, AWalkToItLosesItsAimWhenItGoesIn) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  ASSERT_TRUE(press_arm_button(h));
  // The click is made late in the arm's time, with myTima at 20, so that the arm goes in while she
  // is still walking to it.
  ASSERT_TRUE(h.until([] { return battery().gogo == 1 && battery().myTima == 20; }, 200));
  ASSERT_TRUE(h.click_object("obj_hisrum_watarm"));
  EXPECT_EQ(g.clicked, 9);
  ASSERT_TRUE(h.until([] { return battery().gogo == 0; }, 30));
  h.step(2);
  // The arm going in clears both the pending press 9 and obj_eye. Left pending, the press could
  // still be carried out on her arrival.
  EXPECT_EQ(g.clicked, 0);
  EXPECT_FALSE(exists<obj_eye>());
  // Long enough for the walk to end, so that a battery handed over on arrival would show in
  // batinv.
  h.step(120);
  EXPECT_EQ(g.batinv, 0) << "she arrives to nothing";
}

TEST(MachineBatteryArm, TakenTheBatteryFlashesInTheInventoryAndTheArmComesOutEmptyLater) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  ASSERT_TRUE(press_arm_button(h));
  ASSERT_TRUE(h.until([] { return battery().fully_out(); }, 60));
  ASSERT_TRUE(walk_to(h, "obj_hisrum_watarm"));
  // batinv 2 is the battery in the inventory, and hideinv 0 is the inventory opened by the taking
  // itself.
  ASSERT_TRUE(h.until([] { return g.batinv == 2; }, 30));
  EXPECT_EQ(g.message4, 121);
  EXPECT_EQ(g.hideinv, 0);
  // Shut the inventory again and let the hatch close.
  g.hideinv = 1;
  ASSERT_TRUE(h.until([] { return first_of("obj_hisrum_fgLucka")->image_index == 0; }, 120));
  h.step();
  ASSERT_TRUE(press_arm_button(h));
  ASSERT_TRUE(h.until([] { return battery().fully_out(); }, 60));
  // The pointer first goes elsewhere and then back to the arm, so that item4 comes from a fresh
  // hover and not from the earlier walk.
  h.move(800, 100);
  h.step();
  h.move(battery().x + 20, battery().y + 20);
  h.step();
  EXPECT_EQ(g.item4, 0) << "empty, it has no label";
  h.click(battery().x + 20, battery().y + 20);
  EXPECT_NE(g.clicked, 9) << "and takes no press";
}

TEST(MachineBatteryArm, AnItemOnItDrawsTheRefusalAndGivesNoBattery) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  ASSERT_TRUE(press_arm_button(h));
  ASSERT_TRUE(h.until([] { return battery().fully_out(); }, 60));
  // The remark counter is compared with its value before the use, so the test asks for exactly one
  // more refusal whatever it started from.
  const double remark = g.nowork;
  in_hand(92);
  ASSERT_TRUE(walk_to(h, "obj_hisrum_watarm"));
  h.step(2);
  EXPECT_EQ(g.nowork, remark + 1);
  EXPECT_EQ(the<obj_text4>()->textdraw, 1);
  EXPECT_TRUE(exists<obj_nyla_pickup>());
  // The refusal comes at once, but a battery is handed over some frames after the walk, so batinv
  // is read only after a wait.
  h.step(20);
  EXPECT_EQ(g.batinv, 0);
}

TEST(MachineBatteryArm, AValveUseWhileItsTimeRunsLeavesItOut) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}, {"emc3", 20}, {"emc4", 20}});
  ASSERT_TRUE(press_arm_button(h));
  ASSERT_TRUE(h.until([] { return battery().fully_out(); }, 60));
  ASSERT_TRUE(walk_to(h, "obj_hisrum_valve"));
  ASSERT_TRUE(h.until([] { return g.sawtoilet == 21; }, 40));
  // Both arms are moved in one visit here: the robot arm has come down while the battery arm's
  // gogo and position stay as they were.
  EXPECT_EQ(battery().gogo, 1);
  EXPECT_TRUE(battery().fully_out());
}

// The shaft's cells: the blocker's nine by three from (160, 272).
struct ShaftCells {
  // The total is counted along with the blocked cells, so "all blocked" can be written as blocked
  // == total without a fixed 27.
  int blocked = 0, total = 0;
};
ShaftCells shaft_cells() {
  ShaftCells c;
  // Cells are 16 pixels wide and high: column 10 starts at x 160 and row 17 at y 272, and columns
  // 10 to 18 by rows 17 to 19 end at x 304 and y 320.
  for (int row = 17; row <= 19; ++row)
    for (int col = 10; col <= 18; ++col) {
      ++c.total;
      if (grid()->cell_blocked(col, row)) ++c.blocked;
    }
  return c;
}

TEST(MachineLift, SentUpEmptyItBlocksTheShaftAndFreesExactlyThoseCellsOnItsReturn) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  const ShaftCells before = shaft_cells();
  const int blockers = count<grid_blocker>();
  // Some cells must be blocked and some free beforehand. Otherwise a return that freed the wall
  // too, or one that freed nothing, could not be told from a correct one.
  ASSERT_GT(before.blocked, 0) << "the wall above the floor";
  ASSERT_LT(before.blocked, before.total);
  ASSERT_TRUE(walk_to(h, "obj_hisclick_orbut"));
  h.step();
  EXPECT_EQ(g.message4, 212);
  ASSERT_TRUE(h.until([] { return lift().moving == kLiftUp; }, 60));
  EXPECT_EQ(shaft_cells().blocked, before.total);
  // A walk across the room goes round the shaft, and one into it ends beside it.
  const auto in_shaft = [](const Instance& i) { return i.x >= 160 && i.x < 304 && i.y >= 272 && i.y < 320; };
  // The first target lies left of the shaft, the second at x 224 in the middle of it. The walk is
  // watched frame by frame, as looking only at its end would miss a crossing. obj_player is the
  // girl walking and obj_nyla_blink the girl standing.
  for (const auto& [x, y] : {std::pair{120.0, 300.0}, std::pair{224.0, 300.0}}) {
    h.click(x, y);
    bool crossed = false;
    for (int f = 0; f < 300 && !exists<obj_nyla_blink>(); ++f) {
      if (const Instance* walking = the<obj_player>()) crossed = crossed || in_shaft(*walking);
      h.step();
    }
    ASSERT_TRUE(exists<obj_nyla_blink>());
    EXPECT_FALSE(crossed || in_shaft(*the<obj_nyla_blink>())) << x << ", " << y;
  }
  ASSERT_TRUE(walk_to(h, "obj_hisclick_orbut"));
  h.step();
  EXPECT_EQ(g.message4, 213);
  ASSERT_TRUE(h.until([] { return lift().moving == kLiftDown; }, 60));
  const ShaftCells after = shaft_cells();
  // The count of blocked cells, the lift's handle back at -1 and the count of blockers are checked
  // together, so a blocker left behind on cells that the wall blocks anyway is noticed as well.
  EXPECT_EQ(after.blocked, before.blocked) << "the wall stays; the floor is free again";
  EXPECT_EQ(lift().inst, -1);
  EXPECT_EQ(count<grid_blocker>(), blockers);
}

TEST(MachineLift, ThePressWhileItMovesOnlyPlaysThePoseAndTheSound) {
  Harness h;
  enter_machine_room(h, {{"pc", 24}});
  ASSERT_TRUE(walk_to(h, "obj_hisclick_orbut"));
  h.step();
  ASSERT_EQ(lift().moving, kLiftRising);
  // The caption of the first press is cleared, so that a second one would show; the sound is
  // compared with its earlier count for the same reason.
  g.message4 = 0;
  const int sounds = h.plays("snd_pressmetabuton");
  ASSERT_TRUE(walk_to(h, "obj_hisclick_orbut"));
  h.step();
  EXPECT_EQ(h.plays("snd_pressmetabuton"), sounds + 1);
  EXPECT_EQ(g.message4, 0);
  EXPECT_EQ(lift().moving, kLiftRising);
}

TEST(MachineLift, WithTheArmDownTheArmButtonLiftsTheGirlToTheDeck) {
  Harness h;
  // sawtoilet 21 starts the room with the robot arm down. That alone makes the same button carry
  // the girl up instead of only bringing out the battery arm.
  enter_machine_room(h, {{"pc", 24}, {"sawtoilet", 21}});
  ASSERT_TRUE(press_arm_button(h));
  ASSERT_TRUE(h.until([] { return exists<obj_nylahiss>(); }, 60));
  EXPECT_FALSE(exists<obj_player>() || exists<nyla_pose>()) << "whatever pose she was in";
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(lift().player_on, 1);
  const double rider_y = the<obj_nylahiss>()->y;
  h.step(4);
  // 24 pixels in four frames are 6 a frame, the same pace as the first step of the ride down.
  EXPECT_EQ(the<obj_nylahiss>()->y, rider_y - 24);
  EXPECT_TRUE(h.until([] { return exists<obj_longfadein>(); }, 2));
  ASSERT_TRUE(h.until([] { return current_room() == Rm::upshiprum; }, 120));
  EXPECT_EQ(g.prevroom, code(Rm::gardhissrom));
}

TEST(MachineLift, TheArrivalFromTheDeckRidesDownInFortyTwoFramesWithTheInterfaceHidden) {
  Harness h;
  enter_machine_room(h, {{"pc", 25}}, Rm::upshiprum, 0);
  h.step();
  ASSERT_TRUE(exists<obj_nylahiss_downstairs>());
  EXPECT_FALSE(exists<obj_player>());
  // The reference holds only while the rider exists. It is read before the loop, and the girl who
  // takes her place is looked up anew afterwards.
  const Instance& rider = *the<obj_nylahiss_downstairs>();
  EXPECT_EQ(rider.xstart, 224);
  EXPECT_EQ(rider.ystart, 34);
  EXPECT_EQ(rider.y, 34 + 6) << "the platform has taken its first step";
  EXPECT_EQ(rider.image_xscale, -0.77);
  // Starts at 1 for the frame already stepped above. The bound of 100 ends the loop if the
  // interface never comes back, and the comparison with 42 then fails.
  int hidden = 1;
  while (g.hideall == 1 && hidden < 100) {
    h.step();
    ++hidden;
  }
  EXPECT_EQ(hidden, 42);
  const obj_nyla_blink* girl = the<obj_nyla_blink>();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->x, 224);
  EXPECT_EQ(girl->y, 288);
  EXPECT_FALSE(exists<obj_nylahiss_downstairs>());
  // Her facing is set a frame after she appears, so image_xscale is read only after this step.
  h.step();
  EXPECT_LT(girl->image_xscale, 0) << "facing right";
  EXPECT_EQ(lift().moving, kLiftDown);
  EXPECT_EQ(lift().y, 251);
}

}  // namespace
}  // namespace nyla::game
