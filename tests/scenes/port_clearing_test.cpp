// The port clearing's scenery by the mind: its insane-only layers are off while sane and on
// while insane, from the entry on, at each change of mind, and again a step after anything
// else turns them the other way; nothing is switched while a pill's change is under way.
#include <gtest/gtest.h>

#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

bool red_sky_shows() { return exists_named("obj_redsky"); }

TEST(PortClearing, TheInsaneLayersFollowTheMindWhateverElseTurnsThem) {
  Harness h;
  enter_forest(h, Rm::portroom, {{"secondplay", 11}, {"haspills", 1}});
  int placed = 0;
  for (Instance* i : h.world().instances()) placed += i->object_name() == "obj_redsky";
  ASSERT_EQ(placed, 1);
  EXPECT_FALSE(red_sky_shows()) << "sane at entry";

  struct Case {
    const char* what;
    double mind;
    void (*meanwhile)(World&);
    bool shows;
  };
  const Case cases[] = {
      {"insane", 1, nullptr, true},
      {"turned off from elsewhere while insane", 1,
       [](World& w) { w.deactivate_object(object_named("obj_redsky")); }, true},
      {"a pill's change under way", 0.5, nullptr, true},
      {"sane", 0, nullptr, false},
      {"turned on from elsewhere while sane", 0,
       [](World& w) { w.activate_object(object_named("obj_redsky")); }, false},
      {"the change under way, turned on from elsewhere", 0.5,
       [](World& w) { w.activate_object(object_named("obj_redsky")); }, true},
      {"sane again", 0, nullptr, false},
  };
  for (const Case& c : cases) {
    g.insanemode = c.mind;
    h.step();
    if (c.meanwhile) c.meanwhile(h.world());
    h.step();
    EXPECT_EQ(red_sky_shows(), c.shows) << c.what;
  }
}

}  // namespace
}  // namespace nyla::game
