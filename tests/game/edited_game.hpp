/*
 * Wraps the real game in a module that installs it as usual, then hands its room list to a test's
 * callback and puts the changed list back into the world. A test passes the callback to one of the
 * two edited() functions and gets harness options that start this game.
 */
#pragma once
// The game with its rooms changed by a test: fixture rooms added, or a fixture object in
// place of a placed one.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/game_module.hpp"
#include "engine/world/world.hpp"
#include "game/core/game.hpp"
#include "harness/harness.hpp"

namespace nyla::game::test {

using RoomEdit = std::function<void(const World&, std::vector<RoomDef>&)>;

class EditedGame final : public GameModule {
 public:
  explicit EditedGame(RoomEdit edit) : game_(make_game()), edit_(std::move(edit)) {}
  void install(World& w, const std::filesystem::path& dir) override {
    game_->install(w, dir);
    // The edit works on this local list, so the world sees no change until set_rooms takes it.
    std::vector<RoomDef> rooms = w.rooms();
    edit_(w, rooms);
    w.set_rooms(std::move(rooms));
  }
  int first_room() const override { return game_->first_room(); }
  std::string save_file() const override { return game_->save_file(); }
  void prepare_direct_start(World& w) override { game_->prepare_direct_start(w); }
  void add_assets(SpriteTable& s, SoundTable& a, PathTable& p) override { game_->add_assets(s, a, p); }

 private:
  std::shared_ptr<GameModule> game_;
  RoomEdit edit_;
};

inline Harness::Options edited(RoomEdit edit) {
  Harness::Options o;
  o.game = std::make_shared<EditedGame>(std::move(edit));
  return o;
}

// For edits that need no world. Which overload a lambda selects follows from whether it takes one
// argument or two.
inline Harness::Options edited(std::function<void(std::vector<RoomDef>&)> edit) {
  return edited([edit = std::move(edit)](const World&, std::vector<RoomDef>& rooms) { edit(rooms); });
}

}  // namespace nyla::game::test
