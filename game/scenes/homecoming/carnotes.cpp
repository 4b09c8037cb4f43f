// Zozud's notes close up, in the car scene and in his parked car: a newspaper page with a
// photograph, a letter, a memo and a name, its picture a file in the girl's language loaded
// when it opens. Five spots on the page give her thoughts; the close button ends it, and in
// the car scene she goes on talking.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/world/api.hpp"
#include "game/core/globals.hpp"
#include "game/core/object_names.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/interface_util.hpp"
#include "game/interface/text4.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

struct obj_carscene_bignotes : Instance {
  NYLA_OBJECT(obj_carscene_bignotes, Instance)
  ImageId spritePage = -1;  // the page picture, -1 when none could be loaded
  Real xx = 0, yy = 0;      // the page from the close-up's place
  Real xxx = 0, yyy = 0;    // the label over the name in the Russian page
  void create() override;
  void draw() override;
  void cleanup() override;
  NYLA_FIELDS(xx, yy, xxx, yyy)
};

// One spot on the page: its thoughts in turn, a few frames apart. A hot spot as the base
// knows it, so that its label goes when the pointer leaves.
struct NotesSpotRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;  // where it moves itself
  std::vector<int> thoughts{};
};
struct notes_spot : item_parent4 {
  NYLA_OBJECT(notes_spot, item_parent4)
  Real clicked = 0;  // which thought comes next
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  NYLA_FIELDS(clicked)

 private:
  const NotesSpotRow& spot() const { return *row<NotesSpotRow>(); }
};

struct obj_carnotesclose : Instance {
  NYLA_OBJECT(obj_carnotesclose, Instance)
  void create() override { closeup_button_shown(*this); }
  void press(Button b) override;
};

namespace {

// The page by language code, as the game's files are named.
struct PageFile {
  const char* language;
  const char* file;
};
constexpr PageFile kPages[] = {
    {"ENG", "np_eng.png"}, {"GER", "np_ger.png"}, {"RUS", "np_rus.png"}, {"ESP", "np_esp.png"}};

constexpr double kPageOriginX = 295, kPageOriginY = 165, kPageX = -18, kPageY = -37;
constexpr double kNameLabelX = 395, kNameLabelY = 71, kCloseX = 696, kCloseY = 48;
constexpr int kAdvanceAlarm = 0, kAdvanceFrames = 5;

const NotesSpotRow kSpots[] = {
    {.object = "obj_mysnote_newspaper",
     .defaults = {.sprite = "spr_mysnote_newspaper", .depth = kCloseupButtonDepth, .visible = false},
     .x = 120,
     .y = 40,
     .thoughts = {332, 333, 334}},
    {.object = "obj_mysnote_photo",
     .defaults = {.sprite = "spr_mysnote_photo", .depth = kCloseupButtonDepth, .visible = false},
     .x = 156,
     .y = 312,
     .thoughts = {335, 336, 337}},
    {.object = "obj_mysnote_rezuvo",
     .defaults = {.sprite = "spr_mysnote_rezuvo", .depth = kCloseupButtonDepth, .visible = false},
     .x = 392,
     .y = 56,
     .thoughts = {338}},
    {.object = "obj_mysnote_letter",
     .defaults = {.sprite = "spr_mysnote_letter", .depth = kCloseupButtonDepth, .visible = false},
     .x = 416,
     .y = 136,
     .thoughts = {341}},
    {.object = "obj_mysnote_memo",
     .defaults = {.sprite = "spr_mysnote_memo", .depth = kCloseupButtonDepth, .visible = false},
     .x = 616,
     .y = 144,
     .thoughts = {344, 345, 346}},
};

ImageLoader* images() { return world().services().images; }

const char* page_file() {
  for (const PageFile& p : kPages)
    if (g.language == p.language) return p.file;
  return nullptr;
}

}  // namespace

NYLA_DEFINE(obj_carscene_bignotes, .sprite = "spr_carscene_bignotes", .depth = kCloseupDepth)
NYLA_DEFINE(notes_spot)
NYLA_DEFINE(obj_carnotesclose, .sprite = "spr_closeup_close", .depth = kCloseupButtonDepth - 1)
NYLA_ROWS(notes_spot, kSpots)

// --- the close-up ------------------------------------------------------------------------------

void obj_carscene_bignotes::create() {
  nyla::create<obj_carnotesclose>(kCloseX, kCloseY);
  x = world().room_width() / 2.0;
  y = world().room_height() / 2.0;
  g.focus = 1;
  g.hideall = 1;
  for (const NotesSpotRow& s : kSpots) create_named(s.object, s.x, s.y);
  play_effect("snd_newsread");
  if (const char* file = page_file(); file && images()) {
    spritePage = images()->load(file, kPageOriginX, kPageOriginY);
    if (spritePage != -1 && !images()->loaded(spritePage)) spritePage = -1;
  }
  xx = kPageX;
  yy = kPageY;
  xxx = kNameLabelX;
  yyy = kNameLabelY;
}

void obj_carscene_bignotes::draw() {
  draw_self();
  if (spritePage != -1 && images() && images()->loaded(spritePage))
    renderer().draw_image(spritePage, x + xx, y + yy, 1, 1, image_blend, image_alpha);
  if (g.language == "RUS") {
    SpriteDraw d;
    d.sprite = world().sprite("spr_incarrezuvo");
    d.x = xxx;
    d.y = yyy;
    renderer().draw_sprite(d);
  }
}

// However it goes (closed, its room left, the game ended), its picture goes with it.
void obj_carscene_bignotes::cleanup() {
  if (spritePage != -1 && has_world())
    if (ImageLoader* im = images(); im && im->loaded(spritePage)) im->release(spritePage);
  spritePage = -1;
}

// --- the spots ---------------------------------------------------------------------------------

void notes_spot::create() {
  x = spot().x;
  y = spot().y;
}

// The label follows the pointer over the spot.
void notes_spot::step() {
  item_parent4::step();
  if (pointer_over(*this)) g.item4 = 1;
}

void notes_spot::press(Button b) {
  if (b != Button::Left) return;
  if (g.use4 > 0) {
    caption_refusal();
    return;
  }
  if (g.hideinv != 1) return;
  const std::vector<int>& t = spot().thoughts;
  closeup_remark(&Globals::message4, t[std::clamp<std::size_t>(clicked.i(), 0, t.size() - 1)]);
  if (t.size() > 1) alarm_[kAdvanceAlarm] = kAdvanceFrames;
}

void notes_spot::alarm(int n) {
  if (n == kAdvanceAlarm) next_remark(clicked, static_cast<int>(spot().thoughts.size()) - 1);
}

// --- the close button ----------------------------------------------------------------------------

void obj_carnotesclose::press(Button b) {
  if (b != Button::Left) return;
  destroy_all<obj_carscene_bignotes>();
  destroy_all<notes_spot>();
  const bool in_the_car_scene = g.lastroom == code(Rm::insidecar);
  if (in_the_car_scene) {
    g.message4 = 0;
    play_sequence("notes closed");
  }
  g.movable = 0;
  menu_button_fade(0);
  if (!in_the_car_scene) {
    g.hideall = 0;
    ask_stand();
  }
  if (g.focus == 1) g.focus = 2;
  instance_destroy();
}

}  // namespace nyla::game
