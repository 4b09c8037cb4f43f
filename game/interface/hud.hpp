#pragma once
// The HUD: the purse that opens and closes the inventory, the pill bottle that turns the
// world insane and back, and the two exit arrows. Placed in the playable rooms; each piece
// slides off the screen while something else owns it and acts on a press only while its
// alpha is exactly 1.
#include <span>

#include "engine/world/object_def.hpp"
#include "game/core/room_codes.hpp"

namespace nyla::game {

// A piece's slide: where it rests on and off the screen and how fast it gets there.
struct hud_piece : Instance {
  NYLA_OBJECT(hud_piece, Instance)
  Real home_x = 0, hidden_x = 0;  // taken at creation
  void step() override;
  NYLA_FIELDS(home_x, hidden_x)

 protected:
  virtual bool hides_with_inventory() const { return true; }
  virtual double out_step() const { return 0; }
  virtual double back_step() const { return 0; }
};

struct obj_hudpurse : hud_piece {
  NYLA_OBJECT(obj_hudpurse, hud_piece)
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;

 protected:
  bool hides_with_inventory() const override { return false; }
  double out_step() const override { return -8; }
  double back_step() const override { return 16; }

 private:
  SpriteId closed_picture_ = kNone, open_picture_ = kNone;  // found at its creation
};

struct obj_pillbottle : hud_piece {
  NYLA_OBJECT(obj_pillbottle, hud_piece)
  Real click = 0;    // 0 idle, 1 pill just taken, 3 taking effect, 2 insane reached
  Real scared = 0;   // the fright pose drawn for the change: 1 startled, 2 scared, 3 shun
  Real gugalin = 0;  // the change sound drawn: 1 or 2
  void create() override;
  void alarm(int n) override;
  void step() override;
  void press(Button b) override;
  NYLA_FIELDS(click, scared, gugalin)

 protected:
  double out_step() const override { return 8; }
  double back_step() const override { return -20; }

 private:
  void take_effect();
  void return_to_sane();
};

enum class ArrowSide { Left, Right };

// Leads to the neighbouring room of the current one, if the table names one.
struct exit_arrow : hud_piece {
  NYLA_OBJECT(exit_arrow, hud_piece)
  Real click = 0;  // 1 from 10 steps after creation
  void create() override;
  void alarm(int n) override;
  void press(Button b) override;
  NYLA_FIELDS(click)
  virtual ArrowSide side() const { return ArrowSide::Left; }
};

struct obj_eye_left : exit_arrow {
  NYLA_OBJECT(obj_eye_left, exit_arrow)
  void create() override;
  ArrowSide side() const override { return ArrowSide::Left; }

 protected:
  double out_step() const override { return -8; }
  double back_step() const override { return 8; }
};

struct obj_eye_right : exit_arrow {
  NYLA_OBJECT(obj_eye_right, exit_arrow)
  void create() override;
  ArrowSide side() const override { return ArrowSide::Right; }

 protected:
  double out_step() const override { return 8; }
  double back_step() const override { return -12; }
};

// Where each arrow of a room leads (Rm::none: nowhere), from the rooms' files.
struct ArrowRow {
  Rm room, left, right;
};
std::span<const ArrowRow> arrow_table();
Rm arrow_target(ArrowSide side, Rm room);

// In front of the room and of the inventory panel.
inline constexpr int kHudDepth = -9010;

// The pieces' places in a playable room.
inline constexpr double kPurseX = 8, kPurseY = 336;
inline constexpr double kBottleX = 750, kBottleY = 314;
inline constexpr double kLeftArrowX = 20, kRightArrowX = 760, kArrowY = 208;

}  // namespace nyla::game
