// The pose tracker and the girl's poses: requests in their order, courses and timings,
// presses, the idle pose and its variation, following and the whole-pixel position.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/characters/room_grid.hpp"
#include "game/core/effects.hpp"
#include "game/core/gameplay.hpp"
#include "tests/game/walk_fixture.hpp"

namespace nyla::game {

// Reads the tracker's whole-pixel position in the step, after the tracker (it is made later).
struct walk_fx_probe : Instance {
  NYLA_OBJECT(walk_fx_probe, Instance)
  double xv = -1, yv = -1;
  // The copy is taken in mid-step because the tracker's values differ once the step is over: for x
  // = 100.6 this sees 101, while a test reading the tracker after h.step() sees 100.
  void step() override {
    xv = the<player_parent>()->xv;
    yv = the<player_parent>()->yv;
  }
};
NYLA_DEFINE(walk_fx_probe)

namespace {

using test::enter;
using test::girl;
using test::put_girl;
using test::tracker;

// Sets a field on the tracker and nothing more; the pose comes with the next step. Fields are
// found by name, so the tables below can list requests as text.
void ask(std::string_view flag) { World::field(tracker(), flag).set_number(1); }
// Reads 1 while a request is still waiting, and 0 once it has been taken or dropped. The two look
// alike here, so tests also check which object she is.
double flag(std::string_view name) { return World::field(tracker(), name).number(); }
// Fetches the girl anew, since a pose is an object of its own and she becomes another one when it
// changes.
std::string girl_object() { return std::string(girl()->object_name()); }

// A room with the girl standing idle at (400, 352), facing right.
struct PoseRoom {
  // The harness is declared below but is built before this body runs, so the room can be entered
  // here. She is placed after entering, as the room has to be there first.
  PoseRoom() {
    enter(h, 10);
    put_girl(h, 400, 352);
  }
  Harness h;
};

// What follows the last frame. Hold stays on it; ToWalker turns into the walking girl, who sets
// playerspd to 4.5; ToIdle goes to the idle girl without touching playerspd; ForwardBack plays
// back to frame 0 and then hands over to the walking girl.
enum class Kind { Hold, ToWalker, ToIdle, ForwardBack };
// Both times are in steps: first runs from the step in which the pose appears to its first frame
// change, and delay is the time between later changes.
struct PoseCase {
  const char* flag;
  const char* object;
  int delay, first;
  Kind kind;
};
// What each request gives and how it plays.
const PoseCase kPoses[] = {
    {"stand", "obj_nyla_stand", 2, 2, Kind::Hold},
    {"pills", "obj_nyla_takepills", 2, 2, Kind::ToWalker},
    {"pickup", "obj_nyla_pickup", 2, 2, Kind::ToWalker},
    {"hello", "obj_nyla_hello", 2, 2, Kind::ToWalker},
    {"sad", "obj_nyla_sad", 3, 3, Kind::Hold},
    {"doorback", "obj_nyla_doorback", 3, 3, Kind::Hold},
    {"doorside", "obj_nyla_doorside", 3, 3, Kind::Hold},
    {"magskratt", "obj_nyla_magskratt", 2, 2, Kind::ForwardBack},
    {"unsure", "obj_nyla_unsure", 2, 2, Kind::Hold},
    {"gugga", "obj_nyla_gugga", 2, 2, Kind::Hold},
    {"smile", "obj_nyla_smile", 2, 2, Kind::Hold},
    {"evil", "obj_nyla_evil", 2, 2, Kind::Hold},
    {"talknormal", "obj_nyla_talknormal", 3, 3, Kind::ToIdle},
    {"bow", "obj_nyla_bows", 2, 2, Kind::ForwardBack},
    {"scared", "obj_nyla_scared", 2, 2, Kind::Hold},
    {"roid", "obj_nyla_kick", 2, 2, Kind::Hold},
    {"startled", "obj_nyla_startled", 2, 2, Kind::Hold},
    {"shun", "obj_nyla_shun", 2, 2, Kind::Hold},
    {"jump", "obj_nyla_jump", 2, 2, Kind::ToWalker},
    {"panicwake", "obj_nyla_panicwake", 2, 2, Kind::ToWalker},
    {"getup", "obj_nyla_getup", 2, 2, Kind::ToWalker},
};

TEST(Pose, EachRequestGivesItsPoseWhichPlaysAtItsPaceAndHoldsOrHandsBack) {
  for (const PoseCase& c : kPoses) {
    PoseRoom r;
    Harness& h = r.h;
    ask(c.flag);
    h.step();
    ASSERT_EQ(girl_object(), c.object) << c.flag;
    EXPECT_EQ(flag(c.flag), 0) << c.flag;
    EXPECT_EQ(girl()->image_index, 0) << c.flag;
    // With image_speed at 0 the frame changes checked below come from the pose's own counting and
    // not from the engine's animation.
    EXPECT_EQ(girl()->image_speed, 0) << c.flag;
    const int frames = girl()->image_number();
    ASSERT_GE(frames, 2) << c.flag;
    h.step(c.first - 1);
    EXPECT_EQ(girl()->image_index, 0) << c.flag;
    h.step();
    EXPECT_EQ(girl()->image_index, 1) << c.flag << ": the first change after " << c.first;
    h.step(c.delay);
    if (frames > 2) {
      EXPECT_EQ(girl()->image_index, 2) << c.flag << ": then every " << c.delay;
    }
    // With 5 frames and both times 2, the last frame comes 2 + 3 * 2 = 8 steps after the start.
    // Four of these have been stepped above, so the next call steps the other four.
    const int to_last = c.first + (frames - 2) * c.delay;  // frames from the pose's start
    h.step(to_last - c.first - c.delay);
    EXPECT_EQ(girl()->image_index, frames - 1) << c.flag;
    switch (c.kind) {
      case Kind::Hold:
        // Sixty steps are many times the longest delay, so a pose that would hand over or start
        // again has done so by then.
        h.step(60);
        EXPECT_EQ(girl_object(), c.object) << c.flag;
        EXPECT_EQ(girl()->image_index, frames - 1) << c.flag;
        break;
      case Kind::ToWalker:
      case Kind::ToIdle: {
        h.step(c.delay - 1);
        EXPECT_EQ(girl_object(), c.object) << c.flag << ": the last frame shows its time";
        g.playerspd = 0;  // set again only by a new walking girl
        h.step();
        // A walking girl made without a walk turns idle in her first step, the same frame.
        EXPECT_EQ(girl_object(), "obj_nyla_blink") << c.flag;
        EXPECT_EQ(g.playerspd, c.kind == Kind::ToWalker ? 4.5 : 0) << c.flag;
        break;
      }
      case Kind::ForwardBack: {
        h.step(c.delay);
        EXPECT_EQ(girl()->image_index, frames - 2) << c.flag << ": and back";
        // The way back from frames - 2 to 0 takes one delay per frame, 6 steps for 5 frames at 2.
        // Frame 0 then shows for a full delay as well before the walking girl takes over.
        h.step((frames - 2) * c.delay);
        EXPECT_EQ(girl()->image_index, 0) << c.flag;
        EXPECT_EQ(girl_object(), c.object) << c.flag;
        g.playerspd = 0;
        h.step(c.delay);
        EXPECT_EQ(girl_object(), "obj_nyla_blink") << c.flag;
        EXPECT_EQ(g.playerspd, 4.5) << c.flag << ": by the walking girl";
        break;
      }
    }
  }
}

TEST(Pose, OfTwoRequestsInOneStepOnlyTheEarlierInTheOrderTakesEffectAndBothClear) {
  struct Case {
    const char* first;
    const char* second;
    const char* wins;
  };
  // A request is just a field set to 1, so the tracker cannot tell which was asked first; its own
  // fixed order decides. The losing request is cleared too and does not play afterwards.
  const Case cases[] = {
      {"pickup", "wonder", "obj_nyla_wonder"},
      {"pickup", "stand", "obj_nyla_stand"},  // the inventory's stand on closing beats a pick-up
      {"smile", "talknormal", "obj_nyla_talknormal"},
      {"panic", "jump", "obj_nyla_jump"},
  };
  for (const Case& c : cases) {
    PoseRoom r;
    ask(c.first);
    ask(c.second);
    r.h.step();
    EXPECT_EQ(girl_object(), c.wins) << c.first << " + " << c.second;
    EXPECT_EQ(flag(c.first), 0);
    EXPECT_EQ(flag(c.second), 0);
    EXPECT_EQ(count<nyla_girl>(), 1);
  }
  // Asking again for the pose she is in does not let a later request through.
  PoseRoom r;
  ask("stand");
  r.h.step();
  // The repeated stand changes nothing to be seen, yet it still uses up this step's turn, so the
  // pickup is dropped and does not follow it.
  ask("stand");
  ask("pickup");
  r.h.step();
  EXPECT_EQ(girl_object(), "obj_nyla_stand");
}

TEST(Pose, RequestsWaitWhileTheInventoryIsOpenAndTheTrackerKeepsHerLastPlace) {
  PoseRoom r;
  g.hideinv = 0;
  ask("pickup");
  girl()->x = 500;  // a scene moves her meanwhile
  r.h.step(5);
  EXPECT_EQ(girl_object(), "obj_nyla_blink");
  EXPECT_EQ(flag("pickup"), 1);
  EXPECT_EQ(tracker().xv, 400) << "not followed while the inventory is open";
  // Closing the inventory is enough: the request kept its 1 through the five steps and is taken in
  // the next one, without being asked again.
  g.hideinv = 1;
  r.h.step();
  EXPECT_EQ(girl_object(), "obj_nyla_pickup");
  EXPECT_EQ(flag("pickup"), 0);
}

TEST(Pose, TheUnfollowedPosesKeepTheLastFollowedPlaceAndLoseRequests) {
  for (const char* pose : {"pickup", "pills", "talknormal"}) {
    PoseRoom r;
    ask(pose);
    r.h.step();
    girl()->x = 450;
    r.h.step();
    // These three poses are not followed, so the tracker still names the idle girl and keeps x at
    // 400 although she now stands at 450. Code that needs her real place during them must read the
    // girl herself.
    EXPECT_EQ(tracker().nyla, obj_nyla_blink::object_id()) << pose;
    EXPECT_EQ(tracker().xv, 400) << pose;
    ask("smile");
    r.h.step();
    EXPECT_EQ(flag("smile"), 0) << pose << ": cleared without effect";
    EXPECT_NE(girl_object(), "obj_nyla_smile") << pose;
  }
}

// The tracker finds her objects again whenever one of them comes, goes, is put aside, is
// brought back or becomes another: the last present one of the list is followed.
TEST(Pose, TheTrackerFollowsEveryChangeAmongHerObjects) {
  PoseRoom r;
  // Shared by the steps below, which build on one another and must stay in this order. change()
  // hands back the instance to use from then on, so the pointer is set again there; the later
  // destroy would otherwise work on the old one.
  Instance* smile = nullptr;
  const struct {
    const char* change;
    std::function<void()> apply;
    ObjectId followed;
    double x;
  } steps[] = {
      {"a later pose made", [&] { smile = &world().create(obj_nyla_smile::object_id(), 300, 352); },
       obj_nyla_smile::object_id(), 300},
      {"it is put aside", [&] { world().deactivate(*smile); }, obj_nyla_blink::object_id(), 400},
      {"and brought back", [&] { world().activate(*smile); }, obj_nyla_smile::object_id(), 300},
      {"it becomes another pose", [&] { smile = &world().change(*smile, obj_nyla_sad::object_id()); },
       obj_nyla_sad::object_id(), 300},
      {"it goes", [&] { world().destroy(*smile); }, obj_nyla_blink::object_id(), 400},
      {"something else comes", [&] { world().create(walk_fx_probe::object_id(), 0, 0); },
       obj_nyla_blink::object_id(), 400},
  };
  // Lets the tracker settle on the idle girl first, so that each row tests a change from something
  // already followed.
  r.h.step();
  for (const auto& s : steps) {
    s.apply();
    r.h.step(2);
    EXPECT_EQ(tracker().nyla, s.followed) << s.change;
    EXPECT_EQ(tracker().xv, s.x) << s.change;
  }
}

TEST(Pose, ARequestWithoutTheGirlIsClearedWithoutEffect) {
  PoseRoom r;
  destroy_all<nyla_girl>();
  // A request that stayed set would wait, as it does behind the open inventory, and could catch a
  // girl made later by surprise.
  ask("smile");
  r.h.step();
  EXPECT_EQ(flag("smile"), 0);
  EXPECT_FALSE(exists<nyla_girl>());
}

TEST(Pose, AFreePressEndsAHoldingPoseAndStartsItsWalkInTheSameFrame) {
  PoseRoom r;
  ask("smile");
  r.h.step(20);
  ASSERT_EQ(girl_object(), "obj_nyla_smile");
  // Set by hand just before the press. If the press left it standing, the tracker would put her
  // back into the smile and stop the walk that has just begun.
  tracker().smile = 1;  // a request still standing is cleared by the press
  r.h.press(600, 352);
  EXPECT_EQ(girl_object(), "obj_player");
  EXPECT_GT(girl()->x, 400) << "already on her way";
  EXPECT_EQ(tracker().smile, 0);
}

TEST(Pose, APressThatIsNotFreeLeavesTheHoldingPose) {
  struct Case {
    const char* global;
    double value;
  };
  // Each of these alone makes the press not free. Press and release are both sent, so neither half
  // may end the pose.
  for (const Case c : {Case{"hideall", 1}, Case{"dialog", 3}, Case{"focus", 1}}) {
    PoseRoom r;
    ask("smile");
    r.h.step(20);
    r.h.global(c.global).set_number(c.value);
    r.h.press(600, 352);
    r.h.release(600, 352);
    EXPECT_EQ(girl_object(), "obj_nyla_smile") << c.global;
  }
  // The presses that no pose of this kind takes.
  PoseRoom r;
  ask("magskratt");
  r.h.step();
  r.h.press(600, 352);
  EXPECT_EQ(girl_object(), "obj_nyla_magskratt");
}

TEST(Pose, UserEventZeroEndsAFreePoseButNotTheDoorOrTheVariation) {
  for (const auto& [pose, ends] : {std::pair{"sad", true}, {"doorside", false}}) {
    PoseRoom r;
    ask(pose);
    r.h.step(20);
    // The change happens within the call, so the name is read without a step in between.
    girl()->user_event(0);
    EXPECT_EQ(girl_object() == "obj_player", ends) << pose;
  }
}

TEST(Pose, TheIdlePoseBlinksWithRestsAndTurnsToItsVariationAndBack) {
  PoseRoom r;
  Harness& h = r.h;
  // Make a fresh idle pose and watch it: one pass, then frame 6 and a rest of 90 or 120.
  destroy_all<nyla_girl>();
  create<obj_nyla_blink>(400, 352);
  h.step(3);
  EXPECT_EQ(girl()->image_index, 1);
  const int frames = girl()->image_number();
  h.step(2 * (frames - 2));
  EXPECT_EQ(girl()->image_index, frames - 1);
  h.step(2);
  EXPECT_EQ(girl()->image_index, 6);
  h.step(89);
  EXPECT_EQ(girl()->image_index, 6);
  // With the 89 steps above this reaches 120: a rest of 90 ends on the first step here and one of
  // 120 still falls inside the limit.
  ASSERT_TRUE(h.until([] { return girl()->image_index == 7; }, 31));

  // The variation comes after 240, 340 or 440 idle frames, and the girl is idle again after.
  for (int round = 0; round < 3; ++round) {
    int idle = 0;
    // The limit of 500 lies above the longest wait of 440, so a variation that never comes ends
    // the loop and fails below. The first round starts with an idle girl who has already run
    // through the steps above, which is why its length is not checked.
    while (girl_object() == "obj_nyla_blink" && idle < 500) {
      h.step();
      ++idle;
    }
    EXPECT_TRUE(idle == 240 || idle == 340 || idle == 440 || round == 0) << idle;
    EXPECT_EQ(girl_object(), "obj_nyla_headright");
    ASSERT_TRUE(h.until([] { return girl_object() == "obj_nyla_blink"; }, 300));
    EXPECT_EQ(girl()->image_index, 0);
  }
  g.celldoor = 52;  // in the cell the idle girl keeps still
  // Longer than the longest wait of 440, so a variation would have begun if the cell allowed it.
  h.step(460);
  EXPECT_EQ(girl_object(), "obj_nyla_blink");
}

TEST(Pose, TheIdleGirlMirrorsByHerDirectionAndScale) {
  struct Case {
    double direction;
    bool walking_right, standing_right;
  };
  // Standing rounds the direction to the nearest 45 degrees first, and walking does not. So 112
  // becomes 90 and faces right, 113 becomes 135 and faces left, and 285 becomes 270, left, though
  // a walk at 285 faces right.
  const Case cases[] = {{0, true, true},     {90, true, true},    {100, false, true},  {112, false, true},
                        {113, false, false}, {180, false, false}, {270, false, false}, {285, true, false},
                        {293, true, true},   {350, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(walking_faces_right(c.direction), c.walking_right) << c.direction;
    EXPECT_EQ(standing_faces_right(c.direction), c.standing_right) << c.direction;
  }
  PoseRoom r;
  girl()->set_direction(180);
  the<obj_gameplay>()->value = 0.8;
  r.h.step();
  // Written again before the second step, so that both steps scale her by 0.8 whatever the first
  // one left in it.
  the<obj_gameplay>()->value = 0.8;
  r.h.step();
  // A positive scale is the picture as drawn, facing left; facing right is the mirrored, negative
  // one.
  EXPECT_DOUBLE_EQ(girl()->image_xscale, 0.8);
  EXPECT_DOUBLE_EQ(girl()->image_yscale, 0.8);
  girl()->set_direction(300);  // rounds to 315: right
  r.h.step();
  EXPECT_LT(girl()->image_xscale, 0);
}

TEST(Pose, TheTrackerRoundsInItsStepAndFloorsAtTheEndOfIt) {
  PoseRoom r;
  const walk_fx_probe& probe = create<walk_fx_probe>(0, 0);
  girl()->x = 100.6;
  girl()->y = 300.4;
  // The x of 100.6 rounds to 101 during the step and is floored to 100 at its end, so objects
  // stepping after the tracker can see her one pixel away from where later readers do. The y of
  // 300.4 gives 300 both ways.
  r.h.step();
  EXPECT_EQ(probe.xv, 101);
  EXPECT_EQ(probe.yv, 300);
  EXPECT_EQ(tracker().xv, 100);
  EXPECT_EQ(tracker().yv, 300);
}

TEST(Pose, AFacingWrittenToTheTrackerTurnsTheGirlAndThePoseThatTakesIt) {
  PoseRoom r;
  ASSERT_LT(girl()->image_xscale, 0) << "she came in facing right";
  tracker().direction = 180;
  r.h.step();
  EXPECT_GT(girl()->image_xscale, 0) << "the idle girl turns at once";
  EXPECT_EQ(girl()->direction(), 180);
  // The facing and the request arrive in the same step, and the new pose must start with the
  // facing already applied and not turn a frame later.
  tracker().direction = 0;
  ask("wonder");
  r.h.step();
  EXPECT_EQ(girl_object(), "obj_nyla_wonder");
  EXPECT_LT(girl()->image_xscale, 0) << "a pose asked with a new facing begins facing it";
  r.h.step(5);
  tracker().direction = 180;
  ask("pickup");
  r.h.step();
  EXPECT_EQ(girl()->direction(), 180);
}

TEST(Pose, WonderAndAngryLoopWithRestsOnTheirOwnPicture) {
  struct Case {
    const char* flag;
    int back_to;
  };
  for (const Case c : {Case{"wonder", 7}, Case{"angry", 9}}) {
    PoseRoom r;
    ask(c.flag);
    r.h.step();
    const int frames = girl()->image_number();
    ASSERT_TRUE(r.h.until([] { return girl()->image_index == girl()->image_number() - 1; }, 100));
    // The last frame shows for two steps before the loop jumps back to the frame where it rests.
    r.h.step(2);
    EXPECT_EQ(girl()->image_index, c.back_to) << c.flag;
    int rest = 0;
    // Counts the steps spent on the resting frame. The limit of 200 is above the longest rest,
    // 120, so a pose stuck there ends the loop and fails the check.
    while (girl()->image_index == c.back_to && rest < 200) {
      r.h.step();
      ++rest;
    }
    EXPECT_TRUE(rest == 60 || rest == 90 || rest == 120) << c.flag << " rested " << rest;
    EXPECT_EQ(girl()->image_index, c.back_to + 1);
    EXPECT_LT(c.back_to, frames);
  }
  // With another picture the wonder pose never leaves frame 0; the angry one plays and holds.
  PoseRoom w;
  ask("wonder");
  w.h.step();
  girl()->sprite_index = w.h.world().sprite("spr_nyla_smile");
  w.h.step(30);
  EXPECT_EQ(girl()->image_index, 0);
  PoseRoom a;
  ask("angry");
  a.h.step();
  girl()->sprite_index = a.h.world().sprite("spr_nyla_smile");
  a.h.step(200);
  EXPECT_EQ(girl()->image_index, girl()->image_number() - 1);
}

TEST(Pose, CryingRestsOnFrame21AndSwaysBetween17And21) {
  PoseRoom r;
  ask("cry");
  r.h.step();
  // The first arrival at 21 is the end of the opening; from there the pose rests and sways and
  // does not start over.
  ASSERT_TRUE(r.h.until([] { return girl()->image_index == 21; }, 100));
  int rest = 0;
  while (girl()->image_index == 21 && rest < 100) {
    r.h.step();
    ++rest;
  }
  EXPECT_GE(rest, 25);
  EXPECT_LE(rest, 40);
  // Follows the lowest frame over twelve steps, enough to go down from 21 and reach the turning
  // point. A pose that started over would go below 17.
  int lowest = 21;
  for (int n = 0; n < 12; ++n) {
    r.h.step();
    lowest = std::min(lowest, static_cast<int>(girl()->image_index));
  }
  EXPECT_EQ(lowest, 17);
  ASSERT_TRUE(r.h.until([] { return girl()->image_index == 21; }, 20));
}

TEST(Pose, TheStayingBowStopsOnFrameThree) {
  PoseRoom r;
  ask("bowstay");
  // Enough steps to reach frame 3, where this bow stops; the plain bow plays on to its end and
  // back. The thirty further steps below show that it stays.
  r.h.step(12);
  EXPECT_EQ(girl()->image_index, 3);
  EXPECT_EQ(girl()->image_speed, 0);
  r.h.step(30);
  EXPECT_EQ(girl()->image_index, 3);
}

TEST(Pose, PanicEndsInsaneModeOnItsFirstPassAndAHeldPressWakesHer) {
  PoseRoom r;
  g.insanemode = 1;
  // Made by hand so that the end of insane mode has something to remove.
  create<obj_vibrate>(0, 0);
  ask("panic");
  r.h.step();
  ASSERT_EQ(girl_object(), "obj_nyla_panic");
  EXPECT_EQ(g.movable, 0);
  r.h.hold(5);
  EXPECT_EQ(flag("panicwake"), 0) << "holding before the first pass does nothing";
  // Ends the early hold, so the wake-up further down has to come from a new press made after the
  // first pass.
  r.h.release(400, 352);
  ASSERT_TRUE(r.h.until([] { return g.insanemode == 0; }, 100));
  EXPECT_TRUE(exists<obj_bloodfx>());
  EXPECT_TRUE(exists<obj_blackborderup>());
  EXPECT_FALSE(exists<obj_vibrate>()) << "its destroy flag ends the insane frame";
  EXPECT_FALSE(exists<obj_blackvibrateright>());
  // Set by hand, so the 0 at the end shows that waking clears it.
  tracker().nylamad = 1;
  r.h.hold(1);
  r.h.release(400, 352);
  EXPECT_EQ(girl_object(), "obj_nyla_panicwake");
  ASSERT_TRUE(r.h.until([] { return girl_object() != "obj_nyla_panicwake"; }, 100));
  EXPECT_EQ(g.movable, 1);
  EXPECT_EQ(tracker().nylamad, 0);
}

TEST(Pose, PoseObjectsStopTheWalkAndSomeLeaveStoppedMovingAlone) {
  PoseRoom r;
  r.h.press(700, 352);
  r.h.release(700, 352);
  r.h.step(2);
  ASSERT_EQ(g.stoppedmoving, 0);
  // Her place before the request is taken. The step that brings the jump must not move her any
  // further, and neither may the three after it.
  const double x = girl()->x;
  ask("jump");
  r.h.step();
  EXPECT_EQ(girl_object(), "obj_nyla_jump");
  EXPECT_EQ(g.stoppedmoving, 0) << "the jump leaves it";
  r.h.step(3);
  EXPECT_EQ(girl()->x, x) << "stopped where the request found her";
  PoseRoom s;
  g.waypoint = 1;
  s.h.press(700, 352);
  s.h.step(2);
  ask("shun");
  // Set again right before the step, because the press and the walk may have cleared it; the 0
  // below is then the shun pose's doing.
  g.waypoint = 1;
  s.h.step();
  EXPECT_EQ(g.stoppedmoving, 1);
  EXPECT_EQ(g.waypoint, 0) << "the shun pose ends a hot spot's hand-off";
}

}  // namespace
}  // namespace nyla::game
