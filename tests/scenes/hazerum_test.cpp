// The haze road: the talk its first arrival after waking replays, the song it starts and the
// song selector it raises, the road sign, and its lantern and fog.
#include <gtest/gtest.h>

#include <set>

#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/story_entry.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Enters the haze road from seeded saves and checks, counted in frames, what the entry leaves in
// the globals, the world, the sound and the save. A test seeds its story and the room she comes
// from, runs frames, then reads the result. The emc5 value decides whether the talk plays: 30
// starts it, while 31 and 32 leave the road free. The fog and lantern tests enter with 0 frames,
// so their first checks see the untouched starting state.
int girl_line() { return line_no("Crash", Side::Girl); }
double song_gain(Harness& h) { return h.audio().gain(world().sound("mcut_intro")); }

TEST(HazeRoad, TheFirstArrivalAfterWakingStopsForATalkWithTheCat) {
  Scene s;
  s.enter(Rm::hazerum, {{"emc5", 30}}, Rm::crashsite, 1);
  EXPECT_TRUE(s.shows("obj_longerfadein"));
  EXPECT_EQ(g.hideall, 0);
  s.wait(1);
  EXPECT_EQ(g.hideall, 1) << "two frames after entry";
  EXPECT_EQ(cat_controller()->state, "STATIST");
  s.wait(10);
  // Taken 12 frames in, after the cat has gone to STATIST, so any later drift of the cat shows
  // against it.
  const double cat_x = cat_controller()->xv, cat_y = cat_controller()->yv;
  // 1 + 1 + 10 + 139 makes 151 frames, the last one on which she must still be silent.
  s.wait(139);
  EXPECT_EQ(girl_line(), 0);
  EXPECT_EQ(cat_controller()->xv, cat_x) << "the cat stands still meanwhile";
  EXPECT_EQ(cat_controller()->yv, cat_y);
  s.wait(1);
  ASSERT_EQ(girl_line(), 9) << "on frame 152";
  const Instance* line = world().first(talk_family("Crash")->ids.line[1]);
  EXPECT_EQ(line->x, read<player_parent>(&player_parent::xv) - 64) << "over the girl";
  EXPECT_EQ(line->y, 60);
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_nyla_gugga"));

  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.line("Crash", Side::Other), 5);
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_midnight_meow"));
  EXPECT_EQ(g.dialog, 2) << "the cat's line keeps the window down";
  ASSERT_TRUE(s.go_on());
  // The progress goes from 30 to 31 with the press itself, while the hold on the room lasts a
  // little longer.
  EXPECT_EQ(g.rem_5, 31);
  EXPECT_EQ(g.hideall, 1);
  s.wait(1);
  EXPECT_EQ(g.hideall, 0) << "two frames after the last press";
  EXPECT_EQ(cat_controller()->state, "UP");
  s.h.room("nylahomeout");
  EXPECT_EQ(ini_number(s.h, "save", "emc5"), 31);
  // 25 is this room's own code, written as the room left last.
  EXPECT_EQ(ini_number(s.h, "save", "prevroom"), 25);
}

TEST(HazeRoad, ASaveLeftDuringTheTalkReplaysItFromItsStart) {
  Scene s;
  s.enter(Rm::hazerum, {{"emc5", 30}}, Rm::hazerum, 0);  // continued: the road was the room left last
  // Entered with 0 frames, so the count is the whole delay from entry; 200 only caps the wait.
  const int speaks = s.frames_until([] { return girl_line() == 9; }, 200);
  EXPECT_EQ(speaks, kArrivalHides + kArrivalSpeaks);
  EXPECT_EQ(g.hideall, 1);
}

TEST(HazeRoad, LaterArrivalsFindTheRoadFree) {
  struct Case {
    const char* name;
    double rem_5;
    Rm from;
    double girl_x, girl_y, cat_x, cat_y;
  };
  // The side she comes from sets both places: the cat stands 60 to her right from the home (180 -
  // 120) and 66 to her left from the crash site (686 - 620).
  const Case cases[] = {
      {"back from the home", 31, Rm::nylahomeout, 120, 320, 180, 336},
      {"from the crash site after the talk", 32, Rm::crashsite, 686, 376, 620, 372},
  };
  for (const Case& c : cases) {
    Scene s;
    // 160 frames run past frame 152, where the talk would have spoken, so silence here means it
    // was never started.
    s.enter(Rm::hazerum, {{"emc5", c.rem_5}}, c.from, 160);
    EXPECT_EQ(g.hideall, 0) << c.name;
    EXPECT_EQ(girl_line(), 0) << c.name;
    EXPECT_FALSE(s.shows("obj_longerfadein")) << c.name;
    EXPECT_EQ(read<player_parent>(&player_parent::xv), c.girl_x) << c.name;
    EXPECT_EQ(read<player_parent>(&player_parent::yv), c.girl_y) << c.name;
    EXPECT_EQ(cat_controller()->xv, c.cat_x) << c.name;
    EXPECT_EQ(cat_controller()->yv, c.cat_y) << c.name;
  }
}

TEST(HazeRoad, ItRaisesTheSongSelectorToFourteenAndStartsItsOwnSong) {
  struct Case {
    double before, after;
  };
  // The values lie on both sides of 14: 0 and 13 are raised to it, 14 stays, and 15 and 17 must
  // not be pulled back down.
  for (const Case c : {Case{0, 14}, Case{13, 14}, Case{14, 14}, Case{15, 15}, Case{17, 17}}) {
    Scene s;
    s.enter(Rm::hazerum, {{"emc5", 31}, {"superbeat", c.before}}, Rm::nylahomeout);
    EXPECT_EQ(g.superbeat, c.after) << c.before;
    EXPECT_EQ(ini_number(s.h, "save", "superbeat"), c.after) << "saved on entry, " << c.before;
  }
  Scene s;
  s.enter(Rm::hazerum, {{"emc5", 31}}, Rm::crashsite);
  EXPECT_TRUE(s.h.audio().is_playing(world().sound("mcut_intro")));
  EXPECT_EQ(song_gain(s.h), g.musicvol);
  EXPECT_EQ(s.h.plays("mcut_intro"), 1);
}

TEST(HazeRoad, ASongAlreadyPlayingGoesOnWithoutStartingAgain) {
  Scene s;
  s.enter(Rm::hazerum, {{"emc5", 31}}, Rm::crashsite);
  s.h.room("nylahomeout");
  s.wait(6);
  // Counted after the stay at the home, so only a new start on the way back to the road could
  // change it.
  const int plays = s.h.plays("mcut_intro");
  // Written between the two rooms, so a gain of 0.5 means the volume was picked up again while the
  // song kept running.
  s.h.write_ini("Vey", "music_vol", "0.5");
  s.h.room("hazerum");
  s.wait(6);
  EXPECT_EQ(s.h.plays("mcut_intro"), plays);
  EXPECT_TRUE(s.h.audio().is_playing(world().sound("mcut_intro")));
  EXPECT_EQ(song_gain(s.h), 0.5) << "its gain follows the music volume";
}

TEST(HazeRoad, TheRoadSignNamesTheStreetAndRefusesItems) {
  Scene s;
  s.enter(Rm::hazerum, {{"emc5", 31}}, Rm::crashsite);
  ASSERT_TRUE(s.walk_to("obj_hazeclick_skylt"));
  EXPECT_EQ(s.thought(), 279);
  EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesLeft);
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_nyla_unsure"));
  // The first thought has to run out before the sign is tried again with an item.
  ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
  // nowork goes up by one for each refusal, so the test compares it with its earlier value instead
  // of a fixed number.
  const double remark = g.nowork;
  s.hold(kMatches);
  ASSERT_TRUE(s.walk_to("obj_hazeclick_skylt"));
  EXPECT_EQ(g.nowork, remark + 1);
  EXPECT_EQ(read<obj_text4>(&obj_text4::textdraw), 1);
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_nyla_pickup"));
}

// Gathers both kinds of fog afresh on each call, because a bank that leaves is replaced by a new
// instance and a kept pointer would not follow it.
std::vector<Instance*> fog() {
  std::vector<Instance*> out;
  for (const char* kind : {"obj_hazefog1", "obj_hazefog2"})
    for (Instance* i : world().all_of(object_named(kind))) out.push_back(i);
  return out;
}
double maxalph(Instance& i) { return World::field(i, "maxalph").number(); }

TEST(HazeRoad, FogFadesInWithinFourteenFramesAndEveryBankThatLeavesComesBackOnTheRight) {
  Scene s;
  s.enter(Rm::hazerum, {{"emc5", 31}}, Rm::crashsite, 0);
  const std::size_t banks = fog().size();
  ASSERT_GE(banks, 2u);
  for (Instance* f : fog()) {
    // Negative speed is leftward, between 0.6 and 1.8 pixels a frame; the 1e-9 absorbs rounding.
    EXPECT_LE(f->hspeed(), -0.6 + 1e-9);
    EXPECT_GE(f->hspeed(), -1.8 - 1e-9);
    EXPECT_GE(maxalph(*f), 0.4);
    EXPECT_LE(maxalph(*f), 0.7);
    EXPECT_GE(f->image_xscale, 1);
    EXPECT_LE(f->image_xscale, 1.6);
    EXPECT_EQ(f->image_xscale, f->image_yscale);
    EXPECT_EQ(f->image_alpha, 0);
  }
  // The densest bank may aim for 0.7, which takes at least 0.05 a frame to reach in 14 frames.
  s.wait(14);
  for (Instance* f : fog()) EXPECT_GE(f->image_alpha + 1e-9, maxalph(*f));

  std::set<InstanceId> seen;
  // The ids of the starting banks are noted first, so an id not in the set marks a bank that has
  // come back.
  for (Instance* f : fog()) seen.insert(f->id());
  int returned = 0;
  // Stops at the second return. In 1500 frames even the slowest bank, at 0.6 a frame, covers 900
  // pixels.
  for (int frame = 0; frame < 1500 && returned < 2; ++frame) {
    s.wait(1);
    // The number must hold on every frame, so a leaving bank and its replacement have to change
    // over within one step.
    ASSERT_EQ(fog().size(), banks) << "frame " << frame;
    for (Instance* f : fog()) {
      // insert reports true just once for an id, so a returned bank is counted and its place
      // checked only on the frame it is first seen.
      if (seen.insert(f->id()).second) {
        ++returned;
        // The margin of 2 leaves room for one step at the fastest speed, 1.8.
        EXPECT_NEAR(f->x.v, 1180, 2) << "made far right";
        const bool first_kind = f->object_name() == "obj_hazefog1";
        EXPECT_GE(f->y, first_kind ? 300 : 250);
        EXPECT_LE(f->y, first_kind ? 350 : 360);
      }
    }
  }
  EXPECT_EQ(returned, 2);
}

TEST(HazeRoad, TheLanternFlickersInBurstsOfEightWithABuzz) {
  Scene s;
  s.enter(Rm::hazerum, {{"emc5", 31}}, Rm::crashsite, 0);
  const Instance* lamp = world().first(object_named("obj_haze_farolljus"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->image_alpha, 0.6);
  // The two buzz sounds are added together, since a burst may play either one.
  const int buzz_before = s.h.plays("snd_ch1_el_1") + s.h.plays("snd_ch1_el_2");
  int bursts = 0, flickers = 0, longest_rest = 0, rest = 0;
  bool in_burst = false;
  for (int frame = 0; frame < 900; ++frame) {
    s.wait(1);
    const double a = lamp->image_alpha.v;
    EXPECT_GE(a, 0.4 - 1e-9);
    EXPECT_LE(a, 0.6 + 1e-9);
    // amount stays above zero for the length of a burst. The cast is there because field takes a
    // non-const instance; the lamp is only read.
    const bool flickering = World::field(*const_cast<Instance*>(lamp), "amount").number() > 0;
    // Counts a burst on its first frame only, when the frame before was at rest.
    if (flickering && !in_burst) ++bursts;
    if (flickering) ++flickers;
    rest = flickering ? 0 : rest + 1;
    longest_rest = std::max(longest_rest, rest);
    in_burst = flickering;
  }
  // A burst of 16 frames and the longest rest of 122 make 138, and 900 / 138 is about 6.5, so five
  // is a cautious floor.
  EXPECT_GE(bursts, 5);
  EXPECT_LE(longest_rest, 122);
  // A burst cut off by the last frame lowers the mean: six whole ones and one of 8 frames give 104
  // / 7, about 14.9, still within the margin.
  EXPECT_NEAR(static_cast<double>(flickers) / bursts, 16, 2) << "eight flickers two frames apart";
  EXPECT_NEAR(s.h.plays("snd_ch1_el_1") + s.h.plays("snd_ch1_el_2") - buzz_before, bursts, 1)
      << "one buzz a burst";
}

}  // namespace
}  // namespace nyla::game
