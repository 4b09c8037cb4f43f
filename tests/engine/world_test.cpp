#include <algorithm>
#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "engine/world/api.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::test {
namespace {

// --- objects of these tests ---------------------------------------------------------

struct t_logger : Instance {
  NYLA_OBJECT(t_logger, Instance)
  std::string tag = "L";
  void begin_step() override { note(tag + ":begin"); }
  void alarm(int n) override { note(tag + ":alarm" + std::to_string(n)); }
  void key_press(Key k) override { note(tag + ":key " + std::string(key_name(k))); }
  void press(Button) override { note(tag + ":press"); }
  void global_press(Button) override { note(tag + ":gpress"); }
  void release(Button) override { note(tag + ":release"); }
  void global_release(Button) override { note(tag + ":grelease"); }
  void step() override { note(tag + ":step"); }
  void end_step() override { note(tag + ":end"); }
  void animation_end() override { note(tag + ":anim"); }
  void draw() override { note(tag + ":draw"); }
  void draw_gui() override { note(tag + ":gui"); }
  void room_end() override { note(tag + ":room_end"); }
  void cleanup() override { note(tag + ":cleanup"); }
  void destroy() override { note(tag + ":destroy"); }
};
NYLA_DEFINE(t_logger, .sprite = "spr_box")

struct t_child : Instance {
  NYLA_OBJECT(t_child, Instance)
  void create() override { note("child:create"); }
  void step() override { note("child:step"); }
  void end_step() override { note("child:end"); }
};
NYLA_DEFINE(t_child)

struct t_spawner : Instance {
  NYLA_OBJECT(t_spawner, Instance)
  bool made = false;
  void step() override {
    note("spawner:step");
    if (!made) {
      made = true;
      world().create<t_child>(0, 0);
    }
  }
};
NYLA_DEFINE(t_spawner)

// Records the scale its create event meets, then does what the test asks.
struct t_placed : Instance {
  NYLA_OBJECT(t_placed, Instance)
  static inline std::function<void(Instance&)> on_create;
  void create() override {
    note("create sees " + std::to_string(image_xscale.v));
    if (on_create) on_create(*this);
  }
};
NYLA_DEFINE(t_placed, .sprite = "spr_box")

// A family: a base with its own field and events, two children.
struct t_base : Instance {
  NYLA_OBJECT(t_base, Instance)
  Real shared = 0;
  Real destroy_flag = 0;
  void step() override { note("base:step"); }
  NYLA_FIELDS(shared, destroy_flag)
};
NYLA_DEFINE(t_base, .sprite = "spr_box")

struct t_kid_a : t_base {
  NYLA_OBJECT(t_kid_a, t_base)
  Real own_a = 0;
  void create() override { note("a:create"); }
  void destroy() override { note("a:destroy"); }
};
NYLA_DEFINE(t_kid_a, .sprite = "spr_box", .depth = 5)

struct t_kid_b : t_base {
  NYLA_OBJECT(t_kid_b, t_base)
  void create() override { note("b:create"); }
  void step() override { note("b:step"); }
};
NYLA_DEFINE(t_kid_b, .sprite = "spr_other", .visible = false)

struct t_killer : Instance {
  NYLA_OBJECT(t_killer, Instance)
  void step() override {
    note("killer:step");
    world().each(t_logger::object_id(), [](Instance& i) { i.instance_destroy(); });
  }
};
NYLA_DEFINE(t_killer)

struct t_alarms : Instance {
  NYLA_OBJECT(t_alarms, Instance)
  int rearm = 0;
  void alarm(int n) override {
    note("alarm" + std::to_string(n) + "@" + std::to_string(world().frame_count()));
    if (n == 4) alarm_[11] = 1;  // set during the alarm phase: fires next frame, not now
    if (n == 2 && rearm-- > 0) alarm_[2] = 3;
  }
};
NYLA_DEFINE(t_alarms)

TEST(World, FramePhasesRunInTheirOrder) {
  auto h = start([] {
    return std::vector<RoomDef>{room(0, "r0", {{t_logger::object_id(), 100, 100}}), room(1, "r1")};
  });
  Instance* l = h->find("t_logger");
  l->alarm_[3] = 1;
  l->image_index = 3.5;  // wraps this frame
  h->input().key(Key::Space, true);
  h->move(100, 100);
  h->input().button(Button::Left, true);
  h->world().room_goto(1);
  events().clear();
  h->step();
  EXPECT_EQ(events(),
            (std::vector<std::string>{"L:begin", "L:alarm3", "L:key space", "L:press", "L:gpress", "L:step",
                                      "L:end", "L:anim", "L:draw", "L:gui", "L:room_end", "L:cleanup"}));
  EXPECT_EQ(h->world().room(), 1);
}

TEST(World, InstanceBornInAStepGetsEndStepNowAndStepNextFrame) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_spawner::object_id(), 0, 0}})}; });
  events().clear();
  h->step();
  EXPECT_EQ(events(), (std::vector<std::string>{"spawner:step", "child:create", "child:end"}));
  events().clear();
  h->step();
  EXPECT_EQ(events(), (std::vector<std::string>{"spawner:step", "child:step", "child:end"}));
}

TEST(World, AlarmsFireInNumberOrderAfterTheirCount) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_alarms::object_id(), 0, 0}})}; });
  auto* a = static_cast<t_alarms*>(h->find("t_alarms"));
  std::uint64_t f0 = h->world().frame_count();
  a->alarm_[4] = 2;
  a->alarm_[2] = 2;
  a->alarm_[7] = 0;   // disarmed
  a->alarm_[8] = -3;  // disarmed
  a->rearm = 1;
  events().clear();
  h->step(6);
  auto at = [&](int n, std::uint64_t f) {
    return "alarm" + std::to_string(n) + "@" + std::to_string(f0 + f);
  };
  EXPECT_EQ(events(), (std::vector<std::string>{at(2, 2), at(4, 2), at(11, 3), at(2, 5)}));
}

// Only the running alarms are counted between writes: a write from outside while one runs is
// seen at the next frame, whether it arms, re-arms or disarms.
TEST(World, AlarmsWrittenWhileOthersRunAreCountedFromTheNextFrame) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_alarms::object_id(), 0, 0}})}; });
  auto* a = static_cast<t_alarms*>(h->find("t_alarms"));
  const std::uint64_t f0 = h->world().frame_count();
  events().clear();
  a->alarm_[5] = 4;
  h->step();
  a->alarm_[1] = 1;  // armed while 5 runs
  a->alarm_[6] = 3;
  h->step();
  a->alarm_[5] = 0;  // disarmed before its count is out
  a->alarm_[6] = 3;  // re-armed: its count starts again
  const Instance& seen = *a;
  EXPECT_EQ(seen.alarm_[6], 3);  // reading counts as no write
  h->step(4);
  auto at = [&](int n, std::uint64_t f) {
    return "alarm" + std::to_string(n) + "@" + std::to_string(f0 + f);
  };
  EXPECT_EQ(events(), (std::vector<std::string>{at(1, 2), at(6, 5)}));
}

TEST(World, DestroyedDuringAPhaseIsSkippedAndGoneAtOnce) {
  auto h = start([] {
    return std::vector<RoomDef>{
        room(0, "r0", {{t_killer::object_id(), 0, 0}, {t_logger::object_id(), 0, 0}})};
  });
  events().clear();
  h->step();
  // The logger's destroy and clean-up run when it is destroyed; its step never comes.
  EXPECT_EQ(events(), (std::vector<std::string>{"L:begin", "killer:step", "L:destroy", "L:cleanup"}));
  EXPECT_FALSE(h->world().exists(t_logger::object_id()));
}

TEST(World, DeactivatedInstancesAreInvisibleAndKeepTheirState) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_alarms::object_id(), 50, 50}})}; });
  World& w = h->world();
  Instance* a = h->find("t_alarms");
  a->alarm_[1] = 2;
  w.deactivate(*a);
  EXPECT_FALSE(w.exists(t_alarms::object_id()));
  EXPECT_EQ(w.count(t_alarms::object_id()), 0);
  int visited = 0;
  w.each(t_alarms::object_id(), [&](Instance&) { ++visited; });
  EXPECT_EQ(visited, 0);
  EXPECT_EQ(w.find(a->id()), nullptr);
  events().clear();
  h->step(5);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(a->alarm_[1], 2);  // kept, not counted
  w.activate(*a);
  w.activate(*a);  // activating an active instance does nothing
  EXPECT_EQ(w.count(t_alarms::object_id()), 1);
  h->step(2);
  EXPECT_EQ(events().size(), 1u);
}

TEST(World, ObjectChangeKeepsPlaceIdAndFamilyFields) {
  auto h = start([] {
    return std::vector<RoomDef>{room(
        0, "r0",
        {{t_logger::object_id(), 0, 0}, {t_kid_a::object_id(), 10, 20}, {t_spawner::object_id(), 0, 0}})};
  });
  World& w = h->world();
  auto* a = static_cast<t_kid_a*>(h->find("t_kid_a"));
  a->shared = 7;
  a->own_a = 9;
  a->image_xscale = -2;
  a->image_alpha = 0.5;
  a->depth = 42;
  a->alarm_[5] = 30;
  InstanceId id = a->id();
  events().clear();
  Instance& b = w.change(*a, t_kid_b::object_id());
  EXPECT_EQ(events(), (std::vector<std::string>{"b:create"}));  // no destroy, no old create
  EXPECT_EQ(b.id(), id);
  EXPECT_TRUE(b.is<t_kid_b>());
  EXPECT_FALSE(w.exists(t_kid_a::object_id()));
  EXPECT_EQ(w.count(t_base::object_id()), 1);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.y, 20);
  EXPECT_EQ(b.image_xscale, -2);
  EXPECT_EQ(b.image_alpha, 0.5);
  EXPECT_EQ(b.depth, 42);
  EXPECT_EQ(b.alarm_[5], 30);
  EXPECT_EQ(static_cast<t_kid_b&>(b).shared, 7);
  EXPECT_EQ(b.sprite_index, w.sprite("spr_other"));
  EXPECT_EQ(w.find(id), &b);
  // Same place in the order: between the logger and the spawner.
  auto all = w.instances();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], &b);
  events().clear();
  h->step();
  std::vector<std::string> steps;
  for (auto& e : events())
    if (e.find("step") != std::string::npos && e.find("begin") == std::string::npos) steps.push_back(e);
  EXPECT_EQ(steps, (std::vector<std::string>{"L:step", "b:step", "spawner:step"}));
}

// Changes the instance at `target` (its place in the room) into `to` during its own step.
struct t_changer : Instance {
  NYLA_OBJECT(t_changer, Instance)
  static inline int target = 0;
  static inline ObjectId (*to)() = nullptr;
  void step() override {
    note("changer:step");
    world().change(*world().instances()[target], to());
  }
};
NYLA_DEFINE(t_changer)

// A phase visits only the instances whose object has its event; an instance changed during it
// gets the new object's event when its place is still to come, once, in creation order.
TEST(World, ObjectChangeDuringAPhaseKeepsItsPlaceInThatPhase) {
  struct Case {
    const char* what;
    int changer_at, target;
    ObjectId (*to)();
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"one ahead takes the new step", 0, 1, &t_kid_b::object_id, {"changer:step", "b:step", "L:step"}},
      {"one ahead without a step is skipped", 0, 1, &t_placed::object_id, {"changer:step", "L:step"}},
      {"one already visited waits", 1, 0, &t_kid_b::object_id, {"base:step", "changer:step", "L:step"}},
      {"itself waits", 0, 0, &t_kid_b::object_id, {"changer:step", "base:step", "L:step"}},
      {"the last one", 0, 2, &t_kid_b::object_id, {"changer:step", "base:step", "b:step"}},
  };
  for (const Case& c : cases) {
    t_changer::target = c.target;
    t_changer::to = c.to;
    auto h = start([&] {
      std::vector<Placement> placed = {{t_kid_a::object_id(), 0, 0}, {t_logger::object_id(), 0, 0}};
      placed.insert(placed.begin() + c.changer_at, Placement(t_changer::object_id(), 0, 0));
      return std::vector<RoomDef>{room(0, "r0", placed)};
    });
    events().clear();
    h->step();
    std::vector<std::string> steps;
    for (auto& e : events())
      if (e.ends_with(":step")) steps.push_back(e);
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

// What was found by existence and iteration holds while the census stands still: everything
// that changes those answers moves it, and nothing else does.
TEST(World, TheCensusMovesWhenAnInstanceComesGoesChangesOrTurnsActive) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_kid_a::object_id(), 0, 0}})}; });
  World& w = h->world();
  Instance* a = h->find("t_kid_a");
  struct Case {
    const char* what;
    std::function<void()> act;
    bool moves;
  };
  const Case cases[] = {
      {"a step of the frame", [&] { h->step(); }, false},
      {"a field written", [&] { a->x = 40; }, false},
      {"deactivated", [&] { w.deactivate(*a); }, true},
      {"deactivated again", [&] { w.deactivate(*a); }, false},
      {"activated", [&] { w.activate(*a); }, true},
      {"activated again", [&] { w.activate(*a); }, false},
      {"created", [&] { w.create<t_logger>(0, 0); }, true},
      {"changed", [&] { a = &w.change(*a, t_kid_b::object_id()); }, true},
      {"destroyed", [&] { w.destroy(*a); }, true},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = w.census();
    c.act();
    EXPECT_EQ(w.census() != before, c.moves) << c.what;
  }
}

TEST(World, ParentsServeQueriesEventsAndNamedWrites) {
  auto h = start([] {
    return std::vector<RoomDef>{room(0, "r0", {{t_kid_a::object_id(), 0, 0}, {t_kid_b::object_id(), 0, 0}})};
  });
  World& w = h->world();
  EXPECT_EQ(w.count(t_base::object_id()), 2);
  EXPECT_EQ(w.first(t_base::object_id())->object_index(), t_kid_a::object_id());
  events().clear();
  h->step();
  EXPECT_EQ(events(), (std::vector<std::string>{"base:step", "b:step"}));  // a runs its parent's step
  // A write through the family name reaches every member; a read gives the first one's.
  w.each(t_base::object_id(), [](Instance& i) { static_cast<t_base&>(i).destroy_flag = 1; });
  int set = 0;
  w.each(t_base::object_id(), [&](Instance& i) { set += static_cast<t_base&>(i).destroy_flag == 1; });
  EXPECT_EQ(set, 2);
  // Through the names that scripts use.
  EXPECT_EQ(h->field("t_base", "destroy_flag").number(), 1);
  EXPECT_FALSE(h->field("t_logger", "x").valid());  // none exists: no value
  EXPECT_TRUE(ObjectRegistry::get().is_a(t_kid_b::object_id(), t_base::object_id()));
  EXPECT_FALSE(ObjectRegistry::get().is_a(t_base::object_id(), t_kid_b::object_id()));
}

TEST(World, DrawsByDepthThenCreationOrder) {
  auto h = start([] {
    return std::vector<RoomDef>{room(0, "r0",
                                     {{t_kid_a::object_id(), 1, 0},     // depth 5
                                      {t_logger::object_id(), 2, 0},    // depth 0, own draw
                                      {t_base::object_id(), 3, 0},      // depth 0
                                      {t_kid_b::object_id(), 4, 0}})};  // invisible
  });
  Instance* base = h->world().instances()[2];  // the plain t_base (a find would give its child first)
  base->depth = -1;                            // in front
  h->step();
  std::vector<double> xs;
  for (const DrawCall& c : h->renderer().last_frame())
    if (c.kind == DrawCall::Kind::Sprite) xs.push_back(c.x);
  EXPECT_EQ(xs, (std::vector<double>{1, 3}));  // the logger draws itself (no sprite call), b is invisible
  base->depth = 10;
  events().clear();
  h->step();
  xs.clear();
  for (const DrawCall& c : h->renderer().last_frame())
    if (c.kind == DrawCall::Kind::Sprite) xs.push_back(c.x);
  EXPECT_EQ(xs, (std::vector<double>{3, 1}));
}

// The game's painters: the backdrop once between the backgrounds and the first instance,
// `over` right after each instance drawn (not after the invisible one), `front` at the end.
TEST(World, RoomPaintersDrawOverTheBackgroundsAndOverEachInstance) {
  auto h = start([] {
    return std::vector<RoomDef>{room(
        0, "r0", {{t_kid_a::object_id(), 1, 0}, {t_base::object_id(), 3, 0}, {t_kid_b::object_id(), 4, 0}})};
  });
  h->world().backgrounds().push_back({.sprite = h->world().sprite("spr_other")});
  Renderer& r = h->renderer();
  h->world().set_room_painters({.backdrop = [&] { r.draw_rect(-1, 0, 0, 0, c_black, 1, true); },
                                .over = [&](Instance& i) { r.draw_rect(-i.x.v, 0, 0, 0, c_black, 1, true); },
                                .front = [&] { r.draw_rect(-9, 0, 0, 0, c_black, 1, true); }});
  h->step();
  std::vector<double> xs;
  for (const DrawCall& c : h->renderer().last_frame())
    if (c.layer == Layer::Room) xs.push_back(c.x);
  // The background at 0, the backdrop, each instance and its paint over it, the front.
  EXPECT_EQ(xs, (std::vector<double>{0, -1, 1, -1, 3, -3, -9}));
  // With objects marked, `over` comes only after theirs (not after a descendant's).
  std::vector<std::uint8_t> marked(t_base::object_id() + 1);
  marked[t_base::object_id()] = 1;
  h->world().set_room_painters(
      {.over = [&](Instance& i) { r.draw_rect(-i.x.v, 0, 0, 0, c_black, 1, true); }, .over_objects = marked});
  h->step();
  xs.clear();
  for (const DrawCall& c : h->renderer().last_frame())
    if (c.layer == Layer::Room) xs.push_back(c.x);
  EXPECT_EQ(xs, (std::vector<double>{0, 1, 3, -3}));
  h->world().set_room_painters({});
}

TEST(World, PressesReachEveryInstanceUnderThePointer) {
  auto h = start([] {
    return std::vector<RoomDef>{room(0, "r0",
                                     {{t_logger::object_id(), 100, 100},
                                      {t_logger::object_id(), 110, 100},
                                      {t_logger::object_id(), 300, 300}})};
  });
  auto all = h->world().all_of(t_logger::object_id());
  static_cast<t_logger*>(all[0])->tag = "a";
  static_cast<t_logger*>(all[1])->tag = "b";
  static_cast<t_logger*>(all[2])->tag = "c";
  all[1]->visible = false;
  all[1]->image_alpha = 0;
  all[1]->depth = 100;
  // c draws on the interface layer: it is hit in interface coordinates.
  all[2]->gui = true;
  h->world().view_x = 200;
  auto presses = [&] {
    std::vector<std::string> out;
    for (auto& e : events())
      if (e.find("press") != std::string::npos || e.find("release") != std::string::npos) out.push_back(e);
    return out;
  };
  events().clear();
  h->press(105, 100);
  EXPECT_EQ(presses(), (std::vector<std::string>{"a:press", "b:press", "a:gpress", "b:gpress", "c:gpress"}));
  events().clear();
  h->release(105, 100);
  EXPECT_EQ(presses(),
            (std::vector<std::string>{"a:release", "b:release", "a:grelease", "b:grelease", "c:grelease"}));
  events().clear();
  h->press_gui(300, 300);
  EXPECT_EQ(presses()[0], "c:press");
}

TEST(World, RoomChangeRunsAtFrameEndAndFirstAskWins) {
  auto h = start([] {
    RoomDef r1 = room(1, "r1", {{t_kid_a::object_id(), 5, 6}, {t_child::object_id(), 0, 0}});
    r1.instances[0].creation = [](Instance& i) {
      note("placed creation " + std::to_string(static_cast<int>(i.x.v)));
    };
    r1.creation = [] { note("room creation"); };
    return std::vector<RoomDef>{room(0, "r0", {{t_logger::object_id(), 0, 0}}), r1, room(2, "r2")};
  });
  World& w = h->world();
  w.room_goto(1);
  w.room_goto(2);
  EXPECT_EQ(w.room(), 0);
  events().clear();
  h->step();
  EXPECT_EQ(w.room(), 1);
  std::vector<std::string> tail(events().end() - 6, events().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"L:room_end", "L:cleanup", "a:create", "placed creation 5",
                                            "child:create", "room creation"}));
  EXPECT_FALSE(w.exists(t_logger::object_id()));
  EXPECT_TRUE(w.room_goto("r2"));
  EXPECT_FALSE(w.room_goto("nowhere"));
  h->step();
  EXPECT_EQ(w.room(), 2);
  w.game_end();
  h->step();
  EXPECT_TRUE(w.ended());
}

// Fault mended: the placement's scale was set after the create event and overwrote its own.
TEST(World, APlacementsScaleComesBeforeTheCreateEventAndItsCreationCodeAfter) {
  struct Case {
    const char* what;
    double placed_x, placed_y;
    std::function<void(Instance&)> create_sets;
    double xscale, yscale;
  };
  const Case cases[] = {
      {"create sets nothing", 2, 3, {}, 2, 3},
      {"create sets both", 2, 3, [](Instance& i) { i.image_xscale = i.image_yscale = 0.9; }, 0.9, 0.9},
      {"create builds on the placement", 2, 1, [](Instance& i) { i.image_xscale = i.image_xscale * 0.5; }, 1,
       1},
  };
  for (const Case& c : cases) {
    t_placed::on_create = c.create_sets;
    auto h = start([&] {
      Placement p(t_placed::object_id(), 10, 20,
                  [](Instance& i) { note("code sees " + std::to_string(i.image_xscale.v)); });
      p.xscale = c.placed_x;
      p.yscale = c.placed_y;
      return std::vector<RoomDef>{room(0, "r0", {p})};
    });
    Instance* i = h->find("t_placed");
    ASSERT_NE(i, nullptr) << c.what;
    EXPECT_EQ(i->image_xscale, c.xscale) << c.what;
    EXPECT_EQ(i->image_yscale, c.yscale) << c.what;
    EXPECT_EQ(events(), (std::vector<std::string>{"create sees " + std::to_string(c.placed_x),
                                                  "code sees " + std::to_string(c.xscale)}))
        << c.what;
  }
  t_placed::on_create = {};
}

TEST(World, AnimationWrapsAndTellsTheInstance) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_logger::object_id(), 0, 0}})}; });
  Instance* l = h->find("t_logger");
  l->image_speed = 0.5;
  int ends = 0;
  for (int f = 0; f < 16; ++f) {
    events().clear();
    h->step();
    for (auto& e : events()) ends += e == "L:anim";
  }
  EXPECT_EQ(ends, 2);  // 4 frames at half speed: every 8 steps
  EXPECT_EQ(l->image_number(), 4);
}

// Three steps on the 4-frame strip from its first frame, at speeds of every kind of wrap.
TEST(World, AnimationWrapsByAnyTurnForwardsOrBackwards) {
  struct Case {
    double speed, index;
    int wraps;
  };
  const Case cases[] = {
      {.speed = 0.5, .index = 1.5, .wraps = 0}, {.speed = 3, .index = 1, .wraps = 2},
      {.speed = 9, .index = 3, .wraps = 3},     {.speed = -1, .index = 1, .wraps = 1},
      {.speed = -9, .index = 1, .wraps = 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_logger::object_id(), 0, 0}})}; });
    Instance* l = h->find("t_logger");
    l->image_index = 0;
    l->image_speed = c.speed;
    events().clear();
    h->step(3);
    EXPECT_EQ(l->image_index, c.index);
    EXPECT_EQ(std::count(events().begin(), events().end(), "L:anim"), c.wraps);
  }
}

TEST(World, PictureWidthIgnoresScaleAndMirroring) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_logger::object_id(), 0, 0}})}; });
  Instance* l = h->find("t_logger");
  l->image_xscale = -2;
  EXPECT_EQ(l->picture_width(), 32);
  l->sprite_index = kNone;
  EXPECT_EQ(l->picture_width(), 0);
}

struct t_tile : Instance {
  NYLA_OBJECT(t_tile, Instance)
  void step() override { note("tile:step"); }
  void draw() override { note("tile:draw"); }
};
NYLA_DEFINE(t_tile, .sprite = "spr_box")

// A passive instance keeps its events but is neither animated nor drawn and keeps no previous
// place; the instance an object change makes of it is an ordinary one again.
TEST(World, APassiveInstanceIsLeftOutOfThePassesButKeepsItsEvents) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0")}; });
  World& w = h->world();
  Instance& shown = w.create<t_tile>(10, 10);
  Instance& passive = w.create<t_tile>(20, 20);
  w.set_passive(passive);
  events().clear();
  passive.x = 25;
  h->step();
  EXPECT_EQ(events(), (std::vector<std::string>{"tile:step", "tile:step", "tile:draw"}));
  EXPECT_EQ(shown.image_index, 1);
  EXPECT_EQ(passive.image_index, 0);
  EXPECT_EQ(passive.xprevious, 20);
  EXPECT_EQ(count<t_tile>(), 2);

  Instance& changed = w.change(passive, t_logger::object_id());
  static_cast<t_logger&>(changed).tag = "C";
  events().clear();
  h->step();
  EXPECT_EQ(changed.xprevious, 25);
  EXPECT_EQ(changed.image_index, 1);
  EXPECT_NE(std::find(events().begin(), events().end(), "C:draw"), events().end());
}

// Whether few instances go in a frame (looked for one by one) or many (one sweep), those left
// keep every list: each phase, the movement and the draw order; a changed one keeps its place.
TEST(World, RemovedInstancesLeaveEveryListAndTheRestKeepTheirOrder) {
  for (int gone : {1, 4, 7, 8, 13}) {
    SCOPED_TRACE(gone);
    auto h = start([] { return std::vector<RoomDef>{room(0, "r0")}; });
    World& w = h->world();
    constexpr int kMany = 16;
    std::vector<Instance*> made;
    for (int k = 0; k < kMany; ++k) {
      auto& l = w.create<t_logger>(k * 10, 0);
      l.tag = std::to_string(k);
      l.depth = k % 3;
      l.set_hspeed(1);
      made.push_back(&l);
    }
    h->step();
    // Every other one from the second, the last ones too when many go; the first is changed.
    std::vector<int> left;
    for (int k = 1, n = 0; k < kMany; ++k) {
      const bool goes = n < gone && (k % 2 == 1 || gone > kMany / 2);
      if (goes) {
        w.destroy(*made[k]);
        ++n;
      } else {
        left.push_back(k);
      }
    }
    w.change(*made[0], t_child::object_id());
    for (int frame = 0; frame < 2; ++frame) {
      events().clear();
      h->step();
      std::vector<std::string> steps, draws, want_steps{"child:step"}, want_draws;
      for (const std::string& e : events()) {
        if (e.ends_with(":step")) steps.push_back(e);
        if (e.ends_with(":draw")) draws.push_back(e);
      }
      for (int k : left) want_steps.push_back(std::to_string(k) + ":step");
      for (int depth = 2; depth >= 0; --depth)
        for (int k : left)
          if (k % 3 == depth) want_draws.push_back(std::to_string(k) + ":draw");
      EXPECT_EQ(steps, want_steps);
      EXPECT_EQ(draws, want_draws);
    }
    for (int k : left) EXPECT_EQ(made[k]->x, k * 10 + 3);
    EXPECT_EQ(w.count(t_logger::object_id()), static_cast<int>(left.size()));
  }
}

// What it found stands until instances come or go, are changed, put aside or brought back.
TEST(World, FirstOfEachFindsAgainWhenTheCensusMoves) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0")}; });
  World& w = h->world();
  const ObjectId objects[] = {t_tile::object_id(), t_child::object_id()};
  FirstOfEach first;
  auto found = [&] {
    std::vector<std::pair<ObjectId, Instance*>> out;
    for (const FirstOfEach::Found& f : first.in(objects)) out.emplace_back(f.object, f.instance);
    return out;
  };
  using Seen = std::vector<std::pair<ObjectId, Instance*>>;
  EXPECT_EQ(found(), Seen{});
  Instance& child = w.create<t_child>(0, 0);
  Instance& tile = w.create<t_tile>(0, 0);
  EXPECT_EQ(found(), (Seen{{t_tile::object_id(), &tile}, {t_child::object_id(), &child}}));
  w.deactivate(tile);
  EXPECT_EQ(found(), (Seen{{t_child::object_id(), &child}}));
  w.activate(tile);
  Instance& now_tile = w.change(child, t_tile::object_id());  // older than the tile: first now
  EXPECT_EQ(found(), (Seen{{t_tile::object_id(), &now_tile}}));
  w.destroy(now_tile);
  EXPECT_EQ(found(), (Seen{{t_tile::object_id(), &tile}}));
}

// An object's census moves for its own instances and its children's, and when a room is left;
// never for other objects' instances.
TEST(World, AnObjectsCensusMovesOnlyForItsFamily) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0"), room(1, "r1")}; });
  World& w = h->world();
  const std::array<ObjectId, 3> objects{t_base::object_id(), t_kid_a::object_id(), t_tile::object_id()};
  Instance* kid = nullptr;
  Instance* tile = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::array<bool, 3> moves;  // the base's, the child's, the other object's
  };
  const Step steps[] = {
      {"a child made", [&] { kid = &w.create<t_kid_a>(0, 0); }, {true, true, false}},
      {"another object's made", [&] { tile = &w.create<t_tile>(0, 0); }, {false, false, true}},
      {"the child put aside", [&] { w.deactivate(*kid); }, {true, true, false}},
      {"and brought back", [&] { w.activate(*kid); }, {true, true, false}},
      {"changed into its sibling", [&] { kid = &w.change(*kid, t_kid_b::object_id()); }, {true, true, false}},
      {"the sibling moved", [&] { kid->x = 5; }, {false, false, false}},
      {"the other gone", [&] { w.destroy(*tile); }, {false, false, true}},
      {"the room left", [&] { h->room("1"); }, {true, true, true}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    std::array<std::uint64_t, 3> before{};
    for (std::size_t k = 0; k < objects.size(); ++k) before[k] = w.census(objects[k]);
    s.act();
    for (std::size_t k = 0; k < objects.size(); ++k)
      EXPECT_EQ(w.census(objects[k]) != before[k], s.moves[k]) << k;
  }
}

}  // namespace
}  // namespace nyla::test
