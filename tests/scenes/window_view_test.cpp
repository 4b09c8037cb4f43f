// The window view: the landscape at entry and its pieces coming and going, the flight's sway
// shared by everything in the view, the clouds' lanes here and on the upper deck, the three
// hot spots that answer where they are, and the purse and pills that take no press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/interface/hud.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

std::vector<Instance*> all_of(const char* object) { return world().all_of(object_named(object)); }
// Grouped by kind, not by age or place, so the front element is no particular piece; a test that
// wants the newest one has to look for it by x.
std::vector<Instance*> horizon_pieces() {
  std::vector<Instance*> out;
  for (const char* h : {"obj_pitview_horizon1", "obj_pitview_horizon2", "obj_pitview_horizon3"})
    for (Instance* i : all_of(h)) out.push_back(i);
  return out;
}
int rocks() {
  return world().count(object_named("obj_pitview_berg1")) + world().count(object_named("obj_pitview_berg2"));
}
int decorations() {
  int n = 0;
  for (const char* d : {"obj_pitview_deco1", "obj_pitview_deco2", "obj_pitview_deco3", "obj_pitview_deco4"})
    n += world().count(object_named(d));
  return n;
}
double number(Instance& i, const char* field) { return World::field(i, field).number(); }

TEST(WindowView, EntryLaysSixHorizonPiecesWithTheirLandAndOneRockOnTheHorizon) {
  Scene s;
  s.enter(Rm::pitviewroom, {}, Rm::cockpitroom, 1);
  const std::vector<Instance*> pieces = horizon_pieces();
  ASSERT_EQ(pieces.size(), 6u);
  std::set<double> xs;
  for (Instance* p : pieces) {
    EXPECT_EQ(p->y, 158);
    // Taking 1 off undoes the frame already played, so a piece now at -129 counts as laid at -130,
    // and rounding clears any small remainder.
    xs.insert(std::round(p->x.v - 1));  // a frame of drift to the right
  }
  // With the count of six above, equal sets also prove that no two pieces share a place, since a
  // duplicate would leave only five values.
  EXPECT_EQ(xs, (std::set<double>{-130, 130, 300, 450, 600, 750}));
  EXPECT_EQ(decorations(), 6);
  EXPECT_EQ(world().count(object_named("obj_pitview_land1")), 24) << "four strips under each piece";
  ASSERT_EQ(rocks(), 1);
  for (const char* r : {"obj_pitview_berg1", "obj_pitview_berg2"})
    for (Instance* rock : all_of(r)) {
      EXPECT_EQ(rock->y, 158);
      EXPECT_GE(rock->x, 130);
      EXPECT_LE(rock->x, 741);
    }
  EXPECT_EQ(world().count(object_named("obj_pitview_landwater")), 0);

  // Entry has already played one frame, so the 119 counted here make 120.
  const int first = s.frames_until([] { return horizon_pieces().size() == 7; }, 200);
  EXPECT_EQ(first, 119) << "the first new piece comes 120 frames after entry";
  const std::vector<Instance*> now = horizon_pieces();
  // Pieces drift to the right and a new one starts beyond the left edge, so the smallest x belongs
  // to the newest.
  const Instance* newest =
      *std::min_element(now.begin(), now.end(), [](Instance* a, Instance* b) { return a->x < b->x; });
  EXPECT_EQ(newest->x, -167) << "made at -168 and drifted one frame";
  EXPECT_EQ(decorations(), 7);
}

TEST(WindowView, PiecesGoPastTheRightEdgeSoTheViewStaysBoundedAndTheSwayReturns) {
  Scene s;
  s.enter(Rm::pitviewroom, {}, Rm::cockpitroom, 1);
  const ObjectId parent = object_named("pitview_parent");
  // The pointer is kept for the whole run, so the test relies on the ground living as long as the
  // room does.
  const Instance* ground = s.h.find("obj_pitview_groundC");
  ASSERT_NE(ground, nullptr);
  int most_pieces = 0, most_instances = 0;
  // Both ends start at 158, so that height counts as visited even if the ground is never seen
  // there.
  double lowest = 158, highest = 158;
  std::set<std::string> kinds;
  for (int f = 0; f < 20000; ++f) {
    s.wait(1);
    most_pieces = std::max(most_pieces, world().count(parent));
    most_instances = std::max(most_instances, static_cast<int>(world().instances().size()));
    // A failed ASSERT inside the lambda returns from the lambda alone: the remaining pieces and
    // frames are still checked. The limit grows with the piece's own width, so one with a my_w of
    // 100 may reach 955 before it has to be gone.
    world().each(parent, [&](Instance& p) {
      kinds.insert(std::string(p.object_name()));
      ASSERT_LE(p.x, 854 + number(p, "my_w") + 1) << p.object_name() << " outlived its way at frame " << f;
    });
    lowest = std::min(lowest, ground->y.v);
    highest = std::max(highest, ground->y.v);
  }
  EXPECT_LE(most_pieces, 110);
  EXPECT_LE(most_instances, 300);
  // The kinds are gathered by object name over the whole run, since one moment's view need not
  // hold them all.
  EXPECT_GE(kinds.size(), 10u) << "rocks, water and every shape and decoration came by";
  EXPECT_GT(highest - lowest, 20) << "the view rocks with the flight";
  EXPECT_LT(highest - lowest, 120) << "and comes back instead of drifting away";
}

TEST(WindowView, TheSwayMovesThePiecesTheGroundTheCloudsAndTheFarLayerAlike) {
  Scene s;
  s.enter(Rm::pitviewroom, {}, Rm::cockpitroom, 1);
  Instance* cloud = s.h.find("obj_pitview_cloud1");
  // The comparison needs a view in motion: at a standstill every difference would be 0 and the
  // test would pass without showing anything.
  ASSERT_TRUE(s.until([&] { return cloud->vspeed() > 0.3; }, 100)) << "the first rise";
  const std::vector<Instance*> moved = {s.h.find("obj_pitview_groundC"), s.h.find("obj_pitview_land1"),
                                        horizon_pieces().front()};
  std::vector<double> before;
  for (const Instance* i : moved) before.push_back(i->y.v);
  s.wait(1);
  // Read after the step, so it is the speed that this frame's move was made with. At 0.35, each y
  // has to have changed by 0.35; the tiny tolerance only covers the rounding of the subtraction.
  const double v = cloud->vspeed().v;
  for (std::size_t k = 0; k < moved.size(); ++k) {
    ASSERT_NE(moved[k], nullptr);
    EXPECT_NEAR(moved[k]->y.v - before[k], v, 1e-9) << moved[k]->object_name();
  }
  EXPECT_DOUBLE_EQ(s.h.find("obj_pitview_cloud3")->vspeed().v, v);
  // Stops the test before index 1 is used on a list that is too short.
  ASSERT_GT(world().backgrounds().size(), 1u);
  EXPECT_DOUBLE_EQ(world().backgrounds()[1].vspeed, v);
  EXPECT_LE(v, 0.8);
}

TEST(WindowView, ACloudLeavingOnTheRightComesBackInItsLaneWithANewSpeedAndAlpha) {
  Scene s;
  s.enter(Rm::pitviewroom, {}, Rm::cockpitroom, 1);
  Instance* cloud = s.h.find("obj_pitview_cloud2");
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(number(*cloud, "yy"), 80);
  EXPECT_GE(cloud->hspeed(), 2);
  EXPECT_LE(cloud->hspeed(), 4);
  // Copied now, because the cloud that comes back may be another instance and the old pointer must
  // not be read then.
  const double first_speed = cloud->hspeed().v;
  // Looked up again every frame, so the wait works whether the cloud is moved back or replaced. It
  // needs a cloud that starts at x 0 or more; one already left of 0 would end the wait before it
  // had left the view.
  ASSERT_TRUE(s.until([&] { return s.h.find("obj_pitview_cloud2")->x < 0; }, 1000));
  Instance* back = s.h.find("obj_pitview_cloud2");
  EXPECT_EQ(world().count(object_named("obj_pitview_cloud2")), 1);
  EXPECT_EQ(back->y, 80) << "its first height, whatever the sway did";
  // The cloud restarts one full width left of 0 and has moved one frame when it is first seen: 300
  // wide at speed 3, it would stand at -297.
  EXPECT_NEAR(back->x.v, -number(*back, "my_w") + back->hspeed().v, 0.001);
  EXPECT_NE(back->hspeed().v, first_speed);
  EXPECT_GE(back->image_alpha, 0.1);
  EXPECT_LE(back->image_alpha, 0.4);
}

TEST(WindowView, TheCloudsDriftSlowlyHereAndInTheArcadeAndRaceOnTheUpperDeck) {
  // The depths are those allowed for the three clouds together, not matched cloud by cloud. The
  // second cloud has its own upper limit because on the upper deck it must stay within 8 where the
  // others may reach 10.
  struct Case {
    const char* name;
    Rm room;
    Story story;
    Rm from;
    std::set<int> depths;
    double slowest, fastest, cloud2_fastest;
  } const cases[] = {
      {"the window view", Rm::pitviewroom, {}, Rm::cockpitroom, {20}, 2, 4, 4},
      {"the upper deck",
       Rm::upshiprum,
       {{"pigrun", 20}, {"halldraw", 20}},
       Rm::itlongroom,
       {14, 15, -10, -12},
       5,
       10,
       8},
      {"the arcade", Rm::arcaderoom, {}, Rm::cockpitroom, {1}, 2, 4, 4},
  };
  for (const Case& c : cases)
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      Scene s;
      // Seeded before entering, so that whatever the room draws while it is set up follows from
      // the seed.
      s.h.seed(seed);
      s.enter(c.room, c.story, c.from, 1);
      for (const char* name : {"obj_pitview_cloud1", "obj_pitview_cloud2", "obj_pitview_cloud3"}) {
        const Instance* cloud = s.h.find(name);
        ASSERT_NE(cloud, nullptr) << c.name << " " << name;
        EXPECT_TRUE(c.depths.count(cloud->depth)) << c.name << " " << name << " at depth " << cloud->depth;
        EXPECT_GE(cloud->hspeed(), c.slowest) << c.name << " " << name;
        // The name is made a std::string so that == compares the text; two char pointers would
        // compare addresses.
        EXPECT_LE(cloud->hspeed(), std::string(name) == "obj_pitview_cloud2" ? c.cloud2_fastest : c.fastest)
            << c.name << " " << name;
      }
    }
}

TEST(WindowView, TheWindowTheTeaAndTheLampAnswerWhereTheyArePressed) {
  Scene s;
  s.enter(Rm::pitviewroom, {}, Rm::cockpitroom);
  // The order of the presses matters. Both panes share one cycle of three thoughts, 46, 96 and
  // 100, so the fourth window press gives 46 again although it lands on the other pane than the
  // first. The tea and the lamp repeat a single thought.
  struct Press {
    const char* what;
    double x, y;
    int thought;
  } const presses[] = {
      {"the left pane", 200, 150, 46},  {"the right pane", 600, 150, 96}, {"the left pane", 200, 150, 100},
      {"the right pane", 600, 150, 46}, {"the tea", 420, 430, 47},        {"the tea", 420, 430, 47},
      {"the lamp", 50, 100, 44},        {"the lamp", 50, 100, 44},
  };
  for (const Press& p : presses) {
    s.h.click(p.x, p.y);
    EXPECT_EQ(s.thought(), p.thought) << p.what;
    EXPECT_EQ(g.item4, 1) << p.what << ": its label";
    // Gives the counter time to move on; without the wait, the next press would repeat this
    // thought.
    s.wait(6);
  }
  // The fourth window press above gave 46, so 96 is next. A counter that moved at once would make
  // the second press say 100.
  s.h.click(200, 150);
  s.h.click(200, 150);
  EXPECT_EQ(s.thought(), 96) << "a press before the counter moves on says the same again";
}

TEST(WindowView, NeitherThePurseNorThePillsTakeAPress) {
  Scene s;
  // The story gives her the pills, so that there is a bottle in the room to press.
  s.enter(Rm::pitviewroom, {{"haspills", 1}}, Rm::cockpitroom);
  // Both objects exist but are drawn fully transparent, so the presses below land on something
  // real that is not seen.
  EXPECT_EQ(s.h.find("obj_hudpurse")->image_alpha, 0);
  EXPECT_EQ(s.h.find("obj_pillbottle")->image_alpha, 0);
  s.press("obj_hudpurse");
  s.wait(2);
  EXPECT_EQ(g.hideinv, 1);
  s.press("obj_pillbottle");
  // Pills need not act at once: the Ziri test allows up to 100 frames after pressing this bottle.
  // Checking straight away would prove little.
  s.wait(80);
  EXPECT_EQ(g.insanemode, 0);
  // This press has to work, which shows that the view does take presses and that the two before it
  // were not lost to blocked input.
  ASSERT_TRUE(s.press("obj_eye_right"));
  EXPECT_TRUE(s.until([] { return room() == code(Rm::cockpitroom); }, 120)) << "the arrow leads back";
}

}  // namespace
}  // namespace nyla::game
