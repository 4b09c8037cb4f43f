#pragma once
// Shared by the runtime's tests: a game whose rooms a test writes itself, and an event log.
#include <functional>
#include <string>
#include <vector>

#include "engine/world/object_def.hpp"
#include "harness/harness.hpp"

namespace nyla::test {

inline std::vector<std::string>& events() {
  static std::vector<std::string> log;
  return log;
}
inline void note(std::string e) { events().push_back(std::move(e)); }

class TestGame final : public GameModule {
 public:
  std::function<std::vector<RoomDef>()> rooms;
  void install(World& w, const std::filesystem::path&) override { w.set_rooms(rooms()); }
  int first_room() const override { return 0; }
  std::string save_file() const override { return "test.ini"; }
  void add_assets(SpriteTable& sprites, SoundTable& sounds, PathTable& paths) override {
    // 32 x 32, origin at the centre; a 4-frame strip for animation.
    sprites.add(SpriteInfo{"spr_box", 4, 32, 32, 16, 16, 0, 0, 31, 31});
    sprites.add(SpriteInfo{"spr_other", 1, 10, 20, 0, 0, 2, 0, 7, 19});
    sounds.add(SoundInfo{"snd_beep", SoundKind::Effect, 1.0});
    paths.add(PathInfo{"path_line", false, false, 4, {{0, 0, 100}, {100, 0, 100}}});
  }
};

inline RoomDef room(int code, std::string name, std::vector<Placement> placed = {}) {
  RoomDef r;
  r.code = code;
  r.name = std::move(name);
  r.instances = std::move(placed);
  return r;
}

// A harness whose rooms are the given ones; room 0 is entered at once.
inline std::unique_ptr<Harness> start(std::function<std::vector<RoomDef>()> rooms) {
  events().clear();
  auto game = std::make_shared<TestGame>();
  game->rooms = std::move(rooms);
  Harness::Options o;
  o.game = game;
  auto h = std::make_unique<Harness>(o);
  h->room("0");
  return h;
}

}  // namespace nyla::test
