// The gameplay controller: the room's start, the walk gate, blood, the depth choice, the
// reload after the room's first save, room end and Backspace.
#include <gtest/gtest.h>

#include "game/characters/midnight_parent.hpp"
#include "game/characters/room_grid.hpp"
#include "game/characters/waypoints.hpp"
#include "game/core/audio_controllers.hpp"
#include "game/core/effects.hpp"
#include "game/core/gameplay.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_controller.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {

// A port clearing controller with an entry write of its own, after its load.
struct walk_fx_portsave : room_controller {
  NYLA_OBJECT(walk_fx_portsave, room_controller)
  walk_fx_portsave() : room_controller(Rm::portroom) {}
  // 77 differs from the 3 which the test puts into the save, so a reload that brings the old value
  // back is seen at once.
  void entry_writes() override { g.secondplay = 77; }
};
NYLA_DEFINE(walk_fx_portsave)

namespace {

using test::edited;
using test::enter;
using test::girl;
using test::ini_number;
using test::put_girl;

// Needs a running room with a gameplay controller: the pointer is used without a check for null.
obj_gameplay& gameplay() { return *the<obj_gameplay>(); }

TEST(Gameplay, ARoomStartsWithTheInterfaceResetAndWhatEveryPlayableRoomNeeds) {
  Harness h;
  // Each value differs from the one the room's start must give, so a reset that is left out cannot
  // pass by chance.
  g.hideinv = 0;
  g.dialog = 3;
  g.focus = 1;
  g.hideall = 1;
  g.clicked = 9;
  g.waypoint = 1;
  g.item4 = 4;
  g.buttonpressed = 0;
  h.room("10");
  EXPECT_EQ(g.hideinv, 1);
  EXPECT_EQ(g.dialog, 0);
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.clicked, 0);
  EXPECT_EQ(g.waypoint, 0);
  EXPECT_EQ(g.item4, 0);
  EXPECT_EQ(g.buttonpressed, 1);
  // The remark number is drawn at random on entry, so only its range of 0 to 14 can be tested.
  EXPECT_GE(g.nowork, 0);
  EXPECT_LE(g.nowork, 14);
  EXPECT_EQ(gameplay().value, 1);
  EXPECT_EQ(gameplay().chugga, -1);
  for (const char* o : {"obj_menubut", "obj_nylamouse", "obj_nylablock", "obj_grain"})
    EXPECT_EQ(h.world().count(ObjectRegistry::get().find(o)), 1) << o;
  EXPECT_FALSE(exists<music_ch4>()) << "music starts a frame later";
  h.step();
  EXPECT_EQ(g.conspiracy, 1);
  EXPECT_TRUE(exists<music_ch4>());
  EXPECT_TRUE(exists<ch4_sfx>());
  EXPECT_TRUE(exists<obj_ch2_SFX>()) << "the port clearing is outdoors";
  EXPECT_FALSE(exists<ch1_redrum>());
  EXPECT_FALSE(exists<obj_vibrate>());
  // Counted again after the first step, which creates the music and sound objects but must not add
  // a second menu button.
  EXPECT_EQ(count<obj_menubut>(), 1);
}

TEST(Gameplay, MusicAndAmbienceByRoomAndMode) {
  struct Case {
    int room;
    double insanemode;
    bool music, outdoor, redrum;
  };
  const Case cases[] = {
      {12, 0, true, false, false},  // the long room is indoors
      {27, 0, true, true, false},
      {10, 1, true, true, true},
      {6, 0, false, false, false},  // the bedroom runs chapter 5: nothing is started
  };
  for (const Case& c : cases) {
    Harness h;
    // The mode goes through the save file, because entering the room loads it; a value set in g
    // beforehand would be loaded over.
    h.write_ini("save", "insanemode", std::to_string(static_cast<int>(c.insanemode)));
    h.room(std::to_string(c.room));
    h.step();
    EXPECT_EQ(exists<music_ch4>(), c.music) << c.room;
    EXPECT_EQ(exists<ch4_sfx>(), c.music) << c.room;
    EXPECT_EQ(exists<obj_ch2_SFX>(), c.outdoor) << c.room;
    EXPECT_EQ(exists<ch1_redrum>(), c.redrum) << c.room;
    EXPECT_EQ(exists<obj_vibrate>(), c.insanemode == 1)
        << c.room << ": the insane border starts in any chapter";
  }
}

// The walk gate: whether a press may walk her, by the interface state.
TEST(Gameplay, TheGateLetsHerWalkOnlyWhileTheInterfaceIsFree) {
  // The four inputs come first, then movable before the step, then both results. In the free and
  // blocked rows movable starts at the opposite of its result, so the step must really write it;
  // the last two rows start at 0 and at 1 to show that a dialog of -1 keeps either.
  struct Case {
    double hideinv, dialog, hideall, focus;
    double movable_before, movable, stoppedmoving;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 1, 0},   // free
      {0, 0, 0, 0, 1, 0, 1},   // inventory open
      {1, 3, 0, 0, 1, 0, 1},   // answer window
      {1, 0, 1, 0, 1, 0, 1},   // interface hidden
      {1, 0, 0, 2, 1, 0, 1},   // a close-up closing
      {1, -1, 0, 0, 0, 0, 0},  // none of the two: unchanged
      {1, -1, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    Harness h;
    enter(h, 12);
    g.hideinv = c.hideinv;
    g.dialog = c.dialog;
    g.hideall = c.hideall;
    g.focus = c.focus;
    g.movable = c.movable_before;
    g.stoppedmoving = 0;
    // Calls the controller's step alone, so no other object's step can change the flags between
    // setting and checking them.
    gameplay().step();
    EXPECT_EQ(g.movable, c.movable) << c.hideinv << c.dialog << c.hideall << c.focus;
    EXPECT_EQ(g.stoppedmoving, c.stoppedmoving) << c.hideinv << c.dialog << c.hideall << c.focus;
  }
}

TEST(Gameplay, WithTheInventoryOpenAPressStartsNoWalkAndClosingItFreesHer) {
  Harness h;
  enter(h, 10);
  put_girl(h, 200, 350);
  g.hideinv = 0;
  h.step();
  EXPECT_EQ(g.movable, 0);
  EXPECT_EQ(g.stoppedmoving, 1);
  h.press(500, 350);
  h.release(500, 350);
  // Five steps would show a walk that had begun: the press is 300 to her right, yet her x stays at
  // 200.
  h.step(5);
  EXPECT_EQ(girl()->x, 200);
  g.hideinv = 1;
  h.step();
  EXPECT_EQ(g.movable, 1);
}

TEST(Gameplay, BloodShowsWhileInsaneAndHidesOnceWhenSane) {
  Harness h;
  h.room("10");
  Instance& blood = create<obj_blood>(0, 0);  // as if placed
  Instance& floor = create<obj_floorblood3>(0, 0);
  h.step();
  EXPECT_FALSE(blood.active()) << "sane: hidden";
  // chugga remembers which way the blood was last switched: 0 once it has been hidden, -1 while
  // hiding it is still to be done.
  EXPECT_EQ(gameplay().chugga, 0);
  // Shown again by hand: if the controller hid it in every sane frame, the next step would take it
  // away.
  h.world().activate(blood);
  h.step();
  EXPECT_TRUE(blood.active()) << "hidden once, not every frame";
  g.insanemode = -1;
  h.step();
  EXPECT_TRUE(blood.active());
  g.insanemode = 1;
  // Hidden by hand, so that its return can only be the work of the insane frame. That frame also
  // puts chugga back to -1, which lets the next sane frame hide the blood once more.
  h.world().deactivate(blood);
  h.step();
  EXPECT_TRUE(blood.active());
  EXPECT_TRUE(floor.active());
  EXPECT_EQ(gameplay().chugga, -1);
  g.insanemode = 0;
  h.step();
  EXPECT_FALSE(blood.active());
  EXPECT_FALSE(floor.active());
}

TEST(Gameplay, AnOpenCloseUpGetsItsDimmerOnce) {
  Harness h;
  enter(h, 10);
  g.focus = 1;
  // Focus stays 1 for all three steps, so a dimmer made per frame would give three.
  h.step(3);
  EXPECT_EQ(count<obj_darkfade>(), 1);
}

// Fault mended: the reload five frames after entry ran before the room controller's save of
// the same frame and undid the controller's entry writes.
TEST(Gameplay, TheRoomControllersEntryWritesSurviveTheReloadAtFrameFive) {
  // Puts the test's controller in the place of the port clearing's own. Entry loads 3 and the
  // controller writes 77; in frame 5 the save must put 77 into the file before the reload reads
  // it. In the other order the reload would bring back 3.
  Harness h(edited([](std::vector<RoomDef>& rooms) {
    for (Placement& p : rooms[10].instances)
      if (p.object == ObjectRegistry::get().find("obj_portroomsave"))
        p.object = walk_fx_portsave::object_id();
  }));
  h.write_ini("save", "secondplay", "3");
  h.room("10");
  EXPECT_EQ(g.secondplay, 77);
  const double nowork = g.nowork;
  h.step(4);
  // No lastroom key yet after four frames, which shows that the room's first save has not run and
  // that the next step is the one under test.
  EXPECT_FALSE(h.ini().key_exists("save", "lastroom"));
  h.step();  // frame 5: the controller saves, then the gameplay controller loads
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 77);
  EXPECT_EQ(g.secondplay, 77);
  EXPECT_EQ(g.nowork, nowork) << "the random remark number is saved before it is loaded";
  g.secondplay = 12;  // a later change: the reload is done with, nothing undoes it
  h.step(10);
  EXPECT_EQ(g.secondplay, 12);
}

// Fault mended: with the reload at the end of frame 5, a press of that frame was loaded over.
TEST(Gameplay, APressInFrameFiveOutlastsTheReload) {
  Harness h;
  h.write_ini("save", "secondplay", "20");
  h.write_ini("save", "haspills", "1");
  h.room("10");
  // Four steps, so that the frame in which the press is handled is the fifth.
  h.step(4);
  ASSERT_EQ(g.insanemode, 0);
  ASSERT_TRUE(h.press_object("obj_pillbottle"));  // frame 5
  EXPECT_EQ(ini_number(h, "save", "lastroom"), 10) << "the room's first save ran in this frame";
  EXPECT_EQ(g.insanemode, -1) << "the pill is under way";
  h.step();
  EXPECT_EQ(g.insanemode, -1);
}

// Fault mended: a pill taken just before leaving must not be saved half-taken.
TEST(Gameplay, APillTakenJustBeforeLeavingIsSavedAsSane) {
  Harness h;
  enter(h, 10);
  // -1 is a change half done. Leaving must write 0 to the file, and the next room then starts from
  // that 0.
  g.insanemode = -1;
  h.room("9");
  EXPECT_EQ(ini_number(h, "save", "insanemode"), 0);
  EXPECT_EQ(g.insanemode, 0);
  EXPECT_EQ(h.world().room_def().name, "mooseroom");
}

TEST(Gameplay, EachRoomBuildsItsOwnGridAndTheOldOneGoesAtRoomEnd) {
  Harness h;
  enter(h, 10);
  ASSERT_NE(grid(), nullptr);
  // The same cell is asked three times because it is a wall in both rooms. Free right after the
  // change, it proves that the old grid is gone; blocked a step later, that the new room's walls
  // are in.
  EXPECT_TRUE(grid()->cell_blocked(20, 17)) << "the port clearing's wall";
  h.room("15");
  ASSERT_NE(grid(), nullptr);
  EXPECT_FALSE(grid()->cell_blocked(20, 17)) << "a fresh grid, not yet built";
  h.step();
  EXPECT_TRUE(grid()->cell_blocked(20, 17));
  EXPECT_FALSE(grid()->cell_blocked(20, 18)) << "the cockpit's floor";
}

TEST(Gameplay, BackspaceOpensOneReturnDialogAtTheViewsCentre) {
  Harness h;
  enter(h, 10);
  // The view is moved so that a dialog placed in room coordinates alone would be found out: 100
  // plus half the view, 427, gives 527.
  h.world().view_x = 100;
  h.key(Key::Backspace);
  ASSERT_EQ(count<obj_returnmenu>(), 1);
  EXPECT_EQ(the<obj_returnmenu>()->x, 527);
  EXPECT_EQ(the<obj_returnmenu>()->y, 240);
  // The next Backspace closes it again: never a second dialog.
  h.key(Key::Backspace);
  EXPECT_EQ(count<obj_returnmenu>(), 0);
  h.key(Key::Backspace);
  EXPECT_EQ(count<obj_returnmenu>(), 1);
}

TEST(Gameplay, DepthTablesByRoomCode) {
  struct Case {
    int room, girl_mode, cat_mode;
  };
  const Case cases[] = {{7, 2, 2},  {10, 2, 2}, {14, 2, 2}, {17, 2, 2}, {15, 2, 0}, {23, 1, 3}, {25, 3, 6},
                        {26, 6, 6}, {27, 6, 2}, {28, 2, 2}, {29, 1, 2}, {12, 1, 2}, {8, 1, 2},  {20, 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(depth_choice(c.room).girl_mode, c.girl_mode) << c.room;
    EXPECT_EQ(depth_choice(c.room).cat_mode, c.cat_mode) << c.room;
  }
}

TEST(Gameplay, TheGirlAndTheCatAreScaledEveryFrameByTheRoomsTables) {
  Harness h;
  enter(h, 10);  // girl mode 2, cat mode 2
  put_girl(h, 300, 340);
  h.step();
  // The scale reaches her in two stages: the controller works out value in this step, and the girl
  // copies it into image_yscale in the next.
  EXPECT_EQ(gameplay().value, 0.855);
  h.step();
  EXPECT_EQ(girl()->image_yscale, 0.855) << "the idle girl takes it in her next frame";
  // 313 is odd and the size of 0.5 set by the test stays; at 312 the table answers again and gives
  // 0.79.
  write<midnight_parent>(&midnight_parent::yv, 313);
  write<midnight_parent>(&midnight_parent::size, 0.5);
  h.step();
  EXPECT_EQ(the<midnight_parent>()->size, 0.5) << "an odd y keeps the cat's scale";
  write<midnight_parent>(&midnight_parent::yv, 312);
  h.step();
  EXPECT_EQ(the<midnight_parent>()->size, 0.79);

  Harness cockpit;
  enter(cockpit, 15);
  // Room 15 has cat mode 0 in the table above. Here a single step takes the size from 0.3 to 0.7.
  write<midnight_parent>(&midnight_parent::size, 0.3);
  cockpit.step();
  EXPECT_EQ(the<midnight_parent>()->size, 0.7);

  Harness bedroom;  // chapter 5: no table
  enter(bedroom, 6);
  // A value of the test's own: if a table were applied in this room, the step would overwrite it.
  write<obj_gameplay>(&obj_gameplay::value, 0.5);
  bedroom.step();
  EXPECT_EQ(the<obj_gameplay>()->value, 0.5);
}

// Runs without a room, on the globals alone, each first set to the opposite. It leaves
// stoppedmoving at 1 together with movable at 1, whereas the walk gate's free row has
// stoppedmoving at 0.
TEST(Gameplay, TheCrashScriptGivesThePlayableInterfaceOfAChapter) {
  g.hideinv = 0;
  g.hideall = 1;
  g.focus = 2;
  g.movable = 0;
  g.stoppedmoving = 0;
  scrCrashScript(5);
  EXPECT_EQ(g.chapter, 5);
  EXPECT_EQ(g.hideinv, 1);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(g.movable, 1);
  EXPECT_EQ(g.stoppedmoving, 1);
}

}  // namespace
}  // namespace nyla::game
