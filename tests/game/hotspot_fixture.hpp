#pragma once
// A test room for the interface: the girl's tracker (without the girl, so a test says where
// she stands), the inventory, the caption line and two fixture hot spots.
#include <memory>
#include <string>

#include "engine/world/api.hpp"
#include "game/core/game.hpp"
#include "game/core/globals.hpp"
#include "game/interface/hotspot.hpp"
#include "game/interface/inv.hpp"
#include "game/interface/text4.hpp"
#include "game/texts/captions/caption_families.hpp"
#include "harness/harness.hpp"

namespace nyla::game::test {

// Two hot spots that are only their rows:
// `fx_walkspot`, walk-to hot spot 5: stand point (400, 350), thought 42; takes the fire berry
// (85) with thought 43; with the tape (94) it takes nothing. Its box is 240 x 48 around
// (300, 200).
// `fx_nowspot`, an immediate hot spot with two thoughts in turn; its box is 240 x 48 around
// (650, 200).

// Placed before the tracker, which carries out pose requests as it steps: it notes every
// pose the girl was asked for.
struct fx_posespy : Instance {
  NYLA_OBJECT(fx_posespy, Instance)
  std::vector<std::string> asked;
  void step() override;
};

inline constexpr double kSpotX = 300, kSpotY = 200, kNowX = 650, kNowY = 200;
// `fx_hookspot`, walk-to hot spot 6 with the fixture's stand point and thought 42, whose
// hooks a test sets: its label, a held arrival, its eye point and its facing. Its box is
// 240 x 48 around (300, 100).
inline constexpr double kHookX = 300, kHookY = 100;
struct HookSettings {
  bool label = true, waits = false;
  double eye_x = 0, eye_y = 0, facing = 0;
};
HookSettings& hook_settings();
inline constexpr double kStandX = 400, kStandY = 350;

// The game with the rooms "fx_interface" and "fx_walk" (the port clearing with the girl,
// without its controller, with the walk-to spot) added, and a harness's options for it.
std::shared_ptr<GameModule> interface_game();
Harness::Options interface_options();

// A harness started in the test room, inventory closed, nothing showing, in a language.
struct InterfaceRoom {
  explicit InterfaceRoom(const std::string& language = "GER");
  Harness h;
  obj_text4& line() { return *the<obj_text4>(); }
  inv& items() { return *the<inv>(); }
  // Whether a pose was asked for since the last call.
  bool asked(std::string_view pose);
  // Where the tracker says the girl stands, and that she has stopped.
  void girl_at(double x, double y, bool stopped = true);
  // The texts drawn in the last frame on the interface layer; the sprites of one name.
  std::vector<DrawCall> gui_texts() const;
  std::vector<DrawCall> sprites_drawn(std::string_view sprite);
  // The first interface text drawn in the last frame ("" none).
  std::string caption() const;
};

// The text a table of the set holds for an id.
std::string table_text(CaptionFamily f, Lang l, long id);

}  // namespace nyla::game::test
