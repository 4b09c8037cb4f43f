#pragma once
// The birthday party's actors with behaviour of their own; the rest are figure rows in
// itlongroom_party.cpp, and the talk's rows that swap them are in itlongroom_talk.cpp.
#include "engine/world/object_def.hpp"
#include "game/scenes/framework/figure.hpp"

namespace nyla::game {

// The small host in the doorway, after he has run out.
inline constexpr double kSmallHostX = 325, kSmallHostY = 252, kSmallHostScale = 0.75;

// The seated host at rest (`obj_itbirth_sitblink`).
struct seated_host : figure {
  NYLA_OBJECT(seated_host, figure)
  void key_press(Key k) override;
};

// The host sitting down with the girl, or getting up again to run out.
struct obj_itbirth_sitdown : Instance {
  NYLA_OBJECT(obj_itbirth_sitdown, Instance)
  void create() override;
  void alarm(int n) override;
  // The sit-down plays from the first picture, the getting up from the last one back.
  void sit_down();
  void get_up();
};

// The host running out (`obj_itbirth_run2`, `obj_itbirth_run3`).
struct running_host : figure {
  NYLA_OBJECT(running_host, figure)
  void step() override;
};

// The girl blowing the candles out.
struct obj_Bnyla_blows : Instance {
  NYLA_OBJECT(obj_Bnyla_blows, Instance)
  void create() override;
  void alarm(int n) override;
};

// The girl frightened by the blackout (`obj_Bnyla_Blowscared`): after her fright the shaking
// stops, then the host cries out.
struct scared_girl : figure {
  NYLA_OBJECT(scared_girl, figure)
  void alarm(int n) override;
};

// One of the girl's two walks at the party: from where she stands (or a start of its own)
// to its goal, growing or shrinking towards a size, and what its end brings.
struct PartyWalkRow {
  const char* object = "";
  ObjectDefaults defaults{};
  double from_x = -1, from_y = -1;  // -1: where it is created
  double to_x = 0, to_y = 0;
  bool mirrored = false;
  double size_from = 0;  // 0: the room's depth scale
  double size_to = 1;    // it grows or shrinks by steps towards this size
  void (*on_create)(Instance& self) = nullptr;
  void (*on_end)(Instance& self) = nullptr;
};

struct party_walk : Instance {
  NYLA_OBJECT(party_walk, Instance)
  Real spd = 2;   // frames between two size steps
  Real size = 1;  // its size now
  PathId mypath = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void cleanup() override;
  NYLA_FIELDS(spd, size)
};

}  // namespace nyla::game
