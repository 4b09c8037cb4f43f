/*
 * Checks the credits screen by running its room one frame at a time and reading the drawing
 * object's fields, the draw calls of the last frame and the playing sounds. The texts are checked
 * by themselves first, because the later tests derive heights and positions from their line count.
 * From room entry the object shows eight cards, then moves the roll upwards until a frame count,
 * Escape or a late enough left press leads to the main menu. Tests that run the room read the
 * object only while that room lasts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/credits.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

std::string room_name(Harness& h) { return h.world().room_def().name; }

// Cuts at every CR LF and keeps empty lines, so n breaks give n + 1 entries: "a\r\nb" is cut at 1,
// resumes at 3 and gives "a" and "b". A text ending in a break gets a last empty entry, and an
// empty text gives one empty entry.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  lines.push_back(text.substr(at));
  return lines;
}

const obj_drawcreditsy& credits() { return *the<obj_drawcreditsy>(); }

// The credits as the options screen enters them: with their music already playing.
void enter(Harness& h) {
  h.room("endcreds");
  audio().play(h.world().sound("m_elevator"), true);
}

TEST(Credits, TheTextsHaveTheirShape) {
  const std::vector<std::string> roll = split(credits_roll());
  ASSERT_EQ(roll.size(), 135u);
  EXPECT_EQ(roll[0], "");
  EXPECT_EQ(roll[1], "");
  EXPECT_EQ(roll[2], "PROOFREADING");
  EXPECT_EQ(roll.back(), "");
  EXPECT_EQ(roll[roll.size() - 9], "________________________________________");
  EXPECT_NE(credits_roll().find("感谢"), std::string::npos);
  EXPECT_EQ(credits_roll().find('\n', 0), credits_roll().find("\r\n") + 1);  // every break is CR LF
  // split has already consumed each CR LF pair, so a CR left inside a line would be one without
  // its LF.
  for (const std::string& line : roll) EXPECT_EQ(line.find('\r'), std::string::npos) << line;
  for (int n = 1; n <= 8; ++n) {
    const std::vector<std::string> card = split(credits_card(n));
    ASSERT_EQ(card.size(), 3u) << n;
    EXPECT_EQ(card[0], "") << n;
    EXPECT_FALSE(card[1].empty()) << n;
    EXPECT_FALSE(card[2].empty()) << n;
  }
  EXPECT_EQ(credits_card(0), "");
  EXPECT_EQ(credits_card(9), "");
}

TEST(Credits, CardsEveryHundredAndTwentyFramesThenTheRollMovesUp) {
  Harness h;
  enter(h);
  ASSERT_TRUE(exists<obj_drawcreditsy>());
  EXPECT_EQ(credits().x, 427);
  EXPECT_EQ(credits().y, 240 - 64);
  EXPECT_EQ(credits().text, "");
  EXPECT_EQ(credits().resttext, credits_roll());
  EXPECT_EQ(credits().strHajt, 135 * 18);  // the headless font's line height
  h.step(29);
  EXPECT_EQ(credits().firsty, 0);
  EXPECT_FALSE(h.renderer().drawn_text_contains("THE TEAM"));
  int frame = 29;
  for (int card = 1; card <= 8; ++card) {
    // Card 1 is due at frame 30 and card 8 at 870; stepping by the difference lands on the exact
    // frame a card appears.
    const int at = 30 + (card - 1) * 120;
    h.step(at - frame);
    frame = at;
    EXPECT_EQ(credits().firsty, card);
    EXPECT_EQ(credits().text, credits_card(card));
    EXPECT_TRUE(h.renderer().drawn_text_contains(split(credits_card(card))[1])) << card;
  }
  // Card 8 holds from 870 through 989. Frame 990 jumps y from 176 to 479, and from there the roll
  // rises one pixel a frame, giving 379 at frame 1090.
  h.step(989 - frame);
  EXPECT_EQ(credits().firsty, 8);
  EXPECT_EQ(credits().y, 176);
  h.step();
  EXPECT_EQ(credits().firsty, 10);
  EXPECT_EQ(credits().y, 479);
  h.step(100);
  EXPECT_EQ(credits().y, 379);
  EXPECT_FALSE(h.renderer().drawn_text_contains(split(credits_card(8))[1]));
  // The roll's heading is 2 lines below its top; the logos hang below the roll.
  bool heading = false;
  std::vector<double> logos;
  for (const DrawCall& c : h.renderer().last_frame()) {
    if (c.kind == DrawCall::Kind::Text && c.text == "PROOFREADING")
      heading = c.y == 379 + 2 * 18 && c.x == 427;
    // The background is a sprite on the same layer, so it is left out; the rest must be the logos
    // in drawing order, here at 1874, 2905 and 3059.
    if (c.kind == DrawCall::Kind::Sprite && c.layer == Layer::Room &&
        c.sprite != h.world().room_def().backgrounds[0].sprite)
      logos.push_back(c.y);
  }
  EXPECT_TRUE(heading);
  const double top = 379, height = 135 * 18;
  EXPECT_EQ(logos, (std::vector<double>{top + height / 2 + 280, top + height + 96, top + height + 250}));
  EXPECT_EQ(credits().velisa, 36);  // 1090 frames
}

TEST(Credits, TheCountEndsTheRollAtFrame5310WhereverItIs) {
  Harness h;
  enter(h);
  h.step(1000);
  // By frame 5309 the roll has risen 4319 pixels, so with this height its end is still far below
  // the screen and cannot be what ends the credits a frame later.
  the<obj_drawcreditsy>()->strHajt = 100000;  // a roll far taller than the time it has
  h.step(4309);
  ASSERT_EQ(room_name(h), "endcreds");
  EXPECT_EQ(credits().velisa, 176);
  EXPECT_TRUE(audio().is_playing(h.world().sound("m_elevator")));
  h.step();
  EXPECT_EQ(room_name(h), "mainmenu");
  EXPECT_FALSE(audio().is_playing(h.world().sound("m_elevator")));
  EXPECT_TRUE(audio().is_playing(h.world().sound("music_mainmenu")));  // the menu's own again
}

TEST(Credits, EscapeAlwaysAndAPressOnlyAfterSixHundredFramesLeave) {
  enum Way { Escape, Press };
  const struct {
    Way way;
    int after;
    bool leaves;
  } cases[] = {{Escape, 0, true},   {Escape, 2000, true}, {Press, 0, false},
               {Press, 597, false}, {Press, 600, true},   {Press, 3000, true}};
  // A fresh harness per case restarts the frame count. The 597 case stays under 600 even if the
  // press and the step after it take a frame each.
  for (const auto& c : cases) {
    Harness h;
    enter(h);
    h.step(c.after);
    EXPECT_EQ(credits().canclick, c.after >= 600 ? 1 : 0) << c.after;
    if (c.way == Escape)
      h.key(Key::Escape);
    else
      h.press(700, 50, Button::Left);
    h.step();
    EXPECT_EQ(room_name(h), c.leaves ? "mainmenu" : "endcreds") << c.way << " " << c.after;
    EXPECT_EQ(audio().is_playing(h.world().sound("m_elevator")), !c.leaves) << c.way << " " << c.after;
  }
  Harness right;  // only the left button counts
  enter(right);
  right.step(700);
  right.press(700, 50, Button::Right);
  right.step();
  EXPECT_EQ(room_name(right), "endcreds");
}

}  // namespace
}  // namespace nyla::game
