/*
 * Shows a gift whose state is kept in g.giffi: below 3 it is closed, from 3 up it is open, and 5
 * records that the small door on it has been opened. A press in chapter 4 opens a closed gift,
 * creates obj_bigcattoy and ends the close-up; an open gift gives remarks, and so does the door,
 * which plays its opening first. The close button destroys gift and door and sets the shared
 * globals back, with other values for the bedroom than for chapter 4.
 */
#include "game/interface/gift_closeup.hpp"

#include "engine/world/api.hpp"
#include "game/core/effects.hpp"
#include "game/core/globals.hpp"
#include "game/interface/closeups.hpp"
#include "game/interface/interface_util.hpp"
#include "game/scenes/ship_upper/party_flyers.hpp"

namespace nyla::game {

NYLA_DEFINE(obj_giftexamine, .sprite = "spr_giftexamine", .depth = kCloseupDepth)
NYLA_DEFINE(obj_giftexamclose, .sprite = "spr_closeup_close", .depth = kCloseupButtonDepth)
NYLA_DEFINE(obj_cattoy_door, .sprite = "spr_cattoy_door1", .depth = kCloseupPartDepth)

namespace {

// The door runs two alarms, so this number has to differ from kRemarkAlarm, which is 1.
constexpr int kOpeningAlarm = 2;
constexpr double kCloseX = 590, kCloseY = 86;
constexpr double kDoorX = 318, kDoorY = 159;
// The birthday at the party table.
constexpr double kPartyTable = 24;

bool opened() { return g.giffi >= 3; }
bool bedroom() { return g.chapter != 4; }

void door_picture(Instance& door, const char* sprite) { door.sprite_index = world().sprite(sprite); }

// giffi becomes 5 with the last picture: a door removed before that cue leaves it below 5 and
// starts from the first picture next time.
const Cue kDoorOpening[] = {
    {3, [](Instance& d) { door_picture(d, "spr_cattoy_door2"); }},
    {6, [](Instance& d) { door_picture(d, "spr_cattoy_door3"); }},
    {9,
     [](Instance& d) {
       door_picture(d, "spr_cattoy_door4");
       g.giffi = 5;
     }},
};

}  // namespace

// --- the gift ---------------------------------------------------------------------------

void obj_giftexamine::create() {
  image_speed = 0;
  play_ui_sound("snd_pickupstuff");
  image_alpha = 0;
  clicked = 0;
  g.movable = 0;
  g.hideinv = 1;
  if (bedroom()) {
    // Its own dimmer: the bedroom's HUD stays.
    g.focus = 10;
    nyla::create<obj_darkfade2>(-8, -8).depth = -80;
  } else {
    g.focus = 1;
    g.hideall = 1;
  }
  x = world().view_x + kCloseupX;
  y = world().view_y + kCloseupY;
  g.examineswitch4 = 0;
  image_index = opened() ? 1 : 0;
  if (opened()) nyla::create<obj_cattoy_door>(kDoorX, kDoorY);
  // A wrapped gift is left by tearing it, which only chapter 4 allows: in the bedroom it
  // needs the button too, or its close-up would hold the game.
  if (opened() || bedroom()) nyla::create<obj_giftexamclose>(kCloseX, kCloseY);
}

void obj_giftexamine::step() {
  closeup_fade_in(*this);
  g.movable = 0;
  closeup_hover(*this);
}

void obj_giftexamine::press(Button b) {
  if (b != Button::Left || g.chapter != 4) return;
  if (!opened()) {
    play_ui_sound("snd_teargift");
    g.giffi = 3;
    image_index = 1;
    // The toy's flight takes over the dimmer and the hidden interface.
    nyla::create<obj_bigcattoy>(x, y);
    instance_destroy();
    return;
  }
  // A press on the door is left to the door, which writes the same key: the gift uses 1 to 3, the
  // door 4 to 6.
  if (image_index != 1 || pointer_over_any(obj_cattoy_door::object_id())) return;
  closeup_remark(&Globals::hidetext4, 1 + clicked.v);
  alarm_[kRemarkAlarm] = 2;
}

void obj_giftexamine::alarm(int n) {
  if (n == kRemarkAlarm) next_remark(clicked, 2);
}

// --- its close button -------------------------------------------------------------------

void obj_giftexamclose::create() { closeup_button_shown(*this); }

void obj_giftexamclose::step() { image_alpha = g.hideinv == 1 ? 1 : 0; }

void obj_giftexamclose::press(Button b) {
  if (b == Button::Left) user_event(0);
}

void obj_giftexamclose::user_event(int n) {
  // step() holds the alpha at 0 unless hideinv is 1, so the hidden button takes neither a press
  // nor an event.
  if (n != 0 || image_alpha != 1) return;
  destroy_all<obj_giftexamine>();
  destroy_all<obj_cattoy_door>();
  // The birthday call starts the line as it is tested, so the place and the opened gift have to be
  // checked before it.
  if (bedroom()) {
    g.hideall = 0;
  } else if (g.pc == kPartyTable && opened() && start_girl_birthday_line(12, 300, 80)) {
    // At the party table the girl thanks him for the toy, with the interface hidden.
    g.hideall = 1;
  } else {
    g.hideall = 0;
  }
  write<obj_darkfade2>(&obj_darkfade2::focus, 2);
  g.movable = 0;
  menu_button_fade(0);
  // create() set `focus` to 10 in the bedroom and to 1 elsewhere, so the way back differs too.
  g.focus = bedroom() ? 0 : 2;
  instance_destroy();
  ask_stand();
}

// --- the little door --------------------------------------------------------------------

void obj_cattoy_door::create() {
  image_speed = 0;
  image_index = 0;
  x = kDoorX;
  y = kDoorY;
  clicked = 0;
  image_alpha = 0;
  door_picture(*this, g.giffi >= 5 ? "spr_cattoy_door4" : "spr_cattoy_door1");
}

void obj_cattoy_door::step() {
  closeup_fade_in(*this);
  if (g.hideall != 1) closeup_hover(*this);
}

void obj_cattoy_door::press(Button b) {
  if (b != Button::Left || g.hideinv != 1 || g.chapter != 4 || !exists<obj_giftexamine>()) return;
  // The sprite stays on the first picture until the cue at 3, so the sprite test alone would let a
  // quick second press start the opening again.
  if (opening.running()) return;
  if (sprite_index == world().sprite("spr_cattoy_door1")) {
    play_ui_sound("snd_openpaper2");
    closeup_remark(&Globals::hidetext4, 4);
    opening.start(*this, kDoorOpening, kOpeningAlarm);
  } else if (sprite_index == world().sprite("spr_cattoy_door4")) {
    closeup_remark(&Globals::hidetext4, 5 + clicked.v);
    alarm_[kRemarkAlarm] = 2;
  }
}

void obj_cattoy_door::alarm(int n) {
  // The cue player sees the alarm first and keeps its own; the remark alarm falls through and
  // switches between keys 5 and 6.
  if (opening.alarm(*this, n)) return;
  if (n == kRemarkAlarm) next_remark(clicked, 1);
}

}  // namespace nyla::game
