/*
 * Runs the chapter's title cards and the buttons of its end screen. A card is driven by fade and
 * three alarms: create hides it and sets the alarm for fading out, step moves the opacity, and the
 * last alarm changes the room. The derived cards supply only rates, frames, words and the next
 * room through virtual methods. On the end screen a left release reaches open, which hands a page
 * to the browser service, and draw centres the label over the sprite.
 */
#include "game/core/titlecards.hpp"

#include <algorithm>
#include <array>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/mainmenu.hpp"
#include "game/core/save.hpp"
#include "game/interface/interface_util.hpp"

namespace nyla::game {

namespace {

// No card art yet: the words are written in the card's place. Columns: "ENG" (the Chinese
// set), "GER", "ESP", "RUS".
using Row = std::array<std::string_view, 4>;
constexpr Row kHeading = {"第四章", "Kapitel 4", "Capítulo 4", "Глава 4"};
constexpr std::array<Row, 2> kPart = {{
    {"上篇：港口", "Teil 1: Der Hafen", "Parte 1: El puerto", "Часть 1: Пристань"},
    {"下篇：回家之路", "Teil 2: Der Heimweg", "Parte 2: El camino a casa", "Часть 2: Дорога домой"},
}};
// The end screen's button labels, same columns.
constexpr Row kSocialLabel = {"社交主页", "Soziales Netzwerk", "Red social", "Соцсеть"};
constexpr Row kMicroblogLabel = {"微博客", "Mikroblog", "Microblog", "Микроблог"};
constexpr Row kNextChapterLabel = {"下一章", "Nächstes Kapitel", "Siguiente capítulo", "Следующая глава"};

// A picture frame ("ENG" 0, "GER" 1, "RUS" 2, "ESP" 3) to its column above.
constexpr std::array<int, 4> kFrameColumn = {0, 1, 3, 2};

// Frames and columns differ in their last two places: frame 2 (Russian) gives column 3, frame 3
// (Spanish) column 2. A frame out of range is clamped first, so 7 reads as 3.
int column_of_frame(int frame) { return kFrameColumn[static_cast<std::size_t>(std::clamp(frame, 0, 3))]; }
std::string_view in_language(const Row& row) {
  return row[static_cast<std::size_t>(column_of_frame(language_frame()))];
}

constexpr int kShowAlarm = 0, kHideAlarm = 1, kLeaveAlarm = 2;
constexpr int kFirstCardShowFrame = 30;
constexpr int kBlackFrames = 30;

}  // namespace

CardWords card_words(int card, int frame) {
  const auto c = static_cast<std::size_t>(column_of_frame(frame));
  return {kHeading[c], kPart[static_cast<std::size_t>(std::clamp(card, 0, 1))][c]};
}

NYLA_DEFINE(chapter_card)
NYLA_DEFINE(obj_chapternames_ch4p1, .sprite = "spr_chapternames_ch4p1")
NYLA_DEFINE(obj_chapternames_ch4p2, .sprite = "spr_chapternames_ch4p2")

void chapter_card::create() {
  image_alpha = 0;
  image_speed = 0;
  image_index = language_frame();
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  audio().stop_all();
  fade = 0;
  // The virtual call picks the derived card's frame, 230 for the first card and 190 for the
  // second, counted from creation and not from the end of the fade-in.
  alarm_[kHideAlarm] = fade_out_frame();
}

void chapter_card::alarm(int n) {
  if (n == kShowAlarm) fade = 0;
  if (n == kHideAlarm) fade = 1;
  if (n == kLeaveAlarm) room_goto(next_room());
}

void chapter_card::step() {
  if (fade == 0) {
    fade_in(*this, fade_in_rate());
  } else if (fade == 1) {
    image_alpha -= 0.1;
    if (image_alpha <= 0) {
      image_alpha = 0;
      // Leaving state 1 matters: otherwise each later step would set the alarm to 30 again and the
      // room would never change.
      fade = -1;
      alarm_[kLeaveAlarm] = kBlackFrames;
    }
  }
}

void chapter_card::draw() {
  const CardWords w = card_words(card(), static_cast<int>(image_index.v));
  TextStyle s;
  s.align = Align::Center;
  s.alpha = image_alpha;
  s.scale = 2;
  // The heading is drawn at scale 2, so its height counts twice to keep it above the centre line.
  renderer().draw_text(x, y - renderer().text_height(w.heading) * 2 - 4, w.heading, s);
  s.scale = 1;
  renderer().draw_text(x, y + 8, w.part, s);
}

void obj_chapternames_ch4p1::create() {
  chapter_card::create();
  // Only raises the stored chapter, so replaying this card keeps a higher number.
  if (g.ith < 4) {
    g.ith = 4;
    write_setting("Vey", "Nyla", 4);
  }
  // 10 matches no branch of step, so the card stays invisible until the show alarm sets 0. This
  // must come after the base create, which sets fade to 0 itself.
  fade = 10;
  alarm_[kShowAlarm] = kFirstCardShowFrame;
}

// --- the end screen ------------------------------------------------------------------

NYLA_DEFINE(end_link)
NYLA_DEFINE(objFace, .sprite = "spr_endscreen_link")
NYLA_DEFINE(objTwit, .sprite = "spr_endscreen_link")
NYLA_DEFINE(objGetNxtch, .sprite = "spr_endscreen_nextch")

void end_link::release(Button b) {
  if (b == Button::Left) open();
}

void end_link::draw() {
  draw_self();
  TextStyle s;
  s.align = Align::Center;
  const std::string_view text = label();
  renderer().draw_text(x, y - renderer().text_height(text) / 2, text, s);
}

namespace {
void open_page(std::string_view url) {
  // Without a browser service the click does nothing.
  if (Browser* b = world().services().browser) b->open_url(url);
}
}  // namespace

// The closing music ignores the sound switch; its volume is the first chapters' setting.
void objFace::create() {
  // This replaces the volume in memory, so a later scrSave writes it under "SET".
  g.musicvol = old_settings_music_vol();
  audio().stop_all();
  const SoundId music = world().sound("m_tombs");
  audio().set_gain(music, g.musicvol, 0);
  audio().play(music, true);
}

void objFace::key_press(Key k) {
  if (k == Key::Backspace) room_goto(Rm::mainmenu);
}

void objFace::open() const { open_page(kSocialPageUrl); }
std::string_view objFace::label() const { return in_language(kSocialLabel); }

void objTwit::open() const { open_page(kMicroblogPageUrl); }
std::string_view objTwit::label() const { return in_language(kMicroblogLabel); }

void objGetNxtch::create() {
  image_speed = 0;
  image_index = language_frame();
}

void objGetNxtch::open() const {
  const Services& s = world().services();
  // The display may be absent, so it is tested before its system is asked for.
  if (s.display && chapters_opens_store(s.display->os())) open_page(kNextChapterStoreUrl);
}

std::string_view objGetNxtch::label() const { return in_language(kNextChapterLabel); }

}  // namespace nyla::game
