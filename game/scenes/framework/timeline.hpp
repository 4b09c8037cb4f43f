#pragma once
// A room's timed sequence as one placed object that is its row: it plays the row's cue list
// from its creation, on its alarm 0. NYLA_ROWS(timeline, kArrival) registers one per row.
#include <vector>

#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"

namespace nyla::game {

struct TimelineRow {
  const char* object = "";
  double x = 0, y = 0;  // where its room places it
  std::vector<Cue> cues{};
};

struct timeline : Instance {
  NYLA_OBJECT(timeline, Instance)
  CuePlayer cues;
  void create() override;
  void alarm(int n) override;
};

}  // namespace nyla::game
