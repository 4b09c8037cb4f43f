/*
 * Turns the text of data tables into sprite, sound and path tables. Each parser hands parse_rows a
 * function that checks one row's cells and builds one entry, and parse_rows adds file and line to
 * the complaint and refuses repeated names. The load functions read a file and pass its text to
 * the matching parser, and load_assets_checked runs them over a folder. The first failure ends the
 * load with nullopt, so a caller never receives a half-filled table.
 */
#include "engine/assets/asset_tables.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/assets/table_file.hpp"

namespace nyla {

namespace {

// fn gets the cells of one row and returns an optional entry; when that is empty it has put the
// reason in what, without file or line, which are added here. A null error is accepted and only
// loses the message.
template <class Table, class RowFn> std::optional<Table> parse_rows(std::string_view content,
                                                                    std::string_view file, std::string* error,
                                                                    RowFn fn) {
  Table table;
  for (const TableRow& row : split_rows(content)) {
    std::string what;
    auto parsed = fn(row.cells, &what);
    if (!parsed) {
      if (error) *error = table_error(file, row.line, what);
      return std::nullopt;
    }
    // The name is copied first because the row is moved into add(), and the message about a
    // duplicate still needs it afterwards.
    std::string name = parsed->name;
    if (!table.add(std::move(*parsed))) {
      if (error) *error = table_error(file, row.line, "\"" + name + "\" appears twice");
      return std::nullopt;
    }
  }
  return table;
}

// Reads consecutive cells starting at from, one for each pointer in outs. It stops at the first
// cell that is absent or not a whole number, and the values before it have been written by then,
// so on false the caller must drop the whole row.
bool ints(const std::vector<std::string>& cells, std::size_t from, std::initializer_list<int*> outs) {
  std::size_t i = from;
  for (int* o : outs) {
    long v = 0;
    if (i >= cells.size() || !parse_int(cells[i++], &v)) return false;
    *o = static_cast<int>(v);
  }
  return true;
}

// Splits at the first two commas: "10,20,50" has them at 2 and 5 and gives x 10, y 20, speed 50.
// With "10,20" there is no second comma, so y runs to the end of the cell and speed keeps its
// default of 100.
std::optional<PathPoint> parse_point(const std::string& cell) {
  PathPoint p;
  std::size_t c1 = cell.find(',');
  if (c1 == std::string::npos) return std::nullopt;
  std::size_t c2 = cell.find(',', c1 + 1);
  std::string_view s(cell);
  if (!parse_double(s.substr(0, c1), &p.x)) return std::nullopt;
  if (!parse_double(s.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1), &p.y))
    return std::nullopt;
  if (c2 != std::string::npos && !parse_double(s.substr(c2 + 1), &p.speed)) return std::nullopt;
  return p;
}

// T is named by the callers, and parse is one of the parse functions below. The full path serves
// as the file name in its messages.
template <class T>
std::optional<T> load_with(const std::filesystem::path& p, std::string* error,
                           std::optional<T> (*parse)(std::string_view, std::string_view, std::string*)) {
  auto content = read_file(p, error);
  if (!content) return std::nullopt;
  return parse(*content, p.string(), error);
}

}  // namespace

std::optional<SpriteTable> parse_sprite_table(std::string_view content, std::string_view file,
                                              std::string* error) {
  return parse_rows<SpriteTable>(
      content, file, error, [](const auto& c, std::string* what) -> std::optional<SpriteInfo> {
        SpriteInfo s;
        // The eleventh cell, the look, is optional; without it the entry keeps
        // PlaceholderLook::Auto and its picture is chosen by name.
        if (c.size() != 10 && c.size() != 11) {
          *what =
              "a sprite row has 10 columns: name frames width height xorig yorig left top right bottom, "
              "and may have a placeholder look";
          return std::nullopt;
        }
        if (c.size() == 11) {
          constexpr std::pair<std::string_view, PlaceholderLook> kLooks[] = {
              {"paper", PlaceholderLook::Paper},
              {"panel", PlaceholderLook::Panel},
              {"button", PlaceholderLook::Button},
              {"glow", PlaceholderLook::Glow}};
          const auto* look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                          [&](const auto& l) { return l.first == c[10]; });
          if (look == std::end(kLooks)) {
            *what = "a placeholder look is paper, panel, button or glow";
            return std::nullopt;
          }
          s.look = look->second;
        }
        s.name = c[0];
        if (!ints(
                c, 1,
                {&s.frames, &s.width, &s.height, &s.xorig, &s.yorig, &s.left, &s.top, &s.right, &s.bottom})) {
          *what = "sprite columns after the name are whole numbers";
          return std::nullopt;
        }
        // A table entry therefore has at least one frame and one pixel.
        if (s.frames < 1 || s.width < 1 || s.height < 1) {
          *what = "frames, width and height must be at least 1";
          return std::nullopt;
        }
        // Edges are included in the box, so equal edges are valid: left 3 and right 3 make a box
        // one pixel wide.
        if (s.left > s.right || s.top > s.bottom) {
          *what = "collision box edges are out of order";
          return std::nullopt;
        }
        return s;
      });
}

std::optional<SoundTable> parse_sound_table(std::string_view content, std::string_view file,
                                            std::string* error) {
  return parse_rows<SoundTable>(content, file, error,
                                [](const auto& c, std::string* what) -> std::optional<SoundInfo> {
                                  SoundInfo s;
                                  if (c.size() != 3) {
                                    *what = "a sound row has 3 columns: name kind length";
                                    return std::nullopt;
                                  }
                                  s.name = c[0];
                                  if (c[1] == "effect") {
                                    s.kind = SoundKind::Effect;
                                  } else if (c[1] == "music") {
                                    s.kind = SoundKind::Music;
                                  } else {
                                    *what = "sound kind is effect or music";
                                    return std::nullopt;
                                  }
                                  // Zero is refused too: the length stands in for the playing time
                                  // when no file is loaded.
                                  if (!parse_double(c[2], &s.length) || s.length <= 0) {
                                    *what = "sound length is a positive number of seconds";
                                    return std::nullopt;
                                  }
                                  return s;
                                });
}

std::optional<PathTable> parse_path_table(std::string_view content, std::string_view file,
                                          std::string* error) {
  return parse_rows<PathTable>(
      content, file, error, [](const auto& c, std::string* what) -> std::optional<PathInfo> {
        PathInfo p;
        // Six cells are the four fixed ones and the smallest number of points, two.
        if (c.size() < 6) {
          *what = "a path row has a name, kind, open|closed, precision and at least two points";
          return std::nullopt;
        }
        p.name = c[0];
        if (c[1] != "straight" && c[1] != "smooth") {
          *what = "path kind is straight or smooth";
          return std::nullopt;
        }
        p.smooth = c[1] == "smooth";
        if (c[2] != "open" && c[2] != "closed") {
          *what = "a path is open or closed";
          return std::nullopt;
        }
        p.closed = c[2] == "closed";
        long prec = 0;
        // The range is checked while the value is still a long, so the narrowing to int below
        // cannot lose anything.
        if (!parse_int(c[3], &prec) || prec < 1 || prec > 8) {
          *what = "path precision is a whole number from 1 to 8";
          return std::nullopt;
        }
        p.precision = static_cast<int>(prec);
        // The points keep the order of their cells, and one bad point rejects the whole path.
        for (std::size_t i = 4; i < c.size(); ++i) {
          auto pt = parse_point(c[i]);
          if (!pt) {
            *what = "path point \"" + c[i] + "\" is not x,y or x,y,speed";
            return std::nullopt;
          }
          p.points.push_back(*pt);
        }
        return p;
      });
}

std::optional<SpriteTable> load_sprite_table(const std::filesystem::path& p, std::string* e) {
  return load_with<SpriteTable>(p, e, parse_sprite_table);
}
std::optional<SoundTable> load_sound_table(const std::filesystem::path& p, std::string* e) {
  return load_with<SoundTable>(p, e, parse_sound_table);
}
std::optional<PathTable> load_path_table(const std::filesystem::path& p, std::string* e) {
  return load_with<PathTable>(p, e, parse_path_table);
}

std::optional<LoadedAssets> load_assets_checked(const std::filesystem::path& dir, std::string* error) {
  // Unlike the parsers, this writes through error unchecked, so load_assets_checked needs a
  // non-null pointer. A file whose existence cannot be determined also counts as missing, because
  // exists() then returns false.
  auto missing = [&](const std::filesystem::path& p) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return false;
    *error = p.string() + ": missing";
    return true;
  };
  LoadedAssets a;
  const auto sprites = dir / "sprites.tsv", sounds = dir / "sounds.tsv", paths = dir / "paths.tsv";
  // Both files are looked for before either is parsed, so an absent sounds.tsv is reported ahead
  // of a malformed row in sprites.tsv.
  if (missing(sprites) || missing(sounds)) return std::nullopt;
  auto s = load_sprite_table(sprites, error);
  if (!s) return std::nullopt;
  auto n = load_sound_table(sounds, error);
  if (!n) return std::nullopt;
  a.sprites = std::move(*s);
  a.sounds = std::move(*n);
  std::error_code ec;
  // Without the file a.paths stays empty and the load succeeds; a file that is there but malformed
  // fails it like the other two.
  if (std::filesystem::exists(paths, ec)) {
    auto p = load_path_table(paths, error);
    if (!p) return std::nullopt;
    a.paths = std::move(*p);
  }
  return a;
}

}  // namespace nyla
