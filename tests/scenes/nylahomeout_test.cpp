// Outside the home: the arrival's talk on entry, the door and the plant rack by the story, the
// rack's talks waiting for the girl and the cat both, the cat's climb, the windows, the fences
// drawn by who stands behind their lines, and the doctor's car from the knock to the long fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/cat.hpp"
#include "game/core/room_content.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/story_entry.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

int girl_line() { return line_no("Crash", Side::Girl); }
int cat_line() { return line_no("Crash", Side::Other); }
double girl_x() { return read<player_parent>(&player_parent::xv).v; }
double girl_y() { return read<player_parent>(&player_parent::yv).v; }
double cat_x() { return cat_controller()->xv.v; }
double cat_y() { return cat_controller()->yv.v; }
// Exact equality: being near the rack does not count, she must stand on the point itself.
bool cat_at_rack() { return cat_x() == kRackPointX && cat_y() == kRackPointY; }
// The girl's own place for the rack talks, to the left of the cat's point at 545, 295.
bool girl_at_rack() { return girl_x() == 462 && girl_y() == 300; }
Instance* first_of(const char* object) { return world().first(object_named(object)); }

// Presses through the family's lines until the wanted one shows (at most `presses` presses).
bool press_until(Scene& s, const char* family, Side side, int line, int presses = 12) {
  // A line that already shows costs no press, and a press that cannot be made ends the search at
  // once.
  for (int i = 0; i < presses && s.line(family, side) != line; ++i)
    if (!s.go_on()) return false;
  // Checked again after the loop, so a line brought by the last allowed press still counts as
  // found.
  return s.line(family, side) == line;
}

TEST(HomeOutside, TheArrivalAfterTheHazeRoadStopsForATalkAndFreesTheRoomAFrameAfterIt) {
  Scene s;
  // No frames are run after entry here, so the count below starts at the entry itself.
  s.enter(Rm::nylahomeout, {{"emc5", 31}}, Rm::hazerum, 0);
  EXPECT_TRUE(s.shows("obj_longerfadein"));
  EXPECT_EQ(s.frames_until([] { return girl_line() == 10; }, 200), kArrivalHides + kArrivalSpeaks)
      << "line 10 on frame 152";
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(cat_controller()->state, "STATIST");
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_nyla_talknormal"));
  ASSERT_TRUE(s.go_on());
  ASSERT_EQ(girl_line(), 11);
  // The last press is split into press and release by hand, because the test needs the frame
  // between them: the story has already moved to 32 there, but the interface is still hidden.
  ASSERT_TRUE(s.h.until([] { return the<talk_marker>() && the<talk_marker>()->click == 1; }, 300));
  s.h.press(600, 300);
  EXPECT_EQ(g.rem_5, 32);
  EXPECT_EQ(g.hideall, 1);
  s.h.release(600, 300);
  EXPECT_EQ(g.hideall, 0) << "a frame after the last press";
}

TEST(HomeOutside, WithTheNoteFoundTheCatGoesToWaitAtTheRackOnEntry) {
  Scene s;
  s.enter(Rm::nylahomeout, {{"emc5", 33}, {"venty", 31}}, Rm::hazerum, 2);
  EXPECT_EQ(g.catstoppedmoving, -1);
  const Instance* point = first_of("obj_catpoint");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->x, kRackPointX);
  EXPECT_EQ(point->y, kRackPointY);
  ASSERT_TRUE(s.until(cat_at_rack, 300));
  // Arriving must not free her; 60 more frames would show her wandering off.
  s.wait(60);
  EXPECT_TRUE(cat_at_rack()) << "she stays there";
}

TEST(HomeOutside, TheDoorTalksWithTheCatThenHasThreeThoughtsThenBringsTheDoctor) {
  // The door's answer follows the story: at 32 a talk that raises it to 33, at 33 a cycle of
  // thoughts, and at 34 with `venty` 32 the talk that brings the doctor.
  Scene s;
  s.enter(Rm::nylahomeout, {{"emc5", 32}}, Rm::hazerum, 10);
  // The harness counts plays from the start, so the knock is checked as one more than this number.
  const int knocks = s.h.plays("snd_forcedoor");
  ASSERT_TRUE(s.walk_to("obj_nhomeclick_door"));
  EXPECT_EQ(girl_line(), 12);
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(cat_controller()->state, "STATIST");
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_nyla_doorback"));
  EXPECT_EQ(s.h.plays("snd_forcedoor"), knocks + 1);
  ASSERT_TRUE(press_until(s, "Crash", Side::Other, 7));
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(g.rem_5, 33) << "after the cat's line 7";
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 3));

  // At 33 the door has its three thoughts in turn, each with its pose.
  struct Answer {
    int thought;
    const char* pose;
  };
  // The fourth entry repeats the first, which shows that the cycle wraps from 249 back to 246.
  for (const Answer a : {Answer{246, "obj_nyla_sad"}, Answer{248, "obj_nyla_wonder"},
                         Answer{249, "obj_nyla_angry_stay"}, Answer{246, "obj_nyla_sad"}}) {
    s.wait(30);
    ASSERT_TRUE(s.walk_to("obj_nhomeclick_door")) << a.thought;
    EXPECT_EQ(s.thought(), a.thought);
    s.wait(2);
    EXPECT_TRUE(s.shows(a.pose)) << a.thought;
    // A thought is no talk: no line of the Crash family may be open.
    EXPECT_EQ(girl_line(), 0);
  }

  // A separate scene at the later story state, where the same walk to the door opens the ZozudH
  // family instead of Crash.
  Scene doctor;
  doctor.enter(Rm::nylahomeout, {{"emc5", 34}, {"venty", 32}}, Rm::hazerum, 10);
  ASSERT_TRUE(doctor.walk_to("obj_nhomeclick_door"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(doctor.line("ZozudH", Side::Girl), 1);
  const Instance* line = world().first(talk_family("ZozudH")->ids.line[1]);
  EXPECT_EQ(line->x, 300);
  EXPECT_EQ(line->y, 140);
  doctor.wait(2);
  EXPECT_TRUE(doctor.shows("obj_nyla_doorback"));
}

// Each of the rack's three thought cycles has its counter; the press still sends the cat.
TEST(HomeOutside, TheRackHasAThoughtCycleForEachStoryStateWithoutATalk) {
  // `sends_cat` is whether the press alone already sends the cat to the rack; before the front
  // door has been tried she is left where she is.
  struct Case {
    const char* name;
    Story story;
    std::vector<int> thoughts;
    bool sends_cat;
  };
  const Case cases[] = {
      {"before the front door", {{"emc5", 32}}, {326, 327, 328, 326}, false},
      {"after the cat's hint", {{"emc5", 33}, {"venty", 30}}, {242, 243, 245, 242}, true},
      {"after the climb", {{"emc5", 34}, {"venty", 32}}, {329, 330, 331, 329}, true},
  };
  // Indexed together with `thoughts`, so each case may hold at most these four steps; the fourth
  // wraps to the first pose as it does to the first thought.
  const char* poses[] = {"obj_nyla_kick", "obj_nyla_unsure", "obj_nyla_wonder", "obj_nyla_kick"};
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::nylahomeout, c.story, Rm::hazerum, 10);
    for (std::size_t i = 0; i < c.thoughts.size(); ++i) {
      s.wait(30);
      ASSERT_TRUE(s.press("obj_nhomeclick_climb")) << c.name;
      // Looked at right after the press, while the girl may still be walking: the cat is sent by
      // the press, not by the girl's arrival.
      EXPECT_EQ(g.catstoppedmoving == -1, c.sends_cat) << c.name;
      // `clicked` goes back to 0 when the girl has arrived and the press is dealt with, and the
      // thought comes then.
      ASSERT_TRUE(s.until([] { return g.clicked == 0; }, 400)) << c.name;
      EXPECT_EQ(s.thought(), c.thoughts[i]) << c.name << " " << i;
      s.wait(2);
      EXPECT_TRUE(s.shows(poses[i])) << c.name << " " << i;
    }
  }
}

TEST(HomeOutside, TheFirstRackTalkStartsOnceTheGirlAndTheCatStandInPlace) {
  struct Case {
    const char* choice;
    int reply;
    const char* pose;
  };
  for (const Case c :
       {Case{"obj_crashA", 10, "obj_nyla_unsure"}, Case{"obj_crashB", 11, "obj_nyla_wonder"}}) {
    Scene s;
    s.enter(Rm::nylahomeout, {{"emc5", 33}}, Rm::hazerum, 10);
    ASSERT_TRUE(s.h.press_object("obj_nhomeclick_climb"));
    const Instance* point = first_of("obj_catpoint");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->x, 545);
    EXPECT_EQ(point->y, 295);
    // The talk comes in the first frame both stand in place, whoever came last.
    int both_at = -1, talk_at = -1;
    for (int f = 0; f < 400 && talk_at < 0; ++f) {
      s.h.step();
      // Recorded before the talk is looked for in the same pass, so both get the same frame number
      // if the talk starts at once. A talk that began before both had arrived would leave
      // `both_at` at -1 and fail the comparison.
      if (both_at < 0 && cat_at_rack() && girl_at_rack()) both_at = f;
      if (girl_line() == 15) talk_at = f;
    }
    ASSERT_GE(talk_at, 0) << c.choice;
    EXPECT_EQ(talk_at, both_at) << c.choice;
    EXPECT_EQ(g.hideall, 1);
    EXPECT_EQ(cat_controller()->state, "STATIST");
    EXPECT_EQ(read<player_parent>(&player_parent::direction), kFacesRight);
    s.wait(2);
    EXPECT_TRUE(s.shows("obj_nyla_angry_stay"));
    // She faces left and the girl right, so the two look at each other.
    EXPECT_EQ(cat_controller()->direction, kFacesLeft);

    ASSERT_TRUE(press_until(s, "Crash", Side::Other, 9)) << c.choice;
    ASSERT_TRUE(s.pick("Crash", c.choice)) << c.choice;
    ASSERT_TRUE(s.until([&] { return cat_line() == c.reply; }, 100)) << c.choice;
    ASSERT_TRUE(s.go_on());
    EXPECT_EQ(girl_line(), 19);
    s.wait(2);
    EXPECT_TRUE(s.shows(c.pose)) << c.choice;
    ASSERT_TRUE(press_until(s, "Crash", Side::Other, 13));
    ASSERT_TRUE(s.go_on());
    EXPECT_EQ(g.venty, 30) << "after S13";
    ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 3));
  }
}

TEST(HomeOutside, ACatAtTheRackWithTheGirlElsewhereIsLetGoAndALateOneStartsNoTalk) {
  {
    Scene s;
    s.enter(Rm::nylahomeout, {{"emc5", 33}}, Rm::hazerum, 10);
    ASSERT_TRUE(s.press("obj_nhomeclick_climb"));
    s.wait(2);
    s.h.click(150, 400);  // her walk ends far from the rack; the press stays pending
    // As these tests use it, `catstoppedmoving` is -1 while the cat is sent to a point, -2 while
    // she is parked and 1 once she is free. Here she reaches the rack, finds no girl in place and
    // goes back to 1.
    ASSERT_TRUE(s.until([] { return g.catstoppedmoving == 1; }, 400));
    EXPECT_TRUE(cat_at_rack());
    EXPECT_EQ(girl_line(), 0);
  }
  Scene s;
  s.enter(Rm::nylahomeout, {{"emc5", 33}}, Rm::hazerum, 10);
  ASSERT_TRUE(s.press("obj_nhomeclick_climb"));
  s.wait(1);
  g.catstoppedmoving = -2;  // held where she is until the marker has gone
  // The girl arrives and her press is used up while the cat is held back, so when the cat is sent
  // on afterwards there is no press left to join the two.
  ASSERT_TRUE(s.until([] { return g.clicked == 0; }, 400));
  ASSERT_TRUE(girl_at_rack());
  send_cat_to(kRackPointX, kRackPointY, false);
  ASSERT_TRUE(s.until(cat_at_rack, 300));
  s.wait(30);
  EXPECT_EQ(girl_line(), 0) << "the press was forgotten";
  // Both already stand in place, so the new press needs no long walk and the talk comes within 100
  // frames.
  ASSERT_TRUE(s.press("obj_nhomeclick_climb"));
  ASSERT_TRUE(s.until([] { return girl_line() == 15; }, 100)) << "a new press starts it";
}

TEST(HomeOutside, TheSecondRackTalkSendsTheCatUpTheRackAndSheIsGoneForGood) {
  Scene s;
  // The story as the pots leave it: the note found and three pots counted. This `venty` of 31
  // selects the second talk instead of the first.
  s.enter(Rm::nylahomeout, {{"emc5", 33}, {"venty", 31}, {"rem_1", 31}, {"ritual", 3}}, Rm::hazerum, 10);
  ASSERT_TRUE(s.press("obj_nhomeclick_climb"));
  ASSERT_TRUE(s.until([] { return girl_line() == 21; }, 400));
  ASSERT_TRUE(press_until(s, "Crash", Side::Girl, 25));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.shows("obj_nhome_midclimb"));
  const Instance* climb = first_of("obj_nhome_midclimb");
  EXPECT_EQ(climb->x, -4);
  EXPECT_EQ(climb->y, 4);
  EXPECT_FALSE(s.shows("obj_midnight"));
  EXPECT_EQ(g.hideall, 1);
  // The climb's end moves both story values together, `venty` to 32 and `rem_5` to 34, which is
  // the state from which the door brings the doctor.
  ASSERT_TRUE(s.until([] { return g.venty == 32; }, 300));
  EXPECT_EQ(g.rem_5, 34);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_FALSE(s.shows("obj_midnight"));
  EXPECT_FALSE(s.shows("obj_nhome_midclimb2"));
  // Leaving and coming back builds the room anew, so her absence must now come from the story and
  // not from her having been removed during the climb.
  s.h.room("hazerum");
  s.wait(6);
  s.h.room("nylahomeout");
  s.wait(20);
  EXPECT_FALSE(s.shows("obj_midnight")) << "she stays in the house";
  EXPECT_EQ(ini_number(s.h, "save", "venty"), 32);
}

// The left window is the one spot tried in both minds: sane it gives thought 241, insane the press
// is not taken at all. The other spots are tried in one mind each.
TEST(HomeOutside, TheWindowsAnswerInBothMindsButTheLeftOneOnlyWhileSane) {
  struct Case {
    const char* spot;
    double insane;
    int thought;  // 0: the press is not taken
    const char* pose;
    double facing;
  };
  const Case cases[] = {
      {"obj_nhomeclick_winLeft", 0, 241, "obj_nyla_angry_stay", kFacesLeft},
      {"obj_nhomeclick_winLeft", 1, 0, nullptr, 0},
      {"obj_nhomeclick_winMid", 1, 244, "obj_nyla_angry_stay", kFacesLeft},
      {"obj_nhomeclick_winRajt", 0, 247, "obj_nyla_shun", kFacesRight},
      {"obj_nhomeclick_winOpen", 1, 250, "obj_nyla_wonder", kFacesLeft},
      {"obj_nhomeclick_winupRajt", 0, 282, "obj_nyla_shun", kFacesRight},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::nylahomeout, {{"emc5", 33}, {"venty", 30}, {"insanemode", c.insane}}, Rm::hazerum, 10);
    ASSERT_TRUE(s.press(c.spot)) << c.spot;
    s.wait(2);
    // A press not taken leaves no pending click and no eye marker. The case ends here because its
    // pose is null and must not be looked up.
    if (c.thought == 0) {
      EXPECT_EQ(g.clicked, 0) << c.spot;
      EXPECT_FALSE(s.shows("obj_eye")) << c.spot;
      continue;
    }
    ASSERT_TRUE(s.until([] { return g.clicked == 0; }, 400)) << c.spot;
    EXPECT_EQ(s.thought(), c.thought) << c.spot;
    EXPECT_EQ(read<player_parent>(&player_parent::direction), c.facing) << c.spot;
    s.wait(2);
    EXPECT_TRUE(s.shows(c.pose)) << c.spot;
  }
  // No item has a use here: each spot gives the remark and the girl shrugs.
  Scene s;
  s.enter(Rm::nylahomeout, {{"emc5", 33}, {"venty", 30}}, Rm::hazerum, 10);
  for (const char* spot : {"obj_nhomeclick_door", "obj_nhomeclick_pots", "obj_nhomeclick_climb"}) {
    const double remark = g.nowork;
    // Taken in hand again for each spot, since the remark ends the use mode.
    s.hold(kKnife);
    ASSERT_TRUE(s.walk_to(spot)) << spot;
    EXPECT_EQ(g.nowork, remark + 1) << spot;
    EXPECT_EQ(read<obj_text4>(&obj_text4::textdraw), 1) << spot;
    // With an item in hand even the pots must not open; the remark takes the place of the
    // close-up.
    EXPECT_FALSE(s.shows("obj_nhome_ground")) << spot;
    s.wait(2);
    EXPECT_TRUE(s.shows("obj_nyla_pickup")) << spot;
    // The remark ends the use mode while it shows.
    ASSERT_TRUE(s.until([] { return g.messagetime == 0; }, 200));
  }
}

// Unlike the haze road's lantern, the lamp by the door buzzes only at the room's first burst.
TEST(HomeOutside, TheLampBuzzesOnceAndFlickersSilentlyAfter) {
  Scene s;
  s.enter(Rm::nylahomeout, {{"emc5", 33}, {"venty", 30}}, Rm::hazerum, 0);
  // The lamp may use either of the two sounds, so their plays are added; the one expected buzz can
  // be the first or the second.
  const auto buzzes = [&] { return s.h.plays("snd_ch1_el_1") + s.h.plays("snd_ch1_el_2"); };
  const Instance* lamp = first_of("obj_nhome_lamplajt");
  int bursts = 0;
  bool resting = true;
  for (int f = 0; f < 900; ++f) {
    s.wait(1);
    const bool rests = lamp->image_alpha == 0.6;
    // Counts the step from rest to flicker, so a run of frames away from alpha 0.6 is one burst
    // however long it lasts. `resting` starts true so that a burst on the first frame counts too.
    if (resting && !rests) ++bursts;
    resting = rests;
  }
  // Several bursts with one buzz between them is the point: without this lower bound a lamp that
  // flickered once would pass as well.
  EXPECT_GE(bursts, 4);
  EXPECT_EQ(buzzes(), 1);
}

// The girl and the cat stood where the case puts them, each fence's depth against theirs.
TEST(HomeOutside, EachFenceIsDrawnOverWhoeverStandsBehindItsLine) {
  Scene s;
  s.enter(Rm::nylahomeout, {{"emc5", 33}, {"venty", 30}}, Rm::hazerum, 30);
  g.catstoppedmoving = -2;  // parked: she stays where she is put
  enum Relation { Over, Under };
  // The relations are read from the fence: Over means it is drawn in front of that figure. When
  // `left_keeps` is set the two left relations are not checked, only that the depth is unchanged.
  struct Case {
    const char* name;
    double girl_y, cat_y;
    Relation right_to_girl, right_to_cat, left_to_girl, left_to_cat;
    bool left_keeps = false;  // the left fence keeps the depth it had
  };
  // The right fence still counts a figure at 340 as behind it and one at 350 as in front. The left
  // fence covers a figure at 330, goes under one at 350, and at 340 changes nothing, which is why
  // the last case compares it with its earlier depth.
  const Case cases[] = {
      {"girl behind both lines, cat in front", 330, 350, Over, Under, Over, Under},
      {"both in front", 350, 360, Under, Under, Under, Under},
      {"both behind", 330, 330, Over, Over, Over, Over},
      {"both between the lines", 340, 340, Over, Over, Under, Under, true},
  };
  auto girl_depth = [] { return first_of("obj_nyla_blink") ? first_of("obj_nyla_blink")->depth : 0; };
  for (const Case& c : cases) {
    // Read before the figures are moved, so in the last case it is the depth that the case with
    // both at 330 left behind.
    const double left_before = first_of("obj_nhome_staket_l")->depth;
    // The player object and her visible figure are moved together, so that the position the game
    // reads and the figure whose depth is compared agree.
    for (const char* girl : {"obj_player", "obj_nyla_blink"})
      world().each(object_named(girl), [&](Instance& i) {
        i.x = 300;
        i.y = c.girl_y;
      });
    world().each(object_named("obj_midnight"), [&](Instance& i) {
      i.x = 500;
      i.y = c.cat_y;
    });
    s.wait(3);
    // Guards the case itself: if either had moved off during the 3 frames, the depths below would
    // belong to another position.
    ASSERT_EQ(girl_y(), c.girl_y) << c.name;
    ASSERT_EQ(cat_y(), c.cat_y) << c.name;
    const double girl = girl_depth(), cat = first_of("obj_midnight")->depth;
    // The smaller depth is drawn in front, so a fence with a smaller depth than the figure covers
    // it; equal depths count as Under.
    auto over = [](double fence, double who) { return fence < who ? Over : Under; };
    const double right = first_of("obj_nhome_staket_r")->depth, left = first_of("obj_nhome_staket_l")->depth;
    EXPECT_EQ(over(right, girl), c.right_to_girl) << c.name;
    EXPECT_EQ(over(right, cat), c.right_to_cat) << c.name;
    if (c.left_keeps) {
      EXPECT_EQ(left, left_before) << c.name;
    } else {
      EXPECT_EQ(over(left, girl), c.left_to_girl) << c.name;
      EXPECT_EQ(over(left, cat), c.left_to_cat) << c.name;
    }
  }
}

// The door at 34: the car comes, Zozud talks, takes her, and the long fade leads to the car.
TEST(HomeOutside, TheKnockBringsTheDoctorWhoTakesHerAwayToTheCarScene) {
  Scene s;
  s.enter(Rm::nylahomeout, {{"emc5", 34}, {"venty", 32}}, Rm::hazerum, 10);
  ASSERT_TRUE(s.walk_to("obj_nhomeclick_door"));
  ASSERT_EQ(s.line("ZozudH", Side::Girl), 1);
  // The press is made by hand so that frames can be counted from it. The release runs the first
  // frame, the 28 waited ones make 29 and the car must still be missing; one more makes 30 and
  // brings it.
  ASSERT_TRUE(s.h.until([] { return the<talk_marker>() && the<talk_marker>()->click == 1; }, 300));
  s.h.press(600, 300);
  s.h.release(600, 300);
  s.wait(28);
  EXPECT_FALSE(s.shows("obj_nhome_carIn1"));
  EXPECT_EQ(s.field("obj_nylahomeoutsave", "gegga"), 0);
  s.wait(1);
  EXPECT_TRUE(s.shows("obj_nhome_carIn1")) << "30 frames after the press";
  EXPECT_EQ(s.field("obj_nylahomeoutsave", "gegga"), 1);
  ASSERT_TRUE(s.until([&] { return s.shows("obj_nhome_zozud_talk"); }, 300));
  const Instance* zozud = first_of("obj_nhome_zozud_talk");
  EXPECT_EQ(zozud->x, 175);
  EXPECT_EQ(zozud->y, 390);
  EXPECT_EQ(s.line("ZozudH", Side::Other), 1);
  // She steps aside; the answers open only when she stands at her new place.
  ASSERT_TRUE(s.until([&] { return s.shows("obj_nhome_nylawalk"); }, 100));
  // Tested on each frame of her walk, not just at its end, so answers that opened early by a
  // single frame would be caught.
  while (s.shows("obj_nhome_nylawalk")) {
    EXPECT_EQ(s.field("obj_zozudHA", "switch1"), 0);
    EXPECT_EQ(g.dialog, 0) << "the window waits for her";
    s.wait(1);
  }
  // The switch is on as soon as the walking figure is gone; her standing place and the rising
  // window are checked a frame later.
  EXPECT_EQ(s.field("obj_zozudHA", "switch1"), 1);
  s.wait(1);
  EXPECT_EQ(girl_x(), 418);
  EXPECT_EQ(girl_y(), 368);
  EXPECT_TRUE(g.dialog == 1 || g.dialog == 3) << "the window rises";
  ASSERT_TRUE(s.pick("ZozudH", "obj_zozudHB"));
  EXPECT_EQ(s.line("ZozudH", Side::Girl), 3);
  s.wait(2);
  EXPECT_TRUE(s.shows("obj_nyla_angry_stay"));
  ASSERT_TRUE(s.until([&] { return s.line("ZozudH", Side::Other) == 2; }, 100));
  ASSERT_TRUE(s.pick("ZozudH", "obj_zozudHA"));
  ASSERT_TRUE(s.until([&] { return s.line("ZozudH", Side::Other) == 3; }, 100));
  ASSERT_TRUE(press_until(s, "ZozudH", Side::Other, 8, 12));
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.shows("obj_nhome_zozudWalk"));
  EXPECT_FALSE(s.shows("obj_nhome_zozud_talk"));
  // No more input: the grab, the departure and the fade run to the car scene.
  ASSERT_TRUE(s.until([] { return world().room() == code(Rm::insidecar); }, 1200));
  EXPECT_EQ(ini_number(s.h, "save", "prevroom"), 26);
}

// With sound off the same scene runs frame for frame, silent, and the song still fades.
TEST(HomeOutside, TheDoctorsSceneKeepsItsTimingWithSoundOff) {
  // The order matters: the counts taken before and after a run are matched to these names by
  // index.
  const char* const kSceneSounds[] = {"snd_forcedoor", "snd_cararrive",   "snd_cardooropen",
                                      "snd_zozudstep", "snd_cardoorshut", "snd_caraway",
                                      "snd_redsw1",    "snd_valokas2",    "snd_c3wisp2"};
  struct Run {
    int frames_to_the_car = -1;
    std::vector<int> plays;
    bool song_faded = false;
  };
  // Plays the doctor's scene from the door to the car once, with sound on or off. Both runs make
  // the same choices and presses, so their frame counts can be compared. The checks inside are
  // EXPECT because a lambda that returns a value cannot use ASSERT.
  auto run = [&](bool sound) {
    Run r;
    Scene s;
    s.enter(Rm::nylahomeout, {{"emc5", 34}, {"venty", 32}}, Rm::hazerum, 10);
    g.sound_on = sound ? 1 : 0;
    std::vector<int> before;
    // Counted after the entry and the sound switch, so plays from before the scene are left out of
    // the result.
    for (const char* name : kSceneSounds) before.push_back(s.h.plays(name));
    EXPECT_TRUE(s.walk_to("obj_nhomeclick_door"));
    EXPECT_TRUE(s.go_on());
    EXPECT_TRUE(s.pick("ZozudH", "obj_zozudHA"));
    EXPECT_TRUE(s.until([&] { return s.line("ZozudH", Side::Other) == 2; }, 100));
    EXPECT_TRUE(s.pick("ZozudH", "obj_zozudHA"));
    EXPECT_TRUE(press_until(s, "ZozudH", Side::Other, 8, 14));
    EXPECT_TRUE(s.go_on());
    const int song = world().sound("mcut_intro");
    // The condition runs frame by frame, so it also watches the song: its gain has to be seen at 0
    // while the long fade is still on screen, before the room changes.
    r.frames_to_the_car = s.frames_until(
        [&] {
          if (s.shows("obj_longfadein") && s.h.audio().gain(song) == 0) r.song_faded = true;
          return world().room() == code(Rm::insidecar);
        },
        1200);
    for (std::size_t i = 0; i < before.size(); ++i) r.plays.push_back(s.h.plays(kSceneSounds[i]) - before[i]);
    return r;
  };
  const Run on = run(true), off = run(false);
  // Needed before the comparison: two runs that both failed to reach the car could otherwise agree
  // on the same number and pass.
  ASSERT_GT(on.frames_to_the_car, 0);
  EXPECT_EQ(off.frames_to_the_car, on.frames_to_the_car);
  for (std::size_t i = 0; i < on.plays.size(); ++i) {
    // Each sound must be heard with sound on, or its silence in the other run would prove nothing.
    EXPECT_GE(on.plays[i], 1) << kSceneSounds[i];
    EXPECT_EQ(off.plays[i], 0) << kSceneSounds[i];
  }
  EXPECT_TRUE(on.song_faded);
  // The fade is checked on the song's gain and not on a play, so it can be observed with sound off
  // too.
  EXPECT_TRUE(off.song_faded);
}

}  // namespace
}  // namespace nyla::game
