/*
 * Shows the credits as timed cards and then as one long text that scrolls up with its pictures,
 * and leaves for the main menu. Three alarms run side by side: one turns the cards and starts the
 * roll, one counts periods until the end, and one allows clicks. The roll is cut into lines the
 * same way for measuring and for drawing, so the pictures placed by its height stay in step with
 * the text.
 */
#include "game/core/credits.hpp"
#include "game/core/room_codes.hpp"

#include <array>
#include <vector>

#include "engine/world/api.hpp"

namespace nyla::game {

namespace {

constexpr std::string_view kBreak = "\r\n";

// The role cards' headings are the same in every language.
struct RoleCard {
  std::string_view heading, people;
};
constexpr std::array<RoleCard, 8> kCards = {{
    {"制作人", "THE TEAM"},
    {"导演", "THE TEAM"},
    {"游戏设计", "THE TEAM"},
    {"美术", "THE TEAM and THE ART CREW"},
    {"程序", "THE TEAM"},
    {"动画", "THE TEAM and THE ART CREW"},
    {"音效", "THE SOUND CREW"},
    {"音乐", "THE SOUND CREW"},
}};

void add(std::vector<std::string>& lines, int empty) {
  for (int i = 0; i < empty; ++i) lines.emplace_back();
}

// "PREFIX 1" .. "PREFIX n" on their own lines.
void add_names(std::vector<std::string>& lines, std::string_view prefix, int n) {
  for (int i = 1; i <= n; ++i) lines.push_back(std::string(prefix) + " " + std::to_string(i));
}

// Padded to three digits: 7 becomes 007 and 123 stays as it is. The size test keeps the unsigned
// subtraction from wrapping for longer numbers.
std::string backer(int n) {
  std::string number = std::to_string(n);
  number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
  return "BACKER " + number;
}

std::string build_roll() {
  std::vector<std::string> l;
  add(l, 2);
  l.emplace_back("PROOFREADING");
  add_names(l, "PROOFREADER", 2);
  add(l, 3);
  l.emplace_back("LOCALIZATION");
  for (std::string_view language : {"GERMAN", "RUSSIAN", "SPANISH"}) {
    add(l, 1);
    l.push_back(std::string(language) + " TRANSLATION");
    l.push_back(std::string(language) + " TRANSLATOR");
  }
  add(l, 1);
  l.emplace_back("LOCALIZATION PRODUCTION");
  l.emplace_back("LOCALIZATION PRODUCER");
  add(l, 3);
  l.emplace_back("BETA SQUAD");
  add_names(l, "SQUAD MEMBER", 6);
  add(l, 3);
  l.emplace_back("BETA TESTERS");
  add_names(l, "TESTER", 16);
  add(l, 3);
  l.emplace_back("SPECIAL THANKS");
  add_names(l, "FRIEND", 12);
  add(l, 1);
  add_names(l, "FAMILY MEMBER", 4);
  l.emplace_back("and");
  l.emplace_back("YOU, FOR PLAYING THIS FAR");
  add(l, 9);
  int n = 1;
  // Rows hold one to five names in a repeating pattern, 15 names per five rows. Eight full rounds
  // give 120, and the last two rows add 1 and 2, so the numbers end at 123.
  for (int row = 0; row < 42; ++row) {
    std::string line;
    for (int k = 0; k <= row % 5; ++k) line += (k ? ", " : "") + backer(n++);
    l.push_back(line);
  }
  add(l, 1);
  l.emplace_back(40, '_');
  add(l, 2);
  l.emplace_back("感谢您的游玩！");
  add(l, 3);
  l.emplace_back("THE TEAM. ALL RIGHTS RESERVED. 2026");
  add(l, 1);
  std::string out;
  for (std::size_t i = 0; i < l.size(); ++i) out += (i ? std::string(kBreak) : "") + l[i];
  return out;
}

// The views point into `text`, which must outlive them. Empty lines are kept: a break at the start
// gives an empty first line, and an empty text gives one empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(kBreak, at);
    lines.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return lines;
    at = end + kBreak.size();
  }
}

constexpr int kPhaseAlarm = 0, kCountAlarm = 1, kClickAlarm = 2;
// The cards come at frames 30, 150 and so on up to 870, and the roll starts at 990. Clicks count
// from frame 600, during the fifth card.
constexpr int kFirstCardFrame = 30, kCardFrames = 120, kPeriod = 30, kClickFrames = 600;
constexpr int kLastCard = 8, kRoll = 10, kLastPeriod = 176;

void leave() {
  // Loops outlive rooms, so whatever plays has to be stopped before the room changes.
  audio().stop_all();
  room_goto(Rm::mainmenu);
}

}  // namespace

std::string credits_card(int n) {
  if (n < 1 || n > kLastCard) return {};
  const RoleCard& c = kCards[static_cast<std::size_t>(n - 1)];
  return std::string(kBreak) + std::string(c.heading) + std::string(kBreak) + std::string(c.people);
}

const std::string& credits_roll() {
  static const std::string roll = build_roll();
  return roll;
}

NYLA_DEFINE(obj_drawcreditsy)

void obj_drawcreditsy::create() {
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0 - 64;
  resttext = credits_roll();
  double h = 0;
  for (std::string_view line : lines_of(resttext)) h += renderer().text_height(line);
  strHajt = h;
  alarm_[kPhaseAlarm] = kFirstCardFrame;
  alarm_[kCountAlarm] = kPeriod;
  alarm_[kClickAlarm] = kClickFrames;
}

void obj_drawcreditsy::alarm(int n) {
  if (n == kPhaseAlarm) {
    if (firsty < kLastCard) {
      firsty += 1;
      text = credits_card(static_cast<int>(firsty.v));
    } else {
      firsty = kRoll;
      y = world().room_height();
    }
    // Once the roll has begun this alarm is left unset, so `y` is put at the bottom edge only
    // once.
    if (firsty != kRoll) alarm_[kPhaseAlarm] = kCardFrames;
  } else if (n == kCountAlarm) {
    velisa += 1;
    // Counted from 0, the limit is passed at the 177th period, 177 * 30 = 5310 frames in, which
    // leaves 4320 frames, and as many pixels, for the roll.
    if (velisa > kLastPeriod) return leave();
    alarm_[kCountAlarm] = kPeriod;
  } else if (n == kClickAlarm) {
    canclick = 1;
  }
}

void obj_drawcreditsy::step() {
  if (firsty == kRoll) y -= 1;
}

void obj_drawcreditsy::draw() {
  TextStyle s;
  s.align = Align::Center;
  const auto draw_lines = [&](std::string_view block) {
    double top = y;
    for (std::string_view line : lines_of(block)) {
      const double h = renderer().text_height(line);
      // Only the lines on the screen: the roll is far taller than it.
      if (!line.empty() && top + h >= 0 && top <= world().room_height())
        renderer().draw_text(x, top, line, s);
      top += h;
    }
  };
  if (firsty != kRoll) {
    if (firsty > 0) draw_lines(text);
    return;
  }
  draw_lines(resttext);
  // The pictures are placed from `y`, so they scroll with the text; the second and third sit below
  // its full height.
  const struct {
    std::string_view sprite;
    double y;
  } logos[] = {{"spr_creds_backers", y + strHajt / 2 + 280},
               {"spr_creds_nylalogo", y + strHajt + 96},
               {"spr_creds_dhglogo", y + strHajt + 250}};
  for (const auto& logo : logos) {
    SpriteDraw d;
    d.sprite = world().sprite(logo.sprite);
    d.x = x;
    d.y = logo.y;
    renderer().draw_sprite(d);
  }
}

void obj_drawcreditsy::key_press(Key k) {
  if (k == Key::Escape) leave();
}

void obj_drawcreditsy::global_press(Button b) {
  // Until the click alarm has fired, only Escape leaves early.
  if (b == Button::Left && canclick == 1) leave();
}

}  // namespace nyla::game
