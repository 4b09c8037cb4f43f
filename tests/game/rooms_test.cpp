/*
 * Checks the room table against its rules, then the rooms as they run. The table tests walk the
 * list of rooms and the content rows, comparing codes, names, backgrounds, controllers and
 * placements. The running tests enter rooms through a harness and follow the save file through
 * entry, leaving, continuing and starting anew. Where rooms or stored values are tried in turn,
 * each gets a new harness, so that the progress of one cannot reach the next.
 */
#include "game/core/rooms.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/core/globals.hpp"
#include "game/core/room_content.hpp"
#include "game/core/room_controller.hpp"
#include "game/core/save.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

using test::ini_number;

TEST(Rooms, EveryRoomHasItsIndexAsCodeAUniqueNameAndABackgroundOfItsSize) {
  Harness h;
  h.room("mainmenu");
  const auto& rooms = h.world().rooms();
  std::set<std::string> names;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const RoomDef& r = rooms[i];
    // A room's code is used as its index in the list, so a row put in the wrong place would send
    // stored codes to other rooms.
    EXPECT_EQ(r.code, static_cast<int>(i)) << r.name;
    EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice";
    // Asserted and not merely expected, because the next line reads the first background.
    ASSERT_GE(r.backgrounds.size(), 1u) << r.name;
    const SpriteInfo* bg = h.sprites().get(r.backgrounds[0].sprite);
    ASSERT_NE(bg, nullptr) << r.name << " has no background row";
    EXPECT_EQ(bg->name, "bg_" + r.name);
    EXPECT_EQ(bg->width, r.width) << r.name;
    EXPECT_EQ(bg->height, r.height) << r.name;
  }
  // The fixed room codes, and the rooms entered by name only on other numbers.
  const std::pair<int, const char*> coded[] = {
      {0, "ini_room"},     {6, "nylahomeroom"}, {10, "portroom"},    {14, "upshiprum"}, {15, "cockpitroom"},
      {22, "pupshowroom"}, {23, "crashsite"},   {26, "nylahomeout"}, {31, "incarbig"},
  };
  for (const auto& [code, name] : coded) EXPECT_EQ(h.world().room_index(name), code) << name;
  for (const char* name : {"inloadroom", "spraukrum", "mainmenu", "options", "roomch4p1", "roomch4p2",
                           "Cut_Crash", "Cut_Finale", "nextor", "endcreds"}) {
    const int index = h.world().room_index(name);
    ASSERT_GE(index, 0) << name;
    // Continue enters a stored code when it is playable, and 0 belongs to ini_room. A room entered
    // by name only must therefore have an index outside both.
    EXPECT_FALSE(index == 0 || is_playable_code(index)) << name << " takes a room code";
  }
}

// The window session of the speed figures goes through the room list as it stands, in its order.
TEST(Rooms, TheWindowSessionScriptEntersEveryRoomInTheListsOrder) {
  Harness h;
  h.room("mainmenu");
  std::vector<std::string> rooms, entered;
  for (const RoomDef& r : h.world().rooms()) rooms.push_back(r.name);
  std::ifstream script(std::string(NYLA_SOURCE_DIR) + "/bench/every_room.nyla");
  ASSERT_TRUE(script);
  // Only lines that begin with the five characters of "room " count, and what follows them is the
  // name. Comparing the vectors catches a missing, repeated or misplaced room, so a room added to
  // the list needs its line in the script too.
  for (std::string line; std::getline(script, line);)
    if (line.starts_with("room ")) entered.push_back(line.substr(5));
  EXPECT_EQ(entered, rooms);
}

// A room's own layers lie over its background in their order, scrolling as their rows say.
TEST(Rooms, ARoomsLayersFollowItsBackgroundWithTheirScrolling) {
  Harness h;
  h.room("mainmenu");
  // A copy, so the layers added here do not reach the real room's content.
  RoomContent content = *room_content(Rm::upshiprum);
  content.layers = {{.sprite = "bg_cockpitroom", .htiled = true, .hspeed = 0.1},
                    {.sprite = "bg_portroom", .vtiled = true, .vspeed = -0.5}};
  const RoomDef r = playable_room(h.world(), content, code(Rm::upshiprum), "upshiprum");
  // The room's own background comes first and the two layers follow, which makes three. The layers
  // differ in tiling axis and speed, so swapped rows or mixed-up fields would show.
  ASSERT_EQ(r.backgrounds.size(), 3u);
  EXPECT_EQ(r.backgrounds[0].sprite, h.world().sprite("bg_upshiprum"));
  EXPECT_EQ(r.backgrounds[1].sprite, h.world().sprite("bg_cockpitroom"));
  EXPECT_TRUE(r.backgrounds[1].htiled);
  EXPECT_FALSE(r.backgrounds[1].vtiled);
  EXPECT_EQ(r.backgrounds[1].hspeed, 0.1);
  EXPECT_EQ(r.backgrounds[2].sprite, h.world().sprite("bg_portroom"));
  EXPECT_TRUE(r.backgrounds[2].vtiled);
  EXPECT_EQ(r.backgrounds[2].vspeed, -0.5);
}

// Each playable room's file gives its content once, under its own code, with a controller of
// its own; the shell's rooms have none. Ways in and out name playable rooms only.
TEST(Rooms, EveryPlayableRoomHasItsOwnFileOfContent) {
  std::set<std::string> controllers;
  // Goes through the shell's codes as well, since those must give no content at all.
  for (int c = 0; c < code(Rm::count); ++c) {
    const Rm r = static_cast<Rm>(c);
    const RoomContent* content = room_content(r);
    if (!is_playable(r)) {
      EXPECT_EQ(content, nullptr) << room_name(r);
      continue;
    }
    ASSERT_NE(content, nullptr) << room_name(r);
    EXPECT_EQ(content->code, r);
    ASSERT_NE(content->controller, nullptr) << room_name(r);
    EXPECT_TRUE(controllers.insert(std::string(controller_name(c))).second) << room_name(r);
    for (const EntryPoint& e : content->entries) EXPECT_TRUE(is_playable(e.from)) << room_name(r);
    for (Rm to : {content->arrows.left, content->arrows.right})
      EXPECT_TRUE(to == Rm::none || is_playable(to)) << room_name(r);
  }
  // The loop looks up one row for a code, so it would miss a second row for the same room; the
  // total catches that. The playable codes run without a gap from first to last.
  EXPECT_EQ(room_contents().size(), static_cast<std::size_t>(kLastPlayable - kFirstPlayable + 1));
}

TEST(Rooms, PlayableRoomsPlaceTheControllersTheGirlTheCatAndTheInterfaceInOrder) {
  for (int code = kFirstPlayable; code <= kLastPlayable; ++code) {
    Harness h;
    h.room(std::to_string(code));
    std::vector<std::string> order;  // the placements (the controllers create more as they start)
    for (const Placement& p : h.world().room_def().instances)
      order.emplace_back(ObjectRegistry::get().info(p.object).name);
    const std::vector<std::string> want = {"obj_gameplay",    std::string(controller_name(code)),
                                           "player_parent",   "obj_player",
                                           "midnight_parent", "inv",
                                           "obj_text4"};
    // Only the first seven placements are fixed, and a room may place more after them. The second
    // is the controller named for this very code.
    ASSERT_GE(order.size(), want.size()) << code;
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + want.size()), want) << "room " << code;
    EXPECT_TRUE(
        h.world().first(room_controller::object_id())->is(ObjectRegistry::get().find(controller_name(code))));
  }
}

// Every playable room marks itself, saves 5 frames after entry and again when left.
TEST(Rooms, EachPlayableRoomSavesAfterEntryAndAtRoomEnd) {
  for (int code = kFirstPlayable; code <= kLastPlayable; ++code) {
    const std::string what = "room " + std::to_string(code);
    const bool theatre = code == 22;  // saves only when it is left
    Harness h;
    // A value from an earlier run: finding 12 in g.prevroom shows that entry loaded the file. The
    // file has no lastroom yet, so that key's appearance marks the first save.
    h.write_ini("save", "prevroom", "12");
    h.room(std::to_string(code));
    EXPECT_EQ(g.lastroom, code) << what;
    EXPECT_EQ(g.chapter, code == 6 ? 5 : 4) << what;
    EXPECT_EQ(g.prevroom, 12) << what;  // the gameplay controller loads in the theatre too
    h.step(4);
    EXPECT_FALSE(h.ini().key_exists("save", "lastroom")) << what << " saved early";
    h.step();
    // The -1 is returned when the key is missing, which is how the theatre shows that it has not
    // saved by now.
    EXPECT_EQ(ini_number(h, "save", "lastroom", -1), theatre ? -1 : code) << what;

    // Leaving saves again, and prevroom goes from 12 to the code of the room just left. For the
    // theatre this is the first save.
    h.room("mainmenu");
    EXPECT_EQ(ini_number(h, "save", "lastroom"), code) << what;
    EXPECT_EQ(ini_number(h, "save", "prevroom"), code) << what;
    EXPECT_TRUE(h.ini().key_exists("save", "invslot0")) << what;
  }
}

TEST(Rooms, TheControllersReleaseAlarmGivesControlBack) {
  Harness h;
  h.room("10");
  g.hideall = 1;
  g.movable = 0;
  // Set to 2, the alarm counts down to 1 in the first step and goes off in the second, so control
  // must still be held in between.
  h.world().first(room_controller::object_id())->alarm_at(11) = 2;
  h.step();
  EXPECT_EQ(g.hideall, 1);
  h.step();
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.movable, 1);
}

TEST(Rooms, ContinueEntersTheStoredRoomAndOnlyAPlayableOne) {
  // The first three are playable codes. The rest fall back to ini_room: 0 and 3 are not playable,
  // 99 and -4 lie outside the list, and 12.5 is not cut down to 12.
  const std::pair<const char*, const char*> cases[] = {
      {"12", "itlongroom"}, {"6", "nylahomeroom"}, {"31", "incarbig"}, {"0", "ini_room"},
      {"3", "ini_room"},    {"99", "ini_room"},    {"-4", "ini_room"}, {"12.5", "ini_room"},
  };
  for (const auto& [stored, room] : cases) {
    Harness h;
    h.write_ini("save", "lastroom", stored);
    h.room("mainmenu");
    h.step(30);  // the menu's buttons wait 30 frames
    ASSERT_TRUE(h.click_object("obj_continue"));
    EXPECT_EQ(h.world().room_def().name, room) << "lastroom " << stored;
  }
  Harness fresh;  // no file at all
  fresh.room("mainmenu");
  fresh.step(30);
  fresh.click_object("obj_continue");
  EXPECT_EQ(fresh.world().room_def().name, "ini_room");
}

TEST(Rooms, ANewGameForgetsProgressKeepsSettingsAndBeginsInThePortClearing) {
  Harness h;
  // One key of each sort: story progress, the dat section, which goes too, and a setting that must
  // survive.
  h.write_ini("save", "secondplay", "13");
  h.write_ini("dat", "IBuffZ", "1");
  h.write_ini("Vey", "language", "ESP");
  h.room("mainmenu");
  h.step(30);
  // The first click only brings up the notice; the game starts from a click on that.
  ASSERT_TRUE(h.click_object("obj_newgame"));  // no game started yet: the notice
  h.step(10);
  ASSERT_TRUE(h.click_object("obj_kvesti_autosave"));
  EXPECT_EQ(h.world().room_def().name, "roomch4p1");
  // Progress is gone; leaving the menu wrote back only sane mode.
  EXPECT_FALSE(h.ini().key_exists("save", "secondplay"));
  EXPECT_EQ(h.ini().read_string("save", "insanemode", ""), "0");
  EXPECT_FALSE(h.ini().section_exists("dat"));
  EXPECT_EQ(h.ini().read_string("Vey", "language", ""), "ESP");
  ASSERT_TRUE(h.until([&] { return h.world().room_def().name == "portroom"; }, 300));
  h.step(5);
  EXPECT_EQ(ini_number(h, "save", "lastroom"), 10);
  // The save made in the clearing writes 0, so the old 13 did not survive in memory to be written
  // back.
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 0);
}

TEST(Rooms, TheCreditsRoomStartsTheRoll) {
  Harness h;
  h.room("endcreds");
  EXPECT_NE(h.find("obj_drawcreditsy"), nullptr);
}

}  // namespace
}  // namespace nyla::game
