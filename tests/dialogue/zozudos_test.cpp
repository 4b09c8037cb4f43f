// The cemetery talks at the grave: the B answers' road, his questions without a marker, his
// answers that keep the window closing, the lines' places inside, and his talking figure that
// plays again for each of his lines.
#include <gtest/gtest.h>

#include "game/characters/player_parent.hpp"
#include "game/core/room_content.hpp"
#include "tests/scenes/cemetery_fixture.hpp"

namespace nyla::game {
namespace {

using namespace test;

bool marker_shown() { return exists_named("obj_zozudOSclose"); }

TEST(ZozudOSTalk, TheBAnswersTakeTheirRoadAndHisAnswersKeepTheWindowClosing) {
  Scene s;
  s.enter(Rm::insidesem, {{"firstplay", 30}, {"superbeat", 15}}, Rm::outsidesem);
  ASSERT_TRUE(s.until([] { return zozud_line() == 3; }, 300));
  const Instance* zozud = first_of("obj_insem_ZozudTalk");
  ASSERT_NE(zozud, nullptr);
  EXPECT_LT(zozud->image_xscale, 0) << "he faces her";
  ASSERT_TRUE(s.until([] { return g.dialog == 3; }, 200));
  s.wait(30);
  EXPECT_FALSE(marker_shown()) << "a question waits for its answer, not a press";

  struct Step {
    int line;     // the line the step brings
    Side side;    // whose
    bool closes;  // the window keeps closing under it
  };
  const Step road[] = {{3, Side::Girl, false}, {4, Side::Other, true},   {5, Side::Other, false},
                       {5, Side::Girl, false}, {8, Side::Other, true},   {9, Side::Other, false},
                       {6, Side::Girl, false}, {10, Side::Other, false}, {7, Side::Girl, false}};
  for (const Step& st : road) {
    const bool answer = st.side == Side::Girl && (st.line == 3 || st.line == 5);
    if (answer) {
      ASSERT_TRUE(s.pick("ZozudOS", "obj_zozudOSB")) << st.line;
    } else {
      ASSERT_TRUE(s.go_on()) << "towards " << st.line;
    }
    s.wait(1);
    ASSERT_EQ(line_no("ZozudOS", st.side), st.line);
    const talk_line* l = line_of("ZozudOS", st.side);
    if (st.side == Side::Other) {
      EXPECT_EQ(l->x, 408) << st.line;
      EXPECT_EQ(l->y, 25) << st.line;
      EXPECT_LE(zozud->image_index, 1) << st.line << ": his figure plays again from its start";
    } else {
      EXPECT_EQ(l->x, read<player_parent>(&player_parent::xv) - 90) << st.line;
      EXPECT_EQ(l->y, 40) << st.line;
    }
    if (st.closes) {
      for (int f = 0; f < 20; ++f) {
        s.wait(1);
        EXPECT_EQ(g.dialog, 2) << st.line;
      }
    }
    if (st.line == 5 && st.side == Side::Other) {
      ASSERT_TRUE(s.until([] { return g.dialog == 3; }, 200));
      EXPECT_FALSE(marker_shown());
    }
  }
  EXPECT_EQ(g.hideall, 1) << "the family never frees the interface";
}

}  // namespace
}  // namespace nyla::game
