#pragma once
// The item close-ups: a large picture over the dimmed room that the girl remarks on when it
// is pressed, and a close button that gives the room back. The photo and the box differ only
// by their rows; the gift (gift_closeup.hpp) and the two page books (book_viewer.hpp) have
// behaviour of their own and share the helpers below.
#include <array>
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/characters/player_parent.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

// Over the dimmers (and under the insane mode's side strips), under the inventory.
inline constexpr int kCloseupDepth = -100;
inline constexpr int kCloseupPartDepth = -101;
inline constexpr int kCloseupButtonDepth = -102;

// Close-ups stand at this place from the view's top-left corner.
inline constexpr double kCloseupX = 427, kCloseupY = 240;

// The interface in the close-up state: the room dimmed, the interface hidden, the
// inventory closed, no walking.
void closeup_state();
// A close button's release of it: `focus` 2 fades the dimmer, which gives the walk back.
void closeup_release();
// The menu button hides (1) or comes back (0).
void menu_button_fade(double fade);
// A remark on the caption line under one key, typed from its start for the usual time.
void closeup_remark(Real Globals::*key, double id);
// The close-up's hover label while the pointer is over it, in chapter 4.
void closeup_hover(const Instance& self);
// Alpha up by 0.1 a step until 1.
void closeup_fade_in(Instance& self);
// A close button as it is made: shown, the menu button hidden, no walking.
void closeup_button_shown(Instance& self);

// The alarm a press on a close-up sets; when it rings the remark counter moves on.
inline constexpr int kRemarkAlarm = 1;
// The remark counter on by one, from `last` back to 0.
void next_remark(Real& clicked, int last);

// A page picture lettered in each language, read from its file as the close-up opens.
struct LanguagePage {
  std::array<const char*, 4> files{};  // by language set: ENG, GER, ESP, RUS
  double xorig = 0, yorig = 0;
};

struct CloseupRow {
  const char* object = "";
  const char* sound = "";         // played as it opens
  const char* close_button = "";  // made as it opens, at view + close_at
  double close_x = 0, close_y = 0;
  Real Globals::*remark_key = nullptr;
  int first_remark = 0;         // three remarks in turn from here
  int advance_after = 0;        // frames after a press until the next remark is due
  bool shows_insanity = false;  // frame 1 while insane
  bool chapter4_presses = false;
  ObjectDefaults defaults{};
  std::vector<int> remarks{};                 // the remarks in turn where they are not numbered in a row
  Real player_parent::*press_pose = nullptr;  // the girl's pose at each press
  const LanguagePage* page = nullptr;         // drawn over its own picture
};

// The photo (item 4) and the box (item 87).
struct item_closeup : Instance {
  NYLA_OBJECT(item_closeup, Instance)
  Real clicked = 0;         // which remark comes next
  ImageId spritePage = -1;  // the page picture, while one was read
  void create() override;
  void step() override;
  void draw() override;
  void press(Button b) override;
  void alarm(int n) override;
  void cleanup() override;
  NYLA_FIELDS(clicked)
};

struct CloseButtonRow {
  const char* object = "";
  std::vector<const char*> closes{};  // the close-ups it removes, whichever is open
  ObjectDefaults defaults{};
};

// The photo's and the box's close buttons.
struct closeup_close : Instance {
  NYLA_OBJECT(closeup_close, Instance)
  void create() override;
  void press(Button b) override;
  // Sent by the gamepad: the same as a press.
  void user_event(int n) override;
};

}  // namespace nyla::game
