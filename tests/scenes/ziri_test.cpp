// Ziri's talks in the port clearing, played through her hot spots, the continue marker and
// the answer choices; the bucket lowered on her hair, pulled up and taken.
#include <gtest/gtest.h>

#include <string>

#include "game/core/object_names.hpp"
#include "game/dialogue/talk_objects.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "game/scenes/forest/portroom.hpp"
#include "tests/scenes/scene_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

double field(Harness& h, std::string_view object, std::string_view name, double none = -1) {
  const VarRef r = h.field(object, name);
  return r.valid() ? r.number() : none;
}
double ziri_line(Harness&) { return line_no("Ziri", Side::Other); }
double girl_line(Harness&) { return line_no("Ziri", Side::Girl); }

// The port clearing after the arrival, the cat where the save has her.
void enter_port(Harness& h, Story story = {}) {
  story.insert(story.end(), {{"secondplay", 10}, {"pc", 20}});
  enter_room(h, "portroom", story, Rm::none, 6, false);
}
// The same, insane, the arrival long past.
void insane_port(Harness& h, Story story = {}) {
  enter_port(h, std::move(story));
  g.insanemode = 1;
  h.step();
}

// A press anywhere once the continue marker takes presses.
bool press_on(Harness& h) {
  if (!h.until([&] { return field(h, "obj_luciclose", "click") == 1; }, 200)) return false;
  h.click(60, 60);
  return true;
}

bool pick(Harness& h, std::string_view choice) {
  if (!h.until([&] { return field(h, choice, "draw") == 1 && g.buttonpressed == 0; }, 200)) return false;
  return h.click_object(choice);
}

TEST(ZiriTalk, TheFirstTalkThroughBothQuestionsToHerLeaveTakingMarksItHad) {
  Harness h;
  insane_port(h);
  ASSERT_TRUE(walk_to(h, "obj_portghost_click"));
  EXPECT_EQ(girl_line(h), 1);
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(press_on(h));
  h.step();
  ASSERT_EQ(ziri_line(h), 1);
  EXPECT_TRUE(exists_named("obj_portluci_talk")) << "her line sets her talking";
  int steps = 0;
  while (g.dialog == 0 && steps < 200) {
    h.step();
    ++steps;
  }
  // Counted from the press that made the line, and its release.
  EXPECT_NEAR(steps + 3, 75, 1) << "the offer comes at the line's countdown 5";
  EXPECT_EQ(g.dialog, 1);
  h.step();
  EXPECT_EQ(g.dialog, 3);
  h.step(10);
  EXPECT_EQ(the<obj_dialogwin>()->y, h.world().view_y + 390);
  ASSERT_TRUE(pick(h, "obj_ziriA"));
  EXPECT_EQ(girl_line(h), 2);
  EXPECT_TRUE(h.until([] { return exists_named("obj_nyla_talknormal"); }, 3)) << "her answer's pose";
  ASSERT_TRUE(h.until([&] { return ziri_line(h) == 2; }, 120)) << "her line 2 follows by itself";
  ASSERT_TRUE(pick(h, "obj_ziriA"));
  EXPECT_EQ(girl_line(h), 4);
  ASSERT_TRUE(h.until([&] { return ziri_line(h) == 3; }, 120));
  ASSERT_TRUE(press_on(h));
  EXPECT_TRUE(h.until([&] { return girl_line(h) == 6; }, 3));
  ASSERT_TRUE(press_on(h));
  EXPECT_EQ(g.hideall, 1);
  h.step(2);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(ini_number(h, "save", "officekey"), 20);
  // Now a press on her brings the brush-off.
  ASSERT_TRUE(h.until([] { return g.dialog == 0; }, 60));
  ASSERT_TRUE(walk_to(h, "obj_portghost_click"));
  EXPECT_EQ(ziri_line(h), 4);
}

// Her bubbles stand at y 25, where the insane frame's top strip lies: bubbles, markers and
// their text are drawn after the strips, the text after its bubble.
TEST(ZiriTalk, HerBubblesAtTheTopOfTheViewShowOverTheInsaneFramesStrips) {
  Harness h;
  enter_port(h, {{"haspills", 1}});
  ASSERT_TRUE(h.click_object("obj_pillbottle"));
  ASSERT_TRUE(h.until([] { return g.insanemode == 1 && exists_named("obj_blackvibrateup"); }, 100));
  ASSERT_TRUE(walk_to(h, "obj_portghost_click"));
  auto last_of = [&](auto pick) {
    const std::vector<DrawCall>& calls = h.renderer().last_frame();
    int at = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i)
      if (calls[i].layer == Layer::Room && pick(calls[i])) at = i;
    return at;
  };
  auto sprite = [](std::string_view name) {
    return [id = world().sprite(name)](const DrawCall& c) {
      return c.kind == DrawCall::Kind::Sprite && c.sprite == id;
    };
  };
  // The strips are black rectangles.
  auto strip_drawn = [](const DrawCall& c) {
    return c.kind == DrawCall::Kind::Rect && c.colour == c_black && c.y < 25 && c.y2 > 40;
  };
  auto text_at = [](double y) {
    return [y](const DrawCall& c) { return c.kind == DrawCall::Kind::Text && c.y == y; };
  };
  // The girl's first line waits for a press beside its marker.
  ASSERT_TRUE(h.until([&] { return field(h, "obj_luciclose", "click") == 1; }, 200));
  EXPECT_GT(last_of(sprite("spr_speakclose")), last_of(strip_drawn));
  EXPECT_GT(last_of(sprite("spr_speakbegin")), last_of(strip_drawn));
  h.click(60, 60);
  ASSERT_TRUE(h.until([&] { return ziri_line(h) == 1 && last_of(text_at(25)) >= 0; }, 100));
  ASSERT_TRUE(exists_named("obj_blackvibrateup")) << "the frame is still up";
  const int strip = last_of(strip_drawn), bubble = last_of(sprite("spr_speakbegin8"));
  ASSERT_GE(strip, 0);
  EXPECT_GT(bubble, strip);
  EXPECT_GT(last_of(text_at(25)), bubble);
}

TEST(ZiriTalk, LeavingAtTheFirstQuestionWritesNothing) {
  Harness h;
  insane_port(h);
  ASSERT_TRUE(walk_to(h, "obj_portghost_click"));
  ASSERT_TRUE(press_on(h));
  ASSERT_TRUE(pick(h, "obj_ziriB"));
  EXPECT_EQ(girl_line(h), 3);
  ASSERT_TRUE(press_on(h));
  h.step(2);
  EXPECT_EQ(g.hideall, 0);
  EXPECT_EQ(g.officekey, 0);
  EXPECT_EQ(ini_number(h, "save", "officekey", 0), 0);
}

// The bucket in hand on Ziri's hair starts the bucket talk; its end hands the hair over.
TEST(ZiriBucket, LoweredOnHerHairPulledUpFullAndTaken) {
  Harness h;
  insane_port(h, {{"wacket", 2}, {"invslot0", kBucket}});
  hold(kBucket);
  ASSERT_TRUE(h.click_object("obj_portghost_hair"));
  ASSERT_TRUE(h.until([&] { return girl_line(h) == 7; }, 400));
  EXPECT_EQ(g.use4, 0) << "the use ends before the talk";
  for (const double want : {5.0, 0.0, 0.0, 6.0}) {  // Ziri 5, the girl's 9 and 10, Ziri 6
    ASSERT_TRUE(press_on(h));
    h.step();
    if (want > 0) {
      EXPECT_EQ(ziri_line(h), want);
    }
  }
  ASSERT_TRUE(press_on(h));
  h.step();
  ASSERT_EQ(girl_line(h), 11);
  ASSERT_TRUE(press_on(h));  // the hair takes the bucket
  h.step();
  ASSERT_TRUE(exists_named("obj_portluci_throw1"));
  EXPECT_FALSE(exists_named("obj_portluci_hair"));
  ASSERT_TRUE(h.until([] { return g.hasrope == 21; }, 300)) << "lowered into the water";
  EXPECT_EQ(g.wacket, 3);
  EXPECT_EQ(ini_number(h, "save", "hasrope"), 21);
  EXPECT_EQ(ini_number(h, "save", "wacket"), 3) << "the file holds the removal request with the lowering";
  EXPECT_EQ(g.hideall, 0);
  // The pull-up, from the bucket itself.
  ASSERT_TRUE(walk_to(h, "obj_portluci_throw4"));
  EXPECT_EQ(g.hideall, 1);
  ASSERT_TRUE(h.until([&] { return ziri_line(h) == 7; }, 300)) << "Ziri reports the bucket full";
  ASSERT_TRUE(press_on(h));
  h.step();
  EXPECT_EQ(girl_line(h), 12);
  ASSERT_TRUE(press_on(h));
  ASSERT_TRUE(h.until([&] { return ziri_line(h) == 8; }, 3));
  ASSERT_TRUE(pick(h, "obj_ziriB"));
  EXPECT_EQ(girl_line(h), 14);
  ASSERT_TRUE(press_on(h));
  h.step(2);
  EXPECT_EQ(g.hasrope, 22);
  EXPECT_EQ(ini_number(h, "save", "hasrope"), 22);
  EXPECT_EQ(g.hideall, 0);
  // Taken full.
  ASSERT_TRUE(h.until([] { return g.dialog == 0; }, 60));
  ASSERT_TRUE(walk_to(h, "obj_portluci_throw1"));
  ASSERT_TRUE(h.until([] { return g.hasrope == 23; }, 40));
  EXPECT_EQ(g.message4, 13);
  EXPECT_EQ(the<inv>()->picture(kBucket), h.world().sprite("spr_inv_bucket_full"));
  h.step();
  EXPECT_EQ(g.wacket, 2) << "the open inventory took it";
  EXPECT_EQ(ini_number(h, "save", "hasrope"), 23);
  EXPECT_TRUE(exists_named("obj_portluci_hair"));
  EXPECT_FALSE(exists_named("obj_portluci_throw1"));
}

// While the bucket hangs in the water, Ziri, the view and the bucket itself all pull it up;
// Ziri's line 7 follows without a press.
TEST(ZiriBucket, EveryWayToPullTheBucketUpBringsZiriReportingItFull) {
  for (const char* spot : {"obj_portghost_click", "obj_portroom_viewy", "obj_portluci_throw4"}) {
    Harness h;
    insane_port(h, {{"hasrope", 21}});
    ASSERT_TRUE(walk_to(h, spot)) << spot;
    EXPECT_EQ(the<player_parent>()->xv, 244) << spot << ": she waits under Ziri";
    EXPECT_EQ(g.hideall, 1) << spot;
    EXPECT_EQ(ziri_line(h), 0) << spot << ": no talk yet";
    ASSERT_TRUE(h.until([&] { return ziri_line(h) == 7; }, 300)) << spot;
    EXPECT_TRUE(exists_named("obj_portluci_throw1")) << spot;
  }
}

TEST(ZiriBucket, ReenteringShowsTheChainWhereTheStoryLeftIt) {
  struct Case {
    int hasrope;
    const char* shown;
  };
  const Case cases[] = {{.hasrope = 21, .shown = "obj_portluci_throw4"},
                        {.hasrope = 22, .shown = "obj_portluci_throw1"},
                        {.hasrope = 23, .shown = "obj_portluci_hair"}};
  for (const Case& c : cases) {
    Harness h;
    insane_port(h, {{"hasrope", c.hasrope}});
    EXPECT_TRUE(exists_named(c.shown)) << c.hasrope;
  }
}

}  // namespace
}  // namespace nyla::game
