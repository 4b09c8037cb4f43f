#include <gtest/gtest.h>

#include "engine/world/cues.hpp"
#include "tests/engine/world_fixture.hpp"

namespace nyla::test {
namespace {

// A class whose objects are rows: each row names its object and carries its words.
struct SpeakerRow {
  const char* object;
  const char* word;
  ObjectDefaults defaults{};
};

struct t_speaker : Instance {
  NYLA_OBJECT(t_speaker, Instance)
  void step() override {
    note(std::string(object_name()) + ":" + (row<SpeakerRow>() ? row<SpeakerRow>()->word : "-"));
  }
};
NYLA_DEFINE(t_speaker)

const SpeakerRow kSpeakers[] = {
    {.object = "t_speaker_ann", .word = "hello"},
    {.object = "t_speaker_bob", .word = "bye", .defaults = {.depth = 7}},
};
NYLA_ROWS(t_speaker, kSpeakers)

TEST(ObjectRows, EachRowIsAnObjectOfItsClassWithItsRow) {
  const auto& reg = ObjectRegistry::get();
  const ObjectId ann = reg.find("t_speaker_ann"), bob = reg.find("t_speaker_bob");
  ASSERT_NE(ann, kNoObject);
  ASSERT_NE(bob, kNoObject);
  EXPECT_TRUE(reg.is_a(ann, t_speaker::object_id()));
  EXPECT_EQ(reg.info(bob).defaults.depth, 7);

  auto h = start([=] {
    return std::vector<RoomDef>{room(0, "r0", {{t_speaker::object_id(), 0, 0}, {ann, 0, 0}, {bob, 0, 0}})};
  });
  events().clear();
  h->step();
  EXPECT_EQ(events(), (std::vector<std::string>{"t_speaker:-", "t_speaker_ann:hello", "t_speaker_bob:bye"}));
  // A query on the class includes its rows' objects; a query on a row object only its own.
  EXPECT_EQ(h->world().count(t_speaker::object_id()), 3);
  EXPECT_EQ(h->world().count(ann), 1);

  // Changing to a row object takes that row.
  Instance* a = h->world().first(ann);
  h->world().change(*a, bob);
  events().clear();
  h->step();
  EXPECT_EQ(events(), (std::vector<std::string>{"t_speaker:-", "t_speaker_bob:bye", "t_speaker_bob:bye"}));
}

// --- cue lists ---------------------------------------------------------------------

struct t_cued : Instance {
  NYLA_OBJECT(t_cued, Instance)
  CuePlayer cues;
  void alarm(int n) override {
    if (cues.alarm(*this, n)) return;
    note("other alarm " + std::to_string(n));
  }
};
NYLA_DEFINE(t_cued)

CueAction mark(std::string what) {
  return [what](Instance&) { note(what + "@" + std::to_string(world().frame_count())); };
}

const Cue kSecond[] = {{0, mark("second starts")}, {2, mark("second ends")}};
const Cue kFirst[] = {
    {0, mark("a")},     {3, mark("b")},
    {3, mark("c")},     {5, [](Instance& self) { static_cast<t_cued&>(self).cues.start(self, kSecond, 3); }},
    {9, mark("never")},
};

TEST(CueLists, CuesRunAfterTheirFramesInOrderAndAListCanHandOver) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_cued::object_id(), 0, 0}})}; });
  auto* c = static_cast<t_cued*>(h->find("t_cued"));
  events().clear();
  const auto f0 = h->world().frame_count();
  c->alarm_at(4) = 2;  // another alarm of the owner still reaches it
  c->cues.start(*c, kFirst, 3);
  EXPECT_TRUE(c->cues.running());
  h->step(12);
  auto at = [&](std::string w, int f) { return w + "@" + std::to_string(f0 + f); };
  EXPECT_EQ(events(), (std::vector<std::string>{at("a", 0), "other alarm 4", at("b", 3), at("c", 3),
                                                at("second starts", 5), at("second ends", 7)}));
  EXPECT_FALSE(c->cues.running());
}

// A wait holds the list from its own frame until the owner's `ready` is set; the cues after
// it count their frames from the frame it ran.
struct t_waiter : t_cued {
  NYLA_OBJECT(t_waiter, t_cued)
  bool ready = false;
};
NYLA_DEFINE(t_waiter)
bool ready(Instance& self) { return static_cast<t_waiter&>(self).ready; }

const Cue kWaiting[] = {
    {.frame = 2, .act = mark("before")},  {.frame = 4, .act = mark("waited"), .until = ready},
    {.frame = 0, .act = mark("with it")}, {.frame = 3, .act = mark("after")},
    {.frame = 0, .until = ready},  // holds at once: no frame lost
    {.frame = 1, .act = mark("last")},
};

TEST(CueLists, AWaitingCueRunsOnceItsConditionHoldsAndLaterFramesCountFromThere) {
  struct Case {
    const char* name;
    int ready_at;  // the frame the condition starts to hold (set before the alarms run)
    int waited_at;
  };
  for (const Case c :
       {Case{"holds early: runs on its own frame", 0, 4}, Case{"holds late: runs when it holds", 9, 9}}) {
    auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_waiter::object_id(), 0, 0}})}; });
    auto* w = static_cast<t_waiter*>(h->find("t_waiter"));
    events().clear();
    const auto f0 = h->world().frame_count();
    w->cues.start(*w, kWaiting, 3);
    for (int f = 1; f <= 20; ++f) {
      w->ready = f >= c.ready_at;
      h->step();
      if (f == 6 && c.ready_at > 6) {
        EXPECT_TRUE(w->cues.waiting()) << c.name;
      }
    }
    auto at = [&](std::string what, int f) { return what + "@" + std::to_string(f0 + f); };
    EXPECT_EQ(events(), (std::vector<std::string>{at("before", 2), at("waited", c.waited_at),
                                                  at("with it", c.waited_at), at("after", c.waited_at + 3),
                                                  at("last", c.waited_at + 4)}))
        << c.name;
    EXPECT_FALSE(w->cues.running()) << c.name;
  }
}

TEST(CueLists, StopDisarmsTheAlarm) {
  auto h = start([] { return std::vector<RoomDef>{room(0, "r0", {{t_cued::object_id(), 0, 0}})}; });
  auto* c = static_cast<t_cued*>(h->find("t_cued"));
  c->cues.start(*c, kFirst, 3);
  events().clear();
  c->cues.stop(*c);
  h->step(10);
  EXPECT_TRUE(events().empty());
  EXPECT_LE(c->alarm_at(3), 0);
}

}  // namespace
}  // namespace nyla::test
