/*
 * Finds text tables by file stem, parsing them at once through load_dir or at first request
 * through list_dir. A listed name waits in listed_ until find takes its paths out, parses them and
 * stores the result in tables_, where later requests find it. Both ways go through read_listed,
 * which replaces a table already held under the name.
 */
#include "game/texts/text_store.hpp"

#include <algorithm>

#include "engine/assets/data_path.hpp"
#include "engine/core/log.hpp"

namespace nyla::game {

std::vector<std::filesystem::path> TextStore::table_files(const std::filesystem::path& dir) {
  // A walk error is not reported: a folder that cannot be opened gives an empty list.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
  }
  return files;
}

bool TextStore::read_listed(std::string_view name, std::vector<std::filesystem::path> files,
                            std::string* error) const {
  // With captions/x.txt and dialogue/x.txt listed, the dialogue one is read last and holds.
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const auto& f : files) {
    std::string e;
    auto t = TextTable::load(f, &e);
    if (!t) {
      *error += (error->empty() ? "" : "\n") + e;
      ok = false;
      continue;
    }
    if (auto it = tables_.find(name); it != tables_.end())
      it->second = std::move(*t);
    else
      tables_.emplace(std::string(name), std::move(*t));
  }
  return ok;
}

bool TextStore::load_dir(const std::filesystem::path& dir, std::string* error) {
  // A broken file costs only its own table: the others still load.
  std::vector<std::filesystem::path> files = table_files(dir);
  std::sort(files.begin(), files.end());
  std::string scratch;
  bool ok = true;
  // The read stands left of && so that it still runs after an earlier failure. read_listed writes
  // through its error pointer unchecked, hence scratch for a null error.
  for (const auto& f : files) ok = read_listed(f.stem().string(), {f}, error ? error : &scratch) && ok;
  return ok;
}

void TextStore::list_dir(const std::filesystem::path& dir) {
  for (auto& f : table_files(dir)) listed_[f.stem().string()].push_back(std::move(f));
}

const TextTable* TextStore::find(std::string_view name) const {
  if (auto it = tables_.find(name); it != tables_.end()) return &it->second;
  if (auto it = listed_.find(name); it != listed_.end()) {
    // Taken off the list before reading, so a bad file is logged once and not tried again at every
    // request.
    std::vector<std::filesystem::path> files = std::move(it->second);
    listed_.erase(it);
    if (std::string error; !read_listed(name, std::move(files), &error)) log_error("text tables: " + error);
  }
  auto it = tables_.find(name);
  return it == tables_.end() ? nullptr : &it->second;
}

const TextTable& TextStore::table(std::string_view name) const {
  // Static, so the reference returned for a missing table stays valid after the call.
  static const TextTable empty;
  const TextTable* t = find(name);
  return t ? *t : empty;
}

// find gets a copy of the name, since it erases the entry that owns the key and still uses the
// name afterwards.
const NameMap<TextTable>& TextStore::all() const {
  while (!listed_.empty()) find(std::string(listed_.begin()->first));
  return tables_;
}

const TextStore& texts() {
  static const TextStore store = [] {
    TextStore s;
    s.list_dir(data_path("texts"));
    return s;
  }();
  return store;
}

}  // namespace nyla::game
