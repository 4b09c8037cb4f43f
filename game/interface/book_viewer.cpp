/*
 * Shows two picture books as close-ups, both run by the same classes and told apart by their rows
 * in one table. Each book's parts are registered under its own object names before the game runs,
 * with the row attached. Creating the background creates the other parts, which then find one
 * another by object name and share the page number and the cover's state through the globals that
 * the row points at. An arrow changes the page number and sets an alarm on the page, which then
 * loads the new picture. The page area opens a closed cover or asks for a remark on the page
 * shown. The close button takes the parts away, and the background and the page release their
 * pictures as they go.
 */
#include "game/interface/book_viewer.hpp"

#include <string>

#include "engine/services/system.hpp"
#include "engine/world/api.hpp"
#include "game/core/save.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/items.hpp"
#include "game/interface/placeholder_labels.hpp"
#include "game/interface/text4.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

NYLA_DEFINE(book_part)
NYLA_DEFINE(book_bg, .depth = kCloseupDepth)
NYLA_DEFINE(book_page, .depth = kCloseupPartDepth)
NYLA_DEFINE(book_arrow, .sprite = "spr_book_arrow", .depth = kCloseupButtonDepth)
NYLA_DEFINE(book_area, .sprite = "spr_book_area", .depth = kCloseupButtonDepth)
NYLA_DEFINE(book_close, .sprite = "spr_closeup_close", .depth = kCloseupButtonDepth)

namespace {

using G = Globals;

// Both ends count, and a fraction fails because it differs from its own integer: with 1 to 20, 20
// passes while 3.5 and 21 do not.
bool whole(double n, int lo, int hi) {
  return Real(n) >= lo && Real(n) <= hi && Real(n) == Real(Real(n).i());
}

// One set of pages per language; the German names begin with a small letter.
std::string the_book_page(double page) {
  // An empty name means there is no such page, and book_page::load() then keeps the picture it
  // has. An unknown language code ends the same way.
  if (!whole(page, 1, 20)) return {};
  const std::optional<Lang> l = lang_from_code(g.language);
  if (!l) return {};
  // Page 7 gives Page7.png in English and page7_ger.png in German.
  const std::string n = std::to_string(Real(page).i());
  switch (*l) {
    case Lang::ENG: return "Page" + n + ".png";
    case Lang::ESP: return "Page" + n + "_esp.png";
    case Lang::RUS: return "Page" + n + "_rus.png";
    case Lang::GER: return "page" + n + "_ger.png";
  }
  return {};
}

// One set of pictures for every language: page 3 is wpage3.png.
std::string second_book_page(double page) {
  if (!whole(page, 1, 5)) return {};
  return "wpage" + std::to_string(Real(page).i()) + ".png";
}

// The order counts, as the_book() and second_book() pick their rows by index. Remarks take three
// numbers a page, so the first book's 20 pages fill 341 to 400 and the second book starts at 401.
// More pages in the first book would run into the second book's numbers.
const PageBook kBooks[] = {
    {.item = kBook,
     .bg = "obj_theBook_bg",
     .page = "obj_page",
     .left = "obj_theBook_left",
     .right = "obj_theBook_right",
     .area = "obj_theBook_Click",
     .close = "obj_bookclose",
     .pages = 20,
     .page_shown = &G::sivu,
     .cover_open = nullptr,
     .open = {"Book_BG.png", 328, 217},
     .page_file = the_book_page,
     .page_xorig = 301,
     .page_yorig = 202,
     .x = 427,
     .y = 220,
     .left_x = 179,
     .left_y = 407,
     .right_x = 686,
     .right_y = 408,
     .close_x = 755,
     .close_y = 30,
     .mirror_left = false,
     .remark_key = &G::hidetext4,
     .first_remark = 341,
     .chapter4_remarks = true},
    {.bg = "obj_wBook_bg",
     .page = "obj_wpage",
     .left = "obj_wBook_left",
     .right = "obj_wBook_right",
     .area = "obj_wBook_click",
     .close = "obj_wbookclose",
     .pages = 5,
     .page_shown = &G::wsivu,
     .cover_open = &G::wbeuk,
     .cover = {"wbook1.png", 157, 187},
     .open = {"wOpenbook.png", 282, 183},
     .page_file = second_book_page,
     .page_xorig = 243,
     .page_yorig = 158,
     .x = 427,
     .y = 240,
     .left_x = 149,
     .left_y = 370,
     .right_x = 704,
     .right_y = 370,
     .close_x = 700,
     .close_y = 64,
     .mirror_left = true,
     .cover_close_x = 572,
     .cover_close_y = 58,
     .open_close_x = 700,
     .open_close_y = 64,
     .remark_key = &G::hidetext3,
     .first_remark = 401,
     .chapter4_remarks = false},
};

// The page area covers the open pages: its base shape scaled from this corner.
constexpr double kAreaX = 176, kAreaY = 84, kAreaXScale = 16, kAreaYScale = 10;
// The alarm of book_page that loads its picture anew; the arrows set it from outside.
constexpr int kReloadAlarm = 0;
constexpr int kRemarkFrames = 5;

bool register_books() {
  // The loop must go by reference: the objects keep the address of their row, which has to be the
  // one in the table and not a copy in the loop.
  for (const PageBook& b : kBooks) {
    register_row_object<book_bg>(b.bg, &b, {.depth = kCloseupDepth});
    register_row_object<book_page>(b.page, &b, {.depth = kCloseupPartDepth});
    // Both arrows are the same class with the same row; book_arrow::left() tells them apart by
    // object name.
    for (const char* arrow : {b.left, b.right})
      register_row_object<book_arrow>(arrow, &b, {.sprite = "spr_book_arrow", .depth = kCloseupButtonDepth});
    register_row_object<book_area>(b.area, &b, {.sprite = "spr_book_area", .depth = kCloseupButtonDepth});
    register_row_object<book_close>(b.close, &b,
                                    {.sprite = "spr_closeup_close", .depth = kCloseupButtonDepth});
  }
  return true;
}
// Registers the books while the program starts. A file's variables are set up from top to bottom,
// so this stays below the table.
[[maybe_unused]] const bool kRegistered = register_books();

// May be null, so callers test it before use.
ImageLoader* images() { return world().services().images; }

// A picture of the book, or -1 when it has none or the file gives none.
ImageId load_picture(const char* file, double xo, double yo) {
  ImageLoader* im = images();
  return file && im ? im->load(file, xo, yo) : -1;
}

// The id always ends as -1, so a second call does nothing. The world is asked for first because
// the loader is reached through it.
void release_picture(ImageId& id) {
  if (id != -1 && has_world())
    if (ImageLoader* im = images(); im && im->loaded(id)) im->release(id);
  id = -1;
}

// A stand-in page says which book it is, and which page.
void draw_picture(const Instance& self, ImageId id, int page = 0) {
  ImageLoader* im = images();
  if (id == -1 || !im || !im->loaded(id)) return;
  renderer().draw_image(id, self.x, self.y, 1, 1, c_white, self.image_alpha);
  // The cast holds only for parts of a book, so draw nothing else with this.
  const int item = static_cast<const book_part&>(self).book().item;
  if (!im->placeholder(id) || item == 0 || self.image_alpha <= 0) return;
  const ImageInfo info = im->info(id);
  // The origin is taken off to get the picture's corner. With the view at 0, the first book's
  // background at x 427 with origin 328 starts at 99.
  const double left = self.x - info.xorig, top = self.y - info.yorig;
  const std::string name = item_name(item) + (page > 0 ? " " + std::to_string(page) : "");
  draw_label({.left = left, .top = top, .right = left + info.width - 1, .bottom = top + info.height - 1},
             name);
}

// A book without a cover is never closed. The pointer is tested first, as it must not be followed
// when null.
bool cover_closed(const PageBook& b) { return b.cover_open && g.*b.cover_open < 1; }

// No cover, or a state of exactly 1, gives the open book and a state below 1 the cover. Any other
// state has no picture, and book_bg::create() then loads none.
const BookPicture* background(const PageBook& b) {
  if (!b.cover_open || g.*b.cover_open == 1) return &b.open;
  return g.*b.cover_open < 1 ? &b.cover : nullptr;
}

// Null when the name is unknown or no such part stands, so callers test the result.
Instance* part(const char* object) {
  const ObjectId obj = object_named(object);
  return obj == kNoObject ? nullptr : world().first(obj);
}

void destroy_part(const char* object) {
  if (const ObjectId obj = object_named(object); obj != kNoObject)
    world().each(obj, [](Instance& i) { i.instance_destroy(); });
}

void play_page_sound() { play_ui_sound("snd_turnbookpage"); }

}  // namespace

const PageBook& the_book() { return kBooks[0]; }
const PageBook& second_book() { return kBooks[1]; }

// --- the background ---------------------------------------------------------------------

void book_bg::create() {
  const PageBook& b = book();
  World& w = world();
  // The book's place is counted from the view's corner, so it opens at the same spot of the screen
  // wherever the view is.
  x = w.view_x + b.x;
  y = w.view_y + b.y;
  if (const BookPicture* p = background(b); p) spriteBG = load_picture(p->file, p->xorig, p->yorig);
  image_alpha = 0;
  image_speed = 0;
  // In this order: it decides which part takes a press first.
  for (const char* obj : {b.close, b.page, b.left, b.right, b.area}) create_named(obj, x, y);

  closeup_state();
  // Every caption goes, so that the line blanks with its timer at 0.
  for (Real G::*k : {&G::hidetext4, &G::redrumtext4, &G::examineswitch4, &G::message4, &G::item4, &G::equip4,
                     &G::hidetext3})
    g.*k = 0;
  write<obj_text4>(&obj_text4::textdraw, 0);
  if (b.chapter4_remarks) {
    g.use4 = 0;
    g.useswitch4 = 0;
  }
  // In insane mode the click state and the menu button are left as they are.
  if (g.insanemode == 0) {
    g.clicked = 0;
    g.marked = 0;
    menu_button_fade(1);
  }
  g.stringpos = 0;
  g.messagetime = 0;
}

void book_bg::step() { closeup_fade_in(*this); }

void book_bg::draw() { draw_picture(*this, spriteBG); }

// Space shuts a book that has a cover and sends it back to page 1; a book without one ignores the
// key.
void book_bg::key_press(Key k) {
  const PageBook& b = book();
  if (k != Key::Space || !b.cover_open) return;
  // Only the progress goes back to the cover; the pictures wait for the next press.
  g.*b.cover_open = 0;
  g.*b.page_shown = 1;
}

// Only for a book with a cover, as cover_open is followed without a test. If the picture on hand
// is not loaded it returns false and changes nothing, so a later press can try again.
bool book_bg::open_cover() {
  ImageLoader* im = images();
  if (spriteBG == -1 || !im || !im->loaded(spriteBG)) return false;
  const PageBook& b = book();
  // The old picture goes before its id is overwritten, or nothing could release it any more.
  release_picture(spriteBG);
  spriteBG = load_picture(b.open.file, b.open.xorig, b.open.yorig);
  g.*b.cover_open = 1;
  play_page_sound();
  // The page has waited at alpha 0 behind the cover and now shows at once instead of fading in.
  if (Instance* page = part(b.page)) page->image_alpha = 1;
  return true;
}

void book_bg::cleanup() { release_picture(spriteBG); }

// --- the page ---------------------------------------------------------------------------

void book_page::create() {
  x = world().view_x + book().x;
  y = world().view_y + book().y;
  image_alpha = 0;
  load(false);
}

void book_page::load(bool reload) {
  const PageBook& b = book();
  const std::string file = b.page_file(g.*b.page_shown);
  // Returns before the release, so a page number without a file leaves the last picture up.
  if (file.empty()) return;
  // A first load has nothing to release; a reload must do it before the id is replaced.
  if (reload) release_picture(spritePage);
  spritePage = load_picture(file.c_str(), b.page_xorig, b.page_yorig);
}

void book_page::step() {
  // Behind a closed cover the page waits unseen.
  if (!book().cover_open || g.*book().cover_open > 0) closeup_fade_in(*this);
}

void book_page::draw() { draw_picture(*this, spritePage, Real(g.*book().page_shown).i()); }

void book_page::alarm(int n) {
  if (n == kReloadAlarm) load(true);
}

void book_page::cleanup() { release_picture(spritePage); }

// --- the arrows -------------------------------------------------------------------------

bool book_arrow::left() const { return object_index() == object_named(book().left); }

void book_arrow::create() {
  const PageBook& b = book();
  x = world().view_x + (left() ? b.left_x : b.right_x);
  y = world().view_y + (left() ? b.left_y : b.right_y);
  image_speed = 0;
  // One sprite serves both arrows, and the one on the mirrored side is flipped: the right one in
  // the first book, the left one in the second.
  if (left() == b.mirror_left) image_xscale = -1;
}

void book_arrow::step() {
  const PageBook& b = book();
  // The arrows vanish at the ends of the book, left on page 1 and right on the last page. The
  // right one is also hidden while the cover is closed.
  const Real page = g.*b.page_shown;
  // A see-through arrow still takes presses.
  if (left())
    image_alpha = page == 1 ? 0 : 1;
  else
    image_alpha = cover_closed(b) || page == b.pages ? 0 : 1;
}

void book_arrow::press(Button bt) {
  if (bt != Button::Left) return;
  const PageBook& b = book();
  // A reference, so the turn below writes straight to the global that the other parts read.
  Real& page = g.*b.page_shown;
  // Keeps the page from 1 to `pages`: at either end the number stays and no sound plays.
  const bool turns = left() ? page > 1 : page < b.pages;
  if (turns) {
    // The pitch is drawn anew before each turn, so that the same sound varies a little.
    if (g.sound_on == 1) audio().set_pitch(world().sound("snd_turnbookpage"), random().random_range(0.85, 1));
    play_page_sound();
    page += left() ? -1 : 1;
    // A new page begins again with the first of its three remarks.
    if (Instance* area = part(b.area)) static_cast<book_area&>(*area).clicked = 0;
  }
  // The page picture follows on the next frame, turned or not.
  if (Instance* p = part(b.page)) p->alarm_[kReloadAlarm] = 1;
}

// --- the page area ----------------------------------------------------------------------

void book_area::create() {
  x = kAreaX;
  y = kAreaY;
  image_xscale = kAreaXScale;
  image_yscale = kAreaYScale;
  clicked = 0;
}

void book_area::step() { closeup_hover(*this); }

void book_area::press(Button bt) {
  if (bt != Button::Left) return;
  const PageBook& b = book();
  // The press that opens the cover is used up by it and brings no remark.
  if (b.cover_open && g.*b.cover_open == 0) {
    if (Instance* bg = part(b.bg)) static_cast<book_bg&>(*bg).open_cover();
    return;
  }
  if (b.cover_open && g.*b.cover_open != 1) return;
  if (b.chapter4_remarks) {
    // The first book has remarks in chapter 4 only; elsewhere a press on its pages does nothing.
    if (g.chapter != 4) return;
    write<obj_text4>(&obj_text4::textdraw, 0);
    g.examineswitch4 = 0;
    g.message4 = 0;
  }
  const Real page = g.*b.page_shown;
  // Without a whole page number in range the sum below would point at some other page's remark.
  if (!whole(page, 1, b.pages)) return;
  // Three numbers a page, with `clicked` choosing among them: page 2 of the first book with
  // clicked at 1 gives 341 + 3 + 1 = 345.
  g.*b.remark_key = b.first_remark + 3 * (page.i() - 1) + clicked.v;
  g.messagetime = kCaptionTime;
  g.stringpos = 0;
  // A quick second press says the same again and waits anew.
  alarm_[kRemarkAlarm] = kRemarkFrames;
}

// The count moves on only when the alarm rings, not at the press, which is why a quick second
// press repeats the remark.
void book_area::alarm(int n) {
  if (n == kRemarkAlarm) next_remark(clicked, 2);
}

// --- the close button -------------------------------------------------------------------

void book_close::create() {
  const PageBook& b = book();
  x = world().view_x + b.close_x;
  y = world().view_y + b.close_y;
  closeup_button_shown(*this);
}

// The button follows the edge of what is shown: in the second book it stands at 572, 58 on the
// cover and at 700, 64 on the open pages. A book without a cover keeps the place given at
// creation.
void book_close::step() {
  const PageBook& b = book();
  if (!b.cover_open) return;
  const bool shut = g.*b.cover_open == 0;
  x = shut ? b.cover_close_x : b.open_close_x;
  y = shut ? b.cover_close_y : b.open_close_y;
}

// The closing itself is a user event, so that it can also be started without a press.
void book_close::press(Button bt) {
  if (bt == Button::Left) user_event(0);
}

void book_close::user_event(int n) {
  if (n != 0) return;
  const PageBook& b = book();
  // The button leaves itself out, as it is still running this code, and goes last, after the save.
  // Destroying the background and the page also releases their pictures through cleanup().
  for (const char* obj : {b.bg, b.page, b.left, b.right, b.area}) destroy_part(obj);
  if (b.chapter4_remarks) {
    g.use4 = 0;
    g.useswitch4 = 0;
  }
  closeup_release();
  scrSave();
  instance_destroy();
  ask_stand();
}

}  // namespace nyla::game
