#pragma once
// Outside the ship: the room controller and what its scenes share. The ship's exterior is in
// outsideship_ship.cpp, Dadera in outsideship_dadera.cpp, the boarding, the departure and the
// insane-mode creature in outsideship_departure.cpp.
#include <initializer_list>
#include <string_view>

#include "engine/world/cues.hpp"
#include "game/scenes/forest/forest_actor.hpp"
#include "game/scenes/forest/forest_controller.hpp"

namespace nyla::game {

// Its actor variable (`dadera`) follows Dadera's current actor, which the conversation swaps.
struct obj_outsideshipsave : forest_controller {
  NYLA_OBJECT(obj_outsideshipsave, forest_controller)
  obj_outsideshipsave() : forest_controller(Rm::outsideship) {}
  Real clicked = 0;  // 0: his next repeat line is 25, 1: it is 27
  CuePlayer scene;   // the arrival, then the departure

  void alarm(int n) override;
  void fields(FieldVisitor& v) override;

 protected:
  const ForestRoom& forest() const override;
  void story_entry() override;
  void world_mode(bool insane) override;
};

// The controller's alarms that the scenes arm.
inline constexpr int kFirstLineAlarm = 6, kDaderaInAlarm = 8, kDepartureAlarm = 9;
// The door's.
inline constexpr int kDoorOpenAlarm = 5, kDoorCloseAlarm = 6;

// Ship sounds that loop while the ship stands there, sane.
inline constexpr const char* kShipLoops[] = {"snd_cog_bigfirst", "snd_cogshop", "snd_shipoutside"};

// --- shared by the room's scenes ----------------------------------------------------------
namespace outside {

struct Point2 {
  double x, y, speed = 100;  // speed: percent of the path's speed on the leg towards it
};
// An open path from the instance's place through the points, followed at `spd`; the path is
// kept in `owned` and given back with release_path().
void walk_path(Instance& who, PathId& owned, std::initializer_list<Point2> points, double spd);
// Every instance of `from` becomes a new `next` at its place.
void replace_all(std::string_view from, std::string_view next);
void replace_all(ObjectId from, std::string_view next);

// The door's current frame counts as open only at its last one.
bool door_fully_open();
void set_door_alarm(int alarm, int frames);

}  // namespace outside
}  // namespace nyla::game
