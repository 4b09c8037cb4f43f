/*
 * Lets the player pick a language by flag. row() selects a flag's image, name and code alike;
 * step() tests the mouse, draw() shows the result, and a left press stores the choice and opens
 * the main menu.
 */
#include "game/core/language_pick.hpp"

#include <string_view>

#include "engine/world/api.hpp"
#include "game/core/boot.hpp"
#include "game/core/globals.hpp"
#include "game/core/options.hpp"
#include "game/core/room_codes.hpp"
#include "game/core/save.hpp"
#include "game/texts/language.hpp"

namespace nyla::game {

namespace {

constexpr double kHoverScale = 1.03;

}  // namespace

void sprauk_flag::create() {
  image_index = row();
  image_speed = 0;
}

// Overriding replaces the shared create(), so it is called here to set the image.
void obj_sprauk_eng::create() {
  sprauk_flag::create();
  use_game_cursor();
}

void sprauk_flag::step() {
  selected = bbox().contains(world().mouse_x(), world().mouse_y()) ? 1 : 0;
  image_xscale = image_yscale = selected == 1 ? kHoverScale : 1.0;
}

void sprauk_flag::draw() {
  draw_self();
  Renderer& r = renderer();
  if (selected == 1) draw_language_ring(*this);
  // No flag art yet: the language's name says which flag is which.
  const std::string_view name = kLangNames[row()];
  TextStyle style;
  style.align = Align::Center;
  style.scale = image_xscale;
  // Lifts the text by half its scaled height to centre it on y: 20 pixels at 1.03 moves up 10.3.
  r.draw_text(x, y - r.text_height(name) * image_yscale / 2, name, style);
}

void sprauk_flag::press(Button b) {
  if (b != Button::Left) return;
  // kLangCodes and kLangNames share this index, so their orders must match.
  g.language = std::string(kLangCodes[row()]);
  g.sprauk = 1;
  edit_save_file([](IniFile& ini) {
    ini.write_string("Vey", "language", g.language);
    ini.write_real("Vey", "sprauk", g.sprauk);
  });
  room_goto(Rm::mainmenu);
}

NYLA_DEFINE(sprauk_flag, .sprite = "spr_sprauk")
NYLA_DEFINE(obj_sprauk_eng, .sprite = "spr_sprauk")
NYLA_DEFINE(obj_sprauk_ger, .sprite = "spr_sprauk")
NYLA_DEFINE(obj_sprauk_esp, .sprite = "spr_sprauk")
NYLA_DEFINE(obj_sprauk_rus, .sprite = "spr_sprauk")

}  // namespace nyla::game
