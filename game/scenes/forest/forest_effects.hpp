#pragma once
// What the forest rooms share: the runaway pill that leads the girl from clearing to
// clearing, and the red layers that insane mode lays over the clearings.
#include "engine/world/cues.hpp"
#include "engine/world/object_def.hpp"
#include "game/core/effects.hpp"
#include "game/core/room_content.hpp"
#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/scene_spot.hpp"
#include "game/scenes/framework/scenery.hpp"
#include "game/scenes/framework/walk.hpp"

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

// The four red layers of the clearings' insane mode, as a scenery list names them.
#define NYLA_RED_LAYERS "obj_redsky", "obj_ch2red_ground", "obj_ch2red_veins", "obj_ch2red_veinlight"

// The red layers as a clearing places them first: the sky, the ground and the veins, and the
// pulsing light unless the room places it later.
std::vector<Placed> red_layers(bool light = true, std::function<void(Instance&)> light_creation = {});
// A forest clearing's room row: outdoors, with the forest's music.
RoomContent clearing(RoomContent c);

// --- the runaway pill -----------------------------------------------------------------

// Waits in the port, moose and net trap clearings; when the girl reaches it, it runs off
// and the story moves on. Its stand point and what it writes depend on the room.
struct obj_duotinechase : scene_spot {
  NYLA_OBJECT(obj_duotinechase, scene_spot)
  Real spd = 2;     // frames per image while it runs
  Real katten = 0;  // net trap clearing: 0 waiting, 1 reached, 2 the cat in place
  const HotspotDef& def() const override;
  void create() override;
  void alarm(int n) override;
  void step() override;
  NYLA_FIELDS(spd, katten)

 private:
  CuePlayer run_;  // its run off, once the girl has reached it
  void depth_against_girl_and_cat();
  void arrive_here();
};

}  // namespace nyla::game
