#include <gtest/gtest.h>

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
