// A scenario played in the window keeps its achievements where the game does: in
// achievements.txt of its save folder, which the same condition then reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/script_runner.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace nyla {
namespace {

namespace fs = std::filesystem;

TEST(ScriptInWindow, AchievementsGoToTheSaveFoldersFile) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  std::string error;
  auto platform = SdlPlatform::create({}, &error);
  ASSERT_TRUE(platform) << error;
  const fs::path dir = fs::path(::testing::TempDir()) / "nyla_window_achievements";
  fs::remove_all(dir);
  ScriptOptions o;
  o.save_dir = dir;
  o.real_renderer = &platform->renderer();
  o.real_display = &platform->display();
  o.real_images = &platform->images();
  o.achievements_on_disk = true;
  std::ostringstream out, err;
  ASSERT_EQ(run_script(fs::path(NYLA_SOURCE_DIR) / "tests/scripts/fixture_achievement.nyla", o, out, err), 0)
      << err.str();
  std::ifstream in(dir / "achievements.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "ACH_FIXTURE\n");
}

}  // namespace
}  // namespace nyla
