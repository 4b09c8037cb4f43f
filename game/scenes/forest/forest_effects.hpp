#pragma once
// What the forest rooms share: the flying ghosts of insane mode, the runaway pill that leads
// the girl from clearing to clearing, the drifting dust motes, the berry plants and the
// strands of Ziri's hair, and the red layers that insane mode lays over the clearings.
#include <string_view>
#include <vector>

#include "engine/world/object_def.hpp"
#include "game/core/effects.hpp"
#include "game/interface/hotspot.hpp"

namespace nyla::game {

// --- insane-mode layers ---------------------------------------------------------------

// Placed pictures without behaviour; the room controller switches them with insane mode.
// Drawn as red covers, faint enough to see the clearing through them.
struct obj_ch2red_ground : red_cover {
  NYLA_OBJECT(obj_ch2red_ground, red_cover)
  void create() override { image_alpha = 0.45; }
};
struct obj_ch2red_veins : red_cover {
  NYLA_OBJECT(obj_ch2red_veins, red_cover)
  void create() override { image_alpha = 0.2; }
};

// --- flying ghosts --------------------------------------------------------------------

// Crosses the sky once along a path of its own, then goes.
struct obj_ch4_ziriRan : Instance {
  NYLA_OBJECT(obj_ch4_ziriRan, Instance)
  Real dirr = 1;  // 1 left to right, -1 right to left
  Real spd = 0;
  PathId mypath = kNone;
  void create() override;
  void step() override;
  void cleanup() override;
  NYLA_FIELDS(dirr, spd)
};
inline constexpr int kMostGhosts = 3;

// --- dust motes -----------------------------------------------------------------------

// Drifts toward a target that itself drifts, fades in and out and leaves a new mote behind.
struct obj_lucidust_port : Instance {
  NYLA_OBJECT(obj_lucidust_port, Instance)
  Real xx = 0, yy = 0;
  Real turn = 1;  // 1 leftward, 2 rightward
  Real fade = 0;  // 0 fading in, 1 fading out
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(xx, yy, turn, fade)
};
// Motes at random places within the box.
void spawn_dust(int n, double x1, double x2, double y1, double y2);
// The five motes a forest room starts with.
void spawn_room_dust();

// --- the forest's hot spots ------------------------------------------------------------

// Every forest hot spot takes presses under one guard: none behind the return-to-menu
// dialog, and an immediate one only with the inventory closed, the interface shown and no
// close-up open (a walking one still loses its eye to a press the scene refuses).
struct forest_spot : hotspot {
  NYLA_OBJECT(forest_spot, hotspot)
  bool takes_press() const override;
};
bool forest_press_free();

// --- the runaway pill -----------------------------------------------------------------

// Waits in the port, moose and net trap clearings; when the girl reaches it, it runs off
// and the story moves on. Its stand point and what it writes depend on the room.
struct obj_duotinechase : forest_spot {
  NYLA_OBJECT(obj_duotinechase, forest_spot)
  Real spd = 2;     // frames per image while it runs
  Real katten = 0;  // net trap clearing: 0 waiting, 1 reached, 2 the cat in place
  const HotspotDef& def() const override;
  void create() override;
  void alarm(int n) override;
  void step() override;
  void fields(FieldVisitor& v) override;

 private:
  void depth_against_girl_and_cat();
  void arrive_here();
};

// --- berry plants and the strands of Ziri's hair ----------------------------------------

// An immediate hot spot whose thoughts come in turn, each with its own pose; an item only
// draws a remark while the girl stands still.
struct CycleSpotRow {
  const char* object = "";
  ObjectDefaults defaults{};
  HotspotDef spot{};
  std::vector<PoseRequest> poses{};  // the pose of each thought, at once
};
struct cycle_spot : forest_spot {
  NYLA_OBJECT(cycle_spot, forest_spot)
  const HotspotDef& def() const override;
  void alarm(int n) override;
  void user_event(int n) override;
};

// --- the cat, seen from the scenes ----------------------------------------------------

// Creates a line of the cat's forest talk at (x, y) and writes its number.
void cat_talk_line(double x, double y, int line);
// Asks the cat to face right (0) or left (180) at its next begin step.
void cat_face(double direction);

}  // namespace nyla::game
