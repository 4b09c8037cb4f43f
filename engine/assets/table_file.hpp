#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nyla {

// Reads a whole file; nullopt (and *error) when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path, std::string* error);

// Rows of a whitespace-separated data table: blank lines and lines starting with '#'
// are skipped; each row keeps its 1-based line number for error messages.
struct TableRow {
  int line = 0;
  std::vector<std::string> cells;
};
std::vector<TableRow> split_rows(std::string_view content);

// "file:line: what" — the one form of every loader error.
std::string table_error(std::string_view file, int line, std::string_view what);

bool parse_int(std::string_view s, long* out);
bool parse_double(std::string_view s, double* out);

}  // namespace nyla
