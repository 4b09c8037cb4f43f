/*
 * Connects the game to the engine: the runtime gets a NylaGame from make_game(), and install()
 * gives a World its globals, save folder, rooms and painters.
 */
#include "game/core/game.hpp"

#include "engine/world/world.hpp"
#include "game/core/boot.hpp"
#include "game/core/globals.hpp"
#include "game/core/rooms.hpp"
#include "game/core/save.hpp"
#include "game/interface/placeholder_labels.hpp"

namespace nyla::game {

namespace {

class NylaGame final : public GameModule {
 public:
  // Real::epsilon is left alone: the main menu sets the game's tolerance.
  void install(World& w, const std::filesystem::path& save_dir) override {
    // Assigning into `g` resets the values but keeps each member's address, so the pointers that
    // register_globals() hands out stay valid across runs.
    g = Globals{};
    register_globals(w);
    set_save_dir(save_dir);
    w.set_rooms(make_rooms(w));
    w.set_room_painters({.backdrop = paint_backdrop, .over = paint_over, .front = paint_front});
  }
  int first_room() const override { return 0; }
  std::string save_file() const override { return std::string(kSaveFile); }
  void prepare_direct_start(World&) override { game::prepare_direct_start(); }
};

}  // namespace

std::shared_ptr<GameModule> make_game() { return std::make_shared<NylaGame>(); }

}  // namespace nyla::game
