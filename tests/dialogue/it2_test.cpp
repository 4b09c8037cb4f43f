// Dadera's second talks in the cockpit, played by presses: the first talk's line graph with
// each answer, where every line stands and what Dadera's actor does, the first talk's end and
// the short repeat while he pedals.
#include <gtest/gtest.h>

#include "game/interface/inv.hpp"
#include "game/interface/items.hpp"
#include "tests/scenes/cockpit_fixture.hpp"

namespace nyla::game::test {
namespace {

constexpr auto dadera = other;

std::vector<TalkLine> lines_of(const std::vector<SeenLine>& seen) {
  std::vector<TalkLine> out;
  for (const SeenLine& l : seen) out.push_back(l.line);
  return out;
}

constexpr auto her = game::girl;

Story arrival_story(const Story& more) {
  Story story{{"pc", 0}, {"secondplay", 16}};
  story.insert(story.end(), more.begin(), more.end());
  return story;
}

// The arrival from outside the ship, from his first line on.
struct Arrival : Cockpit {
  explicit Arrival(const Story& more = {}) : Cockpit(arrival_story(more), Rm::outsideship, 0) {
    EXPECT_TRUE(until([] { return line_no("It2", Side::Other) == 1; }, 200));
  }
};

TEST(It2, TheFirstTalkTakesEachAnswersWayAndEndsAlike) {
  struct Case {
    const char* answers;
    std::vector<TalkLine> lines;
  };
  const std::vector<TalkLine> to_set3 = {dadera(1),
                                         dadera(2),
                                         /* set 1 */ dadera(3),
                                         /* set 2 */ dadera(4),
                                         dadera(5),
                                         her(5),
                                         dadera(6),
                                         dadera(7),
                                         dadera(8),
                                         dadera(9),
                                         her(6),
                                         dadera(10),
                                         dadera(11),
                                         her(7),
                                         dadera(12),
                                         dadera(13),
                                         dadera(14),
                                         dadera(15),
                                         dadera(16),
                                         dadera(17),
                                         dadera(18)};
  auto path = [&](TalkLine a1, TalkLine a2, std::vector<TalkLine> tail) {
    std::vector<TalkLine> l = to_set3;
    l.insert(l.begin() + 2, a1);
    l.insert(l.begin() + 4, a2);
    l.insert(l.end(), tail.begin(), tail.end());
    return l;
  };
  const Case cases[] = {
      {"AAA", path(her(1), her(3), {her(8), dadera(19), her(10)})},
      {"BBB", path(her(2), her(4), {her(9)})},
      {"ABA", path(her(1), her(4), {her(8), dadera(19), her(10)})},
  };
  for (const Case& c : cases) {
    Arrival s({{"fberry", 6}});
    const std::vector<SeenLine> seen = play_talk(s, "It2", c.answers);
    EXPECT_EQ(lines_of(seen), c.lines) << c.answers;
    EXPECT_EQ(s.ini("pc"), 20) << c.answers;
    EXPECT_EQ(s.ini("wacket"), 1) << c.answers;
    EXPECT_EQ(s.ini("fberry"), 1) << c.answers;
    EXPECT_EQ(s.ini("hasrope"), 23) << c.answers;
    const inv* i = the<inv>();
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->picture(kBucket), world().sprite("spr_inv_bucket_full")) << c.answers;
  }
}

// His lines stand at (160, 30) but for his first (130), his replies to her answers (140) and
// the line the item flyer brings (100); hers at y 80, the answers of set 3 at 75. On the
// bicycle every line of his comes with his sideways talk, but line 19.
TEST(It2, EachLineStandsInItsPlaceAndDaderaTalksFromTheBicycle) {
  Arrival s;
  const std::vector<SeenLine> seen = play_talk(s, "It2", "AAA");
  ASSERT_FALSE(seen.empty());
  for (const SeenLine& l : seen) {
    const std::string at = (l.line.kind == TalkLine::Girl ? "her " : "his ") + std::to_string(l.line.n);
    if (l.line.kind == TalkLine::Girl) {
      EXPECT_EQ(l.y, l.line.n == 8 || l.line.n == 9 ? 75 : 80) << at;
      continue;
    }
    const int n = l.line.n;
    const double x = n == 1 ? 130 : n == 3 || n == 4 || n == 19 ? 140 : n == 14 ? 100 : 160;
    EXPECT_LE(l.x, x) << at;
    EXPECT_GT(l.x, x - 40) << at << ": only the bubble's right limit moves it";
    EXPECT_EQ(l.y, 30) << at;
    if (n <= 4)
      EXPECT_EQ(l.dadera, "obj_itpit_talk1") << at << ": standing";
    else if (n == 19)
      EXPECT_NE(l.dadera, "obj_itpit_cykelprat") << at << ": no swap";
    else
      EXPECT_EQ(l.dadera, "obj_itpit_cykelprat") << at;
  }
}

// The berries come back whatever became of them in the forest, unless they are in her hand.
TEST(It2, TheFirstTalksEndGivesTheBerriesBackByTheirFlag) {
  for (const auto& [before, after] :
       {std::pair{6.0, 1.0}, {3.0, 2.0}, {0.0, 1.0}, {2.0, 2.0}, {-10.0, -10.0}}) {
    Arrival s({{"fberry", before}, {"wacket", 6}, {"hasrope", 24}});
    play_talk(s, "It2", "BBB");
    EXPECT_EQ(s.ini("fberry"), after) << before;
    EXPECT_EQ(s.ini("wacket"), 1) << before;
    EXPECT_EQ(s.ini("hasrope"), 23) << before;
  }
}

// He turns back to pedalling; pressed while he pedals, he says the task again, as often as she
// asks, and nothing of the story changes.
TEST(It2, AfterTheFirstTalkHePedalsAndTheShortRepeatChangesNothing) {
  Arrival s;
  play_talk(s, "It2", "BBB");
  EXPECT_TRUE(s.shows("obj_itpit_cykelturn")) << "he turns back";
  ASSERT_TRUE(s.until([&] { return s.shows("obj_itpit_cyklar"); }, 60));
  EXPECT_EQ(g.movable, 1);
  const std::string saved = read_bytes(s.h.save_path());
  for (int time = 0; time < 2; ++time) {
    ASSERT_TRUE(s.walk_to("obj_itpit_cyklar")) << time;
    EXPECT_EQ(g.hideall, 1);
    EXPECT_EQ(lines_of(play_talk(s, "It2", "")), (std::vector<TalkLine>{her(11), dadera(20), dadera(21)}))
        << time;
    EXPECT_EQ(g.hideall, 0);
    ASSERT_TRUE(s.until([&] { return s.shows("obj_itpit_cyklar"); }, 60)) << time;
    EXPECT_EQ(read_bytes(s.h.save_path()), saved) << time << ": nothing saved";
  }
}

// Under the red alert, before the guest is gone, she asks him for help: either answer brings
// its hint, and he pedals on with the story as it was, as often as she asks.
TEST(It3InTheCockpit, AskingForHelpEndsWithDaderaPedallingAndTheStoryUnchanged) {
  Cockpit s({{"pc", 25}, {"hfisk", 21}, {"secondplay", 16}});
  for (const char* answer : {"A", "B"}) {
    ASSERT_TRUE(s.walk_to("obj_itpit_cyklar")) << answer;
    const std::vector<TalkLine> want = *answer == 'A'
                                           ? std::vector<TalkLine>{her(33), dadera(37), her(34), dadera(35)}
                                           : std::vector<TalkLine>{her(33), dadera(37), her(35), dadera(36)};
    EXPECT_EQ(lines_of(play_talk(s, "It3", answer)), want) << answer;
    EXPECT_EQ(g.hideall, 0) << answer;
    ASSERT_TRUE(s.until([&] { return s.shows("obj_itpit_cyklar"); }, 120)) << answer << ": pedalling again";
    EXPECT_EQ(g.pc, 25);
    EXPECT_EQ(g.hasfish, 21);
  }
}

// From his first question to his second the answer window stays up.
TEST(It2, TheWindowStaysUpFromTheFirstQuestionToTheSecond) {
  Arrival s;
  ASSERT_TRUE(s.go_on());
  ASSERT_TRUE(s.pick("It2", "obj_it2B"));
  bool sank = false;
  ASSERT_TRUE(s.until(
      [&] {
        sank = sank || g.dialog == 2;
        const auto* b = static_cast<const answer_choice*>(s.h.find("obj_it2B"));
        return line_no("It2", Side::Other) == 3 && b->switch1 == 2 && g.buttonpressed == 0;
      },
      300));
  EXPECT_FALSE(sank);
  EXPECT_EQ(g.dialog, 3);
  ASSERT_TRUE(s.pick("It2", "obj_it2A"));
  ASSERT_TRUE(s.until([] { return line_no("It2", Side::Other) == 4; }, 120));
  EXPECT_TRUE(s.until([] { return g.dialog == 2 || g.dialog == 0; }, 5)) << "his line 4 sends it down";
}

}  // namespace
}  // namespace nyla::game::test
