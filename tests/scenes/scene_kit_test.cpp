// The scene kit on its fixture room: rows placed in their order with the talk's window last,
// hot-spot rows with a pose per thought and the items they take, a talk a hot spot opens, and
// a sequence whose cues wait for a figure, a walk, a line and a value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/room_content.hpp"
#include "game/core/rooms.hpp"
#include "game/interface/hud.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/ship_dadera.hpp"
#include "game/scenes/framework/story_entry.hpp"
#include "tests/scenes/fixture_room.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game::test {
namespace {

// The opening plays on a first visit (`secondplay` 0); later visits leave the room still.
const Story kLater{{"secondplay", 1}};

struct FixtureScene : Scene {
  explicit FixtureScene(const Story& story = kLater) : Scene(with_fixture_room()) {
    enter(kFixtureRoom, story);
    g.hideinv = 1;
  }
};

TEST(SceneKit, TheRoomsRowsComeAfterWhatEveryRoomHoldsAndItsTalksWindowAfterThem) {
  FixtureScene s;
  std::vector<std::string> order;
  for (const Placement& p : s.h.world().room_def().instances)
    order.push_back(ObjectRegistry::get().info(p.object).name);
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(order[1], "fxs_save") << "the controller right after the gameplay controller";
  const auto gate = std::find(order.begin(), order.end(), "fxs_gate");
  ASSERT_LE(gate + 9, order.end());
  EXPECT_EQ(std::vector<std::string>(gate, gate + 9),
            (std::vector<std::string>{"fxs_gate", "fxs_bell", "fxs_strand", "obj_dialogwin",
                                      "obj_mininylaface", "obj_diaA", "obj_diaB", "fxs_A", "fxs_B"}));
}

// Only the forest's clearings hide the bottle while the girl has no pills; a room whose row
// says nothing leaves it to the interface.
TEST(SceneKit, ARoomsRowLeavesThePillBottleAloneUnlessItNamesARule) {
  FixtureScene s({{"secondplay", 1}, {"haspills", 2}});
  s.wait(3);
  const obj_pillbottle* bottle = the<obj_pillbottle>();
  ASSERT_NE(bottle, nullptr);
  EXPECT_EQ(bottle->image_alpha, 1);
}

TEST(SceneKit, HotSpotRowsAnswerWithAPosePerThoughtAndTakeTheirItems) {
  struct Case {
    const char* name;
    double insane;
    const char* spot;
    int presses;  // the last one's answer counts
    int item;     // in hand for the last press (0: none)
    int thought;
    const char* pose;  // the girl's object after the answer
  };
  const Case cases[] = {
      {.name = "walked to, first thought",
       .insane = 0,
       .spot = "fxs_gate",
       .presses = 1,
       .item = 0,
       .thought = 10,
       .pose = "obj_nyla_wonder"},
      {.name = "walked to, second thought, its own pose",
       .insane = 0,
       .spot = "fxs_gate",
       .presses = 2,
       .item = 0,
       .thought = 11,
       .pose = "obj_nyla_sad"},
      {.name = "the insane state's thought and pose",
       .insane = 1,
       .spot = "fxs_gate",
       .presses = 1,
       .item = 0,
       .thought = 221,
       .pose = "obj_nyla_unsure"},
      {.name = "an item it takes",
       .insane = 0,
       .spot = "fxs_gate",
       .presses = 1,
       .item = kBucket,
       .thought = 13,
       .pose = "obj_nyla_blink"},
      {.name = "an item it refuses: the refusal's pose",
       .insane = 0,
       .spot = "fxs_gate",
       .presses = 1,
       .item = kKnife,
       .thought = 0,
       .pose = "obj_nyla_pickup"},
      {.name = "a strand answers at once",
       .insane = 0,
       .spot = "fxs_strand",
       .presses = 1,
       .item = 0,
       .thought = 226,
       .pose = "obj_nyla_shun"},
  };
  for (const Case& c : cases) {
    FixtureScene s({{"secondplay", 1}, {"insanemode", c.insane}});
    for (int i = 1; i <= c.presses; ++i) {
      if (i == c.presses && c.item) s.hold(c.item);
      g.message4 = 0;
      const bool walked = std::string_view(c.spot) == "fxs_strand" ? s.press(c.spot) : s.walk_to(c.spot);
      ASSERT_TRUE(walked) << c.name;
      s.wait(8);
    }
    if (c.thought) {
      EXPECT_EQ(s.thought(), c.thought) << c.name;
    } else {
      EXPECT_EQ(g.nowork, 1) << c.name << ": the refusal remark";
    }
    EXPECT_TRUE(s.until([&] { return s.shows(c.pose); }, 5)) << c.name;
    EXPECT_EQ(g.boaty == 5, c.item == kBucket) << c.name << ": the taken item's effect";
  }
}

TEST(SceneKit, AHotSpotsRowOpensItsTalkAndARoomsOwnRowMovesItOn) {
  FixtureScene s;
  ASSERT_TRUE(s.walk_to("fxs_bell"));
  EXPECT_EQ(s.line("fxscene", Side::Other), 2);
  EXPECT_EQ(g.hideall, 1);
  // The room's row makes line 2 a step: no marker, the girl's line 2 comes by itself.
  bool marker = false;
  ASSERT_TRUE(s.until(
      [&] {
        marker = marker || s.shows("fxs_close");
        return s.line("fxscene", Side::Girl) == 2;
      },
      120));
  EXPECT_FALSE(marker) << "a step line shows no marker";
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.until([] { return g.hideall == 0; }, 10)) << "the end gives the interface back";
}

TEST(SceneKit, ASequencesCuesWaitForAFigureAWalkALineAndAValue) {
  FixtureScene s({{"secondplay", 0}});
  const FixtureLog& log = fixture_log();
  // The wave, 4 pictures played backward one every 2 frames after a first wait of 4, ends one
  // step after its first picture; the bow then steps its 6 pictures one a frame.
  ASSERT_TRUE(s.until([&] { return log.after_wave >= 0; }, 200));
  EXPECT_EQ(log.wave_made - log.started, kSequenceStarts);
  EXPECT_EQ(log.wave_ended - log.wave_made, 4 + 2 * 3);
  EXPECT_EQ(log.bows, 1);
  EXPECT_EQ(log.bow_held - log.wave_ended, 6);
  ASSERT_TRUE(s.until([&] { return log.after_walk >= 0; }, 200));
  EXPECT_TRUE(s.shows("obj_nyla_blink")) << "the walk became the girl";
  // The line waits for the press that ends it; the value for the gate to take the bucket.
  ASSERT_TRUE(s.until([&] { return s.line("fxscene", Side::Other) == 1; }, 5));
  ASSERT_TRUE(s.until([] { return the<talk_marker>() && the<talk_marker>()->click == 1; }, 300));
  // The frame an outcome came in: the one just played.
  const auto last_frame = [&] { return static_cast<long>(s.h.world().frame_count()); };
  s.h.press(600, 300);
  ASSERT_GE(s.frames_until([] { return line_no("fxscene", Side::Other) == 0; }, 10), 0);
  const long line_gone = last_frame();
  s.h.release(600, 300);
  s.wait(2);
  EXPECT_LT(log.after_value, 0) << "the value does not hold yet";
  s.hold(kBucket);
  ASSERT_TRUE(s.press("fxs_gate"));
  ASSERT_GE(s.frames_until([] { return g.boaty == 5; }, 300), 0) << "the bucket rings the bell";
  const long value_set = last_frame();
  ASSERT_TRUE(s.until([&] { return log.after_value >= 0; }, 5));

  struct Wait {
    const char* kind;
    long event, cue;
  };
  for (const Wait& w :
       {Wait{"a figure's end", log.bow_held, log.after_wave},
        Wait{"a walk's end", log.walk_ended, log.after_walk}, Wait{"a line's end", line_gone, log.after_line},
        Wait{"a global's value", value_set, log.after_value}}) {
    ASSERT_GE(w.event, 0) << w.kind;
    EXPECT_EQ(w.cue - w.event, 1) << w.kind << ": the cue runs in the frame after";
  }
}

// The girl and her tracker stand where the room's row places them (a close view keeps her
// out of sight), and in the middle of the floor by default.
TEST(SceneKit, ARoomPlacesTheGirlWhereItsRowSays) {
  Harness h;
  h.prepare();
  const struct {
    GirlPlace girl;
    double x, y;
  } cases[] = {{GirlPlace{}, 427, 360}, {GirlPlace{.x = -200, .y = 300}, -200, 300}};
  for (const auto& c : cases) {
    RoomContent content{.code = Rm::arcaderoom, .girl = c.girl};
    const RoomDef room = playable_room(h.world(), content, code(Rm::arcaderoom), "arcaderoom");
    int placed = 0;
    for (const Placement& p : room.instances) {
      const std::string& name = ObjectRegistry::get().info(p.object).name;
      if (name != "player_parent" && name != "obj_player") continue;
      ++placed;
      EXPECT_EQ(p.x, c.x) << name;
      EXPECT_EQ(p.y, c.y) << name;
    }
    EXPECT_EQ(placed, 2);
  }
}

TEST(SceneKit, ARoomsOwnSongStartsOnEntryAtTheMusicVolumeAndGoesOnAcrossEntries) {
  FixtureScene s;
  const SoundId song = world().sound("m_phil");
  EXPECT_TRUE(s.h.audio().is_playing(song));
  EXPECT_EQ(s.h.audio().gain(song), g.musicvol);
  EXPECT_EQ(s.h.plays("m_phil"), 1);
  s.h.write_ini("Vey", "music_vol", "0.7");
  s.enter(kFixtureRoom, kLater);
  EXPECT_EQ(s.h.plays("m_phil"), 1) << "playing already: it goes on";
  EXPECT_EQ(s.h.audio().gain(song), 0.7);
}

TEST(SceneKit, AnArrivalTalkHidesTheScreenHoldsTheCatAndSpeaksAtTheControllersPoint) {
  FixtureScene s({{"secondplay", kArrivalStory}});  // entered 6 frames ago
  EXPECT_TRUE(s.shows("obj_longerfadein"));
  EXPECT_EQ(g.hideall, 1) << "from the entry's second frame";
  EXPECT_EQ(cat_controller()->state, "STATIST");
  const int speaks = s.frames_until([] { return line_no("fxscene", Side::Girl) == 2; }, 200);
  EXPECT_EQ(speaks + 6, kArrivalHides + kArrivalSpeaks);
  const Instance* line = line_of("fxscene", Side::Girl);
  const Instance* controller = s.h.find("fxs_save");
  EXPECT_EQ(line->x, controller->x);
  EXPECT_EQ(line->y, controller->y);
  EXPECT_TRUE(s.until([&] { return s.shows("obj_nyla_gugga"); }, 3));
}

TEST(SceneKit, AnArrivalCanPlayTheRoomsSequenceAndAFadingWalkGoesOnUnseen) {
  FixtureScene s({{"secondplay", kRingStory}});
  ASSERT_TRUE(s.walk_to("fxs_bell"));
  EXPECT_EQ(s.line("fxscene", Side::Other), 0) << "the later state plays, it does not talk";
  Instance* walk = s.h.find("fxs_fadewalk");
  ASSERT_NE(walk, nullptr);
  const double start_x = walk->x;
  s.wait(4);
  EXPECT_EQ(walk->image_alpha, 0);
  s.wait(2);
  EXPECT_TRUE(s.shows("fxs_fadewalk")) << "unseen, it still walks";
  EXPECT_LT(walk->x, start_x);
}

// A path of the rooms' design is found by its name, and no name finds nothing.
TEST(SceneKit, APathOfTheRoomsDesignIsFoundByName) {
  FixtureScene s;
  const PathId way = path_named("vuvar_path");
  ASSERT_NE(way, kNone);
  const Path* p = world().path(way);
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->points().empty());
  EXPECT_EQ(p->points()[0].x, 0) << "a way run from where it stands starts at 0,0";
  EXPECT_EQ(p->points()[0].y, 0);
  EXPECT_EQ(path_named("no_such_path"), kNone);
  EXPECT_EQ(path_named(""), kNone);
}

// Dadera's walk on board ends as its creator asked: his engine-room talk where he stops, the
// visit's end with the screen given back, or a fade by the door, opening the upper rooms.
TEST(SceneKit, DaderasWalkEndsAsItsCreatorAsked) {
  struct Case {
    DaderaWalkEnd end;
    double pc, openattic, hideall;  // after the walk (pc saved where it is saved)
    int line;                       // his It2 line it leaves (0: none)
  };
  const Case cases[] = {
      {DaderaWalkEnd::TalksInEngineRoom, 20, 0, 1, 22},
      {DaderaWalkEnd::LeavesEngineRoom, 21, 0, 0, 0},
      {DaderaWalkEnd::FadesOut, 20, 0, 1, 0},
      {DaderaWalkEnd::OpensUpperRooms, 23, 20, 0, 0},
  };
  for (const Case& c : cases) {
    const int end = static_cast<int>(c.end);
    FixtureScene s({{"secondplay", 1}, {"pc", 20}});
    g.hideall = 1;
    obj_engit_walk& w = dadera_walk(500, 350, 300, 350, 4, c.end);
    const InstanceId id = w.id();
    bool faded = false;
    ASSERT_TRUE(s.until(
        [&] {
          const Instance* now = world().find(id);
          faded = faded || (now && now->image_alpha < 1);
          return !now;
        },
        120))
        << end;
    const bool fades = c.end == DaderaWalkEnd::FadesOut || c.end == DaderaWalkEnd::OpensUpperRooms;
    EXPECT_EQ(faded, fades) << end;
    s.wait(3);
    EXPECT_EQ(g.pc, c.pc) << end;
    EXPECT_EQ(g.openattic, c.openattic) << end;
    EXPECT_EQ(g.hideall, c.hideall) << end;
    EXPECT_EQ(s.line("It2", Side::Other), c.line) << end;
    if (c.end == DaderaWalkEnd::LeavesEngineRoom) {
      EXPECT_EQ(ini_number(s.h, "save", "pc"), 21) << "saved";
    }
    EXPECT_GE(s.h.plays("snd_daderametalwalk"), 1) << end << ": his steps on the metal";
  }
}

}  // namespace
}  // namespace nyla::game::test
