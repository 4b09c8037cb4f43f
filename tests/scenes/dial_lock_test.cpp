// The dial lock: the combination stage by stage, the presses that spoil it, the reset that
// spins the dial back, the dial's wrap, the parts' answers and the opening to the deck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_codes.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/ship_upper/lockroom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

const char* arrow_name(Arrow a) { return a == Arrow::Left ? "obj_locky_left" : "obj_locky_right"; }
// Looked up anew at each call, because a new visit has a new lock. It is dereferenced unchecked,
// so call it only while the lock room is up.
obj_lockysave& lock() { return *the<obj_lockysave>(); }
Instance& part(const char* object) { return *world().first(object_named(object)); }

// One visit to the lock room, entered from the ship's upper hall with an empty story. A test that
// needs an untouched lock makes a new one.
struct DialLock {
  Harness h;
  DialLock() { test::enter_room(h, "lockroom", {}, Rm::upshiprum); }
  // A failed assertion here leaves only this helper: the test is marked as failed but its body
  // runs on. One click takes two frames, press and release, which the frame counts below rely on.
  void press(const char* object, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(h.click_object(object)) << object;
  }
  void press(Arrow a, int times = 1) { press(arrow_name(a), times); }
  // The combination's first `stages` stages.
  void enter(int stages = kLockStages) {
    // The arrows and counts are read from the lock's own table, so these tests follow a changed
    // combination.
    for (int s = 0; s < stages; ++s) press(lock_combination()[s].arrow, lock_combination()[s].presses);
  }
  bool entered() const {
    for (Real s : lock().lock)
      if (s != kStageEntered) return false;
    return true;
  }
  // A press at a point of the room, then the thought it brought (0: none).
  double thought_at(double x, double y) {
    // Cleared first so that a thought left from an earlier press is not taken for the answer to
    // this one.
    g.message4 = 0;
    h.click(x, y);
    return g.message4;
  }
};

TEST(DialLock, TheCombinationTurnsTheHandleAndOpensTheDoorToTheDeck) {
  DialLock d;
  // A stage must be open before its presses and entered after them, so each pass also shows that
  // finishing one stage opens the next.
  for (int s = 0; s < kLockStages; ++s) {
    EXPECT_EQ(lock().lock[s], kStageOpen) << "stage " << s + 1;
    d.press(lock_combination()[s].arrow, lock_combination()[s].presses);
    EXPECT_EQ(lock().lock[s], kStageEntered) << "stage " << s + 1;
  }
  ASSERT_EQ(g.hideall, 1);
  const Instance& handle = part("obj_locky_handle");
  // Pairs of frame and new angle, written only when the angle changes. Frames are counted from 1,
  // hence the `frames + 1` below.
  std::vector<std::pair<int, double>> turns;
  int frames = 0;
  for (double angle = 0; current_room() == Rm::lockroom && frames < 200; ++frames) {
    d.h.step();
    // The room is tested first on purpose: the step may have left the lock room, and then `handle`
    // must no longer be read.
    if (current_room() == Rm::lockroom && handle.image_angle != angle) {
      angle = handle.image_angle;
      turns.emplace_back(frames + 1, angle);
    }
  }
  EXPECT_EQ(turns, (std::vector<std::pair<int, double>>{{40, 5}, {46, 20}, {55, 40}}));
  // The step that changes the room is counted too, so the hall is up on frame 105, 50 frames after
  // the last turn of the handle.
  EXPECT_EQ(frames, 105);
  EXPECT_EQ(current_room(), Rm::upshiprum);
  EXPECT_EQ(d.h.plays("snd_unlock1"), 1);
  EXPECT_EQ(test::ini_number(d.h, "save", "halldraw"), 19);
  EXPECT_EQ(test::ini_number(d.h, "save", "pigrun"), 21);
}

// A press on the arrow that does not own the open stage spoils the whole entry: the dial still
// turns, nothing counts until the reset, and after it the combination opens the lock.
TEST(DialLock, AWrongPressSpoilsTheEntryUntilTheReset) {
  const struct {
    const char* what;
    int stages_first;  // stages entered before the wrong press
  } cases[] = {{"the other arrow first", 0},
               {"one press too many where the next stage is the other arrow's", 1},
               {"the other arrow in the middle of a stage", 2},
               {"the other arrow before the last stage", 4}};
  for (const auto& c : cases) {
    DialLock d;
    d.enter(c.stages_first);
    // Stages are indexed from 0, so after n entered stages the open one has index n.
    const int open = c.stages_first;
    const Arrow other = lock_combination()[open].arrow == Arrow::Left ? Arrow::Right : Arrow::Left;
    // One right press first, so the wrong one falls inside the third stage and not at its start.
    if (c.stages_first == 2) d.press(lock_combination()[2].arrow, 1);
    const double before = g.lockturn;
    d.press(other);
    EXPECT_TRUE(lock().spoiled()) << c.what;
    // Stages already entered are spoiled as well, not just the open one.
    for (Real s : lock().lock) EXPECT_EQ(s, kStageSpoiled) << c.what;
    EXPECT_NE(g.lockturn, before) << c.what;
    // The whole combination twice over, so neither a first nor a second try can slip through
    // before the reset.
    d.enter();
    d.enter();
    d.h.step(2);
    EXPECT_FALSE(d.entered()) << c.what;
    EXPECT_EQ(g.hideall, 0) << c.what;

    d.press("obj_locky_reset");
    // The dial goes back one position a frame and has 32 of them, so 40 frames cover the longest
    // spin.
    ASSERT_TRUE(d.h.until([] { return g.reversin == 0; }, 40)) << c.what;
    // The entry restarts one frame after the spin ends; the combination has to wait for that.
    d.h.step();
    d.enter();
    d.h.step();
    EXPECT_TRUE(d.entered()) << c.what;
    EXPECT_EQ(g.hideall, 1) << c.what;
  }
}

TEST(DialLock, TheResetSpinsTheDialBackOneAFrameIgnoringPressesAndThenRestarts) {
  DialLock d;
  d.enter(1);
  d.press(lock_combination()[1].arrow == Arrow::Left ? Arrow::Right : Arrow::Left);  // spoiled
  ASSERT_TRUE(lock().spoiled());
  // Left adds one position a press and wraps, so at most a full round of presses reaches 25 from
  // any start.
  for (int i = 0; i < kDialPositions && g.lockturn != 25; ++i) d.press(Arrow::Left);
  ASSERT_EQ(g.lockturn, 25);
  g.message4 = 0;
  // Held down, not clicked, so the checks below see the very frame of the press.
  ASSERT_TRUE(d.h.press_object("obj_locky_reset"));
  EXPECT_EQ(g.reversin, 1);
  EXPECT_EQ(part("obj_locky_reset").image_index, 1);
  EXPECT_EQ(g.message4, 229);
  EXPECT_EQ(d.h.plays("snd_cog_tiny"), 1);
  // The dial takes one position a frame from the press on, the press's own frame included.
  EXPECT_EQ(g.lockturn, 24);
  d.h.release(0, 0);
  d.press(Arrow::Left, 3);  // ignored while it spins, as the reset is
  d.press("obj_locky_reset");
  // The release took one frame and the four clicks two each, so 9 more positions are gone: 24 - 9
  // = 15. An arrow press that counted would have upset this sum.
  EXPECT_EQ(g.lockturn, 24 - 9);
  int frames = 1 + 9;
  while (g.reversin == 1 && frames < 60) {
    d.h.step();
    ++frames;
  }
  // 25 positions in 25 frames: 1 for the press, 9 for the release and clicks, 15 in the loop.
  EXPECT_EQ(frames, 25);
  EXPECT_EQ(g.lockturn, 0);
  // Still one: the sound belongs to the start of a spin, and the second reset press started none.
  EXPECT_EQ(d.h.plays("snd_cog_tiny"), 1);
  // The dial is home but the entry is still spoiled; the restart comes in the next frame.
  EXPECT_TRUE(lock().spoiled());
  d.h.step();
  EXPECT_FALSE(lock().spoiled());
  EXPECT_EQ(lock().lock[0], kStageOpen);
  EXPECT_EQ(part("obj_locky_reset").image_index, 0);
  for (const char* a : {"obj_locky_left", "obj_locky_right"}) {
    const auto& arrow = static_cast<const lock_arrow&>(part(a));
    // After the restart each arrow holds the full press count for the stages it owns and -1 for
    // the other arrow's.
    for (int s = 0; s < kLockStages; ++s)
      EXPECT_EQ(arrow.lCount[s], arrow.owns(s) ? lock_combination()[s].presses : -1) << a << s;
  }

  // From position 0 it restarts at once.
  d.press(Arrow::Right, 1);
  d.press(Arrow::Left, 1);
  ASSERT_EQ(g.lockturn, 0);
  d.press("obj_locky_reset");
  EXPECT_EQ(g.reversin, 0);
  EXPECT_EQ(lock().lock[0], kStageOpen);
  EXPECT_FALSE(lock().spoiled());
}

TEST(DialLock, TheDialWrapsBetweenItsLastAndFirstPositions) {
  const struct {
    Arrow arrow;
    int presses;
    double position, angle;
  } cases[] = {{Arrow::Right, 1, 31, 348},
               {Arrow::Left, 32, 0, 0},
               {Arrow::Left, 8, 8, 90},
               {Arrow::Right, 16, 16, 180},
               {Arrow::Right, 33, 31, 348}};
  for (const auto& c : cases) {
    DialLock d;
    d.press(c.arrow, c.presses);
    d.h.step();
    EXPECT_EQ(g.lockturn, c.position) << c.presses;
    EXPECT_EQ(part("obj_locky_lockbg").image_angle, c.angle) << c.presses;
  }
  // 23 * 11.25 = 258.75, which shows that the angle is cut and not rounded.
  EXPECT_EQ(dial_angle(23), 258);
}

// Each part answers a press on it alone: the dial under the arrows and the reset, the backdrop
// under all; the handle rattles at any time, the opening too.
TEST(DialLock, EachPartAnswersWhereItLiesOnTop) {
  DialLock d;
  const Instance& dial = part("obj_locky_lockbg");
  const Instance& left = part("obj_locky_left");
  const Box db = dial.bbox(), lb = left.bbox();
  // Without an overlap the point chosen for the arrow case would not lie over the dial and would
  // prove nothing.
  ASSERT_TRUE(db.overlaps(lb));
  const struct {
    const char* what;
    double x, y, thought;
  } cases[] = {
      {"the dial", dial.x, dial.y - 60, 230},
      {"the backdrop", 60, 60, 231},
      {"the handle", part("obj_locky_handle").x, part("obj_locky_handle").y, 228},
      {"an arrow over the dial", std::max(lb.left, db.left) + 2, std::max(lb.top, db.top) + 2, 0},
      {"the reset over the dial", part("obj_locky_reset").x, part("obj_locky_reset").y, 229},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(d.thought_at(c.x, c.y), c.thought) << c.what;
    EXPECT_EQ(g.item4, 1) << c.what;
    // The arrow case has moved the dial, so the reset case starts a spin; this stops it by hand.
    g.reversin = 0;
    d.h.step(40);
  }
  // Only one of the five presses was on the handle, so its rattle is heard once.
  EXPECT_EQ(d.h.plays("snd_forcedoor"), 1);
  EXPECT_EQ(the<obj_hudpurse>()->image_alpha, 0);

  DialLock opening;
  opening.enter();
  opening.h.step();
  ASSERT_EQ(g.hideall, 1);
  // While the lock opens, arrows and reset are dead: the position must not change and no spin may
  // start.
  const double turn = g.lockturn;
  opening.press(Arrow::Left);
  opening.press("obj_locky_reset");
  EXPECT_EQ(g.lockturn, turn);
  EXPECT_EQ(g.reversin, 0);
  EXPECT_EQ(opening.thought_at(part("obj_locky_handle").x, part("obj_locky_handle").y), 228);
  // Only seven frames have passed since the last stage was entered, far from the 105 the opening
  // takes.
  EXPECT_EQ(current_room(), Rm::lockroom);
}

TEST(DialLock, AnArrowShowsPressedUntilTheButtonIsReleasedAnywhere) {
  DialLock d;
  ASSERT_TRUE(d.h.press_object("obj_locky_right"));
  EXPECT_EQ(part("obj_locky_right").image_index, 1);
  d.h.step(5);
  EXPECT_EQ(part("obj_locky_right").image_index, 1);
  // This point is on the backdrop, away from the arrow, and still lets it up.
  d.h.release(60, 60);
  EXPECT_EQ(part("obj_locky_right").image_index, 0);
  EXPECT_EQ(d.h.plays("snd_inv_button"), 1);
  g.sound_on = 0;
  d.press(Arrow::Left);
  // With the sound switched off the second press adds nothing to the count.
  EXPECT_EQ(d.h.plays("snd_inv_button"), 1);
}

TEST(DialLock, TheEntryLivesOnlyInOneVisit) {
  DialLock d;
  // Three stages are entered and the dial has moved, so a lock that kept its state would show it
  // on the return.
  d.enter(3);
  d.h.room("upshiprum");
  d.h.step(6);
  d.h.room("lockroom");
  d.h.step(2);
  EXPECT_EQ(g.lockturn, 0);
  EXPECT_EQ(lock().lock[0], kStageOpen);
  for (int s = 1; s < kLockStages; ++s) EXPECT_EQ(lock().lock[s], kStageWaiting);
}

}  // namespace
}  // namespace nyla::game
