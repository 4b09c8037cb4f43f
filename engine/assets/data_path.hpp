#pragma once
#include <filesystem>
#include <string_view>

namespace nyla {

// Folder of the data tables: NYLA_DATA_DIR when set, else the source tree's data/.
std::filesystem::path data_dir();
void set_data_dir(const std::filesystem::path& dir);
inline std::filesystem::path data_path(std::string_view rel) { return data_dir() / rel; }

}  // namespace nyla
