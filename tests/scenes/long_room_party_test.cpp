// The birthday party in the long room: the surprise, the talk line by line with either answer,
// the gift and its reminder, the candles and the blackout, the host running out and speaking
// from afar, and the end of the party; the rows that move the party on take their actor in
// whatever state it is.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/characters/midnight_parent.hpp"
#include "game/characters/poses.hpp"
#include "game/core/effects.hpp"
#include "game/core/room_change.hpp"
#include "game/interface/gift_closeup.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/ship_upper/party_flyers.hpp"
#include "tests/scenes/long_room_fixture.hpp"

namespace nyla::game {

namespace test {
inline void PrintTo(PartyLine l, std::ostream* os) {
  *os << (l.side == Side::Other ? "host " : "her ") << l.n;
}
}  // namespace test

namespace {

using namespace test;

// The party's lines in the order they are shown, with set 2 answered A or B.
std::vector<PartyLine> course(bool answer_a) {
  std::vector<PartyLine> c = {host(4), her(8),   host(5), host(6),  her(9),  her(10),  host(7), host(8),
                              host(9), host(10), her(11), host(11), her(12), host(12), her(13), host(13)};
  const std::vector<PartyLine> explanation = {her(14),  host(14), host(15), host(16), host(17), host(18),
                                              host(19), host(20), host(39), host(21), host(34)};
  const std::vector<PartyLine> short_answer = {her(15), host(22), host(23)};
  const std::vector<PartyLine>& branch = answer_a ? explanation : short_answer;
  c.insert(c.end(), branch.begin(), branch.end());
  for (PartyLine l : {her(16), host(24), host(25), her(17), host(26), her(18), host(27), her(19), her(20),
                      host(28), host(29), host(30), her(21), host(31), her(22), her(23), her(24)})
    c.push_back(l);
  return c;
}

Scene& at_the_dark_table(Scene& s, const Story& story = kPartyLaid) {
  s.enter(Rm::itlongroom, story, Rm::upshiprum);
  s.wait(20);
  return s;
}
// Down from the deck into the dark room, the light on, and the party played up to a line.
bool party_at(Scene& s, PartyLine line, const char* answer = "obj_it3A", const Story& story = kPartyLaid) {
  at_the_dark_table(s, story);
  return switch_the_light_on(s) && party_until(s, line, answer);
}

TEST(BirthdayParty, TheLightSwitchStartsTheSurpriseSilentlyAndTheWorldTurnsSane) {
  Scene s;
  Story insane = kPartyLaid;
  insane.push_back({"insanemode", 1});
  at_the_dark_table(s, insane);
  ASSERT_TRUE(s.shows("obj_itlong_shadow"));
  const int buttons = s.h.plays("snd_pressmetabuton");
  ASSERT_TRUE(switch_the_light_on(s));
  EXPECT_FALSE(s.shows("obj_itlong_shadow"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(g.beato, 3);
  EXPECT_EQ(g.insanemode, 0) << "the surprise forces the sane world";
  EXPECT_EQ(cat_controller()->activity, "STATIST_HI5");
  EXPECT_EQ(the<player_parent>()->direction, 0);
  EXPECT_EQ(s.h.plays("snd_pressmetabuton"), buttons) << "no button sound";
  EXPECT_EQ(s.h.plays("snd_birthdayprice"), 1);
  EXPECT_TRUE(s.h.audio().is_playing(world().sound("m_dadera")));
  ASSERT_TRUE(s.until([] { return host_line() == 4; }, 100));
  EXPECT_EQ(the<player_parent>()->shun, 0) << "her shun pose was asked and taken";
}

TEST(BirthdayParty, EitherAnswerPlaysItsLinesAndThePartyEndsWithTheGirlFreeAndSaved) {
  for (const bool a : {true, false}) {
    Scene s;
    at_the_dark_table(s);
    ASSERT_TRUE(switch_the_light_on(s));
    std::vector<PartyLine> seen;
    ASSERT_TRUE(party_until(s, her(24), a ? "obj_it3A" : "obj_it3B", &seen))
        << a << " stopped after " << seen.size() << " lines";
    EXPECT_EQ(seen, course(a)) << (a ? "answer A" : "answer B");
    ASSERT_TRUE(s.go_on());
    ASSERT_TRUE(s.until([] { return g.pc == 25; }, 300)) << a;
    EXPECT_EQ(g.grabber, 20);
    EXPECT_EQ(g.hideall, 0);
    EXPECT_EQ(long_room()->is_nono, 0);
    const Instance* girl = first_of("obj_nyla_blink");
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->x, 330);
    EXPECT_EQ(girl->y, 290);
    EXPECT_EQ(the<player_parent>()->direction, 180) << "she faces left";
    EXPECT_EQ(ini_number(s.h, "save", "pc"), 25);
    EXPECT_EQ(ini_number(s.h, "save", "grabber"), 20);
    ASSERT_TRUE(s.until([] { return front_door()->shows_open(); }, 30)) << "he left it open";
    // The cat jumps off the table and is free again.
    EXPECT_FALSE(s.shows("obj_midjumptable"));
    EXPECT_NE(cat_controller()->state, "STATIST");
  }
}

// Pressed past his gift line, the screen is free: 180 frames later he says it once more, only
// if nothing holds the screen then; opening the inventory takes his line away.
TEST(BirthdayParty, TheGiftReminderComesOnceAndOnlyWithTheScreenFree) {
  struct Case {
    const char* name;
    bool inventory_open_at_180;
    bool repeated;
  } const cases[] = {
      {"waits with the inventory shut", false, true},
      {"the inventory open when it falls due", true, false},
  };
  for (const Case& c : cases) {
    Scene s;
    ASSERT_TRUE(party_at(s, host(11), "obj_it3A")) << c.name;
    ASSERT_TRUE(s.go_on());
    ASSERT_TRUE(s.until([] { return host_line() == 0; }, 5));
    EXPECT_EQ(g.hideall, 0) << c.name << ": the free span";
    EXPECT_EQ(long_room()->is_gugga, 1);
    if (c.inventory_open_at_180) g.hideinv = 0;
    const int frames = s.frames_until([] { return host_line() == 11; }, 200);
    EXPECT_EQ(frames >= 170 && frames <= 182, c.repeated) << c.name << ": after " << frames;
    if (!c.repeated) {
      EXPECT_EQ(long_room()->is_gugga, 1) << c.name;
      continue;
    }
    EXPECT_EQ(long_room()->is_gugga, 2);
    EXPECT_TRUE(s.until([] { return exists_named("obj_itbirth_sittalk2"); }, 3)) << "he talks seated";
    // The inventory opened while he says it: his line goes at once.
    g.hideinv = 0;
    s.wait(2);
    EXPECT_EQ(host_line(), 0) << c.name;
    g.hideinv = 1;
    EXPECT_EQ(s.frames_until([] { return host_line() == 11; }, 400), -1) << "never a third time";
  }
}

// The screen is hers after the gift line, but while she sits the ways out and the switch rest.
TEST(BirthdayParty, WhileSheSitsTheDoorsTheButtonsTheLadderAndTheSwitchRest) {
  Scene s;
  ASSERT_TRUE(party_at(s, host(11), "obj_it3A"));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10));
  EXPECT_EQ(long_room()->is_nono, 1);
  for (const char* spot : {"obj_itlong_pitdoor", "obj_itlong_sdoor", "obj_itlong_fdoorbut",
                           "obj_itlong_sDbutton", "obj_itlong_stairclick", "obj_itlong_lajtswitch"}) {
    const Box b = first_of(spot)->bbox();
    s.h.move(b.left + 2, b.top + 2);
    s.wait(1);
    EXPECT_EQ(g.item4, 0) << spot << ": no label";
    s.press(spot);
    EXPECT_EQ(g.clicked, 0) << spot << ": no press";
    EXPECT_FALSE(exists<obj_eye>()) << spot;
  }
}

TEST(BirthdayParty, ClosingTheOpenedGiftAtTheTableKeepsTheInterfaceForHerThanks) {
  Scene s;
  Story story = kPartyLaid;
  story.push_back({"giffi", 4});
  ASSERT_TRUE(party_at(s, host(11), "obj_it3A", story));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return g.hideall == 0; }, 10));
  nyla::create<obj_giftexamine>(0, 0);
  s.wait(20);
  ASSERT_TRUE(s.press("obj_giftexamclose"));
  EXPECT_EQ(g.hideall, 1);
  EXPECT_EQ(her_line(), 12);
  EXPECT_TRUE(s.shows("obj_Bnyla_itTalk")) << "she thanks him";
}

// The present of the party lands in the inventory once, whatever an interrupted party left.
TEST(BirthdayParty, ThePresentFlyerGivesOnePresent) {
  struct Case {
    double giffi_before, giffi_after;
  } const cases[] = {{0, 1}, {-1, 1}, {5, 2}, {10, 2}};
  for (const Case& c : cases) {
    Scene s;
    Story story = kPartyLaid;
    story.push_back({"giffi", c.giffi_before});
    ASSERT_TRUE(party_at(s, host(10), "obj_it3A", story)) << c.giffi_before;
    ASSERT_TRUE(s.go_on());
    ASSERT_TRUE(s.until([] { return exists<obj_biggift>(); }, 5));
    EXPECT_EQ(g.focus, 1) << "dimmed while it shows";
    ASSERT_TRUE(s.until([] { return !exists<obj_biggift>(); }, 120));
    EXPECT_EQ(g.giffi, c.giffi_after) << c.giffi_before;
    EXPECT_EQ(g.focus, 0);
    EXPECT_EQ(her_line(), 11);
  }
}

// The candles, the black, the hurt cry at 30, and at 120 the alarm, the red lights, the bang
// and the whistle together with her fright; the black fades in 10 frames.
TEST(BirthdayParty, TheBlackoutComesAfterTheSmokeAndEndsInTheRedAlarm) {
  Scene s;
  ASSERT_TRUE(party_at(s, her(18), "obj_it3B"));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return exists_named("obj_Bnyla_blows"); }, 5));
  EXPECT_EQ(s.h.plays("snd_blowcandol"), 1);
  ASSERT_TRUE(s.until([] { return exists_named("obj_itlong_blowi"); }, 100));
  EXPECT_FALSE(s.shows("obj_itlong_candlefire"));
  ASSERT_TRUE(s.until([] { return exists_named("obj_partybloop"); }, 60));
  EXPECT_EQ(g.fade_music, 1);
  EXPECT_FALSE(s.h.audio().is_playing(world().sound("snd_fireplace")));
  const int cries = s.h.plays("snd_kamahurt");
  s.wait(30);
  EXPECT_EQ(s.h.plays("snd_kamahurt"), cries + 1) << "the cry at 30";
  EXPECT_FALSE(s.shows("obj_red_alert"));
  s.wait(90);
  EXPECT_TRUE(s.shows("obj_red_alert"));
  EXPECT_EQ(world().count(object_named("obj_itlong_redlajt")), 2);
  world().each(object_named("obj_itlong_redlajt"), [](Instance& red) {
    EXPECT_EQ(red.x, 128);
    EXPECT_EQ(red.y, 4);
  });
  EXPECT_FALSE(s.shows("obj_itlong_greenlajt"));
  EXPECT_FALSE(s.shows("obj_itlong_candlelajt"));
  EXPECT_TRUE(s.shows("obj_Bnyla_Blowscared"));
  EXPECT_TRUE(s.shows("obj_twinbrate"));
  EXPECT_EQ(g.beato, 2);
  EXPECT_EQ(s.h.plays("snd_explosion"), 1);
  EXPECT_EQ(s.h.plays("snd_trainvissle"), 1);
  EXPECT_EQ(the<obj_itlong_lamp>()->fade_bade == -1, false) << "the lamp flickers";
  EXPECT_TRUE(s.until([] { return !exists_named("obj_partybloop"); }, 11));
  // His cry of alarm 40 frames after her fright, with the shaking over.
  ASSERT_TRUE(s.until([] { return host_line() == 27; }, 200));
  EXPECT_FALSE(s.shows("obj_twinbrate"));
}

TEST(BirthdayParty, HeRunsOutThroughTheFrontDoorAndSpeaksFromAfarUntilHeFades) {
  Scene s;
  ASSERT_TRUE(party_at(s, host(27), "obj_it3A"));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return exists_named("obj_itbirth_run3"); }, 120));
  EXPECT_TRUE(s.until([] { return front_door()->shows_open(); }, 20)) << "the front door opens";
  EXPECT_TRUE(s.shows("obj_Bnyla_turnMid") || s.shows("obj_Bnyla_midTalk"));
  ASSERT_TRUE(s.until([] { return her_line() == 19; }, 100));
  ASSERT_TRUE(party_until(s, her(20), "obj_it3A"));
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.until([] { return exists_named("obj_engit_blink"); }, 3));
  const Instance& small = *first_of("obj_engit_blink");
  EXPECT_EQ(small.x, 325);
  EXPECT_EQ(small.image_xscale, 0.75);
  EXPECT_LT(small.image_alpha, 1) << "he fades in";
  const int to_his_line = s.frames_until([] { return host_line() == 28; }, 100);
  EXPECT_GE(to_his_line, 55);
  EXPECT_LE(to_his_line, 62);
  ASSERT_TRUE(party_until(s, host(31), "obj_it3A"));
  ASSERT_TRUE(s.go_on());
  // Girl 22 comes only once he has faded out.
  ASSERT_TRUE(s.until([] { return her_line() == 22; }, 60));
  EXPECT_FALSE(s.shows("obj_engit_blink"));
  EXPECT_FALSE(s.shows("obj_mrdadera_talk3"));
  EXPECT_TRUE(s.shows("obj_Bnyla_sadtalk"));
}

// A press that comes while the actor still talks moves the party on all the same.
TEST(BirthdayParty, TheRowsThatMoveThePartyOnTakeTheActorInWhateverStateItIs) {
  struct Case {
    PartyLine line;
    const char* resting;
    const char* still_talking;
    const char* then;
  } const cases[] = {
      {her(18), "obj_Bnyla_blink", "obj_Bnyla_itTalk", "obj_Bnyla_blows"},
      {host(27), "obj_itbirth_sitblink", "obj_itbirth_sittalk1", "obj_itbirth_run1"},
      {her(24), "obj_Bnyla_midblink", "obj_Bnyla_midTalk", "obj_Bnyla_getup"},
  };
  for (const Case& c : cases) {
    Scene s;
    ASSERT_TRUE(party_at(s, c.line, "obj_it3A"));
    ASSERT_TRUE(s.until(
        [&] {
          const talk_marker* m = the<talk_marker>();
          return m && m->click == 1 && exists_named(c.resting);
        },
        200))
        << c.then;
    replace_all(c.resting, c.still_talking);
    s.h.click(600, 300);
    EXPECT_TRUE(s.until([&] { return exists_named(c.then); }, 40)) << c.then;
  }
}

}  // namespace

}  // namespace nyla::game
