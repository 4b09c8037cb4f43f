// The two page books: pictures read by name and released when no longer shown, the arrows,
// the page remarks in turn, the page kept as progress, and the second book's cover.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/return_menu.hpp"
#include "game/interface/book_viewer.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "tests/game/closeup_fixture.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::CloseupRoom;
using test::ini_number;

// Where in the image service's calls a call stands; -1 when it was never made.
long call_at(Harness& h, const std::string& call) {
  const auto& c = h.images().calls();
  // Searches from the front, so a call made twice is reported at its first place. The earlier of
  // two calls has the smaller number, which lets a test compare their order.
  const auto it = std::find(c.begin(), c.end(), call);
  return it == c.end() ? -1 : it - c.begin();
}

// Neither helper checks that the instance exists, so the book must be open when one is called. The
// casts are unchecked as well: b.page has to name a book_page and b.area a book_area.
book_page& page(const PageBook& b) { return static_cast<book_page&>(*world().first(object_named(b.page))); }
book_area& area(const PageBook& b) { return static_cast<book_area&>(*world().first(object_named(b.area))); }

TEST(Book, OpensOnTheSavedPageInTheLanguageRemarksInTurnAndTurnsAPage) {
  CloseupRoom r("GER");
  g.sivu = 7;
  r.examine(66);
  EXPECT_EQ(g.focus, 1);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.hideinv, 1);
  EXPECT_EQ(g.movable, 0);
  EXPECT_GE(call_at(r.h, "load Book_BG.png"), 0);
  EXPECT_GE(call_at(r.h, "load page7_ger.png"), 0);
  EXPECT_EQ(r.h.images().loaded_count(), 2);
  const HeadlessImages::Entry& bg = r.h.images().entries()[the<book_bg>()->spriteBG];
  EXPECT_EQ(bg.info.xorig, 328);
  EXPECT_EQ(bg.info.yorig, 217);
  EXPECT_EQ(r.h.images().entries()[page(the_book()).spritePage].info.xorig, 301);
  r.h.step(10);

  const PageBook& b = the_book();
  // Page 7 has three remarks, 359 to 361, so the fourth press comes round to 359. Page 8 follows
  // on with 362.
  for (const double remark : {359, 360, 361, 359}) {
    r.press(area(b));
    EXPECT_EQ(g.hidetext4, remark);
    r.h.release(300, 200);
    r.h.step(4);
  }

  r.click(b.right);
  EXPECT_EQ(g.sivu, 8);
  EXPECT_EQ(area(b).clicked, 0) << "a turn starts the remarks over";
  EXPECT_EQ(r.plays("snd_turnbookpage"), 1);
  const double pitch = r.h.audio().pitch(r.h.world().sound("snd_turnbookpage"));
  EXPECT_GE(pitch, 0.85);
  EXPECT_LE(pitch, 1);
  r.h.step();
  // The assert has to stand before the comparison: a release that was never made gives -1, and any
  // load at all would then count as later.
  const long released = call_at(r.h, "release page7_ger.png"), loaded = call_at(r.h, "load page8_ger.png");
  ASSERT_GE(released, 0);
  EXPECT_GT(loaded, released) << "the old page goes before the new one comes";
  EXPECT_EQ(r.h.images().loaded_count(), 2);
  r.press(area(b));
  EXPECT_EQ(g.hidetext4, 362);
  r.h.release(300, 200);

  r.click(b.close);
  EXPECT_FALSE(exists<book_part>());
  EXPECT_EQ(r.h.images().loaded_count(), 0);
  // Closing leaves focus at 2, not 0. The test waits for it to reach 0 before it expects movable
  // to be back at 1.
  EXPECT_EQ(g.focus, 2);
  EXPECT_EQ(g.hideall, 0);
  // The page is already in the save file here, with no separate save call: closing the book writes
  // it.
  EXPECT_EQ(ini_number(r.h, "save", "sivu"), 8);
  EXPECT_TRUE(r.h.until([] { return g.focus == 0; }, 20));
  EXPECT_EQ(g.movable, 1);
}

TEST(Book, EachLanguageReadsItsOwnPagesAndAnyOtherCodeNone) {
  // Codes match by exact case, so "eng" finds no pages though "ENG" does; nullptr marks a code
  // that has none. The German picture names begin with a small p and the others with a capital.
  const std::pair<const char*, const char*> cases[] = {{"ENG", "Page3.png"},     {"ESP", "Page3_esp.png"},
                                                       {"RUS", "Page3_rus.png"}, {"GER", "page3_ger.png"},
                                                       {"eng", nullptr},         {"FRA", nullptr}};
  for (const auto& [code, file] : cases) {
    CloseupRoom r;
    g.language = code;
    g.sivu = 3;
    create_named("obj_theBook_bg", 0, 0);
    EXPECT_EQ(r.h.images().is_loaded("Book_BG.png"), true) << code;
    if (file)
      EXPECT_TRUE(r.h.images().is_loaded(file)) << code;
    else
      EXPECT_EQ(page(the_book()).spritePage, -1) << code;
  }
}

TEST(Book, AtEitherEndTheArrowIsSeeThroughSilentAndReloadsTheSamePage) {
  struct Case {
    double at;
    bool left;
    const char* file;
  };
  for (const Case c : {Case{1, true, "Page1.png"}, Case{20, false, "Page20.png"}}) {
    CloseupRoom r;
    g.sivu = c.at;
    create_named("obj_theBook_bg", 0, 0);
    r.h.step(10);
    const PageBook& b = the_book();
    Instance& arrow = *r.h.find(c.left ? b.left : b.right);
    Instance& other = *r.h.find(c.left ? b.right : b.left);
    EXPECT_EQ(arrow.image_alpha, 0);
    EXPECT_EQ(other.image_alpha, 1);
    // A real turn sets this counter back to 0, so a 2 that survives the click proves that no turn
    // took place.
    area(b).clicked = 2;
    r.click(arrow);
    EXPECT_EQ(g.sivu, c.at);
    EXPECT_EQ(area(b).clicked, 2);
    EXPECT_EQ(r.plays("snd_turnbookpage"), 0);
    // The release must be the last call but one, with the reload after it: in a log of four calls
    // it stands at index 2. As call_at gives the first match, this also shows that the page was
    // not released earlier.
    EXPECT_EQ(call_at(r.h, std::string("release ") + c.file),
              static_cast<long>(r.h.images().calls().size()) - 2);
    EXPECT_TRUE(r.h.images().is_loaded(c.file));
  }
}

TEST(Book, AMissingPagePictureLeavesThePageEmptyAndTheBookWorks) {
  test::LogCatcher log;
  CloseupRoom r("GER");
  r.h.images().set_missing({"page7_ger.png", "Book_BG.png"});
  g.sivu = 7;
  r.examine(66);
  EXPECT_EQ(page(the_book()).spritePage, -1);
  EXPECT_EQ(the<book_bg>()->spriteBG, -1);
  EXPECT_TRUE(log.has("page7_ger.png"));
  r.h.step(10);
  const PageBook& b = the_book();
  r.press(area(b));
  // The remark follows the page number and not the picture, so the empty page still says 359.
  EXPECT_EQ(g.hidetext4, 359);
  r.h.release(300, 200);
  r.h.step(5);
  r.click(b.right);
  r.h.step();
  EXPECT_TRUE(r.h.images().is_loaded("page8_ger.png"));
  r.click(b.left);
  r.h.step();
  EXPECT_EQ(page(b).spritePage, -1) << "page 7 stays empty";
  r.click(b.close);
  EXPECT_FALSE(exists<book_part>());
  EXPECT_EQ(r.h.images().loaded_count(), 0);
  EXPECT_EQ(ini_number(r.h, "save", "sivu"), 7);
}

TEST(Book, APageOutsideTheBookShowsNothingSaysNothingAndTheArrowsBringItBack) {
  CloseupRoom r;
  g.sivu = 25;
  create_named("obj_theBook_bg", 0, 0);
  r.h.step(10);
  const PageBook& b = the_book();
  EXPECT_EQ(page(b).spritePage, -1);
  r.click(area(b));
  EXPECT_EQ(g.hidetext4, 0);
  r.click(b.right);
  EXPECT_EQ(g.sivu, 25);
  r.click(b.left);
  EXPECT_EQ(g.sivu, 24);
  r.h.step();
  EXPECT_EQ(page(b).spritePage, -1);
  // The click above made it 24, and four more lead to 20, the first number on this way that has a
  // picture.
  for (int i = 0; i < 4; ++i) r.click(b.left);
  r.h.step();
  EXPECT_EQ(g.sivu, 20);
  EXPECT_TRUE(r.h.images().is_loaded("Page20.png"));
}

TEST(Book, InTheBedroomItOpensAndTurnsButSaysNothing) {
  CloseupRoom r;
  g.chapter = 5;
  g.sivu = 4;
  r.examine(66, true);
  ASSERT_TRUE(exists<book_bg>());
  r.h.step(10);
  const PageBook& b = the_book();
  r.click(area(b));
  EXPECT_EQ(g.hidetext4, 0);
  r.click(b.right);
  EXPECT_EQ(g.sivu, 5);
}

TEST(Book, ItStaysShutWithTheCatModeAtTwo) {
  CloseupRoom r;
  g.kisulin = 2;
  r.examine(66);
  EXPECT_FALSE(exists<book_bg>());
}

TEST(Book, ItReopensOnThePageLastShownAndANewRoomReleasesItsPictures) {
  CloseupRoom r;
  g.sivu = 7;
  create_named("obj_theBook_bg", 0, 0);
  r.h.step(3);
  // A change of room skips the close button, so the pictures must be released when the book goes
  // with its room. Otherwise they would stay loaded with no book left to release them.
  r.h.room("lockroom");
  r.h.step(3);
  EXPECT_EQ(r.h.images().loaded_count(), 0);
  EXPECT_FALSE(exists<book_part>());
  EXPECT_EQ(g.sivu, 7);
  create_named("obj_theBook_bg", 0, 0);
  EXPECT_TRUE(r.h.images().is_loaded("Page7.png"));
}

TEST(Book, EitherBookLeavesNoCaptionBehindAndTheBookNoUseMode) {
  for (const PageBook* b : {&the_book(), &second_book()}) {
    CloseupRoom r;
    // Each field starts at something other than 0, so a 0 afterwards can only come from the
    // opening.
    g.use4 = 1, g.useswitch4 = 1, g.hidetext4 = 5, g.redrumtext4 = 2, g.examineswitch4 = 3, g.message4 = 4;
    g.item4 = 7, g.equip4 = 66, g.hidetext3 = 402, g.messagetime = 80, g.stringpos = 9;
    the<obj_text4>()->textdraw = 1;
    create_named(b->bg, 0, 0);
    for (const double v : {g.hidetext4.v, g.redrumtext4.v, g.examineswitch4.v, g.message4.v, g.item4.v,
                           g.equip4.v, g.hidetext3.v, g.messagetime.v, g.stringpos.v})
      EXPECT_EQ(v, 0) << b->bg;
    EXPECT_EQ(the<obj_text4>()->textdraw, 0);
    // The two books differ here: the first ends use mode, the second leaves both fields at 1.
    const double use = b == &the_book() ? 0 : 1;
    EXPECT_EQ(g.use4, use) << b->bg;
    EXPECT_EQ(g.useswitch4, use) << b->bg;
    // The caption line blanks on its next step.
    g.use4 = 0;
    r.h.step(2);
    EXPECT_EQ(the<obj_text4>()->rita, 0) << b->bg;
  }
}

// --- the second book --------------------------------------------------------------------

TEST(SecondBook, OpensFromItsCoverTurnsFivePagesAndKeepsBothAsProgress) {
  CloseupRoom r;
  const PageBook& b = second_book();
  create_named(b.bg, 0, 0);
  EXPECT_EQ(g.focus, 1);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_TRUE(r.h.images().is_loaded("wbook1.png"));
  EXPECT_TRUE(r.h.images().is_loaded("wpage1.png"));
  r.h.step(10);
  Instance& close = *r.h.find(b.close);
  EXPECT_EQ(close.x, 572);
  EXPECT_EQ(close.y, 58);
  EXPECT_EQ(page(b).image_alpha, 0) << "the page waits behind the cover";
  EXPECT_EQ(r.h.find(b.right)->image_alpha, 0);
  // The hidden page turns, with its sound.
  r.click(b.right);
  // Turning does not depend on the cover: g.wsivu goes from 1 to 2 while the page is still
  // invisible.
  EXPECT_EQ(g.wsivu, 2);
  EXPECT_EQ(r.plays("snd_turnbookpage"), 1);
  r.h.step();
  EXPECT_TRUE(r.h.images().is_loaded("wpage2.png"));
  // The cover opens at a press on it, not a remark.
  r.click(area(b));
  EXPECT_EQ(g.wbeuk, 1);
  // The press that opens the cover is used up by it, so the first remark below is 404 and not 405.
  EXPECT_EQ(g.hidetext3, 0);
  EXPECT_FALSE(r.h.images().is_loaded("wbook1.png"));
  EXPECT_TRUE(r.h.images().is_loaded("wOpenbook.png"));
  EXPECT_EQ(page(b).image_alpha, 1);
  r.h.step();
  EXPECT_EQ(close.x, 700);
  EXPECT_EQ(close.y, 64);
  EXPECT_EQ(r.h.find(b.right)->image_alpha, 1);
  for (const double remark : {404, 405, 406, 404}) {
    r.press(area(b));
    EXPECT_EQ(g.hidetext3, remark);
    EXPECT_EQ(g.messagetime, kCaptionTime) << "no caption line reads it";
    r.h.release(300, 200);
    r.h.step(4);
  }
  // From page 2 three clicks reach page 5, and the other two change nothing, as 5 is the last
  // page.
  for (int i = 0; i < 5; ++i) r.click(b.right);
  EXPECT_EQ(g.wsivu, 5);
  r.h.step();
  EXPECT_EQ(r.h.find(b.right)->image_alpha, 0);
  r.click(b.close);
  EXPECT_FALSE(exists<book_part>());
  EXPECT_EQ(r.h.images().loaded_count(), 0);
  EXPECT_EQ(ini_number(r.h, "save", "wbeuk"), 1);
  EXPECT_EQ(ini_number(r.h, "save", "wsivu"), 5);
  // Made again, it shows the open book on that page.
  create_named(b.bg, 0, 0);
  EXPECT_TRUE(r.h.images().is_loaded("wOpenbook.png"));
  EXPECT_TRUE(r.h.images().is_loaded("wpage5.png"));
}

TEST(SecondBook, SpaceTakesTheProgressBackToTheCoverAndAMissingCoverCannotOpen) {
  CloseupRoom r;
  const PageBook& b = second_book();
  g.wbeuk = 1;
  g.wsivu = 3;
  create_named(b.bg, 0, 0);
  r.h.step(2);
  // Space sets the numbers back without touching the pictures, so for a while g.wbeuk says closed
  // and the open book is still on screen.
  r.h.key(Key::Space);
  EXPECT_EQ(g.wbeuk, 0);
  EXPECT_EQ(g.wsivu, 1);
  EXPECT_TRUE(r.h.images().is_loaded("wOpenbook.png")) << "the pictures stay until the next press";
  r.click(b.close);

  // Set only after the first close: with g.wbeuk back at 0 the next book needs its cover picture,
  // and without it a click on the area must neither open the book nor bring a remark.
  r.h.images().set_missing({"wbook1.png"});
  create_named(b.bg, 0, 0);
  r.h.step(2);
  r.click(area(b));
  EXPECT_EQ(g.wbeuk, 0);
  EXPECT_EQ(g.hidetext3, 0);
  r.click(b.close);
  EXPECT_FALSE(exists<book_part>());
  EXPECT_EQ(g.focus, 2);
}

}  // namespace
}  // namespace nyla::game
