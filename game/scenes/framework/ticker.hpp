#pragma once
// Pictures with a loop of their own (a cogwheel turning, a lamp flashing, a whisper now and
// then): one row each. Every tick the row's action runs and says in how many frames the next
// tick comes; 0 or less stops the loop until start_ticking() starts it again.
//   {.object = "obj_itshipout_cog1", .defaults = {.sprite = "spr_itshipout_cog1", .depth = 17},
//    .every = 3, .tick = [](Instance& cog) { cog.image_angle += 4; return 3; }},
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct TickRow {
  const char* object = "";
  ObjectDefaults defaults{};
  int every = 0;             // frames to its first tick; 0: it waits for start_ticking()
  int (*first)() = nullptr;  // the first tick's frames drawn anew each time, over `every`
  void (*on_create)(Instance& self) = nullptr;
  int (*tick)(Instance& self) = nullptr;  // frames to the next tick; 0 or less: it stops
  double x = 0, y = 0;                    // where its room places it
};

struct ticker : Instance {
  NYLA_OBJECT(ticker, Instance)
  // A loop with behaviour of its own names its row itself.
  virtual const TickRow* tick_row() const { return row<TickRow>(); }
  void create() override;
  void alarm(int n) override;
  // The next tick `frames` from now (again, or for the first time).
  void start_ticking(int frames);
};

// Starts the loop of every instance of the object (descendants included) `frames` from now.
void start_ticking(const char* object, int frames);

}  // namespace nyla::game
