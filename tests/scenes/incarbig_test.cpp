// The car parked at the cemetery: the spots' thoughts in turn (the seat halves sharing one
// cycle), the crowbar taken and flown off, the knife cutting the leather from one half, what
// stays so on the next entry, and Zozud's notes close up opened and closed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Plays the parked car by clicking its spots and reads the answers from the globals, the world and
// the inventory slots. The ParkedCar scene seeds the late story and enters from outside the
// cemetery, and its ask method turns one click into one thought number. Taking the crowbar or the
// leather runs in stages over many frames, with hideall at 1 while the room is held, so those
// tests check the press first and the later stages after counted waits. Going out and back in
// shows what lasts.
Instance* first_of(const char* object) { return world().first(object_named(object)); }
// How many slots of the inventory hold the item.
long holds(int item) {
  // With no inventory in the world the count is simply 0.
  const inv* i = the<inv>();
  return i ? std::count(i->invslot.begin(), i->invslot.end(), Real(item)) : 0;
}

// The story is taken by value, so the two progress entries are added to a copy and a test passes
// only what is special to it.
struct ParkedCar : Scene {
  explicit ParkedCar(Story story = {}) {
    story.push_back({"emc5", 34});
    story.push_back({"venty", 32});
    enter(Rm::incarbig, story, Rm::outsidesem, 10);
  }
  // A press where the spot is, then past its turn to the next thought.
  int ask(const char* spot) {
    // Cleared first, so a return of 0 means the click brought no thought, as when an item is
    // refused.
    g.message4 = 0;
    EXPECT_TRUE(h.click_object(spot)) << spot;
    // Read before the wait, while the thought is still the one this click gave.
    const int thought = g.message4.i();
    // 8 frames outlast the 5 in which a spot repeats itself, so the next ask gets the next
    // thought.
    wait(8);
    return thought;
  }
};

TEST(ParkedCar, EachSpotGivesItsThoughtsInTurnAndTheSeatHalvesShareTheirs) {
  struct Case {
    Story story;
    std::vector<const char*> presses;
    std::vector<int> thoughts;
  };
  // The extra press shows the turn wrapping: 270, 272, 273, then 270 again. The seat presses
  // alternate halves yet run 290, 292, 293, 290, which two separate cycles could not give.
  const Case cases[] = {
      {{},
       {"obj_incarclick_ratt", "obj_incarclick_ratt", "obj_incarclick_ratt", "obj_incarclick_ratt"},
       {270, 272, 273, 270}},
      {{}, {"obj_incarclick_vent", "obj_incarclick_vent", "obj_incarclick_vent"}, {275, 276, 275}},
      {{}, {"obj_incarclick_vaxel", "obj_incarclick_vaxel"}, {284, 284}},
      {{},
       {"obj_incarclick_seat", "obj_incarclick_seat2", "obj_incarclick_seat", "obj_incarclick_seat2"},
       {290, 292, 293, 290}},
      {{{"lader", 2}, {"hasbag", 31}},
       {"obj_incarclick_seat2", "obj_incarclick_seat", "obj_incarclick_seat"},
       {354, 355, 356}},
  };
  for (const Case& c : cases) {
    ParkedCar s(c.story);
    for (std::size_t i = 0; i < c.presses.size(); ++i)
      EXPECT_EQ(s.ask(c.presses[i]), c.thoughts[i]) << c.presses[i] << i;
  }
  // A fresh car, so the steering starts from its first thought, 270.
  ParkedCar s;
  s.h.click_object("obj_incarclick_ratt");
  s.wait(2);
  g.message4 = 0;
  s.h.click_object("obj_incarclick_ratt");
  EXPECT_EQ(g.message4, 270) << "within 5 frames the same thought again";
  s.wait(8);
  // Two quick presses moved the turn by one: 272 follows, not 273.
  EXPECT_EQ(s.ask("obj_incarclick_ratt"), 272) << "and the turn went on once";
  const double remark = g.nowork;
  s.hold(kMatches);
  EXPECT_EQ(s.ask("obj_incarclick_ratt"), 0);
  EXPECT_EQ(g.nowork, remark + 1);
}

TEST(ParkedCar, TheCrowbarFliesOffToTheInventoryAndIsGoneFromTheCarForGood) {
  ParkedCar s;
  // Pressed without letting go, so the checks below see the state the press itself leaves.
  ASSERT_TRUE(s.h.press_object("obj_incar_crowbar"));
  EXPECT_EQ(g.cbar, 1);
  EXPECT_TRUE(s.shows("obj_bigbar"));
  EXPECT_FALSE(s.shows("obj_incar_crowbar"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.focus, 1);
  EXPECT_EQ(s.thought(), 277);
  s.h.release(0, 0);
  // Nothing answers during its flight.
  g.message4 = 0;
  s.h.click_object("obj_incarclick_ratt");
  EXPECT_EQ(g.message4, 0);
  // hideall falling to 0 marks the end of the flight. The range is loose because the release and
  // the click above have already used some of the frames.
  const int back = s.frames_until([] { return g.hideall == 0; }, 200);
  EXPECT_GE(back, 80);
  EXPECT_LE(back, 88) << "about 85 frames after the press";
  EXPECT_FALSE(s.shows("obj_bigbar"));
  EXPECT_EQ(g.hideinv, 1) << "the inventory stays closed";
  EXPECT_EQ(holds(kCrowbar), 0);
  g.hideinv = 0;  // she opens it: a slot takes the crowbar
  EXPECT_TRUE(s.until([] { return holds(kCrowbar) == 1; }, 10));
  // cbar tells the stages apart: 1 once taken from the car, 2 once a slot holds it.
  EXPECT_EQ(g.cbar, 2);
  s.h.room("outsidesem");
  s.wait(6);
  s.h.room("incarbig");
  s.wait(6);
  EXPECT_FALSE(s.shows("obj_incar_crowbar"));
}

TEST(ParkedCar, TheKnifeCutsTheLeatherFromOneHalfOnce) {
  for (const bool second : {false, true}) {
    ParkedCar s;
    const char* seat = second ? "obj_incarclick_seat2" : "obj_incarclick_seat";
    const char* cut = second ? "obj_incar_leather2" : "obj_incar_leather1";
    const char* other = second ? "obj_incar_leather1" : "obj_incar_leather2";
    // The cut exists from entry and is only transparent, so cutting raises its alpha instead of
    // making it.
    EXPECT_EQ(first_of(cut)->image_alpha, 0) << "unseen while the seat is whole";
    s.hold(kKnife);
    ASSERT_TRUE(s.h.press_object(seat));
    // hasbag records which half was cut, 31 for the first and 32 for the second, and stays so
    // after the refused cut.
    EXPECT_EQ(g.hasbag, second ? 32 : 31);
    EXPECT_FALSE(s.shows(other));
    EXPECT_EQ(first_of(cut)->image_alpha, 1);
    EXPECT_EQ(g.hideall, 1);
    EXPECT_EQ(s.thought(), 295);
    EXPECT_EQ(g.use4, 0);
    EXPECT_EQ(g.marked, 0);
    s.h.release(0, 0);
    // The release takes one frame and these 28 make 29, the last on which the leather is not yet
    // hers.
    s.wait(28);
    EXPECT_EQ(g.lader, 0);
    s.wait(1);
    EXPECT_EQ(g.hideinv, 0) << "30 frames after the cut the inventory opens for it";
    EXPECT_EQ(g.lader, 2) << "and takes it at once";
    EXPECT_EQ(holds(kLeather), 1);
    EXPECT_EQ(g.hideall, 0);
    g.hideinv = 1;
    s.wait(130);
    const double remark = g.nowork;
    // The first cut emptied her hand, use4 being 0, so the knife must be taken up again.
    s.hold(kKnife);
    ASSERT_TRUE(s.h.click_object(seat));
    EXPECT_EQ(g.nowork, remark + 1) << "a second cut is refused";
    EXPECT_EQ(g.hasbag, second ? 32 : 31);
    s.h.room("outsidesem");
    s.wait(6);
    s.h.room("incarbig");
    s.wait(6);
    EXPECT_FALSE(s.shows(other)) << "the other half keeps no cut";
    // Asserted, not just expected, because the next line reads through the pointer.
    ASSERT_TRUE(s.shows(cut));
    EXPECT_EQ(first_of(cut)->image_alpha, 1);
  }
}

TEST(ParkedCar, TheNotesOpenHereGiveTheRoomBackWhenClosed) {
  ParkedCar s;
  ASSERT_TRUE(s.h.click_object("obj_incar_noteclick"));
  ASSERT_TRUE(s.shows("obj_carscene_bignotes"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.focus, 1);
  s.wait(10);
  ASSERT_TRUE(s.h.click_object("obj_carnotesclose"));
  EXPECT_FALSE(s.shows("obj_carscene_bignotes"));
  EXPECT_FALSE(s.shows("obj_mysnote_memo"));
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.focus, 2);
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_nyla_stand"));
  EXPECT_EQ(s.line("ZozudH", Side::Girl), 0) << "no talk here";
  // Closing leaves focus at 2 for a while; the notes are tried again once it is back to 0.
  ASSERT_TRUE(s.until([] { return g.focus == 0; }, 40));
  ASSERT_TRUE(s.h.click_object("obj_incar_noteclick"));
  EXPECT_TRUE(s.shows("obj_carscene_bignotes")) << "it opens any number of times";
}

}  // namespace
}  // namespace nyla::game
