// A room made of rows only, as a scene's room file is: two hot spots, a timeline (a cue
// list) and a figure chain, placed after what every playable room holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/game.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/core/room_content.hpp"
#include "game/core/rooms.hpp"
#include "game/interface/hotspot.hpp"
#include "game/scenes/framework/cue_actions.hpp"
#include "game/scenes/framework/figure.hpp"
#include "game/scenes/framework/timeline.hpp"
#include "tests/game/edited_game.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

// The rows and the clicks share these places. The standing place is away from the gate, so the
// girl's arrival can be told from the position of the gate itself.
constexpr double kGateX = 300, kGateY = 200, kSignX = 650, kSignY = 200;
constexpr double kStandX = 400, kStandY = 350;
constexpr int kBerry = 85;

// The sign speaks only once the story has opened it; the gate closes it again.
bool sign_open() { return g.boaty == 5; }
// Any value other than 5 closes the sign; the test looks for this 0 as proof that the item's
// effect ran.
void close_sign(hotspot&) { g.boaty = 0; }

// The gate makes the girl walk to its standing place before it answers, and sane_or_insane picks
// its state: label 5 when sane, 93 when insane. The berry gets thought 43 in place of the state's
// own. The sign answers where she stands, but only while sign_open holds.
const HotspotDef kSpots[] = {
    {.object = "fx_row_gate",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .x = kGateX,
     .y = kGateY,
     .id = 31,
     .xx = kStandX,
     .yy = kStandY,
     .eye_x = kGateX,
     .eye_y = 150,
     .facing = 180,
     .state = sane_or_insane,
     .states = {HotspotState{.label = 5, .thoughts = {42}}, HotspotState{.label = 93, .thoughts = {226}}},
     .accepts = {AcceptedItem{.item = kBerry, .thought = 43, .effect = close_sign}}},
    {.object = "fx_row_sign",
     .defaults = {.sprite = "spr_menu_stub_button"},
     .x = kSignX,
     .y = kSignY,
     .kind = HotspotKind::Immediate,
     .active = sign_open,
     .states = {HotspotState{.label = 8, .thoughts = {226, 227}}}},
};
NYLA_ROWS(hotspot, kSpots)

// A spark plays once, becomes a glow, and the glow holds its last frame.
const FigureRow kSpark[] = {
    {.object = "fx_row_spark", .sprite = "spr_sprauk", .speed = 1, .next = "fx_row_glow"},
    {.object = "fx_row_glow", .sprite = "spr_nyla_stand", .speed = 0.5},
};
NYLA_ROWS(figure, kSpark)

constexpr int kSignOpens = 60, kSparkAt = 90;
// Frames are counted from the room's start: at 60 the sign opens, at 90 the spark appears. The gap
// lets the two be tested apart.
const TimelineRow kStory[] = {
    {.object = "fx_row_story",
     .cues = {{kSignOpens, [](Instance&) { g.boaty = 5; }}, {kSparkAt, spawn_at("fx_row_spark", 500, 300)}}},
};
NYLA_ROWS(timeline, kStory)

RoomContent row_room() { return {.placed = placed_rows(kSpots, kStory), .blockers = floor_band(18, 24)}; }

void add_row_room(const World& w, std::vector<RoomDef>& rooms) {
  // The list's size before the push is the index the new room will get, which keeps code and index
  // equal.
  RoomDef r = playable_room(w, row_room(), static_cast<int>(rooms.size()), "fx_rowroom");
  // The room has no picture of its own, so it borrows the one of portroom.
  r.backgrounds = rooms[code(Rm::portroom)].backgrounds;
  rooms.push_back(std::move(r));
}

struct RowRoom {
  RowRoom() : h(test::edited(add_row_room)) {
    h.room("fx_rowroom");
    // Taken right after entry, so that frames() can be compared directly with the cue times.
    start = h.world().frame_count();
    g.hideinv = 1;
  }
  Harness h;
  std::uint64_t start = 0;  // the frame the room began in
  int frames() { return static_cast<int>(h.world().frame_count() - start); }
  hotspot& spot(const char* name) { return static_cast<hotspot&>(*h.find(name)); }
  // The label shown with the pointer resting over a place.
  double label_over(double x, double y) {
    h.move(x, y);
    // The label is worked out during a step, so moving the pointer alone would leave the previous
    // one in g.item4.
    h.step();
    return g.item4.v;
  }
};

TEST(RowRoom, ItsRowsArePlacedInTableOrderAfterWhatEveryPlayableRoomHolds) {
  RowRoom r;
  std::vector<std::string> order;
  for (const Placement& p : r.h.world().room_def().instances)
    order.push_back(ObjectRegistry::get().info(p.object).name);
  ASSERT_GE(order.size(), 12u);
  EXPECT_EQ(order.front(), "obj_gameplay");
  EXPECT_EQ(order[1], "player_parent") << "a room without a controller places none";
  // A missing name gives the list's size. The checks for direct neighbours below fail in that
  // case, though the comparison with the pill bottle alone would pass.
  const auto at = [&](const char* name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  EXPECT_LT(at("obj_pillbottle"), at("fx_row_gate"));
  EXPECT_EQ(at("fx_row_gate") + 1, at("fx_row_sign"));
  EXPECT_EQ(at("fx_row_sign") + 1, at("fx_row_story"));
  EXPECT_EQ(std::count(order.begin(), order.end(), "obj_gridblockhigh"), 1);
  EXPECT_EQ(r.spot("fx_row_gate").x, kGateX);
  EXPECT_TRUE(r.spot("fx_row_sign").is<hotspot>());
}

TEST(RowRoom, AWalkToRowAnswersByItsStateAndTakesItsItem) {
  RowRoom r;
  r.h.step(15);
  EXPECT_EQ(r.label_over(kGateX, kGateY), 5);
  // Changed while the room runs: the same gate must give the other label in the next frame, so its
  // state is not fixed at creation.
  g.insanemode = 1;
  EXPECT_EQ(r.label_over(kGateX, kGateY), 93) << "the insane state's label";
  r.h.click(kGateX, kGateY);
  // The click marks the gate by its id at once, but the thought comes only when she has arrived at
  // x 400.
  EXPECT_EQ(g.clicked, 31);
  ASSERT_TRUE(r.h.until([] { return g.message4 == 226; }, 300)) << "the girl never arrived";
  EXPECT_EQ(the<player_parent>()->xv, kStandX);

  g.insanemode = 0;
  // The sign is opened by hand so that its closing can be seen, and the lines below put the berry
  // in use. She already stands at the gate, so 60 frames are enough where the first walk was given
  // 300.
  g.boaty = 5;
  g.marked = kBerry;
  g.use4 = g.useswitch4 = 1;
  g.equip4 = kBerry;
  g.message4 = 0;
  r.h.click(kGateX, kGateY);
  ASSERT_TRUE(r.h.until([] { return g.message4 == 43; }, 60));
  EXPECT_EQ(g.use4, 0);
  EXPECT_EQ(g.boaty, 0) << "the item's effect ran";
}

TEST(RowRoom, TheTimelineOpensTheSignOnItsFrameAndTheSignAnswersOnlyThen) {
  RowRoom r;
  r.h.step(20);
  EXPECT_EQ(r.label_over(kSignX, kSignY), 0) << "inactive: no label";
  r.h.click(kSignX, kSignY);
  EXPECT_EQ(g.message4, 0) << "inactive: no answer";
  ASSERT_TRUE(r.h.until([] { return g.boaty == 5; }, 100));
  // The run stops in the very frame the cue fires, so the count must be exactly 60.
  EXPECT_EQ(r.frames(), kSignOpens) << "opened on its cue";
  EXPECT_EQ(r.label_over(kSignX, kSignY), 8);
  r.h.click(kSignX, kSignY);
  // The first of the sign's two thoughts, there straight after the click, with no step or walk
  // between.
  EXPECT_EQ(g.message4, 226);
}

TEST(RowRoom, TheFigureChainPlaysItsPictureBecomesTheNextAndHoldsTheLast) {
  RowRoom r;
  ASSERT_TRUE(r.h.until([] { return exists_named("fx_row_spark"); }, 200));
  EXPECT_EQ(r.frames(), kSparkAt) << "spawned on its cue";
  // Kept to show that the spark turns into the glow in place, with the same id and position, and
  // is not replaced by a new instance.
  const InstanceId id = r.h.find("fx_row_spark")->id();
  r.h.step(2);  // its four pictures, the first step already in its creation frame
  EXPECT_TRUE(exists_named("fx_row_spark"));
  r.h.step();
  Instance* glow = r.h.find("fx_row_glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_FALSE(exists_named("fx_row_spark"));
  EXPECT_EQ(glow->id(), id) << "the same instance, changed";
  EXPECT_EQ(glow->x, 500);
  // At half a picture a frame, 12 steps would carry the index to 6; it stops at 5 with speed 0.
  // Ten further steps would add five pictures if it still ran.
  r.h.step(12);
  EXPECT_EQ(glow->image_index, 5);
  EXPECT_EQ(glow->image_speed, 0);
  r.h.step(10);
  EXPECT_TRUE(exists_named("fx_row_glow")) << "the last state stays";
  EXPECT_EQ(glow->image_index, 5);
}

}  // namespace
}  // namespace nyla::game
