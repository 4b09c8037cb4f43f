// The scene kit's item flyer: shown in the middle of the dimmed room, then flown off to its
// corner, fading from half its way; its hook runs once as it is gone and the room is free.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/flyer.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::game {
namespace {

int given = 0;
const FlyerRow kFlyer[] = {
    {.object = "fx_flyer", .defaults = {.sprite = "spr_box"}, .sound = "snd_beep", .flown = [] { ++given; }},
};
NYLA_ROWS(flyer, kFlyer)

TEST(Flyer, ItStandsInTheMiddleFliesToItsCornerFadingAndHandsTheItemOverOnce) {
  auto h = test::start([] { return std::vector<RoomDef>{test::room(0, "r0")}; });
  g.sound_on = 1;
  Instance& f = h->world().create(object_named("fx_flyer"), 5, 5);
  const InstanceId id = f.id();
  EXPECT_EQ(f.x, h->world().room_width() / 2.0);
  EXPECT_EQ(f.y, h->world().room_height() / 2.0);
  EXPECT_EQ(f.image_speed, 0);
  EXPECT_EQ(g.focus, 1) << "the room dims";
  EXPECT_EQ(h->plays("snd_beep"), 1);
  h->step(29);
  EXPECT_EQ(f.x, h->world().room_width() / 2.0) << "it stands its 30 frames";
  h->step(2);
  EXPECT_EQ(g.focus, 2) << "the dimmer goes as it flies";
  EXPECT_EQ(f.image_alpha, 1);
  const double way = std::hypot(f.x - 28, f.y - 420);
  int frames = 0;
  while (h->world().find(id) && frames < 400) {
    h->step();
    ++frames;
    const Instance* now = h->world().find(id);
    if (now && std::hypot(now->x - 28, now->y - 420) > way / 2 + 12) {
      EXPECT_EQ(now->image_alpha, 1) << "no fading in its first half";
    }
  }
  EXPECT_FALSE(h->world().find(id));
  EXPECT_EQ(given, 1);
  EXPECT_EQ(g.focus, 0);
  h->step(10);
  EXPECT_EQ(given, 1);
}

}  // namespace
}  // namespace nyla::game
