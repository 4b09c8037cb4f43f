#pragma once
#include <filesystem>
#include <string>

namespace nyla {

// Where the save directory would be: $XDG_DATA_HOME/nyla, else ~/.local/share/nyla.
// A relative XDG_DATA_HOME is not a valid one and is ignored. Empty when there is no home.
std::filesystem::path default_save_dir();

// The override when given (from the command line), else the default; created when missing.
// An empty path and *error when it cannot be had.
std::filesystem::path prepare_save_dir(const std::filesystem::path& override_dir, std::string* error);

}  // namespace nyla
