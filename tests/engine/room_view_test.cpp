/*
 * Runs small rooms through the engine harness and checks the results by exact numbers: where the
 * view settles, how a tiled background is drawn, and what typed queries return. In the room tests,
 * the lambda given to start supplies the rooms, changes are made to live objects or layers, and
 * step advances the world before the results are read. The table test needs no world: it hands
 * text straight to the parsers and looks at the error or the parsed rows.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_tables.hpp"
#include "engine/world/api.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::test {
namespace {

// A minimal object shared by the room and query tests; flag is a field they can write, read back
// and follow through a change of object.
struct t_walker : Instance {
  NYLA_OBJECT(t_walker, Instance)
  Real flag = 0;
  NYLA_FIELDS(flag)
};
NYLA_DEFINE(t_walker, .sprite = "spr_box")

TEST(RoomView, FollowsItsObjectInsideTheBordersAndTheRoom) {
  auto h = start([] {
    RoomDef r = room(0, "wide", {{t_walker::object_id(), 100, 240}});
    r.width = 2500;
    r.view.follow = t_walker::object_id();
    r.view.hborder = 300;
    return std::vector<RoomDef>{r};
  });
  Instance* w = the<t_walker>();
  h->step();
  // With a border of 300, x = 100 would ask for a view at -200.
  EXPECT_EQ(h->world().view_x, 0);  // clamped at the room's left edge
  w->x = 1000;
  h->step();
  // Moving right, the view goes just far enough to leave the border between the object and its
  // right edge: 1300 - 854 = 446.
  EXPECT_EQ(h->world().view_x, 1000 + 300 - 854);
  w->x = 2490;
  // The border alone would put the view at 2490 + 300 - 854 = 1936, past the room's last position
  // of 1646.
  h->step();
  EXPECT_EQ(h->world().view_x, 2500 - 854);
  EXPECT_EQ(h->renderer().view_x(), 2500 - 854);
  // The pointer is in room coordinates through the view.
  h->move_gui(10, 10);
  h->step();
  EXPECT_EQ(h->world().mouse_x(), 2500 - 854 + 10);
}

TEST(RoomView, BackgroundsScrollTileAndDrawBehindInstances) {
  auto h = start([] {
    RoomDef r = room(0, "r0", {{t_walker::object_id(), 50, 50}});
    BackgroundLayer b;
    b.htiled = true;
    b.hspeed = -2;
    r.backgrounds.push_back(b);
    return std::vector<RoomDef>{r};
  });
  h->world().backgrounds()[0].sprite = h->world().sprite("spr_other");  // 10 px wide
  h->step();
  int tiles = 0;
  for (const DrawCall& c : h->renderer().last_frame()) {
    if (c.sprite == h->world().sprite("spr_other")) ++tiles;
    if (c.sprite == h->world().sprite("spr_box")) {
      EXPECT_GT(tiles, 0) << "instance drawn before the background";
    }
  }
  // After one step the tiles start at -2, 8, 18 and so on up to 848, which makes 86.
  EXPECT_EQ(tiles, 86);  // 854 / 10 tiles, plus the one scrolled in from the left
  EXPECT_EQ(h->world().backgrounds()[0].x, -2);
}

TEST(WorldApi, ReadsAndWritesThroughTheNameDoNothingWhenNoneExists) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0")}; });
  EXPECT_FALSE(exists<t_walker>());
  write<t_walker>(&t_walker::flag, 5);  // nothing to write to
  // With no instance to read, the second argument comes back.
  EXPECT_EQ(read<t_walker>(&t_walker::flag, Real(-1)), -1);
  create<t_walker>(0, 0);
  create<t_walker>(1, 0);
  write<t_walker>(&t_walker::flag, 7);
  int sevens = 0;
  // Counting both walkers shows that the write reached each instance, not just the first.
  each<t_walker>([&](t_walker& w) { sevens += w.flag == 7; });
  EXPECT_EQ(sevens, 2);
  EXPECT_EQ(read<t_walker>(&t_walker::flag), 7);
  // The field's value has to survive the change, even to the same object.
  t_walker& c = change_to<t_walker>(*the<t_walker>());
  EXPECT_EQ(c.flag, 7);
  destroy_all<t_walker>();
  EXPECT_EQ(count<t_walker>(), 0);
}

TEST(AssetTables, MalformedRowsNameTheirFileAndLine) {
  struct Case {
    int kind;  // 0 sprites, 1 sounds, 2 paths
    const char* text;
    const char* expect;
  };
  const Case cases[] = {
      {0, "# sprites\nspr_a 1 10 10 0 0 0 0 9 9\nspr_b 1 10\n", "s.tsv:3: a sprite row has 10 columns"},
      {0, "spr_a 0 10 10 0 0 0 0 9 9\n", "s.tsv:1: frames, width and height"},
      {0, "spr_a 1 10 10 0 0 9 0 0 9\n", "s.tsv:1: collision box edges"},
      {0, "spr_a 1 10 10 0 0 0 0 9 9\nspr_a 1 10 10 0 0 0 0 9 9\n", "s.tsv:2: \"spr_a\" appears twice"},
      {0, "spr_a 1 ten 10 0 0 0 0 9 9\n", "s.tsv:1: sprite columns after the name"},
      {0, "spr_a 1 10 10 0 0 0 0 9 9 glass\n", "s.tsv:1: a placeholder look is paper, panel, button or glow"},
      {0, "spr_a 1 10 10 0 0 0 0 9 9 panel x\n", "s.tsv:1: a sprite row has 10 columns"},
      {1, "snd_a effect 0\n", "s.tsv:1: sound length"},
      {1, "snd_a noise 1\n", "s.tsv:1: sound kind"},
      {2, "p straight open 4 0,0\n", "s.tsv:1: a path row has"},
      {2, "p wiggly open 4 0,0 1,1\n", "s.tsv:1: path kind"},
      {2, "p straight open 4 0,0 1;1\n", "s.tsv:1: path point"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message from an earlier case cannot satisfy this one.
    std::string err;
    bool ok = c.kind == 0   ? parse_sprite_table(c.text, "s.tsv", &err).has_value()
              : c.kind == 1 ? parse_sound_table(c.text, "s.tsv", &err).has_value()
                            : parse_path_table(c.text, "s.tsv", &err).has_value();
    EXPECT_FALSE(ok) << c.text;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
  std::string err;
  auto p = parse_path_table("p smooth closed 3 0,0 10,0,50 10,10\n", "s.tsv", &err);
  ASSERT_TRUE(p) << err;
  EXPECT_TRUE(p->get(0)->smooth);
  EXPECT_EQ(p->get(0)->points[1].speed, 50);
  auto sprites =
      parse_sprite_table("spr_a 1 10 10 0 0 0 0 9 9\nspr_b 1 10 10 0 0 0 0 9 9 button\n", "s.tsv", &err);
  ASSERT_TRUE(sprites) << err;
  // The look column is optional; a row that stops at ten columns gets Auto.
  EXPECT_EQ(sprites->get(0)->look, PlaceholderLook::Auto);
  EXPECT_EQ(sprites->get(1)->look, PlaceholderLook::Button);
}

}  // namespace
}  // namespace nyla::test

namespace nyla::test {
namespace {

TEST(WorldApi, NestedVisitsMayCreateAndDestroy) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0")}; });
  for (int i = 0; i < 3; ++i) create<t_walker>(i, 0);
  int pairs = 0;
  // Deep nesting grows the buffers while outer visits still hold theirs.
  std::function<void(int)> nest = [&](int depth) {
    each<t_walker>([&](t_walker& w) {
      if (depth < 4) nest(depth + 1);
      ++pairs;
      // Runs after this walker's nested visits, and the total below holds only if the walker at x
      // = 2 comes last in the outer pass; otherwise later nested visits would meet four walkers.
      if (depth == 0 && w.x == 2) create<t_walker>(9, 9);  // not visited by this pass
    });
  };
  nest(0);
  // Each depth visits three walkers per visit of the depth above, from 3 at depth 0 to 243 at
  // depth 4.
  EXPECT_EQ(pairs, 3 + 9 + 27 + 81 + 243);
  EXPECT_EQ(count<t_walker>(), 4);
  each<t_walker>([](t_walker& w) {
    if (w.x == 1) w.instance_destroy();
  });
  int seen = 0;
  each<t_walker>([&](t_walker&) { ++seen; });
  // Four walkers less the one destroyed during its own visit.
  EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace nyla::test
