// The bedroom that ends the chapter: the first visit's resets and grants, the bed scene's writes
// on every entry, the girl's figures from the bed to her line to Vorur, and the press on it
// that fades to the end screen.
#include <gtest/gtest.h>

#include "game/core/room_content.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/scenes/cemetery_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// What the way home leaves behind as the finale ends.
const Story kHome{{"st4", 32},    {"st1", 30},       {"emc5", 34},     {"venty", 20},
                  {"ritual", 20}, {"pillskap2", 20}, {"shuvel", 2},    {"skiften", 2},
                  {"cbar", 2},    {"boaty", 5},      {"celldoor", 22}, {"vorurletter", 8}};

// Takes the story by value, so kHome itself stays unchanged for the other tests. Pairs are
// appended without a search for the key: a key already in the story would end up in it twice, so
// pass only keys that kHome lacks, as the tests here do.
Story with(Story s, std::initializer_list<std::pair<const char*, double>> more) {
  for (const auto& [k, v] : more) s.emplace_back(k, v);
  return s;
}

TEST(Bedroom, TheFirstVisitResetsTheWayHomeAndGrantsOnlyWithoutTheCrayon) {
  struct Case {
    double crayon;  // crayonspicked on entry
    double letter;  // vorurletter after the visit's start
  };
  // With no crayon picked the visit grants: vorurletter drops from kHome's 8 to 7, crayonspicked
  // becomes 1 and giffi 3. With 2 picked all three keep their values, while the resets below
  // happen in both cases.
  for (const Case c : {Case{0, 7}, Case{2, 8}}) {
    Scene s;
    s.enter(Rm::nylahomeroom, with(kHome, {{"crayonspicked", c.crayon}}), Rm::Cut_Finale, 2);
    EXPECT_EQ(g.thirdplay, 10) << c.crayon;
    EXPECT_EQ(g.twinmirror, 0) << c.crayon;
    EXPECT_EQ(g.vorurletter, c.letter) << c.crayon;
    EXPECT_EQ(g.crayonspicked, c.crayon == 0 ? 1 : c.crayon) << c.crayon;
    EXPECT_EQ(g.giffi, c.crayon == 0 ? 3 : 0) << c.crayon;
    // The globals and the story keys differ in spelling: rem_5 is loaded from emc5, st_1 from st1
    // and st_4 from st4. kHome sets all six to nonzero values, so a zero here shows a reset and
    // not a default.
    for (const Real* v : {&g.rem_5, &g.venty, &g.st_1, &g.st_4, &g.ritual, &g.pillskap2})
      EXPECT_EQ(*v, 0) << c.crayon;
    s.wait(4);
    EXPECT_EQ(ini_number(s.h, "save", "thirdplay"), 10) << "saved";
    EXPECT_EQ(ini_number(s.h, "save", "emc5"), 0);
  }
}

TEST(Bedroom, EveryEntryLaysHerInBedAndTakesTheCemeterysToolsAway) {
  Scene s;
  // thirdplay 10 is the value the first visit leaves, so this entry counts as a later one. The bed
  // scene's writes must still happen: boaty goes from 5 to 10, pillskap2 from 20 to 0 and the
  // three tools from 2 to 3.
  s.enter(Rm::nylahomeroom, with(kHome, {{"thirdplay", 10}, {"crayonspicked", 1}}), Rm::Cut_Finale, 2);
  EXPECT_EQ(g.boaty, 10);
  EXPECT_EQ(g.pillskap1, 0);
  EXPECT_EQ(g.pillskap2, 0);
  for (const Real* v : {&g.shuvel, &g.skiften, &g.cbar}) EXPECT_EQ(*v, 3);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_TRUE(s.shows("obj_nroom_nylabed"));
  EXPECT_FALSE(s.shows("obj_player"));
  EXPECT_TRUE(s.shows("obj_longerfadein"));
  EXPECT_EQ(g.rem_5, 34) << "a second visit resets nothing";
  EXPECT_EQ(g.st_4, 32);
}

TEST(Bedroom, SheStirsSpeaksToVorurAndThePressFadesToTheEndScreen) {
  Scene s;
  s.enter(Rm::nylahomeroom, kHome, Rm::Cut_Finale, 2);
  const Instance* bed = first_of("obj_nroom_nylabed");
  ASSERT_NE(bed, nullptr);
  s.wait(110);
  EXPECT_EQ(bed->image_index, 0) << "still in bed";
  EXPECT_TRUE(playing(s.h, "snd_nylaclock"));
  EXPECT_TRUE(playing(s.h, "snd_twinwind1"));
  ASSERT_TRUE(s.until([&] { return s.shows("obj_nylains_move"); }, 200));
  EXPECT_EQ(s.h.plays("snd_chains"), 1);
  const int speaks = s.frames_until([&] { return s.shows("obj_vorur_nylaspeak"); }, 100);
  EXPECT_GT(speaks, 0);
  EXPECT_FALSE(s.shows("obj_nylains_move"));
  ASSERT_TRUE(s.shows("obj_nylains_talk"));
  EXPECT_EQ(first_of("obj_vorur_nylaspeak")->x, 50);
  EXPECT_EQ(first_of("obj_vorur_nylaspeak")->y, 90);
  EXPECT_EQ(line_no("Vorur", Side::Girl), 1);

  ASSERT_TRUE(s.until([&] { return s.shows("obj_nvorurclose"); }, 10));
  s.wait(20);
  // A click this soon after the marker appears must not start the fade; only the later go_on does.
  s.h.click(600, 300);
  EXPECT_FALSE(s.shows("obj_longfadein")) << "the marker is not ready yet";
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.shows("obj_longfadein"));
  EXPECT_EQ(first_of("obj_nylains_talk")->image_index, 2) << "she holds her third picture";
  EXPECT_EQ(g.hideall, 1);
  // Counted from the accepted press, with two frames of leeway either way.
  const int leaves = s.frames_until([] { return current_room() == Rm::nextor; }, 300);
  EXPECT_NEAR(leaves, 180, 2) << "the end screen 180 frames after the press";
}

TEST(Bedroom, WithSoundOffTheSceneRunsSilently) {
  Scene s;
  // Written before the room is entered, and the assertion on sound_on proves the setting was
  // loaded; without it the zero counts below could have another cause.
  s.h.write_ini("Vey", "soundOn", "0");
  s.enter(Rm::nylahomeroom, with(kHome, {{"thirdplay", 10}}), Rm::Cut_Finale);
  ASSERT_EQ(g.sound_on, 0);
  // Running on to Vorur's figure passes the point where snd_chains plays when sound is on, so its
  // zero count means something.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_vorur_nylaspeak"); }, 400));
  for (const char* sound : {"snd_chains", "snd_nylaclock", "snd_twinwind1"})
    EXPECT_EQ(s.h.plays(sound), 0) << sound;
}

// The other ambience comes with the hose's last state and goes at the room's end otherwise.
TEST(Bedroom, TheAmbienceSetFollowsTheMirrorAndTheHose) {
  struct Case {
    double celldoor, twinmirror;
    double during;  // twinmirror in the room
    double after;   // in the file after leaving
  };
  // Celldoor 52 turns twinmirror on and it survives leaving; 22 with twinmirror already 1 keeps it
  // during the visit but saves 0; 22 with 0 never has it.
  for (const Case c : {Case{52, 0, 1, 1}, Case{22, 1, 1, 0}, Case{22, 0, 0, 0}}) {
    Scene s;
    s.enter(Rm::nylahomeroom,
            {{"thirdplay", 10}, {"celldoor", c.celldoor}, {"twinmirror", c.twinmirror}, {"wellfix", 50}},
            Rm::Cut_Finale);
    EXPECT_EQ(g.twinmirror, c.during) << c.celldoor << " " << c.twinmirror;
    EXPECT_EQ(s.shows("ch1_sfx"), c.during == 1) << c.celldoor << " " << c.twinmirror;
    EXPECT_EQ(playing(s.h, "snd_nylaclock"), c.during == 0) << c.celldoor << " " << c.twinmirror;
    EXPECT_EQ(s.shows("obj_nroom_nylabed"), c.celldoor < 51) << "the bed scene needs the hose below 51";
    // Leaving is what brings the room's end, so the file is read only after the change of room;
    // wellfix falls from 50 to 49 there in all three cases.
    s.h.room("nextor");
    s.wait(2);
    EXPECT_EQ(ini_number(s.h, "save", "twinmirror"), c.after) << c.celldoor << " " << c.twinmirror;
    EXPECT_EQ(ini_number(s.h, "save", "wellfix"), 49);
  }
}

}  // namespace
}  // namespace nyla::game
