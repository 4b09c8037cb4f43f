#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/framework/figure.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::game {
namespace {

int ends = 0;
const FigureRow kChain[] = {
    {.object = "fx_fig_wave", .sprite = "spr_box", .speed = 1, .next = "fx_fig_bow"},
    {.object = "fx_fig_bow", .sprite = "spr_box", .speed = 0.5, .on_end = [](Instance&) { ++ends; }},
    {.object = "fx_fig_nod", .sprite = "spr_box", .step_frames = 2, .next = "fx_fig_wave", .and_back = true},
};
NYLA_ROWS(figure, kChain)

TEST(FigureChains, AFigurePlaysThenBecomesTheNextAndTheLastHoldsItsFrame) {
  const ObjectId wave = object_named("fx_fig_wave"), bow = object_named("fx_fig_bow");
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  Instance& f = h->world().create(wave, 10, 20);
  f.image_xscale = -1;
  const InstanceId id = f.id();
  h->step(4);  // four frames of the 4-frame box at speed 1
  Instance* now = h->world().find(id);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->object_index(), bow);
  EXPECT_EQ(now->image_xscale, -1);
  EXPECT_EQ(now->image_speed, 0.5);
  h->step(8);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(now->image_speed, 0);
  EXPECT_EQ(now->image_index, 3);
  EXPECT_EQ(now->object_index(), bow);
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
  const int frames = f.image_number(), frames2 = 1;
  // Each picture's frames one every 2 frames, the next picture one step after the last frame.
  std::vector<SpriteId> seen;
  int steps = 0;
  while (stepped_ends == 0 && steps < 200) {
    if (seen.empty() || seen.back() != f.sprite_index) seen.push_back(f.sprite_index);
    h->step();
    ++steps;
  }
  EXPECT_EQ(stepped_ends, 1);
  EXPECT_EQ(seen, (std::vector<SpriteId>{box, other, box, other}));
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
