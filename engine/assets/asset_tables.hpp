#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/name_map.hpp"

namespace nyla {

using SpriteId = int;  // row of the sprite table; -1 none
using SoundId = int;   // row of the sound table; -1 none
using PathId = int;    // path asset or run-time path; -1 none
inline constexpr int kNone = -1;

// How the placeholder of a sprite that carries text or covers the room looks: opaque, in a tone
// its text reads on. Auto: by the sprite's kind (a box, a character, a background).
enum class PlaceholderLook {
  Auto,
  Paper,   // light, for dark text: the answer window, close-ups
  Panel,   // dark, for light text: dialogs, the inventory
  Button,  // a lighter dark than a panel, for light text
  Glow,    // a light or a shade laid over the room: a faint tint, so the room shows through
};

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int width = 1, height = 1;
  int xorig = 0, yorig = 0;
  // Collision box in the sprite's own pixels, edges included.
  int left = 0, top = 0, right = 0, bottom = 0;
  PlaceholderLook look = PlaceholderLook::Auto;
};

enum class SoundKind { Effect, Music };
struct SoundInfo {
  std::string name;
  SoundKind kind = SoundKind::Effect;
  double length = 1.0;  // seconds; "is playing" lasts this long when no file is loaded
};

struct PathPoint {
  double x = 0, y = 0;
  double speed = 100;  // percent of the path speed at this point
};
struct PathInfo {
  std::string name;
  bool smooth = false;
  bool closed = false;
  int precision = 4;
  std::vector<PathPoint> points;
};

// A table of named rows, found by name or by row number.
template <class Row> class NamedTable {
 public:
  const Row* find(std::string_view name) const {
    const int i = id(name);
    return i == kNone ? nullptr : &rows_[i];
  }
  int id(std::string_view name) const {
    const int* i = memo_.find(index_, name);
    return i ? *i : kNone;
  }
  const Row* get(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < rows_.size() ? &rows_[id] : nullptr;
  }
  std::size_t size() const { return rows_.size(); }
  const std::vector<Row>& rows() const { return rows_; }
  // false when the name is taken
  bool add(Row row) {
    if (index_.count(row.name)) return false;
    index_.emplace(row.name, static_cast<int>(rows_.size()));
    rows_.push_back(std::move(row));
    return true;
  }

 private:
  std::vector<Row> rows_;
  NameMap<int> index_;
  mutable NameMemo<int> memo_;  // rows are only added: what it remembers holds
};

using SpriteTable = NamedTable<SpriteInfo>;
using SoundTable = NamedTable<SoundInfo>;
using PathTable = NamedTable<PathInfo>;

// Loaders: nullopt and *error as "file:line: what" on malformed rows.
//   sprites: name frames width height xorig yorig left top right bottom [paper|panel|button|glow]
//   sounds:  name effect|music length_seconds
//   paths:   name straight|smooth open|closed precision x,y[,speed] x,y[,speed] ...
std::optional<SpriteTable> parse_sprite_table(std::string_view content, std::string_view file,
                                              std::string* error);
std::optional<SoundTable> parse_sound_table(std::string_view content, std::string_view file,
                                            std::string* error);
std::optional<PathTable> parse_path_table(std::string_view content, std::string_view file,
                                          std::string* error);
std::optional<SpriteTable> load_sprite_table(const std::filesystem::path& p, std::string* error);
std::optional<SoundTable> load_sound_table(const std::filesystem::path& p, std::string* error);
std::optional<PathTable> load_path_table(const std::filesystem::path& p, std::string* error);

}  // namespace nyla

namespace nyla {

// The three tables from a data folder (sprites.tsv, sounds.tsv, paths.tsv).
struct LoadedAssets {
  SpriteTable sprites;
  SoundTable sounds;
  PathTable paths;
};
// For a start of the game, which cannot run on empty tables: sprites.tsv and sounds.tsv must be
// there, paths.tsv may be. Empty with *error naming the first missing or broken file.
std::optional<LoadedAssets> load_assets_checked(const std::filesystem::path& data_dir, std::string* error);

}  // namespace nyla
