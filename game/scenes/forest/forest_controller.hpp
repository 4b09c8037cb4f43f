#pragma once
// The forest rooms' controllers: the room-controller pattern and what the five rooms share,
// each room told by one row: its insane-mode scenery, its dust and ghosts, its pill-bottle
// rule, its actor variable and its sound loops.
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/core/room_controller.hpp"

namespace nyla::game {

enum class DustAt { None, BeforeLoad, AfterEntryWrites };
enum class BottleRule {
  WhilePills,    // hidden while the girl does not hold her pills (`haspills` not 1)
  FromHandOver,  // hidden up to `secondplay` 13, shown from 14 on
};
// Stands in a scenery list for the object in the actor variable.
inline constexpr const char* kCurrentActor = "(the current actor)";

struct ForestRoom {
  // Switched every step: activated while insane and deactivated while sane, or the reverse;
  // nothing while a pill's change is under way.
  std::vector<const char*> insane_only{};
  std::vector<const char*> sane_only{};
  DustAt dust = DustAt::BeforeLoad;
  int ghost_alarm = -1;  // the ghost spawner's alarm; -1 none
  int ghost_first = 10;  // frames to its first check
  BottleRule bottle = BottleRule::WhilePills;
  bool writes_cat_mode_first = false;  // `kisulin` 1 before the load, which replaces it
  // The actor variable follows the first of these that exists (the last in the list wins).
  std::vector<const char*> actors{};
  double cat_turn = -1;  // alarm 1 after a frame turns the cat this way; -1: never armed
  std::vector<const char*> loops_stopped_at_end{};
};

struct forest_controller : room_controller {
  NYLA_OBJECT(forest_controller, room_controller)
  forest_controller() = default;
  // The object of the actor's current figure (0: none found yet).
  int actor = 0;

  void create() override;
  void alarm(int n) override;
  void step() override;
  void room_end() override;

 protected:
  explicit forest_controller(Rm code) : room_controller(code) {}
  virtual const ForestRoom& forest() const;
  // After the load (the room's story writes) and after the dust that follows them.
  void entry_writes() override;
  virtual void story_entry() {}
  // Each step while the world is settled: `insane` true while insane, false while sane.
  virtual void world_mode(bool insane) {}
  // Each step, last: the exit arrows the story has not opened yet.
  virtual void arrows() {}

 private:
  void switch_scenery();
  void follow_actor();
  void spawn_ghost();
};

// The four red layers of the clearings' insane mode.
#define NYLA_RED_LAYERS "obj_redsky", "obj_ch2red_ground", "obj_ch2red_veins", "obj_ch2red_veinlight"

// Alpha 1 shows an exit arrow and makes it pressable, 0 hides it.
void show_arrow(const char* arrow, bool shown);

}  // namespace nyla::game
