// The puppet theatre: the keyhole and its key, the start button locked and unlocked, a whole
// show's timing and puppets, its sounds and insane mode, its languages, and the room's life
// (no load or save on entry, a pill that works here).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/ship_upper/pupshowroom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

struct Theatre {
  Harness h;
  explicit Theatre(double dwaiki = 3, test::Story story = {}) {
    story.emplace_back("dwaiki", dwaiki);
    test::enter_room(h, "pupshowroom", story, Rm::itlongroom, 3);
  }
  bool playing(const char* sound) { return h.audio().is_playing(h.world().sound(sound)); }
  // A press on the button and its release; the frame of the press is the show's frame 0.
  void press_button() {
    ASSERT_TRUE(h.press_object("obj_pupshow_button"));
    h.release(0, 0);
  }
  void use_item(int item) {
    g.use4 = 1;
    g.marked = item;
  }
  // Frames until the show is over (showOn back to 0), from the frame after the press.
  int run_show(int limit = 6000) {
    int f = 1;
    while (g.showOn == 1 && f < limit) {
      h.step();
      ++f;
    }
    return f;
  }
};

TEST(PuppetTheatre, TheTwinKeyOpensTheKeyholeForGoodAndOtherItemsAreRefused) {
  Theatre t(2);
  the<inv>()->invslot[0] = kTwinKey;
  EXPECT_FALSE(exists<obj_pshow_key>());
  ASSERT_TRUE(t.h.click_object("obj_pupshow_keyhole"));
  EXPECT_EQ(g.message4, 358);
  EXPECT_EQ(g.item4, 117);

  const double nowork = g.nowork;
  t.use_item(kBucket);
  ASSERT_TRUE(t.h.click_object("obj_pupshow_keyhole"));
  EXPECT_EQ(g.nowork, nowork + 1);
  EXPECT_EQ(the<obj_text4>()->textdraw, 1);
  EXPECT_EQ(g.dwaiki, 2);

  t.use_item(kTwinKey);
  ASSERT_TRUE(t.h.click_object("obj_pupshow_keyhole"));
  EXPECT_EQ(g.dwaiki, 3);
  EXPECT_EQ(g.message4, 360);
  EXPECT_EQ(the<obj_text4>()->textdraw, 0);
  EXPECT_EQ(g.use4, 0);
  EXPECT_EQ(g.marked, 0);
  EXPECT_EQ(t.h.plays("snd_unlock1"), 1);
  ASSERT_TRUE(exists<obj_pshow_key>());
  EXPECT_EQ(the<obj_pshow_key>()->x, kKeyX);
  EXPECT_EQ(the<obj_pshow_key>()->y, kKeyY);

  // Now inert: no label, no thought.
  g.message4 = 0;
  t.h.step(10);
  ASSERT_TRUE(t.h.click_object("obj_pupshow_keyhole"));
  EXPECT_EQ(g.message4, 0);
  EXPECT_NE(g.item4, 117);
  // The key leaves the inventory the next time it opens.
  EXPECT_EQ(the<inv>()->invslot[0], kTwinKey);
  g.hideinv = 0;
  t.h.step(2);
  EXPECT_EQ(the<inv>()->invslot[0], 0);
  EXPECT_EQ(g.dwaiki, 6);
}

TEST(PuppetTheatre, TheKeyShowsInTheKeyholeTwoFramesAfterEntryOnceItWasPut) {
  for (const double dwaiki : {2.0, 3.0, 6.0}) {
    Harness h;
    h.write_ini("save", "dwaiki", std::to_string(dwaiki));
    h.room("pupshowroom");
    h.step(1);
    EXPECT_FALSE(exists<obj_pshow_key>()) << dwaiki;
    h.step(1);
    EXPECT_EQ(exists<obj_pshow_key>(), dwaiki >= 3) << dwaiki;
  }
}

// Locked, the button answers whatever holds the screen; unlocked, it starts a show only with
// the interface free, and no press counts again until the board has gone.
TEST(PuppetTheatre, TheButtonAnswersByTheKeyholeAndStartsTheShowOnlyWhenNoneRuns) {
  {
    Theatre t(0);
    g.hideinv = 0;
    ASSERT_TRUE(t.h.click_object("obj_pupshow_button"));
    EXPECT_EQ(g.message4, 359);
    EXPECT_EQ(g.showOn, 0);
    t.use_item(kBucket);
    const double nowork = g.nowork;
    ASSERT_TRUE(t.h.click_object("obj_pupshow_button"));
    EXPECT_EQ(g.nowork, nowork + 1);
  }
  {
    Theatre t;
    t.h.key(Key::Backspace);  // the return-to-menu dialog holds the screen
    ASSERT_TRUE(exists_named("obj_returnmenu"));
    ASSERT_TRUE(t.h.click_object("obj_pupshow_button"));
    EXPECT_EQ(g.showOn, 0);
  }
  Theatre t;
  t.use_item(kBucket);
  const double nowork = g.nowork;
  ASSERT_TRUE(t.h.click_object("obj_pupshow_button"));
  EXPECT_EQ(g.nowork, nowork + 1);
  EXPECT_EQ(g.showOn, 0);
  g.use4 = 0;
  g.hideinv = 0;
  ASSERT_TRUE(t.h.click_object("obj_pupshow_button"));
  EXPECT_EQ(g.showOn, 0);
  g.hideinv = 1;

  t.press_button();
  EXPECT_EQ(g.showOn, 1);
  EXPECT_EQ(count<puppet_director>(), 1);
  t.h.step(100);
  ASSERT_TRUE(t.h.click_object("obj_pupshow_button"));
  EXPECT_EQ(count<puppet_director>(), 1);
  // The board's last fade: the show is on until it has gone.
  ASSERT_TRUE(
      t.h.until([] { return read<obj_pupshow_textgrund>(&obj_pupshow_textgrund::fade, Real{}) == 2; }, 6000));
  t.h.step(3);
  ASSERT_TRUE(t.h.click_object("obj_pupshow_button"));
  EXPECT_FALSE(exists_named("puppetshow_1"));
  ASSERT_TRUE(t.h.until([] { return g.showOn == 0; }, 20));
  EXPECT_EQ(g.pupshow, 0);
  EXPECT_EQ(g.puppetScene, 1);
  t.press_button();
  EXPECT_EQ(g.showOn, 1);
  EXPECT_TRUE(exists_named("puppetshow_1"));
}

// The show by its clock: verse 1 at frame 60; each verse 120 frames and one of hand-over,
// verse 15 90; a new scene after verses 4, 9, 14, 19, 23, 35 and 39, where verse 15 follows
// verse 14 at once and every other scene waits for its director. The pauses and the end are
// alarms of 30 frames armed on the next object, which counts its alarms later in the same
// frame: 29 frames each.
TEST(PuppetTheatre, AShowRunsItsVersesAndScenesByTheClockAndEndsOnItsOwn) {
  Theatre t;
  t.press_button();
  std::map<int, int> verse_at;                         // verse -> frame it starts
  std::map<int, int> scene_after;                      // verse after which puppetScene rose
  std::map<std::string, std::pair<int, int>> puppets;  // first and last frame seen
  std::map<int, double> frames_of;                     // verse -> its messagetime at its first frame
  double scene = g.puppetScene;
  bool mirrored_early = false, mirrored_late = true, dadera_mirrored = false;
  int f = 1;  // the frame of the release
  while (g.showOn == 1 && f < 6000) {
    t.h.step();
    ++f;
    const int v = g.pupshow.i();
    if (v > 0 && !verse_at.count(v)) {
      verse_at[v] = f;
      frames_of[v] = the<obj_puppettext>()->messagetime + 1;
    }
    if (g.puppetScene != scene) {
      if (g.puppetScene > scene) scene_after[g.puppetScene.i() - 1] = v;
      scene = g.puppetScene;
    }
    each<puppet>([&](puppet& p) {
      auto [it, fresh] = puppets.try_emplace(std::string(p.object_name()), f, f);
      it->second.second = f;
      if (p.object_name() == "obj_pshow_5right") {
        if (g.pupshow < 23 && p.image_xscale < 0) mirrored_early = true;
        if (g.pupshow >= 23 && p.image_xscale > 0) mirrored_late = false;
      }
      if (p.object_name() == "obj_pshow_3dadera" && g.pupshow == 13 && p.image_xscale < 0)
        dadera_mirrored = true;
    });
  }
  EXPECT_EQ(verse_at[1], 60);
  ASSERT_EQ(verse_at.size(), 39u);
  // The third scene's end starts verse 15 in the same frame.
  const std::map<int, int> kScenes = {{1, 4}, {2, 9}, {3, 15}, {4, 19}, {5, 23}, {6, 35}, {7, 39}};
  EXPECT_EQ(scene_after, kScenes);
  for (int v = 2; v <= 39; ++v) {
    // The pause before a scene: the director's 30 frames and then the board's or the verse
    // line's 30; an alarm armed on an object that counts later in the same frame fires a frame
    // early, as the director's always does and the board's does after the first scene.
    const int pause = v == 5 ? 29 + 29 : (v == 10 || v == 20 || v == 24 || v == 36) ? 29 + 30 : 0;
    const int shown = (v - 1 == 15 ? 90 : 120) + 1;
    EXPECT_EQ(verse_at[v] - verse_at[v - 1], shown + pause) << "verse " << v;
    EXPECT_EQ(frames_of[v], v == 15 ? 90 : 120) << "verse " << v;
  }
  // After the last verse: its director's 29 frames and the board's ten-frame fade.
  EXPECT_EQ(f, verse_at[39] + 121 + 29 + 9);
  EXPECT_EQ(f, 5081);
  EXPECT_EQ(g.pupshow, 0);
  EXPECT_EQ(g.puppetScene, 1);

  // Each puppet comes with its cue and is gone once its scene is over and it is down.
  const struct {
    const char* object;
    int after_verse;  // it comes when this verse has ended (0: with its director)
    int scene_over;   // the last verse of its scene
  } cast[] = {{"obj_pshow_1Tleft", 1, 4},  {"obj_pshow_1Mright", 2, 4}, {"obj_pshow_2angry", 0, 9},
              {"obj_pshow_2sad", 0, 9},    {"obj_pshow_2dadera", 8, 9}, {"obj_pshow_3dadera", 0, 14},
              {"obj_pshow_4left", 18, 19}, {"obj_pshow_5right", 0, 23}, {"obj_pshow_7twins", 29, 35},
              {"obj_pshow_8cat", 36, 39}};
  for (const auto& c : cast) {
    ASSERT_TRUE(puppets.count(c.object)) << c.object;
    const auto [first, last] = puppets[c.object];
    // The twins come 30 frames after verse 29's end, the others with their cue.
    if (c.after_verse > 0) {
      EXPECT_EQ(first, verse_at[c.after_verse + 1] + (c.after_verse == 29 ? 30 : 0)) << c.object;
    }
    if (c.scene_over < 39) {
      // Verse 15 follows at once, so the third scene's puppet sinks during it.
      const int next_scene = c.scene_over == 14 ? 16 : c.scene_over + 1;
      EXPECT_GT(last, verse_at[c.scene_over] + 121) << c.object;
      EXPECT_LT(last, verse_at[next_scene]) << c.object;
    }
  }
  EXPECT_EQ(puppets["obj_pshow_2sad"].first, puppets["obj_pshow_2angry"].first + 60);
  EXPECT_FALSE(mirrored_early);
  EXPECT_TRUE(mirrored_late);
  EXPECT_TRUE(dadera_mirrored);
  EXPECT_LE(count<puppet>(), 3);  // the last scene's, still sinking when the board had gone
  EXPECT_FALSE(exists<puppet_director>()) << "the last director goes with the show";
}

TEST(PuppetTheatre, AShowSwitchesTheWorldSaneOnlyWithTheSoundOn) {
  for (const double sound : {1.0, 0.0}) {
    Theatre t(3, {{"insanemode", 1}});
    g.sound_on = sound;
    ASSERT_EQ(g.insanemode, 1);
    t.press_button();
    t.h.step(2);
    EXPECT_EQ(g.insanemode, sound == 1 ? 0 : 1) << sound;
    if (sound == 1) {
      EXPECT_FALSE(t.playing("snd_bgredrum1"));
    }
    EXPECT_EQ(t.playing("m_puppetshow"), sound == 1) << sound;
  }
}

// The stage comes alive with its sound; the machinery runs once it has died away, with the
// music at the music volume; after the show the light goes out with the same sound and the
// music stops. Leaving during a show stops both.
TEST(PuppetTheatre, TheShowsSoundsFollowTheStageLight) {
  Theatre t;
  t.press_button();
  EXPECT_TRUE(t.playing("snd_startpuppet"));
  EXPECT_FALSE(t.playing("snd_cog_big"));
  EXPECT_TRUE(t.playing("m_puppetshow"));
  EXPECT_NEAR(t.h.audio().gain(t.h.world().sound("m_puppetshow")), g.musicvol, 1e-9);
  ASSERT_TRUE(t.h.until([&] { return !t.playing("snd_startpuppet"); }, 200));
  t.h.step();
  EXPECT_TRUE(t.playing("snd_cog_big"));
  EXPECT_EQ(read<obj_pupshow_bgon>(&Instance::image_alpha, Real{}), 1);

  t.run_show();
  t.h.step();
  EXPECT_FALSE(t.playing("snd_cog_big"));
  const int plays = t.h.plays("snd_startpuppet");
  ASSERT_TRUE(t.h.until([] { return read<obj_pupshow_bgon>(&obj_pupshow_bgon::once, Real{}) == 0; }, 20));
  EXPECT_EQ(t.h.plays("snd_startpuppet"), plays + 1);
  EXPECT_FALSE(t.playing("m_puppetshow"));
  EXPECT_EQ(read<obj_pupshow_bgon>(&Instance::image_alpha, Real{}), 0);

  t.press_button();
  t.h.step(200);
  ASSERT_TRUE(t.playing("snd_cog_big"));
  t.h.room("itlongroom");
  t.h.step();
  EXPECT_FALSE(t.playing("snd_cog_big"));
  EXPECT_FALSE(t.playing("m_puppetshow"));
  EXPECT_EQ(test::ini_number(t.h, "save", "prevroom"), 22);
  t.h.room("pupshowroom");
  t.h.step(2);
  EXPECT_EQ(g.showOn, 0);
  EXPECT_EQ(g.pupshow, 0);
  EXPECT_FALSE(exists<puppet>());
  EXPECT_FALSE(exists<puppet_director>());
}

// The verses come from the table of the language code; with a code of no set the board keeps
// the first verse of the first set, or whatever it showed last.
TEST(PuppetTheatre, TheVersesFollowTheLanguageCode) {
  std::string first_eng;
  for (const char* code : {"GER", "XYZ"}) {
    Theatre t;
    if (first_eng.empty()) first_eng = the<obj_puppettext>()->texty;
    g.language = code;
    t.press_button();
    t.h.step(62);
    const std::string shown = the<obj_puppettext>()->texty;
    if (std::string(code) == "XYZ") {
      EXPECT_EQ(shown, first_eng);
      g.language = "GER";
      t.h.step(2);
      const std::string ger = the<obj_puppettext>()->texty;
      g.language = "XYZ";
      t.h.step(200);
      EXPECT_EQ(the<obj_puppettext>()->texty, ger);
    } else if (std::string(code) == "GER") {
      EXPECT_EQ(shown, "In einer Welt aus Licht und tiefer Dunkelheit");
      EXPECT_TRUE(t.h.renderer().drawn_text_contains("In"));
    }
  }
}

// The theatre records its room but neither reads nor writes the file on entry; it saves when
// it is left. A pill taken in it works as anywhere.
TEST(PuppetTheatre, TheRoomSavesOnlyWhenItIsLeftAndAPillWorksInIt) {
  Harness h;
  h.write_ini("save", "lastroom", "12");
  h.write_ini("save", "haspills", "0");
  h.room("pupshowroom");
  EXPECT_EQ(g.lastroom, 22);
  g.haspills = 1;  // taken since the file was written
  h.step(12);
  EXPECT_EQ(test::ini_number(h, "save", "lastroom"), 12);
  EXPECT_EQ(g.haspills, 1);
  ASSERT_TRUE(h.click_object("obj_pillbottle"));
  ASSERT_EQ(g.insanemode, -1);
  EXPECT_TRUE(h.until([] { return g.insanemode == 1; }, 80));
  h.room("itlongroom");
  h.step();
  EXPECT_EQ(test::ini_number(h, "save", "lastroom"), 22);
  EXPECT_EQ(test::ini_number(h, "save", "prevroom"), 22);
  EXPECT_EQ(test::ini_number(h, "save", "haspills"), 1);
}

}  // namespace
}  // namespace nyla::game
