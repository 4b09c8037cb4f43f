// The conversation kit: a line's timeline, its bubble, the continue marker and the click
// latch, the answer window and choices, the group resets, and one fixture conversation that
// takes a row of every kind.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/utf8.hpp"
#include "game/core/object_names.hpp"
#include "game/core/return_menu.hpp"
#include "game/core/room_codes.hpp"
#include "tests/dialogue/talk_fixture.hpp"

namespace nyla::game::test {
namespace {

constexpr double kAnywhereX = 600, kAnywhereY = 200;  // far from every bubble and choice

void press_anywhere(TalkRoom& t) { t.h.click(kAnywhereX, kAnywhereY); }

Instance* first(std::string_view object) { return world().first(ObjectRegistry::get().find(object)); }
int count_of(std::string_view object) { return world().count(ObjectRegistry::get().find(object)); }

void girl_stands_at_x(double x) {
  write<player_parent>(&player_parent::xx, x);
  write<player_parent>(&player_parent::xv, x);
}

// Steps until the family's marker takes presses; false if it never does.
bool marker_ready(TalkRoom& t, const TalkKit& k) {
  return t.h.until([&] {
    Instance* m = world().first(k.ids.marker);
    return m && static_cast<talk_marker*>(m)->click == 1;
  });
}

struct Layout {
  double begin_x, end_x, line_x;
  int middles;
};

Layout layout_of(TalkRoom& t, PieceSet set, const TalkKit& k, Side s) {
  const char* begin = set == PieceSet::Other ? "obj_speakbegin8" : "obj_speakbegin";
  const char* middle = set == PieceSet::Other ? "obj_speakmiddle8" : "obj_speakmiddle";
  const char* end = set == PieceSet::Other ? "obj_speakend8" : "obj_speakend";
  Layout l{};
  if (Instance* b = first(begin)) l.begin_x = b->x;
  if (Instance* e = first(end)) l.end_x = e->x;
  if (talk_line* line = t.line(k, s)) l.line_x = line->x;
  l.middles = count_of(middle);
  return l;
}

// Ziri's greeting: the girl's line 1 from a starter's event in frame F.
TEST(TalkLine, TheGirlsFirstLineBuildsItsBubbleTypesAndWaitsForThePressThatBringsZiri) {
  TalkRoom t;
  girl_stands_at_x(400);
  t.in_frame([] { start_talk(ziri(), girl(1), 0, 0); });  // frame F
  EXPECT_EQ(g.hideall, 1);
  talk_line* line = t.line(ziri(), Side::Girl);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->x, 200);
  EXPECT_EQ(line->y, 70);
  EXPECT_EQ(count_of("obj_speakbegin"), 0) << "the bubble comes one frame later";

  t.h.step(1);  // F + 1
  const std::string text = table_text("scrDia_Ziri_Nyla", "GER", 1);
  const int n = static_cast<int>(std::lround(t.h.renderer().text_width(text) / 32));
  const double shift = std::max(0.0, 190.0 + 32 * n - 750);
  const Layout l = layout_of(t, PieceSet::Girl, ziri(), Side::Girl);
  EXPECT_EQ(l.begin_x, 190 - shift);
  EXPECT_EQ(l.middles, n);
  EXPECT_EQ(l.end_x, 190 + 32 * n - shift);
  EXPECT_EQ(l.line_x, 200 - shift);
  ASSERT_NE(first("obj_speak"), nullptr);
  EXPECT_EQ(first("obj_speak")->x, 400) << "the tail points at the girl";
  EXPECT_EQ(first("obj_speak")->y, 100);
  Instance* marker = first("obj_luciclose");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->x, l.end_x + 46);
  EXPECT_EQ(marker->y, 80);
  EXPECT_EQ(marker->image_xscale, 0);

  t.h.step(3);  // F + 4: nothing typed yet
  EXPECT_FALSE(t.drawn(std::string(utf8::prefix(text, 1))));
  t.h.step(1);  // F + 5: the first character
  EXPECT_TRUE(t.drawn(std::string(utf8::prefix(text, 1))));
  t.h.step(1);
  EXPECT_TRUE(t.drawn(std::string(utf8::prefix(text, 2))));

  t.h.step(43);       // F + 49
  press_anywhere(t);  // pressed in F + 50, released in F + 51: the marker was not ready
  ASSERT_NE(first("obj_luciclose"), nullptr);
  ASSERT_NE(t.line(ziri(), Side::Girl), nullptr);
  EXPECT_EQ(t.line(ziri(), Side::Girl)->line(), 1);
  EXPECT_EQ(t.line(ziri(), Side::Other), nullptr);

  t.h.spawn("fx_latchwatch", 0, 0);
  t.h.press(kAnywhereX, kAnywhereY);  // F + 52: the marker is ready
  t.h.input().button(Button::Left, false);
  EXPECT_EQ(t.line(ziri(), Side::Girl), nullptr);
  EXPECT_EQ(count_of("obj_ziri_nylachat"), 0);
  EXPECT_EQ(count_of("obj_speakbegin"), 0) << "her bubble went with its builder";
  ASSERT_NE(t.line(ziri(), Side::Other), nullptr);
  EXPECT_EQ(t.line(ziri(), Side::Other)->line(), 1);
  EXPECT_EQ(first("obj_luciclose"), nullptr);
  auto* watch = the<fx_latchwatch>();
  EXPECT_EQ(watch->at_press, std::vector<double>{1}) << "the latch while the press is handled";
  EXPECT_EQ(watch->at_step, std::vector<double>{2}) << "after the cat controller's step";
  t.h.step(1);
  EXPECT_EQ(watch->at_step.back(), 0) << "free from the start of the next frame";
}

TEST(TalkLine, TheMarkerTakesPressesFromFiftyFramesAfterItsCreation) {
  for (int wait : {49, 50}) {
    TalkRoom t;
    t.in_frame([] { start_talk(ziri(), girl(7), 0, 0); });
    t.h.step(1);  // the marker is created in this frame
    ASSERT_NE(first("obj_luciclose"), nullptr);
    t.h.step(wait - 1);
    press_anywhere(t);  // the press comes `wait` frames after the marker's creation
    EXPECT_EQ(t.line(ziri(), Side::Other) != nullptr, wait == 50) << wait;
  }
}

struct HoldCase {
  int from, frames;  // counting steps with the button held
  bool skips;
};

class HeldButton : public ::testing::TestWithParam<HoldCase> {};

// Ziri's line 1 offers at countdown 5, which shows as `dialog` 1.
TEST_P(HeldButton, SkipsOnlyFromTheEleventhToTheFortyNinthCountingStep) {
  const HoldCase c = GetParam();
  TalkRoom t;
  t.in_frame([] { create_line(ziri(), other(1), 0, 0); });  // frame F; counting step s is frame F + s
  t.h.step(c.from - 1);
  t.h.hold(c.frames);
  t.h.input().button(Button::Left, false);
  talk_line* line = t.line(ziri(), Side::Other);
  const std::string text = table_text("scrDia_Ziri", "GER", 1);
  const long length = static_cast<long>(utf8::length(text));
  const int last = c.from + c.frames - 1;
  if (c.skips) {
    EXPECT_EQ(line->messagetime, 30 - (last - c.from));
    EXPECT_EQ(line->stringpos, length);
    EXPECT_TRUE(t.drawn(text)) << "the whole text in the next drawn frame";
  } else {
    EXPECT_EQ(line->messagetime, 80 - last);
  }
  const int action = c.skips ? c.from + 25 : 75;
  t.h.step(action - 1 - last);
  EXPECT_EQ(g.dialog, 0) << "one step before the action";
  t.h.step(1);
  EXPECT_EQ(g.dialog, 1) << "the offer at counting step " << action;
}

INSTANTIATE_TEST_SUITE_P(Steps, HeldButton,
                         ::testing::Values(HoldCase{1, 10, false}, HoldCase{11, 1, true},
                                           HoldCase{11, 5, true}, HoldCase{49, 1, true},
                                           HoldCase{50, 3, false}));

struct BubbleCase {
  const char* name;
  int line;             // of the fixture family's girl side (Ziri's texts; line 8 is empty)
  double past_limit;    // where the end piece would stand against the limit of 750
  double line_x;        // when not placed by past_limit
  double expect_shift;  // how far everything moves left
};

class BubbleLayout : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(BubbleLayout, PiecesMiddlesRightLimitAndLeftEdge) {
  const BubbleCase c = GetParam();
  TalkRoom t;
  girl_stands_at_x(333);
  const std::string text = table_text("scrDia_Ziri_Nyla", "GER", c.line);
  const int n = static_cast<int>(std::lround(t.h.renderer().text_width(text) / 32));
  const double x = c.line_x != 0 ? c.line_x : 750 + c.past_limit - 32 * n + 10;
  t.in_frame([&] { create_line(fx(), girl(c.line), x, 150); });
  t.h.step(1);
  const Layout l = layout_of(t, PieceSet::Girl, fx(), Side::Girl);
  EXPECT_EQ(l.middles, n);
  EXPECT_EQ(l.begin_x, x - 10 - c.expect_shift);
  EXPECT_EQ(l.end_x, x - 10 + 32 * n - c.expect_shift);
  EXPECT_EQ(l.line_x, x - c.expect_shift) << "the text keeps 10 px right of the begin piece";
  EXPECT_EQ(first("obj_speak")->x, 333) << "the tail keeps its table x";
  EXPECT_EQ(first("obj_speak")->y, 180);
  Instance* marker = world().first(fx().ids.marker);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->x, l.end_x + 46);
  EXPECT_EQ(marker->y, 160);
}

INSTANTIATE_TEST_SUITE_P(Cases, BubbleLayout,
                         ::testing::Values(BubbleCase{"empty", 8, 0, 300, 0},
                                           BubbleCase{"at_the_limit", 1, 0, 0, 0},
                                           BubbleCase{"forty_past", 1, 40, 0, 40},
                                           BubbleCase{"left_of_the_view", 8, 0, -20, -30}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Under a language code outside the four a line keeps the text it holds, so a test can
// measure a text of its own.
TEST(TalkLine, AHundredPixelTextHasThreeMiddlePiecesAndTheEndOnTheLast) {
  TalkRoom t("XXX");
  t.in_frame([] { create_line(fx(), girl(1), 110, 150); });
  talk_line* line = t.line(fx(), Side::Girl);
  line->dialog = std::string(12, 'a') + "b";
  ASSERT_EQ(t.h.renderer().text_width(line->dialog), 104);
  t.h.step(1);
  std::vector<double> xs;
  for (Instance* m : t.all("obj_speakmiddle")) xs.push_back(m->x);
  EXPECT_EQ(xs, (std::vector<double>{132, 164, 196}));
  EXPECT_EQ(first("obj_speakend")->x, 196);
  EXPECT_EQ(first("obj_speakbegin")->x, 100);
}

TEST(ContinueMarker, IgnoresPressesWhileTheReturnDialogIsOpen) {
  TalkRoom t;
  t.in_frame([] { start_talk(ziri(), girl(7), 0, 0); });
  ASSERT_TRUE(marker_ready(t, ziri()));
  Instance& menu = t.h.spawn("obj_returnmenu", 427, 240);
  press_anywhere(t);
  press_anywhere(t);
  EXPECT_NE(first("obj_luciclose"), nullptr);
  EXPECT_EQ(t.line(ziri(), Side::Girl)->line(), 7);
  world().each(obj_returnmenu::object_id(), [](Instance& i) { i.instance_destroy(); });
  (void)menu;
  t.h.step(1);
  press_anywhere(t);
  ASSERT_NE(t.line(ziri(), Side::Other), nullptr);
  EXPECT_EQ(t.line(ziri(), Side::Other)->line(), 5);
}

TEST(ContinueMarker, OnePressMovesOneRowEvenWhenTheNewLineHasARowOfItsOwn) {
  TalkRoom t;
  t.in_frame([] { start_talk(ziri(), other(10), 0, 0); });
  ASSERT_TRUE(marker_ready(t, ziri()));
  press_anywhere(t);
  EXPECT_EQ(t.line(ziri(), Side::Other)->line(), 11);
  EXPECT_EQ(t.line(ziri(), Side::Girl), nullptr);
  ASSERT_TRUE(marker_ready(t, ziri()));
  press_anywhere(t);
  EXPECT_EQ(t.line(ziri(), Side::Girl)->line(), 15);
  ASSERT_TRUE(marker_ready(t, ziri()));
  press_anywhere(t);
  EXPECT_EQ(t.line(ziri(), Side::Girl), nullptr);
  EXPECT_EQ(g.hasrope, 22);
  t.h.step(2);
  EXPECT_EQ(g.hideall, 0) << "the room controller's alarm 11 gives control back";
}

// Mend: a press that fires no row keeps the marker, so the talk can still move on.
TEST(ContinueMarker, APressWhileTheLatchIsTakenKeepsTheMarkerForTheNextPress) {
  TalkRoom t;
  t.in_frame([] { start_talk(ziri(), girl(7), 0, 0); });
  ASSERT_TRUE(marker_ready(t, ziri()));
  t.cat().pop = 1;  // taken outside a press (the long room's reset, the cat's press)
  press_anywhere(t);
  EXPECT_NE(first("obj_luciclose"), nullptr);
  EXPECT_EQ(t.line(ziri(), Side::Girl)->line(), 7);
  EXPECT_EQ(t.cat().pop, 0) << "freed a frame after the controller saw it";
  press_anywhere(t);
  EXPECT_EQ(t.line(ziri(), Side::Other)->line(), 5);
}

struct ResetCase {
  const char* name;
  bool ch5;
  int group;
  bool ziri, crash, fx5;  // which families' lines are marked
};

class GroupReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(GroupReset, MarksItsGroupsLinesAndBuildersAndNothingElse) {
  const ResetCase c = GetParam();
  TalkRoom t;
  t.in_frame([] {
    create_line(ziri(), girl(7), 0, 0);
    create_line(ziri(), other(5), 0, 0);
    create_line(crash(), other(1), 0, 0);
    create_line(fx5(), girl(1), 0, 0);
  });
  t.h.step(1);
  c.ch5 ? scrCh5CHAT(c.group) : scrCh4CHAT(c.group);
  auto marked = [](ObjectId line, ObjectId builder) {
    auto* l = static_cast<talk_line*>(world().first(line));
    auto* b = static_cast<talk_builder*>(world().first(builder));
    return l && b && l->destroy == 1 && b->destroy == 1;
  };
  EXPECT_EQ(marked(ziri().ids.line[0], ziri().ids.builder[0]), c.ziri);
  EXPECT_EQ(marked(ziri().ids.line[1], ziri().ids.builder[1]), c.ziri);
  EXPECT_EQ(marked(crash().ids.line[0], crash().ids.builder[0]), c.crash);
  EXPECT_EQ(marked(fx5().ids.line[1], fx5().ids.builder[1]), c.fx5);
  EXPECT_NE(t.line(ziri(), Side::Girl), nullptr) << "nothing goes before its next step";
  t.h.step(1);
  EXPECT_EQ(t.line(ziri(), Side::Girl) == nullptr, c.ziri);
  EXPECT_EQ(t.line(crash(), Side::Other) == nullptr, c.crash);
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupReset,
                         ::testing::Values(ResetCase{"ziri", false, 3, true, false, false},
                                           ResetCase{"death_and_homecoming", false, 2, false, true, false},
                                           ResetCase{"no_group_4", false, 4, false, false, false},
                                           ResetCase{"no_group_5", false, 5, false, false, false},
                                           ResetCase{"greeting", true, 1, false, false, true},
                                           ResetCase{"greeting_only_1", true, 3, false, false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Mend: a reset from outside a row takes the group's marker too.
TEST(GroupReset, AResetOutsideARowTakesTheMarkerWithItsLines) {
  TalkRoom t;
  t.in_frame([] { start_talk(ziri(), girl(7), 0, 0); });
  t.h.step(2);
  ASSERT_NE(first("obj_luciclose"), nullptr);
  scrCh4CHAT(3);
  EXPECT_EQ(first("obj_luciclose"), nullptr);
  t.h.step(1);
  EXPECT_EQ(t.line(ziri(), Side::Girl), nullptr);
  EXPECT_EQ(count_of("obj_speak"), 0);
}

class AnswerWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(AnswerWindow, AnOfferRaisesTheWindowShowsBothChoicesAndTakesOnePick) {
  const std::string lang = GetParam();
  TalkRoom t(lang);
  t.in_frame([] { create_line(ziri(), other(1), 0, 0); });
  t.h.step(74);
  EXPECT_EQ(g.dialog, 0);
  t.h.step(1);  // counting step 75
  EXPECT_EQ(g.dialog, 1);
  EXPECT_EQ(g.buttonpressed, 0);
  t.h.step(1);
  EXPECT_EQ(g.dialog, 3);
  t.h.step(9);
  EXPECT_EQ(the<obj_dialogwin>()->y, 390);
  t.h.step(2);
  EXPECT_EQ(the<obj_dialogwin>()->y, 390) << "it rests";
  const std::string a = table_text("scrA_Ziri", lang, 1), b = table_text("scrB_Ziri", lang, 1);
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(t.drawn(a)) << a;
  EXPECT_TRUE(t.drawn(b)) << b;
  auto* choice_b = static_cast<answer_choice*>(first("obj_ziriB"));
  choice_b->x = kChoiceAX;  // both under the pointer: one pick in the frame
  t.h.click(kChoiceAX, 450);
  ASSERT_NE(t.line(ziri(), Side::Girl), nullptr);
  EXPECT_EQ(count_of("obj_ziri_nylaspeak"), 1);
  EXPECT_EQ(t.line(ziri(), Side::Girl)->line(), 2);
  EXPECT_EQ(first("obj_diaA")->image_index, 1);
  EXPECT_EQ(first("obj_diaB")->image_index, 0);
  EXPECT_EQ(g.buttonpressed, 1);
  EXPECT_EQ(t.spy().poses, std::vector<std::string>{"talknormal"});
  EXPECT_EQ(t.line(ziri(), Side::Other), nullptr) << "the pick cleared the asking line";
}

INSTANTIATE_TEST_SUITE_P(Languages, AnswerWindow, ::testing::Values("ENG", "GER", "ESP", "RUS"));

TEST(AnswerWindow, ItSinksBackOnTheSameGridAndAReleaseLeavesItWhereItIs) {
  TalkRoom t;
  auto* win = the<obj_dialogwin>();
  g.dialog = 1;
  t.h.step(4);
  EXPECT_EQ(win->y, 444);
  g.dialog = 2;  // a window-down line while it still rises
  t.h.step(4);
  EXPECT_EQ(win->y, 480);
  EXPECT_EQ(g.dialog, 0);
  g.dialog = 1;
  t.h.step(12);
  EXPECT_EQ(win->y, 390);
  t.cat().alarm_[kCatReleaseAlarm] = 1;  // the cat controller ends the talk with the window up
  t.h.step(1);
  EXPECT_EQ(g.dialog, 0);
  t.h.step(10);
  EXPECT_EQ(win->y, 390) << "only a window-down line takes it down";
  EXPECT_EQ(the<obj_mininylaface>()->image_alpha, 0);
  g.dialog = 2;
  t.h.step(10);
  EXPECT_EQ(win->y, 480);
  EXPECT_EQ(g.dialog, 0);
}

TEST(AnswerWindow, TheFaceBlinksWhileTheWindowIsOpen) {
  TalkRoom t;
  auto* face = the<obj_mininylaface>();
  EXPECT_EQ(face->image_index, 4);
  g.dialog = 1;
  t.h.step(3);
  EXPECT_EQ(face->image_alpha, 1);
  EXPECT_EQ(face->blink, 1);
  EXPECT_TRUE(t.h.until([&] { return face->image_index == 5; }, 40));
  EXPECT_EQ(face->x, the<obj_dialogwin>()->x + 330);
}

// The Crash family: the cat's line 9 asks; its choices hide for the last steps of the count.
TEST(CrashFamily, TheQuestionLineHidesTheChoicesAndOffersAtCountdownFive) {
  TalkRoom t;
  g.kisulin = 1;  // the cat is with the girl; the controller follows her from its tenth frame
  t.h.spawn("obj_midnight", 300, 330);
  t.h.step(12);
  ASSERT_EQ(t.cat().xv, 300);
  t.in_frame([] { create_line(crash(), other(9), 0, 0); });
  talk_line* line = t.line(crash(), Side::Other);
  EXPECT_EQ(line->x, 236) << "at the cat";
  EXPECT_EQ(line->y, 120);
  auto* a = static_cast<answer_choice*>(first("obj_crashA"));
  auto* zh = static_cast<answer_choice*>(first("obj_zozudHA"));
  for (int frame = 1; frame <= 85; ++frame) {
    t.h.step(1);
    const double expect = frame >= 71 && frame <= 80 ? 0 : 1;
    EXPECT_EQ(a->show, expect) << "frame " << frame;
    if (frame == 74) {
      EXPECT_EQ(g.dialog, 0);
    }
    if (frame == 75) {
      EXPECT_EQ(g.dialog, 1) << "frame 75";
    }
    EXPECT_EQ(zh->show, 0) << "the house talk's choices stay out of the cat's talk";
  }
  EXPECT_EQ(a->switch1, 1);
  EXPECT_EQ(first("obj_speak8")->x, 300) << "the tail at the cat";
  EXPECT_EQ(count_of("obj_crashclose"), 0) << "a question shows no marker";
}

struct PlaceCase {
  const char* family;
  TalkLine line;
  bool in_car;  // the room left last was the inside of the car
  double x, y;  // where the line stands (created at (111, 222); the girl at 400, the cat at 300)
};

class HomecomingPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HomecomingPlaces, EachLineTakesItsFamilysPlace) {
  const PlaceCase c = GetParam();
  TalkRoom t;
  g.kisulin = 1;
  t.h.spawn("obj_midnight", 300, 330);
  t.h.step(12);
  girl_stands_at_x(400);
  g.lastroom = c.in_car ? code(Rm::insidecar) : 0;
  talk_line* line = nullptr;
  t.in_frame([&] { line = &create_line(*talk_family(c.family), c.line, 111, 222); });
  EXPECT_EQ(line->x, c.x);
  EXPECT_EQ(line->y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Families, HomecomingPlaces,
                         ::testing::Values(PlaceCase{"Crash", other(1), false, 236, 120},
                                           PlaceCase{"Crash", girl(1), false, 336, 60},
                                           PlaceCase{"ZozudH", other(1), false, 111, 222},
                                           PlaceCase{"ZozudH", other(1), true, 540, 222},
                                           PlaceCase{"ZozudH", girl(1), true, 111, 222},
                                           PlaceCase{"ZozudOS", other(1), false, 111, 222},
                                           PlaceCase{"ZozudOS", girl(1), false, 111, 222},
                                           PlaceCase{"Kotten", other(1), false, 580, 25},
                                           PlaceCase{"Kotten", girl(1), false, 490, 70}));

TEST(SwapActor, NoObjectMeansNoChange) {
  TalkRoom t;
  const int before = count_of("fx_figure_talk");
  swap_actor(0, "fx_figure_talk");
  swap_actor(-1, "fx_figure_talk");
  EXPECT_EQ(count_of("fx_figure_talk"), before);
  EXPECT_EQ(count_of("fx_figure"), 1);
  swap_actor(fx_figure::object_id(), "fx_figure_talk");
  EXPECT_EQ(count_of("fx_figure"), 0);
  ASSERT_EQ(count_of("fx_figure_talk"), 1);
  EXPECT_EQ(first("fx_figure_talk")->x, 100);
}

// The fixture conversation: a press row with a pose and a figure, a press row whose new line
// has a row of its own, a question, a pick with its effect, a step by itself into a second
// question in the open window, a pick into a window-down line, a branch by a story global
// into both kinds of end, and a line that holds.
void run_fixture_talk(TalkRoom& t, bool late_story, Choice second) {
  g.rem_5 = late_story ? 30 : 0;
  girl_stands_at_x(420);
  t.in_frame([] { start_talk(fx(), girl(1), 150, 100); });
  ASSERT_TRUE(marker_ready(t, fx()));
  press_anywhere(t);
  EXPECT_EQ(t.line(fx(), Side::Other)->line(), 1);
  EXPECT_EQ(t.spy().poses, std::vector<std::string>{"wonder"});
  EXPECT_EQ(fx_log().figures, std::vector<std::string>{"fx_figure_talk"});
  EXPECT_EQ(count_of("fx_figure"), 0);
  EXPECT_EQ(count_of("fx_figure_talk"), 1);

  ASSERT_TRUE(marker_ready(t, fx()));
  press_anywhere(t);
  EXPECT_EQ(t.line(fx(), Side::Other)->line(), 4) << "one press, one row";
  ASSERT_TRUE(marker_ready(t, fx()));
  press_anywhere(t);
  talk_line* ask = t.line(fx(), Side::Other);
  EXPECT_EQ(ask->line(), 2);
  EXPECT_EQ(ask->y, 30) << "where its row put it (its x may have moved for the right limit)";

  ASSERT_TRUE(t.h.until([] { return g.dialog == 3; }, 100));
  auto* a = static_cast<answer_choice*>(first("fx_A"));
  ASSERT_TRUE(t.h.until([&] { return a->show == 1 && the<obj_dialogwin>()->y == 390; }, 100));
  t.h.click(kChoiceAX, 450);
  EXPECT_EQ(t.line(fx(), Side::Girl)->line(), 2);
  EXPECT_EQ(fx_log().picks, 1);

  // The girl's line 2 brings the other speaker's line 3 by itself; both bubbles show.
  ASSERT_TRUE(t.h.until([&] { return t.line(fx(), Side::Other) != nullptr; }, 100));
  EXPECT_EQ(t.line(fx(), Side::Other)->line(), 3);
  EXPECT_EQ(t.line(fx(), Side::Other)->y, 40);
  t.h.step(2);
  EXPECT_GT(count_of("obj_speakbegin"), 0);
  EXPECT_GT(count_of("obj_speakbegin8"), 0);
  EXPECT_EQ(fx_log().figures.size(), 2u);

  // The second question comes into the open window.
  ASSERT_TRUE(t.h.until([] { return g.buttonpressed == 0; }, 100));
  EXPECT_EQ(g.dialog, 3);
  EXPECT_EQ(a->switch1, 2);
  ASSERT_TRUE(t.h.until([&] { return a->show == 1; }, 100));
  t.h.click(second == Choice::A ? kChoiceAX : kChoiceBX, 450);
}

TEST(FixtureTalk, EveryKindOfRowEndingAtTheCat) {
  TalkRoom t;
  run_fixture_talk(t, false, Choice::A);
  EXPECT_EQ(t.line(fx(), Side::Girl)->line(), 4);
  EXPECT_EQ(t.spy().poses.back(), "unsure");
  ASSERT_TRUE(t.h.until([] { return the<obj_dialogwin>()->y == 480; }, 40))
      << "a window-down line closes the window";
  EXPECT_EQ(g.dialog, 2) << "and keeps writing 2 while it shows";
  ASSERT_TRUE(marker_ready(t, fx()));
  press_anywhere(t);
  EXPECT_EQ(t.line(fx(), Side::Girl), nullptr);
  EXPECT_EQ(g.hideall, 1);
  t.h.step(2);
  EXPECT_EQ(g.hideall, 0) << "the cat controller gives control back";
  EXPECT_EQ(fx_log().effects, 0);
}

TEST(FixtureTalk, TheLateStoryBranchEndsAtTheRoomController) {
  TalkRoom t;
  run_fixture_talk(t, true, Choice::A);
  ASSERT_TRUE(marker_ready(t, fx()));
  press_anywhere(t);
  EXPECT_EQ(fx_log().effects, 1);
  EXPECT_EQ(the<midnight_parent>()->alarm_[kCatReleaseAlarm], 0);
  t.h.step(2);
  EXPECT_EQ(g.hideall, 0);
}

TEST(FixtureTalk, AHoldingLineStaysWithoutAMarker) {
  TalkRoom t;
  run_fixture_talk(t, false, Choice::B);
  EXPECT_EQ(t.line(fx(), Side::Girl)->line(), 5);
  t.h.step(200);
  EXPECT_NE(t.line(fx(), Side::Girl), nullptr);
  EXPECT_EQ(world().first(fx().ids.marker), nullptr);
  EXPECT_EQ(g.hideall, 1);
}

// A row may place its next line from where the girl stands.
TEST(FixtureTalk, ARowsNextLineMayStandByTheGirl) {
  for (const double girl_x : {420.0, 300.0}) {
    TalkRoom t;
    girl_stands_at_x(girl_x);
    t.in_frame([] { start_talk(fx(), other(6), 300, 30); });
    ASSERT_TRUE(marker_ready(t, fx()));
    press_anywhere(t);
    talk_line* her = t.line(fx(), Side::Girl);
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->line(), 6);
    EXPECT_EQ(her->x, girl_x - 64);
    EXPECT_EQ(her->y, 80);
  }
}

// Ziri's data holds together: every line that waits for a press has its row.
TEST(TalkFamilies, ZiriGraphIsWhole) {
  const TalkKit& k = ziri();
  for (Side side : {Side::Other, Side::Girl})
    for (const BubbleLines& b : k.side(side).bubbles)
      for (int n = b.from; n <= b.to; ++n)
        if (shows_marker(*k.def, side, n)) {
          EXPECT_NE(row_of(*k.def, side == Side::Other ? other(n) : girl(n)), nullptr) << "Ziri line " << n;
        }
}

}  // namespace
}  // namespace nyla::game::test
