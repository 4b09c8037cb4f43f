// The item close-ups: the photo, the box and the gift with its little door open over the
// dimmed room, cycle the girl's remarks and give the room back through their close buttons.
#include <gtest/gtest.h>

#include "game/core/effects.hpp"
#include "game/core/return_menu.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/gift_closeup.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/ship_upper/party_flyers.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "tests/game/closeup_fixture.hpp"

namespace nyla::game {
namespace {

using test::CloseupRoom;

void expect_closeup_state(const char* what) {
  EXPECT_EQ(g.focus, 1) << what;
  EXPECT_EQ(g.hideall, 1) << what;
  EXPECT_EQ(g.hideinv, 1) << what;
  EXPECT_EQ(g.movable, 0) << what;
}

// Frames from the close button's press until the dimmer gives the walk back.
int frames_until_free(CloseupRoom& r) {
  int frames = 1;
  while (g.focus != 0 && frames < 40) {
    EXPECT_EQ(g.movable, 0);
    r.h.step();
    ++frames;
  }
  return frames;
}

TEST(Closeups, ExamineOrARightPressOpensEachOverTheDimmedRoom) {
  struct Case {
    int item;
    const char* closeup;
    const char* button;
    const char* sound;
    bool right_press;
  };
  const Case cases[] = {{4, "obj_vorurletter", "obj_vorurclose", "snd_paperlook", false},
                        {87, "obj_palboxch4", "obj_palboxch4close", "snd_pickupstuff", true},
                        {95, "obj_giftexamine", "obj_giftexamclose", "snd_pickupstuff", false}};
  for (const Case& c : cases) {
    CloseupRoom r;
    g.giffi = 4;
    r.examine(c.item, c.right_press);
    expect_closeup_state(c.closeup);
    const Instance* closeup = r.h.find(c.closeup);
    ASSERT_NE(closeup, nullptr) << c.closeup;
    EXPECT_EQ(closeup->x, r.h.world().view_x + 427);
    EXPECT_EQ(closeup->y, r.h.world().view_y + 240);
    EXPECT_NE(r.h.find(c.button), nullptr) << c.button;
    EXPECT_EQ(r.plays(c.sound), 1) << c.closeup;
    if (c.item != 95) {
      EXPECT_EQ(g.marked, 0) << c.closeup;
    }
    EXPECT_EQ(read<obj_menubut>(&obj_menubut::fade), 1) << c.closeup;
    r.h.step(20);
    EXPECT_EQ(closeup->image_alpha, 1) << "faded in";
    EXPECT_TRUE(exists<obj_darkfade>()) << c.closeup;
    // The hot spots and the HUD keep away, the girl stays.
    expect_closeup_state(c.closeup);
  }
}

// On stand-in art a close-up carries its item's name in the language of the game; real art none.
TEST(Closeups, StandInCloseUpsNameTheItemTheyShow) {
  for (const char* lang : {"RUS", "ENG"})
    for (int item : {4, 87, 95}) {
      CloseupRoom r(lang);
      r.h.renderer().placeholders = true;
      g.giffi = 4;
      r.examine(item);
      r.h.step(12);
      std::string name;
      caption_lookup(CaptionFamily::ItemNames, *lang_from_code(lang), item, name);
      ASSERT_FALSE(name.empty());
      EXPECT_TRUE(r.h.renderer().drawn_text_contains(name)) << lang << " " << item << ": " << name;
      r.h.renderer().placeholders = false;
      r.h.step();
      EXPECT_FALSE(r.h.renderer().drawn_text_contains(name)) << lang << " " << item;
    }
}

TEST(Closeups, TheBoxCyclesItsRemarksAndItsCloseButtonGivesTheRoomBack) {
  CloseupRoom r;
  r.examine(87);
  r.h.step(20);
  const double remarks[] = {8, 9, 10, 8};
  for (const double remark : remarks) {
    r.press("obj_palboxch4");
    EXPECT_EQ(g.hidetext4, remark);
    EXPECT_EQ(g.messagetime, kCaptionTime - 1) << "the caption line counts from this frame";
    r.h.release(427, 240);
    r.h.step();
  }
  r.press("obj_palboxch4close");
  EXPECT_EQ(g.focus, 2);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_FALSE(exists_named("obj_palboxch4"));
  EXPECT_FALSE(exists_named("obj_palboxch4close"));
  EXPECT_EQ(frames_until_free(r), 14);
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(g.movable, 1);
  r.h.step();
  EXPECT_EQ(read<obj_menubut>(&obj_menubut::fade), 0) << "the menu button is back";
}

TEST(Closeups, ThePhotoSpeaksThroughTheItemRemarksAndShowsTheWorldsSanity) {
  CloseupRoom r;
  r.examine(4);
  r.h.step(10);
  Instance& photo = *r.h.find("obj_vorurletter");
  EXPECT_EQ(photo.image_index, 0);
  for (const double remark : {16, 17, 18, 16}) {
    r.press(photo);
    EXPECT_EQ(g.examineswitch4, remark);
    r.h.release(427, 240);
    r.h.step(4);
  }
  // Within five frames the same remark again.
  r.press(photo);
  r.h.release(427, 240);
  r.press(photo);
  EXPECT_EQ(g.examineswitch4, 17);
  r.h.release(427, 240);
  g.insanemode = 1;
  r.h.step();
  EXPECT_EQ(photo.image_index, 1);
  g.insanemode = -1;
  r.h.step();
  EXPECT_EQ(photo.image_index, 1) << "unchanged while the change is under way";
  // In the bedroom its presses say nothing.
  g.chapter = 5;
  g.examineswitch4 = 0;
  r.h.step(10);
  r.click(photo);
  EXPECT_EQ(g.examineswitch4, 0);
  r.click("obj_vorurclose");
  EXPECT_FALSE(exists_named("obj_vorurletter"));
  EXPECT_EQ(g.focus, 2);
}

TEST(Closeups, OpenedWhileInsaneTheMarkAndThePressedHotSpotStay) {
  for (const double insane : {0.0, 1.0}) {
    CloseupRoom r;
    g.insanemode = insane;
    the<inv>()->invslot[0] = 87;
    g.hideinv = 0;
    r.h.step(5);
    g.marked = 87;
    g.clicked = 7;
    create_named("obj_palboxch4", 0, 0);
    EXPECT_EQ(g.marked, insane == 1 ? 87 : 0) << insane;
    EXPECT_EQ(g.clicked, insane == 1 ? 7 : 0) << insane;
    expect_closeup_state("box");
  }
}

TEST(Closeups, ThePhotoStaysShutWithTheCatModeAtTwoOrMore) {
  for (const double kisulin : {1.0, 2.0, 3.0}) {
    CloseupRoom r;
    g.kisulin = kisulin;
    r.examine(4);
    EXPECT_EQ(exists_named("obj_vorurletter"), kisulin < 2) << kisulin;
  }
}

// --- the gift ---------------------------------------------------------------------------

TEST(GiftCloseup, TearingTheWrappedGiftLetsTheCatToyFlyIntoThePurse) {
  CloseupRoom r;
  g.giffi = 2;
  r.examine(95);
  expect_closeup_state("wrapped gift");
  EXPECT_EQ(r.h.find("obj_giftexamine")->image_index, 0);
  EXPECT_FALSE(exists<obj_cattoy_door>());
  EXPECT_FALSE(exists<obj_giftexamclose>()) << "in chapter 4 tearing it is the only way out";
  r.h.step(15);
  r.press("obj_giftexamine");
  EXPECT_EQ(g.giffi, 3);
  EXPECT_EQ(r.plays("snd_teargift"), 1);
  EXPECT_FALSE(exists<obj_giftexamine>());
  EXPECT_FALSE(exists<obj_giftexamclose>());
  ASSERT_TRUE(exists<obj_bigcattoy>());
  r.h.release(427, 240);
  // The toy shows for 60 frames with the room still dimmed, then flies and fades.
  EXPECT_EQ(g.focus, 1);
  EXPECT_EQ(g.hideall, 1);
  r.h.step(58);
  EXPECT_EQ(g.focus, 1);
  EXPECT_TRUE(r.h.until([] { return g.focus != 1; }, 5));
  EXPECT_EQ(g.focus, 2);
  EXPECT_TRUE(r.h.until([] { return !exists<obj_bigcattoy>(); }, 60));
  EXPECT_EQ(g.focus, 0);
  EXPECT_EQ(read<obj_menubut>(&obj_menubut::fade), 0);
  // The girl's line keeps the interface hidden; without it the interface comes back.
  EXPECT_EQ(g.hideall, exists_named("obj_it3_nylaspeak") ? 1 : 0);
  // The inventory takes the opened gift in its slot the next time it is open.
  g.hideinv = 0;
  r.h.step();
  EXPECT_EQ(g.giffi, 4);
  EXPECT_EQ(the<inv>()->invslot[0], 95);
  // Its next close-up is the opened gift's, with the little door and the close button.
  g.hideall = 0;
  r.h.step(5);
  r.examine(95);
  EXPECT_EQ(r.h.find("obj_giftexamine")->image_index, 1);
  EXPECT_TRUE(exists<obj_cattoy_door>());
  EXPECT_TRUE(exists<obj_giftexamclose>());
}

TEST(GiftCloseup, TheOpenedGiftRemarksAndItsDoorOpensOnceInNineFrames) {
  CloseupRoom r;
  g.giffi = 4;
  r.examine(95);
  r.h.step(15);
  obj_giftexamine& gift = *the<obj_giftexamine>();
  obj_cattoy_door& door = *the<obj_cattoy_door>();
  EXPECT_EQ(gift.image_index, 1);
  EXPECT_EQ(door.x, 318);
  EXPECT_EQ(door.y, 159);
  EXPECT_EQ(door.image_alpha, 1);
  // A press on the gift beside the door.
  for (const double remark : {1, 2, 3, 1}) {
    r.h.press(gift.bbox().right - 5, gift.bbox().bottom - 5);
    EXPECT_EQ(g.hidetext4, remark);
    r.h.release(gift.bbox().right - 5, gift.bbox().bottom - 5);
    r.h.step();
  }
  // A press on the door is the door's alone.
  r.h.step(3);
  g.hidetext4 = 0;
  r.press(door);
  EXPECT_EQ(g.hidetext4, 4);
  EXPECT_EQ(r.plays("snd_openpaper2"), 1);
  const SpriteId pictures[] = {r.h.world().sprite("spr_cattoy_door1"), r.h.world().sprite("spr_cattoy_door2"),
                               r.h.world().sprite("spr_cattoy_door3"),
                               r.h.world().sprite("spr_cattoy_door4")};
  // Its pictures three frames apart; the press was frame 0.
  r.h.release(door.x + 10, door.y + 10);
  r.h.step();
  EXPECT_EQ(door.sprite_index, pictures[0]);
  r.h.step();
  EXPECT_EQ(door.sprite_index, pictures[1]);
  // Presses while it opens do nothing.
  g.hidetext4 = 0;
  r.click(door);
  EXPECT_EQ(g.hidetext4, 0);
  EXPECT_EQ(r.plays("snd_openpaper2"), 1);
  r.h.step();
  EXPECT_EQ(door.sprite_index, pictures[2]);
  EXPECT_EQ(g.giffi, 4);
  r.h.step(2);
  EXPECT_EQ(door.sprite_index, pictures[2]);
  r.h.step();
  EXPECT_EQ(door.sprite_index, pictures[3]);
  EXPECT_EQ(g.giffi, 5);
  for (const double remark : {5, 6, 5}) {
    r.press(door);
    EXPECT_EQ(g.hidetext4, remark);
    r.h.release(door.x + 10, door.y + 10);
    r.h.step();
  }
  // Closed and opened again, the door is open.
  r.click("obj_giftexamclose");
  EXPECT_FALSE(exists<obj_giftexamine>());
  EXPECT_FALSE(exists<obj_cattoy_door>());
  EXPECT_EQ(g.focus, 2);
  EXPECT_EQ(g.hideall, 0);
  r.h.step(20);
  create<obj_giftexamine>(0, 0);
  EXPECT_EQ(the<obj_cattoy_door>()->sprite_index, pictures[3]);
}

TEST(GiftCloseup, ItsCloseButtonHidesAndIgnoresPressesWhileTheInventoryIsOpen) {
  CloseupRoom r;
  g.giffi = 4;
  r.examine(95);
  r.h.step(15);
  g.hideinv = 0;
  r.h.step();
  obj_giftexamclose& close = *the<obj_giftexamclose>();
  EXPECT_EQ(close.image_alpha, 0);
  r.click(close);
  EXPECT_TRUE(exists<obj_giftexamine>());
  // Examining the gift again while it is open closes the inventory instead.
  r.h.step(5);
  g.marked = 95;
  const Instance& e = *the<obj_examine>();
  r.h.press(e.x + 10, e.y + 10);
  EXPECT_EQ(g.hideinv, 1);
  EXPECT_EQ(g.marked, 0);
  EXPECT_EQ(count<obj_giftexamine>(), 1);
  r.h.release(e.x + 10, e.y + 10);
  EXPECT_EQ(close.image_alpha, 1);
  r.click(close);
  EXPECT_FALSE(exists<obj_giftexamine>());
}

TEST(GiftCloseup, AwayFromThePartyTableOrWithoutItsLineClosingGivesTheInterfaceBack) {
  for (const double pc : {0.0, 24.0}) {
    CloseupRoom r;
    g.pc = pc;
    g.giffi = 4;
    r.examine(95);
    r.h.step(15);
    r.click("obj_giftexamclose");
    EXPECT_EQ(g.focus, 2) << pc;
    // At the table the girl's line takes over once the birthday conversation is in.
    EXPECT_EQ(g.hideall, exists_named("obj_it3_nylaspeak") ? 1 : 0) << pc;
  }
}

TEST(GiftCloseup, InTheBedroomItDimsWithItsOwnDimmerAndOnlyTheCloseButtonActs) {
  for (const double giffi : {2.0, 4.0}) {
    CloseupRoom r;
    g.chapter = 5;
    g.giffi = giffi;
    g.hideall = 0;
    g.hideinv = 0;
    r.h.step(5);
    g.marked = 95;
    create_named("obj_giftexamine", 0, 0);
    EXPECT_EQ(g.focus, 10) << giffi;
    EXPECT_EQ(g.hideall, 0) << "the HUD stays";
    EXPECT_EQ(g.hideinv, 1);
    ASSERT_TRUE(exists<obj_darkfade2>());
    EXPECT_EQ(the<obj_darkfade2>()->depth, -80);
    r.h.step(15);
    EXPECT_FALSE(exists<obj_darkfade>()) << "focus 10 is not the close-up dimmer's";
    r.click("obj_giftexamine");
    EXPECT_EQ(g.giffi, giffi) << "no tearing in the bedroom";
    EXPECT_EQ(g.hidetext4, 0);
    if (exists<obj_cattoy_door>()) {
      r.click(*the<obj_cattoy_door>());
      EXPECT_EQ(g.hidetext4, 0);
    }
    // Wrapped or not, the close button gives the bedroom back.
    r.click("obj_giftexamclose");
    EXPECT_FALSE(exists<obj_giftexamine>()) << giffi;
    EXPECT_EQ(g.focus, 0);
    EXPECT_EQ(g.hideall, 0);
    EXPECT_EQ(the<obj_darkfade2>()->focus, 2);
    EXPECT_TRUE(r.h.until([] { return !exists<obj_darkfade2>(); }, 20));
  }
}

TEST(Closeups, ARoomChangeEndsEveryCloseUp) {
  CloseupRoom r;
  g.giffi = 4;
  r.examine(95);
  r.h.step(3);
  r.h.room("lockroom");
  r.h.step(2);
  for (const char* o : {"obj_giftexamine", "obj_giftexamclose", "obj_cattoy_door"})
    EXPECT_FALSE(exists_named(o)) << o;
  EXPECT_EQ(g.focus, 0);
}

}  // namespace
}  // namespace nyla::game
