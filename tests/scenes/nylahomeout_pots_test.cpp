// The flower pots close up: the order of the lifts decides where the note lies, first lifts
// let beetles run and count, later lifts only show the ground, one pot stands lifted at a time,
// the note's thoughts and its writing by language, and the close that sends the cat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/cat.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

Instance* first_of(const char* object) { return world().first(object_named(object)); }
// The argument is the pot's own number, 1 to 3; entry 0 is filler that keeps the index equal to
// that number.
const char* pot(int n) {
  static const char* const kPots[] = {"", "obj_nhome_flower1", "obj_nhome_flower2", "obj_nhome_flower3"};
  return kPots[n];
}
// Counts the beetles that exist at this moment, not those ever let out, so the tests compare the
// number before and after a lift.
int beetles() {
  int n = 0;
  for (const char* b : {"obj_nhome_beetle1", "obj_nhome_beetle2", "obj_nhome_beetle3"})
    n += static_cast<int>(world().all_of(object_named(b)).size());
  return n;
}

// Constructing it enters the room and opens the close-up, so a test body starts with the pots
// ready for presses. The default story has no pot lifted yet; a test that passes its own story
// must give emc5 itself.
struct Pots : Scene {
  explicit Pots(Story story = {{"emc5", 33}, {"venty", 30}, {"ritual", 0}}) {
    enter(Rm::nylahomeout, story, Rm::hazerum, 10);
    open();
  }
  void open() {
    EXPECT_TRUE(walk_to("obj_nhomeclick_pots"));
    EXPECT_TRUE(until([] { return exists_named("obj_nhome_ground"); }, 20));
    wait(11);  // faded in
  }
  // Checks that the press was delivered, not that the pot rose: tests of ignored presses also go
  // through here and look at the outcome themselves.
  void lift(int n) {
    EXPECT_TRUE(press(pot(n))) << n;
    wait(6);
  }
  bool lifted(int n) { return first_of(pot(n))->image_angle == 45; }
};

// `ritual` counts the different pots lifted, and the third one gets the note whichever pot it is.
// With the order 3, 2, 1 the count goes 1, 2, 3, pots 3 and 2 give thought 285 and beetles, and
// pot 1 gives 287, no beetles and the note at 142, 329.
TEST(HomePots, TheThirdDifferentPotLiftedHidesTheNote) {
  struct Case {
    std::vector<int> order;
    int note_under;
    double note_x, note_y;
  };
  for (const Case& c : {Case{{3, 2, 1}, 1, 142, 329}, Case{{1, 2, 3}, 3, 575, 320}}) {
    Pots s;
    const std::string name =
        std::to_string(c.order[0]) + std::to_string(c.order[1]) + std::to_string(c.order[2]);
    for (std::size_t i = 0; i < 3; ++i) {
      // Beetles from an earlier lift may still be running, so only a rise over this number shows
      // that the new lift let some out.
      const int before = beetles();
      s.lift(c.order[i]);
      const bool third = i == 2;
      EXPECT_EQ(s.thought(), third ? 287 : 285) << name << " lift " << i;
      EXPECT_EQ(g.ritual, static_cast<double>(i + 1)) << name;
      EXPECT_EQ(beetles() > before, !third) << name << " lift " << i;
      EXPECT_TRUE(s.lifted(c.order[i])) << name;
    }
    // The globals are read by a name built from the pot number: 31 marks the pot with the note, 30
    // a pot lifted without it.
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(s.h.global("rem_" + std::to_string(n)).number(), n == c.note_under ? 31 : 30) << name << n;
    EXPECT_EQ(g.venty, 31) << name;
    const Instance* note = first_of("obj_nhome_note");
    ASSERT_NE(note, nullptr) << name;
    EXPECT_EQ(note->x, c.note_x) << name;
    EXPECT_EQ(note->y, c.note_y) << name;
  }
}

TEST(HomePots, OnePotStandsLiftedAtATimeAndALaterLiftCountsNothing) {
  Pots s;
  s.lift(2);
  ASSERT_TRUE(s.shows("obj_nhome_mask2"));
  s.lift(3);
  EXPECT_FALSE(s.lifted(2)) << "the first is put back";
  EXPECT_EQ(first_of(pot(2))->x, 352);
  EXPECT_EQ(first_of(pot(2))->y, 54);
  // Two booleans are added, so exactly one of the two ground animations may be left, the one under
  // pot 3.
  EXPECT_EQ(s.shows("obj_nhome_mask2") + s.shows("obj_nhome_mask1"), 1) << "its ground animation went";
  const double ritual = g.ritual, counted = g.rem_2;
  const int running = beetles();
  s.wait(30);
  // The earlier lifts gave the same thought 285, so it is cleared first; otherwise the check could
  // pass on the old one.
  g.message4 = 0;
  s.lift(2);
  EXPECT_EQ(s.thought(), 285);
  EXPECT_EQ(g.ritual, ritual);
  EXPECT_EQ(g.rem_2, counted);
  // Not an equality, because running beetles may have gone during the wait.
  EXPECT_LE(beetles(), running) << "no new beetles";
  EXPECT_TRUE(s.shows("obj_nhome_mask2"));
  EXPECT_FALSE(s.lifted(3));
  // A lifted pot ignores presses.
  g.message4 = 0;
  // The press is delivered but changes nothing, which shows in the thought staying at the 0 set
  // just before.
  s.lift(2);
  EXPECT_EQ(s.thought(), 0);
}

// Which ground animation a lift leaves, mirrored or not, by pot, state and count.
TEST(HomePots, EachLiftLeavesItsOwnGroundAnimation) {
  // The sign of `xscale` is the mirroring: -0.8 is the same animation flipped, at the same size as
  // 0.8.
  struct Case {
    const char* name;
    Story story;
    int pot;
    const char* mask;
    double xscale;
  };
  const Case cases[] = {
      {"pot 1, first lift", {{"ritual", 0}}, 1, "obj_nhome_mask1", 0.8},
      {"pot 2, first lift of all", {{"ritual", 0}}, 2, "obj_nhome_mask2", -0.8},
      {"pot 2, second pot lifted", {{"ritual", 1}, {"emc1", 30}}, 2, "obj_nhome_mask1", -0.8},
      {"pot 3, second pot lifted", {{"ritual", 1}, {"emc1", 30}}, 3, "obj_nhome_mask1", -0.8},
      {"pot 3, lifted before", {{"ritual", 1}, {"emc3", 30}}, 3, "obj_nhome_mask2", 0.8},
  };
  for (const Case& c : cases) {
    Story story = c.story;
    story.push_back({"emc5", 33});
    Pots s(story);
    s.lift(c.pot);
    const Instance* m = first_of(c.mask);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->image_xscale, c.xscale) << c.name;
    EXPECT_EQ(m->image_yscale, 0.8) << c.name;
  }
}

TEST(HomePots, ABrandNewSaveCountsNoPotUntilTheCrashSiteHasResetTheCount) {
  Pots s({{"emc5", 33}});  // `ritual` at its default
  // The press arrives, yet without a reset count the pot stays down, gives no thought and leaves
  // its global at 0.
  s.lift(1);
  EXPECT_FALSE(s.lifted(1));
  EXPECT_EQ(s.thought(), 0);
  EXPECT_EQ(g.rem_1, 0);
}

TEST(HomePots, TheNoteGivesItsThoughtsInTurnAndShowsItsWritingInHerLanguage) {
  // Two pots are already counted and pots 1 and 2 are marked as lifted, so the single lift of pot
  // 3 is the third and uncovers the note.
  Pots s({{"emc5", 33}, {"ritual", 2}, {"emc1", 30}, {"emc2", 30}});
  s.lift(3);
  ASSERT_TRUE(s.shows("obj_nhome_note"));
  s.wait(10);
  // The fourth press is back at 253, so the cycle wraps after three. The 6 frames between presses
  // keep each one clear of the 5-frame window tested below.
  for (int thought : {253, 254, 255, 253}) {
    ASSERT_TRUE(s.press("obj_nhome_note"));
    EXPECT_EQ(s.thought(), thought);
    s.wait(6);
  }
  ASSERT_TRUE(s.press("obj_nhome_note"));
  s.wait(2);
  ASSERT_TRUE(s.press("obj_nhome_note"));
  EXPECT_EQ(s.thought(), 254) << "a press within 5 frames shows the same thought again";
  s.wait(6);
  ASSERT_TRUE(s.press("obj_nhome_note"));
  EXPECT_EQ(s.thought(), 255) << "and the count went on once";

  const SpriteId writing = world().sprite("spr_nhome_notetext");
  struct Case {
    const char* language;
    int frame;  // -1: no writing
  };
  for (const Case c : {Case{"ENG", 0}, Case{"GER", 1}, Case{"RUS", 2}, Case{"ESP", 3}, Case{"FRA", -1}}) {
    g.language = c.language;
    s.wait(1);
    // Starts at -1 for each language, so a frame without the writing, as for FRA, cannot inherit
    // the previous result.
    int drawn = -1;
    for (const DrawCall& d : s.h.renderer().last_frame())
      if (d.kind == DrawCall::Kind::Sprite && d.sprite == writing) drawn = d.frame;
    EXPECT_EQ(drawn, c.frame) << c.language;
  }
}

TEST(HomePots, ClosingGivesTheRoomBackAndOnceTheNoteIsFoundSendsTheCatToTheRack) {
  for (const bool found : {false, true}) {
    Pots s;
    s.lift(1);
    s.lift(2);
    if (found) s.lift(3);
    ASSERT_EQ(g.venty == 31, found);
    ASSERT_TRUE(s.h.press_object("obj_nhome_keyclose"));
    for (const char* part : {"pot_parent", "obj_nhome_flower1", "obj_nhome_keyclose", "obj_nhome_note"})
      EXPECT_FALSE(s.shows(part)) << part;
    EXPECT_EQ(g.hideall, 0);
    EXPECT_EQ(g.focus, 2);
    EXPECT_EQ(g.catstoppedmoving == -1, found);
    EXPECT_EQ(cat_controller()->state == "STATIST", found);
    // The close acts on the press itself, so the checks above run while the button is still down;
    // the girl's figure is looked for only a frame after the release.
    s.h.release(0, 0);
    s.wait(1);
    EXPECT_TRUE(s.shows("obj_nyla_stand"));
    if (!found) continue;
    ASSERT_TRUE(s.until(
        [] { return cat_controller()->xv == kRackPointX && cat_controller()->yv == kRackPointY; }, 300));
    // Opened again: the pots stand, and the globals decide what a lift shows.
    s.wait(40);
    s.open();

    EXPECT_FALSE(s.shows("obj_nhome_note"));
    // Pot 3 already holds the note from the first visit, so lifting it gives 287 and the note
    // again while the count stays at 3.
    s.lift(3);
    EXPECT_EQ(s.thought(), 287);
    EXPECT_TRUE(s.shows("obj_nhome_note"));
    EXPECT_EQ(g.ritual, 3);
  }
}

}  // namespace
}  // namespace nyla::game
