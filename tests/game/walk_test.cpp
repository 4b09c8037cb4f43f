// The path grid and click-to-walk: floor presses, blockers, the walk targets.
#include <gtest/gtest.h>

#include "engine/motion/path.hpp"
#include "game/characters/movement.hpp"
#include "game/characters/room_grid.hpp"
#include "game/characters/waypoints.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {

// A walk-to hot spot as the scenes make them: the press drops the stand-point marker, a
// frame later it hands its stand point over, and it answers when she stands exactly there.
struct walk_fx_spot : Instance {
  // Talks to the walk code through shared globals and obj_player: clicked names the last pressed
  // spot, waypoint says that a stand point has been handed over, and step() waits until she has
  // stopped there.
  NYLA_OBJECT(walk_fx_spot, Instance)
  Real id = 7, xx = 500, yy = 352;
  int answered = 0;
  // Ignored unless hideinv is 1 and hideall is 0, so a spot under the open inventory leaves
  // clicked and waypoint alone.
  void press(Button) override {
    if (g.hideinv != 1 || g.hideall != 0) return;
    g.waypoint = 0;
    // The hand-over waits a frame because alarm() looks for obj_player, and an idle girl becomes
    // that object only through this same press.
    alarm_[0] = 1;
    g.clicked = id;
    nyla::create<obj_smallwaypoint>(xx, yy);
    // When the tracker already has her on the stand point there is nowhere to walk, so movable is
    // cleared and step() can answer from where she is.
    if (the<player_parent>()->xv == xx && the<player_parent>()->yv == yy) g.movable = 0;
  }
  void alarm(int) override {
    // With no walking girl a frame after the press, nothing is handed over and waypoint stays 0.
    if (obj_player* p = the<obj_player>()) {
      g.waypoint = 1;
      p->xx = xx;
      p->yy = yy;
    }
  }
  void step() override {
    const player_parent* t = the<player_parent>();
    // The coordinates are compared for exact equality, so a walk that ended even a fraction of a
    // pixel off would never be answered. The position comes from the tracker, which keeps it while
    // the girl changes objects.
    if (g.clicked == id && g.stoppedmoving == 1 && t->xv == xx && t->yv == yy) {
      ++answered;
      // Clearing clicked makes one press give one answer; otherwise answered would go up on each
      // frame she stands there.
      g.clicked = 0;
    }
  }
};
NYLA_DEFINE(walk_fx_spot, .sprite = "spr_gridblock")

struct walk_fx_mover : Instance {
  NYLA_OBJECT(walk_fx_mover, Instance)
  void step() override { scrMoveAround(*this); }
};
NYLA_DEFINE(walk_fx_mover)

namespace {

// The box starts at x, y and is what the mouse hits, while sx, sy is where she must stand. Tests
// put the box up on the wall and the stand point down on the floor.
walk_fx_spot& spot_at(double x, double y, double id, double sx, double sy) {
  walk_fx_spot& s = create<walk_fx_spot>(x, y);
  s.image_xscale = s.image_yscale = 4;  // 64 x 64
  s.id = id;
  s.xx = sx;
  s.yy = sy;
  return s;
}

using test::block_cells;
using test::distance;
using test::enter;
using test::girl;
using test::put_girl;
using test::tracker;

// A press on the floor and its release.
void floor_click(Harness& h, double x, double y) {
  h.press(x, y);
  h.release(x, y);
}

TEST(Walk, AFloorPressWalksHerAroundABlockerAndStopsExactlyOnThePoint) {
  Harness h;
  // The room is entered by hand here, not through enter(), because enter() runs six frames and the
  // blocker must exist before the grid is built.
  test::after_arrival(h);
  h.room("10");
  // The blocker's rows take in y 350, so it cuts the straight line from x 100 to x 400 and forces
  // a detour.
  const Box wall = block_cells<obj_gridblocklow>(15, 20, 2, 4).bbox();  // x 240..271, y 320..383
  h.step(6);
  put_girl(h, 100, 350);
  ASSERT_TRUE(exists<obj_nyla_blink>());

  h.press(400, 350);
  ASSERT_TRUE(exists<obj_player>()) << "the press turns the idle girl into the walking girl";
  h.release(400, 350);
  double px = girl()->x, py = girl()->y, longest = 0;
  bool went_in = false, above = false;
  // Starts at 2 for the press and the release. The cap of 300 ends the loop if she never arrives;
  // the straight 300 pixels alone would take about 67 frames.
  int frames = 2;
  while (exists<obj_player>() && frames < 300) {
    h.step();
    ++frames;
    const nyla_girl* n = girl();
    longest = std::max(longest, distance(px, py, n->x, n->y));
    went_in = went_in || wall.contains(n->x, n->y);
    above = above || n->y < wall.top;
    px = n->x;
    py = n->y;
  }
  EXPECT_FALSE(went_in);
  EXPECT_TRUE(above) << "the way round leads over the blocker";
  EXPECT_LE(longest, 4.5 + 1e-9);
  EXPECT_TRUE(exists<obj_nyla_blink>()) << "idle on arrival";
  h.step();
  // Compared exactly, not within a tolerance, because hot spots answer only on equal coordinates.
  EXPECT_EQ(girl()->x, 400);
  EXPECT_EQ(girl()->y, 350);
  EXPECT_EQ(tracker().xv, 400);
  EXPECT_EQ(tracker().yv, 350);
  EXPECT_EQ(g.stoppedmoving, 1);
  EXPECT_EQ(tracker().nyla, obj_nyla_blink::object_id());
}

// With 16-pixel cells, 152 is the centre of column 9, 600 of column 37 and 360 of row 22. The run
// of 448 pixels takes about 100 frames, so the 20 samples all fall before she arrives.
TEST(Walk, SheWalksFourAndAHalfPixelsAFrameAndFacesHerWay) {
  struct Case {
    double from_x, to_x;
    bool faces_right;
  };
  // Cell centres on one row: the path is one straight run.
  for (const Case c : {Case{152, 600, true}, Case{600, 152, false}}) {
    Harness h;
    enter(h, 10);
    put_girl(h, c.from_x, 360);
    floor_click(h, c.to_x, 360);
    std::vector<double> xs;
    for (int n = 0; n < 20; ++n) {
      xs.push_back(girl()->x);
      h.step();
    }
    for (std::size_t n = 1; n < xs.size(); ++n) EXPECT_NEAR(std::fabs(xs[n] - xs[n - 1]), 4.5, 1e-9) << n;
    EXPECT_EQ(g.stoppedmoving, 0);
    EXPECT_EQ(girl()->image_speed, 0.8);
    // A negative image_xscale mirrors the picture, so it must be negative exactly when she walks
    // right.
    EXPECT_EQ(girl()->image_xscale < 0, c.faces_right) << "the pictures face left";
    ASSERT_TRUE(h.until([] { return exists<obj_nyla_blink>(); }));
    EXPECT_EQ(girl()->x, c.to_x);
  }
}

TEST(Walk, TheGridIsFreeUntilItsBuilderRunsAndAPressOnBlockedFloorWalksNowhere) {
  Harness h;
  test::after_arrival(h);
  h.room("10");
  ASSERT_NE(grid(), nullptr);
  // 53 by 30 cells of 16 pixels cover 848 by 480 pixels.
  EXPECT_EQ(grid()->cols(), 53);
  EXPECT_EQ(grid()->rows(), 30);
  // Integer division turns the point 300, 100 into column 18, row 6. The same cell is asked before
  // and after the first frame, and is the one pressed below.
  EXPECT_FALSE(grid()->cell_blocked(300 / 16, 100 / 16)) << "all free as the room starts";
  h.step();
  EXPECT_TRUE(grid()->cell_blocked(300 / 16, 100 / 16));
  EXPECT_FALSE(exists<obj_nylablock>());

  h.step(5);
  put_girl(h, 300, 350);
  floor_click(h, 300, 100);  // the wall above the floor
  h.step(3);
  EXPECT_TRUE(exists<obj_nyla_blink>());
  EXPECT_EQ(girl()->x, 300);
  EXPECT_EQ(girl()->y, 350);
}

TEST(Walk, APressWhileWalkingTurnsHerToTheNewPointAndClickTargetsDoNotPileUp) {
  Harness h;
  enter(h, 10);
  put_girl(h, 150, 352);
  floor_click(h, 600, 352);
  h.step(5);
  floor_click(h, 200, 330);
  // The second press comes in mid-walk, and the first press's marker must not stay beside the new
  // one.
  EXPECT_EQ(count<obj_waypoint>(), 1);
  ASSERT_TRUE(h.until([] { return exists<obj_nyla_blink>(); }));
  EXPECT_EQ(girl()->x, 200);
  EXPECT_EQ(girl()->y, 330);
  for (int n = 0; n < 5; ++n) {
    floor_click(h, 300 + 10 * n, 340);
    h.step();
  }
  EXPECT_EQ(count<obj_waypoint>(), 1);
  // The five presses go from x 300 to x 340 in steps of 10, so the one marker left belongs to the
  // last of them.
  EXPECT_EQ(the<obj_waypoint>()->x, 340);
}

TEST(Walk, OpeningTheInventoryStopsHerOnTheSpotAndClosingItDoesNotResume) {
  Harness h;
  enter(h, 10);
  put_girl(h, 150, 352);
  floor_click(h, 600, 352);
  h.step(5);
  g.hideinv = 0;
  h.step();
  EXPECT_TRUE(exists<obj_nyla_blink>());
  // The bounds below show that she was cut off between start and target; the exact spot is then
  // kept to prove that ten more frames do not move her.
  const double stopped_at = girl()->x;
  EXPECT_GT(stopped_at, 150);
  EXPECT_LT(stopped_at, 600);
  EXPECT_EQ(g.stoppedmoving, 1);
  g.hideinv = 1;
  h.step(10);
  EXPECT_EQ(girl()->x, stopped_at);
  EXPECT_TRUE(exists<obj_nyla_blink>());
}

TEST(Walk, APathEndedFromOutsideStopsHerInTheIdlePose) {
  Harness h;
  enter(h, 10);
  put_girl(h, 150, 352);
  floor_click(h, 600, 352);
  h.step(3);
  the<obj_player>()->path_end_now();  // as the purse does
  h.step();
  EXPECT_TRUE(exists<obj_nyla_blink>());
  EXPECT_EQ(g.stoppedmoving, 1);
}

TEST(Walk, PressesWhileTheReturnDialogIsOpenStartNothing) {
  Harness h;
  enter(h, 10);
  put_girl(h, 150, 352);
  h.key(Key::Backspace);
  // Without the dialog the rest would prove nothing, so the test ends here if Backspace did not
  // open it.
  ASSERT_EQ(h.world().count(ObjectRegistry::get().find("obj_returnmenu")), 1);
  g.waypoint = 1;
  floor_click(h, 600, 352);
  h.step(5);
  EXPECT_EQ(girl()->x, 150);
  EXPECT_FALSE(exists<obj_waypoint>());
}

// The marker a pressed hot spot drops is pushed out of the blockers, each kind its own way,
// and no further than the room's edge.
TEST(Walk, AStandPointMarkerIsPushedOutOfEachKindOfBlockerItsOwnWay) {
  // The want values lie one pixel outside the blocker's box. The low kind pushes up to 303, above
  // the top at 304, and the high kind down to 336; the left kind pushes right to 352 and the right
  // kind left to 319.
  struct Case {
    const char* kind;
    double x, y, want_x, want_y;
  };
  // A 2 x 2 cell blocker at x 320..351, y 304..335 on the port clearing's floor; the marker
  // starts inside it.
  const Case cases[] = {
      {"obj_gridblocklow", 330, 320, 330, 303},
      {"obj_gridblockhigh", 330, 320, 330, 336},
      {"obj_gridblockleft", 330, 320, 352, 320},
      {"obj_gridblockright", 330, 320, 319, 320},
  };
  for (const Case& c : cases) {
    Harness h;
    enter(h, 10);
    Instance& b = h.spawn(c.kind, 320, 304);
    b.image_xscale = 2;
    b.image_yscale = 2;
    // The push happens while the marker is being created, so its position is checked before a
    // frame runs.
    const Instance& m = create<obj_smallwaypoint>(c.x, c.y);
    EXPECT_EQ(m.x, c.want_x) << c.kind;
    EXPECT_EQ(m.y, c.want_y) << c.kind;
    h.step();
    EXPECT_FALSE(exists<obj_smallwaypoint>()) << "gone a frame later";
  }
}

TEST(Walk, APushOutStopsAtTheRoomsEdgeAndAMarkerOutsideTheRoomGoes) {
  Harness h;
  enter(h, 13);  // the dial lock: one blocker over the whole room
  const Instance& m = create<obj_smallwaypoint>(400, 300);
  EXPECT_EQ(m.x, 400);
  EXPECT_EQ(m.y, 0) << "pushed up to the top edge and no further";
  create<obj_smallwaypoint>(900, 300);
  EXPECT_EQ(count<obj_smallwaypoint>(), 2);
  // Both markers would otherwise end on their own alarm in the next frame, and the count could not
  // show which one went for lying outside the room.
  each<obj_smallwaypoint>([](obj_smallwaypoint& w) { w.alarm_at(0) = 5; });  // no one-frame end here
  h.step();
  EXPECT_EQ(count<obj_smallwaypoint>(), 1) << "the one outside the room is gone at its first step";
}

TEST(Walk, APressedHotSpotSendsHerToItsStandPointAndAnswersWhenSheStandsExactlyThere) {
  Harness h;
  enter(h, 10);
  put_girl(h, 150, 352);
  // The stand point 503, 347 is no cell centre (that cell's centre is 504, 344), so reaching it
  // shows that the path ends on the point itself and not on the grid.
  const walk_fx_spot& spot = spot_at(600, 150, 7, 503, 347);
  floor_click(h, 620, 170);  // on the hot spot, up on the wall
  EXPECT_EQ(g.clicked, 7) << "written back at the release";
  // The straight way is about 353 pixels, or 79 frames, so 200 leaves ample room.
  ASSERT_TRUE(h.until([&] { return spot.answered > 0; }, 200));
  EXPECT_EQ(girl()->x, 503);
  EXPECT_EQ(girl()->y, 347);
  EXPECT_EQ(g.waypoint, 0);
  EXPECT_EQ(g.clicked, 0);
  EXPECT_EQ(spot.answered, 1);

  // Pressed again where she stands: it answers without a walk.
  floor_click(h, 620, 170);
  h.step(3);
  EXPECT_EQ(spot.answered, 2);
  EXPECT_EQ(girl()->x, 503);
}

TEST(Walk, OnlyTheLastPressedHotSpotAnswers) {
  Harness h;
  enter(h, 10);
  put_girl(h, 150, 352);
  const walk_fx_spot& first = spot_at(600, 150, 7, 600, 352);
  // The ids must differ: the second press replaces 7 with 8 in clicked, and the first spot's
  // step() then no longer matches.
  const walk_fx_spot& second = spot_at(200, 150, 8, 250, 320);
  floor_click(h, 620, 170);
  h.step(5);
  floor_click(h, 220, 170);
  ASSERT_TRUE(h.until([&] { return second.answered > 0; }, 200));
  EXPECT_EQ(first.answered, 0);
  EXPECT_EQ(girl()->x, 250);
  EXPECT_EQ(girl()->y, 320);
}

TEST(Walk, AStandPointInsideABlockerSendsHerToTheMarkerAndNothingAnswers) {
  Harness h;
  test::after_arrival(h);
  h.room("10");
  block_cells<obj_gridblocklow>(30, 20, 4, 4);  // x 480..543, y 320..383
  h.step(6);
  put_girl(h, 150, 352);
  // The stand point lies inside the blocker, whose top is 320, so the marker is pushed up to 319
  // and she stops there. The tracker then holds y 319 and not 352, the spot's comparison fails,
  // and clicked keeps its 7.
  const walk_fx_spot& spot = spot_at(600, 150, 7, 500, 352);
  floor_click(h, 620, 170);
  ASSERT_TRUE(h.until([] { return exists<obj_nyla_blink>(); }, 200));
  EXPECT_EQ(girl()->x, 500);
  EXPECT_EQ(girl()->y, 319) << "at the marker, pushed up out of the blocker";
  EXPECT_EQ(g.waypoint, 0);
  h.step(3);
  EXPECT_EQ(spot.answered, 0);
  EXPECT_EQ(g.clicked, 7);
}

TEST(Walk, FootstepsSoundByTheRoomsFloorAtOneOfFivePitchesAndStopWithHer) {
  struct Case {
    int room;
    const char* sound;
  };
  const Case cases[] = {{15, "snd_metalnylawalk"},
                        {12, "snd_metalnylawalk"},
                        {26, "snd_nyla_walk_hard"},
                        {10, "snd_nyla_dirtstep"},
                        {28, "snd_nyla_dirtstep"}};
  for (const Case& c : cases) {
    Harness h;
    enter(h, c.room);
    put_girl(h, 200, 370);
    floor_click(h, 700, 370);
    const SoundId s = h.world().sound(c.sound);
    EXPECT_TRUE(h.audio().is_playing(s)) << c.room;
    const double pitch = h.audio().pitch(s);
    // The pitch may differ from run to run, so any of the five values passes.
    EXPECT_TRUE(pitch == 1 || pitch == 0.85 || pitch == 0.9 || pitch == 0.95 || pitch == 0.89) << pitch;
    ASSERT_TRUE(h.until([] { return exists<obj_nyla_blink>(); }, 300));
    h.step();
    if (c.room == 26 || c.room == 10 || c.room == 28) {
      EXPECT_FALSE(h.audio().is_playing(s)) << c.room << ": stops (a metal step plays to its end)";
    }
  }
  // No steps with the sound off.
  Harness h;
  enter(h, 10);
  g.sound_on = 0;
  put_girl(h, 200, 370);
  floor_click(h, 700, 370);
  EXPECT_FALSE(h.audio().is_playing(h.world().sound("snd_nyla_dirtstep")));
}

TEST(Walk, WithTheGamepadOnItsButtonWalksHerAndKeepsTheHotSpotAcrossThePress) {
  Harness h;
  enter(h, 10);
  put_girl(h, 200, 352);
  g.gp = 1;
  h.move(600, 352);
  h.step();
  // Stands in for a hot spot pressed just before; the walking girl has to carry this id from the
  // pad's press to its release.
  g.clicked = 4;
  InputFrame down;
  down.mouse_x = 600;
  down.mouse_y = 352;
  down.gamepad_pressed = down.gamepad_down = true;
  h.world().frame(down);  // the idle girl does not take the pad; the walking girl does
  EXPECT_EQ(girl()->x, 200);
  // The idle girl is replaced by hand, since the pad's press does not turn her into the walking
  // girl.
  destroy_all<nyla_girl>();
  create<obj_player>(200, 352);
  h.world().frame(down);
  EXPECT_GT(girl()->x, 200);
  g.clicked = 0;  // cleared meanwhile, as the click marker does
  // Neither gamepad flag is set in this frame, which makes it the button's release.
  InputFrame up;
  up.mouse_x = 600;
  up.mouse_y = 352;
  h.world().frame(up);
  EXPECT_EQ(g.clicked, 4);
}

TEST(Walk, HerPathsAreReleasedWhenTheRoomEnds) {
  Harness h;
  enter(h, 10);
  put_girl(h, 200, 352);
  floor_click(h, 600, 352);
  // The id is copied before the next press, because walk_path names the new path afterwards and
  // the old one could no longer be looked up.
  const PathId walking = girl()->walk_path;
  ASSERT_NE(h.world().path(walking), nullptr);
  floor_click(h, 300, 352);
  EXPECT_EQ(h.world().path(walking), nullptr) << "a new plan replaces the old path";
  const PathId second = girl()->walk_path;
  h.room("9");
  EXPECT_EQ(h.world().path(second), nullptr);
  EXPECT_NE(grid(), nullptr) << "the new room's grid";
}

TEST(Walk, TheThirdMarkerLivesThirtyFourFrames) {
  Harness h;
  enter(h, 10);
  create<obj_superwaypoint>(300, 350);
  h.step(33);
  EXPECT_TRUE(exists<obj_superwaypoint>());
  h.step();
  EXPECT_FALSE(exists<obj_superwaypoint>());
}

TEST(Walk, DigitKeysMoveAnInstanceAPixelAFrame) {
  Harness h;
  enter(h, 10);
  const Instance& m = create<walk_fx_mover>(100, 100);
  // Keys stay held until released. Three frames with 6 and 5 held bring 100, 100 to 103, 103, and
  // one frame with 4 and 8 held brings it back to 102, 102.
  h.input().key(Key::D6, true);
  h.input().key(Key::D5, true);
  h.step(3);
  h.input().key(Key::D6, false);
  h.input().key(Key::D5, false);
  h.input().key(Key::D4, true);
  h.input().key(Key::D8, true);
  h.step(1);
  EXPECT_EQ(m.x, 102);
  EXPECT_EQ(m.y, 102);
}

}  // namespace
}  // namespace nyla::game
