// Dadera's second and third talks and the Vorur greeting: their objects, and a line of each
// side building its bubble with its tail, right limit and marker, in two languages.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "game/dialogue/bubble.hpp"
#include "tests/dialogue/talk_fixture.hpp"

namespace nyla::game::test {
namespace {

Instance* first(std::string_view object) { return world().first(ObjectRegistry::get().find(object)); }
int count_of(std::string_view object) { return world().count(ObjectRegistry::get().find(object)); }

TEST(ShipAndVorurFamilies, RegisterEveryObjectTheirTalksName) {
  const std::vector<std::pair<const char*, std::vector<const char*>>> families = {
      {"It2",
       {"obj_it2_speak", "obj_it2_nylaspeak", "obj_it2_chat", "obj_it2_nylachat", "obj_it2close", "obj_it2A",
        "obj_it2B"}},
      {"It3",
       {"obj_it3_speak", "obj_it3_nylaspeak", "obj_it3_chat", "obj_it3_nylachat", "obj_it3close", "obj_it3A",
        "obj_it3B"}},
      {"Vorur", {"obj_vorur_speak", "obj_vorur_nylaspeak", "obj_vorur_nylachat", "obj_nvorurclose"}},
  };
  for (const auto& [family, objects] : families) {
    ASSERT_NE(talk_family(family), nullptr) << family;
    for (const char* o : objects) EXPECT_NE(ObjectRegistry::get().find(o), kNoObject) << family << " " << o;
  }
  EXPECT_EQ(talk_family("Vorur")->ids.builder[0], kNoObject) << "nothing builds Vorur's own bubble";
}

constexpr double kAtGirl = -1;

struct BubbleCase {
  const char* family;
  TalkLine line;
  double tail_x;  // kAtGirl: the girl's x
  double limit;
  bool marker;
};

class ShipAndVorurBubbles : public ::testing::TestWithParam<std::tuple<BubbleCase, const char*>> {};

// The line is made just left of the limit (Vorur's places itself), so a text of a piece or
// more passes it and the bubble and the text move back to it.
TEST_P(ShipAndVorurBubbles, ALineBuildsItsBubbleWithItsTailLimitAndMarker) {
  // Named, not bound: clang 14 cannot capture structured bindings in lambdas.
  const BubbleCase& c = std::get<0>(GetParam());
  const char* const language = std::get<1>(GetParam());
  TalkRoom t(language);
  const TalkKit& k = *talk_family(c.family);
  const Side side = c.line.kind == TalkLine::Girl ? Side::Girl : Side::Other;
  const double girl_x = c.limit + 69;  // her line places itself 64 left of her: limit + 5
  write<player_parent>(&player_parent::xx, girl_x);
  write<player_parent>(&player_parent::xv, girl_x);
  talk_line* line = nullptr;
  t.in_frame([&] { line = &create_line(k, c.line, c.limit + 5, 30); });
  const double made_x = line->x, bx = made_x - 10;
  t.h.step(1);

  const bool girl_set = k.side(side).pieces == PieceSet::Girl;
  const std::string text = table_text(k.side(side).texts, language, c.line.n);
  const int n = static_cast<int>(std::lround(t.h.renderer().text_width(text) / 32));
  ASSERT_GT(n, 0) << "a line with text";
  const double end_x = std::min(bx + 32 * n, c.limit);
  ASSERT_NE(first(girl_set ? "obj_speakend" : "obj_speakend8"), nullptr);
  EXPECT_EQ(first(girl_set ? "obj_speakend" : "obj_speakend8")->x, end_x);
  EXPECT_EQ(first(girl_set ? "obj_speakbegin" : "obj_speakbegin8")->x, end_x - 32 * n);
  EXPECT_EQ(t.line(k, side)->x, made_x - (bx + 32 * n - end_x)) << "the text moves with its bubble";
  Instance* tail = first(girl_set ? "obj_speak" : "obj_speak8");
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail->x, c.tail_x == kAtGirl ? girl_x : c.tail_x);
  EXPECT_EQ(tail->y, line->y + 30);
  Instance* marker = world().first(k.ids.marker);
  ASSERT_EQ(marker != nullptr, c.marker);
  if (marker) {
    EXPECT_EQ(marker->x, end_x + 46);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShipAndVorurBubbles,
    ::testing::Combine(
        ::testing::Values(
            BubbleCase{"It1", other(1), 242, 750, true}, BubbleCase{"It1", other(13), 465, 750, false},
            BubbleCase{"It1", other(25), 260, 750, true}, BubbleCase{"It2", other(1), 320, 750, true},
            BubbleCase{"It2", other(2), 320, 750, false}, BubbleCase{"It2", other(5), 242, 750, true},
            BubbleCase{"It2", other(18), 242, 750, false}, BubbleCase{"It2", girl(1), kAtGirl, 750, false},
            BubbleCase{"It2", girl(5), kAtGirl, 750, true}, BubbleCase{"It3", other(1), 655, 770, false},
            BubbleCase{"It3", other(4), 690, 770, true}, BubbleCase{"It3", other(7), 740, 770, true},
            BubbleCase{"It3", other(28), 350, 770, true}, BubbleCase{"It3", other(32), 366, 770, true},
            BubbleCase{"It3", other(35), 242, 770, true}, BubbleCase{"It3", other(38), 550, 770, true},
            BubbleCase{"It3", girl(9), 368, 750, true}, BubbleCase{"It3", girl(11), 485, 750, true},
            BubbleCase{"It3", girl(14), 485, 750, false}, BubbleCase{"It3", girl(34), kAtGirl, 750, true}),
        ::testing::Values("GER", "RUS")));

struct StepCase {
  const char* family;
  int answer;  // the girl's line
  int reply;   // Dadera's line it brings
  double x, y;
};

class ShipAnswerSteps : public ::testing::TestWithParam<StepCase> {};

// An answer brings his reply by itself at its countdown 5, without clearing; the reply
// closes the window where the tables say so.
TEST_P(ShipAnswerSteps, AnAnswerBringsHisReplyAtCountdownFive) {
  const StepCase c = GetParam();
  TalkRoom t;
  const TalkKit& k = *talk_family(c.family);
  t.in_frame([&] { create_line(k, girl(c.answer), 490, 80); });
  ASSERT_TRUE(t.h.until([&] { return t.line(k, Side::Other) != nullptr; }, 100));
  EXPECT_EQ(t.line(k, Side::Girl)->messagetime, 5);
  talk_line* reply = t.line(k, Side::Other);
  EXPECT_EQ(reply->line(), c.reply);
  EXPECT_EQ(reply->x, c.x);
  EXPECT_EQ(reply->y, c.y);
  EXPECT_NE(t.line(k, Side::Girl), nullptr) << "her answer stays";
}

INSTANTIATE_TEST_SUITE_P(Answers, ShipAnswerSteps,
                         ::testing::Values(StepCase{"It2", 1, 3, 140, 30}, StepCase{"It2", 4, 4, 140, 30},
                                           StepCase{"It2", 8, 19, 140, 30}, StepCase{"It3", 2, 2, 440, 30},
                                           StepCase{"It3", 14, 14, 440, 30},
                                           StepCase{"It3", 15, 22, 440, 30}));

class VorurGreeting : public ::testing::TestWithParam<const char*> {};

TEST_P(VorurGreeting, TheGirlsLineStandsInItsPlaceWithItsTailAndMarker) {
  TalkRoom t(GetParam());
  const TalkKit& k = *talk_family("Vorur");
  talk_line* line = nullptr;
  t.in_frame([&] { line = &start_talk(k, girl(1), 400, 300); });
  EXPECT_EQ(line->y, 90);
  EXPECT_EQ(count_of("obj_vorur_nylachat"), 1);
  t.h.step(1);
  const std::string text = table_text("scrDia_Vorur_Nyla", GetParam(), 1);
  ASSERT_FALSE(text.empty());
  const int n = static_cast<int>(std::lround(t.h.renderer().text_width(text) / 32));
  const double end_x = std::min(40.0 + 32 * n, 770.0);
  EXPECT_EQ(first("obj_speakend")->x, end_x);
  EXPECT_EQ(line->x, 50 - (40 + 32 * n - end_x));
  EXPECT_EQ(first("obj_speak")->x, 150);
  ASSERT_NE(first("obj_nvorurclose"), nullptr);
  EXPECT_EQ(first("obj_nvorurclose")->x, end_x + 46);
  // The greeting's own reset takes the line and its bubble; the Dadera reset does not.
  scrCh4CHAT(1);
  t.h.step(1);
  EXPECT_EQ(count_of("obj_vorur_nylaspeak"), 1);
  scrCh5CHAT(1);
  t.h.step(1);
  EXPECT_EQ(count_of("obj_vorur_nylaspeak"), 0);
  EXPECT_EQ(count_of("obj_speak"), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, VorurGreeting, ::testing::Values("GER", "ESP"));

// Vorur's own script: an empty text, made past the limit, moves back to 770.
TEST(VorurGreeting, HisScriptLaysAnOtherSpeakerBubbleAtItsLimit) {
  TalkRoom t;
  const TalkKit& k = *talk_family("Vorur");
  Instance& builder = t.h.spawn("fx_figure", 800, 40);
  bubble_script(k, Side::Other, builder, 1, 0, 1, 1);
  EXPECT_EQ(first("obj_speakbegin8")->x, 770);
  EXPECT_EQ(first("obj_speakend8")->x, 770);
  EXPECT_EQ(first("obj_speak8")->x, 340);
  EXPECT_EQ(first("obj_speak8")->y, 70);
  EXPECT_EQ(first("obj_nvorurclose")->x, 816);
}

}  // namespace
}  // namespace nyla::game::test
