// The engine room: Dadera's visit once both puzzles are solved, the first visit's marks, what
// insane mode shows by the story (the tubes, the blue double, the creature and its oil), the
// tube pick-ups, the chanting double, the two close-ups and their page by language, the
// pictures that tell how the puzzles stand, the doors, the creature driven out with the full
// bucket, and the wind-up cat toy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/characters/player_parent.hpp"
#include "game/core/room_change.hpp"
#include "game/dialogue/talk_objects.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/ship_lower/enginerum.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Both puzzles solved, after Dadera's visit: the quiet room.
const Story kQuiet{{"pc", 21}, {"head", 20}, {"pillskap2", 20}, {"hfisk", 20}, {"smallkeytalk", 20}};
// After the party: the creature sits in the engine.
const Story kAfterParty{{"pc", 25},           {"head", 20},      {"pillskap2", 20}, {"hfisk", 20},
                        {"smallkeytalk", 20}, {"insanemode", 1}, {"hasrope", 23},   {"computar", 1}};

// Takes the story by value, so the shared constants stay as they are. Additions go behind the
// existing rows, and a key given twice must take its last value: kAfterParty with {"insanemode",
// 0} holds insanemode 1 and then 0, and has to play sane.
Story with(Story s, std::initializer_list<std::pair<const char*, double>> more) {
  for (const auto& m : more) s.push_back(m);
  return s;
}

// Asks for both halves of the figure, upper and lower, so the double counts as present just when
// the two are there together.
bool vision_shown() { return exists_named("obj_bluenyla_breath") && exists_named("obj_bluenyla_bottom"); }

// The count of a call in the image service's log.
long image_calls(Scene& s, const std::string& call) {
  // Matches whole log entries, so the call has to be spelt with its file, as in "load
  // fbr_ger.png". The log is cumulative: a second opening of the same page brings the count to 2.
  const auto& c = s.h.images().calls();
  return std::count(c.begin(), c.end(), call);
}

// The save key hfisk is the global hasfish under another name. With neither mark in the save, the
// visit at pc 20 sets both to 20 and writes them; a save that already holds 21 and 22 must come
// through unchanged.
TEST(EngineRoom, TheFirstVisitMarksTheGuestCounterAndTheVision) {
  Scene s;
  s.enter(Rm::enginerum, {{"pc", 20}}, Rm::cockpitroom);
  EXPECT_EQ(g.hasfish, 20);
  EXPECT_EQ(g.smallkeytalk, 20);
  EXPECT_EQ(ini_number(s.h, "save", "hfisk"), 20);
  EXPECT_EQ(ini_number(s.h, "save", "smallkeytalk"), 20);
  Scene later;
  later.enter(Rm::enginerum, {{"pc", 22}, {"hfisk", 21}, {"smallkeytalk", 22}}, Rm::cockpitroom);
  EXPECT_EQ(g.hasfish, 21) << "later visits leave the marks alone";
  EXPECT_EQ(g.smallkeytalk, 22);
}

// --- Dadera's visit ------------------------------------------------------------------------------

// Both puzzles just solved, before his visit, in insane mode: the visit plays sane.
const Story kVisitDue{{"pc", 20},    {"head", 20},         {"pillskap2", 20},
                      {"hfisk", 20}, {"smallkeytalk", 20}, {"insanemode", 1}};

// Follows the visit from start to finish: he walks in, speaks, turns through his talking figures,
// walks out, and only then does pc go from 20 to 21. The save starts with insanemode 1, so the 0
// checked below is the room's doing.
TEST(EngineRoom, DaderaComesToThankHerOnceBothPuzzlesAreSolvedAndLeavesTheStoryOnePastIt) {
  Scene s;
  s.enter(Rm::enginerum, kVisitDue, Rm::cockpitroom, 3);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.insanemode, 0) << "the visit plays sane";
  EXPECT_EQ(s.field("player_parent", "direction"), 180) << "she faces the door he comes in by";
  ASSERT_TRUE(s.shows("obj_engit_walk"));
  // Copied as a number before the frame is stepped, because the figure moves on and the next check
  // needs the place it had.
  const double from = s.h.find("obj_engit_walk")->x;
  EXPECT_LT(from, 0) << "from the left edge";
  s.wait(1);
  EXPECT_EQ(s.h.find("obj_engit_walk")->x, from + 4) << "4 pixels a frame";
  // From x = 0 to his stop near 200 is 50 frames at 4 pixels each, plus those he needs from beyond
  // the edge; 90 frames leave room for both.
  ASSERT_TRUE(s.until([&] { return s.line("It2", Side::Other) == 22; }, 90))
      << "his first line where he stops";
  EXPECT_FALSE(s.shows("obj_engit_walk"));
  EXPECT_TRUE(s.shows("obj_engit_talk1"));
  // One step is 4 pixels, so the tolerance allows for him stopping up to a step before or after
  // 200.
  EXPECT_NEAR(s.h.find("obj_engit_talk1")->x, 200, 4) << "where he stopped";
  ASSERT_TRUE(s.until([&] { return s.shows("obj_engit_blink"); }, 60))
      << "his first talk leaves him standing";
  // The controller keeps the object number of the figure now standing for him in mr_it. It has to
  // agree with what is on screen, since the talk changes figures several times from here.
  EXPECT_EQ(s.field("obj_enginesave", "mr_it"), object_named("obj_engit_blink"));

  // The talk, each row swapping whichever of his figures stands there now.
  struct Row {
    // Each side numbers its own lines, so the side is needed to know which line object to ask:
    // hers run from 12 to 17 here, his from 23 to 29. The rows stand in playing order.
    Side side;
    int line;
    const char* dadera;  // his figure while it shows
  } const rows[] = {
      {Side::Girl, 12, "obj_engit_blink"},  {Side::Other, 23, "obj_engit_talk2"},
      {Side::Girl, 13, "obj_engit_talk2"},  {Side::Other, 24, "obj_engit_talk3"},
      {Side::Other, 25, "obj_engit_talk3"}, {Side::Other, 26, "obj_engit_talk2"},
      {Side::Girl, 14, "obj_engit_talk2"},  {Side::Girl, 15, "obj_engit_talk2"},
      {Side::Girl, 16, "obj_engit_talk2"},  {Side::Other, 27, "obj_engit_talk2"},
      {Side::Other, 28, "obj_engit_talk3"}, {Side::Girl, 17, "obj_engit_talk3"},
      {Side::Other, 29, "obj_engit_talk1"},
  };
  // His figure is checked during her lines too: he stays in talk2 while she says 13, and changes
  // to talk3 only with his own 24.
  for (const Row& r : rows) {
    ASSERT_TRUE(s.go_on()) << r.line;
    ASSERT_TRUE(s.until([&] { return s.line("It2", r.side) == r.line; }, 10)) << r.line;
    EXPECT_TRUE(s.shows(r.dadera)) << r.line;
  }
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.shows("obj_engit_walk")) << "he walks out the way he came";
  // The same walking figure serves both ways; a horizontal scale of -1 mirrors it for the way out.
  EXPECT_EQ(s.h.find("obj_engit_walk")->image_xscale, -1);
  EXPECT_EQ(g.hideall, 1);
  // The story number moves only after the walk out has begun, while the screen is still held.
  // Hiding ends after that, so the player can't act between the talk and the new story value.
  ASSERT_TRUE(s.until([] { return g.pc == 21; }, 120));
  EXPECT_EQ(ini_number(s.h, "save", "pc"), 21);
  ASSERT_TRUE(s.until([] { return g.hideall == 0 && g.movable == 1; }, 5)) << "the screen comes back";
  EXPECT_FALSE(s.shows("obj_engit_walk"));

  // A fresh game given the values the visit leaves behind, to check the handover: 21 is a passing
  // value, which the cockpit turns into 22 on entry.
  Scene cockpit;
  cockpit.enter(Rm::cockpitroom, {{"pc", 21}, {"hfisk", 20}}, Rm::enginerum);
  EXPECT_EQ(ini_number(cockpit.h, "save", "pc"), 22) << "the cockpit takes the story on";
  EXPECT_EQ(ini_number(cockpit.h, "save", "grabber"), 20);
}

// The line must be composed anew when the language changes under it, without the talk being
// restarted or pressed on.
TEST(EngineRoom, HisLineFollowsTheLanguageWhileItShows) {
  Scene s;
  s.enter(Rm::enginerum, with(kVisitDue, {{"insanemode", 0}}), Rm::chemroom, 3);
  g.language = "ENG";
  ASSERT_TRUE(s.until([&] { return s.line("It2", Side::Other) == 22; }, 90));
  s.wait(2);
  // Looks the line object up at every call instead of keeping a pointer. With no such line in the
  // room the cast gives null and the result is an empty string.
  const auto text = [] {
    const auto* line = dynamic_cast<const talk_line*>(world().first(object_named("obj_it2_speak")));
    return line ? line->dialog : std::string();
  };
  // Guards the comparisons below: an empty text would mean that no line is up, and comparing it
  // would prove nothing about the language.
  const std::string english = text();
  ASSERT_FALSE(english.empty());
  g.language = "GER";
  s.wait(1);
  EXPECT_NE(text(), english) << "read again in the new language";
  // Needed beside the inequality, because a line that had vanished would also differ from the
  // English text.
  EXPECT_FALSE(text().empty());
  g.language = "ENG";
  s.wait(1);
  EXPECT_EQ(text(), english);
}

// The visit needs pc, head and pillskap2 all at 20. Each refused case moves one of them off that
// value: 19 for a puzzle still open, or pc 21 for a visit already made. Hiding must follow the
// visit, or the player would be locked out of an ordinary room.
TEST(EngineRoom, NoVisitUntilBothPuzzlesAreSolvedAndNoneAfterIt) {
  struct Case {
    const char* name;
    Story story;
    bool visit;
  } const cases[] = {
      {"the chemistry unsolved", {{"pc", 20}, {"head", 20}, {"pillskap2", 19}}, false},
      {"the boiler unsolved", {{"pc", 20}, {"head", 19}, {"pillskap2", 20}}, false},
      {"both solved", {{"pc", 20}, {"head", 20}, {"pillskap2", 20}}, true},
      {"after his visit", {{"pc", 21}, {"head", 20}, {"pillskap2", 20}}, false},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::enginerum, c.story, Rm::chemroom, 4);
    EXPECT_EQ(s.shows("obj_engit_walk"), c.visit) << c.name;
    EXPECT_EQ(g.hideall, c.visit ? 1 : 0) << c.name;
  }
}

// Besides the pictures, the rows follow smallkeytalk. An entry after the party lifts it from 20 to
// 21, and it stays there while the creature remains. With hfisk 21, a sane entry lifts it to 22,
// and only then does insane mode show the double again. The alert depends on neither mind nor
// creature: it is on in every after-party row.
TEST(EngineRoom, InsaneModeShowsTheDoubleTheCreatureAndTheOilByTheStory) {
  struct Case {
    const char* name;
    Story story;
    Rm from;
    bool vision, creature, oil, drops, red_alert;
    double smallkeytalk;
  } const cases[] = {
      {"quiet, insane", with(kQuiet, {{"insanemode", 1}}), Rm::cockpitroom, true, false, false, false, false,
       20},
      {"quiet, sane", kQuiet, Rm::cockpitroom, false, false, false, false, false, 20},
      {"after the party from the cockpit: the creature, not the double", kAfterParty, Rm::cockpitroom, false,
       true, true, false, true, 21},
      {"after the party, sane: nothing of it", with(kAfterParty, {{"insanemode", 0}}), Rm::cockpitroom, false,
       false, false, false, true, 21},
      {"the creature gone, back from the cockpit", with(kAfterParty, {{"hfisk", 21}, {"smallkeytalk", 22}}),
       Rm::cockpitroom, true, false, true, true, true, 22},
      {"the creature gone, not yet a sane frame since",
       with(kAfterParty, {{"hfisk", 21}, {"smallkeytalk", 21}}), Rm::cockpitroom, false, false, true, true,
       true, 21},
      {"the creature gone, sane: the double comes back at the next pill",
       with(kAfterParty, {{"hfisk", 21}, {"smallkeytalk", 21}, {"insanemode", 0}}), Rm::cockpitroom, false,
       false, false, false, true, 22},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::enginerum, c.story, c.from);
    EXPECT_EQ(vision_shown(), c.vision) << c.name;
    EXPECT_EQ(s.shows("obj_bluenyla_eyelock"), c.vision) << c.name;
    // Compared with the mode itself and not with a table column, because the engine's eyes open in
    // insane mode whether the double, the creature or neither is there.
    EXPECT_EQ(s.shows("obj_bluenyla_eye1"), g.insanemode == 1) << c.name << ": the engine's eyes";
    EXPECT_EQ(s.shows("obj_kamen_standloop"), c.creature) << c.name;
    EXPECT_EQ(s.shows("obj_kam_olja1"), c.oil) << c.name;
    EXPECT_EQ(s.shows("obj_kam_oljadrop1") && s.shows("obj_kam_oljadrop2"), c.drops) << c.name;
    EXPECT_EQ(s.shows("obj_red_alert"), c.red_alert) << c.name;
    EXPECT_EQ(g.smallkeytalk, c.smallkeytalk) << c.name;
  }
}

// The mode passes through -1 between sane 0 and insane 1. Pictures tied to insane mode must wait
// for the 1; treating every nonzero value as insane would show them too early.
TEST(EngineRoom, APillUnderWayLeavesEverythingAsItWasUntilTheMindSettles) {
  Scene s;
  s.enter(Rm::enginerum, with(kQuiet, {{"haspills", 1}}), Rm::cockpitroom);
  ASSERT_FALSE(vision_shown());
  ASSERT_TRUE(s.press("obj_pillbottle"));
  ASSERT_TRUE(s.until([] { return g.insanemode == -1; }, 5));
  s.wait(20);
  EXPECT_FALSE(vision_shown()) << "nothing switches while the pill takes effect";
  EXPECT_FALSE(s.shows("obj_eroom_dbgreenhang"));
  ASSERT_TRUE(s.until([] { return g.insanemode == 1; }, 100));
  // The wait above ends in the first frame that has mode 1; one more frame lets the room's objects
  // act on it.
  s.wait(1);
  EXPECT_TRUE(vision_shown());
  EXPECT_TRUE(s.shows("obj_eroom_dbgreenhang"));
}

// Each tube's flag goes from 0, still there, to 1, asked for, to 2, held in a slot. The test walks
// both tubes through a refusal with the wrong item, the taking itself, and a later visit.
TEST(EngineRoom, TheTubesOfInsaneModeAreTakenOnceAndTheInventoryOpensForThem) {
  struct Case {
    const char* spot;
    const char* key;
    // A pointer to the member lets one loop read a different global for each row; the key column
    // is the name the same value has in the save.
    Real Globals::*flag;
    int item, thought;
    double facing;
  } const cases[] = {
      {"obj_eroom_dbgreenhang", "3by", &Globals::tentub, kMultiTube, 64, 180},
      {"obj_eroom_fgGreentub", "4by", &Globals::greentub, kGreenTube, 68, 0},
  };
  for (const Case& c : cases) {
    Scene sane;
    sane.enter(Rm::enginerum, with(kQuiet, {{c.key, 0}}), Rm::cockpitroom);
    EXPECT_FALSE(sane.shows(c.spot)) << c.spot << ": not in sane mode";
    EXPECT_FALSE(sane.press(c.spot)) << c.spot;

    Scene s;
    s.enter(Rm::enginerum, with(kQuiet, {{c.key, 0}, {"insanemode", 1}}), Rm::cockpitroom);
    // The counter's value before the attempt, so the check is for exactly one more refusal and
    // doesn't depend on where it started.
    const double nowork = g.nowork.v;
    s.hold(kKnife);
    ASSERT_TRUE(s.walk_to(c.spot)) << c.spot;
    EXPECT_EQ(g.nowork, nowork + 1) << c.spot << ": the knife is refused";
    // A refusal turns her to 180 at either tube. For the first that is also the facing of a
    // successful take, so the second, taken at 0, is the row that tells the two apart.
    EXPECT_EQ(read<player_parent>(&player_parent::direction), 180) << c.spot << ": turned away";
    EXPECT_TRUE(s.shows(c.spot)) << c.spot;
    s.wait(10);
    // Empties her hand by clearing the state of the held item. With the knife still in use, the
    // second arrival would be refused like the first.
    g.use4 = g.useswitch4 = g.marked = g.equip4 = 0;
    ASSERT_TRUE(s.walk_to(c.spot)) << c.spot;
    EXPECT_EQ(read<player_parent>(&player_parent::direction), c.facing) << c.spot;
    // The inventory is hidden while the flag is still 0; it comes back once the tube has been
    // asked for.
    EXPECT_EQ(g.hideinv, 1) << c.spot << ": she bends for it first";
    ASSERT_TRUE(s.until([&] { return g.*c.flag != 0; }, 20)) << c.spot;
    EXPECT_EQ(s.thought(), c.thought) << c.spot;
    EXPECT_EQ(g.hideinv, 0) << c.spot << ": the inventory opens";
    // The save holds 1 while the global already reads 2: the request is written first, and the
    // slot answers it afterwards.
    EXPECT_EQ(ini_number(s.h, "save", c.key), 1) << c.spot << ": asked for, and saved at once";
    EXPECT_FALSE(s.shows(c.spot)) << c.spot;
    EXPECT_EQ(g.*c.flag, 2) << c.spot << ": a slot takes it";
    const inv* bag = the<inv>();
    EXPECT_NE(std::find(bag->invslot.begin(), bag->invslot.end(), c.item), bag->invslot.end()) << c.spot;

    Scene again;
    again.enter(Rm::enginerum, with(kQuiet, {{c.key, 2}, {"insanemode", 1}}), Rm::cockpitroom);
    EXPECT_FALSE(again.shows(c.spot)) << c.spot << ": once taken, never back";
  }
}

// Both halves share one counter. Arrivals alternate between them and still give 1, 2, 3, 4; the
// fifth, arrival 4, gives 4 % 4 + 1 = 1 and proves the return to the start.
TEST(EngineRoom, TheDoubleChantsItsFourLinesInTurnWhicheverHalfIsPressed) {
  Scene s;
  s.enter(Rm::enginerum, with(kQuiet, {{"insanemode", 1}}), Rm::cockpitroom);
  const char* halves[] = {"obj_bluenyla_breath", "obj_bluenyla_bottom"};
  for (int arrival = 0; arrival < 5; ++arrival) {
    const char* half = halves[arrival % 2];
    ASSERT_TRUE(s.walk_to(half)) << arrival;
    EXPECT_EQ(g.redrumtext4, arrival % 4 + 1) << "arrival " << arrival << " at " << half;
    EXPECT_EQ(g.message4, 0) << arrival;
    EXPECT_EQ(read<player_parent>(&player_parent::direction), 0) << arrival;
    s.wait(2);
    // The pose is a request that drops back to 0 when she adopts it, so zero after two frames
    // means it was consumed.
    EXPECT_EQ(read<player_parent>(&player_parent::wonder), 0) << "the pose was taken up";
    s.wait(30);
  }
}

// Runs each close-up through opening, remarks, closing and, where it has a page, reopening. A page
// that can't be read must leave the close-up usable, with the same remarks and nothing to free.
TEST(EngineRoom, TheCloseUpsRemarkInTurnAndTheRecipeIsReadInTheGamesLanguage) {
  struct Case {
    const char* name;
    const char* language;
    const char* spot;
    const char* closeup;
    const char* page;  // nullptr: none
    bool missing;
    int remarks[3];
  } const cases[] = {
      {"the recipe in German",
       "GER",
       "obj_edroom_fireclick",
       "obj_eroom_fireberryclose",
       "fbr_ger.png",
       false,
       {71, 202, 203}},
      {"the recipe in Russian",
       "RUS",
       "obj_edroom_fireclick",
       "obj_eroom_fireberryclose",
       "fbr_rus.png",
       false,
       {71, 202, 203}},
      {"the recipe's file missing",
       "GER",
       "obj_edroom_fireclick",
       "obj_eroom_fireberryclose",
       "fbr_ger.png",
       true,
       {71, 202, 203}},
      {"the boiler's sheet",
       "ESP",
       "obj_edroom_calebigclick",
       "obj_eroom_calecloseup",
       nullptr,
       false,
       {72, 200, 201}},
  };
  for (const Case& c : cases) {
    Scene s;
    // Written before the entry, because the language has to be in the settings when the game reads
    // them.
    s.h.write_ini("Vey", "language", c.language);
    if (c.missing) s.h.images().set_missing({c.page});
    s.enter(Rm::enginerum, kQuiet, Rm::cockpitroom);
    ASSERT_TRUE(s.walk_to(c.spot)) << c.name;
    ASSERT_TRUE(s.shows(c.closeup)) << c.name;
    EXPECT_TRUE(s.shows("obj_fireclose")) << c.name;
    EXPECT_EQ(g.focus, 1) << c.name;
    EXPECT_EQ(g.hideall, 1) << c.name;
    const Instance* view = s.h.find(c.closeup);
    EXPECT_EQ(view->x, 427) << c.name << ": in the middle of the room";
    EXPECT_EQ(view->y, 240) << c.name;
    // Both pointers are good only while the close-up is open, so they are not used after the press
    // that closes it.
    const auto* closeup = static_cast<const item_closeup*>(view);
    if (c.page) {
      // The attempt is logged even if the file is missing, so this is 1 for that row as well; the
      // failure shows in spritePage, which stays -1.
      EXPECT_EQ(image_calls(s, std::string("load ") + c.page), 1) << c.name;
    }
    EXPECT_EQ(closeup->spritePage != -1, c.page && !c.missing) << c.name;
    s.wait(20);
    for (int turn = 0; turn < 4; ++turn) {
      ASSERT_TRUE(s.press(c.closeup)) << c.name;
      // Four presses over three remarks: for the recipe 71, 202, 203 and then 71 again, as 3 % 3
      // is 0.
      EXPECT_EQ(s.thought(), c.remarks[turn % 3]) << c.name << " press " << turn;
      // Lets the button go at the close-up's middle, so that the next turn is a new press and not
      // the old one still held.
      s.h.release(427, 240);
      s.wait(6);
    }
    ASSERT_TRUE(s.press("obj_fireclose")) << c.name;
    s.wait(1);
    EXPECT_FALSE(s.shows(c.closeup)) << c.name;
    EXPECT_FALSE(s.shows("obj_fireclose")) << c.name;
    EXPECT_EQ(g.hideall, 0) << c.name;
    // The room is handed back at once, but focus takes up to 60 frames to reach 0 while the dimmer
    // goes.
    ASSERT_TRUE(s.until([] { return g.focus == 0; }, 60)) << c.name << ": the dimmer fades";
    if (c.page) {
      EXPECT_EQ(image_calls(s, std::string("release ") + c.page), c.missing ? 0 : 1)
          << c.name << ": freed once, and only what was read";
    }
    EXPECT_EQ(s.h.images().loaded_count(), 0) << c.name;
    if (c.page) {
      ASSERT_TRUE(s.walk_to(c.spot)) << c.name;
      // The total since the start, so 2 means one load for each opening: the page is not kept
      // after closing.
      EXPECT_EQ(image_calls(s, std::string("load ") + c.page), 2) << c.name << ": reopening reads it again";
    }
  }
}

// The rows follow the order of play, and several save keys change from one to the next, so a row
// vouches for the whole state and not for a single key. Solving the boiler changes its light,
// lights the stove and removes the pink picture; the chemistry then brings the burner, the green
// test lamp and the end of the blue one.
TEST(EngineRoom, TheStatusPicturesTellHowTheBoilerAndTheChemistryStand) {
  struct Case {
    const char* name;
    Story story;
    bool red, green, stove, burner, test_green, tiny_blue, tiny_pink;
  } const cases[] = {
      {"nothing solved",
       {{"head", 19}, {"keyreturn", 19}, {"pillskap2", 19}},
       true,
       false,
       false,
       false,
       false,
       true,
       true},
      {"the boiler solved",
       {{"head", 20}, {"keyreturn", 20}, {"pillskap2", 19}, {"1by", 1}},
       false,
       true,
       true,
       false,
       false,
       true,
       false},
      {"both solved",
       {{"head", 20}, {"keyreturn", 20}, {"pillskap2", 20}, {"1by", 3}, {"2by", 3}},
       false,
       true,
       true,
       true,
       true,
       false,
       false},
  };
  // Some pictures can be in the room at alpha 0. An absent one and a transparent one both count as
  // not seen.
  auto seen = [](const char* o) {
    const Instance* i = world().first(object_named(o));
    return i && i->image_alpha > 0;
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::enginerum, c.story, Rm::cockpitroom);
    EXPECT_EQ(seen("obj_eroom_calered"), c.red) << c.name;
    EXPECT_EQ(seen("obj_eroom_calegren"), c.green) << c.name;
    EXPECT_EQ(seen("obj_cale_firesmall"), c.stove) << c.name;
    EXPECT_EQ(seen("obj_eroom_chemfire"), c.burner) << c.name;
    EXPECT_EQ(seen("obj_eroom_finishchem"), c.burner) << c.name;
    const Instance* lamp = s.h.find("obj_chem_light");
    // The lamp is there in every state and changes only its sprite, so the sprite is compared, not
    // its presence.
    EXPECT_EQ(lamp->sprite_index, world().sprite(c.test_green ? "spr_chem_testgreen" : "spr_chem_testred"))
        << c.name;
    EXPECT_EQ(s.shows("obj_eroom_tinyblue"), c.tiny_blue) << c.name;
    EXPECT_EQ(s.shows("obj_eroom_tinypink"), c.tiny_pink) << c.name;
  }
}

// Four arrivals are enough to see a list of three start over: the engine gives 61, 194, 195 and 61
// again. A spot with one thought repeats it. Each spot gets a new scene, so its turns begin at the
// first thought.
TEST(EngineRoom, LooksSayTheirThoughtsInTurnOrAlwaysTheSame) {
  struct Case {
    const char* spot;
    int thoughts[4];
  } const cases[] = {
      {"obj_edclick_engine", {61, 194, 195, 61}},    {"obj_edclick_yunk", {65, 196, 197, 65}},
      {"obj_edclick_glasstube", {66, 198, 199, 66}}, {"obj_eroom_fgPencil", {67, 67, 67, 67}},
      {"obj_eroom_vent", {70, 70, 70, 70}},          {"obj_edclick_blights", {62, 62, 62, 62}},
      {"obj_eroom_fgBottle", {69, 69, 69, 69}},      {"obj_edclick_compass", {63, 63, 63, 63}},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::enginerum, kQuiet, Rm::cockpitroom);
    for (int turn = 0; turn < 4; ++turn) {
      ASSERT_TRUE(s.walk_to(c.spot)) << c.spot;
      EXPECT_EQ(s.thought(), c.thoughts[turn]) << c.spot << " arrival " << turn;
      s.wait(3);
    }
  }
}

TEST(EngineRoom, TheDoorsLeadToTheChemistryAndTheBoiler) {
  struct Case {
    const char* door;
    Rm to;
  } const cases[] = {{"obj_edroom_chemclick", Rm::chemroom}, {"obj_edroom_caleclick", Rm::caleforoom}};
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::enginerum, kQuiet, Rm::cockpitroom);
    ASSERT_TRUE(s.walk_to(c.door)) << c.door;
    // The exit object appears on arrival, while the room itself changes later, within 120 frames.
    EXPECT_TRUE(s.shows("obj_exitloader")) << c.door;
    ASSERT_TRUE(s.until([&] { return room() == code(c.to); }, 120)) << c.door;
  }
}

// --- the creature ------------------------------------------------------------------------------

void bucket_in_hand(Scene& s, bool full) {
  // Full or empty is held in hasrope, 23 or 22; the item in her hand is kBucket either way. Called
  // after the entry, so it overrides the value loaded from the story.
  g.hasrope = full ? 23 : 22;
  s.hold(kBucket);
}

// The scene runs in a fixed order: the bucket is emptied, the large picture opens, a press closes
// it, the creature is hurt and leaves, and she speaks. The room stays hidden throughout and comes
// back when her line is dismissed.
TEST(EngineRoom, TheFullBucketDrivesTheCreatureOutOfTheEngine) {
  Scene s;
  // The bucket has to be in a slot with its flag at 2, as a held item is, because the scene ends
  // by asking for its removal.
  s.enter(Rm::enginerum, with(kAfterParty, {{"invslot0", kBucket}, {"wacket", 2}}), Rm::cockpitroom);
  ASSERT_TRUE(s.shows("obj_kamen_standloop"));
  bucket_in_hand(s, true);
  ASSERT_TRUE(s.walk_to("obj_kamen_standloop"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.hasrope, 22);
  EXPECT_EQ(g.use4, 0) << "the use prompt goes";
  ASSERT_TRUE(s.until([&] { return s.shows("obj_engkamala_big"); }, 3));
  EXPECT_EQ(g.focus, 1);
  // Comes as soon as the picture opens and must be ignored, so that a player still clicking
  // doesn't skip it unseen.
  s.h.click(100, 100);
  s.wait(30);
  EXPECT_TRUE(s.shows("obj_engkamala_big")) << "no press counts before a moment has passed";
  s.wait(30);
  // A press without its release, to show that the picture closes when the button goes down and
  // doesn't wait for it to come up.
  s.h.press(100, 100);
  EXPECT_FALSE(s.shows("obj_engkamala_big")) << "a press anywhere ends it";
  EXPECT_EQ(g.focus, 2);
  s.h.release(100, 100);
  // The release above takes one frame of its own, so 14 counted here and that one make the 15.
  EXPECT_EQ(s.frames_until([&] { return s.shows("obj_kamen_hurt"); }, 40), 14) << "15 frames after the press";
  ASSERT_TRUE(s.until([&] { return s.shows("obj_kamen_engbye"); }, 400));
  EXPECT_EQ(g.hideall, 1) << "the room stays the scene's";
  ASSERT_TRUE(s.until([&] { return s.line("It3", Side::Girl) == 25; }, 400));
  EXPECT_EQ(g.hasfish, 21);
  // The bucket is not taken from the slot directly: its flag is set to the removal request, for
  // the inventory to carry out.
  EXPECT_EQ(g.wacket, kRemoveRequest);
  EXPECT_FALSE(s.shows("obj_kamen_engbye"));
  EXPECT_EQ(s.field("obj_enginesave", "das_oil"), 1);
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10));
  ASSERT_TRUE(s.until([&] { return s.field("obj_kam_oljadrop2", "image_alpha") == 1; }, 30))
      << "the oil shows";

  // A later visit with the saved marks. hfisk 21 alone keeps the creature away, although the story
  // still has the full bucket's 23, and the oil is at full strength without the scene being
  // played.
  Scene back;
  back.enter(Rm::enginerum, with(kAfterParty, {{"hfisk", 21}, {"smallkeytalk", 22}}), Rm::cockpitroom, 20);
  EXPECT_FALSE(back.shows("obj_kamen_standloop")) << "gone for good";
  EXPECT_EQ(back.field("obj_kam_oljadrop1", "image_alpha"), 1);
}

TEST(EngineRoom, TheEmptyBucketOrAnythingElseLeavesTheCreatureWhereItIs) {
  struct Case {
    const char* name;
    int item;
    int thought;  // 0: a refusal
  } const cases[] = {{"the empty bucket", kBucket, 323}, {"the knife", kKnife, 0}};
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::enginerum, kAfterParty, Rm::cockpitroom);
    // The baseline for the knife, whose refusal is counted; the empty bucket is answered with a
    // thought instead.
    const double nowork = g.nowork.v;
    if (c.item == kBucket)
      bucket_in_hand(s, false);
    else
      s.hold(c.item);
    ASSERT_TRUE(s.walk_to("obj_kamen_standloop")) << c.name;
    if (c.thought) {
      EXPECT_EQ(s.thought(), c.thought) << c.name;
      EXPECT_EQ(g.use4, 0) << c.name << ": the use prompt goes";
    } else {
      EXPECT_EQ(g.nowork, nowork + 1) << c.name;
    }
    EXPECT_EQ(g.hideall, 0) << c.name;
    // Neither attempt may change the bucket: it stays at the 22 set for the empty one, or at the
    // story's 23 when the knife is held.
    EXPECT_EQ(g.hasrope, c.item == kBucket ? 22 : 23) << c.name;
    // The full bucket brings the large picture within 3 frames, so 60 are ample to catch a scene
    // that starts late.
    s.wait(60);
    EXPECT_TRUE(s.shows("obj_kamen_standloop")) << c.name;
    EXPECT_FALSE(s.shows("obj_engkamala_big")) << c.name;
  }
}

// --- the cat toy -------------------------------------------------------------------------------

TEST(EngineRoom, TheCatToyRunsOnceInTheEngineRoom) {
  // computar joins two marks: 1 for the toy seen here and 2 for the long room. The toy runs when
  // the 1 is absent and then adds it, so 0 becomes 1 and 2 becomes 3, while 1 and 3 stay as they
  // are.
  struct Case {
    const char* name;
    double computar, sound_on;
    bool runs;
    double after;
  } const cases[] = {
      {"the first time", 0, 1, true, 1},     {"after the long room's", 2, 1, true, 3},
      {"seen here before", 1, 1, false, 1},  {"seen in both", 3, 1, false, 3},
      {"with the sound off", 0, 0, true, 1},
  };
  for (const Case& c : cases) {
    Scene s;
    s.h.write_ini("Vey", "soundOn", c.sound_on == 1 ? "1" : "0");
    s.enter(Rm::enginerum, with(kQuiet, {{"computar", c.computar}}), Rm::cockpitroom, 2);
    EXPECT_EQ(s.shows("obj_ch4cattoy"), c.runs) << c.name;
    EXPECT_EQ(g.computar, c.after) << c.name;
    const SoundId tune = world().sound("snd_ch1_cattoy");
    // Sound off silences the tune only: in the last row the toy still runs and is still marked as
    // seen.
    EXPECT_EQ(s.h.audio().is_playing(tune), c.runs && c.sound_on == 1) << c.name;
    // The global is already right on entry; the save is read some frames later to give the write
    // time to happen.
    s.wait(5);
    EXPECT_EQ(ini_number(s.h, "save", "computar"), c.after) << c.name;
  }
}

// The tune has two endings: it outlives the toy and fades when the toy finishes by itself, but
// stops outright when the room is left.
TEST(EngineRoom, TheCatToyFadesNearItsWaysEndAndLeavingStopsItsTune) {
  Scene s;
  s.enter(Rm::enginerum, with(kQuiet, {{"computar", 0}}), Rm::cockpitroom, 2);
  const SoundId tune = world().sound("snd_ch1_cattoy");
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_ch4cattoy"); }, 600)) << "it goes by itself";
  EXPECT_TRUE(s.h.audio().is_playing(tune)) << "the tune runs on, fading";
  s.wait(70);
  // Measured by gain, because a faded tune may still count as playing.
  EXPECT_LT(s.h.audio().gain(tune), 0.01);

  Scene leaving;
  leaving.enter(Rm::enginerum, with(kQuiet, {{"computar", 0}}), Rm::cockpitroom, 2);
  // Ten frames in, the toy is still on its way, so the tune is at its normal run and not in the
  // closing fade when she leaves.
  leaving.wait(10);
  ASSERT_TRUE(leaving.press("obj_eye_left"));
  ASSERT_TRUE(leaving.until([] { return room() == code(Rm::cockpitroom); }, 120));
  EXPECT_FALSE(leaving.h.audio().is_playing(tune));
}

}  // namespace
}  // namespace nyla::game
