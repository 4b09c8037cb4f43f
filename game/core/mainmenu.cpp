// A stand-in main menu: the title and two text buttons, enough to start or continue a game.
#include <string_view>

#include "engine/world/object_def.hpp"
#include "engine/world/api.hpp"
#include "game/core/rooms.hpp"
#include "game/core/save.hpp"

namespace nyla::game {

namespace {

void draw_centred(double x, double y, std::string_view text, double scale) {
  TextStyle style;
  style.align = Align::Center;
  style.scale = scale;
  renderer().draw_text(x, y - renderer().text_height(text) * scale / 2, text, style);
}

}  // namespace

struct obj_menu_stub_title : Instance {
  NYLA_OBJECT(obj_menu_stub_title, Instance)
  void create() override { gui = true; }
  void draw() override {}
  void draw_gui() override { draw_centred(x, y, "Nyla", 3); }
};

// A text button that acts on a release over it, as menu buttons do.
struct menu_stub_button : Instance {
  NYLA_OBJECT(menu_stub_button, Instance)
  void create() override { gui = true; }
  void draw() override {}
  void draw_gui() override {
    renderer().draw_rect(bbox().left, bbox().top, bbox().right, bbox().bottom, c_white, 0.8, true);
    draw_centred(x, y, label(), 1);
  }
  void release(Button b) override {
    if (b == Button::Left) act();
  }

 protected:
  virtual std::string_view label() const { return ""; }
  virtual void act() {}
};

struct obj_menu_stub_new : menu_stub_button {
  NYLA_OBJECT(obj_menu_stub_new, menu_stub_button)

 protected:
  std::string_view label() const override { return "New game"; }
  void act() override {
    // Progress and the cat mode go; the settings stay.
    edit_save_file([](IniFile& ini) {
      ini.delete_section("save");
      ini.delete_section("dat");
    });
    world().room_goto("roomch4p1");
  }
};

struct obj_menu_stub_continue : menu_stub_button {
  NYLA_OBJECT(obj_menu_stub_continue, menu_stub_button)

 protected:
  std::string_view label() const override { return "Continue"; }
  void act() override { room_goto(continue_room(read_setting("save", "lastroom", 0))); }
};

NYLA_DEFINE(obj_menu_stub_title)
NYLA_DEFINE(menu_stub_button, .sprite = "spr_menu_stub_button")
NYLA_DEFINE(obj_menu_stub_new, .sprite = "spr_menu_stub_button")
NYLA_DEFINE(obj_menu_stub_continue, .sprite = "spr_menu_stub_button")

}  // namespace nyla::game
