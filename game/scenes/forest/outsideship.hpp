#pragma once
// Outside the ship: the room controller and what its scenes share. The ship's exterior is in
// outsideship_ship.cpp, Dadera in outsideship_dadera.cpp, the boarding, the departure and the
// insane-mode creature in outsideship_departure.cpp.
#include <array>
#include <iterator>
#include <span>

#include "game/scenes/framework/scene_actions.hpp"
#include "game/scenes/framework/scene_controller.hpp"
#include "game/scenes/framework/walk.hpp"

namespace nyla::game {

// Ship sounds that loop while the ship stands there, sane.
inline constexpr const char* kShipLoops[] = {"snd_cog_bigfirst", "snd_cogshop", "snd_shipoutside"};

// Its actor variable (`dadera`) follows Dadera's current actor, which the conversation swaps.
struct obj_outsideshipsave : scene_controller {
  NYLA_OBJECT(obj_outsideshipsave, scene_controller)
  obj_outsideshipsave() : scene_controller(Rm::outsideship) {}
  Real clicked = 0;  // 0: his next repeat line is 25, 1: it is 27

  NYLA_FIELDS(clicked)

 protected:
  const SceneRow& scene() const override;
  void story_entry() override;
  void world_mode(bool insane) override;

 private:
  // The ship's loops, found by name once: the world's sound table stands for its life.
  std::span<const SoundId> ship_loops();
  std::array<SoundId, std::size(kShipLoops)> loops_{};
  bool loops_found_ = false;
};

// The door's.
inline constexpr int kDoorOpenAlarm = 5, kDoorCloseAlarm = 6;
// Where the girl stands before the ship's door.
inline constexpr double kShipDoorX = 350, kShipDoorY = 375;

// --- shared by the room's scenes ----------------------------------------------------------
namespace outside {

// The door's current frame counts as open only at its last one.
bool door_fully_open();
// The door starts to open, or to close, so many frames from now.
void door_opens(int frames);
void door_closes(int frames);

}  // namespace outside
}  // namespace nyla::game
