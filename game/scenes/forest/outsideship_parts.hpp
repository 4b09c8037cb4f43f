#pragma once
// The objects of the room outside the ship.
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/core/room_content.hpp"
#include "game/scenes/forest/forest_effects.hpp"
#include "game/scenes/framework/ticker.hpp"

namespace nyla::game {

// --- the arrival and insane-mode scenery (outsideship.cpp) --------------------------------

struct obj_outsideship_nylawalk : Instance {
  NYLA_OBJECT(obj_outsideship_nylawalk, Instance)
  PathId mypath = kNone;
  void create() override;
  void path_end() override;
  void room_end() override;
  void cleanup() override;
};

struct obj_lucis_smallball : Instance {
  NYLA_OBJECT(obj_lucis_smallball, Instance)
};

// Whispers around the girl while she is insane.
struct obj_outship_bg : ticker {
  NYLA_OBJECT(obj_outship_bg, ticker)
  Real once = 0;  // 1 while a whisper series is armed
  const TickRow* tick_row() const override;
  void step() override;
  NYLA_FIELDS(once)
};

// --- the ship (outsideship_ship.cpp) -------------------------------------------------------

// The parent of the ship's pictures and moving parts: insane mode switches them all at once.
struct ship_parent : ticker {
  NYLA_OBJECT(ship_parent, ticker)
  const TickRow* tick_row() const override { return nullptr; }
};
// A moving part of the ship with a loop of its own (a cogwheel, a lamp, the eye, the bird):
// one row each.
struct ship_part : ship_parent {
  NYLA_OBJECT(ship_part, ship_parent)
  Real state = 0, lit = 0, rest = 0;
  const TickRow* tick_row() const override { return row<TickRow>(); }
  NYLA_FIELDS(state, lit, rest)
};

// Pictures of the ship that only stand there.
struct ShipPicture {
  const char* object = "";
  ObjectDefaults defaults{};
  double x = 0, y = 0;
};

// The horn: only its press is limited to sane mode; its label, eye and arrival act in both.
struct ship_horn : scene_spot {
  NYLA_OBJECT(ship_horn, scene_spot)
  bool takes_press() const override;
};
// The lever: every arrival, with an item or without, ends in the girl's pull.
struct ship_lever : scene_spot {
  NYLA_OBJECT(ship_lever, scene_spot)
  void answer() override;
  void alarm(int n) override;
};
// The door: only the fully open door lets her in.
struct ship_door : scene_spot {
  NYLA_OBJECT(ship_door, scene_spot)
  Real spd = 3;
  // Its next frame toward open (kDoorOpenAlarm) or shut (kDoorCloseAlarm), `frames` on.
  void move_in(int way, int frames) { alarm_[way] = frames; }
  void create() override;
  void answer() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(spd)
};

// The lever's arm: swings down, asks the door to move, swings back up.
struct obj_itshipout_spak2 : ship_parent {
  NYLA_OBJECT(obj_itshipout_spak2, ship_parent)
  Real pullah = 0;  // 0 at rest, 1 swinging down, -1 swinging back up
  void create() override;
  void step() override;
  NYLA_FIELDS(pullah)
};

// --- Dadera (outsideship_dadera.cpp) ----------------------------------------------------

// Dadera's actors that carry his hot spot: standing idle, and the two of his repair loop.
struct dadera_spot : scene_spot {
  NYLA_OBJECT(dadera_spot, scene_spot)
  Real spd = 3;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void answer() override;
  NYLA_FIELDS(spd)

 protected:
  // One step of its picture; the frames to the next one (0: none).
  virtual int play() { return 0; }
  bool at_repair() const;
  int course_ = 0;
};
struct obj_oshipward_blink : dadera_spot {
  NYLA_OBJECT(obj_oshipward_blink, dadera_spot)
  const HotspotDef& def() const override;
  void create() override;

 protected:
  int play() override;
};
// The two of his repair loop: one hot spot at the repair place, his picture turned.
struct dadera_repairs : dadera_spot {
  NYLA_OBJECT(dadera_repairs, dadera_spot)
  const HotspotDef& def() const override;
  void create() override;
};
struct obj_oshipward_fixship : dadera_repairs {
  NYLA_OBJECT(obj_oshipward_fixship, dadera_repairs)

 protected:
  int play() override;
};
struct obj_oshipward_hitship : dadera_repairs {
  NYLA_OBJECT(obj_oshipward_hitship, dadera_repairs)

 protected:
  int play() override;
};

// His talking pictures that the conversation swaps in (talk1, a gesture, is a figure row).
struct obj_oshipward_talk2 : Instance {
  NYLA_OBJECT(obj_oshipward_talk2, Instance)
};
struct obj_oshipward_talk3 : Instance {
  NYLA_OBJECT(obj_oshipward_talk3, Instance)
};

// Dadera walking along a path of his own: to the repair place, to the door, into the ship.
struct dadera_walker : Instance {
  NYLA_OBJECT(dadera_walker, Instance)
  PathId itpath = kNone;
  void create() override;
  void step() override;
  void path_end() override;
  void room_end() override;
  void cleanup() override;

 protected:
  virtual void start() {}
  virtual void arrived() {}
};
struct obj_oshipward_walkship : dadera_walker {
  NYLA_OBJECT(obj_oshipward_walkship, dadera_walker)
 protected:
  void start() override;
  void arrived() override;
};
struct obj_daderashipwalk : dadera_walker {
  NYLA_OBJECT(obj_daderashipwalk, dadera_walker)
 protected:
  void start() override;
  void arrived() override;
};
struct obj_daderashipwalk2 : dadera_walker {
  NYLA_OBJECT(obj_daderashipwalk2, dadera_walker)
  void step() override;

 protected:
  void start() override;
};

// An item shown close while the screen dims, then flown off to its place.
struct item_flyer : Instance {
  NYLA_OBJECT(item_flyer, Instance)
  PathId mypath = kNone;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void cleanup() override;

 protected:
  virtual void flown() {}
};
struct obj_itbucketget : item_flyer {
  NYLA_OBJECT(obj_itbucketget, item_flyer)
  void create() override;

 protected:
  void flown() override;
};
struct obj_itpillsget : item_flyer {
  NYLA_OBJECT(obj_itpillsget, item_flyer)
  void create() override;

 protected:
  void flown() override;
};

// --- the boarding, the departure and the creature (outsideship_departure.cpp) ---------------

struct obj_nylashipwalk : Instance {
  NYLA_OBJECT(obj_nylashipwalk, Instance)
  PathId mypath = kNone;
  void create() override;
  void step() override;
  void path_end() override;
  void alarm(int n) override;
  void room_end() override;
  void cleanup() override;
};
// The girl and the cat boarding: from the doorway into the ship, fading out from the start;
// once nothing of them shows, boarded().
struct ship_boarder : Instance {
  NYLA_OBJECT(ship_boarder, Instance)
  PathId mypath = kNone;
  void step() override;
  void room_end() override;
  void cleanup() override;

 protected:
  void board(double speed);
  virtual void boarded() {}
};
struct obj_nylagetinship : ship_boarder {
  NYLA_OBJECT(obj_nylagetinship, ship_boarder)
  void create() override;

 protected:
  void boarded() override;
};
struct obj_midwalkship : ship_boarder {
  NYLA_OBJECT(obj_midwalkship, ship_boarder)
  void create() override;
  void step() override;

 protected:
  void boarded() override;
};

// A puff of smoke: plays its picture, then drifts and fades, and starts the next puff.
struct obj_c4ship_smoke : ticker {
  NYLA_OBJECT(obj_c4ship_smoke, ticker)
  Real fade = 0, fade_spd = 0.1, once = 0, up = 1, spd = 3;
  const TickRow* tick_row() const override;
  void create() override;
  void step() override;
  NYLA_FIELDS(fade, fade_spd, once, up, spd)
};
// The ship lifting off: its own pictures give way to this one.
struct obj_shipgoodbye : ticker {
  NYLA_OBJECT(obj_shipgoodbye, ticker)
  Real spd = 3, flown = 0;
  const TickRow* tick_row() const override;
  void create() override;
  NYLA_FIELDS(spd)
};

std::vector<Placed> creature_placements();

}  // namespace nyla::game
