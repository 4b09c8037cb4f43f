#pragma once
// An item the girl is given, shown large in the middle of the dimmed room, then flown off
// toward the inventory's corner, fading from half its way on; as it is gone the screen is
// the room's again and the row's hook hands the item over.
//   const FlyerRow kShovel[] = {{.object = "obj_getshovel", .defaults = {.sprite = "spr_getshovel"},
//                                .sound = "snd_pickupstuff", .flown = shovel_given}};
//   NYLA_ROWS(flyer, kShovel)
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct FlyerRow {
  const char* object = "";
  ObjectDefaults defaults{.depth = -400};
  const char* sound = nullptr;   // as it shows, while sounds are on
  double to_x = 28, to_y = 420;  // where it flies
  double speed = 12;
  int shown = 30;             // frames it stands before it flies
  void (*flown)() = nullptr;  // as it is gone
};

struct flyer : Instance {
  NYLA_OBJECT(flyer, Instance)
  PathId mypath = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void cleanup() override;
};

}  // namespace nyla::game
