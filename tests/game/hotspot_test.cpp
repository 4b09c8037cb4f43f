// The hot-spot contract on a fixture hot spot, the base's hover rule and the click marker.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/utf8.hpp"
#include "game/characters/player.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/caption_calls.hpp"
#include "tests/game/hotspot_fixture.hpp"

namespace nyla::game {
namespace {

using test::InterfaceRoom;
using test::kNowX;
using test::kNowY;
using test::kSpotX;
using test::kSpotY;
using test::kStandX;
using test::kStandY;
using test::table_text;
using F = CaptionFamily;

// The lookup gives a pointer that is dereferenced at once, so this may only be called while a room
// with a tracker is running.
player_parent& tracker() { return *the<player_parent>(); }

// Presses the walk-to spot, lets a frame pass and has the girl arrive at the stand point.
void press_and_arrive(InterfaceRoom& r) {
  // Takes the girl off the stand point before pressing. Called again in a loop, she would still be
  // standing there from the round before, and the answer could come in the press or release frame
  // instead of on her arrival.
  r.girl_at(0, 0, false);
  r.h.press(kSpotX, kSpotY);
  r.h.release(kSpotX, kSpotY);
  r.girl_at(kStandX, kStandY);
  r.h.step();
}

TEST(Hotspot, APressTargetsItAndOnArrivalItsThoughtTypesInEveryLanguage) {
  // Each language runs the whole course in a room of its own: the press leaves the spot's id, 5,
  // pending, the arrival turns it into the thought and clears it, and only then does the caption
  // type. The eye's x of 300 is the middle of the box, since this spot names no eye point.
  for (const std::string code : {"ENG", "GER", "ESP", "RUS"}) {
    InterfaceRoom r(code);
    r.h.press(kSpotX, kSpotY);
    EXPECT_EQ(g.clicked, 5) << code;
    ASSERT_EQ(r.h.world().count(obj_eye::object_id()), 1) << code;
    EXPECT_EQ(the<obj_eye>()->x, 300);
    EXPECT_EQ(r.h.world().count(ObjectRegistry::get().find("obj_smallwaypoint")), 1);
    r.h.release(kSpotX, kSpotY);
    EXPECT_EQ(g.message4, 0) << "no answer before the girl is there";

    r.girl_at(kStandX, kStandY);
    r.h.step();
    EXPECT_EQ(g.message4, 42) << code;
    EXPECT_EQ(g.messagetime, 120) << code;
    EXPECT_EQ(g.clicked, 0) << code;
    EXPECT_EQ(tracker().direction, 180) << code;

    const std::string want = table_text(F::Thoughts, *caption_language(code), 42);
    // The countdown stands at 120 in the frame of the answer and at 119 once the line has fetched
    // its text. From there each frame takes one off and adds one character, so k = 3 means three
    // characters and a time of 116. The prefix is cut by characters, not bytes, because a Russian
    // letter takes two bytes in UTF-8.
    r.h.step();  // the line fetches the thought; the eye goes with the answered press
    EXPECT_EQ(g.messagetime, 119) << code;
    EXPECT_FALSE(exists<obj_eye>()) << code;
    EXPECT_TRUE(r.asked("wonder")) << code << ": the pose a frame after the answer";
    for (std::size_t k = 1; k <= 6; ++k) {
      r.h.step();
      EXPECT_EQ(r.caption(), std::string(utf8::prefix(want, k))) << code;
      EXPECT_EQ(g.messagetime, 119 - static_cast<double>(k)) << code;
    }
  }
}

// Here a real girl does the walking, so nothing places her by hand. The tracker must report
// exactly (400, 350) when the thought appears, which ties the answer to the end of her walk rather
// than to the press.
TEST(Hotspot, TheGirlWalksToTheStandPointAndTheAnswerComesWhenSheStops) {
  Harness h(test::interface_options());
  h.write_ini("Vey", "language", "ESP");  // the room reads its settings as it starts
  h.room("fx_walk");
  h.step(15);
  g.hideinv = 1;
  h.click(kSpotX, kSpotY);
  EXPECT_EQ(g.clicked, 5);
  EXPECT_TRUE(exists<obj_eye>());
  // The condition is looked at frame by frame for up to 300 frames, so the checks below see the
  // very frame of the answer, with the countdown still at its full 120.
  ASSERT_TRUE(h.until([] { return g.message4 == 42; }, 300)) << "the girl never arrived";
  EXPECT_EQ(tracker().xv, kStandX);
  EXPECT_EQ(tracker().yv, kStandY);
  EXPECT_EQ(g.clicked, 0);
  EXPECT_EQ(g.messagetime, 120);
  const std::string want = table_text(F::Thoughts, Lang::ESP, 42);
  // One frame fetches the text and then each types one character, so a thought of n characters is
  // whole after n + 1 frames. The extra one is a frame to spare. The text is then looked for among
  // everything drawn, as this harness has no caption helper.
  h.step(utf8::length(want) + 2);
  bool typed = false;
  for (const DrawCall& c : h.renderer().last_frame()) typed = typed || c.text == want;
  EXPECT_TRUE(typed);
}

TEST(Hotspot, OnlyAGirlStoppedExactlyOnTheStandPointGetsAnAnswer) {
  struct Case {
    double x, y;
    bool stopped;
    bool answers;
  };
  // One case hits the point at rest, two miss it by a single pixel in x or y, and the last is on
  // it but still moving. There is no tolerance, yet a miss does not cancel the press either:
  // clicked stays 5, so the answer can still come if she gets there later.
  const Case cases[] = {{kStandX, kStandY, true, true},
                        {kStandX + 1, kStandY, true, false},
                        {kStandX, kStandY - 1, true, false},
                        {kStandX, kStandY, false, false}};
  for (const Case& c : cases) {
    InterfaceRoom r;
    r.h.click(kSpotX, kSpotY);
    r.girl_at(c.x, c.y, c.stopped);
    r.h.step(3);
    EXPECT_EQ(g.message4 == 42, c.answers) << c.x << "," << c.y << " stopped " << c.stopped;
    EXPECT_EQ(g.clicked, c.answers ? 0 : 5);
  }
}

TEST(Hotspot, WithTheInventoryOpenOrTheScreenTakenAPressOnlyRemovesTheEye) {
  for (const char* gate : {"hideinv", "hideall"}) {
    InterfaceRoom r;
    r.h.click(kSpotX, kSpotY);
    ASSERT_TRUE(exists<obj_eye>());
    // The two gates count in opposite directions: hideinv is 0 while the inventory is open,
    // hideall is 1 while the screen is taken. The first click was made with both free, so an eye
    // and a pending press exist for the second click to remove.
    g.*(std::string(gate) == "hideinv" ? &Globals::hideinv : &Globals::hideall) =
        std::string(gate) == "hideinv" ? 0 : 1;
    r.h.click(kSpotX, kSpotY);
    EXPECT_FALSE(exists<obj_eye>()) << gate;
    EXPECT_EQ(g.clicked, 0) << gate << ": the pending press went with the eye";
    r.girl_at(kStandX, kStandY);
    r.h.step(3);
    EXPECT_EQ(g.message4, 0) << gate;
  }
}

// Since she already stands on the stand point, the press takes movable to 0 in its own frame, so
// she does not set off on a walk to where she is. The thought must be there by the next frame,
// with no release or arrival needed.
TEST(Hotspot, APressWhereTheGirlStandsKeepsHerStillAndAnswers) {
  InterfaceRoom r;
  r.girl_at(kStandX, kStandY);
  r.h.press(kSpotX, kSpotY);
  EXPECT_EQ(g.movable, 0);
  r.h.step();
  EXPECT_EQ(g.message4, 42);
}

TEST(Hotspot, TheRightItemEndsUseModeBeforeItsEffect) {
  InterfaceRoom r;
  // These four together are an item in use: the mode, its switch, the marked item and the equipped
  // one. All must be back at 0 along with the label when the effect comes. Thought 43 belongs to
  // item 85; a 42 would mean the spot had answered as if her hands were empty.
  g.marked = 85;
  g.use4 = 1;
  g.useswitch4 = 1;
  g.equip4 = 85;
  press_and_arrive(r);
  EXPECT_EQ(g.use4 + g.useswitch4 + g.item4 + g.marked + g.equip4, 0);
  EXPECT_EQ(g.message4, 43);
  EXPECT_EQ(g.clicked, 0);
}

TEST(Hotspot, AWrongItemGivesTheNextRefusalEachTimeAndEndsUseMode) {
  InterfaceRoom r;
  // Starting at 14 puts the wrap inside three rounds: 14 goes to 15, 15 goes to 1 and not to 0,
  // and 1 goes to 2. Use mode has to be set anew in each round because the refusal before has
  // ended it.
  g.nowork = 14;
  for (int want : {15, 1, 2}) {
    g.marked = 94;
    g.use4 = 1;
    g.useswitch4 = 1;
    press_and_arrive(r);
    EXPECT_EQ(r.line().textdraw, 1);
    EXPECT_EQ(g.clicked, 0);
    EXPECT_EQ(g.messagetime, 120);
    r.h.step();
    EXPECT_EQ(g.use4, 0) << "the refusal ends use mode";
    EXPECT_EQ(g.nowork, want);
    EXPECT_TRUE(r.asked("pickup"));
    // The refusal starts with a countdown of 120. One frame has passed, 80 more leave time for the
    // line to be typed and still be showing, and the 60 after the check run past the end, so the
    // next round starts without this caption.
    r.h.step(80);
    EXPECT_EQ(r.caption(), table_text(F::RefusalRemarks, Lang::GER, want));
    r.h.step(60);
  }
}

// Use mode without a marked item is neither an item to judge nor an empty hand. The spot gives no
// thought and no refusal, and the press stays pending with clicked at 5, although the girl is on
// the stand point.
TEST(Hotspot, WithoutAMarkAnItemInHandIsNoAnswerAtAll) {
  InterfaceRoom r;
  g.use4 = 1;
  g.marked = 0;
  press_and_arrive(r);
  r.h.step(2);
  EXPECT_EQ(g.message4, 0);
  EXPECT_EQ(g.nowork, 0);
  EXPECT_EQ(g.clicked, 5);
}

// A hot spot's own hooks: its label guard, an arrival held back, its eye point and facing.
TEST(Hotspot, ItsHooksGuardTheLabelHoldTheArrivalAndPlaceTheEyeAndTheFacing) {
  // The settings are kept outside the room and read by the spot's hooks while it runs, so they are
  // set before the room starts and can be changed between frames to see the spot react.
  test::hook_settings() = {.label = false, .waits = true, .eye_x = 123, .eye_y = 45, .facing = 180};
  InterfaceRoom r;
  r.h.move(test::kHookX, test::kHookY);
  r.h.step();
  EXPECT_EQ(g.item4, 0) << "no label while its guard says no";
  test::hook_settings().label = true;
  r.h.step();
  EXPECT_EQ(g.item4, 7);
  r.h.click(test::kHookX, test::kHookY);
  ASSERT_TRUE(exists<obj_eye>());
  // The marker stands at the hook's own 123 and not at 300, the middle of the box, so an eye point
  // given by a hook goes before the one taken from the box.
  EXPECT_EQ(the<obj_eye>()->x, 123);
  r.girl_at(kStandX, kStandY);
  // She has been on the stand point for three frames, which would be enough for an answer. The
  // held arrival must keep the press, clicked staying at 6, or there would be nothing left to
  // answer once the hold is lifted.
  r.h.step(3);
  EXPECT_EQ(g.message4, 0) << "the arrival waits";
  EXPECT_EQ(g.clicked, 6);
  test::hook_settings().waits = false;
  r.h.step();
  EXPECT_EQ(g.message4, 42);
  EXPECT_EQ(tracker().direction, 180);
  // The settings outlive the room, so they go back to their defaults for whichever test uses this
  // spot next.
  test::hook_settings() = {};
}

TEST(HotspotBase, OverEmptyFloorTheLabelGoesAndTheUseHeadShowsWhole) {
  InterfaceRoom r;
  r.h.move(kSpotX, kSpotY);
  r.h.step();
  EXPECT_EQ(g.item4, 5);
  r.h.move(kNowX, kNowY);
  r.h.step();
  EXPECT_EQ(g.item4, 93);
  r.h.move(10, 470);
  r.h.step();
  EXPECT_EQ(g.item4, 0);

  // The head is 22 characters with its closing space and the item's name is 9, so over empty floor
  // the count jumps from 0 to 31 in one frame. Over a hot spot nothing forces it: the 3 set below
  // is still 3 a frame later.
  r.line().use = "Benutze Klebeband mit ";
  r.line().equip = "Klebeband";
  g.use4 = 1;
  g.useswitch4 = 1;
  g.stringpos = 0;
  r.h.step();
  EXPECT_EQ(g.stringpos, 22 + 9);
  r.h.move(kSpotX, kSpotY);
  g.stringpos = 3;
  r.h.step();
  EXPECT_EQ(g.stringpos, 3) << "over a hot spot the count runs on";
}

// The pointer rests while the spot under it changes: every change of what its box is made of
// shows in the next frame, and so does its undoing.
TEST(HotspotBase, UnderAPointerAtRestTheLabelFollowsEveryChangeOfTheSpotsBox) {
  InterfaceRoom r;
  Instance& spot = *world().first(object_named("fx_walkspot"));
  const struct {
    const char* change;
    void (*apply)(Instance& spot, bool away);
  } cases[] = {
      {"moved left", [](Instance& s, bool away) { s.x = kSpotX - (away ? 200 : 0); }},
      {"moved down", [](Instance& s, bool away) { s.y = kSpotY + (away ? 100 : 0); }},
      {"narrowed", [](Instance& s, bool away) { s.image_xscale = away ? 0.5 : 1; }},
      {"flattened", [](Instance& s, bool away) { s.image_yscale = away ? 0.5 : 1; }},
      {"a smaller picture",
       [](Instance& s, bool away) {
         s.sprite_index = world().sprite(away ? "spr_eye" : "spr_menu_stub_button");
       }},
      {"a smaller mask",
       [](Instance& s, bool away) { s.mask_index = away ? world().sprite("spr_eye") : kNone; }},
  };
  // Inside the spot near its right and lower edges, outside any of the changed boxes.
  r.h.move(kSpotX + 100, kSpotY + 20);
  // The pointer rests at (400, 220) in a box reaching from 180 to 420 across and from 176 to 224
  // down. Moved left it ends at 220, moved down it begins at 276, at half width it ends at 360 and
  // at half height at 212, so each change alone puts the pointer outside. Each case must begin on
  // label 5, or the loss of the label would prove nothing.
  for (const auto& c : cases) {
    r.h.step();
    ASSERT_EQ(g.item4, 5) << c.change;
    c.apply(spot, true);
    r.h.step();
    EXPECT_EQ(g.item4, 0) << c.change;
    c.apply(spot, false);
    r.h.step();
    EXPECT_EQ(g.item4, 5) << c.change << ", undone";
  }
}

// The hot spots share one answer kept by the first of them: while that one goes, is put aside
// or comes back, and while other hot spots come and go, the label under the pointer stays right.
TEST(HotspotBase, TheLabelStaysRightWhileTheFirstSpotComesAndGoes) {
  InterfaceRoom r;
  // This relies on the first hot spot being another than fx_nowspot, whose label 93 is expected
  // even while the first one is put aside or gone.
  Instance* first = world().first(item_parent4::object_id());
  ASSERT_NE(first, nullptr);
  const ObjectId first_object = first->object_index();
  Instance* later = nullptr;
  r.h.move(kNowX, kNowY);
  r.h.step();
  ASSERT_EQ(g.item4, 93);
  const struct {
    const char* change;
    std::function<void()> apply;
  } steps[] = {
      {"the first put aside", [&] { world().deactivate(*first); }},
      {"and brought back", [&] { world().activate(*first); }},
      {"a later spot made", [&] { later = &world().create(first_object, 10, 470); }},
      {"the first gone", [&] { world().destroy(*first); }},
      {"the later spot gone", [&] { world().destroy(*later); }},
  };
  // The steps build on each other: the first spot has to be back before it can be destroyed, and
  // the later one has to be made before it can go. Each is followed for three frames on and off
  // the spot, so an answer that turns stale only after a frame or two is caught as well.
  for (const auto& s : steps) {
    s.apply();
    for (int frame = 0; frame < 3; ++frame) {
      r.h.move(kNowX, kNowY);
      r.h.step();
      EXPECT_EQ(g.item4, 93) << s.change;
      r.h.move(10, 300);
      r.h.step();
      EXPECT_EQ(g.item4, 0) << s.change;
    }
  }
}

TEST(HotspotBase, ASpotPutAsideHoldsNoLabelUnderThePointer) {
  InterfaceRoom r;
  r.h.move(kSpotX, kSpotY);
  r.h.step();
  ASSERT_EQ(g.item4, 5);
  // An instance put aside takes no steps, so it cannot clear its own label. One of the hot spots
  // still active has to notice that nothing is under the pointer any more.
  world().deactivate_object(object_named("fx_walkspot"));
  r.h.step();
  EXPECT_EQ(g.item4, 0) << "the pointer is over nothing the others see";
  world().activate_object(object_named("fx_walkspot"));
  r.h.step();
  EXPECT_EQ(g.item4, 5);
}

TEST(HotspotImmediate, APressAnswersAtOnceAndTheNextThoughtComesFiveFramesLater) {
  InterfaceRoom r;
  r.h.press(kNowX, kNowY);
  EXPECT_EQ(g.message4, 226);
  EXPECT_EQ(g.messagetime, 119);
  EXPECT_TRUE(r.asked("sad"));
  EXPECT_FALSE(exists<obj_eye>());
  EXPECT_EQ(g.clicked, 0);
  r.h.release(kNowX, kNowY);
  // Each press and each release takes a frame. With the first press in frame 0, this one falls in
  // frame 2 and repeats thought 226, while the one after the three steps falls in frame 7 and gets
  // 227. The last press comes eight frames later and wraps round to 226, as the spot has two
  // thoughts.
  r.h.press(kNowX, kNowY);
  EXPECT_EQ(g.message4, 226) << "too soon: the same thought";
  r.h.release(kNowX, kNowY);
  r.h.step(3);
  r.h.press(kNowX, kNowY);
  EXPECT_EQ(g.message4, 227);
  r.h.release(kNowX, kNowY);
  r.h.step(6);
  r.h.press(kNowX, kNowY);
  EXPECT_EQ(g.message4, 226);
}

TEST(HotspotImmediate, ItemsInHandAreTakenOrRefusedInThePressFrame) {
  InterfaceRoom r;
  // Item 86 is one this spot takes: thought 13 comes and the item leaves her hands, all within the
  // press frame. Item 3 below is not, so it brings the first refusal and the pickup pose instead
  // of a thought.
  g.use4 = 1;
  g.marked = 86;
  g.equip4 = 86;
  r.h.press(kNowX, kNowY);
  EXPECT_EQ(g.message4, 13);
  EXPECT_EQ(g.use4 + g.marked + g.equip4, 0);
  r.h.release(kNowX, kNowY);
  g.use4 = 1;
  g.marked = 3;
  r.h.press(kNowX, kNowY);
  EXPECT_EQ(g.nowork, 1);
  EXPECT_EQ(r.line().textdraw, 1);
  EXPECT_TRUE(r.asked("pickup"));
  g.hideinv = 0;
  g.nowork = 0;
  r.h.press(kNowX, kNowY);
  EXPECT_EQ(g.nowork, 0) << "not with the inventory open";
}

// While insane the spot answers as if her hands were empty, whatever she holds.
const HotspotDef kAnyItemSpot[] = {
    {.object = "fx_anyitemspot",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .id = 9,
     .xx = 200,
     .yy = 300,
     .state = sane_or_insane,
     .states = {HotspotState{.thoughts = {14}}, HotspotState{.thoughts = {17}, .any_item_answers = true}}}};
// The order of the states matters: sane_or_insane picks the first while insanemode is 0 and the
// second while it is 1. Only the second lets any item through to its thought.
NYLA_ROWS(hotspot, kAnyItemSpot)

TEST(Hotspot, AStateThatAnswersAnyItemEndsUseModeAndAnswersAsWithEmptyHands) {
  struct Case {
    double insane;
    int thought, nowork;
  };
  // Both rounds offer item 85, which the row does not list as accepted. Sane, it is refused: no
  // thought, refusal 1, and the mark still there in this frame. Insane, the mark is dropped at
  // once and thought 17 comes without a refusal.
  for (const Case c : {Case{0, 0, 1}, Case{1, 17, 0}}) {
    InterfaceRoom r;
    r.h.spawn("fx_anyitemspot", 200, 100);
    g.insanemode = c.insane;
    g.nowork = 0;
    r.girl_at(200, 300);
    g.use4 = g.useswitch4 = 1;
    g.marked = g.equip4 = 85;
    r.h.click(200, 100);
    r.h.step();
    EXPECT_EQ(g.message4, c.thought) << c.insane;
    EXPECT_EQ(g.nowork, c.nowork) << c.insane;
    EXPECT_EQ(g.marked, c.insane == 1 ? 0 : 85) << "taken as none at once, or refused";
  }
}

// A walk-to hot spot with three thoughts moves its counter as it answers; it has a state
// for each mind and is active only while nothing owns the girl.
const HotspotDef kCycleSpot[] = {{.object = "fx_cyclespot",
                                  .defaults = {.sprite = "spr_menu_stub_button"},
                                  .id = 8,
                                  .xx = 200,
                                  .yy = 300,
                                  .eye_x = 200,
                                  .eye_y = 250,
                                  .active = [] { return g.hideall == 0; },
                                  .state = sane_or_insane,
                                  .states = {HotspotState{.label = 9, .thoughts = {14, 15, 16}},
                                             HotspotState{.label = 10, .thoughts = {17}}},
                                  .accepts = {},
                                  .hand_off_alarm = 2}};
// The value of hand_off_alarm is an index into the instance's alarms, so the test below looks at
// alarm 2 for the hand-over to the girl.
NYLA_ROWS(hotspot, kCycleSpot)
hotspot& cyclespot(Harness& h) { return static_cast<hotspot&>(*h.find("fx_cyclespot")); }

TEST(Hotspot, SeveralThoughtsComeInTurnOnePerAnswerAndEachStateHasItsOwn) {
  InterfaceRoom r;
  r.h.spawn("fx_cyclespot", 200, 100);
  r.girl_at(200, 300);
  std::vector<int> said;
  // Three sane answers give 14, 15 and 16 and bring the counter back to the start. The insane one
  // gives 17 from its own state, and the last is 14 again, leaving the first state's counter at 1.
  // Had the insane answer moved that counter, the last thought would be 15. Clearing message4
  // makes a round without an answer show as 0 rather than as a repeat.
  for (int i = 0; i < 5; ++i) {
    if (i == 3) g.insanemode = 1;
    if (i == 4) g.insanemode = 0;
    r.h.click(200, 100);
    r.h.step();
    said.push_back(g.message4.i());
    g.message4 = 0;
    r.h.step();
  }
  EXPECT_EQ(said, (std::vector<int>{14, 15, 16, 17, 14}));
  EXPECT_EQ(cyclespot(r.h).clicked[0], 1);
}

TEST(Hotspot, AFrameAfterThePressTheGirlIsToldTheStandPointOnTheHandOffAlarm) {
  Harness h(test::interface_options());
  h.room("fx_walk");
  h.step(15);
  g.hideinv = 1;
  h.spawn("fx_cyclespot", 200, 100);
  // The press frame only sets the alarm to 1. It runs out in the release frame, and that is when
  // the girl gets the waypoint and the stand point (200, 300).
  h.press(200, 100);
  EXPECT_EQ(cyclespot(h).alarm_[2], 1);
  EXPECT_EQ(g.waypoint, 0);
  h.release(200, 100);
  EXPECT_EQ(g.waypoint, 1);
  EXPECT_EQ(the<obj_player>()->xx, 200);
  EXPECT_EQ(the<obj_player>()->yy, 300);
}

// An immediate hot spot that names itself only to an item in hand and answers an item as it
// answers none (a lid opened with the bucket in hand).
const HotspotDef kPassSpot[] = {{.object = "fx_passspot",
                                 .defaults = {.sprite = "spr_menu_stub_button"},
                                 .kind = HotspotKind::Immediate,
                                 .states = {HotspotState{.label = 9, .thoughts = {14}}},
                                 .label_when = [] { return g.use4 > 0; },
                                 .items_pass = true}};
NYLA_ROWS(hotspot, kPassSpot)

TEST(HotspotImmediate, ItsLabelCanWaitForAnItemAndAnItemCanPassToItsAnswer) {
  InterfaceRoom r;
  r.h.spawn("fx_passspot", 650, 400);
  r.h.move(650, 400);
  r.h.step();
  EXPECT_EQ(g.item4, 0) << "no item in hand: no label";
  g.use4 = 1;
  // The row lists no accepted item, so item 3 would be refused if items_pass did not send it on to
  // the ordinary answer. An item passed on is not used up, which is why the mark is still 3
  // afterwards.
  g.marked = g.equip4 = 3;
  r.h.step();
  EXPECT_EQ(g.item4, 9);
  r.h.press(650, 400);
  EXPECT_EQ(g.message4, 14) << "the answer, not a refusal";
  EXPECT_EQ(g.nowork, 0);
  EXPECT_EQ(g.marked, 3) << "the item stays in hand";
}

// Rows of the ship's rooms: a door that leads out (an item in hand does not stop it, and this
// one leaves the caption's refusal mark as it was), whose label waits while a scene holds the
// screen; two pieces of one thing that think as one, refusing with the girl turned the other way.
const HotspotDef kShipSpots[] = {
    {.object = "fx_exitspot",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .id = 11,
     .xx = 200,
     .yy = 300,
     .facing = 0,
     .states = {HotspotState{.label = 20, .exit = Rm::enginerum, .exit_keeps_caption = true}},
     .label_while_hidden = false,
     .items_pass = true},
    {.object = "fx_piecespot",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .id = 12,
     .xx = 200,
     .yy = 300,
     .facing = 0,
     .states = {HotspotState{.label = 9, .thoughts = {14, 15, 16}}},
     .refusal_facing = 180,
     .shared_cycle = true},
};
NYLA_ROWS(hotspot, kShipSpots)

TEST(Hotspot, AnExitRowLeadsOutWithAnItemInHandAndItsLabelWaitsForTheScreen) {
  InterfaceRoom r;
  r.h.spawn("fx_exitspot", 200, 420);
  r.girl_at(200, 300);
  r.h.move(200, 420);
  g.hideall = 1;
  g.item4 = 0;
  r.h.step();
  EXPECT_EQ(g.item4, 0) << "no label while a scene holds the screen";
  g.hideall = 0;
  r.h.step();
  EXPECT_EQ(g.item4, 20);
  g.use4 = g.useswitch4 = 1;
  g.marked = g.equip4 = 85;
  // Raises the refusal mark by hand, since this exit must neither raise nor lower it. With
  // exit_keeps_caption set, the mark has to come through the press unchanged.
  r.line().textdraw = 1;
  r.h.press(200, 420);
  const auto* loader = the<obj_exitloader>();
  // The loader may come up to three frames after the press, because the exit goes through the
  // girl's arrival. The search ends as soon as it is found, so the caption and the refusal count
  // are read right then.
  for (int f = 0; f < 3 && !loader; ++f) {
    r.h.step();
    loader = the<obj_exitloader>();
  }
  ASSERT_NE(loader, nullptr) << "an item in hand does not stop it";
  EXPECT_EQ(loader->GoToRoom, code(Rm::enginerum));
  EXPECT_EQ(r.line().textdraw, 1) << "this exit leaves the caption as it was";
  EXPECT_EQ(g.nowork, 0) << "no refusal";
}

TEST(Hotspot, PiecesOfASharedCycleAnswerAsOneAndARefusalTakesItsOwnFacing) {
  InterfaceRoom r;
  r.h.spawn("fx_piecespot", 200, 420);
  r.h.spawn("fx_piecespot", 500, 420);
  r.girl_at(200, 300);
  std::vector<int> said;
  // The order of the clicks tells a shared counter from separate ones: shared, the answers are 14,
  // 15, 16, 14; with a counter for each piece they would be 14, 14, 15, 15. Every thought turns
  // the girl to 0, so the 180 after the refusal can only come from the row's own refusal facing.
  for (const double x : {200.0, 500.0, 500.0, 200.0}) {
    r.h.click(x, 420);
    r.h.step();
    said.push_back(g.message4.i());
    EXPECT_EQ(tracker().direction, 0);
    g.message4 = 0;
    r.h.step();
  }
  EXPECT_EQ(said, (std::vector<int>{14, 15, 16, 14}));
  g.use4 = g.useswitch4 = 1;
  g.marked = g.equip4 = 85;
  r.h.click(500, 420);
  r.h.step();
  EXPECT_EQ(g.nowork, 1);
  EXPECT_EQ(tracker().direction, 180) << "the refusal's own facing";
}

TEST(ClickMarker, ItBobsFourPixelsEachWayAndBlinksFiveFramesThenRests) {
  InterfaceRoom r;
  r.h.click(kSpotX, kSpotY);
  obj_eye* eye = the<obj_eye>();
  ASSERT_NE(eye, nullptr);
  // Made in the press frame at the eye point; the click's release frame came after.
  std::vector<double> ys;
  std::vector<int> frames;
  for (int i = 0; i < 41; ++i) {
    r.h.step();
    ys.push_back(eye->y);
    frames.push_back(static_cast<int>(eye->image_index));
  }
  // ys[i] and frames[i] are i + 2 frames after the one it was made in.
  EXPECT_NEAR(ys[17], 150 - 4, 1e-6);
  // The two readings are 20 frames apart, 19 and 39 frames after the marker was made, and lie 4
  // pixels apart: 146 at the top and back to 150.
  EXPECT_NEAR(ys[37], 150, 1e-6);
  // Picture 2 shows three frames after the marker was made, and twelve after it is back on picture
  // 0. At the end of the run the animation stands still while alarm 11 is counting.
  EXPECT_EQ(frames[1], 2);
  EXPECT_EQ(frames[10], 0);
  EXPECT_EQ(eye->image_speed, 0);
  EXPECT_TRUE(eye->alarm_[11] > 0);
}

TEST(ClickMarker, ItFadesAfterThreeHundredStepsAndThePressGoesWithIt) {
  InterfaceRoom r;
  r.h.click(kSpotX, kSpotY);
  // The click took two frames, so the marker is 292 frames old here and still holds the press. The
  // 20 more allowed below carry it past 300.
  r.h.step(290);
  ASSERT_TRUE(exists<obj_eye>());
  EXPECT_EQ(g.clicked, 5);
  EXPECT_TRUE(r.h.until([] { return !exists<obj_eye>(); }, 20));
  EXPECT_EQ(g.clicked, 0);
  r.girl_at(kStandX, kStandY);
  r.h.step(2);
  EXPECT_EQ(g.message4, 0) << "too late: no answer";
}

TEST(ClickMarker, WhileTheReturnToMenuDialogIsOpenAMarkerVanishesAsItIsMade) {
  InterfaceRoom r;
  r.h.spawn("obj_returnmenu", 427, 240);
  r.h.press(kSpotX, kSpotY);
  EXPECT_EQ(g.clicked, 5);
  EXPECT_FALSE(exists<obj_eye>());
}

TEST(ClickMarker, ItGoesOnceACaptionTypesItsSeventhCharacter) {
  InterfaceRoom r;
  caption_thought(42);
  r.h.step(3);
  // The click falls early in the typing, so the marker is made before the seventh character. At a
  // character a frame, the ten frames below are enough to reach it, and the pending press has to
  // go together with the marker.
  r.h.click(kSpotX, kSpotY);
  ASSERT_TRUE(exists<obj_eye>());
  EXPECT_TRUE(r.h.until([] { return !exists<obj_eye>(); }, 10));
  EXPECT_GE(g.stringpos, 7);
  EXPECT_EQ(g.clicked, 0);
}

// A caption of exactly seven characters rests at its seventh for the rest of its time: a press
// made then is not lost.
TEST(ClickMarker, ACaptionRestingAtItsSeventhCharacterLeavesANewMarkerAlone) {
  InterfaceRoom r;
  g.language = "ENG";
  caption_thought(55);
  r.h.step(20);
  ASSERT_EQ(utf8::length(table_text(F::Thoughts, Lang::ENG, 55)), 7u)
      << "the fixture needs a seven-character thought";
  // The caption is fully typed and will stay at 7 until its time runs out. Only reaching the
  // seventh character may remove a marker; a rule that looked for a count of 7 in each frame would
  // take this new one and its press away.
  ASSERT_EQ(g.stringpos, 7);
  r.h.click(kSpotX, kSpotY);
  r.h.step(20);
  EXPECT_TRUE(exists<obj_eye>());
  EXPECT_EQ(g.clicked, 5);
}

}  // namespace
}  // namespace nyla::game
