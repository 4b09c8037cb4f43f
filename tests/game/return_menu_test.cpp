/*
 * Runs the return-to-menu dialog in a headless game: each test enters a room with a harness of its
 * own, then opens the dialog by the corner button or by Backspace. Input is followed by counted
 * frames, because the button's fade and the clean-up after a refusal take several. Results are
 * read from live instances, the global g and the save file.
 */
#include <gtest/gtest.h>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/return_menu.hpp"
#include "game/interface/hotspot.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {
namespace {

using test::enter;

TEST(ReturnMenu, TheMenuButtonHidesWithTheInterfaceAndOpensTheDialogOnlyWhenShown) {
  Harness h;
  enter(h, 10);
  obj_menubut* b = the<obj_menubut>();
  ASSERT_NE(b, nullptr);
  h.step(6);
  EXPECT_EQ(b->image_alpha, 0.5);
  g.hideinv = 0;  // the inventory opens: the button fades out by 0.1 a frame
  h.step(3);
  EXPECT_EQ(b->fade, 1);
  EXPECT_EQ(b->image_alpha, 0.2);
  // Three frames at 0.1 have taken the alpha from 0.5 to 0.2, so this click lands on the button's
  // place but must do nothing.
  h.click_gui(20, 20);
  EXPECT_FALSE(exists<obj_returnmenu>()) << "a faded button takes no press";
  g.hideinv = 1;
  h.step(2);  // 0.4: still too faint
  h.click_gui(20, 20);
  EXPECT_FALSE(exists<obj_returnmenu>());
  // The third frame brings the alpha from 0.4 back to 0.5, and the click that has just failed
  // twice at this place is now taken.
  h.step(1);
  h.click_gui(20, 20);
  ASSERT_EQ(count<obj_returnmenu>(), 1);
  EXPECT_EQ(count<obj_returnyes>(), 1);
  EXPECT_EQ(count<obj_returnno>(), 1);
  h.click_gui(20, 20);
  EXPECT_EQ(count<obj_returnmenu>(), 1) << "a second press makes no second dialog";
}

// Its buttons stand inside the panel, wherever the view is.
TEST(ReturnMenu, BothButtonsSitInsideTheDialogsPanel) {
  Harness h;
  enter(h, 10);
  h.key(Key::Backspace);
  h.step(2);
  const Box panel = the<obj_returnmenu>()->bbox();
  for (const Instance* b :
       {static_cast<Instance*>(the<obj_returnyes>()), static_cast<Instance*>(the<obj_returnno>())}) {
    const Box box = b->bbox();
    EXPECT_TRUE(box.left > panel.left && box.right < panel.right && box.top > panel.top &&
                box.bottom < panel.bottom)
        << box.left << ".." << box.right << " in " << panel.left << ".." << panel.right;
  }
}

TEST(ReturnMenu, NoClosesAtOnceAndClearsThePressTwoFramesLater) {
  Harness h;
  enter(h, 10);
  h.key(Key::Backspace);
  ASSERT_TRUE(exists<obj_returnmenu>());
  // A press left pending: the refusal must keep g.clicked and the eye while the dialog goes, and
  // clear both only when the no button itself goes, two frames later.
  g.clicked = 7;
  create<obj_eye>(300, 300);
  obj_returnno* no = the<obj_returnno>();
  const double nx = no->x.v, ny = no->y.v;
  h.press(nx, ny);
  h.release(nx, ny);
  EXPECT_FALSE(exists<obj_returnmenu>());
  EXPECT_FALSE(exists<obj_returnyes>());
  EXPECT_TRUE(exists<obj_returnno>());
  EXPECT_EQ(g.clicked, 7);
  h.step(2);
  EXPECT_FALSE(exists<obj_returnno>());
  EXPECT_FALSE(exists<obj_eye>());
  EXPECT_EQ(g.clicked, 0);
}

TEST(ReturnMenu, YesLeavesForTheMainMenuAndTheRoomSavesOnTheWayOut) {
  Harness h;
  enter(h, 9);
  h.key(Key::Backspace);
  obj_returnyes* yes = the<obj_returnyes>();
  ASSERT_NE(yes, nullptr);
  h.press(yes->x.v, yes->y.v);
  h.release(yes->x.v, yes->y.v);
  EXPECT_EQ(h.world().room_def().name, "mainmenu");
  // Entered as room 9, the room writes its own code into both keys as it ends, before the menu
  // stands.
  EXPECT_EQ(test::ini_number(h, "save", "prevroom"), 9);
  EXPECT_EQ(test::ini_number(h, "save", "lastroom"), 9);
}

TEST(ReturnMenu, TheDialogStaysCentredOnAScrolledView) {
  Harness h;
  enter(h, 10);
  h.key(Key::Backspace);
  h.world().view_x = 200;
  h.step();
  // Less the view's 200, the places are 427 for the panel, 488 for yes, 287 for no and 8 for the
  // menu button.
  EXPECT_EQ(the<obj_returnmenu>()->x, 627);
  EXPECT_EQ(the<obj_returnyes>()->x, 688);
  EXPECT_EQ(the<obj_returnno>()->x, 487);
  EXPECT_EQ(the<obj_menubut>()->x, 208);
}

}  // namespace
}  // namespace nyla::game
