// The arcade: a game from the title through its levels to the winner screen, the hidden level
// and the blue screen, the ways to game over, the joystick, the marching enemies, the bosses'
// hits and the two keys of the cabinet.
#include <gtest/gtest.h>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/hud.hpp"
#include "game/scenes/ship_upper/arcaderoom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

kam_marcher* marcher(const char* object) {
  return static_cast<kam_marcher*>(world().first(object_named(object)));
}
obj_kamhunt_player* ship() { return the<obj_kamhunt_player>(); }

struct Arcade {
  Harness h;
  Arcade() { test::enter_room(h, "arcaderoom", {}, Rm::cockpitroom, 2); }
  // The start button, and the frames until the first level is on.
  void start() {
    ASSERT_TRUE(h.click_object("obj_kamhunt_start"));
    ASSERT_TRUE(h.until([] { return g.huntOn == 1; }, 60));
  }
  // The cabinet's Enter clears the level; the next one is on 40 frames later.
  void skip_level() {
    h.key(Key::Enter);
    ASSERT_TRUE(h.until([] { return g.huntOn == 1; }, 60));
  }
  void to_hidden_level() {
    start();
    skip_level();
    skip_level();
    h.key(Key::Enter);
    ASSERT_TRUE(h.until([] { return exists<obj_kamhunt_heart>(); }, 5));
    h.step(10);
    ASSERT_TRUE(h.click_object("obj_kamhunt_heart"));
    ASSERT_TRUE(h.until([] { return g.huntOn == 1; }, 60));
  }
  // A shot of the player's just under the marcher, which strikes it in its next step.
  void shoot(const kam_marcher& m) {
    const Box b = m.bbox();
    h.spawn("obj_kamhunt_playerbullet", (b.left + b.right) / 2, b.bottom + 4);
    h.step();
  }
  int hearts_drawn() {
    const SpriteId heart = h.world().sprite("spr_kamhud_heart");
    int n = 0;
    for (const DrawCall& c : h.renderer().last_frame())
      if (c.kind == DrawCall::Kind::Sprite && c.sprite == heart) ++n;
    return n;
  }
};

TEST(Arcade, TheStartButtonTakesAPressBeforeItShowsAndTheFirstLevelComesFiftyFramesLater) {
  Arcade a;
  EXPECT_TRUE(exists<obj_kamhunt_logo>());
  EXPECT_TRUE(a.h.audio().is_playing(a.h.world().sound("snd_kmenu")));
  for (const char* overlay : {"obj_kamhunt_tvlight", "obj_kamhunt_tvinterference"})
    EXPECT_FALSE(world().first(object_named(overlay))->visible) << overlay;
  ASSERT_EQ(the<obj_kamhunt_start>()->image_alpha, 0);

  ASSERT_TRUE(a.h.press_object("obj_kamhunt_start"));  // the frame of the press, before it shows
  const double px = world().mouse_x(), py = world().mouse_y();
  EXPECT_FALSE(exists<obj_kamhunt_logo>());
  EXPECT_FALSE(exists<obj_kamhunt_start>());
  EXPECT_TRUE(exists<obj_kamhunt_getready>());
  EXPECT_FALSE(ship()->visible);
  EXPECT_FALSE(a.h.audio().is_playing(a.h.world().sound("snd_kmenu")));
  EXPECT_TRUE(a.h.audio().is_playing(a.h.world().sound("snd_kbatle")));
  a.h.release(px, py);
  a.h.step(48);
  EXPECT_EQ(g.huntOn, 0);
  a.h.step();
  EXPECT_EQ(g.huntOn, 1);
  EXPECT_EQ(count<kamem_1>(), 8);
  EXPECT_EQ(count<kam_marcher>(), 8);
  EXPECT_FALSE(exists<obj_kamhunt_getready>());
  EXPECT_TRUE(ship()->visible);
  EXPECT_EQ(ship()->x, kShipX);
  EXPECT_EQ(ship()->y, kShipY);
  EXPECT_TRUE(world().first(object_named("obj_kamhunt_tvlight"))->visible);
  EXPECT_EQ(a.hearts_drawn(), 3);
  // The ship fires every 30 frames while the level runs.
  a.h.step(30);
  EXPECT_TRUE(exists<obj_kamhunt_playerbullet>());
}

TEST(Arcade, EachLevelComesWithItsMakeUpOnceTheGroupBeforeItIsGone) {
  Arcade a;
  a.start();
  a.h.key(Key::Enter);
  EXPECT_EQ(g.kamlevel, 2);
  EXPECT_EQ(g.huntOn, 0);
  EXPECT_TRUE(exists<obj_kamhunt_getready>());
  EXPECT_FALSE(ship()->visible);
  EXPECT_EQ(a.hearts_drawn(), 0);
  a.h.step(37);
  EXPECT_EQ(g.huntOn, 0);
  ASSERT_TRUE(a.h.until([] { return g.huntOn == 1; }, 5));
  EXPECT_EQ(count<kamem_2>(), 13);
  const kam_marcher* boss = marcher("obj_kamboss_1");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->hp, 3);
  EXPECT_EQ(boss->moveTo, -1);
  int slow = 0;
  each<kamem_2>([&](kamem_2& e) {
    if (e.is_enemy() && e.moveAmount == 0.5 && e.moveSpd == 4) {
      ++slow;
      EXPECT_EQ(e.ystart, 120);
    }
  });
  EXPECT_EQ(slow, 4);

  a.skip_level();
  EXPECT_EQ(g.kamlevel, 3);
  EXPECT_EQ(count<kamem_3>(), 17);
  EXPECT_EQ(marcher("obj_kamhunt_enemy3")->moveAmount, 0.5);  // the first two are slow
  a.h.key(Key::Enter);
  EXPECT_EQ(g.kamlevel, 4);
  EXPECT_TRUE(exists<obj_kamhunt_winner>());
  EXPECT_TRUE(exists<obj_kamhunt_heart>());
  EXPECT_FALSE(exists<obj_kamhunt_getready>());
}

TEST(Arcade, TheWinnerScreenGoesBackToTheTitleUnlessItsHeartIsPressedInTime) {
  {
    Arcade a;
    a.start();
    a.skip_level();
    a.skip_level();
    a.h.key(Key::Enter);
    ASSERT_TRUE(exists<obj_kamhunt_winner>());
    a.h.step(3);
    ASSERT_TRUE(a.h.click_object("obj_kamhunt_heart"));  // too soon: not taken
    a.h.step(113);
    EXPECT_TRUE(exists<obj_kamhunt_winner>());
    a.h.step();
    EXPECT_FALSE(exists<obj_kamhunt_winner>());
    EXPECT_FALSE(exists<obj_kamhunt_heart>());
    EXPECT_FALSE(exists<obj_kamhunt_player>());
    EXPECT_TRUE(exists<obj_kamhunt_logo>());
    EXPECT_EQ(g.kamlevel, 1);
    EXPECT_EQ(g.kamlives, 3);
  }
  Arcade a;
  a.start();
  a.skip_level();
  a.skip_level();
  a.h.key(Key::Enter);
  a.h.step(10);
  ASSERT_TRUE(a.h.press_object("obj_kamhunt_heart"));
  EXPECT_FALSE(exists<obj_kamhunt_winner>());
  EXPECT_TRUE(exists<obj_kamhunt_easter>());
  a.h.step(39);
  EXPECT_EQ(g.huntOn, 0);
  a.h.step();
  EXPECT_EQ(g.huntOn, 1);
  const kam_marcher* boss = marcher("obj_kamfinalboss");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->hp, 10);
  EXPECT_EQ(count<kam_marcher>(), 1);
  EXPECT_FALSE(exists<obj_kamhunt_easter>());
  EXPECT_TRUE(ship()->visible);
}

// A level boss takes three hits and dies at the fourth; the final boss at the eleventh, which
// crashes the cabinet into the blue screen and its achievement, set once.
TEST(Arcade, BossesDieAtTheirLastHitAndTheFinalBossEndsInTheBlueScreen) {
  {
    Arcade a;
    a.start();
    a.skip_level();
    kam_marcher* boss = marcher("obj_kamboss_1");
    for (int hit = 1; hit <= 3; ++hit) {
      a.shoot(*boss);
      ASSERT_EQ(boss->hp, 3 - hit);
    }
    EXPECT_EQ(a.h.plays("snd_kamhit"), 3);
    a.shoot(*boss);
    EXPECT_EQ(marcher("obj_kamboss_1"), nullptr);
    EXPECT_TRUE(exists<obj_kamhunt_greenexplo>());
    EXPECT_EQ(a.h.plays("snd_kamdead"), 1);
  }
  Arcade a;
  a.to_hidden_level();
  kam_marcher* boss = marcher("obj_kamfinalboss");
  for (int hit = 1; hit <= 10; ++hit) a.shoot(*boss);
  ASSERT_EQ(boss->hp, 0);
  EXPECT_EQ(a.h.plays("snd_kamhit"), 10);
  g.kamlives = 2;  // lost on the way; the last hit ends the game all the same
  a.shoot(*boss);
  EXPECT_FALSE(exists_named("obj_kamfinalboss"));
  EXPECT_FALSE(exists<obj_kamhunt_greenexplo>());
  EXPECT_EQ(g.kamlevel, 5);
  EXPECT_EQ(g.kamlives, 0);
  a.h.step();
  ASSERT_TRUE(exists<obj_kamhunt_bluescreen>());
  EXPECT_FALSE(exists<obj_kamhunt_gamever>());
  EXPECT_FALSE(exists<obj_kamhunt_player>());
  EXPECT_EQ(g.huntOn, 0);
  a.h.step(30);
  EXPECT_EQ(a.h.achievements().sets, std::vector<std::string>{"ACH_BLUESCREEN"});

  a.h.step(20);
  ASSERT_TRUE(a.h.click_object("obj_kamhunt_bluescreen"));  // within its first 60 frames
  EXPECT_TRUE(exists<obj_kamhunt_bluescreen>());
  a.h.step(10);
  ASSERT_TRUE(a.h.click_object("obj_kamhunt_bluescreen"));
  EXPECT_FALSE(exists<obj_kamhunt_bluescreen>());
  EXPECT_TRUE(exists<obj_kamhunt_logo>());
  EXPECT_EQ(g.kamlevel, 1);
  EXPECT_EQ(g.kamlives, 3);
  EXPECT_EQ(a.h.achievements().sets.size(), 1u);
}

TEST(Arcade, TheAchievementWaitsForTheStoreService) {
  Arcade a;
  a.h.achievements().up = false;
  a.to_hidden_level();
  g.kamlevel = 5;
  g.kamlives = 0;
  a.h.step(5);
  ASSERT_TRUE(exists<obj_kamhunt_bluescreen>());
  EXPECT_TRUE(a.h.achievements().sets.empty());
  a.h.achievements().up = true;
  a.h.step(3);
  EXPECT_EQ(a.h.achievements().sets, std::vector<std::string>{"ACH_BLUESCREEN"});
}

// A boss shot on the ship with one life left ends the game; the title comes 60 frames later.
TEST(Arcade, TheLastLifeLostToABossShotShowsGameOverAndThenTheTitle) {
  Arcade a;
  a.start();
  a.skip_level();
  g.kamlives = 1;
  a.h.spawn("obj_kamboss_1bullet", ship()->x, ship()->y - 10);
  ASSERT_TRUE(a.h.until([] { return g.kamlives == 0; }, 10));
  EXPECT_EQ(a.h.plays("snd_kamhit"), 1);
  EXPECT_FALSE(exists<obj_kamboss_1bullet>());
  a.h.step();
  ASSERT_TRUE(exists<obj_kamhunt_gamever>());
  EXPECT_FALSE(exists<kamem_2>());
  EXPECT_FALSE(exists<obj_kamhunt_player>());
  EXPECT_EQ(g.huntOn, 0);
  a.h.step(59);
  EXPECT_TRUE(exists<obj_kamhunt_gamever>());
  a.h.step();
  EXPECT_FALSE(exists<obj_kamhunt_gamever>());
  EXPECT_TRUE(exists<obj_kamhunt_logo>());
  EXPECT_EQ(g.kamlives, 3);
  EXPECT_EQ(g.kamlevel, 1);
}

TEST(Arcade, AShotOnTheShipFlashesItAndTwoAtTheLastLifeLeaveNoneLost) {
  Arcade a;
  a.start();
  a.h.spawn("obj_kamboss_1bullet", ship()->x, ship()->y - 4);
  ASSERT_TRUE(a.h.until([] { return g.kamlives == 2; }, 5));
  std::vector<double> pictures;
  for (int f = 0; f < 8; ++f) {
    a.h.step();
    pictures.push_back(ship()->image_index);
  }
  EXPECT_EQ(pictures, (std::vector<double>{1, 2, 3, 4, 5, 6, 0, 0}));
  g.kamlives = 1;
  a.h.spawn("obj_kamboss_1bullet", ship()->x, ship()->y - 4);
  a.h.spawn("obj_kamboss_1bullet", ship()->x, ship()->y - 4);
  a.h.step();
  EXPECT_EQ(g.kamlives, 0);
  EXPECT_FALSE(exists<obj_kamboss_1bullet>());
}

// The last enemy of a level lost at the bottom line ends the game: game over, never the next
// level's card as well.
TEST(Arcade, TheLastEnemyAtTheBottomLineEndsTheGameAndNotTheLevel) {
  Arcade a;
  a.start();
  kam_marcher* last = nullptr;
  each<kamem_1>([&](kamem_1& e) {
    if (!last)
      last = &e;
    else
      e.instance_destroy();
  });
  ASSERT_NE(last, nullptr);
  last->y = kBottomLine;
  a.h.step(2);
  EXPECT_TRUE(exists<obj_kamhunt_gamever>());
  EXPECT_FALSE(exists<obj_kamhunt_getready>());
  EXPECT_EQ(g.kamlevel, 1);
  a.h.step(60);
  EXPECT_EQ(count<obj_kamhunt_logo>(), 1);
  EXPECT_FALSE(exists<obj_kamhunt_player>());
}

// Unshot, the first row folds at the edges one enemy after the other, each turn a step down
// (at the right edge with the first step back left in it), and reaches the bottom line at
// its fifth step down, from y 96 to 231.
TEST(Arcade, TheFirstRowFoldsAtTheEdgesAndReachesTheBottomLineAtItsFifthStepDown) {
  Arcade a;
  a.start();
  InstanceId rightmost = kNoInstance;
  each<kamem_1>([&](kamem_1& e) { rightmost = e.id(); });
  struct Place {
    double x, y;
  };
  std::vector<Place> track;
  std::vector<double> lows;
  bool folded_alone = false;
  for (int f = 0; f < 3000 && !exists<obj_kamhunt_gamever>(); ++f) {
    destroy_all<obj_kamhunt_playerbullet>();
    a.h.step();
    if (const Instance* e = world().find(rightmost)) track.push_back({e->x.v, e->y.v});
    double top = 1e9, bottom = 0;
    each<kamem_1>([&](kamem_1& e) {
      top = std::min(top, e.y.v);
      bottom = std::max(bottom, e.y.v);
    });
    if (bottom > top) folded_alone = true;
    if (exists<kamem_1>() && (lows.empty() || bottom > lows.back())) lows.push_back(bottom);
  }
  EXPECT_TRUE(exists<obj_kamhunt_gamever>());
  EXPECT_TRUE(folded_alone);
  EXPECT_EQ(lows, (std::vector<double>{96, 123, 150, 177, 204}));
  std::vector<Place> turns;  // the place before each step down, and the place after it
  for (std::size_t i = 1; i < track.size(); ++i)
    if (track[i].y > track[i - 1].y) {
      turns.push_back(track[i - 1]);
      turns.push_back(track[i]);
    }
  ASSERT_GE(turns.size(), 4u);
  EXPECT_EQ(turns[0].x, kKamRight - 16);
  EXPECT_EQ(turns[1].x, kKamRight - 16 - 2);
  EXPECT_EQ(turns[2].x, kKamLeft);
  EXPECT_EQ(turns[3].x, kKamLeft);
}

// Held left of the joystick the ship drives to x 256 and no further; released, it stops.
TEST(Arcade, TheJoystickSteersTheShipWithinItsBounds) {
  Arcade a;
  a.start();
  const obj_kamhunt_spak& stick = *the<obj_kamhunt_spak>();
  a.h.move(stick.x - 100, 300);
  a.h.hold(20);
  EXPECT_EQ(stick.image_index, 1);
  EXPECT_EQ(ship()->x, kShipX - 2 * 20);
  a.h.hold(60);
  EXPECT_EQ(ship()->x, kShipLeft);
  a.h.release(stick.x - 100, 300);
  a.h.step();
  EXPECT_EQ(stick.image_index, 0);
  EXPECT_EQ(ship()->move, 0);
  a.h.move(stick.x + 100, 300);
  a.h.hold(200);
  EXPECT_EQ(ship()->x, kShipRight);
  EXPECT_EQ(stick.image_index, 2);
  // Exactly at the joystick's x the steering stays as it was.
  a.h.move(stick.x, 300);
  a.h.hold(2);
  EXPECT_EQ(ship()->move, 1);
  // Between levels the joystick reads nothing: the ship keeps its last steering.
  a.h.move(stick.x - 100, 300);
  a.h.hold(1);
  a.h.key(Key::Enter);
  ASSERT_EQ(g.huntOn, 0);
  a.h.release(stick.x - 100, 300);
  a.h.step();
  EXPECT_EQ(ship()->move, -1);
}

// Space costs a life whatever the game does, with no floor; the lives are tested only while a
// level runs, and Enter leaves the final boss, which is in no group.
TEST(Arcade, TheCabinetKeysActWhileTheShipExists) {
  Arcade a;
  a.h.key(Key::Space);  // no ship on the title
  EXPECT_EQ(g.kamlives, 3);
  a.start();
  a.h.key(Key::Space);
  EXPECT_EQ(g.kamlives, 2);
  EXPECT_EQ(a.hearts_drawn(), 2);
  a.h.key(Key::Enter);
  ASSERT_EQ(g.huntOn, 0);
  a.h.key(Key::Space);
  a.h.key(Key::Space);
  EXPECT_EQ(g.kamlives, 0);
  EXPECT_FALSE(exists<obj_kamhunt_gamever>());  // between levels
  ASSERT_TRUE(a.h.until([] { return exists<obj_kamhunt_gamever>(); }, 60));
  EXPECT_EQ(g.kamlevel, 2);

  Arcade b;
  b.start();
  b.h.key(Key::Enter);
  for (int i = 0; i < 4; ++i) b.h.key(Key::Space);
  EXPECT_EQ(g.kamlives, -1);
  ASSERT_TRUE(b.h.until([] { return g.huntOn == 1; }, 60));
  b.h.step(30);
  EXPECT_FALSE(exists<obj_kamhunt_gamever>());
  EXPECT_EQ(b.hearts_drawn(), 0);

  Arcade c;
  c.to_hidden_level();
  c.h.key(Key::Enter);
  EXPECT_TRUE(exists_named("obj_kamfinalboss"));
  EXPECT_EQ(g.huntOn, 1);
}

TEST(Arcade, TheRoomKeepsTheInventoryShutAndLeavingStopsTheGameForAFreshOne) {
  Arcade a;
  EXPECT_EQ(the<obj_hudpurse>()->image_alpha, 0);
  a.start();
  a.h.key(Key::Space);
  a.h.room("cockpitroom");
  a.h.step();
  EXPECT_FALSE(a.h.audio().is_playing(a.h.world().sound("snd_kbatle")));
  EXPECT_FALSE(a.h.audio().is_playing(a.h.world().sound("snd_kmenu")));
  EXPECT_EQ(test::ini_number(a.h, "save", "prevroom"), 16);
  a.h.room("arcaderoom");
  a.h.step(2);
  EXPECT_TRUE(exists<obj_kamhunt_logo>());
  EXPECT_FALSE(exists<obj_kamhunt_player>());
  EXPECT_EQ(g.kamlives, 3);
  EXPECT_EQ(g.kamlevel, 1);
  EXPECT_EQ(g.huntOn, 0);
}

TEST(Arcade, TheOverlaysPulseBetweenTheirBounds) {
  const struct {
    const char* object;
    double start, low, high;
  } cases[] = {{"obj_kamhunt_tvlight", 0.9, 0.5, 0.7}, {"obj_kamhunt_tvinterference", 0.5, 0.2, 0.5}};
  for (const auto& c : cases) {
    Harness h;
    h.room("arcaderoom");
    const Instance& o = *world().first(object_named(c.object));
    double low = 1, high = 0;
    for (int f = 0; f < 200; ++f) {
      h.step();
      if (f > 30) {
        low = std::min(low, o.image_alpha.v);
        high = std::max(high, o.image_alpha.v);
      }
    }
    EXPECT_NEAR(low, c.low, 1e-6) << c.object;
    EXPECT_NEAR(high, c.high, 1e-6) << c.object;
  }
}

}  // namespace
}  // namespace nyla::game
