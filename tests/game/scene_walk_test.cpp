// A scene's walk that fades out of sight from a share of its path on and ends there, wherever
// it stands as it is gone.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/object_names.hpp"
#include "game/scenes/framework/walk.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::game {
namespace {

int gone = 0;
double gone_x = 0;
const WalkRow kFading[] = {
    {.object = "fx_walk_away",
     .defaults = {.sprite = "spr_box"},
     .path = {{400, 0}},
     .path_speed = 10,
     .becomes = nullptr,
     .on_end =
         [](Instance& walk) {
           ++gone;
           gone_x = walk.x;
         },
     .fade = 0.25,
     .fade_from = 0.5,
     .ends_faded = true},
    // Faded out before it arrives: it stands at its end until it is gone.
    {.object = "fx_walk_short",
     .defaults = {.sprite = "spr_box"},
     .path = {{20, 0}},
     .path_speed = 10,
     .becomes = nullptr,
     .on_end = [](Instance&) { ++gone; },
     .fade = 0.25,
     .fade_from = 0.5,
     .ends_faded = true},
};
NYLA_ROWS(scene_walk, kFading)

TEST(SceneWalks, AWalkThatEndsFadedGoesFromItsShareOfThePathOnAsItIsGone) {
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  Instance& walk = h->world().create(object_named("fx_walk_away"), 0, 0);
  const InstanceId id = walk.id();
  h->step(19);
  EXPECT_EQ(walk.image_alpha, 1) << "whole up to half its way";
  h->step(4);
  EXPECT_EQ(gone, 0);
  h->step(1);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(h->world().find(id), nullptr);
  EXPECT_LT(gone_x, 400) << "gone before its path's end";

  h->world().create(object_named("fx_walk_short"), 0, 0);
  h->step(4);
  EXPECT_EQ(gone, 1) << "its path is over, but it is still there";
  h->step(2);
  EXPECT_EQ(gone, 2);
}

}  // namespace
}  // namespace nyla::game
