// Every object the game names is one the game has: the names given to a lookup by name, the
// "obj..." names of its tables, the rooms' placements and the figures' next states. The
// names of objects still being built elsewhere are the pending list (game/core/pending_objects.cpp);
// any other unknown name fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/world/object.hpp"
#include "game/core/object_names.hpp"
#include "game/scenes/framework/figure.hpp"
#include "tests/game/game_fixture.hpp"

namespace nyla::game {
namespace {

// Name -> where the game's sources first give it.
std::map<std::string, std::string> named_in_sources() {
  static const std::regex lookup(
      R"re(\b(object_named|exists_named|create_named|destroy_named|spawn|spawn_at|remove_all|become|each_of|fade_out_picture)\(\s*"([^"]+)")re");
  static const std::regex table_name(R"re("(obj[A-Za-z0-9_]*)")re");
  std::map<std::string, std::string> out;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(NYLA_SOURCE_DIR) + "/game")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".hpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string where = entry.path().filename().string() + ":" + std::to_string(n);
      for (std::sregex_iterator m(line.begin(), line.end(), lookup), end; m != end; ++m)
        out.emplace((*m)[2], where);
      for (std::sregex_iterator m(line.begin(), line.end(), table_name), end; m != end; ++m)
        out.emplace((*m)[1], where);
    }
  }
  return out;
}

bool known(const std::string& name) { return ObjectRegistry::get().find(name) != kNoObject; }

TEST(Names, EveryObjectTheSourcesNameExistsOrIsListedAsPending) {
  Harness h;
  const auto named = named_in_sources();
  ASSERT_GT(named.size(), 100u) << "the sources were not found";
  for (const auto& [name, where] : named)
    EXPECT_TRUE(known(name) || pending_objects().count(name)) << name << " at " << where;
}

// The list shrinks as rooms land: a listed name whose object exists would hide a misspelt lookup.
TEST(Names, APendingNameHasNoObjectYetAndItsLookupIsQuiet) {
  Harness h;
  std::vector<std::string> errors;
  set_log_sink([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Error) errors.emplace_back(m);
  });
  for (const std::string& name : pending_objects()) {
    EXPECT_FALSE(known(name)) << name << " exists now: take it off the pending list";
    EXPECT_FALSE(exists_named(name)) << name;
    EXPECT_EQ(object_named(name), kNoObject) << name;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Any other unknown name is still an error, once.
  EXPECT_EQ(object_named("obj_no_such_thing_here"), kNoObject);
  EXPECT_FALSE(exists_named("obj_no_such_thing_here"));
  set_log_sink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("obj_no_such_thing_here"), std::string::npos) << errors[0];
}

TEST(Names, EveryRoomPlacesOnlyObjectsThatExist) {
  Harness h;
  h.room("mainmenu");
  for (const RoomDef& r : h.world().rooms())
    for (std::size_t i = 0; i < r.instances.size(); ++i)
      EXPECT_NE(r.instances[i].object, kNoObject) << r.name << " placement " << i;
}

TEST(Names, EveryFigureBecomesAnObjectThatExists) {
  Harness h;
  const ObjectRegistry& reg = ObjectRegistry::get();
  for (ObjectId id = 1; static_cast<std::size_t>(id) < reg.size(); ++id) {
    const ObjectInfo& info = reg.info(id);
    if (info.parent != figure::object_id() || !info.row) continue;
    const char* next = static_cast<const FigureRow*>(info.row)->next;
    if (next) {
      EXPECT_TRUE(known(next) || pending_objects().count(next)) << info.name << " becomes " << next;
    }
  }
}

}  // namespace
}  // namespace nyla::game
