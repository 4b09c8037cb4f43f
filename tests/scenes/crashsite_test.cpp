// The crash site: a new save's intro (the two lying by the wreck, the fawn, the resets and the
// carried-over items), the wake-up talk pressed through to a free room, the bicycle's
// thoughts, and the way out to the haze road.
#include <gtest/gtest.h>

#include <string>

#include "game/characters/poses.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// After the wake-up: the room is free at once.
const Story kAwake{{"emc5", 30}, {"secondplay", 16}};

// Gives null when no such instance is in the room. The tests dereference it directly only for
// objects that must be there at that point.
Instance* first_of(const char* object) { return world().first(object_named(object)); }
// A missing instance reads as -1, so comparing with 0 or more fails cleanly instead of crashing,
// and expecting 0 also proves the object exists. A "less than" test, though, is met by a missing
// instance too.
double number(const char* object, const char* field) {
  const Instance* i = first_of(object);
  return i ? World::field(*const_cast<Instance*>(i), field).number() : -1;
}
int girl_line() { return line_no("Crash", Side::Girl); }
int cat_line() { return line_no("Crash", Side::Other); }

TEST(CrashSite, ANewSaveLiesBesideTheWreckAndGetsTheForestsItemsOnce) {
  Harness h;
  h.room("crashsite");
  h.step(3);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_TRUE(exists_named("obj_crashnyla_passout"));
  EXPECT_TRUE(exists_named("obj_crasmid_passout"));
  EXPECT_TRUE(exists_named("obj_bambi_1"));
  EXPECT_TRUE(exists_named("obj_longerfadein"));
  EXPECT_FALSE(exists_named("obj_player")) << "the walking girl gives way to the lying one";
  EXPECT_FALSE(exists_named("obj_nyla_blink"));
  EXPECT_FALSE(exists_named("obj_midnight"));
  // These globals are checked in memory after three frames; the save file is read only after three
  // more.
  for (const char* reset : {"rem_5", "venty", "ritual", "st_4", "rem_1"})
    EXPECT_EQ(h.global(reset).number(), 0) << reset;
  h.step(3);
  struct Key {
    const char* section;
    const char* key;
    double value;
  };
  // Each row is one value the save file must hold after the first entry. The `tbeuk` row matters
  // again below: it is 1 here and must be 2 after the second visit.
  const Key file[] = {
      // the fresh-start grants
      {"save", "secondplay", 1},
      {"dat", "IBuffZ", 1},
      {"save", "boaty", 5},
      {"save", "vorurletter", 7},
      {"save", "tbeuk", 1},
      {"save", "bknife", 1},
      {"save", "hasmatch", 1},
      {"save", "crayonspicked", 1},
      {"save", "cocosmask", 10},
      {"save", "idbox", 1},
      // the intro's removal requests and resets
      {"save", "garrot", 3},
      {"save", "dwaiki", 3},
      {"save", "sk", 3},
      {"save", "ritual", 0},
      {"save", "lastroom", 23},
  };
  for (const Key& k : file) EXPECT_EQ(ini_number(h, k.section, k.key), k.value) << k.key;

  // What the inventory made of the grants stays as it is on the next entry.
  g.hastehbook = 2;
  // Leaving and coming back makes a second entry on the same save. Had the grants run again,
  // `tbeuk` would be back at 1 instead of following `hastehbook` to 2.
  h.room("hazerum");
  h.step(2);
  h.room("crashsite");
  h.step(6);
  EXPECT_EQ(ini_number(h, "save", "tbeuk"), 2);
  EXPECT_EQ(ini_number(h, "save", "secondplay"), 1);
}

TEST(CrashSite, ASaveFromTheShipKeepsItsItemsAndLosesOnlyTheShipsThree) {
  Scene s;
  // The seeds differ from what a fresh start gives, so each result tells its own story: `tbeuk`
  // staying 2 means no grant was made, while `sk` going from 2 to 3 and `venty` from 20 to 0 mean
  // the removals and resets still ran.
  s.enter(Rm::crashsite, {{"secondplay", 16}, {"tbeuk", 2}, {"sk", 2}, {"emc1", 20}, {"venty", 20}},
          Rm::none);
  EXPECT_EQ(g.hastehbook, 2);
  EXPECT_EQ(g.skiften, 3);
  EXPECT_EQ(g.rem_1, 0);
  EXPECT_EQ(g.venty, 0);
  EXPECT_EQ(ini_number(s.h, "save", "tbeuk"), 2);
}

TEST(CrashSite, TheIntroKeepsPressesAwayAndTheParkedCatCannotBeTalkedTo) {
  Scene s;
  s.enter(Rm::crashsite, {{"secondplay", 16}});
  // The press itself lands on the bicycle, but during the intro it must leave `clicked` at 0 and
  // set no waypoint, so she never starts to walk.
  ASSERT_TRUE(s.press("obj_crash_cykel"));
  s.wait(2);
  EXPECT_EQ(g.clicked, 0);
  EXPECT_FALSE(s.shows("obj_smallwaypoint"));
  // Past the cat's waking she stands, parked, until she walks over.
  ASSERT_TRUE(s.until([] { return girl_line() == 1; }, 600));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return girl_line() == 3; }, 300));
  // Either picture of the cat will do, because which one is up depends on the frame the wait ends
  // in.
  ASSERT_TRUE(s.shows("obj_midnight") || s.shows("obj_midnight_lookup"));
  EXPECT_EQ(g.catstoppedmoving, -2);
  ASSERT_TRUE(s.press("obj_midnight"));
  s.wait(2);
  EXPECT_FALSE(s.shows("obj_mid_nylaspeak_ch4p3")) << "no cat talk while she is parked";
  EXPECT_EQ(girl_line(), 3);
}

TEST(CrashSite, TheWakeUpTalkIsPressedThroughToAFreeRoom) {
  Scene s;
  s.enter(Rm::crashsite, {{"secondplay", 16}});
  ASSERT_TRUE(s.until([] { return girl_line() == 1; }, 600)) << "the fawn's leap ends in her stirring";
  EXPECT_FALSE(s.shows("obj_bambi_2"));
  EXPECT_EQ(first_of("obj_crash_nylaspeak")->x, 480);
  EXPECT_EQ(first_of("obj_crash_nylaspeak")->y, 150);

  // The first press shows line 2 and sends her on to her last picture; the cat sleeps on.
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(girl_line(), 2);
  // The picture jumps to 7 in the press itself and then plays on to 11, which the next wait allows
  // 60 frames for.
  EXPECT_EQ(number("obj_crashnyla_passout", "image_index"), 7);
  ASSERT_TRUE(s.until([] { return number("obj_crashnyla_passout", "image_index") == 11; }, 60));
  // A full second wait with no press, so that a cat waking by herself would be caught by the two
  // checks below.
  s.wait(60);
  EXPECT_TRUE(s.shows("obj_crasmid_passout"));
  EXPECT_EQ(number("obj_crasmid_passout", "image_index"), 0);

  // The second wakes her; line 3 comes as her waking ends.
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(girl_line(), 0);
  ASSERT_TRUE(s.until([] { return girl_line() == 3; }, 100));
  EXPECT_FALSE(s.shows("obj_crasmid_passout"));
  EXPECT_EQ(first_of("obj_crash_nylaspeak")->x, 360);
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(cat_line(), 1);
  EXPECT_TRUE(s.shows("obj_midnight_lookup"));

  // The cat walks over while the girl gets up; line 4 once she stands, facing left.
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return girl_line() == 4; }, 200));
  EXPECT_FALSE(s.shows("obj_crashnyla_passout"));
  EXPECT_EQ(first_of("obj_crash_nylaspeak")->x, 310);
  EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesLeft);
  // The cat has to be settled before the loop below, which measures her lines from her own place:
  // at x 330 they stand at 330 - 64 = 266.
  ASSERT_TRUE(s.until([] { return cat_controller()->xv == 330 && cat_controller()->yv == 288; }, 100))
      << "at the cat point before the girl stands";

  struct Step {
    Side side;
    int line;
    double x;  // a girl line's place (the cat's stand over the cat)
  };
  const Step steps[] = {{Side::Other, 2, 0}, {Side::Girl, 5, 380}, {Side::Other, 3, 0}, {Side::Girl, 6, 410},
                        {Side::Other, 4, 0}, {Side::Girl, 7, 410}, {Side::Girl, 8, 360}};
  for (const Step& st : steps) {
    // Asserted, not expected: once a press goes astray, each later row would be compared with the
    // wrong line.
    ASSERT_TRUE(s.go_on()) << st.line;
    ASSERT_EQ(s.line("Crash", st.side), st.line);
    if (st.side == Side::Girl) {
      EXPECT_EQ(first_of("obj_crash_nylaspeak")->x, st.x) << st.line;
      EXPECT_EQ(first_of("obj_crash_nylaspeak")->y, 105) << st.line;
    } else {
      EXPECT_EQ(first_of("obj_crash_speak")->x, cat_controller()->xv - 64) << st.line;
    }
  }
  // This press closes the talk. Progress is set to 30 straight away, but the room is given back a
  // frame later, so `hideall` is checked on both sides of that frame.
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(g.rem_5, 30);
  EXPECT_EQ(g.hideall, 1);
  s.wait(1);
  EXPECT_EQ(g.hideall, 0) << "two frames after the last press";
  EXPECT_EQ(number("obj_crashroomsave", "dont_walk"), 0);
  EXPECT_EQ(cat_controller()->state, "UP");

  // Back in later, the room is free and the talk does not come again.
  s.h.room("hazerum");
  s.wait(6);
  EXPECT_EQ(ini_number(s.h, "save", "emc5"), 30);
  s.h.room("crashsite");
  s.wait(3);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_FALSE(s.shows("obj_crashnyla_passout"));
  EXPECT_FALSE(s.shows("obj_longerfadein"));
}

TEST(CrashSite, EveryFrameTheRoomAsksForTheHomecomingCatTalksAndItsMood) {
  Scene s;
  // Both seeds differ from the expected 3 and 4, so the checks cannot pass on the loaded values
  // alone.
  s.enter(Rm::crashsite, {{"emc5", 30}, {"midPart", 2}, {"beato", 1}});
  EXPECT_EQ(g.midPart, 3);
  EXPECT_EQ(g.beato, 4);
}

TEST(CrashSite, TheBicycleSaysItsThreeThoughtsInTurnEachWithItsPose) {
  Scene s;
  s.enter(Rm::crashsite, kAwake);
  struct Arrival {
    int thought;
    const char* pose;
  };
  // The fourth arrival repeats the first row, which shows the thoughts going round: 256, 257, 258,
  // then 256 again.
  const Arrival arrivals[] = {
      {256, "obj_nyla_wonder"}, {257, "obj_nyla_sad"}, {258, "obj_nyla_sad"}, {256, "obj_nyla_wonder"}};
  for (const Arrival& a : arrivals) {
    ASSERT_TRUE(s.walk_to("obj_crash_cykel")) << a.thought;
    EXPECT_EQ(s.thought(), a.thought);
    EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesLeft);
    s.wait(2);
    EXPECT_TRUE(s.shows(a.pose)) << a.thought;
    // A press while her caption shows would lose its marker at once: the next comes after.
    ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
  }
}

TEST(CrashSite, AnItemInHandIsRefusedByBothSpotsAndTheWayOutStaysShut) {
  // A new scene for each spot, so the first refusal cannot leave a pose or a caption behind for
  // the second.
  for (const char* spot : {"obj_crashclick_gotown", "obj_crash_cykel"}) {
    Scene s;
    s.enter(Rm::crashsite, kAwake);
    // Taken before the walk because only the change counts: one refusal must raise `nowork` by
    // exactly one, wherever it started.
    const double remark = g.nowork;
    s.hold(kKnife);
    ASSERT_TRUE(s.walk_to(spot)) << spot;
    EXPECT_EQ(g.nowork, remark + 1) << spot;
    EXPECT_EQ(read<obj_text4>(&obj_text4::textdraw), 1) << spot;
    s.wait(2);
    EXPECT_TRUE(s.shows("obj_nyla_pickup")) << spot;
    EXPECT_FALSE(s.shows("obj_crashnyla_gotown")) << spot;
    EXPECT_FALSE(s.shows("obj_roomfader")) << spot;
    EXPECT_EQ(current_room(), Rm::crashsite) << spot;
  }
}

TEST(CrashSite, TheWayOutWalksHerOffAsTheViewDarkensIntoTheHazeRoad) {
  Scene s;
  s.enter(Rm::crashsite, kAwake);
  ASSERT_TRUE(s.walk_to("obj_crashclick_gotown"));
  EXPECT_EQ(g.hideall, 1);
  // The walking girl is swapped for a picture of her leaving, so from here on the fade is read
  // from `obj_crashnyla_gotown`.
  EXPECT_FALSE(s.shows("obj_player"));
  ASSERT_TRUE(s.shows("obj_crashnyla_gotown"));
  EXPECT_EQ(number("obj_roomfader", "rm"), 12);
  // She counts as gone when her alpha is practically 0 or when the instance has been removed,
  // since a missing one reads -1. Either must happen within 10 frames.
  const int gone = s.frames_until([] { return number("obj_crashnyla_gotown", "image_alpha") < 1e-6; }, 20);
  EXPECT_GE(gone, 0);
  EXPECT_LE(gone, 10);
  const int road = s.frames_until([] { return current_room() == Rm::hazerum; }, 30);
  EXPECT_GT(road, 0);
  // Room 23 is the crash site itself, the same number the intro stores as `lastroom`. It is
  // checked in memory and in the file.
  EXPECT_EQ(g.prevroom, 23);
  EXPECT_EQ(ini_number(s.h, "save", "prevroom"), 23);
  // Gives the haze road time to put both in their places: the girl at 686, 376 and the cat 66 to
  // her left.
  s.wait(12);
  EXPECT_EQ(read<player_parent>(&player_parent::xv), 686);
  EXPECT_EQ(read<player_parent>(&player_parent::yv), 376);
  EXPECT_EQ(cat_controller()->xv, 620);
  EXPECT_EQ(cat_controller()->yv, 372);
}

TEST(CrashSite, TheWrecksLightPulsesBetweenDimAndFull) {
  Scene s;
  s.enter(Rm::crashsite, kAwake, Rm::none, 1);
  // Started at the opposite ends of the range, so the first sample already replaces `high` and any
  // dimming lowers `low`.
  double low = 1, high = 0;
  for (int f = 0; f < 400; ++f) {
    s.wait(1);
    const double a = number("obj_crash_lights", "image_alpha");
    // Frames 0 to 27 must stay at exactly 1; the pulse may begin from frame 28 on.
    if (f < 28) {
      EXPECT_EQ(a, 1) << "still before it starts, frame " << f;
    }
    low = std::min(low, a);
    high = std::max(high, a);
  }
  // The small margin absorbs rounding from many fractional steps; the light may touch 0.8 but not
  // sink below it.
  EXPECT_GE(low, 0.8 - 1e-9);
  EXPECT_LT(low, 0.9) << "it sinks";
  // The still frames reach 1 already, so what this adds is that the pulse never rises above full.
  EXPECT_EQ(high, 1);
}

}  // namespace
}  // namespace nyla::game
