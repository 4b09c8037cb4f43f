#include "game/texts/text_store.hpp"

#include <algorithm>
#include <vector>

#include "engine/assets/data_path.hpp"
#include "engine/core/log.hpp"

namespace nyla::game {

bool TextStore::load_dir(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  // A broken file costs only its own table: the others still load.
  bool ok = true;
  for (const auto& f : files) {
    std::string e;
    auto t = TextTable::load(f, &e);
    if (!t) {
      if (error) *error += (error->empty() ? "" : "\n") + e;
      ok = false;
      continue;
    }
    tables_[f.stem().string()] = std::move(*t);
  }
  return ok;
}

const TextTable& TextStore::table(std::string_view name) const {
  static const TextTable empty;
  auto it = tables_.find(std::string(name));
  return it == tables_.end() ? empty : it->second;
}

const TextStore& texts() {
  static const TextStore store = [] {
    TextStore s;
    std::string error;
    if (!s.load_dir(data_path("texts"), &error)) log_error("text tables: " + error);
    return s;
  }();
  return store;
}

}  // namespace nyla::game
