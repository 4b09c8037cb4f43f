/*
 * Plays figures and loops declared as table rows, one frame at a time, and checks which picture
 * shows, when the end comes and which object follows. NYLA_ROWS ties each table to its behaviour
 * class, and the tests reach the rows by object name. Callbacks in the rows report through
 * variables at namespace scope, since a lambda without captures can reach nothing local to a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/ticker.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::game {
namespace {

// Raised by the end of fx_fig_bow and never set back, so the count of 1 below relies on no other
// test playing the bow to its end.
int ends = 0;
// A row may name a next object that is declared further down, as the wave does with the bow, or
// further up, as the nod does with the wave.
const FigureRow kChain[] = {
    {.object = "fx_fig_wave", .sprite = "spr_box", .speed = 1, .next = "fx_fig_bow"},
    {.object = "fx_fig_bow", .sprite = "spr_box", .speed = 0.5, .on_end = [](Instance&) { ++ends; }},
    {.object = "fx_fig_nod",
     .sprite = "spr_box",
     .step_frames = 2,
     .back = Back::AtOnce,
     .next = "fx_fig_wave"},
};
NYLA_ROWS(figure, kChain)

TEST(FigureChains, AFigurePlaysThenBecomesTheNextAndTheLastHoldsItsFrame) {
  const ObjectId wave = object_named("fx_fig_wave"), bow = object_named("fx_fig_bow");
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  Instance& f = h->world().create(wave, 10, 20);
  f.image_xscale = -1;
  // The figure keeps its id when it becomes another object, so each later lookup goes by id.
  const InstanceId id = f.id();
  h->step(4);  // four frames of the 4-frame box at speed 1
  Instance* now = h->world().find(id);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->object_index(), bow);
  EXPECT_EQ(now->image_xscale, -1);
  EXPECT_EQ(now->image_speed, 0.5);
  // At speed 0.5 the four pictures last 8 frames. With no next object, the bow then stops on its
  // last picture, 3.
  h->step(8);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(now->image_speed, 0);
  EXPECT_EQ(now->image_index, 3);
  EXPECT_EQ(now->object_index(), bow);
}

// Stepped figures of the 4-picture box, one picture a frame unless said: the picture after
// each frame, and where their ends come.
const FigureRow kSteppedWays[] = {
    {.object = "fx_step_two", .sprite = "spr_box", .step_frames = 2, .first_step = 1},
    {.object = "fx_step_back", .sprite = "spr_box", .step_frames = 1, .backward = true},
    {.object = "fx_step_there", .sprite = "spr_box", .step_frames = 1, .back = Back::AtOnce},
    {.object = "fx_step_pause",
     .sprite = "spr_box",
     .step_frames = 1,
     .back = Back::AfterAStep,
     .top_hold = 2},
    {.object = "fx_step_last", .sprite = "spr_box", .step_frames = 1, .ends_on_last = true},
    {.object = "fx_step_hold", .sprite = "spr_box", .step_frames = 1, .end_hold = 3, .next = "fx_step_back"},
    {.object = "fx_step_again",
     .sprite = "spr_box",
     .step_frames = 1,
     .again = [] { return 2; },
     .next = "fx_step_again"},
};
NYLA_ROWS(figure, kSteppedWays)

TEST(FigureChains, SteppedFiguresPlayTheirPicturesByTheirRowsAndEndWhereTheRowSays) {
  struct Case {
    const char* name;
    const char* object;
    const char* pictures;        // after each frame
    int done_at;                 // the frame it holds its end from (0: it never does here)
    const char* then = nullptr;  // the object it has become by the last frame
  };
  // Each digit is the picture after one frame. A plain end comes one step after the last picture:
  // in "11223333" picture 3 arrives in frame 5 and the end in frame 7. In "12333321000" the top is
  // reached in frame 3; turning at once would show 2 in frame 4, but the extra step and the hold
  // of 2 move that to frame 7. In "12333332" the final 2 already belongs to fx_step_back, which
  // starts from picture 3.
  const Case cases[] = {
      {.name = "one picture every 2 frames, the first after 1",
       .object = "fx_step_two",
       .pictures = "11223333",
       .done_at = 7},
      {.name = "backward", .object = "fx_step_back", .pictures = "210000", .done_at = 4},
      {.name = "there and back at once", .object = "fx_step_there", .pictures = "12321000", .done_at = 7},
      {.name = "there, a held top, and back",
       .object = "fx_step_pause",
       .pictures = "12333321000",
       .done_at = 10},
      {.name = "ends as it reaches its last picture",
       .object = "fx_step_last",
       .pictures = "12333",
       .done_at = 3},
      {.name = "holds its end, then becomes the next",
       .object = "fx_step_hold",
       .pictures = "12333332",
       .done_at = 0,
       .then = "fx_step_back"},
      {.name = "a loop plays again after its wait",
       .object = "fx_step_again",
       .pictures = "12300123",
       .done_at = 0,
       .then = "fx_step_again"},
  };
  for (const Case& c : cases) {
    auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
    const InstanceId id = h->world().create(object_named(c.object), 0, 0).id();
    std::string seen;
    int done_at = 0;
    for (int f = 1; f <= static_cast<int>(std::string_view(c.pictures).size()); ++f) {
      h->step();
      const auto* fig = static_cast<const figure*>(h->world().find(id));
      ASSERT_NE(fig, nullptr) << c.name;
      seen += std::to_string(fig->image_index.i());
      // Only the first frame with done set is kept, since the figure goes on holding its end while
      // the remaining pictures are checked.
      if (fig->done == 1 && done_at == 0) done_at = f;
    }
    EXPECT_EQ(seen, c.pictures) << c.name;
    EXPECT_EQ(done_at, c.done_at) << c.name;
    if (c.then) {
      EXPECT_EQ(h->world().find(id)->object_index(), object_named(c.then)) << c.name;
    }
  }
}

// A loop row: each tick says when the next comes; 0 stops it until something starts it again.
std::vector<long> ticks;
const TickRow kLoops[] = {{.object = "fx_loop_waits", .tick = [](Instance&) {
                             ticks.push_back(static_cast<long>(world().frame_count()));
                             // The tick is recorded before the count is read, so the first two ask
                             // for another in 2 frames and the third stops the loop. Any later
                             // tick finds more than three and stops at once.
                             return ticks.size() < 3 ? 2 : 0;
                           }}};
NYLA_ROWS(ticker, kLoops)

TEST(LoopRows, ALoopTicksWhenItsTickSaysAndWaitsWhenItStops) {
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  ticks.clear();
  h->world().create(object_named("fx_loop_waits"), 0, 0);
  h->step(5);
  EXPECT_TRUE(ticks.empty()) << "no first tick: it waits to be started";
  const long f0 = static_cast<long>(h->world().frame_count());
  start_ticking("fx_loop_waits", 3);
  h->step(20);
  // The first tick comes 3 frames after the start and the next two follow at 2 frames each. The
  // rest of the 20 steps show that nothing comes after the third.
  EXPECT_EQ(ticks, (std::vector<long>{f0 + 3, f0 + 5, f0 + 7}));
  start_ticking("fx_loop_waits", 1);
  h->step(2);
  EXPECT_EQ(ticks.size(), 4u) << "started again, it ticks once more and stops";
}

// Stepped by hand: its own picture, then the next one, twice through, then its end.
int stepped_ends = 0;
const FigureRow kStepped[] = {
    {.object = "fx_fig_hurt",
     .sprite = "spr_box",
     .step_frames = 2,
     .on_end = [](Instance&) { ++stepped_ends; },
     .then = {"spr_other"},
     .plays = 2},
};
NYLA_ROWS(figure, kStepped)

TEST(FigureChains, ASteppedFigurePlaysItsPicturesInTurnAsManyTimesAsItsRowSays) {
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  Instance& f = h->world().create(object_named("fx_fig_hurt"), 0, 0);
  const SpriteId box = h->world().sprite("spr_box"), other = h->world().sprite("spr_other");
  // The second picture, spr_other, has a single frame.
  const int frames = f.image_number(), frames2 = 1;
  // Each picture's frames one every 2 frames, the next picture one step after the last frame.
  std::vector<SpriteId> seen;
  int steps = 0;
  while (stepped_ends == 0 && steps < 200) {
    // A sprite is noted only when it differs from the last one noted, so the list holds the order
    // of the pictures and not one entry a frame.
    if (seen.empty() || seen.back() != f.sprite_index) seen.push_back(f.sprite_index);
    h->step();
    ++steps;
  }
  EXPECT_EQ(stepped_ends, 1);
  EXPECT_EQ(seen, (std::vector<SpriteId>{box, other, box, other}));
  // Two plays, 2 frames for each picture, and 4 + 1 pictures in a play make 20 steps.
  EXPECT_EQ(steps, 2 * 2 * (frames + frames2));
}

// Forward to the last frame and back down to the first, a frame every two, then the next.
TEST(FigureChains, AnAndBackFigureStepsUpAndDownBeforeItEnds) {
  const ObjectId nod = object_named("fx_fig_nod"), wave = object_named("fx_fig_wave");
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  Instance& f = h->world().create(nod, 10, 20);
  const InstanceId id = f.id();
  std::vector<int> frames;
  for (int step = 0; step < 6; ++step) {
    // One sample every two frames, the length of a step, so each picture is seen once. The turn at
    // 3 is immediate, and 0 comes in frame 12.
    h->step(2);
    frames.push_back(h->world().find(id)->image_index.i());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 0}));
  EXPECT_EQ(h->world().find(id)->object_index(), nod);
  h->step(2);
  EXPECT_EQ(h->world().find(id)->object_index(), wave) << "its end one step after frame 0";
}

}  // namespace
}  // namespace nyla::game
