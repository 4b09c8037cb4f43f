// The cockpit: its entries by the ship's progress, the hot spots, doors and book, Dadera on
// his bicycle and the goodbye that ends the ship.
#include <gtest/gtest.h>

#include <string>

#include "game/interface/items.hpp"
#include "tests/scenes/cockpit_fixture.hpp"

namespace nyla::game::test {
namespace {

TEST(Cockpit, ANewGameMeetsDaderaStandingAndHearsHisFirstLineAtFrame122) {
  Cockpit s({{"pc", 0}, {"secondplay", 0}}, Rm::outsideship, 0);
  s.wait(2);
  EXPECT_EQ(g.hideall, 1);
  ASSERT_EQ(world().count(object_named("obj_itpit_standblink")), 1);
  EXPECT_EQ(s.first("obj_itpit_standblink")->x, 324);
  EXPECT_EQ(s.first("obj_itpit_standblink")->y, 353);
  EXPECT_EQ(g.midPart, 2);
  EXPECT_EQ(g.beato, 3);
  s.wait(4);
  EXPECT_EQ(s.ini("secondplay"), 10) << "the fresh start's grants are saved at frame 5";
  EXPECT_EQ(s.ini("fberry"), 1);
  EXPECT_EQ(s.ini("midPart"), 2) << "the intro's writes outlast the second load";
  ASSERT_TRUE(s.until([&] { return s.frame() == 122; }, 200));
  EXPECT_EQ(s.line("It2", Side::Other), 1);
  EXPECT_EQ(s.first("obj_it2_speak")->x, 130);
  EXPECT_EQ(s.first("obj_it2_speak")->y, 30);
  EXPECT_TRUE(s.shows("obj_itpit_talk1"));
  EXPECT_FALSE(s.shows("obj_itpit_standblink"));
}

TEST(Cockpit, TheFreshStartGrantsOnlyBelowSecondplay10) {
  struct Case {
    double secondplay;
    double fberry, vorurletter, haspills;  // saved at frame 5
  };
  for (const Case c : {Case{0, 1, 7, 2}, Case{9, 1, 7, 2}, Case{10, -10, 0, 0}, Case{16, -10, 0, 0}}) {
    Cockpit s({{"pc", 20}, {"secondplay", c.secondplay}});
    EXPECT_EQ(s.ini("fberry"), c.fberry) << c.secondplay;
    EXPECT_EQ(s.ini("vorurletter"), c.vorurletter) << c.secondplay;
    EXPECT_EQ(s.ini("haspills"), c.haspills) << c.secondplay;
    EXPECT_EQ(s.ini("secondplay"), std::max(10.0, c.secondplay)) << c.secondplay;
  }
}

}  // namespace
}  // namespace nyla::game::test
