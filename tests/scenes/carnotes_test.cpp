// Zozud's notes close up: the page file of her language, loaded as it opens and freed however
// it goes; a page that cannot be loaded; the spots' thoughts in turn and their label under the
// pointer; a close while no dimmer is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/items.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Opened from the parked car's notes spot.
struct Notes : Scene {
  // The language is set before the click because the page file is chosen as the close-up opens.
  // The click is checked with EXPECT, since the fatal ASSERT macros return from the function and
  // cannot be used in a constructor.
  explicit Notes(const char* language = "ENG") {
    enter(Rm::incarbig, {{"emc5", 34}, {"venty", 32}}, Rm::outsidesem, 10);
    g.language = language;
    EXPECT_TRUE(h.click_object("obj_incar_noteclick"));
    wait(10);
  }
  // Looks for an exact position in the last drawn frame, so a frame must have been drawn since the
  // state under test came about.
  bool drew(SpriteId sprite, double x, double y) {
    for (const DrawCall& d : h.renderer().last_frame())
      if (d.kind == DrawCall::Kind::Sprite && d.sprite == sprite && d.x == x && d.y == y) return true;
    return false;
  }
  // The page arrives as an Image call and not as a Sprite, so any Image call in the frame is taken
  // for it.
  bool drew_page() {
    for (const DrawCall& d : h.renderer().last_frame())
      if (d.kind == DrawCall::Kind::Image) return true;
    return false;
  }
};

TEST(CarNotes, ThePageIsTheFileOfHerLanguageAndGoesWithTheCloseUp) {
  struct Case {
    const char* language;
    const char* file;  // nullptr: none
    bool name_label;
  };
  // FRA has no page file, which must lead to nothing loaded and nothing drawn while the close-up
  // still opens. RUS alone also expects the name label sprite.
  const Case cases[] = {
      {"ENG", "np_eng.png", false}, {"GER", "np_ger.png", false}, {"RUS", "np_rus.png", true},
      {"ESP", "np_esp.png", false}, {"FRA", nullptr, false},
  };
  for (const Case& c : cases) {
    Notes s(c.language);
    ASSERT_TRUE(s.shows("obj_carscene_bignotes")) << c.language;
    // The exact count matters: one more file left loaded, from another language for example, would
    // fail here although the right one is present.
    EXPECT_EQ(s.h.images().loaded_count(), c.file ? 1 : 0) << c.language;
    if (c.file) {
      EXPECT_TRUE(s.h.images().is_loaded(c.file)) << c.language;
    }
    EXPECT_EQ(s.drew_page(), c.file != nullptr) << c.language;
    EXPECT_EQ(s.drew(world().sprite("spr_incarrezuvo"), 395, 71), c.name_label) << c.language;
    // The count is read with no frame in between, so the page has to be freed by the closing press
    // itself.
    ASSERT_TRUE(s.h.click_object("obj_carnotesclose"));
    EXPECT_EQ(s.h.images().loaded_count(), 0) << c.language;
  }
  // Leaving the room with it open frees the page; the next opening loads it again.
  Notes s;
  // The close button is not used here, so the room's end has to free the page.
  s.h.room("outsidesem");
  s.wait(2);
  EXPECT_EQ(s.h.images().loaded_count(), 0);
  s.h.room("incarbig");
  s.wait(10);
  ASSERT_TRUE(s.h.click_object("obj_incar_noteclick"));
  EXPECT_TRUE(s.h.images().is_loaded("np_eng.png"));
}

TEST(CarNotes, APageThatCannotBeLoadedLeavesTheSpotsAndTheButtonWorking) {
  Scene s;
  // Must come before the notes are opened, since that is when the load is tried. For the same
  // reason this test does not use Notes, whose constructor opens them.
  s.h.images().set_missing({"np_eng.png"});
  s.enter(Rm::incarbig, {{"emc5", 34}, {"venty", 32}}, Rm::outsidesem, 10);
  ASSERT_TRUE(s.h.click_object("obj_incar_noteclick"));
  s.wait(2);
  for (const DrawCall& d : s.h.renderer().last_frame()) EXPECT_NE(d.kind, DrawCall::Kind::Image);
  ASSERT_TRUE(s.h.click_object("obj_mysnote_letter"));
  EXPECT_EQ(s.thought(), 341);
  ASSERT_TRUE(s.h.click_object("obj_carnotesclose"));
  EXPECT_FALSE(s.shows("obj_carscene_bignotes"));
  // rfind with position 0 matches only at the start of the text, so this says that no call begins
  // with release: a page that was never loaded must not be freed.
  for (const std::string& call : s.h.images().calls()) EXPECT_NE(call.rfind("release", 0), 0u) << call;
}

TEST(CarNotes, EachSpotGivesItsThoughtsInTurnAndAnItemOnlyTheRemark) {
  struct Case {
    const char* spot;
    std::vector<int> thoughts;
  };
  // Each list goes one press past the spot's last thought to show the return to the first: the
  // newspaper gives 332, 333, 334 and then 332. Spots with a single thought repeat it.
  const Case cases[] = {
      {"obj_mysnote_newspaper", {332, 333, 334, 332}},
      {"obj_mysnote_photo", {335, 336, 337, 335}},
      {"obj_mysnote_rezuvo", {338, 338}},
      {"obj_mysnote_letter", {341, 341}},
      {"obj_mysnote_memo", {344, 345, 346, 344}},
  };
  for (const Case& c : cases) {
    Notes s;
    for (int thought : c.thoughts) {
      ASSERT_TRUE(s.h.click_object(c.spot)) << c.spot;
      EXPECT_EQ(s.thought(), thought) << c.spot;
      s.wait(6);
    }
  }
  Notes s;
  ASSERT_TRUE(s.h.click_object("obj_mysnote_memo"));
  s.wait(1);
  ASSERT_TRUE(s.h.click_object("obj_mysnote_memo"));
  EXPECT_EQ(s.thought(), 344) << "within 5 frames, the same thought";
  s.wait(6);
  const double remark = g.nowork;
  s.hold(kKnife);
  // Cleared by hand, so that the 344 of the earlier press cannot be taken for a thought given by
  // the refused one.
  g.message4 = 0;
  ASSERT_TRUE(s.h.click_object("obj_mysnote_memo"));
  EXPECT_EQ(g.nowork, remark + 1);
  EXPECT_EQ(s.thought(), 0);
  // Empties her hand; with the knife still selected the next press would be refused too. The memo
  // then gives 345, the one after 344.
  g.use4 = 0;
  s.wait(6);
  ASSERT_TRUE(s.h.click_object("obj_mysnote_memo"));
  EXPECT_EQ(s.thought(), 345) << "the refused press moved nothing on";
}

// Over a spot the label is 1; away from every spot it goes, wherever the spot itself stands.
TEST(CarNotes, TheHoverLabelFollowsThePointer) {
  Notes s;
  for (const char* spot : {"obj_mysnote_newspaper", "obj_mysnote_memo"}) {
    const Instance* i = world().first(object_named(spot));
    // The pointer goes to the middle of the collision box, because the instance's own x and y need
    // not lie inside the area that reacts.
    const Box b = i->bbox();
    s.h.move((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    s.wait(1);
    EXPECT_EQ(g.item4, 1) << spot;
  }
  s.h.move(780, 460);
  s.wait(1);
  EXPECT_EQ(g.item4, 0) << "away from the spots";
}

TEST(CarNotes, ACloseWhileNoDimmerIsUpLeavesTheCloseUpStateAlone) {
  Notes s;
  // 10 is neither the 0 nor the 1 that other code gives focus, so a close that wrote either of
  // them would show.
  g.focus = 10;
  ASSERT_TRUE(s.h.click_object("obj_carnotesclose"));
  EXPECT_EQ(g.focus, 10);
  EXPECT_EQ(g.hideall, 0);
}

}  // namespace
}  // namespace nyla::game
