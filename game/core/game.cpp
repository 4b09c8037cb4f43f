#include "game/core/game.hpp"

#include "engine/world/world.hpp"
#include "game/core/globals.hpp"

namespace nyla::game {

namespace {

class NylaGame final : public GameModule {
 public:
  void install(World& w, const std::filesystem::path& save_dir) override {
    save_dir_ = save_dir;
    g = Globals{};
    register_globals(w);
    RoomDef first;
    first.code = 0;
    first.name = "ini_room";
    w.set_rooms({first});
  }
  int first_room() const override { return 0; }
  std::string save_file() const override { return "savedata4.ini"; }

 private:
  std::filesystem::path save_dir_;
};

}  // namespace

std::shared_ptr<GameModule> make_game() { return std::make_shared<NylaGame>(); }

}  // namespace nyla::game
