#pragma once
// The options screen: full screen, vertical sync, shader and sound switches, the music volume
// with its bar and arrows, the display size, the four languages, credits and back. Everything
// is written to the settings file when the room ends, however it is left.
#include "engine/world/object_def.hpp"

namespace nyla::game {

// Where the knob sits for a volume: on the bar for whole multiples of 5 percent, else at
// its left end.
double volume_knob_x(double volume);

// The volume being edited, its bar and knob; keeps the stored size in step with the mode.
struct obj_options_drawmusic : Instance {
  NYLA_OBJECT(obj_options_drawmusic, Instance)
  Real music_volume = 0, xx = 256;
  void create() override;
  void step() override;
  void draw() override;
  // One 0.05 step down (-1) or up (+1), within 0 to 1.
  void nudge(int dir);
  NYLA_FIELDS(music_volume, xx)
};

// A switch's frame is 2 x language + state, picked anew every frame.
struct options_switch : Instance {
  NYLA_OBJECT(options_switch, Instance)
  void create() override;
  void step() override;
  void draw() override;
  void global_release(Button b) override;
  virtual int state() const { return 0; }
  virtual int label() const { return -1; }
  virtual bool grows() const { return true; }
  void grow() {
    if (grows()) image_xscale = image_yscale = 1.03;
  }
};

struct obj_windowed : options_switch {
  NYLA_OBJECT(obj_windowed, options_switch)
  void create() override;
  void press(Button b) override;
  void key_press(Key k) override;
  int state() const override;
};

struct obj_vsyncbutton : options_switch {
  NYLA_OBJECT(obj_vsyncbutton, options_switch)
  void press(Button b) override;
  int state() const override;
  int label() const override;
};

struct obj_shaderbutton : options_switch {
  NYLA_OBJECT(obj_shaderbutton, options_switch)
  void press(Button b) override;
  int state() const override;
  int label() const override;
};

struct obj_options_soundButton : options_switch {
  NYLA_OBJECT(obj_options_soundButton, options_switch)
  void release(Button b) override;
  int state() const override;
  int label() const override;
  bool grows() const override { return false; }
};

// The full-screen switch's caption.
struct obj_op_fulscren : Instance {
  NYLA_OBJECT(obj_op_fulscren, Instance)
  void create() override;
  void step() override;
  void draw() override;
};

// The volume and size arrows grow when pressed and shrink back five frames later, or at once
// once the mouse leaves them. The right arrows are the left ones mirrored.
struct options_arrow : Instance {
  NYLA_OBJECT(options_arrow, Instance)
  void create() override;
  void step() override;
  void alarm(int n) override;
  virtual int side() const { return -1; }  // -1 left, +1 right
  double mirror() const { return side() > 0 ? -1 : 1; }
  void grow();
  void rest();
};

struct obj_menu_leftbutton : options_arrow {
  NYLA_OBJECT(obj_menu_leftbutton, options_arrow)
  void held(Button b) override;
};

struct obj_menu_rajtbutton : options_arrow {
  NYLA_OBJECT(obj_menu_rajtbutton, options_arrow)
  void held(Button b) override;
  int side() const override { return 1; }
};

struct obj_volumpressa : Instance {
  NYLA_OBJECT(obj_volumpressa, Instance)
  void held(Button b) override;
  void draw() override {}
};

struct obj_resbut_left : options_arrow {
  NYLA_OBJECT(obj_resbut_left, options_arrow)
  void press(Button b) override;
  void release(Button b) override;
  void draw() override;
};

struct obj_resbut_rajt : options_arrow {
  NYLA_OBJECT(obj_resbut_rajt, options_arrow)
  void press(Button b) override;
  void release(Button b) override;
  int side() const override { return 1; }
};

// The ring over a chosen language's button, scaled with the button; the first-run flags
// show it too.
void draw_language_ring(const Instance& button);

struct options_language : Instance {
  NYLA_OBJECT(options_language, Instance)
  Real selected = 0;
  void create() override;
  void step() override;
  void draw() override;
  void press(Button b) override;
  virtual int row() const { return 0; }  // "ENG", "GER", "ESP", "RUS"
  NYLA_FIELDS(selected)
};

struct obj_Langop_eng : options_language {
  NYLA_OBJECT(obj_Langop_eng, options_language)
  int row() const override { return 0; }
};
struct obj_langop_ger : options_language {
  NYLA_OBJECT(obj_langop_ger, options_language)
  int row() const override { return 1; }
};
struct obj_langop_esp : options_language {
  NYLA_OBJECT(obj_langop_esp, options_language)
  int row() const override { return 2; }
};
struct obj_langop_rus : options_language {
  NYLA_OBJECT(obj_langop_rus, options_language)
  int row() const override { return 3; }
};

struct obj_opcredits : Instance {
  NYLA_OBJECT(obj_opcredits, Instance)
  Real musicvol = 0;
  void create() override;
  void step() override;
  void draw() override;
  void release(Button b) override;
  NYLA_FIELDS(musicvol)
};

struct obj_optionsback : Instance {
  NYLA_OBJECT(obj_optionsback, Instance)
  void create() override;
  void draw() override;
  void press(Button b) override;
  void room_end() override;
};

}  // namespace nyla::game
