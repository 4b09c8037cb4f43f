#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/scenes/framework/figure.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::game {
namespace {

int ends = 0;
const FigureRow kChain[] = {
    {.object = "fx_fig_wave", .sprite = "spr_box", .speed = 1, .next = "fx_fig_bow"},
    {.object = "fx_fig_bow", .sprite = "spr_box", .speed = 0.5, .on_end = [](Instance&) { ++ends; }},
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

// A stepped figure that plays there and back ends on frame 0; an idle one rests on frame 0
// between its passes instead of ending.
const FigureRow kStepped[] = {
    {.object = "fx_fig_nod", .sprite = "spr_box", .step_frames = 2, .and_back = true},
    {.object = "fx_fig_blink", .sprite = "spr_box", .step_frames = 1, .rest_min = 5, .rest_max = 5},
};
NYLA_ROWS(figure, kStepped)

TEST(FigureChains, ThereAndBackEndsOnTheFirstFrameAndAnIdleFigureRestsThere) {
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  auto frames = [&](const char* object, int n) {
    auto& f = static_cast<figure&>(h->world().create(object_named(object), 0, 0));
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      seen.push_back(f.image_index.i());
      h->step();
    }
    return std::pair{seen, f.done.v};
  };
  const auto [nod, nod_done] = frames("fx_fig_nod", 16);
  EXPECT_EQ(nod, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(nod_done, 1);
  const auto [blink, blink_done] = frames("fx_fig_blink", 14);
  EXPECT_EQ(blink, (std::vector<int>{0, 1, 2, 3, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0}));
  EXPECT_EQ(blink_done, 0) << "it never ends";
}

}  // namespace
}  // namespace nyla::game
