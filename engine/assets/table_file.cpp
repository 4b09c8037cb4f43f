/*
 * Reads a file into memory and cuts it into rows of cells, with the strict number parsers and the
 * message format a loader needs. A caller takes the text from read_file, passes it to split_rows,
 * and turns cells into numbers with parse_int or parse_double; the line kept in each row goes to
 * table_error. No state is shared between the functions.
 */
#include "engine/assets/table_file.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

namespace nyla {

std::optional<std::string> read_file(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {  // a folder opens as an empty stream
    if (error) *error = path.string() + ": is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path.string() + ": cannot be opened";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<TableRow> split_rows(std::string_view content) {
  std::vector<TableRow> rows;
  int line = 0;
  std::size_t pos = 0;
  // Content ending in a newline gets one more pass over an empty text, which adds no row: "a b\n"
  // ends with pos at 4, its size.
  while (pos <= content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) end = content.size();
    std::string_view text = content.substr(pos, end - pos);
    ++line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    TableRow row{line, {}};
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      if (i >= text.size()) break;
      // '#' opens a comment only where the first cell would start, indented or not; in "a #b" it
      // is part of the second cell.
      if (row.cells.empty() && text[i] == '#') break;
      std::size_t j = i;
      while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
      row.cells.emplace_back(text.substr(i, j - i));
      i = j;
    }
    if (!row.cells.empty()) rows.push_back(std::move(row));
    if (end == content.size()) break;
    pos = end + 1;
  }
  return rows;
}

std::string table_error(std::string_view file, int line, std::string_view what) {
  std::string s(file);
  s += ':';
  s += std::to_string(line);
  s += ": ";
  s += what;
  return s;
}

bool parse_int(std::string_view s, long* out) {
  if (s.empty()) return false;
  // The whole text must be used up, so "12x" fails, though *out then already holds 12. A leading
  // blank or '+' and a number too big for long fail too.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parse_double(std::string_view s, double* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace nyla
