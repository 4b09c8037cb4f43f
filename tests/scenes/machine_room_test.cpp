// The machine room's controller, its hot spots and Dadera's scene: the arrival while he hides
// (`pc` 23), the little rabbit that brings him out to take the cat (`pc` 24), the side door by
// the story, the carrots, the shaft's two stand points, the cat gone, the red alert, and the
// ride down from the deck once a visit.
#include <gtest/gtest.h>

#include "game/characters/cat.hpp"
#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/inv.hpp"
#include "tests/scenes/machine_room_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

// Plays the machine room one story step at a time: a test enters with save values chosen for that
// step, walks, presses and steps frames, then checks the shared state in g, the instances that
// exist and the lines shown. The two line readers tell which side of the It3 talk is speaking, and
// most waits poll them instead of counting fixed frames. The tests at pc 23 that need a free girl
// first run through_the_peek, because the arrival talk holds the interface until its last line is
// continued. Cases that could disturb each other build their own Scene, so no press carries over.
int dadera_line() { return line_no("It3", Side::Other); }
int girl_line() { return line_no("It3", Side::Girl); }

// Entered at `pc` 23 from the long room, the peek talk answered and continued to the end.
void through_the_peek(Scene& s, const char* answer = "obj_it3A") {
  ASSERT_TRUE(s.until([] { return dadera_line() == 1; }, 120));
  ASSERT_TRUE(s.pick("It3", answer));
  ASSERT_TRUE(s.until([] { return dadera_line() == 2; }, 200));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return girl_line() == 3; }, 5));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10));
}

// Both entries use the same Scene and the same story, so the second one proves that having seen
// the peek once does not stop it from playing again while pc is still 23.
TEST(MachineRoomArrival, DaderaPeeksOutOnEveryEntryAtPc23) {
  Scene s;
  for (int entry = 0; entry < 2; ++entry) {
    // The story starts insane on purpose; the check for insanemode 0 further down would prove
    // nothing from a sane start. Three frames are enough to place everyone but come before his
    // first line.
    s.enter(Rm::gardhissrom, {{"pc", 23}, {"openattic", 20}, {"insanemode", 1}}, Rm::itlongroom, 3);
    const obj_nyla_blink* girl = the<obj_nyla_blink>();
    ASSERT_NE(girl, nullptr) << entry;
    EXPECT_EQ(girl->x, 720);
    EXPECT_EQ(girl->y, 368);
    EXPECT_EQ(girl->direction(), 180);
    const obj_midnight* cat = the<obj_midnight>();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->x, 622);
    EXPECT_EQ(cat->y, 326);
    EXPECT_EQ(g.catstoppedmoving, -2);
    EXPECT_EQ(g.insanemode, 0) << "the world turns sane for him";
    EXPECT_EQ(g.hideall, 1);
    EXPECT_TRUE(s.shows("obj_hisit_itpek"));
    ASSERT_TRUE(s.until([] { return dadera_line() == 1; }, 120));
    EXPECT_TRUE(s.shows("obj_hisit_cover"));
    EXPECT_FALSE(s.shows("obj_hisit_itpek"));
    ASSERT_TRUE(s.until([] { return exists_named("obj_hisit_coverblink"); }, 60));
  }
}

TEST(MachineRoomArrival, EitherAnswerLeadsToTheSameReplyAndThenTheGirlIsFree) {
  struct Case {
    const char* choice;
    int answer_line;
  };
  for (const Case c : {Case{"obj_it3A", 1}, Case{"obj_it3B", 2}}) {
    Scene s;
    s.enter(Rm::gardhissrom, {{"pc", 23}, {"openattic", 20}}, Rm::itlongroom);
    ASSERT_TRUE(s.until([] { return dadera_line() == 1; }, 120));
    ASSERT_TRUE(s.pick("It3", c.choice));
    EXPECT_EQ(girl_line(), c.answer_line);
    // The pose is looked for two frames after the line rather than together with it.
    s.wait(2);
    EXPECT_TRUE(exists<obj_nyla_unsure>()) << c.choice;
    ASSERT_TRUE(s.until([] { return dadera_line() == 2; }, 200));
    EXPECT_TRUE(s.shows("obj_hisit_covertalk"));
    ASSERT_TRUE(s.go_on());
    ASSERT_TRUE(s.until([] { return girl_line() == 3; }, 5));
    s.wait(2);
    EXPECT_TRUE(exists<obj_nyla_angry_stay>());
    EXPECT_EQ(g.hideall, 1);
    ASSERT_TRUE(s.go_on());
    ASSERT_TRUE(s.until([] { return g.hideall == 0 && g.movable == 1; }, 10)) << c.choice;
    // The peek talk does not move the story on, so leaving and coming back plays it again until
    // the rabbit is used.
    EXPECT_EQ(g.pc, 23);
  }
}

TEST(MachineRoomArrival, TheLittleRabbitBringsHimOutToTakeTheCat) {
  Scene s;
  // Both openattic and superbeat start one step away from what the end of the scene saves: 20
  // becomes 19 and 12 becomes 13, so an unchanged value fails.
  s.enter(Rm::gardhissrom, {{"pc", 23}, {"openattic", 20}, {"superbeat", 12}}, Rm::itlongroom);
  through_the_peek(s);
  ASSERT_TRUE(s.press("obj_hisclick_rawit"));
  ASSERT_TRUE(s.until([] { return girl_line() == 32; }, 300));
  EXPECT_TRUE(s.shows("obj_hisit_notscared"));
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return exists_named("obj_hisit_takemid"); }, 5));
  ASSERT_TRUE(s.until([] { return dadera_line() == 3; }, 100));
  EXPECT_TRUE(exists<obj_midnight>()) << "the cat is still there during his line";
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return girl_line() == 4; }, 200));
  EXPECT_FALSE(exists<obj_midnight>()) << "he has gone with her";
  // He closes the side door behind him, which is what the tests at pc 24 with openattic 19 start
  // from.
  EXPECT_FALSE(the<obj_hisrum_sideD>()->shows_open());
  EXPECT_EQ(g.fade_music, 1);
  EXPECT_EQ(g.pc, 23) << "nothing is saved before her line 4 is continued";
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10));
  EXPECT_EQ(g.pc, 24);
  // The running value and the saved one are checked apart, since g.pc could change without being
  // written to the save.
  EXPECT_EQ(ini_number(s.h, "save", "pc"), 24);
  EXPECT_EQ(ini_number(s.h, "save", "openattic"), 19);
  EXPECT_EQ(ini_number(s.h, "save", "superbeat"), 13);
  const SoundId song = world().sound("m_tombs");
  EXPECT_TRUE(s.h.audio().is_playing(song));
  // That the song is playing does not tell whether it repeats, so the recorded calls are searched
  // for a Play of this song with loop set; one such call is enough.
  bool looped = false;
  for (const AudioCall& c : s.h.audio().calls())
    looped = looped || (c.kind == AudioCall::Kind::Play && c.sound == song && c.loop);
  EXPECT_TRUE(looped);
  EXPECT_EQ(s.h.audio().gain(song), g.musicvol);
}

TEST(MachineRoomArrival, PressedInsaneTheRabbitSpeaksFirstAndTheWorldTurnsSaneWithABang) {
  Scene s;
  s.enter(Rm::gardhissrom, {{"pc", 23}, {"openattic", 20}}, Rm::itlongroom);
  through_the_peek(s);
  // Set only after the peek, because entering at pc 23 turns the world sane and would undo a value
  // given in the story.
  g.insanemode = 1;
  ASSERT_TRUE(s.press("obj_hisclick_rawit"));
  ASSERT_TRUE(s.until([] { return girl_line() == 32; }, 300));
  EXPECT_EQ(g.insanemode, 1);
  const int bangs = s.h.plays("snd_explosion");
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(g.insanemode, 0);
  EXPECT_EQ(s.h.plays("snd_explosion"), bangs + 1);
  EXPECT_TRUE(exists<obj_bloodfx>());
}

// While Dadera hides every hot spot but the little rabbit and the side door says he comes
// first, and the open side door says it too instead of leaving.
TEST(MachineRoomSpots, AtPc23AllButTheRabbitSayTheRabbitComesFirst) {
  for (const char* spot : {"obj_hisclick_potplant",   "obj_hisclick_tree",    "obj_hisclick_skull",
                           "obj_hisclick_paperboat",  "obj_hisclick_blights", "obj_hisclick_shelfplant",
                           "obj_hisclick_carotplant", "obj_hisclick_pen",     "obj_hisclick_1",
                           "obj_hisclick_3",          "obj_hisclick_4",       "obj_hisclick_5",
                           "obj_hisclick_carot",      "obj_hisclick_panel",   "obj_hisclick_orbut",
                           "obj_hisclick_bluebut",    "obj_hisclick_uphis",   "obj_hisrum_valve",
                           "obj_hisrum_rowoarm",      "obj_hisrum_fgkey",     "obj_hisclick_sideD"}) {
    // A fresh Scene for each spot, so that one spot's answer or movement cannot decide what the
    // next one does.
    Scene s;
    s.enter(Rm::gardhissrom, {{"pc", 23}, {"openattic", 20}}, Rm::itlongroom);
    through_the_peek(s);
    s.wait(20);
    ASSERT_TRUE(s.walk_to(spot)) << spot;
    EXPECT_EQ(s.thought(), 16) << spot;
    // The thought alone would not show that the spot's usual action was held back, so its effects
    // are ruled out too: no panel opens, no exit starts, the platform stays down and no carrot is
    // taken.
    EXPECT_FALSE(s.shows("obj_hisrum_bigpanel") || s.shows("obj_hisrum_papelBig")) << spot;
    EXPECT_FALSE(exists<obj_exitloader>()) << spot;
    EXPECT_EQ(lift().moving, kLiftDown) << spot;
    EXPECT_EQ(g.morot, 0) << spot;
  }
}

TEST(MachineRoomSpots, AtPc24TheSideDoorCallsThroughItInTurnAndNeverLeaves) {
  Scene s;
  s.enter(Rm::gardhissrom, {{"pc", 24}, {"openattic", 19}});
  EXPECT_FALSE(the<obj_hisrum_sideD>()->shows_open());
  // The fourth press expects 5 again, which shows that the turn wraps around after the third line
  // instead of stopping on it.
  for (int line : {5, 6, 7, 5}) {
    ASSERT_TRUE(s.walk_to("obj_hisclick_sideD"));
    EXPECT_EQ(girl_line(), line);
    EXPECT_EQ(g.hideall, 1);
    s.wait(2);
    EXPECT_TRUE(line == 7 ? exists<obj_nyla_angry_stay>() : exists<obj_nyla_kick>()) << line;
    ASSERT_TRUE(s.go_on());
    ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10)) << line;
    s.wait(20);
  }
  // Two quick presses do not leave either.
  const Instance& door = *first_of("obj_hisclick_sideD");
  // The point lies 20 right and 60 down from the door's own position, so the press follows the
  // door if it is moved. The pair is sent with no wait between, the same input that leaves at once
  // at pc 25 with the door open.
  s.h.click(door.x + 20, door.y + 60);
  s.h.click(door.x + 20, door.y + 60);
  s.wait(2);
  EXPECT_FALSE(exists<obj_exitloader>());
}

TEST(MachineRoomSpots, TheSideDoorAfterTheParty) {
  struct Case {
    double openattic;
    bool twice;
    int thought;    // said on arrival, -1 none
    bool leaves;    // an exit loader exists
    int at_frames;  // within this many frames of the first press
  };
  const Case cases[] = {
      {19, false, 228, false, 300},  // closed: it says so
      {20, false, -1, true, 300},    // open: she walks there and leaves on arrival
      {20, true, -1, true, 3},       // open, two quick presses: she leaves at once
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::gardhissrom, {{"pc", 25}, {"openattic", c.openattic}});
    const Instance& door = *first_of("obj_hisclick_sideD");
    const double x = door.x + 20, y = door.y + 60;
    s.h.click(x, y);
    if (c.twice) s.h.click(x, y);
    // The wait ends on either outcome, the exit loader or the thought; the checks below then tell
    // which one it was. The frame limit is part of the test: 3 frames for two quick presses
    // separates leaving at once from walking over first, for which a single press gets 300.
    const bool left =
        s.until([&] { return exists<obj_exitloader>() || s.thought() == c.thought; }, c.at_frames);
    EXPECT_TRUE(left) << c.openattic << " twice " << c.twice;
    EXPECT_EQ(exists<obj_exitloader>(), c.leaves) << c.openattic << " twice " << c.twice;
    if (c.leaves) {
      EXPECT_EQ(the<obj_exitloader>()->GoToRoom, code(Rm::itlongroom));
    }
  }
}

TEST(MachineRoomSpots, CarrotsComeAgainOnceTheLastWasFedAndNotWhileOneIsHeld) {
  struct Case {
    double morot;  // the carrot's flag before the press: 0 none, 3 fed and not yet taken out
    int thought;
  };
  // Flags 0 and 3 give a carrot with thought 119, while 1 and 2 refuse with 120. The story key
  // garrot loads the flag that is read back as g.morot.
  for (const Case c : {Case{0, 119}, Case{3, 119}, Case{1, 120}, Case{2, 120}}) {
    Scene s;
    // A fed carrot still lies in its slot until the inventory next opens.
    s.enter(Rm::gardhissrom, {{"pc", 24}, {"garrot", c.morot}, {"invslot0", c.morot == 3 ? 96 : 0}});
    ASSERT_TRUE(s.walk_to("obj_hisclick_carot"));
    ASSERT_TRUE(s.until([&] { return s.thought() == c.thought; }, 20)) << c.morot;
    // A refusal gives nothing, so the inventory checks below apply only to the two giving cases.
    if (c.thought == 120) continue;
    EXPECT_EQ(g.hideinv, 0) << "the inventory opens to take it";
    ASSERT_TRUE(s.until([] { return g.morot == 2; }, 5)) << c.morot;
    const inv& items = *the<inv>();
    // Exactly one matters most for flag 3: slot 0 starts with the fed carrot, item 96, so the
    // count would be 2 if opening the inventory added the new one without removing the old.
    EXPECT_EQ(std::count(items.invslot.begin(), items.invslot.end(), Real(96)), 1) << c.morot;
  }
}

// A plain prop has one thought and no turn, unlike the opening above the shaft, which alternates
// between two while the platform is down.
TEST(MachineRoomSpots, APropSaysTheSameThoughtEachTime) {
  Scene s;
  s.enter(Rm::gardhissrom, {{"pc", 24}});
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(s.walk_to("obj_hisclick_paperboat"));
    EXPECT_EQ(s.thought(), 112);
    s.wait(20);
  }
}

// The arm button and the opening above stand the girl on the platform while it is down, and at
// the shaft's foot while it is up.
TEST(MachineRoomSpots, TheShaftsSpotsAnswerByWhereThePlatformIs) {
  struct Case {
    const char* spot;
    bool lift_up;
    double x, y;
    std::vector<int> thoughts;  // said on arrivals in turn
  };
  // With the platform down the opening alternates 210, 211 and back to 210; with it up both spots
  // move her to x 350 and say 237, however often they are pressed.
  const Case cases[] = {
      {"obj_hisclick_uphis", false, 232, 300, {210, 211, 210}},
      {"obj_hisclick_uphis", true, 350, 300, {237, 237}},
      {"obj_hisclick_bluebut", true, 350, 300, {237}},
  };
  for (const Case& c : cases) {
    Scene s;
    s.enter(Rm::gardhissrom, {{"pc", 24}});
    // The platform is sent up by its own button and waited for, so the spots are tried only after
    // it has really arrived.
    if (c.lift_up) {
      ASSERT_TRUE(s.walk_to("obj_hisclick_orbut"));
      ASSERT_TRUE(s.until([] { return lift().moving == kLiftUp; }, 80));
    }
    for (int thought : c.thoughts) {
      ASSERT_TRUE(s.walk_to(c.spot)) << c.spot;
      EXPECT_EQ(the<player_parent>()->xv, c.x) << c.spot;
      EXPECT_EQ(the<player_parent>()->yv, c.y) << c.spot;
      EXPECT_EQ(s.thought(), thought) << c.spot << " up " << c.lift_up;
      s.wait(25);
    }
  }
}

TEST(MachineRoomEntry, AtPc24TheCatIsTakenAwayAgainAndNoHostShows) {
  // Both ways in are tried because the cat has to be gone whichever door is used, while the ride
  // down belongs to the deck alone.
  for (const Rm from : {Rm::itlongroom, Rm::upshiprum}) {
    Scene s;
    s.enter(Rm::gardhissrom, {{"pc", 24}}, from, 1);
    s.wait(3);
    EXPECT_FALSE(exists<obj_midnight>()) << code(from);
    // Only the cat herself goes; her controller must stay in the room.
    EXPECT_NE(cat_controller(), nullptr);
    EXPECT_FALSE(exists_named("obj_hisit_coverblink") || exists_named("obj_hisit_itpek"));
    EXPECT_EQ(exists<obj_nylahiss_downstairs>(), from == Rm::upshiprum) << "the ride down as well";
  }
}

TEST(MachineRoomEntry, AtPc25TheRedAlertPulses) {
  Scene s;
  s.enter(Rm::gardhissrom, {{"pc", 25}}, Rm::itlongroom, 1);
  // The alert is not there on the first frame, so its absence is checked before the two further
  // frames that bring it.
  EXPECT_FALSE(exists<obj_red_alert>());
  s.wait(2);
  EXPECT_TRUE(exists<obj_red_alert>());
  EXPECT_TRUE(exists<obj_midnight>()) << "the cat is back after the party";
}

TEST(MachineRoomEntry, TheRideDownComesOnceAVisitAndOnlyFromTheDeck) {
  Scene s;
  s.enter(Rm::gardhissrom, {{"pc", 25}}, Rm::upshiprum, 1);
  // The ride is over once the standing girl exists and the interface is free; only from then on
  // would a new ride count as a second one.
  ASSERT_TRUE(s.until([] { return exists<obj_nyla_blink>() && g.hideall == 0; }, 60));
  EXPECT_EQ(the<obj_hissromsave>()->el_enter, 1);
  // Sixty quiet frames give a repeated ride time to start; el_enter at 1 marks that this visit has
  // had its ride, and it stays 0 when she comes from the long room.
  s.wait(60);
  EXPECT_FALSE(exists<obj_nylahiss_downstairs>());
  EXPECT_EQ(lift().moving, kLiftDown);
  Scene from_long_room;
  from_long_room.enter(Rm::gardhissrom, {{"pc", 25}}, Rm::itlongroom, 3);
  EXPECT_FALSE(exists<obj_nylahiss_downstairs>());
  EXPECT_EQ(the<obj_hissromsave>()->el_enter, 0);
}

}  // namespace
}  // namespace nyla::game
