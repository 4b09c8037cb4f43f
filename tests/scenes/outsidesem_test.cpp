// Outside the cemetery: the first arrival's talk and Zozud's walk ahead, the gate that a
// double press passes at once, the car and the statue.
#include <gtest/gtest.h>

#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "tests/scenes/cemetery_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// After the first arrival: the street is free.
const Story kFree{{"firstplay", 30}, {"superbeat", 15}};

// Follows the arrival from entry to the free street: the screen is taken, the three lines
// alternate between the two, and he walks off. Only when he is gone do the stage, the save, the
// music and the screen change.
TEST(OutsideCemetery, TheFirstArrivalTalksZozudAheadAndFreesTheStreetOnceHeIsGone) {
  Scene s;
  s.enter(Rm::outsidesem, {{"superbeat", 14}}, Rm::insidecar, 0);
  EXPECT_EQ(g.hideall, 0);
  s.wait(2);
  EXPECT_EQ(g.hideall, 1) << "two frames after entry";
  EXPECT_TRUE(s.shows("obj_longerfadein"));
  // The statue is there and can be pressed, but the press must not register.
  ASSERT_TRUE(s.press("obj_outsem_statue"));
  EXPECT_EQ(g.clicked, 0) << "no press while he talks";
  const int speaks = s.frames_until([] { return zozud_line() == 1; }, 200);
  // The sum counts the two frames waited above, the two the press took (down and up) and the
  // frames until his line, which makes 146 for the last part.
  EXPECT_EQ(2 + 2 + speaks, 150) << "his first line 150 frames after entry";
  EXPECT_EQ(first_of("obj_zozudOS_speak")->x, 160);
  EXPECT_EQ(first_of("obj_zozudOS_speak")->y, 40);

  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(girl_line(), 1);
  EXPECT_EQ(first_of("obj_zozudOS_nylaspeak")->x, 100);
  EXPECT_EQ(first_of("obj_zozudOS_nylaspeak")->y, 40);
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_nyla_sad"));
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(zozud_line(), 2);
  EXPECT_EQ(first_of("obj_zozudOS_speak")->x, 160);
  ASSERT_TRUE(s.go_on());
  // The talking figure is replaced by a walking one, and the screen stays taken through the
  // change.
  EXPECT_FALSE(s.shows("obj_outSem_zozudTalk"));
  ASSERT_TRUE(s.shows("obj_outSem_zozudWalk"));
  EXPECT_EQ(g.hideall, 1) << "while he walks off";
  ASSERT_TRUE(s.until([] { return g.firstplay == 30; }, 200));
  EXPECT_FALSE(s.shows("obj_outSem_zozudWalk"));
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.superbeat, 15);
  EXPECT_EQ(ini_number(s.h, "save", "firstplay"), 30) << "saved at once";
  EXPECT_TRUE(playing(s.h, "m_tombs"));
  EXPECT_TRUE(started_looped(s.h, "m_tombs"));
  EXPECT_EQ(gain_of(s.h, "m_tombs"), g.musicvol);
  EXPECT_GE(s.h.plays("snd_zozudstep"), 1);
}

// The wait of 200 frames is longer than the 150 that pass before his first line on a first
// arrival, so a talk wrongly started here would have shown itself.
TEST(OutsideCemetery, LaterEntriesFindZozudGoneAndTheStreetFree) {
  Scene s;
  s.enter(Rm::outsidesem, kFree, Rm::insidesem);
  EXPECT_FALSE(s.shows("obj_outSem_zozudTalk"));
  EXPECT_FALSE(s.shows("obj_longerfadein"));
  EXPECT_EQ(g.hideall, 0);
  s.wait(200);
  EXPECT_EQ(zozud_line(), 0);
  EXPECT_EQ(read<player_parent>(&player_parent::xv), 558) << "from inside, by the gate";
  EXPECT_EQ(read<player_parent>(&player_parent::yv), 262);
}

// Two presses on the gate (a frame down, a frame up between them at the least): within
// `dbmax` frames of the first the second leaves at once.
TEST(OutsideCemetery, ASecondPressOnTheGateWithinTheWindowLeavesAtOnce) {
  struct Case {
    int gap;  // frames from the first press to the second
    bool leaves;
  };
  // The cases at 7 and 8 frames mark the edge of the window: a second press 7 frames after the
  // first still leaves, and one at 8 no longer does.
  for (const Case c : {Case{2, true}, Case{5, true}, Case{7, true}, Case{8, false}, Case{12, false}}) {
    Scene s;
    s.enter(Rm::outsidesem, kFree, Rm::insidecar);
    const Instance* gate = first_of("obj_outsem_goIn");
    const Box b = gate->bbox();
    const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    s.h.press(x, y);
    s.h.release(x, y);
    // The press and the release take a frame each, so only the rest of the gap is waited: a gap of
    // 5 waits 3 more frames, and a gap of 2 waits none.
    s.wait(c.gap - 2);
    s.h.press(x, y);
    EXPECT_EQ(s.shows("obj_exitloader"), c.leaves) << c.gap;
    if (c.leaves) {
      EXPECT_EQ(field_of("obj_exitloader", "GoToRoom"), code(Rm::insidesem)) << c.gap;
      s.h.release(x, y);
      s.wait(3);
      EXPECT_EQ(current_room(), Rm::insidesem) << c.gap;
    }
  }
}

// A single approach takes the slower way in: a walking figure replaces the girl and a fader
// changes the room, instead of the exitloader that a double press brings.
TEST(OutsideCemetery, TheGateWalksHerInBehindItsFrontAndTheFaderLeadsInside) {
  Scene s;
  s.enter(Rm::outsidesem, kFree, Rm::insidecar);
  ASSERT_TRUE(s.walk_to("obj_outsem_goIn"));
  ASSERT_TRUE(s.shows("obj_outsem_Nylago"));
  EXPECT_FALSE(s.shows("obj_nyla_blink"));
  EXPECT_FALSE(s.shows("obj_player"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(field_of("obj_roomfader", "rm"), 14);
  const Instance* walk = first_of("obj_outsem_Nylago");
  EXPECT_LT(walk->image_xscale, 0) << "mirrored, she faces the gate";
  EXPECT_EQ(walk->sprite_index, world().sprite("spr_nyla_gatewalk")) << "in an earlier chapter's look";
  s.wait(1);
  EXPECT_EQ(first_of("obj_outcem_fg")->depth, -4);
  s.wait(9);
  // The room is checked before walk is read again, because the pointer is good only while the room
  // that owns the figure is still there.
  ASSERT_EQ(current_room(), Rm::outsidesem);
  EXPECT_EQ(walk->image_alpha, 0) << "gone before the view is dark";
  ASSERT_TRUE(s.until([] { return current_room() == Rm::insidesem; }, 30));

  // A second scene enters with boaty at 5, which kFree does not set; that value alone changes the
  // walking sprite at the same gate.
  Scene later;
  later.enter(Rm::outsidesem, {{"firstplay", 30}, {"boaty", 5}}, Rm::insidecar);
  ASSERT_TRUE(later.walk_to("obj_outsem_goIn"));
  EXPECT_EQ(first_of("obj_outsem_Nylago")->sprite_index, world().sprite("spr_nyla_walk")) << "this chapter's";
}

TEST(OutsideCemetery, TheCarOpensFifteenFramesAfterHerReachAndLeadsIntoIt) {
  Scene s;
  s.enter(Rm::outsidesem, kFree, Rm::incarbig);
  EXPECT_EQ(read<player_parent>(&player_parent::xv), 220) << "back from the car, at its door";
  EXPECT_EQ(read<player_parent>(&player_parent::yv), 332);
  ASSERT_TRUE(s.walk_to("obj_outsem_car"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesLeft);
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_nyla_pickup"));
  EXPECT_EQ(s.h.plays("snd_cardooropen"), 1);
  EXPECT_FALSE(s.shows("obj_exitloader"));
  const int leaves = s.frames_until([&] { return s.shows("obj_exitloader"); }, 30);
  // The loader comes on the 16th frame after her reach. The pose takes the first of these, which
  // leaves the 15 between pose and exit.
  EXPECT_EQ(leaves + 2, 16) << "15 frames after the pose";
  EXPECT_EQ(field_of("obj_exitloader", "GoToRoom"), code(Rm::incarbig));
}

TEST(OutsideCemetery, TheStatueAlternatesItsTwoThoughtsFromTheFirstOnEveryEntry) {
  Scene s;
  s.enter(Rm::outsidesem, kFree, Rm::insidecar);
  struct Said {
    int thought;
    const char* pose;
  };
  for (const Said want :
       {Said{288, "obj_nyla_gugga"}, Said{289, "obj_nyla_wonder"}, Said{288, "obj_nyla_gugga"}}) {
    ASSERT_TRUE(s.walk_to("obj_outsem_statue"));
    EXPECT_EQ(s.thought(), want.thought);
    EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesLeft);
    s.wait(2);
    EXPECT_TRUE(s.shows(want.pose)) << want.thought;
    // The thought has to run out before she is sent to the statue again, so that each round reads
    // its own thought.
    ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
    s.wait(5);
  }
  // The last round ended on 288, so 289 would be next if the turn outlived the room. Hearing 288
  // again shows that it does not.
  s.h.room("outsidesem");
  s.wait(6);
  ASSERT_TRUE(s.walk_to("obj_outsem_statue"));
  EXPECT_EQ(s.thought(), 288) << "a new entry begins again";
}

// Each spot must answer the matches with the remark and the reaching pose, and then do nothing
// more. The two exits must start neither the fader nor the loader, so she stays in the room.
TEST(OutsideCemetery, NoHotSpotTakesAnItem) {
  struct Case {
    const char* spot;
    double facing;
  };
  for (const Case c : {Case{"obj_outsem_car", kFacesLeft}, Case{"obj_outsem_goIn", kFacesRight},
                       Case{"obj_outsem_statue", kFacesLeft}}) {
    Scene s;
    s.enter(Rm::outsidesem, kFree, Rm::insidecar);
    // Taken before the walk, so that exactly one new remark is demanded whatever the counter held.
    const double remark = g.nowork;
    s.hold(kMatches);
    ASSERT_TRUE(s.walk_to(c.spot)) << c.spot;
    EXPECT_EQ(g.nowork, remark + 1) << c.spot;
    EXPECT_EQ(read<obj_text4>(&obj_text4::textdraw), 1) << c.spot;
    EXPECT_EQ(read<player_parent>(&player_parent::direction), c.facing) << c.spot;
    s.wait(2);
    EXPECT_TRUE(s.shows("obj_nyla_pickup")) << c.spot;
    EXPECT_EQ(current_room(), Rm::outsidesem) << c.spot;
    EXPECT_FALSE(s.shows("obj_roomfader")) << c.spot;
    EXPECT_FALSE(s.shows("obj_exitloader")) << c.spot;
  }
}

}  // namespace
}  // namespace nyla::game
