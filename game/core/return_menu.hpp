#pragma once
// The menu button in the corner and the dialog that asks whether to go back to the main
// menu. While the dialog exists the girl, the cat, the HUD and conversations ignore presses;
// the game itself runs on.
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct obj_menubut : Instance {
  NYLA_OBJECT(obj_menubut, Instance)
  Real fade = 0;  // 0 show, 1 hide
  void create() override;
  void step() override;
  void press(Button b) override;
  void draw() override {}
  void draw_gui() override;
  NYLA_FIELDS(fade)
};

struct obj_returnmenu : Instance {
  NYLA_OBJECT(obj_returnmenu, Instance)
  void create() override;
  void step() override;
  void key_press(Key k) override;
  void draw() override;
};

// Yes and No follow the view at their own offset and fade in.
struct return_button : Instance {
  NYLA_OBJECT(return_button, Instance)
  void step() override;
  void draw() override;
  virtual double offset_x() const { return 0; }
  virtual int label() const { return 0; }
};

struct obj_returnyes : return_button {
  NYLA_OBJECT(obj_returnyes, return_button)
  void create() override { image_alpha = 0; }
  void release(Button b) override;
  void user_event(int n) override;
  double offset_x() const override { return 488; }
  int label() const override { return 0; }
};

struct obj_returnno : return_button {
  NYLA_OBJECT(obj_returnno, return_button)
  Real clicked = 0;  // 1 once released on: it stops fading in and goes two frames later
  void create() override { image_alpha = 0; }
  void step() override;
  void release(Button b) override;
  void user_event(int n) override;
  void alarm(int n) override;
  double offset_x() const override { return 287; }
  int label() const override { return 1; }
  NYLA_FIELDS(clicked)
};

// Presentation screens' way back: a release over it or Backspace goes to the main menu.
struct obj_backbutt : Instance {
  NYLA_OBJECT(obj_backbutt, Instance)
  void step() override;
  void release(Button b) override;
  void key_press(Key k) override;
};

}  // namespace nyla::game
