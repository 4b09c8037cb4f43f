#pragma once
// The machine room: Dadera's own room beside the long room, with the machine whose panel the
// wrench opens, the battery arm behind its hatch, the valve and the robot arm, the lift up to
// the deck, and the mechanical rabbit of insane mode. What the room's files share.
#include <utility>
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"

namespace nyla::game {

// The room's controller: the arrival scene while Dadera hides here (`pc` 23), the cat taken
// away at 24, the red alert at 25, the ride down from the deck, the world's mode, the view of
// the machine, the door's fall and the rabbit's achievement.
struct obj_hissromsave : scene_controller {
  NYLA_OBJECT(obj_hissromsave, scene_controller)
  obj_hissromsave() : scene_controller(Rm::gardhissrom) {}
  Real el_enter = 0;   // 1 once the ride down from the deck has begun in this visit
  Real carrotter = 0;  // carrots the mechanical rabbit has eaten in this visit

  void alarm(int n) override;
  void step() override;
  void room_end() override;
  NYLA_FIELDS(el_enter, carrotter)

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void world_mode(bool insane) override;

 private:
  void machine_view();
  void door_falls();
  void arrival_from_deck();
};

// The side door to the long room: open while `openattic` is 20 when it is made; Dadera's
// leaving asks it to close.
struct obj_hisrum_sideD : Instance {
  NYLA_OBJECT(obj_hisrum_sideD, Instance)
  void create() override;
  void alarm(int n) override;
  bool shows_open() const { return image_index >= image_number() - 1; }
  // Plays its closing `frames` frames from now.
  void close_in(int frames) { alarm_[0] = frames; }
};

// Dadera has taken the cat (`pc` 24 on): the room's hot spots give their later answers, by
// their second state.
bool later();
int by_pc();

// The girl has reached the little rabbit while Dadera hides: he comes out.
void rabbit_reached();

// --- the lift and the arms ------------------------------------------------------------------

// The lift platform in its shaft at the left of the room. Sent up empty it blocks the shaft
// for walking until it is back at the bottom.
struct obj_hisrum_hiss : Instance {
  NYLA_OBJECT(obj_hisrum_hiss, Instance)
  Real yy = 251;       // its y at the bottom
  Real maxospd = 6;    // pixels a frame
  Real moving = 2;     // 2 resting at the bottom, -1 rising, -2 resting at the top, 1 sinking
  Real player_on = 0;  // 1 while the girl rides it
  Real inst = -1;      // the blocker made while it is away without the girl

  void create() override;
  void step() override;
  NYLA_FIELDS(yy, maxospd, moving, player_on, inst)

 private:
  void block_shaft();
  void free_shaft();
  void come_to_rest(double state);
  std::vector<std::pair<int, int>> blocked_;  // the cells the blocker blocked, and only those
};
// The platform's states.
inline constexpr double kLiftDown = 2, kLiftRising = -1, kLiftUp = -2, kLiftSinking = 1;
// Where the girl stands on the platform when it is down.
inline constexpr double kOnLiftX = 224, kOnLiftY = 288;

// The robot arm (`obj_hisrum_rowoarm`) that the valve moves up and down; alarm 0 plays its
// press.
struct robot_arm : scene_spot {
  NYLA_OBJECT(robot_arm, scene_spot)
  Real movin = -8;  // -8 just created, -2 resting up, 1 moving down, 2 resting down, -1 moving up
  Real dest_y1 = 112, dest_y2 = 196;
  Real spd = 3;
  Real once = 0;  // 1 once the move's sound has played

  void create() override;
  void alarm(int n) override;
  void step() override;
  bool takes_press() const override;
  bool shows_label() const override;
  std::pair<double, double> eye_point() const override;
  void fields(FieldVisitor& v) override;
  // Its press, asked by the arm button: one frame from now.
  void start_press() { alarm_[0] = 1; }

 private:
  void move();
  void pressed();
};

// The hatch in front of the battery arm: alarm 0 opens it, alarm 1 closes it.
struct obj_hisrum_fgLucka : Instance {
  NYLA_OBJECT(obj_hisrum_fgLucka, Instance)
  Real spd = 2;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void open_in(int frames) { alarm_[0] = frames; }
  void close_in(int frames) { alarm_[1] = frames; }
  NYLA_FIELDS(spd)
};

// The arm that hands out the battery (`obj_hisrum_watarm`): alarm 0 brings it out, alarm 1
// takes it back in.
struct battery_arm : scene_spot {
  NYLA_OBJECT(battery_arm, scene_spot)
  Real gogo = 0;      // 1 while it is out and its time runs
  Real myTima = 150;  // frames left out
  Real spd = 4;

  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  bool takes_press() const override;
  bool shows_label() const override;
  void answer() override;
  void fields(FieldVisitor& v) override;
  bool fully_out() const { return image_index >= image_number() - 1; }
  // Out with the battery for its time, beginning `frames` from now.
  void come_out_in(int frames) {
    gogo = 1;
    alarm_[0] = frames;
  }
  // Back in next frame, unless its time runs.
  void call_back() { alarm_[1] = 1; }
};

// The valve (`obj_hisrum_valve`) that moves the robot arm once the machine has power.
struct lift_valve : scene_spot {
  NYLA_OBJECT(lift_valve, scene_spot)
  Real turn = 0;  // 1 from a powered use until the arm has arrived
  Real amount = 0, maxamount = 4;

  void create() override;
  void alarm(int n) override;
  bool takes_press() const override;
  bool shows_label() const override;
  bool arrival_waits() const override;
  void answer() override;
  void fields(FieldVisitor& v) override;
};

// The girl riding the platform, up (her ride to the deck) and down (her arrival from it).
struct lift_rider : Instance {
  NYLA_OBJECT(lift_rider, Instance)
  Real spd = 2;
  void create() override;
  void alarm(int n) override;
  NYLA_FIELDS(spd)
};
struct obj_nylahiss : lift_rider {
  NYLA_OBJECT(obj_nylahiss, lift_rider)
  void create() override;
  void alarm(int n) override;
};
struct obj_nylahiss_downstairs : lift_rider {
  NYLA_OBJECT(obj_nylahiss_downstairs, lift_rider)
};

// The room's light, brightening and dimming slowly at random.
struct obj_hisrum_ambience : Instance {
  NYLA_OBJECT(obj_hisrum_ambience, Instance)
  Real fade = 0;  // 0 choosing, 1 brightening, 2 dimming
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(fade)
};

// Puts the girl on the platform's rider: every girl object becomes an `obj_nylahiss`.
void girl_boards_lift();

// --- the machine panel --------------------------------------------------------------------

// A part of the panel's close-up. Each answers the pointer only where no part in front of it
// lies under it; the panel itself answers the rest of the close-up.
struct panel_part : Instance {
  NYLA_OBJECT(panel_part, Instance)
  void create() override;
  void step() override;
  // Whether it takes the pointer now (what lies behind the door waits for the door to go).
  virtual bool takes_pointer() const { return true; }
  // The pointer is over it and over no part in front of it.
  bool on_top() const;
  // Its hover label while it is on top.
  void hover(int label) const;

 protected:
  virtual bool fades_in() const { return true; }
};

// The panel door of the close-up; the room's controller starts its fall (`movit` 1).
struct obj_hisrum_panelDoor : panel_part {
  NYLA_OBJECT(obj_hisrum_panelDoor, panel_part)
  Real movit = 0;    // 1 falling
  Real mokka = 0;    // 1 once the fall's sound and thought have come
  Real clicked = 0;  // its two thoughts in turn
  void create() override;
  void step() override;
  void press(Button b) override;
  NYLA_FIELDS(movit, mokka, clicked)
};

// Opens the panel's close-up over its own dimmer; the purse stays, so the inventory opens in it.
void open_panel_closeup();
// The panel's close-up is open: the room's hot spots keep their labels off.
bool panel_open();
// Opens the close-up of one of the five number notes, made at the note's place.
void open_number_note(double x, double y, int note);

}  // namespace nyla::game
