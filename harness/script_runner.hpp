#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/renderer.hpp"
#include "engine/services/system.hpp"

namespace nyla {

class GameModule;
class Harness;

struct ScriptOptions {
  std::optional<std::uint64_t> seed;
  std::filesystem::path save_dir;  // empty: a temporary one
  // A real window instead of the recorder (see Harness::Options).
  Renderer* real_renderer = nullptr;
  Display* real_display = nullptr;
  ImageLoader* real_images = nullptr;
  bool achievements_on_disk = false;
  std::function<void(Harness&)> after_frame;  // see Harness::Options
};

// Runs a scenario, one command a line (see README). Returns 0 when every expectation
// held, 1 with the failing line and what it saw written to err, 2 when the script itself is bad.
int run_script(const std::filesystem::path& file, const ScriptOptions& options, std::ostream& out,
               std::ostream& err);
int run_script_text(const std::string& text, const std::string& name, const ScriptOptions& options,
                    std::ostream& out, std::ostream& err);
// The same on the caller's harness, which keeps the game where the script left it (the
// benchmarks play on from there); `game` lines are refused, the harness has its game.
int run_script_text(const std::string& text, const std::string& name, Harness& harness, std::ostream& out,
                    std::ostream& err);

// The games a scenario's first line can name (`game NAME`). "nyla", the game itself, is always
// there; test programs add their own worlds.
using GameFactory = std::shared_ptr<GameModule> (*)();
void register_script_game(std::string_view name, GameFactory make);

}  // namespace nyla
