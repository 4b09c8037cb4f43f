#pragma once
// The main menu: New game (with its notice or question), Continue, Options, Chapters and
// Quit over a pulsing light, a shadow and drifting particles, with the menu music and creak.
#include <string_view>

#include "engine/services/system.hpp"
#include "engine/world/object_def.hpp"

namespace nyla::game {

// The next chapter's store page, opened by Chapters. A fixed setting of the build.
inline constexpr std::string_view kNextChapterStoreUrl = "https://store.example.com/app/nyla-chapter-5";
// Chapters opens the store page only on the systems that sold the next chapter.
bool chapters_opens_store(OsKind os);

// Stops all sounds, forgets progress and the cat mode (the settings stay) and goes to the
// chapter's first title card.
void start_new_game();

// A menu button: grows under the mouse while the menu reacts, writes its label over itself.
struct menu_button : Instance {
  NYLA_OBJECT(menu_button, Instance)
  void create() override;
  void step() override;
  void draw() override;
  virtual int label() const { return 0; }
};

// Waits 30 frames before it takes releases.
struct menu_waiting_button : menu_button {
  NYLA_OBJECT(menu_waiting_button, menu_button)
  Real canclick = 0;
  void create() override;
  void alarm(int n) override;
  void release(Button b) override;
  bool ready() const;
  virtual void act() {}
  NYLA_FIELDS(canclick)
};

struct obj_newgame : menu_button {
  NYLA_OBJECT(obj_newgame, menu_button)
  Real canclicka = 0;
  void create() override;
  void alarm(int n) override;
  void release(Button b) override;
  void room_end() override;
  int label() const override { return 0; }
  NYLA_FIELDS(canclicka)
};

struct obj_continue : menu_waiting_button {
  NYLA_OBJECT(obj_continue, menu_waiting_button)
  void act() override;
  int label() const override { return 1; }
};

struct obj_options : menu_waiting_button {
  NYLA_OBJECT(obj_options, menu_waiting_button)
  void act() override;
  void user_event(int n) override;
  int label() const override { return 2; }
};

struct obj_chapters : menu_waiting_button {
  NYLA_OBJECT(obj_chapters, menu_waiting_button)
  void act() override;
  int label() const override { return 3; }
};

struct obj_quit : menu_button {
  NYLA_OBJECT(obj_quit, menu_button)
  void press(Button b) override;
  int label() const override { return 4; }
};

// The dim layer under the notice and the question.
struct obj_backergrund : Instance {
  NYLA_OBJECT(obj_backergrund, Instance)
  Real awaygo = 0;
  void create() override;
  void step() override;
  NYLA_FIELDS(awaygo)
};

// The first new game's notice: one release, 10 frames on, starts the game; no way back.
struct obj_kvesti_autosave : Instance {
  NYLA_OBJECT(obj_kvesti_autosave, Instance)
  Real ready = 0;
  void create() override;
  void alarm(int n) override;
  void release(Button b) override;
  void draw() override;
  NYLA_FIELDS(ready)
};

struct obj_kvesti_newgame : Instance {
  NYLA_OBJECT(obj_kvesti_newgame, Instance)
  void create() override;
  void cleanup() override;
  void draw() override;
};

struct obj_kvesti_newOK : Instance {
  NYLA_OBJECT(obj_kvesti_newOK, Instance)
  void release(Button b) override;
  void draw() override;
};

struct obj_kvesti_newNO : Instance {
  NYLA_OBJECT(obj_kvesti_newNO, Instance)
  void release(Button b) override;
  void alarm(int n) override;
  void draw() override;
};

// Decoration.
struct obj_menuItem_lajt : Instance {
  NYLA_OBJECT(obj_menuItem_lajt, Instance)
  Real rising = 1;
  void create() override;
  void step() override;
  NYLA_FIELDS(rising)
};

struct obj_menuItem_shadow : Instance {
  NYLA_OBJECT(obj_menuItem_shadow, Instance)
  void create() override;
};

struct menupart_creater : Instance {
  NYLA_OBJECT(menupart_creater, Instance)
  void create() override;
  void alarm(int n) override;
  void draw() override {}
};

struct obj_menuparts : Instance {
  NYLA_OBJECT(obj_menuparts, Instance)
  Real fading = 0, hs = 0, vs = 0, spin = 0;
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(fading, hs, vs, spin)
};

// A test build's notice; Space lists the jump codes in a message box that nothing answers.
struct obj_beta : Instance {
  NYLA_OBJECT(obj_beta, Instance)
  void draw() override;
  void key_press(Key k) override;
};

}  // namespace nyla::game
