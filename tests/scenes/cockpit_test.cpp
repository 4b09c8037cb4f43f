// The cockpit: its entries by the ship's progress, the hot spots, doors and book, Dadera on
// his bicycle and the goodbye that ends the ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/characters/girl.hpp"
#include "game/characters/midnight_parent.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "tests/scenes/cockpit_fixture.hpp"

namespace nyla::game::test {
namespace {

Story with_story(const Story& more) {
  Story s = kOnBoard;
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

TEST(Cockpit, ANewGameMeetsDaderaStandingAndHearsHisFirstLineAtFrame122) {
  Cockpit s({{"pc", 0}, {"secondplay", 0}}, Rm::outsideship, 0);
  s.wait(2);
  EXPECT_EQ(g.hideall, 1);
  ASSERT_EQ(world().count(object_named("obj_itpit_standblink")), 1);
  EXPECT_EQ(s.first("obj_itpit_standblink")->x, 324);
  EXPECT_EQ(s.first("obj_itpit_standblink")->y, 353);
  EXPECT_EQ(g.midPart, 2);
  EXPECT_EQ(g.beato, 3);
  EXPECT_EQ(the<player_parent>()->direction, 180) << "she faces him";
  EXPECT_TRUE(s.shows("obj_longerfadein"));
  EXPECT_TRUE(s.shows("obj_blackvibrateup")) << "the ship's border strips";
  s.wait(4);
  EXPECT_EQ(s.ini("secondplay"), 10) << "the fresh start's grants are saved at frame 5";
  EXPECT_EQ(s.ini("fberry"), 1);
  EXPECT_EQ(s.ini("midPart"), 2) << "the intro's writes outlast the second load";
  ASSERT_TRUE(s.until([&] { return s.frame() == 122; }, 200));
  EXPECT_EQ(s.line("It2", Side::Other), 1);
  EXPECT_EQ(s.first("obj_it2_speak")->x, 130);
  EXPECT_EQ(s.first("obj_it2_speak")->y, 30);
  EXPECT_TRUE(s.shows("obj_itpit_talk1"));
  EXPECT_FALSE(s.shows("obj_itpit_standblink"));
}

TEST(Cockpit, TheFreshStartGrantsOnlyBelowSecondplay10) {
  struct Case {
    double secondplay;
    double fberry, vorurletter, haspills;  // saved at frame 5
  };
  for (const Case c : {Case{0, 1, 7, 2}, Case{9, 1, 7, 2}, Case{10, -10, 0, 0}, Case{16, -10, 0, 0}}) {
    Cockpit s({{"pc", 20}, {"secondplay", c.secondplay}});
    EXPECT_EQ(s.ini("fberry"), c.fberry) << c.secondplay;
    EXPECT_EQ(s.ini("vorurletter"), c.vorurletter) << c.secondplay;
    EXPECT_EQ(s.ini("haspills"), c.haspills) << c.secondplay;
    EXPECT_EQ(s.ini("secondplay"), std::max(10.0, c.secondplay)) << c.secondplay;
  }
}

// A button opens its door while it rests closed and closes it while it rests open, one frame
// after the girl has arrived; the door shows a picture every 3 frames; the door leads out only
// once its global says open.
TEST(Cockpit, TheButtonsMoveTheirDoorsAndTheOpenDoorsLeadOut) {
  struct Case {
    const char* button;
    const char* door_spot;
    const char* door;
    const char* global;
    double stand_x, stand_y;
    const char* closed;
    std::vector<const char*> opening;  // the pictures from the first step on
    Rm leads_to;
  };
  const Case cases[] = {
      {"obj_cockpit_engbutton",
       "obj_cockpit_engdoor",
       "obj_cockpit_frontdoor",
       "venty",
       464,
       300,
       "spr_cockpit_frontD1",
       {"spr_cockpit_frontD2", "spr_cockpit_frontD3", "spr_cockpit_frontD4", "spr_cockpit_frontD5"},
       Rm::enginerum},
      {"obj_cp_rightbutton",
       "obj_cp_rightdoor",
       "obj_cockpit_sidedoor",
       "grabber",
       666,
       327,
       "spr_cockpit_sideD1",
       {"spr_cockpit_sideD2", "spr_cockpit_sideD3", "spr_cockpit_sideD4"},
       Rm::itlongroom},
  };
  for (const Case& c : cases) {
    Cockpit s(with_story({{"pc", 22}, {c.global, 19}}));
    const auto picture = [&] { return s.first(c.door)->sprite_index; };
    const auto global = [&] { return s.h.global(c.global).number(); };
    EXPECT_EQ(picture(), world().sprite(c.closed)) << c.door << ": closed on entry";
    // At a closed door she only says it is shut.
    ASSERT_TRUE(s.walk_to(c.door_spot)) << c.door_spot;
    EXPECT_EQ(s.thought(), 22);
    s.wait(10);
    EXPECT_EQ(room(), code(Rm::cockpitroom));

    ASSERT_TRUE(s.press(c.button));
    ASSERT_GE(s.frames_until([] { return g.clicked == 0; }, 400), 0) << c.button;
    EXPECT_EQ(the<player_parent>()->xv, c.stand_x);
    EXPECT_EQ(the<player_parent>()->yv, c.stand_y);
    EXPECT_EQ(global(), 19);
    s.wait(1);
    EXPECT_EQ(global(), 20) << c.button << ": one frame after her arrival";
    s.wait(1);
    for (std::size_t i = 0; i < c.opening.size(); ++i) {
      EXPECT_EQ(picture(), world().sprite(c.opening[i])) << c.door << " picture " << i;
      s.wait(3);
    }
    EXPECT_EQ(picture(), world().sprite(c.opening.back())) << "it rests open";
    ASSERT_TRUE(s.until([&] { return !s.shows("obj_nyla_pickup"); }, 60)) << "her pose plays out";
    ASSERT_TRUE(s.press(c.door_spot));
    ASSERT_TRUE(s.until([&] { return room() == code(c.leads_to); }, 400)) << c.door_spot << " leads out";
  }
}

// Pressed twice within the double-click window, an open door leaves at once; a closed one only
// lets her walk there.
TEST(Cockpit, AnOpenDoorPressedTwiceLeavesAtOnce) {
  for (const double venty : {20.0, 19.0}) {
    Cockpit s(with_story({{"pc", 22}, {"venty", venty}}));
    ASSERT_TRUE(s.press("obj_cockpit_engdoor"));
    s.wait(3);
    ASSERT_TRUE(s.press("obj_cockpit_engdoor"));
    EXPECT_EQ(s.shows("obj_exitloader"), venty == 20) << venty;
    EXPECT_NE(the<player_parent>()->xv, 528) << "she has not arrived yet";
  }
}

// A door that is still moving when its button is pressed moves on only once it rests.
TEST(Cockpit, AButtonPressedWhileItsDoorMovesWaitsForItToRest) {
  Cockpit s(with_story({{"pc", 22}, {"venty", 19}}));
  ASSERT_TRUE(s.walk_to("obj_cockpit_engbutton"));
  s.wait(4);
  ASSERT_EQ(s.field("obj_cockpit_frontdoor", "moving"), 1);
  ASSERT_TRUE(s.press("obj_cockpit_engbutton"));  // she stands there already
  ASSERT_TRUE(s.until([] { return g.venty == 19; }, 60)) << "it closes once open";
  EXPECT_EQ(s.first("obj_cockpit_frontdoor")->sprite_index, world().sprite("spr_cockpit_frontD5"));
  ASSERT_TRUE(s.until(
      [&] { return s.first("obj_cockpit_frontdoor")->sprite_index == world().sprite("spr_cockpit_frontD1"); },
      30));
}

TEST(Cockpit, TheDoorsShowTheirStoryOnEntryWithoutMoving) {
  Cockpit s(with_story({{"pc", 22}, {"venty", 20}, {"grabber", 20}}), Rm::pitviewroom, 1);
  EXPECT_EQ(s.first("obj_cockpit_frontdoor")->sprite_index, world().sprite("spr_cockpit_frontD5"));
  EXPECT_EQ(s.first("obj_cockpit_sidedoor")->sprite_index, world().sprite("spr_cockpit_sideD4"));
  EXPECT_EQ(s.field("obj_cockpit_frontdoor", "moving"), 0);
}

// Each arrival says the next thought of the spot's cycle with its pose; a new visit starts it
// again; an item in hand gets the next refusal and leaves the cycle where it is.
TEST(Cockpit, ThoughtsComeInTurnAndAnItemInHandIsRefused) {
  Cockpit s(with_story({{"pc", 22}}));
  std::vector<int> said;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(s.walk_to("obj_cp_shoes")) << i;
    said.push_back(s.thought());
    s.wait(25);
  }
  EXPECT_EQ(said, (std::vector<int>{31, 160, 161, 31}));
  const double nowork = g.nowork;
  s.hold(kTape);
  ASSERT_TRUE(s.walk_to("obj_cp_shoes"));
  EXPECT_EQ(g.nowork, nowork + 1);
  EXPECT_EQ(s.field("obj_cp_shoes", "clicked"), 1) << "the cycle stays";
  s.wait(25);

  Cockpit again(with_story({{"pc", 22}}));
  ASSERT_TRUE(again.walk_to("obj_cp_shoes"));
  EXPECT_EQ(again.thought(), 31) << "a new visit starts over";
}

// The telephone is answered facing right but refuses an item facing left; the labels of the
// room's things wait while a scene holds the screen, but the tape's does not.
TEST(Cockpit, TheTelephoneFacesItsOwnWayForARefusalAndLabelsWaitForTheScreen) {
  Cockpit s(with_story({{"pc", 22}}));
  ASSERT_TRUE(s.walk_to("obj_cp_telefon"));
  EXPECT_EQ(the<player_parent>()->direction, 0);
  s.wait(25);
  s.hold(kTape);
  ASSERT_TRUE(s.walk_to("obj_cp_telefon"));
  EXPECT_EQ(the<player_parent>()->direction, 180);
  s.wait(25);
  g.use4 = g.useswitch4 = g.marked = g.equip4 = 0;
  const auto label_over = [&](const char* object) {
    const Box b = s.first(object)->bbox();
    s.h.move((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    s.wait(1);
    return g.item4.i();
  };
  EXPECT_EQ(label_over("obj_cp_telefon"), 32);
  g.hideall = 1;
  EXPECT_EQ(label_over("obj_cp_telefon"), 0);
  EXPECT_EQ(label_over("obj_cp_deip"), 35);
}

TEST(Cockpit, TheBookOpensWithItsFirstThoughtEveryTimeAndMovesOnFiveFramesAfterAPress) {
  Cockpit s(with_story({{"pc", 22}}));
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(s.walk_to("obj_cockpit_booclick")) << opening;
    ASSERT_TRUE(s.until([&] { return s.shows("obj_cockpit_bigfootbook"); }, 5));
    EXPECT_EQ(g.focus, 1);
    EXPECT_EQ(g.hideall, 1);
    const Box b = s.first("obj_cockpit_bigfootbook")->bbox();
    const double bx = (b.left + b.right) / 2, by = (b.top + b.bottom) / 2;
    std::vector<int> said;
    for (int i = 0; i < 3; ++i) {
      s.h.press(bx, by);
      said.push_back(s.thought());
      s.h.release(bx, by);
      s.wait(2);
      s.h.press(bx, by);  // four frames on: one before the cycle moves
      EXPECT_EQ(s.thought(), said.back()) << "too soon: the same again";
      s.h.release(bx, by);
      s.wait(3);
      EXPECT_EQ(s.field("obj_cockpit_bigfootbook", "clicked"), i) << "the second press restarted the wait";
      s.wait(2);
    }
    EXPECT_EQ(said, (std::vector<int>{32, 164, 165})) << opening;
    ASSERT_TRUE(s.press("obj_bigfootclose"));
    EXPECT_FALSE(s.shows("obj_cockpit_bigfootbook"));
    EXPECT_EQ(g.hideall, 0);
    ASSERT_TRUE(s.until([] { return g.focus == 0 && g.movable == 1; }, 60))
        << "the dimmer gives the walk back";
  }
}

// The tape is taken once: into the inventory, with its thought; on a later visit it is gone.
TEST(Cockpit, TheTapeIsTakenOnce) {
  Cockpit s(with_story({{"pc", 22}}));
  ASSERT_TRUE(s.walk_to("obj_cp_deip"));
  EXPECT_TRUE(s.shows("obj_cp_deip")) << "she bends for it first";
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_cp_deip"); }, 20));
  EXPECT_GT(g.deip, 0) << "asked of the inventory (which may have taken it already)";
  EXPECT_EQ(g.hideinv, 0) << "the inventory opens";
  EXPECT_EQ(s.thought(), 40);
  ASSERT_TRUE(s.until(
      [&] {
        const inv* i = the<inv>();
        return i && std::find(i->invslot.begin(), i->invslot.end(), Real(kTape)) != i->invslot.end();
      },
      30));
  s.h.room("cockpitroom");
  s.wait(2);
  EXPECT_FALSE(s.shows("obj_cp_deip"));
}

// The gramophone's first thought puts on its record, which turns while the tune plays; under
// the red alert it stands still.
TEST(Cockpit, TheRecordTurnsWhileItsTunePlaysUntilTheRedAlert) {
  {
    Cockpit s(with_story({{"pc", 22}}));
    const SoundId tune = world().sound("m_itjas");
    EXPECT_EQ(s.first("obj_cockpit_nailskiva")->image_speed, 0);
    ASSERT_TRUE(s.walk_to("obj_cp_gramclick"));
    EXPECT_EQ(s.thought(), 24);
    EXPECT_TRUE(s.h.audio().is_playing(tune));
    s.wait(1);
    EXPECT_EQ(s.first("obj_cockpit_nailskiva")->image_speed, 0.5);
    s.wait(25);
    ASSERT_TRUE(s.walk_to("obj_cp_gramclick"));
    EXPECT_EQ(s.thought(), 145);
    EXPECT_EQ(s.h.plays("m_itjas"), 1) << "the second thought does not start it again";
  }
  Cockpit s(with_story({{"pc", 25}, {"hfisk", 20}}));
  const SoundId tune = world().sound("m_itjas");
  ASSERT_TRUE(s.walk_to("obj_cp_gramclick"));
  EXPECT_FALSE(s.h.audio().is_playing(tune)) << "not from the red alert on";
  s.h.audio().play(tune, false);
  s.wait(2);
  EXPECT_EQ(s.first("obj_cockpit_nailskiva")->image_speed, 0);
}

// Pressed while he pedals, Dadera answers by the story: the task again, the plea for help, the
// goodbye, a laugh in insane mode, or nothing once both puzzles are solved.
TEST(Cockpit, PressingDaderaOnHisBicycleStartsWhatTheStoryIsAt) {
  struct Case {
    const char* name;
    Story story;
    const char* family;  // the girl's line it starts; nullptr: none
    int line;
    double hideall;
    bool laughs;  // he turns to her about 12 frames after her arrival
  };
  const Case cases[] = {
      {"the task again", {{"pc", 20}, {"head", 19}}, "It2", 11, 1, false},
      {"insane: a laugh", {{"pc", 20}, {"head", 19}, {"insanemode", 1}}, nullptr, 0, 0, true},
      {"the plea under the red alert", {{"pc", 25}, {"hfisk", 20}}, "It3", 33, 1, true},
      {"the guest gone", {{"pc", 20}, {"hfisk", 24}}, "It3", 30, 1, false},
      {"both puzzles solved", {{"pc", 20}, {"head", 20}, {"pillskap2", 20}}, nullptr, 0, 0, false},
  };
  for (const Case& c : cases) {
    Cockpit s(with_story(c.story));
    ASSERT_TRUE(s.shows("obj_itpit_cyklar")) << c.name;
    ASSERT_TRUE(s.walk_to("obj_itpit_cyklar")) << c.name;
    EXPECT_EQ(the<player_parent>()->xv, 480) << c.name;
    EXPECT_EQ(the<player_parent>()->yv, 340) << c.name;
    EXPECT_EQ(the<player_parent>()->direction, 180) << c.name;
    EXPECT_EQ(g.hideall, c.hideall) << c.name;
    if (c.family) {
      EXPECT_EQ(s.line(c.family, Side::Girl), c.line) << c.name;
      EXPECT_EQ(s.first(c.family == std::string("It2") ? "obj_it2_nylaspeak" : "obj_it3_nylaspeak")->y, 80);
    } else {
      EXPECT_EQ(s.line("It2", Side::Girl) + s.line("It3", Side::Girl), 0) << c.name;
    }
    const int turn = s.frames_until([&] { return s.shows("obj_itpit_cykelturn"); }, 20);
    if (c.laughs) {
      EXPECT_GE(turn, 9) << c.name;
      EXPECT_LE(turn, 12) << c.name;
    } else {
      EXPECT_EQ(turn, -1) << c.name;
    }
  }
}

// In insane mode his laugh ends in a turn back to pedalling; taking a pill while he looks at
// her switches his pictures, and the world turning sane sends him back to pedalling.
TEST(Cockpit, DaderaTurnsBackToPedallingWhenTheWorldTurnsSane) {
  {
    Cockpit s(with_story({{"pc", 20}, {"head", 19}, {"insanemode", 1}}));
    ASSERT_TRUE(s.walk_to("obj_itpit_cyklar"));
    ASSERT_TRUE(s.until([&] { return s.shows("obj_itpit_cykeltalkblink"); }, 60));
    ASSERT_TRUE(s.until([&] { return s.shows("obj_itpit_cyklar"); }, 90)) << "the blink turns him back";
    EXPECT_EQ(g.hideall, 0);
  }
  Cockpit s(with_story({{"pc", 25}, {"hfisk", 20}}));
  ASSERT_TRUE(s.walk_to("obj_itpit_cyklar"));
  ASSERT_TRUE(
      s.until([&] { return s.shows("obj_itpit_sidebike") || s.shows("obj_itpit_cykeltalkblink"); }, 60));
  g.insanemode = 1;
  s.wait(1);
  EXPECT_EQ(s.first(s.dadera().c_str())->sprite_index, world().sprite("spr_itcrazy_cyklar"));
  g.insanemode = 0;
  const int back = s.frames_until([&] { return s.shows("obj_itpit_cyklar"); }, 10);
  EXPECT_GE(back, 0);
  EXPECT_LE(back, 3) << "pedalling again within two frames of the switch";
}

// Behind the bicycle (above y 340) the girl has it and its rider drawn over her.
TEST(Cockpit, TheBicycleAndDaderaAreDrawnOverTheGirlBehindIt) {
  Cockpit s(with_story({{"pc", 20}}));
  for (const double y : {339.0, 340.0}) {
    s.h.click(560, y);
    ASSERT_TRUE(s.until([&] { return the<player_parent>()->yv == y && g.stoppedmoving == 1; }, 300)) << y;
    s.wait(1);
    const bool behind = y < 340;
    EXPECT_EQ(s.first("obj_itpit_cyklar")->depth, behind ? -8 : kDaderaDepth) << y;
    EXPECT_EQ(s.first("obj_bike_body")->depth, behind ? -5 : 7) << y;
    EXPECT_EQ(s.first("obj_bike_pedal")->depth, behind ? -7 : 5) << y;
    EXPECT_EQ(s.first("obj_bike_frontwheel")->depth, 8) << y << ": not a part of the rule";
  }
}

// What each entry finds by the ship's progress.
TEST(Cockpit, EachEntryFindsDaderaWhereTheStoryHasHim) {
  struct Case {
    const char* name;
    Story story;
    const char* dadera;  // his actor after the entry; "" none
    double wheels;       // the wheels' speed
    bool red_alert;
  };
  const Case cases[] = {
      {"pedalling", {{"pc", 20}}, "obj_itpit_cyklar", 0.4, false},
      {"gone, the wheels still turning", {{"pc", 22}, {"pillskap1", 21}}, "", 0.4, false},
      {"gone, the wheels at rest", {{"pc", 23}, {"pillskap1", 19}}, "", 0, false},
      {"gone to the machine room", {{"pc", 24}, {"pillskap1", 21}}, "", 0.4, false},
      {"the red alert", {{"pc", 25}, {"hfisk", 23}}, "obj_itpit_cyklar", 0.4, true},
      {"insane", {{"pc", 22}, {"insanemode", 1}, {"pillskap1", 21}}, "", 0.4, false},
  };
  for (const Case& c : cases) {
    Cockpit s(with_story(c.story));
    s.wait(30);
    EXPECT_EQ(s.shows("obj_itpit_cyklar"), *c.dadera != 0) << c.name;
    EXPECT_FALSE(s.shows("obj_daderai_getonbike")) << c.name << ": no goodbye";
    EXPECT_EQ(s.first("obj_bike_backwheel")->image_speed, c.wheels) << c.name;
    EXPECT_EQ(s.first("obj_bike_frontwheel")->image_speed, c.wheels) << c.name;
    if (*c.dadera) {
      EXPECT_EQ(g.pillskap1, 21) << c.name;
    }
    EXPECT_EQ(s.shows("obj_red_alert"), c.red_alert) << c.name;
    EXPECT_EQ(s.shows("obj_cockpit_greenlight"), !c.red_alert) << c.name;
    EXPECT_EQ(s.shows("obj_cockpit_redlajt"), c.red_alert) << c.name;
    EXPECT_EQ(g.hideall, 0) << c.name;
    EXPECT_EQ(s.shows("obj_c3_blood_bg"), g.insanemode == 1) << c.name << ": the blood layer";
  }
}

// Back from the engine room after his visit, Dadera walks out through the side door, which
// stands open; the frame-5 save already holds it, and the girl can walk all the while.
TEST(Cockpit, AfterHisVisitDaderaLeavesForTheLongRoom) {
  Cockpit s(with_story({{"pc", 21}, {"grabber", 19}, {"hasdonut", 19}}), Rm::enginerum, 0);
  s.wait(2);
  ASSERT_TRUE(s.shows("obj_engit_walk"));
  EXPECT_EQ(s.first("obj_cockpit_sidedoor")->sprite_index, world().sprite("spr_cockpit_sideD4"));
  s.wait(4);
  EXPECT_EQ(s.ini("pc"), 22);
  EXPECT_EQ(s.ini("grabber"), 20);
  EXPECT_EQ(s.ini("hasdonut"), 20);
  EXPECT_EQ(s.ini("cocosmask"), 19);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.movable, 1) << "she can walk";
  ASSERT_TRUE(s.until([&] { return !s.shows("obj_engit_walk"); }, 120)) << "he fades out by the door";
  ASSERT_TRUE(s.press("obj_cp_rightdoor"));
  ASSERT_TRUE(s.until([] { return room() == code(Rm::itlongroom); }, 400)) << "and she may follow";
}

// The goodbye comes back on every entry at the end of the ship, in insane mode too; at room end
// the goodbye's marker is stored as 2, any other left as it is.
TEST(Cockpit, TheGoodbyeStartsThreeFramesInWhateverTheMode) {
  for (const double insane : {0.0, 1.0}) {
    Cockpit s(with_story({{"pc", 25}, {"hfisk", 24}, {"insanemode", insane}}), Rm::pitviewroom, 0);
    s.wait(3);
    EXPECT_EQ(g.insanemode, 0) << insane;
    EXPECT_EQ(g.hideall, 1) << insane;
    EXPECT_TRUE(s.shows("obj_daderai_getonbike")) << insane;
    EXPECT_FALSE(s.shows("obj_itpit_cyklar")) << insane;
    EXPECT_TRUE(s.until([&] { return s.shows("obj_itpit_standblink"); }, 50)) << insane << ": he stands";
    EXPECT_EQ(s.first("obj_itpit_standblink")->x, 330);
    EXPECT_EQ(s.first("obj_itpit_standblink")->y, 354);
    ASSERT_TRUE(s.shows("obj_nyla_blink")) << insane << ": idle by then";
    EXPECT_EQ(s.first("obj_nyla_blink")->x, 584) << insane;
    EXPECT_EQ(s.first("obj_nyla_blink")->y, 343) << insane;
    const midnight_parent* cat = the<midnight_parent>();
    ASSERT_TRUE(cat && cat->catinst > 0);
    EXPECT_EQ(world().first(cat->catinst)->x, 551) << insane;
    EXPECT_EQ(world().first(cat->catinst)->y, 346) << insane;
    ASSERT_TRUE(s.until([&] { return s.frame() == 63; }, 100));
    EXPECT_EQ(s.line("It3", Side::Girl), 30) << insane;
    EXPECT_EQ(s.first("obj_it3_nylaspeak")->x, 480);
    EXPECT_EQ(s.first("obj_it3_nylaspeak")->y, 110);
  }
  for (const auto& [before, stored] : {std::pair{5.0, 2.0}, {3.0, 3.0}, {1.0, 1.0}}) {
    Cockpit s(with_story({{"pc", 22}, {"beato", before}}));
    g.beato = before;
    s.h.room("pitviewroom");
    EXPECT_EQ(s.ini("beato"), stored) << before;
  }
}

TEST(Cockpit, TheStaticSoundsOnlyWhileTheSoundIsOn) {
  for (const double sound : {1.0, 0.0}) {
    Scene s;
    s.h.write_ini("Vey", "soundOn", std::to_string(sound));
    s.enter(Rm::cockpitroom, with_story({{"pc", 22}}));
    s.wait(250);
    if (sound == 1) {
      EXPECT_GE(s.h.plays("snd_shipstatic"), 1);
    } else {
      EXPECT_EQ(s.h.plays("snd_shipstatic"), 0);
      g.sound_on = 1;
      s.wait(600);
      EXPECT_EQ(s.h.plays("snd_shipstatic"), 0) << "not re-armed for the rest of the visit";
    }
  }
}

// The instruments run on their own for as long as the visit lasts, each within its bounds.
TEST(Cockpit, TheInstrumentsStayWithinTheirBounds) {
  Cockpit s(with_story({{"pc", 22}}));
  double needle_top = 0, lever_low = 1e9, lever_high = -1e9, pointer = 0;
  bool needle_stopped = false, rocker_both_ends[2] = {false, false};
  for (int f = 0; f < 3000; ++f) {
    s.wait(1);
    const auto* needle = static_cast<const obj_cockpit_compil*>(s.first("obj_cockpit_compil"));
    needle_top = std::max(needle_top, std::abs(needle->spd.v));
    EXPECT_LE(std::abs(needle->spd.v), needle->movespd.v + 0.1) << f;
    needle_stopped = needle_stopped || needle->rodirr == 0;
    pointer = std::max(pointer, std::abs(s.first("obj_cockpit_spiken")->image_angle.v));
    lever_low = std::min(lever_low, s.first("obj_cockpit_tinyspak")->y.v);
    lever_high = std::max(lever_high, s.first("obj_cockpit_tinyspak")->y.v);
    const Instance* rocker = s.first("obj_cockpit_tspak");
    rocker_both_ends[0] = rocker_both_ends[0] || (rocker->x == 140 && rocker->y == 214);
    rocker_both_ends[1] = rocker_both_ends[1] || (rocker->x == 151 && rocker->y == 228);
    const double bulb = s.first("obj_cockpit_bulb")->image_alpha;
    EXPECT_GT(bulb, 0.55) << f;
    EXPECT_LT(bulb, 1.15) << f;
  }
  EXPECT_GE(needle_top, 8) << "it spins up";
  EXPECT_TRUE(needle_stopped) << "and brakes to a stop";
  EXPECT_GE(pointer, 35);
  EXPECT_LE(pointer, 40);
  EXPECT_GE(lever_low, 258 - 0.2);
  EXPECT_LE(lever_high, 268 + 0.2);
  EXPECT_TRUE(rocker_both_ends[0] && rocker_both_ends[1]) << "the rocking lever reaches both ends";
  EXPECT_EQ(count<obj_cockstar_grund>(), 1) << "the stars hand over, one backdrop at a time";
}

// The goodbye from her first line to the crash, by presses: each line brings its figure and
// effect, the hugs and his walk run on their own timers, and the crash follows with the story
// where it was.
TEST(Cockpit, TheGoodbyeLeadsByPressesThroughTheHugsToTheCrash) {
  Cockpit s(with_story({{"pc", 25}, {"hfisk", 24}}), Rm::pitviewroom, 0);
  ASSERT_TRUE(s.until([&] { return s.line("It3", Side::Girl) == 30; }, 70));
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.line("It3", Side::Other), 32);
  EXPECT_EQ(g.fade_music, 1);
  ASSERT_TRUE(s.until([&] { return s.dadera() == "obj_itpit_talk1"; }, 3));
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.line("It3", Side::Other), 33);
  EXPECT_EQ(s.first("obj_it3_speak")->x, 240);
  EXPECT_EQ(g.fade_music, 0);
  EXPECT_EQ(g.beato, 5);
  EXPECT_TRUE(s.until([&] { return s.shows("obj_nyla_scared"); }, 3)) << "she is scared";
  EXPECT_TRUE(s.shows("obj_itpit_talk2"));
  ASSERT_TRUE(s.go_on());
  EXPECT_EQ(s.line("It3", Side::Girl), 31);
  EXPECT_EQ(s.first("obj_it3_nylaspeak")->x, 390);
  EXPECT_EQ(s.first("obj_it3_nylaspeak")->y, 60);
  EXPECT_EQ(s.h.plays("snd_explosion"), 1);
  EXPECT_EQ(s.h.plays("snd_super_alarm"), 1);
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.shows("obj_lasthug_nyla"));
  EXPECT_FALSE(s.shows("obj_nyla_scared"));
  EXPECT_TRUE(s.shows("obj_twinbrate")) << "the ship shakes";
  EXPECT_TRUE(s.h.audio().is_playing(world().sound("m_driving")));
  EXPECT_EQ(count<nyla_girl>(), 0) << "the hug shows her";
  const int cat = the<midnight_parent>()->catinst;
  ASSERT_GT(cat, 0);
  ASSERT_TRUE(s.until([&] { return !world().exists(cat); }, 60)) << "the cat goes during the hug";
  ASSERT_TRUE(s.until([&] { return s.shows("obj_lastward_walk"); }, 120));
  EXPECT_FALSE(s.shows("obj_itpit_talk2"));
  ASSERT_TRUE(s.until([&] { return s.line("It3", Side::Other) == 38; }, 200));
  EXPECT_FALSE(s.shows("obj_twinbrate")) << "the shaking stopped at the walk's end";
  EXPECT_TRUE(s.shows("obj_itpit_talk3"));
  EXPECT_EQ(s.first("obj_it3_speak")->x, 500);
  ASSERT_TRUE(s.go_on());
  EXPECT_TRUE(s.shows("obj_lasthug_dadera"));
  EXPECT_TRUE(s.shows("obj_twinbrate"));
  ASSERT_TRUE(s.until([&] { return s.shows("obj_longfadein"); }, 200));
  EXPECT_TRUE(s.shows("obj_twinbrate")) << "his hug's shaking lasts into the fade";
  ASSERT_TRUE(s.until([] { return room() == code(Rm::Cut_Crash); }, 400));
  EXPECT_TRUE(s.h.audio().is_playing(world().sound("m_driving"))) << "the cockpit's end does not stop it";
  EXPECT_EQ(s.ini("pc"), 25);
  EXPECT_EQ(s.ini("beato"), 2);
}

}  // namespace
}  // namespace nyla::game::test
