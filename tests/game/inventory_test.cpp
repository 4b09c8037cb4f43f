// The inventory: pick-up requests, slots, pictures, flashes, marking, the panel and its
// buttons, and the slots as the progress file holds them.
#include <gtest/gtest.h>

#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/inventory_panel.hpp"
#include "game/interface/items.hpp"
#include "game/interface/slots.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/hotspot_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;
using test::InterfaceRoom;

// Takes the instance of slot n's object from the current room and reads it as an oSlot. Neither
// the cast nor the pointer is checked, so the room must already hold that slot.
oSlot& slot(Harness& h, int n) { return static_cast<oSlot&>(*h.world().first(slot_object(n))); }

// Copies the row into plain doubles so that a test can compare all its slots with a list in one
// check.
std::vector<double> slots_of(const inv& i) { return {i.invslot.begin(), i.invslot.end()}; }

// The panel's fade-in is over.
void open_inventory(InterfaceRoom& r) {
  // Five frames bring the panel's alpha to 1. The mark is cleared on the second of them, so an
  // item has to be marked after this call, not before it.
  g.hideinv = 0;
  r.h.step(5);
}

void press_slot(InterfaceRoom& r, int n, Button b = Button::Left) {
  // Slots lie 84 apart across and 72 apart down, so 32 in from the corner hits the wanted slot and
  // no neighbour. Press and release are sent separately because the harness treats them as two
  // events.
  const oSlot& s = slot(r.h, n);
  r.h.press(s.x + 32, s.y + 32, b);
  r.h.release(s.x + 32, s.y + 32, b);
}

TEST(Inventory, TheFifteenSlotsLieFiveByThreeFromTheBottomRightAndFollowTheView) {
  InterfaceRoom r;
  // The places follow x = 552 - 84 * (n % 5) and y = 248 - 72 * (n / 5). Slot 7 has column 2 and
  // row 1, which gives 384 and 176.
  const std::tuple<int, double, double> places[] = {{0, 552, 248}, {4, 216, 248},  {5, 552, 176},
                                                    {7, 384, 176}, {10, 552, 104}, {14, 216, 104}};
  for (const auto& [n, x, y] : places) {
    EXPECT_EQ(slot(r.h, n).x, x) << n;
    EXPECT_EQ(slot(r.h, n).y, y) << n;
    EXPECT_EQ(slot(r.h, n).index, n);
  }
  // The slots keep their place on the screen, so a view moved 30 to the right takes slot 14 from
  // 216 to 246 after one step.
  r.h.world().view_x = 30;
  r.h.step();
  EXPECT_EQ(slot(r.h, 14).x, 246);
  // They run in slot order: the first empty slot takes a new item.
  for (int n = 0; n < kSlotCount; ++n) EXPECT_EQ(r.h.world().count(slot_object(n)), 1) << "one oSlot" << n;
}

TEST(Inventory, RequestsMadeWithTheInventoryOpenLandAFrameLaterAndTheFileHoldsThem) {
  InterfaceRoom r;
  // The letter's request value is 7 where the book's is 1. Once served, each flag stands one
  // higher, at 8 and 2, so the same request is not met again.
  g.vorurletter = 7;
  g.hastehbook = 1;
  g.hideinv = 0;
  r.h.step();
  EXPECT_EQ(r.items().invslot[0], 4);
  EXPECT_EQ(r.items().invslot[1], 66);
  EXPECT_EQ(g.vorurletter, 8);
  EXPECT_EQ(g.hastehbook, 2);
  EXPECT_EQ(ini_number(r.h, "save", "invslot0"), 4);
  EXPECT_EQ(ini_number(r.h, "save", "invslot1"), 66);
  EXPECT_EQ(ini_number(r.h, "save", "vorurletter"), 8);
}

TEST(Inventory, AFreshStartFillsSixSlotsInListOrderAndOnlyTheFiveOfAnyChapterSaveAtOnce) {
  InterfaceRoom r;
  // The flags are set in another order than the slots fill, which shows that the rule list
  // decides: letter 4, book 66, knife 64, match 42, crayon 3, box 87. All six land in a single
  // step.
  g.idbox = 1, g.crayonspicked = 1, g.hasmatch = 1, g.bknife = 1, g.hastehbook = 1, g.vorurletter = 7;
  g.hideinv = 0;
  r.h.step();
  EXPECT_EQ(slots_of(r.items()), (std::vector<double>{4, 66, 64, 42, 3, 87, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Slot 4 holds the last of the five items that save at once. The box in slot 5 is in memory by
  // now but not in the file.
  EXPECT_EQ(ini_number(r.h, "save", "invslot4"), 3);
  EXPECT_EQ(ini_number(r.h, "save", "invslot5"), 0) << "the box waits for the next save";
}

TEST(Inventory, RequestsWaitWhileTheInventoryIsClosed) {
  InterfaceRoom r;
  g.fberry = 1;
  // Twenty closed frames leave the request at 1. It is kept and not dropped, so the first open
  // frame can serve it and set the slot's flash_spot to the item's id.
  r.h.step(20);
  EXPECT_EQ(r.items().invslot[0], 0);
  EXPECT_EQ(g.fberry, 1);
  g.hideinv = 0;
  r.h.step();
  EXPECT_EQ(r.items().invslot[0], 85);
  EXPECT_EQ(g.fberry, 2);
  EXPECT_EQ(slot(r.h, 0).flash_spot, 85);
}

TEST(Inventory, EveryRemovalRuleEmptiesTheSlotWithItsOwnValue) {
  // Each rule gets a room of its own, so flags and slots changed by one cannot affect the next.
  // Rules marked kNoRemoval are skipped because they have no value to end on.
  for (const ItemRule& rule : item_rules()) {
    if (rule.removed == kNoRemoval) continue;
    InterfaceRoom r;
    // The item sits in slot 3 with empty slots before it, so the removal has to find it by id and
    // cannot just clear the first slot.
    r.items().invslot[3] = rule.id;
    g.*rule.flag = kRemoveRequest;
    g.hideinv = 0;
    r.h.step();
    EXPECT_EQ(r.items().invslot[3], 0) << rule.name;
    EXPECT_EQ(g.*rule.flag, rule.removed) << rule.name;
  }
}

TEST(Inventory, RemovalsThatCannotBeServedStayPending) {
  struct Case {
    const char* what;
    int held;
    Real Globals::*flag;
    int chapter;
  };
  // Each case blocks the removal in one way. The flag deip belongs to item 94: the second case
  // holds 93 instead, and the third holds 94 but is in chapter 5.
  const Case cases[] = {{"the crowbar has no removal", 98, &Globals::cbar, 4},
                        {"no slot holds the tape", 93, &Globals::deip, 4},
                        {"removals wait in the bedroom", 94, &Globals::deip, 5}};
  for (const Case& c : cases) {
    InterfaceRoom r;
    g.chapter = c.chapter;
    r.items().invslot[0] = c.held;
    g.*c.flag = 3;
    g.hideinv = 0;
    // Three frames instead of one, so that a removal served late would show too.
    r.h.step(3);
    EXPECT_EQ(g.*c.flag, 3) << c.what;
    EXPECT_EQ(r.items().invslot[0], c.held) << c.what;
  }
}

TEST(Inventory, InTheBedroomOnlyTheFiveAnyChapterItemsAreAdded) {
  InterfaceRoom r;
  g.chapter = 5;
  // Four requests are made but two are served, the knife before the crayon as in the list. The
  // other two flags keep their 1, so those requests are still pending and not lost.
  g.idbox = 1, g.crayonspicked = 1, g.bknife = 1, g.shuvel = 1;
  g.hideinv = 0;
  r.h.step();
  EXPECT_EQ(r.items().invslot[0], 64);
  EXPECT_EQ(r.items().invslot[1], 3);
  EXPECT_EQ(r.items().invslot[2], 0);
  EXPECT_EQ(g.idbox, 1);
  EXPECT_EQ(g.shuvel, 1);
}

TEST(Inventory, TheCarrotCanBeTakenAndGivenAgain) {
  InterfaceRoom r;
  g.hideinv = 0;
  g.morot = 1;
  r.h.step();
  EXPECT_EQ(r.items().invslot[0], 96);
  // Giving the carrot away puts its flag back to 0, the state before it was first taken, and this
  // is why a new request of 1 works again. The gift's flag ends at -1 instead.
  g.morot = 3;
  r.h.step();
  EXPECT_EQ(g.morot, 0);
  EXPECT_EQ(r.items().invslot[0], 0);
  g.morot = 1;
  r.h.step();
  EXPECT_EQ(r.items().invslot[0], 96);
}

TEST(Inventory, ABucketAskedForWhileOneIsHeldStaysOne) {
  InterfaceRoom r;
  // The bucket is held in slot 6 while slot 0 is free, so a second one would have room to appear.
  // The request still counts as served and moves to 2.
  r.items().invslot[6] = 86;
  g.wacket = 1;
  g.hideinv = 0;
  r.h.step();
  int buckets = 0;
  for (const Real& s : r.items().invslot) buckets += s == 86;
  EXPECT_EQ(buckets, 1);
  EXPECT_EQ(g.wacket, 2);
}

TEST(Inventory, WithEverySlotFullARequestWaitsForTheFirstSlotToEmpty) {
  InterfaceRoom r;
  // Filling all the slots with the same id leaves no empty one, and the knife's flag has to stay
  // at 1 until slot 9 is cleared. The next frame then puts the knife there.
  r.items().invslot.fill(93);
  g.bknife = 1;
  g.hideinv = 0;
  r.h.step(3);
  EXPECT_EQ(g.bknife, 1);
  r.items().invslot[9] = 0;
  r.h.step();
  EXPECT_EQ(r.items().invslot[9], 64);
  EXPECT_EQ(g.bknife, 2);
}

TEST(Inventory, TheGiftIsOpenedInItsSlotAndTakenAtThePartysEnd) {
  InterfaceRoom r;
  const SpriteId wrapped = r.h.world().sprite("spr_inv_gift_wrapped");
  const SpriteId opened = r.h.world().sprite("spr_inv_gift_open");
  EXPECT_EQ(r.items().picture(95), wrapped);
  r.items().invslot[2] = 95;
  // A giffi of 3 asks for the gift to be opened: the flag goes to 4 and id 95 stays in its slot
  // while its picture changes. A giffi of 10 asks for it to be taken away and ends at -1.
  g.giffi = 3;
  g.hideinv = 0;
  r.h.step();
  EXPECT_EQ(g.giffi, 4);
  EXPECT_EQ(r.items().invslot[2], 95);
  EXPECT_EQ(r.items().picture(95), opened);
  g.giffi = 10;
  r.h.step();
  EXPECT_EQ(g.giffi, -1);
  EXPECT_EQ(r.items().invslot[2], 0);
}

TEST(Inventory, PicturesOfTheBucketAndTheGiftFollowTheStoryOnEntry) {
  struct Case {
    double hasrope, giffi, chapter;
    const char *bucket, *gift;
  };
  // The bucket looks full at hasrope 23 but empty at 22. The last case has giffi at 0 and still
  // expects an open gift, because chapter 5 alone decides it.
  const Case cases[] = {{22, 2, 4, "spr_inv_bucket_empty", "spr_inv_gift_wrapped"},
                        {23, 3, 4, "spr_inv_bucket_full", "spr_inv_gift_open"},
                        {0, 0, 5, "spr_inv_bucket_empty", "spr_inv_gift_open"}};
  for (const Case& c : cases) {
    InterfaceRoom r;
    g.hasrope = c.hasrope, g.giffi = c.giffi, g.chapter = c.chapter;
    // The room's own inv was made before the globals were set. A new one is created here so that
    // its pictures are chosen from this case's values.
    const inv& i = nyla::create<inv>(0, 0);
    EXPECT_EQ(i.picture(86), r.h.world().sprite(c.bucket)) << c.hasrope;
    EXPECT_EQ(i.picture(95), r.h.world().sprite(c.gift)) << c.giffi << " chapter " << c.chapter;
  }
}

TEST(Inventory, ANewItemFlashesFortyNineFramesOverItsSlot) {
  InterfaceRoom r;
  g.hideinv = 0;
  g.skiften = 1;
  std::vector<int> shown;
  // Sixty frames are more than the flash lasts, so the loop also sees it end. Frames without a
  // flash are skipped, and the size of shown is the number of frames that drew one.
  for (int i = 0; i < 60; ++i) {
    r.h.step();
    const auto flashes = r.sprites_drawn("spr_inventoryflash");
    if (flashes.empty()) continue;
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0].x, 552 - 8);
    EXPECT_EQ(flashes[0].y, 248 - 8);
    shown.push_back(flashes[0].frame);
  }
  // The checked frames fit i / 3 rounded up: index 1 and 3 show frame 1, index 4 shows frame 2,
  // and the last, index 48, shows 16.
  ASSERT_EQ(shown.size(), 49u);
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown[1], 1);
  EXPECT_EQ(shown[3], 1);
  EXPECT_EQ(shown[4], 2);
  EXPECT_EQ(shown.back(), 16);
  EXPECT_EQ(slot(r.h, 0).flash_spot, 0);
}

TEST(Inventory, APressMarksTheSlotsItemAndTheMarkerSitsOnIt) {
  InterfaceRoom r;
  r.items().invslot[0] = 85;
  r.items().invslot[7] = 94;
  open_inventory(r);
  // The slot's item id, not its number, goes into g.marked. The marker is then drawn 16 right of
  // and 2 below the slot's corner.
  press_slot(r, 7);
  EXPECT_EQ(g.marked, 94);
  EXPECT_EQ(r.h.plays("snd_hud_invclick"), 1);
  auto markers = r.sprites_drawn("spr_marker");
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].x, 384 + 16);
  EXPECT_EQ(markers[0].y, 176 + 2);
  EXPECT_EQ(markers[0].layer, Layer::Gui);
  EXPECT_EQ(markers[0].frame, 0);
  press_slot(r, 0);
  EXPECT_EQ(g.marked, 85);
  markers = r.sprites_drawn("spr_marker");
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].x, 552 + 16);
  press_slot(r, 3);
  EXPECT_EQ(g.marked, 0) << "an empty slot unmarks";
  // The count stays at 2 after three presses because the one on the empty slot makes no click
  // sound.
  EXPECT_EQ(r.h.plays("snd_hud_invclick"), 2);
  EXPECT_TRUE(r.sprites_drawn("spr_marker").empty());
  // An item is marked again first, so that the missing marker below comes from closing the
  // inventory and not from having no mark.
  press_slot(r, 0);
  g.hideinv = 1;
  r.h.step();
  EXPECT_TRUE(r.sprites_drawn("spr_marker").empty()) << "nothing shows with the inventory closed";
}

TEST(Inventory, TheMarkersFrameFollowsTheCatMode) {
  // Each case is kisulin, boaty and the expected frame, where -1 means that no marker is drawn. A
  // boaty of 4 changes the frame from 0 to 2 while kisulin stays at 1.
  const std::tuple<double, double, int> cases[] = {{-2, 0, 0}, {1, 0, 0}, {2, 0, 1}, {1, 4, 2}, {3, 0, -1}};
  for (const auto& [kisulin, boaty, frame] : cases) {
    InterfaceRoom r;
    r.items().invslot[0] = 85;
    open_inventory(r);
    press_slot(r, 0);
    g.kisulin = kisulin, g.boaty = boaty;
    r.h.step();
    const auto markers = r.sprites_drawn("spr_marker");
    if (frame < 0) {
      EXPECT_TRUE(markers.empty()) << kisulin;
    } else {
      ASSERT_EQ(markers.size(), 1u) << kisulin;
      EXPECT_EQ(markers[0].frame, frame) << kisulin << " " << boaty;
    }
  }
}

TEST(InventoryPanel, OpeningFadesInOverFiveFramesAndClearsTheMarkOnTheSecond) {
  InterfaceRoom r;
  obj_inventory& panel = *the<obj_inventory>();
  // A mark left from before is set so that its clearing can be seen: it lasts through the first
  // frame and is gone after the second.
  g.marked = 85;
  g.item4 = 7;
  g.hideinv = 0;
  r.h.step();
  EXPECT_NEAR(panel.image_alpha, 0.2, 1e-9);
  EXPECT_EQ(g.marked, 85);
  r.h.step();
  EXPECT_EQ(g.marked, 0);
  EXPECT_EQ(r.h.plays("snd_hud_purse"), 0);
  // Alpha grows by 0.2 a frame, so these three steps complete the five. The purse sound is still
  // missing after two frames and has played once by now.
  r.h.step(3);
  EXPECT_EQ(panel.image_alpha, 1);
  EXPECT_EQ(r.h.plays("snd_hud_purse"), 1);
  EXPECT_EQ(the<obj_use>()->image_alpha, 1);
  EXPECT_EQ(the<obj_lostnfound>()->image_alpha, panel.image_alpha);
}

TEST(InventoryPanel, APressOutsideClosesItOnlyOnceTheFadeIsOver) {
  InterfaceRoom r;
  g.hideinv = 0;
  // Two steps and the click's own two frames make four, one short of the full fade, so the press
  // outside must have no effect yet.
  r.h.step(2);
  r.h.click(20, 460);
  EXPECT_EQ(g.hideinv, 0) << "during the fade-in";
  r.h.step(3);
  g.combine4 = 1, g.combineswitch4 = 1, g.useswitch4 = 1, g.clicked = 3;
  g.marked = 85;
  r.h.click(slot(r.h, 2).x + 10, slot(r.h, 2).y + 10);
  EXPECT_EQ(g.hideinv, 0) << "a slot lies on the panel";
  r.h.click(the<obj_examine>()->x + 5, the<obj_examine>()->y + 5);
  EXPECT_EQ(g.hideinv, 0);
  // These two are set again because the presses on the slot and the button may have changed them,
  // and the closing press needs something to clear.
  g.combine4 = 1, g.marked = 85;
  r.h.click(20, 460);
  EXPECT_EQ(g.hideinv, 1);
  // One sum checks six globals at once. It proves that each is 0 as long as none of them is
  // negative.
  EXPECT_EQ(g.combine4 + g.combineswitch4 + g.useswitch4 + g.marked + g.clicked + g.use4, 0);
  EXPECT_TRUE(r.asked("stand"));
}

TEST(InventoryPanel, TheHoveredItemIsTheLastSlotPointedAtUntilThePointerLeaves) {
  InterfaceRoom r;
  r.items().invslot[1] = 89;
  open_inventory(r);
  r.h.move(slot(r.h, 1).x + 5, slot(r.h, 1).y + 5);
  r.h.step();
  EXPECT_EQ(g.introswitch4, 89);
  // Slot 1 starts at 468, so the pointer is at 538, short of slot 0 at 552. In such a gap the last
  // item is kept, and it is dropped only when the pointer is off the panel.
  r.h.move(slot(r.h, 1).x + 70, slot(r.h, 1).y + 5);  // between two slots
  r.h.step();
  EXPECT_EQ(g.introswitch4, 89);
  r.h.move(10, 470);
  r.h.step();
  EXPECT_EQ(g.introswitch4, 0);
}

void press_button(InterfaceRoom& r, const Instance& button) {
  // The button is read again for the release, so the instance has to outlive the press.
  r.h.press(button.x + 10, button.y + 10);
  r.h.release(button.x + 10, button.y + 10);
}

TEST(InventoryButtons, UsePutsTheItemInHandAndClosesAFrameLater) {
  InterfaceRoom r;
  r.items().invslot[0] = 85;
  open_inventory(r);
  press_slot(r, 0);
  g.examineswitch4 = 3;
  g.movable = 0;
  const obj_use& use = *the<obj_use>();
  // Press and release are checked apart. The press puts the item in hand and clears the old
  // remark, while closing the inventory and letting the player move again wait for the release.
  r.h.press(use.x + 10, use.y + 10);
  EXPECT_EQ(g.use4, 1);
  EXPECT_EQ(g.useswitch4, 1);
  EXPECT_EQ(g.examineswitch4, 0);
  EXPECT_EQ(g.hideinv, 0);
  EXPECT_EQ(g.stoppedmoving, 1);
  r.h.release(use.x + 10, use.y + 10);
  EXPECT_EQ(g.hideinv, 1);
  EXPECT_EQ(g.movable, 1);
  EXPECT_EQ(g.marked, 85);
  EXPECT_EQ(r.h.plays("snd_inv_button"), 1);
}

TEST(InventoryButtons, UseIsPlainUseForMostItemsButNotForTheBookOrAWrappedGift) {
  struct Case {
    int item;
    double giffi;
    int chapter;
    bool use_mode;
    const char* sound;
    const char* closeup = nullptr;  // opened instead, closing the inventory
  };
  // A null sound means that none is checked for the item. The gift opens a close-up at giffi 2 but
  // is used plainly at 4, and the last case does neither.
  const Case cases[] = {{64, 0, 4, true, "snd_takeknife"},
                        {42, 0, 4, true, "snd_usematch"},
                        {66, 0, 4, false, nullptr, "obj_theBook_bg"},
                        {95, 2, 4, false, nullptr, "obj_giftexamine"},
                        {95, 4, 4, true, nullptr},
                        {85, 0, 5, false, nullptr}};
  for (const Case& c : cases) {
    InterfaceRoom r;
    r.items().invslot[0] = c.item;
    g.giffi = c.giffi;
    open_inventory(r);
    press_slot(r, 0);
    // The chapter changes only after the item is marked, so opening and marking run alike in every
    // case and just the button sees the difference.
    g.chapter = c.chapter;
    press_button(r, *the<obj_use>());
    EXPECT_EQ(g.use4 == 1, c.use_mode) << c.item << " chapter " << c.chapter;
    EXPECT_EQ(g.hideinv == 1, c.use_mode || c.closeup) << c.item;
    if (c.closeup) {
      EXPECT_TRUE(exists_named(c.closeup)) << c.item;
    }
    if (c.sound) {
      EXPECT_EQ(r.h.plays(c.sound), 1) << c.item;
    }
    EXPECT_EQ(r.h.plays("snd_inv_button"), 1) << c.item;
  }
}

TEST(InventoryButtons, ExamineGivesEachItemsRemark) {
  // Each case is item, hasrope and remark number. Remark 0 stands for items 4 and 87, which open a
  // close-up instead, and item 86 gives 2 or 3 depending on hasrope.
  const std::tuple<int, double, int> cases[] = {
      {3, 0, 15},  {42, 0, 13}, {64, 0, 14}, {85, 0, 1},   {86, 22, 2}, {86, 23, 3}, {88, 0, 4},
      {89, 0, 5},  {90, 0, 6},  {91, 0, 7},  {92, 0, 9},   {93, 0, 8},  {94, 0, 10}, {96, 0, 11},
      {97, 0, 12}, {98, 0, 19}, {99, 0, 20}, {100, 0, 21}, {4, 0, 0},   {87, 0, 0}};
  for (const auto& [item, hasrope, remark] : cases) {
    InterfaceRoom r;
    g.hasrope = hasrope;
    r.items().invslot[0] = item;
    open_inventory(r);
    press_slot(r, 0);
    // Leftovers of other actions are put in place first, since examining has to clear both the
    // running message and the use mode.
    g.message4 = 9, g.use4 = 1, g.item4 = 3;
    press_button(r, *the<obj_examine>());
    EXPECT_EQ(g.examineswitch4, remark) << item << " hasrope " << hasrope;
    EXPECT_EQ(g.message4 + g.use4, 0);
    // A remark keeps the inventory open; a close-up closes it.
    EXPECT_EQ(g.hideinv, remark ? 0 : 1) << item;
    if (remark) {
      // Ninety frames give the caption time to appear in full before it is compared with the whole
      // table text.
      r.h.step(90);
      EXPECT_EQ(r.caption(), test::table_text(CaptionFamily::ItemRemarks, Lang::GER, remark)) << item;
    }
  }
}

TEST(InventoryButtons, ARightPressOnASlotExaminesTheMarkedItemNotThatSlotsOne) {
  InterfaceRoom r;
  r.items().invslot[0] = 85;
  r.items().invslot[1] = 94;
  open_inventory(r);
  press_slot(r, 0);
  // Slot 1 holds 94, whose remark is 10. Getting 1, the remark of 85, shows that the right press
  // neither marks the slot nor reads its item.
  press_slot(r, 1, Button::Right);
  EXPECT_EQ(g.examineswitch4, 1);
  EXPECT_EQ(g.marked, 85);
  // A left press on an empty slot takes the mark away. The next right press then clears the
  // message but leaves the old remark number standing.
  press_slot(r, 2);
  g.message4 = 9;
  press_slot(r, 1, Button::Right);
  EXPECT_EQ(g.examineswitch4, 1) << "nothing marked: no new remark";
  EXPECT_EQ(g.message4, 0);
}

TEST(InventoryButtons, InTheBedroomTheCrayonSaysNothingButTheLineStartsOver) {
  InterfaceRoom r;
  g.chapter = 5;
  r.items().invslot[0] = 3;
  r.items().invslot[1] = 96;
  open_inventory(r);
  press_slot(r, 0);
  g.messagetime = 40, g.stringpos = 9;
  // The message time is read between press and release, before the release can run it on. It went
  // from 40 back to 120 although the crayon has no remark here.
  r.h.press(the<obj_examine>()->x + 10, the<obj_examine>()->y + 10);
  EXPECT_EQ(g.examineswitch4, 0);
  EXPECT_EQ(g.messagetime, 120);
  r.h.release(the<obj_examine>()->x + 10, the<obj_examine>()->y + 10);
  press_slot(r, 1);
  press_button(r, *the<obj_examine>());
  EXPECT_EQ(g.examineswitch4, 11);
}

TEST(InventoryButtons, CombiningNeverWorksAndAnEmptySlotIsNoSecondItem) {
  struct Case {
    int marked_item;
    int second_slot;  // 0 the marked item's own slot, 1 another item, 2 an empty slot
    bool refused;
  };
  // Item 94 is not refused on the empty slot, and combining stays on to wait for a second item.
  // Item 42 is refused there as well.
  const Case cases[] = {{94, 2, false}, {94, 0, true}, {94, 1, true}, {42, 2, true}};
  for (const Case& c : cases) {
    InterfaceRoom r;
    r.items().invslot[0] = c.marked_item;
    r.items().invslot[1] = 100;
    open_inventory(r);
    press_slot(r, 0);
    press_button(r, *the<obj_combine>());
    EXPECT_EQ(g.combine4, 1);
    EXPECT_EQ(g.combineswitch4, 1);
    press_slot(r, c.second_slot);
    EXPECT_EQ(g.marked, c.marked_item) << "the mark stays on the first item";
    EXPECT_EQ(g.nowork, c.refused ? 1 : 0) << c.marked_item << " on slot " << c.second_slot;
    EXPECT_EQ(the<obj_text4>()->textdraw, c.refused ? 1 : 0);
    EXPECT_EQ(g.combine4, c.refused ? 0 : 1);
    if (c.refused) {
      r.h.step(80);
      EXPECT_EQ(r.caption(), test::table_text(CaptionFamily::RefusalRemarks, Lang::GER, 1));
    }
  }
}

TEST(InventorySave, ASlotIdThatIsNoItemReadsAsAnEmptySlot) {
  const std::tuple<const char*, double> cases[] = {{"9999", 0}, {"-4", 0},  {"3.5", 0}, {"1e300", 0},
                                                   {"abc", 0},  {"95", 95}, {"67", 67}};
  for (const auto& [text, want] : cases) {
    // The plain harness is used because the bad text has to be in the file before the room is
    // entered and the slots are read.
    Harness h(test::interface_options());
    h.write_ini("save", "invslot3", text);
    h.room("fx_interface");
    g.hideinv = 0;
    h.step(2);
    EXPECT_EQ(the<inv>()->invslot[3], want) << text;
    const SpriteId drawn = want == 0 ? h.world().sprite("spr_inv_empty") : the<inv>()->picture(want);
    bool seen = false;
    // Slot 3 lies at 552 - 3 * 84 = 300. The drawn sprite is checked there as well as the stored
    // value, so a bad id must also look like an empty slot.
    for (const DrawCall& c : h.renderer().last_frame())
      seen = seen || (c.kind == DrawCall::Kind::Sprite && c.x == 300 && c.y == 248 && c.sprite == drawn);
    EXPECT_TRUE(seen) << text;
    // Saving writes the value in memory, so a text such as 9999 is replaced by 0 in the file,
    // while 95 and 67 come through unchanged.
    scrSave();
    EXPECT_EQ(ini_number(h, "save", "invslot3"), want) << text;
  }
}

TEST(InventorySave, SavingWhereNoInventoryIsKeepsTheSlots) {
  Harness h;
  h.write_ini("save", "invslot2", "92");
  h.room("portroom");
  // The menu has no inventory to save from. Both the room change into it and the explicit save
  // have to leave the stored 92 alone.
  h.room("mainmenu");
  EXPECT_EQ(ini_number(h, "save", "invslot2"), 92);
  scrSave();
  EXPECT_EQ(ini_number(h, "save", "invslot2"), 92);
}

// Fault mended: once anything else had named the slots' source (a stand-in of a test) after
// a first game, every later game saved its slots empty on its room changes.
TEST(InventorySave, ARoomChangeKeepsTheSlotsWhateverNamedTheirSourceBefore) {
  {
    // The inner block ends the first game before the second harness is built. The source is then
    // set to null, so the new game has to name its own slots again.
    Harness first;
    first.room("portroom");
  }
  set_inventory_slots(nullptr);
  Harness h;
  h.write_ini("save", "invslot7", "98");
  h.room("portroom");
  h.step(6);
  h.room("traproom");
  h.step(6);
  // The file shows what the room change wrote, and the slot shows what the new room read back. An
  // empty save would fail both.
  EXPECT_EQ(ini_number(h, "save", "invslot7"), 98);
  EXPECT_EQ(the<inv>()->invslot[7], 98);
}

TEST(InventoryRoom, EveryPlayableRoomHoldsTheWholePanel) {
  Harness h;
  h.room("portroom");
  for (int n = 0; n < kSlotCount; ++n) EXPECT_EQ(h.world().count(slot_object(n)), 1) << n;
  for (const char* o : {"obj_inventory", "obj_lostnfound", "obj_use", "obj_combine", "obj_examine"})
    EXPECT_EQ(h.world().count(ObjectRegistry::get().find(o)), 1) << o;
  h.room("traproom");
  // Counting by oSlot takes in the numbered slot objects, so a single count covers the whole row.
  EXPECT_EQ(h.world().count(oSlot::object_id()), kSlotCount);
}

}  // namespace
}  // namespace nyla::game
