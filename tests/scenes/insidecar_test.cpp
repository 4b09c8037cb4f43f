// The car scene: the press that starts the car talk, the talk pressed through with its notes
// to the long fade and one portrait of each speaker at every step, the vision's blood, sounds
// and whispers switched on and off with one flash at a time, the portraits' rests, an entry
// while insane, a game left in the vision, the leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/room_content.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

int zozud() { return line_no("ZozudH", Side::Other); }
int her() { return line_no("ZozudH", Side::Girl); }
Instance* first_of(const char* object) { return world().first(object_named(object)); }

const char* const kGirlPortraits[] = {
    "obj_carNyla_blinktoZozud", "obj_carNyla_blinkdown", "obj_carNyla_window", "obj_carNyla_zozudblink",
    "obj_carNyla_skrams",       "obj_carNyla_talksad",   "obj_carNyla_talksur"};
const char* const kZozudPortraits[] = {"obj_carZozud_blink", "obj_carZozud_loco", "obj_carZozud_longtalk",
                                       "obj_carZozud_talk"};
const char* const kWhispers[] = {"snd_whis1", "snd_whis2", "snd_whis3",   "snd_whis4",
                                 "snd_whis5", "snd_whis6", "snd_c3wisp1", "snd_c3wisp2"};

template <std::size_t N> int count_of(const char* const (&objects)[N]) {
  int n = 0;
  for (const char* o : objects) n += static_cast<int>(world().all_of(object_named(o)).size());
  return n;
}
bool whispering(Harness& h) {
  for (const char* w : kWhispers)
    if (h.audio().is_playing(world().sound(w))) return true;
  return false;
}

// The car scene entered from the home, as the long fade brings her.
struct Car : Scene {
  explicit Car(Story story = {}, int frames = 0) {
    story.push_back({"emc5", 34});
    story.push_back({"venty", 32});
    enter(Rm::insidecar, story, Rm::nylahomeout, frames);
  }
  // The press that starts the talk, once the scene is ready for it.
  void start() {
    EXPECT_TRUE(until([&] { return field("obj_carscenesave", "canTalk") == 1; }, 120));
    h.click(600, 300);
  }
  // Presses on until the line shows; at Zozud's line 13 the notes open and are closed.
  bool to(Side side, int line) {
    for (int i = 0; i < 80; ++i) {
      if ((side == Side::Other ? zozud() : her()) == line) return true;
      if (shows("obj_carscene_bignotes")) {
        if (!h.click_object("obj_carnotesclose")) return false;
        continue;
      }
      if (!go_on()) return false;
    }
    return false;
  }
  // One press on the marker, leaving the frame of the press for the checks.
  bool press_marker() {
    if (!until([] { return the<talk_marker>() && the<talk_marker>()->click == 1; }, 300)) return false;
    h.press(600, 300);
    return true;
  }
};

TEST(CarScene, TheFirstPressAfterNinetyFramesStartsTheTalk) {
  Car s;
  EXPECT_LT(s.h.find("obj_player")->x, 0) << "she rides in the car, not on a floor";
  s.wait(88);
  s.h.press(600, 300);  // frame 89
  EXPECT_EQ(zozud(), 0);
  s.h.release(600, 300);
  EXPECT_EQ(zozud(), 0) << "nor is it remembered";
  s.h.press(600, 300);
  ASSERT_EQ(zozud(), 9);
  EXPECT_EQ(first_of("obj_zozudH_speak")->x, 540);
  EXPECT_TRUE(s.shows("obj_carZozud_talk"));
  EXPECT_TRUE(s.shows("obj_carNyla_blinktoZozud"));
  EXPECT_EQ(s.field("obj_carscenesave", "nyla"), object_named("obj_carNyla_blinktoZozud"))
      << "the controller follows in its step";
  s.h.release(600, 300);
  s.h.click(600, 300);
  EXPECT_EQ(world().all_of(object_named("obj_zozudH_speak")).size(), 1u) << "a second press starts nothing";
  EXPECT_EQ(zozud(), 9);
  ASSERT_TRUE(s.until([&] { return s.shows("obj_carNyla_zozudblink"); }, 100)) << "she turns to him";
  EXPECT_FALSE(s.shows("obj_carNyla_blinktoZozud"));
  EXPECT_EQ(s.field("obj_carscenesave", "nyla"), object_named("obj_carNyla_zozudblink"));
  EXPECT_EQ(g.hideall, 1);
}

TEST(CarScene, HisNotesOpenInHerLanguageAndClosingThemBringsHerLine) {
  Car s({}, 0);
  g.language = "GER";
  s.start();
  ASSERT_TRUE(s.to(Side::Other, 13));
  ASSERT_TRUE(s.press_marker());
  EXPECT_TRUE(s.shows("obj_carscene_bignotes"));
  EXPECT_EQ(g.focus, 1);
  EXPECT_TRUE(s.h.images().is_loaded("np_ger.png"));
  EXPECT_EQ(her(), 0);
  s.h.release(600, 300);
  s.wait(20);
  ASSERT_TRUE(s.h.press_object("obj_carnotesclose"));
  EXPECT_EQ(her(), 14);
  const Instance* line = first_of("obj_zozudH_nylaspeak");
  EXPECT_EQ(line->x, 130);
  EXPECT_EQ(line->y, 50);
  EXPECT_EQ(g.focus, 2);
  EXPECT_EQ(g.message4, 0);
  EXPECT_FALSE(s.h.images().is_loaded("np_ger.png")) << "its picture went with it";
  s.h.release(0, 0);
  EXPECT_EQ(s.field("obj_carscenesave", "nyla"), object_named("obj_carNyla_talksur"));
  EXPECT_EQ(g.hideall, 1) << "the talk goes on";
}

TEST(CarScene, TheVisionTurnsTheWorldInsaneForTwoOfHisLines) {
  for (const bool sound : {true, false}) {
    Car s({}, 0);
    g.sound_on = sound ? 1 : 0;
    s.start();
    ASSERT_TRUE(s.to(Side::Other, 24));
    const int bangs = s.h.plays("snd_zorazBang");
    ASSERT_TRUE(s.press_marker());
    EXPECT_EQ(g.insanemode, 1);
    EXPECT_TRUE(s.shows("obj_blood"));
    for (Instance* b : world().all_of(object_named("obj_c3_blood_bg")))
      EXPECT_NEAR(b->image_alpha.v, 0.78, 1e-9) << "0.8, and the pulse's first step";
    EXPECT_EQ(first_of("obj_carscene_bg")->image_alpha, 0);
    EXPECT_EQ(s.h.audio().gain(world().sound("m_driving")), 0);
    EXPECT_TRUE(s.shows("obj_bloodfx"));
    EXPECT_TRUE(s.shows("obj_carZozud_loco"));
    EXPECT_TRUE(s.shows("obj_carNyla_skrams"));
    EXPECT_EQ(s.shows("ch1_redrum"), sound);
    EXPECT_EQ(s.h.plays("snd_zorazBang"), bangs + (sound ? 1 : 0));
    s.h.release(600, 300);
    EXPECT_EQ(whispering(s.h), sound) << "the whispers begin the next frame";
    EXPECT_EQ(zozud(), 25);

    // His crazed portrait stands on its fourteenth picture for four frames.
    ASSERT_TRUE(s.press_marker());
    EXPECT_EQ(s.field("obj_carZozud_loco", "mangu"), 1);
    EXPECT_EQ(s.field("obj_carZozud_loco", "image_index"), 14);
    s.h.release(600, 300);
    s.wait(2);
    EXPECT_EQ(s.field("obj_carZozud_loco", "image_index"), 14);
    s.wait(2);
    EXPECT_EQ(s.field("obj_carZozud_loco", "mangu"), 0);
    s.wait(3);
    EXPECT_EQ(s.field("obj_carZozud_loco", "image_index"), 15) << "on from where it stood";

    ASSERT_TRUE(s.to(Side::Other, 26));
    ASSERT_TRUE(s.press_marker());
    EXPECT_EQ(g.insanemode, 0);
    EXPECT_FALSE(s.shows("obj_blood"));
    EXPECT_EQ(first_of("obj_c3_blood_bg")->image_alpha, 0);
    EXPECT_EQ(first_of("obj_carscene_bg")->image_alpha, 1);
    EXPECT_TRUE(s.shows("obj_carZozud_blink"));
    EXPECT_TRUE(s.shows("obj_carNyla_talksad"));
    EXPECT_EQ(her(), 20);
    s.h.release(600, 300);
    EXPECT_FALSE(whispering(s.h)) << "no whisper on the next frame";
    EXPECT_FALSE(s.shows("ch1_redrum"));
    EXPECT_EQ(s.h.audio().gain(world().sound("m_driving")), g.musicvol);
  }
}

// The whole talk: one portrait of each speaker after every step, her turns back where the
// talk gives them, and the long fade to outside the cemetery after his last line.
TEST(CarScene, TheTalkPlaysItsStepsToTheLongFadeWithOnePortraitOfEachSpeaker) {
  Car s({}, 0);
  s.start();
  struct Turn {
    int after_zozud;  // his line whose press turns her back
    const char* then;
  };
  const Turn turns[] = {{11, "obj_carNyla_window"}, {38, "obj_carNyla_blinkdown"}};
  int steps = 0;
  while (zozud() != 43) {
    const int shown = zozud();
    const bool notes = shown == 13 && her() == 0;
    ASSERT_TRUE(s.press_marker()) << "at Zozud " << zozud() << ", girl " << her();
    s.h.release(600, 300);
    if (notes) {
      s.wait(10);
      ASSERT_TRUE(s.h.click_object("obj_carnotesclose"));
    }
    ++steps;
    EXPECT_EQ(count_of(kGirlPortraits), 1) << "after step " << steps;
    EXPECT_EQ(count_of(kZozudPortraits), 1) << "after step " << steps;
    if (zozud() == 19) {
      EXPECT_EQ(g.dialog, 2) << "his line 19 keeps a window down that is not there";
    }
    for (const Turn& t : turns)
      if (shown == t.after_zozud && zozud() == shown + 1) {
        EXPECT_TRUE(s.until([&] { return s.shows(t.then); }, 60)) << t.then;
      }
    ASSERT_LT(steps, 70);
  }
  EXPECT_EQ(steps, 60) << "every line but the last, with the notes' close";
  ASSERT_TRUE(s.press_marker());
  EXPECT_TRUE(s.shows("obj_longfadein"));
  s.h.release(600, 300);
  s.h.click(600, 300);
  EXPECT_EQ(zozud(), 0) << "nothing follows his last line";
  const int frames = s.frames_until([] { return world().room() == code(Rm::outsidesem); }, 120);
  EXPECT_GT(frames, 50);
  EXPECT_LT(frames, 70);
  EXPECT_EQ(ini_number(s.h, "save", "prevroom"), 24);
  EXPECT_FALSE(s.h.audio().is_playing(world().sound("snd_carbg")));
  EXPECT_FALSE(s.h.audio().is_playing(world().sound("m_driving")));
}

// Left for the menu in the vision, the car's last save keeps her insane; the menu's way out
// makes every run sane, so Continue brings her back to a sane drive, and the talk starts again
// from his line 9.
TEST(CarScene, AGameLeftInTheVisionSavesItAndTheTalkStartsAgainOnContinue) {
  Car s({}, 0);
  s.start();
  ASSERT_TRUE(s.to(Side::Other, 25));
  ASSERT_EQ(g.insanemode, 1);
  s.h.room("mainmenu");
  s.wait(2);
  EXPECT_EQ(ini_number(s.h, "save", "insanemode"), 1);
  EXPECT_EQ(ini_number(s.h, "save", "prevroom"), 24);
  EXPECT_EQ(ini_number(s.h, "save", "lastroom"), 24);

  s.h.write_ini("Vey", "sprauk", "1");  // her language chosen: the boot goes to the menu
  s.h.boot();
  ASSERT_TRUE(s.until([] { return world().room() == code(Rm::mainmenu); }, 60));
  s.wait(30);
  ASSERT_TRUE(s.h.click_object("obj_continue"));
  ASSERT_EQ(world().room(), code(Rm::insidecar));
  s.wait(10);
  EXPECT_EQ(g.insanemode, 0);
  EXPECT_FALSE(s.shows("obj_blood"));
  EXPECT_EQ(s.h.audio().gain(world().sound("m_driving")), g.musicvol);
  s.start();
  EXPECT_EQ(zozud(), 9);
  ASSERT_TRUE(s.to(Side::Other, 24));
  ASSERT_TRUE(s.press_marker());
  s.h.release(600, 300);
  EXPECT_EQ(g.insanemode, 1) << "the vision comes again";
}

// A flash still running when his line 24 or 26 comes makes no second one.
TEST(CarScene, TheVisionsFlashComesOnlyWhenNoneIsRunning) {
  const auto count = [](const char* o) { return world().all_of(object_named(o)).size(); };
  for (const int line : {24, 26}) {
    Car s({}, 0);
    s.start();
    ASSERT_TRUE(s.to(Side::Other, line));
    ASSERT_TRUE(s.until([] { return the<talk_marker>() && the<talk_marker>()->click == 1; }, 300));
    s.h.spawn("obj_bloodfx", -4, -4);
    const std::size_t borders = count("obj_blackborderup");
    s.h.press(600, 300);
    EXPECT_EQ(count("obj_bloodfx"), 1u) << line;
    EXPECT_EQ(count("obj_blackborderup"), borders) << line;
    EXPECT_EQ(g.insanemode, line == 24 ? 1 : 0) << "the rest of the line all the same";
    s.h.release(600, 300);
  }
}

TEST(CarScene, AnEntryWhileInsaneSilencesTheSongPulsesTheBloodAndShowsTheFigure) {
  Car s({{"insanemode", 1}}, 10);
  EXPECT_EQ(s.h.audio().gain(world().sound("m_driving")), 0);
  EXPECT_FALSE(s.h.audio().is_playing(world().sound("snd_carbg")));
  std::vector<double> alphas;
  for (int f = 0; f < 60; ++f) {
    s.wait(1);
    alphas.push_back(first_of("obj_c3_blood_bg")->image_alpha.v);
  }
  const double low = *std::min_element(alphas.begin(), alphas.end());
  const double high = *std::max_element(alphas.begin(), alphas.end());
  EXPECT_NEAR(low, 0.5, 0.03);
  EXPECT_NEAR(high, 0.8, 0.05);
  const Instance* figure = first_of("obj_kamalacar");
  EXPECT_GE(figure->image_alpha, 0.6);
  EXPECT_LE(figure->image_alpha, 0.96);
  s.wait(120);
  EXPECT_GE(figure->image_alpha, 0.8 - 1e-9) << "it creeps up into its band";
  EXPECT_FALSE(whispering(s.h)) << "no whispers before the talk asks for them";
}

TEST(CarScene, ThePortraitsRestOnTheirOwnPicture) {
  Car s;
  // Looking down and Zozud's blink rest on their first picture, 60 to 90 frames.
  for (const char* p : {"obj_carNyla_blinkdown", "obj_carZozud_blink"}) {
    int longest = 0, run = 0;
    for (int f = 0; f < 200; ++f) {
      s.wait(1);
      run = first_of(p)->image_index == 0 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 60) << p;
    EXPECT_LE(longest, 91) << p;
  }
  // Looking at Zozud rests on its last picture.
  s.start();
  ASSERT_TRUE(s.until([&] { return s.shows("obj_carNyla_zozudblink"); }, 100));
  const int last = first_of("obj_carNyla_zozudblink")->image_number() - 1;
  int at_last = 0;
  for (int f = 0; f < 120; ++f) {
    s.wait(1);
    const Instance* look = first_of("obj_carNyla_zozudblink");
    ASSERT_NE(look, nullptr) << "frame " << f;  // found afresh: a figure's end may remake it
    if (look->image_index == last) ++at_last;
  }
  EXPECT_GE(at_last, 60);
}

}  // namespace
}  // namespace nyla::game
