// The tool room: the door's looks and shakes, the crowbar that forces it and turns the music,
// the creature standing on later visits, the grave cross, the leather close-up, and the
// leather talk's scene: the creature bursts the door while the girl steps aside, its friend
// comes and runs, the creature runs off, and the open store afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/room_content.hpp"
#include "game/interface/text4.hpp"
#include "tests/scenes/toolrummet_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// The result can be null when no such object stands in the room, so tests that are unsure compare
// it with nullptr first.
Instance* first_of(const char* object) { return world().first(object_named(object)); }
bool sound_plays(Harness& h, const char* sound) { return h.audio().is_playing(world().sound(sound)); }
// Reads the door's live position through an unchecked pointer, so the tool room must be loaded.
// During a shake the value is displaced, which is why tests copy the resting place before the
// first press.
double door_x() { return first_of("obj_toolrum_door")->x.v; }
double door_y() { return first_of("obj_toolrum_door")->y.v; }

// Three arrivals are enough for a cycle of two: the third must repeat the first, shake included,
// which shows that the cycle wraps instead of staying on its last thought.
TEST(ToolRoom, TheShutDoorGivesItsTwoThoughtsInTurnAndShakesAtTheFirst) {
  ToolRoom s;
  s.visit(0);
  const double x = door_x(), y = door_y();
  struct Arrival {
    int thought;
    const char* pose;
    bool shakes;
  };
  for (const Arrival a : {Arrival{306, "obj_nyla_doorside", true}, Arrival{307, "obj_nyla_wonder", false},
                          Arrival{306, "obj_nyla_doorside", true}}) {
    // The play count runs on through the whole test, so each arrival compares against its own
    // starting count.
    const int rattles = s.h.plays("snd_forcedoor");
    ASSERT_TRUE(s.walk_to("obj_toolrum_door")) << a.thought;
    EXPECT_EQ(s.thought(), a.thought);
    EXPECT_EQ(read<player_parent>(&player_parent::xv), 640) << "no item in hand";
    EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesRight);
    s.wait(1);
    EXPECT_TRUE(s.shows(a.pose)) << a.thought;
    EXPECT_EQ(s.h.plays("snd_forcedoor") - rattles, a.shakes ? 1 : 0) << a.thought;
    // Counted from the arrival, the shake is sampled at frames 3, 9 and 12: first 2 left and 1 up,
    // then 2 right, then at rest. At thought 307 the same three samples must all find the door
    // unmoved.
    s.wait(2);
    EXPECT_EQ(door_x(), a.shakes ? x - 2 : x) << a.thought;
    EXPECT_EQ(door_y(), a.shakes ? y - 1 : y) << a.thought;
    s.wait(6);
    EXPECT_EQ(door_x(), a.shakes ? x + 2 : x) << a.thought;
    s.wait(3);
    EXPECT_EQ(door_x(), x) << "back where it stood, " << a.thought;
    EXPECT_EQ(door_y(), y);
    // The thought has to run out before the next press, so that each pass starts from an idle
    // screen.
    ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
  }
  // Each entry starts the cycle again.
  s.h.room("insidesem");
  s.h.step(6);
  s.h.room("toolrummet");
  s.h.step(6);
  ASSERT_TRUE(s.walk_to("obj_toolrum_door"));
  // The last thought before leaving was 306, so a cycle that survived the room change would give
  // 307 here.
  EXPECT_EQ(s.thought(), 306);
}

// Runs the whole scene with sound effects on and off. The frame counts must be the same in both,
// so the scene may not depend on a sound being played or finished; the two songs play either way.
TEST(ToolRoom, TheCrowbarForcesTheShutDoorAndTheCreatureComesOutToOtherMusic) {
  for (const double sound : {1.0, 0.0}) {
    ToolRoom s;
    // Written before the visit, so the setting is already in place when the room is entered.
    s.h.write_ini("Vey", "soundOn", std::to_string(static_cast<int>(sound)));
    s.visit(0);
    ASSERT_TRUE(sound_plays(s.h, "m_tombs")) << "the cemetery's song, sound " << sound;
    const double x = door_x();
    s.hold(kCrowbar);
    ASSERT_TRUE(s.walk_to("obj_toolrum_door"));
    EXPECT_EQ(g.hideall, 1);
    EXPECT_EQ(g.use4, 0);
    EXPECT_EQ(g.marked, 0);
    EXPECT_EQ(read<player_parent>(&player_parent::xv), 600) << "an item in hand";
    EXPECT_EQ(s.h.plays("snd_breakdoor"), sound == 1 ? 1 : 0);
    // The frame of arrival is the zero point for the counts below: 17 and 90 are both measured
    // from here, however many frames the waits between them use up.
    const auto arrived = world().frame_count();
    const auto since = [&] { return static_cast<int>(world().frame_count() - arrived); };
    s.wait(1);
    EXPECT_TRUE(s.shows("obj_nyla_pickup"));
    ASSERT_TRUE(s.until([&] { return door_x() != x; }, 60));
    EXPECT_EQ(since(), 17) << "the door rattles as it was shaken, from 15 frames on";
    EXPECT_EQ(s.h.plays("snd_forcedoor"), 0) << "without the sound of her shake";
    const int talks = s.frames_until([&] { return s.shows("obj_lou_talkfriend"); }, 120);
    EXPECT_EQ(since(), 90) << "sound " << sound;
    // A negative count means the limit ran out. Stopping here keeps the lines below from reading
    // through a null creature.
    ASSERT_GE(talks, 0);
    EXPECT_EQ(door_x(), x);
    EXPECT_EQ(first_of("obj_lou_talkfriend")->x, kCreatureX);
    EXPECT_EQ(first_of("obj_lou_talkfriend")->y, kCreatureY);
    EXPECT_TRUE(sound_plays(s.h, "m_forest"));
    EXPECT_FALSE(sound_plays(s.h, "m_tombs"));
    EXPECT_EQ(s.h.audio().gain(world().sound("m_forest")), g.musicvol);
    EXPECT_EQ(first_of("obj_toolrum_door")->image_index, 0) << "it stays shut";
    EXPECT_EQ(g.hideall, 1);
  }
}

// A refusal shows as one step of `nowork` and a drawn text, with the interface left free. No row
// may start what the right item would: the crowbar's talk or the leather's close-up.
TEST(ToolRoom, WrongItemsAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    double plank;
    const char* spot;
    int item;
    const char* pose;  // "" none
  };
  const Case cases[] = {
      {"the leather on the shut door", 0, "obj_toolrum_door", kLeather, "obj_nyla_pickup"},
      {"the crowbar on the open door", 40, "obj_toolrum_door", kCrowbar, "obj_nyla_pickup"},
      {"the crowbar on the open door, looked at", 32, "obj_toolrum_door", kCrowbar, "obj_nyla_pickup"},
      {"the knife on the cross", 0, "obj_toolclick_kors", kKnife, "obj_nyla_pickup"},
      {"the crowbar on the creature", 30, "obj_lou_standblink", kCrowbar, ""},
  };
  // The row at plank 40 also shows that a refused item is no look at the store: an empty-handed
  // look would turn 40 into 32, while here 40 must stay.
  for (const Case& c : cases) {
    ToolRoom s;
    s.visit(c.plank);
    // Read after entering, so the check holds whatever value the remark counter starts from.
    const double remark = g.nowork;
    s.hold(c.item);
    ASSERT_TRUE(s.walk_to(c.spot)) << c.name;
    EXPECT_EQ(g.nowork, remark + 1) << c.name;
    EXPECT_EQ(read<obj_text4>(&obj_text4::textdraw), 1) << c.name;
    s.wait(2);
    EXPECT_EQ(s.shows("obj_nyla_pickup"), *c.pose != 0) << c.name;
    EXPECT_EQ(g.hideall, 0) << c.name;
    EXPECT_EQ(g.plank, c.plank) << c.name;
    EXPECT_FALSE(s.shows("obj_lou_talkfriend")) << c.name;
    EXPECT_FALSE(s.shows("obj_toolrum_bigclose")) << c.name;
  }
}

// Planks 30 and 31 are the creature's two meetings. In both, the door must ignore the pointer, a
// bare press and the crowbar, leaving the creature as the one to talk to.
TEST(ToolRoom, WhileTheCreatureWaitsTheDoorIsInertAndTheCreatureStandsThere) {
  for (const double plank : {30.0, 31.0}) {
    ToolRoom s;
    s.visit(plank);
    Instance* creature = first_of("obj_lou_standblink");
    ASSERT_NE(creature, nullptr) << plank;
    EXPECT_EQ(creature->x, kCreatureX);
    EXPECT_EQ(creature->y, kCreatureY);
    EXPECT_EQ(s.lou(), "obj_lou_standblink");
    EXPECT_FALSE(s.shows("obj_lou_talkfriend"));
    const Box door = first_of("obj_toolrum_door")->bbox();
    // The pointer rests inside the door, at half its width and 20 below its top edge, where a live
    // door would show its label.
    s.h.move((door.left + door.right) / 2, door.top + 20);
    s.wait(1);
    EXPECT_NE(g.item4, 15) << "no label, " << plank;
    // `press` returning true says only that the press could be made; `g.clicked` staying 0 says
    // that the door did not take it. `walk_to` would not fit, since no arrival follows.
    ASSERT_TRUE(s.press("obj_toolrum_door"));
    EXPECT_EQ(g.clicked, 0) << "no press, " << plank;
    s.wait(2);
    EXPECT_FALSE(s.shows("obj_eye")) << "no marker, " << plank;
    s.hold(kCrowbar);
    ASSERT_TRUE(s.press("obj_toolrum_door"));
    s.wait(60);
    // Forcing the door takes the interface on arrival, so a free interface after 60 frames means
    // that no scene began.
    EXPECT_EQ(g.hideall, 0) << "the crowbar does nothing, " << plank;
  }
  // Before the first talk, and after the creature has run off, nobody stands there.
  for (const double plank : {0.0, 40.0, 32.0, 33.0}) {
    ToolRoom s;
    s.visit(plank);
    s.wait(10);
    EXPECT_FALSE(s.shows("obj_lou_standblink")) << plank;
    // `lou()` names the object the controller holds, not an instance in the room, so it can give a
    // name while `shows` finds nobody.
    EXPECT_EQ(s.lou(), "obj_lou_standblink") << "the actor's first value, " << plank;
  }
}

// The fourth arrival repeats the first and proves the wrap. The first and third thoughts share a
// pose, so the thought number is what tells them apart.
TEST(ToolRoom, TheGraveCrossGivesItsThreeThoughtsInTurnWithTheirPoses) {
  ToolRoom s;
  s.visit(0);
  struct Arrival {
    int thought;
    const char* pose;
  };
  for (const Arrival a : {Arrival{348, "obj_nyla_gugga"}, Arrival{342, "obj_nyla_wonder"},
                          Arrival{343, "obj_nyla_gugga"}, Arrival{348, "obj_nyla_gugga"}}) {
    ASSERT_TRUE(s.walk_to("obj_toolclick_kors")) << a.thought;
    EXPECT_EQ(s.thought(), a.thought);
    EXPECT_EQ(read<player_parent>(&player_parent::xv), 350);
    EXPECT_EQ(read<player_parent>(&player_parent::yv), 270);
    EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesRight);
    s.wait(1);
    EXPECT_TRUE(s.shows(a.pose)) << a.thought;
    ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
  }
}

// Entering at 40 and looking once gives 32; the later looks must leave it there. The fourth
// thought repeats the first, so the cycle is three long.
TEST(ToolRoom, TheOpenStoreGivesItsThreeLaterThoughtsAndTheFirstLookSetsPlankThirtyTwo) {
  ToolRoom s;
  s.visit(40);
  const Instance* door = first_of("obj_toolrum_door");
  // Pictures count from 0, so the last one, the fully open door, is `image_number() - 1`.
  EXPECT_EQ(door->image_index, door->image_number() - 1) << "open on entry";
  for (const int thought : {296, 308, 353, 296}) {
    ASSERT_TRUE(s.walk_to("obj_toolrum_door")) << thought;
    EXPECT_EQ(s.thought(), thought);
    EXPECT_EQ(read<player_parent>(&player_parent::xv), 600) << "the stand point once the store is open";
    EXPECT_EQ(g.plank, 32);
    ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
  }
  s.h.room("insidesem");
  EXPECT_EQ(ini_number(s.h, "save", "plank"), 32);
  s.h.step(6);
  s.h.room("toolrummet");
  s.h.step(6);
  ASSERT_TRUE(s.walk_to("obj_toolrum_door"));
  // The visit before ended on 296, so a cycle carried over would continue with 308.
  EXPECT_EQ(s.thought(), 296) << "the cycle starts again on entry";
}

TEST(ToolRoom, TheLeatherOpensAClosedUpThatOnlyAPressAfterSixtyFramesCloses) {
  for (const double plank : {30.0, 31.0}) {
    ToolRoom s;
    s.visit(plank);
    s.hold(kLeather);
    ASSERT_TRUE(s.walk_to("obj_lou_standblink")) << plank;
    ASSERT_TRUE(s.shows("obj_toolrum_bigclose")) << plank;
    const Instance* close = first_of("obj_toolrum_bigclose");
    EXPECT_EQ(close->x, 427);
    EXPECT_EQ(close->y, 240);
    EXPECT_EQ(g.focus, 1);
    EXPECT_EQ(g.hideall, 1);
    EXPECT_EQ(g.use4, 0);
    // No refusal text is drawn, unlike with a wrong item, where `textdraw` becomes 1.
    EXPECT_EQ(read<obj_text4>(&obj_text4::textdraw), 0);
    EXPECT_EQ(s.h.plays("snd_sewastian"), 1);
    EXPECT_EQ(s.creature(), 0) << "no line while it is open, " << plank;
    // One press at once and one after 50 more frames must both be ignored; the third, 10 frames
    // later, is past the limit and closes it.
    s.h.click(600, 300);
    s.wait(50);
    s.h.click(600, 300);
    EXPECT_TRUE(s.shows("obj_toolrum_bigclose")) << "presses of its first 60 frames do nothing";
    s.wait(10);
    s.h.click(600, 300);
    EXPECT_FALSE(s.shows("obj_toolrum_bigclose"));
    EXPECT_EQ(s.creature(), 14) << plank;
    // The focus goes from 1 while open, through 2 while the dimmer fades, to 0. `hideall` is
    // separate and stays 1 throughout, because the talk goes on.
    EXPECT_EQ(g.focus, 2) << "the dimmer fades and gives the focus back";
    EXPECT_TRUE(s.shows("obj_lou_prat1")) << "the creature takes it with a gesture";
    EXPECT_EQ(g.lader, 2) << "the leather leaves the inventory only when the creature runs off";
    ASSERT_TRUE(s.until([] { return g.focus == 0; }, 60));
    EXPECT_EQ(g.hideall, 1) << "the talk keeps the interface";
    ASSERT_TRUE(s.until([&] { return s.shows("obj_lou_standblink"); }, 60)) << "back to standing";
  }
}

TEST(ToolRoom, ATalkEndingInATalkingLookLeavesNoCreatureToPressUntilTheNextEntry) {
  ToolRoom s;
  s.visit(31);
  ASSERT_TRUE(s.talk_to_creature(12));
  ASSERT_TRUE(s.press_to(Side::Other, 13));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10));
  EXPECT_EQ(s.lou(), "obj_lou_prat2");
  EXPECT_FALSE(s.shows("obj_lou_standblink"));
  EXPECT_FALSE(s.walk_to("obj_lou_standblink"));
  s.h.room("insidesem");
  s.h.step(6);
  s.h.room("toolrummet");
  s.h.step(6);
  EXPECT_TRUE(s.shows("obj_lou_standblink"));
  EXPECT_FALSE(s.shows("obj_lou_prat2"));
}

// --- the leather talk's scene ---------------------------------------------------------------

// The close-up opened with the leather and pressed away: the creature's line 14.
void hand_over_leather(ToolRoom& s) {
  s.hold(kLeather);
  ASSERT_TRUE(s.walk_to("obj_lou_standblink"));
  // One frame past the 60 in which the close-up ignores presses.
  s.wait(61);
  s.h.click(600, 300);
  // A failed assertion here leaves only this helper; the calling test runs on and fails at its own
  // next check.
  ASSERT_EQ(s.creature(), 14);
}

TEST(ToolRoom, TheCreatureBurstsTheDoorWhileTheGirlStepsAside) {
  ToolRoom s;
  s.visit(31);
  hand_over_leather(s);
  ASSERT_TRUE(s.press_to(Side::Other, 15));
  EXPECT_EQ(s.lou(), "obj_lou_prat2");
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.creature(), 0) << "no new line: the creature goes for the door";
  ASSERT_TRUE(s.shows("obj_lou_goIn"));
  ASSERT_TRUE(s.shows("obj_toolrum_nylawalk")) << "in her place";
  EXPECT_FALSE(s.shows("obj_nyla_blink") || s.shows("obj_player"));
  // Taken after she has walked to the creature, so only steps made during the walk aside would
  // raise it.
  const int steps = s.h.plays("snd_nyla_dirtstep");
  // Presses while the scene plays move nothing on.
  s.h.click(600, 300);
  EXPECT_EQ(s.girl(), 0);
  ASSERT_TRUE(s.until([&] { return s.shows("obj_nyla_blink"); }, 60));
  const Instance* idle = first_of("obj_nyla_blink");
  EXPECT_EQ(idle->x, 510);
  EXPECT_EQ(idle->y, 264);
  EXPECT_LT(idle->image_xscale, 0) << "mirrored, facing the door";
  EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesRight);
  EXPECT_EQ(s.h.plays("snd_nyla_dirtstep"), steps) << "the walk aside makes no steps";

  // The creature has faded out but its instance still exists until the burst. This frame is the
  // zero point for the 50 and 90 below.
  ASSERT_TRUE(s.until([&] { return first_of("obj_lou_goIn")->image_alpha == 0; }, 120));
  EXPECT_EQ(s.h.plays("snd_breakdoor"), 1);
  const int wells = s.frames_until([&] { return s.h.plays("snd_breakwell") == 1; }, 120);
  EXPECT_EQ(wells, 50);
  const int burst = s.frames_until([&] { return s.shows("obj_lou_opendoor"); }, 120);
  // The second count starts where the first stopped: 50 frames to the first crash and 40 more to
  // the burst make 90.
  EXPECT_EQ(wells + burst, 90);
  EXPECT_FALSE(s.shows("obj_lou_goIn"));
  EXPECT_EQ(s.h.plays("snd_breakwell"), 2) << "again as the creature tumbles out";
  EXPECT_EQ(first_of("obj_lou_opendoor")->x, kCreatureX);
  const Instance* door = first_of("obj_toolrum_door");
  ASSERT_TRUE(s.until([&] { return s.h.plays("snd_portaldoor") == 1; }, 60));
  EXPECT_EQ(door->image_index, 2) << "as the door leaves its second picture";
  // Counting starts on the frame where picture 2 first shows, so the result is the full time one
  // picture stands.
  const int next = s.frames_until([&] { return door->image_index == 3; }, 10);
  EXPECT_EQ(next, 3) << "a picture every 3 frames";
  // The same last picture that a visit at plank 40 shows on entry.
  ASSERT_TRUE(s.until([&] { return door->image_index == door->image_number() - 1; }, 60));
  ASSERT_TRUE(s.until([&] { return s.h.plays("snd_babyfall") == 1; }, 60));
  ASSERT_TRUE(s.until([&] { return s.shows("obj_nyla_shun"); }, 60));
  const int speaks = s.frames_until([&] { return s.girl() == 14; }, 120);
  EXPECT_EQ(speaks, 60);
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_nyla_gugga"));
  EXPECT_EQ(g.hideall, 1) << "hidden all along";
}

// Starts from plank 30 where the test before used 31, so the leather talk is played from both
// meetings. It follows the scene to its end and on through the inventory, the open store and a new
// entry.
TEST(ToolRoom, TheFriendComesAndBothRunOffWithTheLeather) {
  ToolRoom s;
  s.visit(30);
  hand_over_leather(s);
  ASSERT_TRUE(s.press_to(Side::Other, 15));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([&] { return s.girl() == 14; }, 600));
  ASSERT_TRUE(s.press_to(Side::Girl, 15));
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.shows("obj_lou_getup"));
  ASSERT_TRUE(s.until([&] { return s.creature() == 16; }, 200));
  const Instance* risen = first_of("obj_lou_prat3");
  ASSERT_NE(risen, nullptr);
  EXPECT_EQ(risen->x, -45);
  EXPECT_EQ(risen->y, -30);
  ASSERT_TRUE(s.press_to(Side::Girl, 16));
  ASSERT_TRUE(s.press_to(Side::Other, 17));
  // The place set when the creature rose must carry over each time its look is exchanged for
  // another.
  EXPECT_EQ(first_of("obj_lou_prat2")->x, -45) << "every later look keeps the new place";
  const Instance* friend_ = first_of("obj_varod_arrive");
  ASSERT_NE(friend_, nullptr);
  EXPECT_EQ(friend_->x, 0);
  EXPECT_EQ(friend_->y, 0);
  EXPECT_EQ(s.h.plays("snd_tinybush"), 1);
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.shows("obj_varod_jump"));
  EXPECT_EQ(s.creature(), 0);
  ASSERT_TRUE(s.until([&] { return s.shows("obj_varod_run"); }, 60));
  EXPECT_EQ(s.h.plays("snd_kottestep"), 1) << "the jump's";
  const Instance* run = first_of("obj_varod_run");
  // The run may already have made its first step when it is seen, so its distance from (468, 404)
  // is between 0 and 6. The tiny margin absorbs rounding in `hypot`.
  EXPECT_LE(std::hypot(run->x.v - 468, run->y.v - 404), 6 + 1e-9) << "from its way's first point, 6 a frame";
  ASSERT_TRUE(s.until([&] { return s.creature() == 18; }, 400));
  EXPECT_FALSE(s.shows("obj_varod_run"));
  // The jump accounts for one of these, so a count above 3 means at least three steps from the run
  // itself.
  EXPECT_GT(s.h.plays("snd_kottestep"), 3) << "its small steps all the way";
  EXPECT_EQ(s.lou(), "obj_lou_prat2");
  ASSERT_TRUE(s.press_to(Side::Other, 19));
  EXPECT_EQ(s.lou(), "obj_lou_prat3");
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.shows("obj_lou_run"));
  // Story values change on the frame the run starts, while the interface is freed one frame later.
  // By the time the player can act or leave, the new state is already set.
  EXPECT_EQ(g.plank, 40) << "at once, before the run is done";
  EXPECT_EQ(g.lader, 3);
  EXPECT_EQ(s.creature(), 0);
  EXPECT_EQ(g.hideall, 1);
  s.wait(1);
  EXPECT_EQ(g.hideall, 0) << "free while the creature runs";
  const Instance* away = first_of("obj_lou_run");
  // The end of the way is seen by the instance having no path any more; the instance itself stays
  // in the room.
  ASSERT_TRUE(s.until([&] { return away->path_index == kNone; }, 400));
  const int steps = s.h.plays("snd_kottestep");
  s.wait(30);
  EXPECT_EQ(s.h.plays("snd_kottestep"), steps) << "its steps stop with its way";
  EXPECT_TRUE(s.shows("obj_lou_run")) << "it stays at the end of its way";
  // The inventory gives the leather up once it opens.
  s.h.click_object("obj_hudpurse");
  s.wait(20);
  // `lader` goes from 2 while she carries the leather to 3 when the creature runs off with it, and
  // to 6 once the inventory has been opened.
  EXPECT_EQ(g.lader, 6);
  s.h.click_object("obj_hudpurse");
  s.wait(20);
  // The open store: nothing to dig with.
  ASSERT_TRUE(s.walk_to("obj_toolrum_door"));
  EXPECT_EQ(s.thought(), 296);
  // The scene left plank at 40, and this first look at the open store moves it to 32, as on a
  // visit that starts at 40.
  EXPECT_EQ(g.plank, 32);
  s.h.room("insidesem");
  EXPECT_EQ(ini_number(s.h, "save", "plank"), 32);
  EXPECT_EQ(ini_number(s.h, "save", "lader"), 6);
  s.h.step(6);
  s.h.room("toolrummet");
  s.h.step(6);
  // With 32 saved, a new entry brings no standing creature back, unlike after the talk at plank
  // 31.
  EXPECT_FALSE(s.shows("obj_lou_standblink")) << "gone for good";
}

}  // namespace
}  // namespace nyla::game
