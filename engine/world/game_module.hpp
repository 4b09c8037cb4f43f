#pragma once
#include <filesystem>
#include <string>

#include "engine/assets/asset_tables.hpp"

namespace nyla {

class World;

// What the runtime needs to know of a game: how to install it into a world and where it starts.
class GameModule {
 public:
  virtual ~GameModule() = default;
  // Rooms, globals and settings; save_dir holds the game's files.
  virtual void install(World& w, const std::filesystem::path& save_dir) = 0;
  virtual int first_room() const = 0;
  // The settings and progress file's name inside the save directory ("" none).
  virtual std::string save_file() const { return {}; }
  // Done before a run that starts directly in a later room (tests, scripts): what the
  // first room would have read and set up.
  virtual void prepare_direct_start(World& w) {}
  // Rows a game adds to the loaded tables before its world is made (test fixtures).
  virtual void add_assets(SpriteTable& sprites, SoundTable& sounds, PathTable& paths) {}
};

}  // namespace nyla
