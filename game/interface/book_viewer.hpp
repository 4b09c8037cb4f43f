#pragma once
// The two page books: a close-up of a book whose pages are pictures read by file name at run
// time, with two arrows, a page area that makes the girl remark on the page, and a close
// button. The Book (item 66) opens on its pages; the second book first shows its cover. Both
// are one set of classes run by a row per book; each part object carries its book as its row.
#include <string>

#include "engine/services/renderer.hpp"
#include "engine/world/object_def.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

struct BookPicture {
  const char* file = nullptr;  // nullptr: none
  double xorig = 0, yorig = 0;
};

struct PageBook {
  int item = 0;  // the item it is, whose name its stand-in pages carry (0: none)
  // Its six objects.
  const char *bg = "", *page = "", *left = "", *right = "", *area = "", *close = "";
  int pages = 0;
  Real Globals::*page_shown = nullptr;  // saved progress
  // The cover state, saved too: below 1 the cover shows, 1 the open book, above 1 nothing.
  // nullptr: the book has no cover and shows `open` from the start.
  Real Globals::*cover_open = nullptr;
  BookPicture cover{}, open{};
  // The picture file of a page; "" when none belongs to the number (or to the language).
  std::string (*page_file)(double page) = nullptr;
  double page_xorig = 0, page_yorig = 0;
  // Places from the view's top-left corner.
  double x = 0, y = 0, left_x = 0, left_y = 0, right_x = 0, right_y = 0, close_x = 0, close_y = 0;
  bool mirror_left = false;  // else the right arrow is the mirrored one
  // While the cover is closed the close button stands here, once open here (room places).
  double cover_close_x = 0, cover_close_y = 0, open_close_x = 0, open_close_y = 0;
  // The remarks: key = first + 3 (page - 1) + counter.
  Real Globals::*remark_key = nullptr;
  int first_remark = 0;
  // The Book speaks on the chapter's caption line: remarks only in chapter 4, and it ends
  // use mode; the second book's remarks go to a key no caption reads.
  bool chapter4_remarks = false;
};

const PageBook& the_book();
const PageBook& second_book();

struct book_part : Instance {
  NYLA_OBJECT(book_part, Instance)
  const PageBook& book() const { return *row<PageBook>(); }
};

// The book's background: creates the other five; while it exists the book is open.
struct book_bg : book_part {
  NYLA_OBJECT(book_bg, book_part)
  ImageId spriteBG = -1;
  void create() override;
  void step() override;
  void draw() override;
  void key_press(Key k) override;
  void cleanup() override;
  void game_end() override { cleanup(); }
  // Opens the cover: the open book's picture in place of the cover's.
  bool open_cover();
  NYLA_FIELDS(spriteBG)
};

struct book_page : book_part {
  NYLA_OBJECT(book_page, book_part)
  ImageId spritePage = -1;
  void create() override;
  void step() override;
  void draw() override;
  void alarm(int n) override;
  void cleanup() override;
  void game_end() override { cleanup(); }
  NYLA_FIELDS(spritePage)

 private:
  void load(bool reload);
};

struct book_arrow : book_part {
  NYLA_OBJECT(book_arrow, book_part)
  void create() override;
  void step() override;
  void press(Button b) override;
  bool left() const;
};

struct book_area : book_part {
  NYLA_OBJECT(book_area, book_part)
  Real clicked = 0;  // which of the page's three remarks comes next
  void create() override;
  void step() override;
  void draw() override {}
  void press(Button b) override;
  void alarm(int n) override;
  NYLA_FIELDS(clicked)
};

struct book_close : book_part {
  NYLA_OBJECT(book_close, book_part)
  void create() override;
  void step() override;
  void press(Button b) override;
  // Sent by the gamepad: the same as a press.
  void user_event(int n) override;
};

}  // namespace nyla::game
